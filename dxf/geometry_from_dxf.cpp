/*
 * Turns one zone of the model-wide geometry stores into a text geometry file: heading, counts,
 * vertices, the vertex list of each surface, two per-surface lists, surface attributes and a base
 * line. The stores must be filled for the zone beforehand, since the counts read from them set the
 * length of every section. The two per-surface lists share a helper that spreads them over lines
 * while the list writers supply the text. Once the file is open, a reported failure abandons the
 * unit and sets the status to 1.
 */
#include "dxf/geometry_from_dxf.h"

#include <cerrno>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/list_writers.h"
#include "common/messages.h"
#include "common/model_limits.h"
#include "common/run_stores.h"
#include "common/units.h"
#include "constructions/zone_transparent.h"
#include "dxf/dxf_reading.h"
#include "model/geometry_stores.h"

namespace halv {

namespace {

constexpr int kListWidth = 248;

// A write status is compared with errno values here; the answer only selects the wording of the
// message, as both kinds of failure end the file alike.
bool no_permission(int io) { return io == EACCES || io == EPERM; }

// Writes a list of `count` entries as lines of at most 248 characters, each
// with a leading blank; `list` turns the entries from `first` on into text.
// An empty list gives one line holding the blank. Returns the first failed
// write's status, else 0.
int put_list(int unit, int count, const std::function<void(int, std::string&, int&, int&)>& list) {
  if (count == 0) return write_line(unit, " ");
  int first = 1;
  while (first <= count) {
    std::string text;
    int length = 0;
    int next = 0;
    list(first, text, length, next);
    if (const int io = write_line(unit, " " + text.substr(0, static_cast<std::size_t>(length)));
        io != 0) {
      return io;
    }
    // The writer sets next to the last entry it placed, or to 0 when the list is finished. If a
    // line took entries 1 to 100, next is 100 and the following line starts at 101.
    if (next <= 0) break;
    first = next + 1;
  }
  return 0;
}

std::string surface_name(int s) { return "Surf-" + std::to_string(s); }

}  // namespace

void DXFZONEGEO(int unit, int zone, const std::string& file_name, int& status) {
  status = 0;
  const std::string file(trim_right(cut(file_name, kFileNameWidth)));
  // Checked before any store is indexed by zone; no unit has been opened yet, so there is none to
  // release.
  if (zone < 1 || zone > kMaxZones) {
    edisp(TerminalChannels.output, "ERROR opening or writing halvetra zone geom file.");
    status = 1;
    return;
  }
  // The open works on a copy, so the heading and the messages below keep the name as it was passed
  // in.
  std::string name_to_open = file;
  int ier = 0;
  OPENSEQREPLACE(unit, name_to_open, 3, ier);
  if (ier != 0) {
    edisp(TerminalChannels.output, "ERROR opening or writing halvetra zone geom file.");
    FREEUNIT(unit, ier);
    status = 1;
    return;
  }
  // Only reports, gives up the unit and sets the status: the caller of this lambda must still
  // return, or it would go on writing to an abandoned unit.
  const auto fail = [&](std::string_view message) {
    USRMSG(std::string(message) + file, " ", "W");
    abandon_unit(unit);
    status = 1;
  };

  const std::string name =
      cut(ZoneNames.name[zone], static_cast<std::size_t>(ZoneNames.name_length[zone]));
  const int surfaces = ZoneGeometryCounts.surfaces[zone];
  const int vertices = ZoneGeometryCounts.vertices[zone];
  const ZoneGeometryStoreType& g = ZoneGeometryStore;

  write_line(unit, "# geometry of " + name + " defined in: " + file);
  write_line(unit, "GEN " + name + " " + name + " was imported from DXF  # type, name, descr");
  // Vertices come before surfaces: a plain box gives 8 and then 6, each right-aligned in 8
  // columns.
  write_line(unit, fmt_I(vertices, 8) + fmt_I(surfaces, 8) +
                       "   0.000    # vertices, surfaces, rotation angle");
  write_line(unit, "#  X co-ord, Y co-ord, Z co-ord ");
  for (int v = 1; v <= vertices; ++v) {
    // The three 11-character fields follow each other with no separator, so a value such as
    // 99999.99999 fills its field and leaves no blank before it.
    write_line(unit, fmt_F(g.x(zone, v), kDxfVertexField) + fmt_F(g.y(zone, v), kDxfVertexField) +
                         fmt_F(g.z(zone, v), kDxfVertexField));
  }
  write_line(unit, "# no of vert & list of associated vert");
  // Both per-surface lists are all 0 for a new zone.
  std::vector<int> unused_index(static_cast<std::size_t>(surfaces), 0);
  std::vector<float> indentation(static_cast<std::size_t>(surfaces), 0.0f);
  for (int s = 1; s <= surfaces; ++s) {
    const int n = g.vertices_per_surface(zone, s);
    std::string line = fmt_I(n, 4);
    // Each index is followed by a comma, the last one too: a surface on vertices 1, 2, 6, 5 gives
    // "   4   1,   2,   6,   5,".
    for (int k = 1; k <= n; ++k) line += fmt_I(g.vertex_list(zone, s, k), 4) + ",";
    write_line(unit, line);
  }

  if (const int io = write_line(unit, "# unused index"); io != 0) {
    fail(no_permission(io) ? "No permission to write " : "File write error in ");
    return;
  }
  int io = put_list(unit, surfaces, [&](int first, std::string& text, int& length, int& next) {
    ILIST(first, surfaces, unused_index, 'C', text, kListWidth, length, next);
  });
  if (io != 0) {
    fail(no_permission(io) ? "No prmission to write array in " : "Long array write error in ");
    return;
  }
  if (io = write_line(unit, "# surfaces indentation (m)"); io != 0) {
    fail(no_permission(io) ? "No permission to write " : "File write error in ");
    return;
  }
  io = put_list(unit, surfaces, [&](int first, std::string& text, int& length, int& next) {
    RLIST16(first, surfaces, indentation, 'C', text, kListWidth, length, next);
  });
  if (io != 0) {
    fail(no_permission(io) ? "No prmission to write array in " : "Long array write error in ");
    return;
  }

  write_line(unit, "  3 0 0 0  # def insolation distribution");
  write_line(unit, "# surface attributes follow: ");
  write_line(unit, "# id  surface      geom  loc/  mlc db       environment");
  write_line(unit, "# no  name         type  posn  name         other side");
  for (int s = 1; s <= surfaces; ++s) {
    // An index of 1 marks the surface transparent; whatever else is stored there is written as
    // opaque.
    const char* type = ZoneTmcData.index(zone, s) == 1 ? "TRAN" : "OPAQ";
    write_line(unit, fmt_I(s, 3) + ", " + pad(surface_name(s), kNameWidth) + "  " + type +
                         "  UNKN  UNKNOWN      UNKNOWN");
  }

  // Set only after both lists were written, so the earlier error returns leave these stores
  // untouched. The base line below is built from them, which keeps file and stores in agreement.
  ZoneBaseAreas.area[zone] = 1.0f;
  ZoneBaseAreas.source[zone] = 1;
  ZoneBaseAreas.listed[zone] = 0;
  write_line(unit, "# base");
  write_line(unit, "  0  0  0  0  0  0 " + fmt_F(ZoneBaseAreas.area[zone], 9, 2) +
                       fmt_I(ZoneBaseAreas.source[zone], 2));
  // Lines are buffered: a file that could not be written in full shows here.
  if (io = flush_unit(unit); io != 0) fail("File write error in ");
}

}  // namespace halv
