/*
 * Reads the geometry of all zones into the model-wide store and answers questions from the shared
 * stores: surfaces and visual entities by name, the far side of a surface, a zone from typed text.
 * It also chooses the ticks of a graph axis. READALLGEO takes each zone through reading,
 * derivation and copying. The lookups only consult the stores, so the zone's surface counts, names
 * and connections must be filled before they are called. Zone and surface indices start at 1,
 * which leaves 0 free to mean none.
 */
#include "geometry/zone_lookups.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/getters.h"
#include "common/messages.h"
#include "common/numeric.h"
#include "common/run_stores.h"
#include "dialogue/ask_choice.h"
#include "geometry/geometry_reader.h"
#include "geometry/hooks.h"
#include "geometry/shared_edges.h"
#include "geometry/surface_geometry.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"

namespace halv {

namespace {

constexpr int kRetryHelpLines = 0;
constexpr int kTraceLineWidth = 124;

int connection_of(int zone, int surface) { return SurfaceConnectionIndex.index(zone, surface); }

// What lies beyond a surface, for the boundary types described in fixed
// words; the similar kinds say so when they carry an offset.
struct FixedDescription {
  int type;
  const char* text;
  const char* with_offset;
};
// A nullptr in the last column marks a kind that has no offset wording. Constant-temperature and
// other-zone boundaries are absent because SURADJ builds their texts from the connection's
// numbers.
constexpr FixedDescription kFixedDescriptions[] = {
    {kBoundaryUndefined, " not yet defined", nullptr},
    {kBoundaryExternal, " the outside", nullptr},
    {kBoundarySimilar, " an identical environment", " a similar +- environment"},
    {kBoundaryGround, " the ground/month profile", nullptr},
    {kBoundaryAdiabatic, " adiabatic", nullptr},
    {kBoundaryBasesimp, " BASESIMP foundation", nullptr},
    {kBoundaryCen13791, " an similar CEN 17391 env", " a similar CEN +- env"},
};

// Reads zone z's geometry file, offering a retry while it fails; false when
// the user gives up.
bool read_zone_offering_retry(int trace, int z) {
  for (;;) {
    const std::string& file = ZoneFileNames.geometry[z];
    if (trace > 1) USRMSG(" ", " Reading : " + std::string(trim_right(file)), "-");
    int status = 0;
    GEOREAD(BaseFileUnit.unit + 1, file, z, 1, TerminalChannels.output, status);
    if (status == 0) return true;
    int retry = 0;
    EASKOK("Problem found!", "Retry?", retry, kRetryHelpLines);
    // Only an answer of 1 reads the file again; any other value counts as giving up.
    if (retry != 1) return false;
  }
}

// The trace lines of surface i of zone z, from its derived geometry.
void trace_surface(int z, int i, int connection) {
  const SurfaceDerivedGeometryType& d = SurfaceDerivedGeometry;
  const int out = TerminalChannels.output;
  const auto show = [out](const std::string& line) { edisp(out, cut(line, kTraceLineWidth)); };
  show(ff("name azi elv m2 ") + pad(SurfaceAttributes.name(z, i), kNameWidth) + ff(d.SURAZI(z, i)) +
       ff(d.SURELV(z, i)) + ff(d.SURAREA(z, i)));
  show(ff("SUREQN ") + ff(connection) + ff(d.SUREQN(z, i, 1)) + ff(d.SUREQN(z, i, 2)) +
       ff(d.SUREQN(z, i, 3)) + ff(d.SUREQN(z, i, 4)));
  show(ff("SURCOG ") + ff(d.SURCOG(z, i, 1)) + ff(d.SURCOG(z, i, 2)) + ff(d.SURCOG(z, i, 3)));
  show(ff("SURVN ") + ff(d.SURVN(z, i, 1)) + ff(d.SURVN(z, i, 2)) + ff(d.SURVN(z, i, 3)));
}

// Copies the zone in hand into zone z's rows of the model-wide store: every
// vertex, and the vertex lists of the surfaces that have a connection.
void keep_zone_geometry(int trace, int z) {
  const CurrentZoneGeometryType& g = CurrentZoneGeometry;
  ZoneGeometryStoreType& store = ZoneGeometryStore;
  // Only vertices up to vertex_count are overwritten. Higher entries of the zone's row keep what
  // they held, so a reader of the store has to go by the counts.
  for (int v = 1; v <= g.vertex_count; ++v) {
    store.x(z, v) = g.x[v];
    store.y(z, v) = g.y[v];
    store.z(z, v) = g.z[v];
  }
  for (int i = 1; i <= ZoneGeometryCounts.surfaces[z]; ++i) {
    const int connection = SurfaceConnectionIndex.index(z, i);
    // A surface without a connection is skipped, and its vertex list in the store stays as it was.
    if (connection == 0) continue;
    const int n = g.vertices_per_surface[i];
    store.vertices_per_surface(z, i) = n;
    for (int j = 1; j <= n; ++j) store.vertex_list(z, i, j) = g.vertex_list(i, j);
    if (trace > 1) trace_surface(z, i, connection);
  }
}

}  // namespace

// Finishes one zone before reading the next, because keep_zone_geometry copies from
// CurrentZoneGeometry, which holds a single zone at a time. When the user gives up, the method
// returns at once: later zones are not read and ZoneImageState is not reset.
void READALLGEO(int trace, int& status, int zones, int& surface_total) {
  status = 0;
  for (int z = 1; z <= zones; ++z) {
    if (!read_zone_offering_retry(trace, z)) {
      status = 1;
      return;
    }
    int ist = 0;
    ZSURFPROP(0, z, ist);
    float total_area = 0.0f;
    float volume = 0.0f;
    ZGEOMVOL(z, total_area, volume, "q");
    suredgeadj(trace, "-", z, ist);
    // This adds to the caller's value, so the caller must give it a start value: from 0, zones of
    // 6 and 8 surfaces bring it to 14.
    surface_total += ZoneGeometryCounts.surfaces[z];
    keep_zone_geometry(trace, z);
  }
  for (int z = 1; z <= zones; ++z) ZoneImageState.state[z] = 0;
}

// Scans in index order and stops at the first surface that decides the answer. The connection is
// tested before the name, so a result of 0 does not prove that the name is taken. The connection
// test also applies to the surface given as leave_out.
int SURNAMEUNIQ(std::string_view name, int zone, int leave_out) {
  const int surfaces = ZoneGeometryCounts.surfaces[zone];
  for (int i = 1; i <= surfaces - 1; ++i) {
    if (connection_of(zone, i) <= 0) return 0;
    if (same_text(SurfaceAttributes.name(zone, i), name) && leave_out != i) return 0;
  }
  return 1;
}

int SURNAMEIDX(std::string_view name, int zone) {
  for (int i = 1; i <= ZoneGeometryCounts.surfaces[zone]; ++i) {
    if (same_text(SurfaceAttributes.name(zone, i), name)) return i;
  }
  return 0;
}

void VISOBJLINK(int zone) {
  const int entities = VisualEntities.count[zone];
  if (VisualObjects.count[zone] < 1 || entities < 1) return;
  for (int o = 1; o <= VisualObjects.count[zone]; ++o) {
    for (int k = 1; k <= VisualObjects.member_count(zone, o); ++k) {
      const std::string& member = VisualObjectNames.member(zone, o, k);
      for (int e = 1; e <= entities; ++e) {
        // Padding both names to one width keeps trailing blanks from spoiling a match. The break
        // makes the first entity win when several share the name.
        if (pad(VisualEntityNames.name(zone, e), kNameWidth) == pad(member, kNameWidth)) {
          VisualObjects.member_entity(zone, o, k) = e;
          break;
        }
      }
    }
  }
}

void SURADJ(int zone, int surface, int& boundary_type, float& temperature, int& other_zone,
            int& other_surface, int& connection, std::string& description) {
  // The numeric results are cleared before the checks, so an early return cannot leave values of a
  // previous call in them.
  boundary_type = 0;
  temperature = 0.0f;
  other_zone = 0;
  other_surface = 0;
  connection = 0;
  const int out = TerminalChannels.output;
  if (zone == 0 || surface == 0) {
    edisp(out, "SURADJ WARNING: Zone or surface index 0.");
    return;
  }
  const int c = connection_of(zone, surface);
  if (c == 0) {
    edisp(out, "SURADJ WARNING: returned connection 0.");
    return;
  }
  connection = c;
  const SurfaceConnectionsType& s = SurfaceConnections;
  boundary_type = s.boundary_type[c];
  const int data1 = s.data_1[c];
  const int data2 = s.data_2[c];
  if (boundary_type == kBoundaryConstant) {
    // The connection holds the temperature as a whole number: 20 becomes 20.0, shown with two
    // decimals.
    temperature = static_cast<float>(data1);
    description = " a constant temp= " + fmt_F(temperature, 6, 2);
  } else if (boundary_type == kBoundaryAnotherZone) {
    other_zone = data1;
    other_surface = data2;
    description = " surface" + fmt_I(data2, 3) + " in zone" + fmt_I(data1, 3);
  } else {
    // One nonzero data item is enough to count as an offset. A similar boundary with data 0 and 10
    // reads " a similar +- environment", while a ground boundary with nonzero data keeps its plain
    // text because it has no offset wording.
    const bool offset = data1 != 0 || data2 != 0;
    for (const FixedDescription& d : kFixedDescriptions) {
      if (d.type != boundary_type) continue;
      description = offset && d.with_offset != nullptr ? d.with_offset : d.text;
    }
  }
}

void AXISSTEP(float start, float end, int time_flag, float& step, int& decimals) {
  const float span = end - start;
  if (time_flag != 0) {
    struct TimeStep {
      float from;
      float step;
    };
    // The rows must stay in descending order, since the first one the span reaches wins: 30 hours
    // misses 50, reaches 26 and gets a step of 4. A span below 14 hours, or a negative one, keeps
    // the step of 1.
    constexpr TimeStep kTimeSteps[] = {{4320.0f, 168.0f}, {1440.0f, 48.0f}, {338.0f, 24.0f},
                                       {122.0f, 12.0f},   {50.0f, 8.0f},    {26.0f, 4.0f},
                                       {20.0f, 3.0f},     {14.0f, 2.0f}};
    step = 1.0f;
    for (const TimeStep& t : kTimeSteps) {
      if (span >= t.from) {
        step = t.step;
        break;
      }
    }
    decimals = 0;
    return;
  }
  // An axis without extent is given the ticks of a unit span, so that the
  // graph still gets a usable step.
  const float range = span != 0.0f ? std::fabs(span) : 1.0f;
  const float log_range = std::log10(range);
  // For a range of 1 or more, rounding the logarithm puts the mantissa between about 0.32 and 3.2.
  // A range of 20 has logarithm 1.3, so power 1, scale 10, mantissa 2 and factor 3, which gives a
  // step of 3 and one decimal.
  int power = static_cast<int>(std::lround(log_range));
  // Below 1 the scale is a hundred times finer, so the mantissa lies between about 32 and 316 and
  // the factor is 10. A range of 0.5 gives power -2, a step of 0.01 and two decimals.
  if (log_range < 0.0f) power -= 2;
  const float scale = std::pow(10.0f, static_cast<float>(power));
  const float mantissa = range / scale;
  float factor = 1.0f;
  if (mantissa >= 5.0f) {
    factor = 10.0f;
  } else if (mantissa >= 3.0f) {
    factor = 5.0f;
  } else if (mantissa >= 2.0f) {
    factor = 3.0f;
  } else if (mantissa >= 1.0f) {
    factor = 2.0f;
  }
  step = 0.1f * factor * scale;
  // A falling axis gets a negative step, so that adding it to start moves towards end.
  if (span < 0.0f) step = -step;
  decimals = 1 - power;
  if (ISCLOSE(factor, 10.0f, 0.01f)) decimals = -power;
  if (ISCLOSE(factor, 5.0f, 0.01f) || ISCLOSE(factor, 3.0f, 0.01f) ||
      ISCLOSE(factor, 2.0f, 0.01f)) {
    decimals = 1;
  }
  if (ISCLOSE(factor, 1.0f, 0.01f)) decimals = 2;
  if (decimals < 0) decimals = 0;
}

namespace {

// The zone list's pick, asked again until a zone is picked.
int pick_zone_from_list(std::string_view title) {
  int zone = -1;
  for (;;) {
    int status = 0;
    ZONEGEOPICK(title, DatabaseStatusFlags.configDefined, zone, '-', 34, status);
    // Both 0 and -1 count as no pick, so callers never receive them from here.
    if (zone != 0 && zone != -1) return zone;
    USRMSG("Please select a zone... ", " ", "W");
  }
}

}  // namespace

// The order of the tests settles ambiguous texts. "ALL" is tested before the names, so a zone
// whose name begins that way cannot be reached by name. Names come before "UNKNOWN" and before
// numbers, so a zone named "2" wins over zone index 2.
int ASKZONE(std::string_view text) {
  const int zones = ModelSize.zones;
  if (text.substr(0, std::min<std::size_t>(3, text.size())) == "ALL") return -zones;
  const std::string_view wanted = trim_right(text);
  for (int i = 1; i <= zones; ++i) {
    if (trim_right(ZoneNames.name[i]) == wanted) return i;
  }
  if (text.substr(0, std::min<std::size_t>(7, text.size())) == "UNKNOWN") {
    return pick_zone_from_list("Select a zone from the list.");
  }
  int failure = 0;
  const int number = RDINT(text, failure);
  if (failure != 0) {
    USRMSG("Did not understand zone id...", text, "W");
    return 0;
  }
  if (number == 0) return pick_zone_from_list("Select a zone from list.");
  if (number > zones) {
    USRMSG("index > number of zones...", text, "W");
    return 0;
  }
  return number;
}

}  // namespace halv
