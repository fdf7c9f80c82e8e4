// Transparent constructions (TMC types) of the zones: the optics of each
// glazing type of a zone at the five angles of incidence (0, 40, 55, 70 and
// 80 degrees), an optional simple optical control with replacement optics,
// and the TMC type index of every surface.
//
// The records of the types are read and written by read_tmc_record and
// write_tmc_record, both for the zone's own TMC file (TMCREAD, TMCWRITE) and
// for the block that follows "*tmc YES" in a tagged constructions file.
#pragma once

#include <string>
#include <string_view>

#include "common/arrays.h"
#include "common/model_limits.h"

namespace halv {

inline constexpr int kMaxTmcTypes = 20;   // TMC types of one zone
inline constexpr int kMaxTmcLayers = 16;  // glazing layers of one type
inline constexpr int kTmcAngles = 5;      // angles of incidence
inline constexpr int kTmcOpticsNameWidth = 12;
inline constexpr float kDefaultVisibleTransmission = 0.85f;

// Absorption by layer and angle, per (type) of one zone.
using TmcLayerAngles = Array3<float, kMaxTmcTypes, kMaxTmcLayers, kTmcAngles>;

struct ZoneTmcDataType {
  Array2<int, kMaxZones, kMaxSurfaces> index;                       // type of the surface, 0 none
  Array3<float, kMaxZones, kMaxTmcTypes, kTmcAngles> transmission;  // direct solar
  Array1<TmcLayerAngles, kMaxZones> absorption;                     // [zone](type, layer, angle)
  Array2<float, kMaxZones, kMaxTmcTypes> reflectance;
  Array2<float, kMaxZones, kMaxTmcTypes> visible;
  bool operator==(const ZoneTmcDataType&) const = default;
};
extern ZoneTmcDataType ZoneTmcData;

// The type count and layer counts of the zone whose TMC data were read last.
struct ZoneTmcCountsType {
  int count = 0;                     // largest TMC index of the zone's surfaces
  Array1<int, kMaxTmcTypes> layers;  // glazing layers of each type
  bool operator==(const ZoneTmcCountsType&) const = default;
};
extern ZoneTmcCountsType ZoneTmcCounts;

// Control flag per (zone, type): 0 none, positive a control of the record's
// own, -L the type's surfaces follow optical control loop L.
struct ZoneTmcFlagsType {
  Array2<int, kMaxZones, kMaxTmcTypes> flag;
  bool operator==(const ZoneTmcFlagsType&) const = default;
};
extern ZoneTmcFlagsType ZoneTmcFlags;

struct ZoneTmcOpticsNamesType {
  Array2<std::string, kMaxZones, kMaxTmcTypes> name;  // 12; optical set of the type
  bool operator==(const ZoneTmcOpticsNamesType&) const = default;
};
extern ZoneTmcOpticsNamesType ZoneTmcOpticsNames;

struct ZoneTmcControlType {
  Array2<int, kMaxZones, kMaxTmcTypes> periods;          // 0 or 1
  Array2<int, kMaxZones, kMaxTmcTypes> start_hour;       // 0..24
  Array2<int, kMaxZones, kMaxTmcTypes> end_hour;         // start..24
  Array2<int, kMaxZones, kMaxTmcTypes> sensor_location;  // 0 each surface senses itself
  Array2<int, kMaxZones, kMaxTmcTypes> sensor_type;      // 0..4 or -99
  Array2<float, kMaxZones, kMaxTmcTypes> actuation;      // sensed value at which it acts
  Array2<int, kMaxZones, kMaxTmcTypes> alternative;      // alternative properties index
  bool operator==(const ZoneTmcControlType&) const = default;
};
extern ZoneTmcControlType ZoneTmcControl;

// The optics that the control puts in place of the normal ones.
struct ZoneTmcReplacementType {
  Array3<float, kMaxZones, kMaxTmcTypes, kTmcAngles> transmission;
  Array1<TmcLayerAngles, kMaxZones> absorption;  // [zone](type, layer, angle)
  Array2<float, kMaxZones, kMaxTmcTypes> visible;
  bool operator==(const ZoneTmcReplacementType&) const = default;
};
extern ZoneTmcReplacementType ZoneTmcReplacement;

// True when the surface's optical attribute makes it transparent: it begins
// neither with "OPAQ" nor with "CFC".
bool surface_is_transparent(int zone, int surface);
// True when the zone has transparent constructions: a transparent surface or
// a surface with a TMC index above 0.
bool zone_has_transparent_constructions(int zone);

// Reads the next data line of a zone file (STRIPC, 124 characters, items
// counted): comment lines and blank lines are passed over. expected 99: no
// check; a positive count: a line with another count ends the program with
// the line reader's fatal message. Status as STRIPC.
void next_zone_data_line(int unit, std::string& line, int expected, int& items, int report,
                         std::string_view description, int& status);

// Who reads a record: the range of its control flag and the listing differ.
enum class TmcRecordSource { ConstructionsFile, TmcFile };
enum class TmcRecordResult { Ok, ReadFailure, DataFailure };

// Reads the record of type t of the zone from the open unit. The layer count
// of the first `surfaces` surfaces of type t (CurrentZoneConstruction) must
// match the record's. With trace above 0 the record is listed on unit out.
// last_line: the data line read last, for the caller's message.
TmcRecordResult read_tmc_record(int unit, int zone, int t, int surfaces, int trace, int out,
                                TmcRecordSource source, std::string& last_line);

// Writes the record of type t of the zone on the open unit of `file`; false
// when a line could not be written (write_status: the failing status) or
// would be read cut (reported; write_status stays 0).
bool write_tmc_record(int unit, std::string_view file, int zone, int t, int& write_status);

// The largest TMC index of the zone's surfaces: the number of TMC records
// its readers expect.
int zone_tmc_type_count(int zone);

// Whether the TMC records of a zone can be written so that they read back:
// 0 when they can, else the first surface at fault: a TMC index outside
// 0..20, or a type whose layer count is not 1..16 or (with check_layers)
// differs from the surface's layer count in CurrentZoneConstruction.
int tmc_records_fault(int zone, bool check_layers);

// Reads the zone's TMC file. Status 0 read, 1 failure (reported).
void TMCREAD(int trace, int out, int unit, const std::string& file, int zone, int& ier);

// Writes the zone's TMC file under its name in ZoneFileNames. Status 0
// written, 1 failure (reported; nothing written unless the write failed).
void TMCWRITE(int unit, int zone, int overwrite, int& ier);

}  // namespace halv
