/*
 * Holds the ground stores of the model and moves them between memory and a text file. EGRNIN opens
 * the file and has read_ground fill the stores in file order: type line, counts, vertices, vertex
 * lists, then optional names. GRNDWRITE writes the same sections in the same order, so a change to
 * one side's line layout needs the matching change on the other. GRNDREPORT and ROTGRND work
 * directly on the stores, so they need a ground already there. Indices run from 1, and the two
 * counts in GroundTopology bound the loops over vertices and surfaces.
 */
#include "geometry/ground_topology.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "common/common_stores.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/getters.h"
#include "common/line_readers.h"
#include "common/messages.h"
#include "common/model_limits.h"
#include "common/store_reset.h"
#include "common/string_utils.h"
#include "common/units.h"
#include "common/written_numbers.h"
#include "geometry/geometry_writer.h"

namespace halv {

GroundTopologyType GroundTopology;
GroundSurfaceNamesType GroundSurfaceNames;
GroundTopologyNameType GroundTopologyName;

namespace {

// Assigning empty values restores the declared defaults: both counts go back to 0 and the topology
// name to "flat", not to a blank.
const StoreReset reset_ground_stores{[] {
  GroundTopology = {};
  GroundSurfaceNames = {};
  GroundTopologyName = {};
}};

// Construction names on an attribute line are taken to this width.
constexpr int kAttributeConstructionWidth = 12;
// Construction names in the written attribute lines.
constexpr int kWrittenConstructionWidth = 15;
// Associated surfaces the report shows per vertex, and how far it counts.
constexpr int kShownAssociations = 10;
constexpr int kCountedAssociations = 50;

// The longest default, "gt-400", is exactly the 6 characters of kGroundSurfaceNameWidth. A longer
// prefix, or a limit of 1000 surfaces or more, would make defaults that unwritable_names refuses.
std::string default_surface_name(int s) { return "gt-" + std::to_string(s); }

// Only shows the offending line. Stopping and setting the status is left to the caller.
void conversion_error(std::string_view line) {
  USRMSG("EGRNIN: conversion error in... ", trim_right(line), "W");
}

// A count beyond the stores: the file is refused rather than read past them.
void refuse_count(int feedback, std::string_view what, int count, int limit) {
  // For 450 surfaces the message ends "holds 450 ground surfaces; at most 400 can be read." The
  // file name comes from CurrentFileName, which EGRNIN sets before any line is read.
  edisp(feedback, std::string(trim_right(CurrentFileName.name)) + " holds " +
                      std::to_string(count) + " ground " + std::string(what) + "; at most " +
                      std::to_string(limit) + " can be read.");
}

// The vertex list of surface s from its line (more than 3 items). False after
// a conversion error, which has been shown.
bool read_vertex_list(int unit, int feedback, int s, std::string& line) {
  // The position in the line is carried from one getter call to the next, so the count must be
  // taken first and the vertices after it in order.
  int pos = 0;
  int n = 0;
  int st = 0;
  EGETWI(line, pos, n, kMinGroundSurfaceVertices, kMaxGroundSurfaceVertices, "F",
         "number of associated vertices", st);
  // A count outside 3..8 cannot be stored: the list is refused.
  if (st != 0 || n < kMinGroundSurfaceVertices || n > kMaxGroundSurfaceVertices) {
    conversion_error(line);
    return false;
  }
  GroundTopology.vertices_per_surface[s] = n;
  for (int j = 1; j <= n; ++j) {
    int v = 0;
    EGETWI(line, pos, v, 0, kMaxGroundSurfaces, "F", "vertex", st);
    // A vertex that cannot be taken from this line is looked for once at the start of the next
    // one. With "6,1,2,3" the fourth vertex fails here, the next line replaces the text, pos
    // returns to 0 and the same j is tried again. A long list may continue this way more than
    // once, but a second failure for the same vertex refuses the list.
    if (st != 0) {
      edisp(feedback, " reading continuation line...");
      int items = 0;
      STRIPC(unit, line, 0, items, 0, "vertex XYZ", st);
      pos = 0;
      if (st == 0) EGETWI(line, pos, v, 0, kMaxGroundSurfaces, "F", "vertex", st);
      // Catches both a continuation line that could not be read and one whose first item is no
      // vertex.
      if (st != 0) {
        conversion_error(line);
        return false;
      }
    }
    GroundTopology.vertex_list(s, j) = v;
  }
  return true;
}

// The optional attribute lines; returns the status the reading ends with.
int read_attributes(int unit) {
  std::string line;
  for (int s = 1; s <= GroundTopology.surface_count; ++s) {
    int items = 0;
    int st = 0;
    STRIPC(unit, line, 99, items, 0, "surface attributes", st);
    // End of file is a normal end here, because the lines are optional. Surfaces without a line
    // keep the defaults read_ground gave them before the call.
    if (st == 2) return 0;
    if (st != 0) return 1;
    int pos = 0;
    int index = 0;
    // The index is read to move pos past it and is otherwise unused. Names go to surfaces by line
    // order, so a third line that starts with 7 still names surface 3.
    EGETWI(line, pos, index, 1, kMaxGroundSurfaces, "W", "sur indx UNUSED", st);
    if (st != 0) return st;
    std::string word;
    // The names have a status of their own, so one that cannot be taken leaves the default in
    // place and does not end the reading.
    int wst = 0;
    EGETW(line, pos, word, kGroundSurfaceNameWidth, "W", "G name", wst);
    if (wst == 0) GroundSurfaceNames.name[s] = word;
    wst = 0;
    EGETW(line, pos, word, kAttributeConstructionWidth, "W", "GMLC name", wst);
    if (wst == 0) GroundSurfaceNames.construction[s] = word;
  }
  return 0;
}

// Reads the file from its type line on; the caller closes it. False when
// the reading stopped before the attribute lines.
bool read_ground(int unit, int trace, int feedback, int& status) {
  std::string line;
  int items = 0;
  STRIPC(unit, line, 99, items, 1, "line 1", status);
  if (status != 0) return false;

  int pos = 0;
  int st = 0;
  std::string type;
  // A line with the type alone clears the name, so that of an earlier ground does not carry over
  // and the default below applies.
  if (items == 1) {
    EGETW(line, pos, type, kNameWidth, "W", "GTTYPE", st);
    GroundTopologyName.name.clear();
  } else if (items == 2) {
    EGETW(line, pos, type, kNameWidth, "W", "GTTYPE", st);
    std::string name;
    EGETW(line, pos, name, kGroundTopologyNameWidth, "W", "Z name", st);
    SAFENAME(name, GroundTopologyName.name, kGroundTopologyNameWidth);
  }
  if (st != 0) {
    conversion_error(line);
    status = 1;
    return false;
  }
  if (is_blank(GroundTopologyName.name)) GroundTopologyName.name = "grnd_topo";
  // Only the first three characters are compared, so "GRND" passes as well. There is no return
  // after the message because its "F" level ends the program.
  if (cut(type, 3) != "GRN") USRMSG(" Shape type illegal", "", "F");

  STRIPC(unit, line, 2, items, 1, "NGTV NGT", status);
  if (status != 0) return false;
  pos = 0;
  int vertices = 0;
  int surfaces = 0;
  EGETWI(line, pos, vertices, kMinGroundSurfaceVertices, kMaxGroundVertices, "F", "no of vertices",
         st);
  if (st != 0) {
    status = st;
    return false;
  }
  EGETWI(line, pos, surfaces, 0, kMaxGroundSurfaces, "W", "no of surfaces", st);
  if (st != 0) {
    status = st;
    return false;
  }
  // Checked before the count is stored, since the loops below and those in the other routines
  // index arrays of 400 entries with it.
  if (surfaces > kMaxGroundSurfaces) {
    refuse_count(feedback, "surfaces", surfaces, kMaxGroundSurfaces);
    status = 1;
    return false;
  }
  GroundTopology.vertex_count = vertices;
  GroundTopology.surface_count = surfaces;
  if (trace > 0) {
    edisp(feedback, " ");
    edisp(feedback, " Ground " + std::string(trim_right(GroundTopologyName.name)) +
                        " is a set of general polygons");
    edisp(feedback, " composed of " + fmt_I(surfaces, 3) + " surfaces and " + fmt_I(vertices, 3) +
                        " vertices.");
  }

  // A co-ordinate that does not convert is reported and the reading goes
  // on, but it does not end as a success.
  bool unconverted = false;
  for (int v = 1; v <= vertices; ++v) {
    STRIPC(unit, line, 99, items, 1, "vertex data", status);
    if (status != 0) return false;
    pos = 0;
    for (auto [c, description] : {std::pair{&GroundTopology.x[v], "X coord"},
                                  {&GroundTopology.y[v], "Y coord"},
                                  {&GroundTopology.z[v], "Z coord"}}) {
      EGETWR(line, pos, *c, 0.0f, 0.0f, "-", description, st);
      if (st == 2) unconverted = true;
    }
    // Cleared first so that a mark from an earlier ground does not survive. Only a line of exactly
    // four items is searched for a marker, and only a leading "e" or "E" sets it; the "-" that
    // GRNDWRITE puts there leaves 0.
    GroundTopology.edge[v] = 0;
    if (items == 4) {
      std::string marker;
      EGETW(line, pos, marker, kNameWidth, "-", "edge", st);
      if (column(marker, 1) == 'e' || column(marker, 1) == 'E') GroundTopology.edge[v] = 1;
    }
  }

  for (int s = 1; s <= surfaces; ++s) {
    STRIPC(unit, line, 99, items, 1, "vertex list", status);
    if (status != 0) return false;
    // The shortest list, a triangle, has four items: its count and three vertices. Lines with
    // fewer are not taken as lists.
    if (items > 3 && !read_vertex_list(unit, feedback, s, line)) {
      status = 1;
      return false;
    }
  }

  // Must come before read_attributes, which may stop at any surface and overwrites only the names
  // it finds.
  for (int s = 1; s <= surfaces; ++s) {
    GroundSurfaceNames.name[s] = default_surface_name(s);
    GroundSurfaceNames.construction[s] = "UNKNOWN";
  }
  // The larger status wins: an unconverted co-ordinate gives 2 even when the attribute lines end
  // with 0 or 1. The result is still true, so EGRNIN goes on to the report.
  status = std::max(read_attributes(unit), unconverted ? 2 : 0);
  return true;
}

// Why the ground cannot be written so that it reads back: a name that its
// reader would split, or cut to the width it takes. Empty when it can.
std::string unwritable_names() {
  // An empty topology name is let through, as the reader puts "grnd_topo" in place of a blank one.
  const std::string_view ground = trim_right(GroundTopologyName.name);
  if (!ground.empty() && !one_word(ground)) {
    return "the ground topology name \"" + std::string(ground) + "\" is not one word";
  }
  for (int s = 1; s <= GroundTopology.surface_count; ++s) {
    const struct {
      const char* what;
      std::string_view name;
      std::size_t width;
    } names[] = {{"name", trim_right(GroundSurfaceNames.name[s]), kGroundSurfaceNameWidth},
                 {"construction name", trim_right(GroundSurfaceNames.construction[s]),
                  kAttributeConstructionWidth}};
    for (const auto& n : names) {
      // Blank names pass because GRNDWRITE replaces them with defaults before their line is
      // written. Otherwise a name must be one word and fit: the construction "ground-slab-1" has
      // 13 characters and is refused against a width of 12.
      if (n.name.empty() || (one_word(n.name) && n.name.size() <= n.width)) continue;
      return "the " + std::string(n.what) + " \"" + std::string(n.name) + "\" of ground surface " +
             std::to_string(s) +
             (one_word(n.name) ? " is longer than the " + std::to_string(n.width) +
                                     " characters its reader takes"
                               : " is not one word");
    }
  }
  return "";
}

// The counts line of the written file.
std::string counts_line(int vertices, int surfaces) {
  std::string line;
  append_whole_I(line, vertices, 4);
  append_whole_I(line, surfaces, 4);
  return line + "  # vertices & surfaces ";
}

// One line of the vertex table: the surfaces whose list holds vertex v among
// its first three entries.
std::string associated_surfaces(int v) {
  std::string text;
  int found = 0;
  for (int s = 1; s <= GroundTopology.surface_count && found < kCountedAssociations; ++s) {
    // The lower of 3 and the surface's own count keeps the search off places that its list does
    // not fill.
    const int shown = std::min(3, GroundTopology.vertices_per_surface[s]);
    for (int j = 1; j <= shown; ++j) {
      if (GroundTopology.vertex_list(s, j) != v) continue;
      ++found;
      if (found <= kShownAssociations) text += fmt_I(s, 3) + ",";
      // Leaving the list at the first match counts a surface once even if it repeats the vertex. A
      // vertex found in 12 surfaces shows ten numbers and then "...".
      break;
    }
  }
  if (found > kShownAssociations) text += "...";
  return text;
}

}  // namespace

void EGRNIN(int unit, std::string_view file_name, int trace, int feedback, int& status) {
  status = 0;
  std::string name(file_name);
  int ier = 0;
  OPENSEQ(unit, name, 1, ier);
  if (ier != 0) {
    status = 1;
    return;
  }
  // Set before read_ground, whose refusal messages take the file name from here.
  CurrentFileName.name = std::string(trim_right(name));
  const bool complete = read_ground(unit, trace, feedback, status);
  int fst = 0;
  // Freed before the result is looked at, so a refused file does not keep the unit open. The
  // status of the closing is not passed to the caller.
  FREEUNIT(unit, fst);
  // After a stopped read the stores may be only partly filled, so no listing is made from them.
  if (!complete) return;
  if (trace > 0) edisp(feedback, " ");
  if (trace > 1) GRNDREPORT(feedback);
}

void GRNDREPORT(int feedback) {
  edisp(feedback, " ");
  edisp(feedback, " The ground is defined by the following vertices:");
  edisp(feedback, " Vertex|X-coord.| Y-coord.| Z-coord.|Associated surfaces     |");
  for (int v = 1; v <= GroundTopology.vertex_count; ++v) {
    edisp(feedback, fmt_I(v, 5) + fmt_F(GroundTopology.x[v], 10, 3) +
                        fmt_F(GroundTopology.y[v], 10, 3) + fmt_F(GroundTopology.z[v], 10, 3) +
                        "  " + associated_surfaces(v));
  }
  edisp(feedback, " ");
  edisp(feedback, " Each surface (polygon) is composed of vertices as follows:");
  edisp(feedback, " Surface|const- |No. | vertex list (anticlockwise from top)");
  edisp(feedback, "        |ruction|Vert|");
  for (int s = 1; s <= GroundTopology.surface_count; ++s) {
    const int n = GroundTopology.vertices_per_surface[s];
    std::string text = " " + pad(GroundSurfaceNames.name[s], kGroundSurfaceNameWidth) + " " +
                       pad(GroundSurfaceNames.construction[s], kNameWidth) + fmt_I(n, 5);
    // A surface of vertices 1 to 4 ends its row with "    4,  1,  2,  3,  4": the count in five
    // places, then each vertex in three.
    for (int j = 1; j <= n; ++j) text += "," + fmt_I(GroundTopology.vertex_list(s, j), 3);
    edisp(feedback, text);
  }
}

void GRNDWRITE(int unit, std::string& file_name, int& status) {
  status = 0;
  // Names are checked before the file is opened, so a refusal leaves an existing file untouched
  // and asks the user nothing.
  if (const std::string why = unwritable_names(); !why.empty()) {
    refuse_to_write(file_name, why);
    status = 1;
    return;
  }
  int ier = 0;
  // Written beside the old file, which it replaces only whole.
  OPENSEQREPLACE(unit, file_name, 4, ier);
  if (ier != 0) {
    status = 1;
    return;
  }
  const std::string ground(trim_right(GroundTopologyName.name));
  const int vertices = GroundTopology.vertex_count;
  const int surfaces = GroundTopology.surface_count;

  // Writes one line; false (with the warning shown) when the write failed.
  auto put = [&](const std::string& line) {
    const int st = write_line(unit, line);
    if (st == 0) return true;
    USRMSG(is_permission_status(st) ? "No permission to write in " : "File write error in ",
           trim_right(file_name), "W");
    status = 1;
    return false;
  };

  // The chain, and the ok test in each loop below, stop at the first failed line, so the user gets
  // one warning rather than one per line. Text after "#" is comment to the reader, which makes the
  // GRN line the first it takes.
  bool ok = put("# ground topology of " + ground +
                " defined in: " + std::string(trim_right(file_name))) &&
            put("GRN," + pad(ground, kGroundTopologyNameWidth) + "   # type   topology name") &&
            put(counts_line(vertices, surfaces)) && put("#  X co-ord, Y co-ord, Z co-ord ");
  for (int v = 1; ok && v <= vertices; ++v) {
    std::string fields;
    for (float value : {GroundTopology.x[v], GroundTopology.y[v], GroundTopology.z[v]}) {
      append_whole_F(fields, value, {10, 4});
    }
    std::string coords;
    int st = 0;
    SEPSTR(fields, coords, 'C', st);
    // The marker is written for ordinary vertices too, which gives each vertex line the four items
    // the reader looks for; the vertex number after "#" is not read back.
    ok =
        put(coords + (GroundTopology.edge[v] == 1 ? "  e  # vert " : "  -  # vert ") + fmt_I(v, 3));
  }
  ok = ok && put("# no of vertices followed by list of associated vert");
  for (int s = 1; ok && s <= surfaces; ++s) {
    const int n = GroundTopology.vertices_per_surface[s];
    std::string text = " ";
    // Place 0 is the count itself, so a triangle of vertices 5, 6 and 7 is written as 3, 5, 6, 7,
    // the order read_vertex_list expects.
    for (int j = 0; j <= n; ++j) {
      append_whole_I(text, j == 0 ? n : GroundTopology.vertex_list(s, j), 3);
      text += ',';
    }
    ok = put(text + " # surf " + fmt_I(s, 3));
  }
  ok = ok && put("# surface attributes follow: ") && put("# id  surface   construction ");
  for (int s = 1; ok && s <= surfaces; ++s) {
    // The defaults go into the stores, not just the file, so memory and file agree afterwards.
    if (is_blank(GroundSurfaceNames.name[s])) GroundSurfaceNames.name[s] = default_surface_name(s);
    if (is_blank(GroundSurfaceNames.construction[s]))
      GroundSurfaceNames.construction[s] = "UNKNOWN";
    std::string text;
    int st = 0;
    // Construction names over 12 characters were refused at the start, so padding to 15 cuts
    // nothing.
    SEPSTR(whole_I(s, 3) + " " + pad(GroundSurfaceNames.name[s], kGroundSurfaceNameWidth) + " " +
               pad(GroundSurfaceNames.construction[s], kWrittenConstructionWidth),
           text, 'C', st);
    ok = put(text);
  }
  int fst = 0;
  // Reached after a failed line as well, to close the unit. The flag lets the new text take the
  // old file's place only when every line was written, and a failure at this last step also counts
  // as not written.
  CLOSESEQREPLACE(unit, status == 0, fst);
  if (fst != 0) status = 1;
}

void ROTGRND(float angle, float x0, float y0) {
  const float a = std::numbers::pi_v<float> * angle / 180.0f;
  const float c = std::cos(a);
  // The sine is of the negated angle, which gives the signs used below. For 90 degrees about (0,
  // 0), c is about 0 and s is -1, so the point (1, 0) moves to (0, 1), anticlockwise.
  const float s = std::sin(-a);
  for (int v = 1; v <= GroundTopology.vertex_count; ++v) {
    // Both offsets are taken before either store changes, because the new y needs the old x. The
    // turned values replace the old ones, so repeated calls add up.
    const float dx = GroundTopology.x[v] - x0;
    const float dy = GroundTopology.y[v] - y0;
    GroundTopology.x[v] = c * dx + s * dy + x0;
    GroundTopology.y[v] = c * dy - s * dx + y0;
  }
}

}  // namespace halv
