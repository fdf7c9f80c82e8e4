// The surface connections of the configuration reader (from a connections
// file named on a "*cnn" line, or from rows in the configuration itself),
// the index from zone surfaces to connections, and the connection list line.
#include <climits>
#include <string>

#include "common/common_stores.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/getters.h"
#include "common/line_readers.h"
#include "common/messages.h"
#include "config/config_reader_building.h"
#include "config/config_reading.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"

namespace halv {

namespace {

// Fills SurfaceConnections from the rows of a configuration and derives the index that leads from
// a zone's surface to its connection. read_connections first brings the count line into r.line,
// from a separate file or from the configuration, so that one loop serves both layouts. Each row
// is taken by take_row, which can end the reading, then looked over by check_row, which only
// warns. CONXINDEX runs last, because it needs the stored rows and ModelSize.connections. CONXRPT
// turns a stored connection back into text, using the surface and zone names.
constexpr int kTagWidth = 20;

bool in_range(int v, int lo, int hi) { return v >= lo && v <= hi; }

// The consistency findings on an accepted row; each only warns.
void check_row(int k, std::string_view line) {
  const int type = SurfaceConnections.boundary_type[k];
  const int d1 = SurfaceConnections.data_1[k];
  const int d2 = SurfaceConnections.data_2[k];
  const std::string row(trim_right(line));
  // With first data item 0, the second one is the number of a monthly profile: 3 is warned about
  // when only 2 temperature profiles were read.
  if (type == kBoundaryGround && d1 == 0 && d2 > GroundProfiles.temperature_count) {
    USRMSG("Ground connection referenced an unknown monthly profile!", row, "W");
  }
  // -3 as first data item stands for the 3D ground model, the same value CONXRPT tests.
  if (type == kBoundaryGround && d1 == -3 && GroundProfiles.model_3d == 0) {
    USRMSG("3D ground model not available but referenced in", row, "W");
  }
  if (type == kBoundaryExternal && (d1 != 0 || d2 != 0)) {
    USRMSG("Ext conn (4th & 5th items) should be 0 in", row, "W");
  }
  // Here the data items are the zone and surface on the other side. A row outside the ranges stays
  // in the store after the warning, so code that uses the pair as subscripts must check it first,
  // as CONXRPT does.
  if (type == kBoundaryAnotherZone && !in_range(d1, 1, kMaxZones)) {
    USRMSG("Int conn other zone (4th item) unknown in", row, "W");
  }
  if (type == kBoundaryAnotherZone && !in_range(d2, 1, kMaxSurfaces)) {
    USRMSG("Int conn other surf (5th item) unknown in", row, "W");
  }
}

// Takes the five integers of connection k from r.line; false when one cannot
// be read or lies outside its allowed range.
bool take_row(ConfigReading& r, int k) {
  struct Item {
    int* value;
    int lo;
    int hi;
    const char* act;
    const char* description;
  };
  // The order of this table is the order of the numbers in the row: one that begins 2 5 belongs to
  // surface 5 of zone 2. The data items get the full integer range because their meaning depends
  // on the boundary type; check_row judges them.
  const Item items[] = {
      {&SurfaceConnections.zone[k], 1, kMaxZones, "F", "connection zone"},
      {&SurfaceConnections.surface[k], 1, kMaxSurfaces, "F", "connection surface"},
      {&SurfaceConnections.boundary_type[k], kBoundaryUndefined, kBoundaryCen13791, "F",
       "connection boundary type"},
      {&SurfaceConnections.data_1[k], INT_MIN, INT_MAX, "-", "connection data 1"},
      {&SurfaceConnections.data_2[k], INT_MIN, INT_MAX, "-", "connection data 2"},
  };
  r.pos = 0;
  for (const Item& item : items) {
    int value = 0;
    int st = 0;
    config_int(r, value, item.lo, item.hi, item.act, item.description, st);
    // A value is stored only after this test, so the zone and surface kept here are valid
    // subscripts. Items taken before a failing one remain in the store.
    if (st != 0 || !in_range(value, item.lo, item.hi)) return false;
    *item.value = value;
  }
  return true;
}

// Ends the reading with the failure exit, after freeing the connections file.
bool fail(ConfigReading& r, bool from_file) {
  int ier = 0;
  // Rows in the configuration come from r.unit, which is not released here; only the auxiliary
  // unit is.
  if (from_file) FREEUNIT(r.aux_unit, ier);
  config_failure_exit(r);
  return false;
}

// The "*cnn" line: opens the connections file on the auxiliary unit and
// leaves its count line in r.line. Returns 0 to go on, 1 when reading has
// ended, 2 for the normal end of a model without zones.
int open_connections_file(ConfigReading& r) {
  r.pos = 0;
  int st = 0;
  std::string word;
  // The tag is read only to move r.pos past it, so that the file name is taken from what follows.
  EGETW(r.line, r.pos, word, kTagWidth, "W", "connections tag", st);
  std::string name;
  EGETRM(r.line, r.pos, name, kFileNameWidth, "W", "connections file", st);
  SurfaceConnections.file = name;
  bool exists = false;
  FEXISTS(name, exists);
  // A missing file is a normal end only for a model without zones; with zones it is warned about
  // and gives status 1.
  if (!exists && ModelSize.zones == 0) return 2;
  if (!exists) {
    USRMSG("Connections file not found!", name, "W");
    r.status = 1;
    return 1;
  }
  CurrentFileName.name = name;
  int ier = 0;
  OPENSEQ(r.aux_unit, name, 1, ier);
  if (ier != 0) {
    config_failure_exit(r);
    return 1;
  }
  st = 0;
  LSTRIPC(r.aux_unit, r.line, 0, r.items, 1, "connections header", st);
  // The first 12 characters are exactly the length of "*connections", so text after the tag does
  // no harm.
  if (st != 0 || cut(r.line, 12) != "*connections") {
    USRMSG(" not a connections file ", name, "W");
    fail(r, true);
    return 1;
  }
  // The date is overwritten by the next read. The count is read only if the date line was, so the
  // single test below covers both.
  LSTRIPC(r.aux_unit, r.line, 0, r.items, 1, "connections date", st);
  if (st == 0) LSTRIPC(r.aux_unit, r.line, 0, r.items, 1, "number of connections", st);
  if (st != 0) {
    fail(r, true);
    return 1;
  }
  return 0;
}

}  // namespace

namespace building_steps {

bool read_connections(ConfigReading& r) {
  const bool from_file = cut(r.line, 4) == "*cnn";
  if (from_file) {
    const int opened = open_connections_file(r);
    if (opened == 2) {
      config_closing_steps(r);
      return false;
    }
    if (opened != 0) return false;
  }
  r.pos = 0;
  int count = 0;
  int st = 0;
  config_int(r, count, 3, kMaxConnections, "W", "number of connections", st);
  if (st != 0) return fail(r, from_file);
  // This must come before the loop, which uses k as subscript into stores that hold
  // kMaxConnections rows.
  if (count > kMaxConnections) {
    int ier = 0;
    if (from_file) FREEUNIT(r.aux_unit, ier);
    config_store_full(r, "surface connections", kMaxConnections);
    return false;
  }
  // A negative count, say -2, becomes 0: no row is read and the index stays empty.
  if (count < 0) count = 0;
  ModelSize.connections = count;
  if (r.trace >= 1 && r.trace <= 3) {
    edisp(r.out_unit, " ");
    edisp(r.out_unit, " Number of surfaces in the model =" + fmt_I(count, 4));
  }

  const int unit = from_file ? r.aux_unit : r.unit;
  const std::string source = from_file ? SurfaceConnections.file : std::string(trim(r.file_name));
  for (int k = 1; k <= count; ++k) {
    CurrentFileName.name = source;
    st = 0;
    LSTRIPC(unit, r.line, 0, r.items, 1, "surface connection", st);
    if (st != 0 || !take_row(r, k)) return fail(r, from_file);
    check_row(k, r.line);
  }
  if (from_file) {
    int ier = 0;
    FREEUNIT(r.aux_unit, ier);
  }
  CurrentFileName.name = std::string(trim(r.file_name));
  // Each reading builds the index afresh, so that no surface keeps the
  // connection of a model read earlier.
  SurfaceConnectionIndex.index.fill(0);
  // Runs after the fill, since CONXINDEX writes entries but clears none.
  CONXINDEX();
  return true;
}

}  // namespace building_steps

// Entries of surfaces that no connection names are left as they are. Connections count from 1, so
// 0 in the index can mean "none". If connections 4 and 9 both name surface 3 of zone 2, the entry
// ends as 9.
void CONXINDEX() {
  const int count =
      ModelSize.connections < kMaxConnections ? ModelSize.connections : kMaxConnections;
  for (int k = 1; k <= count; ++k) {
    const int zone = SurfaceConnections.zone[k];
    const int surface = SurfaceConnections.surface[k];
    if (in_range(zone, 1, kMaxZones) && in_range(surface, 1, kMaxSurfaces)) {
      SurfaceConnectionIndex.index(zone, surface) = k;
    }
  }
}

// A connection number or origin surface outside the stores gives a blank line, not a message.
void CONXRPT(int /*unused*/, int k, std::string& line) {
  if (k == 0) {
    line = pad("Con  Origin surface              Other side", kConnectionReportWidth);
    return;
  }
  if (!in_range(k, 1, kMaxConnections)) {
    line = std::string(kConnectionReportWidth, ' ');
    return;
  }
  const int zone = SurfaceConnections.zone[k];
  const int surface = SurfaceConnections.surface[k];
  if (!in_range(zone, 1, kMaxZones) || !in_range(surface, 1, kMaxSurfaces)) {
    line = std::string(kConnectionReportWidth, ' ');
    return;
  }
  const int d1 = SurfaceConnections.data_1[k];
  const int d2 = SurfaceConnections.data_2[k];
  std::string other;
  switch (SurfaceConnections.boundary_type[k]) {
    case kBoundaryUndefined:
      other = " not yet defined";
      break;
    case kBoundaryExternal:
      other = " is External";
      break;
    case kBoundarySimilar:
      // Two zeros mean no difference from this side; 2 and 10 are shown as an offset of 2 dC and
      // 10 W.
      other = d1 == 0 && d2 == 0
                  ? " >|< Identical environment "
                  : " >|< Similar +-" + fmt_I(d1, 3) + "dC & " + fmt_I(d2, 4) + " W rad";
      break;
    case kBoundaryConstant:
      other = " >|< Constant @" + fmt_I(d1, 3) + " dC & " + fmt_I(d2, 4) + " W rad";
      break;
    case kBoundaryAnotherZone: {
      // An other side outside the stores (already warned about on reading)
      // is shown without names.
      const bool known = in_range(d1, 1, kMaxZones) && in_range(d2, 1, kMaxSurfaces);
      other = " >|< " +
              (known ? std::string(trim_right(SurfaceAttributes.name(d1, d2))) : std::string()) +
              " in " + (known ? std::string(trim_right(ZoneNames.name[d1])) : std::string());
      break;
    }
    case kBoundaryGround:
      // A positive first item is itself the profile number. For 0 the second item is, so 0 and 2
      // show user defined profile 2.
      if (d1 > 0) {
        other = " >|< ground profile" + fmt_I(d1, 2);
      } else if (d1 == -3) {
        other = " >|< 3D ground model";
      } else {
        other = " >|< user def ground profile" + fmt_I(d2, 2);
      }
      break;
    case kBoundaryAdiabatic:
      other = " is adiabatic";
      break;
    case kBoundaryBasesimp:
      other = " is BASESIMP fndtn";
      break;
    case kBoundaryCen13791:
      other = d1 == 0 && d2 == 0
                  ? " >|< Identical CEN 13791 "
                  : " >|< CEN13791+-" + fmt_I(d1, 3) + "dC & " + fmt_I(d2, 4) + " W rad";
      break;
    default:
      // The line is left untouched here, so a caller that reuses its string must blank it first,
      // as geometry_pass does.
      return;
  }
  line = pad(fmt_I(k, 4) + " " + std::string(trim_right(SurfaceAttributes.name(zone, surface))) +
                 " in " + std::string(trim_right(ZoneNames.name[zone])) + other,
             kConnectionReportWidth);
}

}  // namespace halv
