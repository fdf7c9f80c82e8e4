#include "config/connection_descriptions.h"

#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/model_limits.h"
#include "common/run_stores.h"
#include "common/written_numbers.h"
#include "common/store_reset.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"

namespace halv {

namespace {

constexpr std::string_view kHeader = "Con   Origin surface               Other side";
constexpr std::size_t kCheckLineWidth = 124;

// One entry of the connection list; a number that names no entry of the store
// reads as a connection without zone or surface.
struct Connection {
  int zone = 0;
  int surface = 0;
  int type = 0;
  int data_1 = 0;
  int data_2 = 0;
  bool operator==(const Connection&) const = default;
};

Connection connection(int k) {
  if (k < 1 || k > kMaxConnections) return {};
  return {SurfaceConnections.zone[k], SurfaceConnections.surface[k],
          SurfaceConnections.boundary_type[k], SurfaceConnections.data_1[k],
          SurfaceConnections.data_2[k]};
}

// Whether zone and surface name a place in the geometry stores.
bool in_stores(int zone, int surface) {
  return zone >= 1 && zone <= kMaxZones && surface >= 1 && surface <= kMaxSurfaces;
}

// Appends "<surface> in <zone>", both names without trailing blanks.
void add_surface_in_zone(std::string& text, int zone, int surface) {
  text += trim_right(SurfaceAttributes.name(zone, surface));
  text += " in ";
  text += trim_right(ZoneNames.name[zone]);
}

// Appends what lies on the other side of a zone connection: the names of the
// surface it faces, or "not_known" for a surface that has no connection of
// its own.
void add_other_side(std::string& text, const Connection& c) {
  if (in_stores(c.data_1, c.data_2) && SurfaceConnectionIndex.index(c.data_1, c.data_2) > 0) {
    add_surface_in_zone(text, c.data_1, c.data_2);
  } else {
    text += "not_known in not_known";
  }
}

// Appends "<prefix><data 1 in I3><middle><data 2 in I4> W rad".
void add_with_data(std::string& text, std::string_view prefix, std::string_view middle,
                   const Connection& c) {
  text += prefix;
  append_I(text, c.data_1, 3);
  text += middle;
  append_I(text, c.data_2, 4);
  text += " W rad";
}

bool has_tail(int type) {
  switch (type) {
    case kBoundaryUndefined:
    case kBoundaryExternal:
    case kBoundarySimilar:
    case kBoundaryConstant:
    case kBoundaryAnotherZone:
    case kBoundaryGround:
    case kBoundaryAdiabatic:
    case kBoundaryBasesimp:
    case kBoundaryCen13791:
      return true;
    default:
      return false;
  }
}

// Appends the words for the other side of connection c (a boundary type
// that has_tail).
void add_tail(std::string& text, const Connection& c) {
  const bool no_data = c.data_1 == 0 && c.data_2 == 0;
  switch (c.type) {
    case kBoundaryUndefined:
      text += " not yet defined";
      break;
    case kBoundaryExternal:
      text += " is External";
      break;
    case kBoundarySimilar:
      if (no_data) {
        text += " >|< Identical environment ";
      } else {
        add_with_data(text, " >|< Similar +-", "dC & ", c);
      }
      break;
    case kBoundaryConstant:
      add_with_data(text, " >|< Constant @", " dC & ", c);
      break;
    case kBoundaryAnotherZone:
      text += " >|< ";
      add_other_side(text, c);
      break;
    case kBoundaryGround:
      if (c.data_1 > 0) {
        text += " >|< ground profile";
        append_I(text, c.data_1, 2);
      } else {
        text += " >|< user def ground profile";
        append_I(text, c.data_2, 2);
      }
      break;
    case kBoundaryAdiabatic:
      text += " is adiabatic";
      break;
    case kBoundaryBasesimp:
      text += " is BASESIMP fndtn";
      break;
    case kBoundaryCen13791:
      if (no_data) {
        text += " >|< Identical CEN 13791   ";
      } else {
        add_with_data(text, " >|< CEN13791+-", "dC & ", c);
      }
      break;
    default:
      break;
  }
}

// The full description of connection k (blank when it has none).
std::string description_of(int k) {
  std::string text(kConnectionDescriptionWidth, ' ');
  CONXLIST(1, k, text);
  return text;
}

// Shows the problems of the check, each with the descriptions of the
// connections concerned, after the header line the first time.
class ProblemList {
 public:
  ProblemList(int& status, int& errors) : status_(status), errors_(errors) {
    status_ = 0;
    errors_ = 0;
  }
  void show(std::string_view message, std::initializer_list<int> connections) {
    const int out = TerminalChannels.output;
    if (!header_shown_) {
      edisp(out, description_of(0));
      header_shown_ = true;
    }
    edisp(out, message);
    for (const int k : connections) edisp(out, description_of(k));
    status_ = 1;
    ++errors_;
  }

 private:
  int& status_;
  int& errors_;
  bool header_shown_ = false;
};

// The list must run zone by zone and surface by surface.
void check_order(ProblemList& problems) {
  int c = 0;
  for (int z = 1; z <= ModelSize.zones; ++z) {
    for (int s = 1; s <= ZoneGeometryCounts.surfaces[z]; ++s) {
      ++c;
      const Connection here = connection(c);
      if (here.zone != z) problems.show("Current zone does not match contiguity.", {c});
      if (here.surface != s) {
        problems.show(cut("Current surface " + fmt_I(z, 3) + fmt_I(s, 3) +
                              " does not match connection surface" + fmt_I(here.surface, 3) +
                              " for connection " + fmt_I(c, 5),
                          kCheckLineWidth),
                      {c});
      }
    }
  }
}

// Connections that name the surface of connection k as their other side:
// after the first one to another zone, every further one is a second
// reference.
void check_references(ProblemList& problems, int k, int j) {
  const Connection origin = connection(k);
  bool first_found = false;
  for (int l = 1; l <= ModelSize.connections; ++l) {
    const Connection c = connection(l);
    if (c.type != kBoundaryAnotherZone || c.data_1 != origin.zone || c.data_2 != origin.surface)
      continue;
    if (first_found) {
      problems.show("Contiguity 2nd reference found!", {k, j, l});
    } else {
      first_found = true;
    }
  }
}

// Every connection to another zone must be answered by the other side.
void check_links(ProblemList& problems) {
  for (int k = 1; k <= ModelSize.connections; ++k) {
    const Connection c = connection(k);
    if (c.type != kBoundaryAnotherZone) continue;
    const int other_zone = c.data_1;
    const int other_surface = c.data_2;
    if (other_zone < 1 || other_zone > ModelSize.zones || other_surface < 1 ||
        other_surface > ZoneGeometryCounts.surfaces[other_zone]) {
      problems.show("Contiguity other side link out of range!", {k});
      continue;
    }
    const int j = SurfaceConnectionIndex.index(other_zone, other_surface);
    if (j == 0) continue;
    const Connection answer = connection(j);
    if (answer.type == kBoundaryAnotherZone) {
      if (answer.data_1 != c.zone) {
        problems.show("Contiguous zone link >|< incorrect!", {k, j});
      } else if (answer.data_2 != c.surface) {
        problems.show("Contiguous surface link >|< incorrect!", {k, j});
      }
    } else {
      problems.show("One side of construction is not linked!", {k, j});
    }
    check_references(problems, k, j);
  }
}

}  // namespace

void CONXLIST(int mode, int k, std::string& description) {
  if (k == 0 && mode >= 1) {
    description = pad(kHeader, kConnectionDescriptionWidth);
    return;
  }
  const Connection c = connection(k);
  if (!in_stores(c.zone, c.surface)) {
    description = std::string(kConnectionDescriptionWidth, ' ');
    return;
  }
  if (mode < 1 || !has_tail(c.type)) return;
  // Composed in place: the connections file writes one for every connection.
  description.clear();
  append_I(description, k, 4);
  description += ' ';
  add_surface_in_zone(description, c.zone, c.surface);
  add_tail(description, c);
  description.resize(kConnectionDescriptionWidth, ' ');
}

namespace {

// What the file line of a connection is made of: the connection and the
// names its description quotes.
struct LineInputs {
  Connection c;
  std::string surface;
  std::string zone;
  bool other_known = false;
  std::string other_surface;
  std::string other_zone;
  bool operator==(const LineInputs&) const = default;
};

bool other_side_known(const Connection& c) {
  return c.type == kBoundaryAnotherZone && in_stores(c.data_1, c.data_2) &&
         SurfaceConnectionIndex.index(c.data_1, c.data_2) > 0;
}

LineInputs line_inputs(int k) {
  LineInputs in;
  in.c = connection(k);
  const Connection& c = in.c;
  if (!in_stores(c.zone, c.surface)) return in;
  in.surface = SurfaceAttributes.name(c.zone, c.surface);
  in.zone = ZoneNames.name[c.zone];
  if (other_side_known(c)) {
    in.other_known = true;
    in.other_surface = SurfaceAttributes.name(c.data_1, c.data_2);
    in.other_zone = ZoneNames.name[c.data_1];
  }
  return in;
}

// Whether connection k is still made of what in holds, compared in place:
// the writer asks this of every connection at every save.
bool still_made_of(const LineInputs& in, int k) {
  const Connection c = connection(k);
  if (!(c == in.c)) return false;
  if (!in_stores(c.zone, c.surface)) return true;
  if (in.surface != SurfaceAttributes.name(c.zone, c.surface) || in.zone != ZoneNames.name[c.zone])
    return false;
  if (!other_side_known(c)) return !in.other_known;
  return in.other_known && in.other_surface == SurfaceAttributes.name(c.data_1, c.data_2) &&
         in.other_zone == ZoneNames.name[c.data_1];
}

// The file lines composed last, by connection number, with what they were
// made of: the configuration writer writes every connection each time it
// saves, and most have not changed since.
struct KeptLine {
  bool made = false;
  LineInputs inputs;
  std::string line;
};
std::vector<KeptLine> kept_lines;
const StoreReset reset_kept_lines{[] { kept_lines.clear(); }};

std::string compose_file_line(int k, const Connection& c) {
  std::string description(kConnectionDescriptionWidth, ' ');
  CONXLIST(1, k, description);
  std::string line;
  line.reserve(24 + description.size());
  for (const int v : {c.zone, c.surface, c.type, c.data_1, c.data_2}) append_whole_I(line, v, 4);
  line += "  # ";
  line += trim_right(description);
  return line;
}

}  // namespace

const std::string& connection_file_line(int k) {
  if (k < 1 || k > kMaxConnections) {
    static std::string outside;
    outside = compose_file_line(k, connection(k));
    return outside;
  }
  if (kept_lines.size() <= static_cast<std::size_t>(k))
    kept_lines.resize(static_cast<std::size_t>(k) + 1);
  KeptLine& kept = kept_lines[static_cast<std::size_t>(k)];
  if (!kept.made || !still_made_of(kept.inputs, k)) {
    kept.inputs = line_inputs(k);
    kept.line = compose_file_line(k, kept.inputs.c);
    kept.made = true;
  }
  return kept.line;
}

void CONXCHK(int& status, int& errors) {
  ProblemList problems(status, errors);
  check_order(problems);
  check_links(problems);
}

}  // namespace halv
