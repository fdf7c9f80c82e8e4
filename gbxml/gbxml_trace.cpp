/*
 * Builds the text of trace lines and writes it: the field builders only return strings, and
 * gbx_trace does the writing.
 */
#include "gbxml/gbxml_trace.h"

#include "common/format.h"
#include "common/run_stores.h"
#include "common/units.h"
#include "model/geometry_stores.h"

namespace halv {

void gbx_trace(std::string_view line) { write_line(TerminalChannels.output, line); }

std::string int_fields(std::initializer_list<int> values, int width) {
  std::string out;
  for (int v : values) out += fmt_I(v, width);
  return out;
}

// Positions count from 1, and the caller gives a count within the surface's list; 0 gives an empty
// string.
std::string list_fields(int zone, int surface, int count) {
  std::string out;
  for (int k = 1; k <= count; ++k) out += fmt_I(ZoneGeometryStore.vertex_list(zone, surface, k), 4);
  return out;
}

std::string list_free(int zone, int surface, int count) {
  std::string out;
  for (int k = 1; k <= count; ++k) out += ff(ZoneGeometryStore.vertex_list(zone, surface, k));
  return out;
}

}  // namespace halv
