// The temporal definitions file in memory: its header, its items with their
// fields, the row buffers and the state of the binary working copy; the
// catalogue of item types; and the items that drive each quantity of a
// simulation. The file names, units and format code live in TemporalFiles.
//
// Texts are held trimmed, at most their field width (given with each field).
#pragma once

#include <string>

#include "common/arrays.h"
#include "common/model_limits.h"
#include "model/model_description.h"
#include "model/network_stores.h"

namespace halv {

inline constexpr int kMaxTemporalColumns = 140;    // columns of a row
inline constexpr int kMaxTemporalFields = 18;      // fields of an item
inline constexpr int kMaxTemporalRealFields = 18;  // value slots (IA) of REAL fields
inline constexpr int kMaxTemporalTextFields = 16;  // of TEXT fields
inline constexpr int kMaxTemporalIntFields = 12;   // of INTG fields
// Item records of a version-3 binary file lie in records 5 to 47.
inline constexpr int kMaxBinaryTemporalItems = 43;
inline constexpr int kFirstItemRecord = 5;
inline constexpr int kMaximaRecord = 48;
inline constexpr int kMinimaRecord = 49;
inline constexpr int kFirstRowRecord = 50;
// The smallest record (in 4-byte words) that holds an item record.
inline constexpr int kItemRecordWords = 24;

inline constexpr int kTemporalTagWidth = 12;
inline constexpr int kTemporalTypeWidth = 8;
inline constexpr int kTemporalMenuWidth = 32;
inline constexpr int kTemporalAideWidth = 36;
inline constexpr int kTemporalFieldTextWidth = 32;
inline constexpr int kTemporalValueTextWidth = 16;
inline constexpr int kTemporalDescriptionWidth = 72;

// Field kinds.
inline constexpr int kTemporalNoField = 0;
inline constexpr int kTemporalReal = 1;
inline constexpr int kTemporalText = 2;
inline constexpr int kTemporalInteger = 3;

struct TemporalFileHeaderType {
  int nwpr = 0;    // data columns of a row record; a record is nwpr + 1 words
  int nitdf = 0;   // items
  int ntsph = 0;   // time steps per hour
  int nextcl = 0;  // next free column, kept as read
  int nextrc = 0;  // next free record, kept as read
  int last_item_record = 0;
  int end_record = 0;  // ndbstp + 50
  int ndbstp = 0;      // time steps (rows)
  int nuwpr = 0;       // columns in use: the items' ntbits
  int itdyear = 0;
  int itdbdoy = 0;                       // first day of the year covered
  int itdedoy = 0;                       // last day
  std::string tdaid1;                    // 72 characters
  std::string tdaid2;                    // 72 characters
  Array1<int, kMaxTemporalItems> ihrec;  // record of each item, 0 none
};
extern TemporalFileHeaderType TemporalFileHeader;

struct TemporalItemDefinitionsType {
  Array1<std::string, kMaxTemporalItems> tag;   // 12 characters
  Array1<std::string, kMaxTemporalItems> type;  // 8 characters
  Array1<std::string, kMaxTemporalItems> menu;  // 32 characters
  Array1<std::string, kMaxTemporalItems> aide;  // 36 characters
  Array1<int, kMaxTemporalItems> ntstat;        // static fields
  Array1<int, kMaxTemporalItems> ntbits;        // columns of each row
  Array1<int, kMaxTemporalItems> real_fields;
  Array1<int, kMaxTemporalItems> text_fields;
  Array1<int, kMaxTemporalItems> integer_fields;
  Array2<int, kMaxTemporalItems, kMaxTemporalFields> field_kind;
  Array2<int, kMaxTemporalItems, kMaxTemporalFields> ia;  // where the field's values are
  Array2<int, kMaxTemporalItems, kMaxTemporalFields> ic;  // kept as read
  Array2<std::string, kMaxTemporalItems, kMaxTemporalFields> tdfdes;  // 32 characters
  Array2<float, kMaxTemporalItems, kMaxTemporalRealFields> tmar;      // value, by IA
  Array2<float, kMaxTemporalItems, kMaxTemporalRealFields> tmin;
  Array2<float, kMaxTemporalItems, kMaxTemporalRealFields> tmax;
  Array2<int, kMaxTemporalItems, kMaxTemporalIntFields> itmar;
  Array2<int, kMaxTemporalItems, kMaxTemporalIntFields> itmin;
  Array2<int, kMaxTemporalItems, kMaxTemporalIntFields> itmax;
  Array2<std::string, kMaxTemporalItems, kMaxTemporalTextFields> tmat;  // 16 characters
  bool operator==(const TemporalItemDefinitionsType&) const = default;
};
extern TemporalItemDefinitionsType TemporalItemDefinitions;

struct TemporalRowBuffersType {
  Array1<float, kMaxTemporalColumns> current;
  Array1<float, kMaxTemporalColumns> preview;
  Array1<float, kMaxTemporalColumns> tabumx;  // column maxima
  Array1<float, kMaxTemporalColumns> tabumn;  // column minima
};
extern TemporalRowBuffersType TemporalRowBuffers;

struct TemporalFileStateType {
  int scratch_open = 0;   // 1 while the binary unit is open on the binary file
  int extra_columns = 0;  // added to nuwpr by the text writer
  int trace = 0;          // the trace level of every temporal routine
};
extern TemporalFileStateType TemporalFileState;

// The catalogue of item types that a user picks from.
inline constexpr int kTemporalTypes = 35;
inline constexpr int kTemporalAlternatives = 12;
inline constexpr int kTemporalHelpLines = 5;
inline constexpr int kTemporalTextLines = 8;

struct TemporalTypeCatalogueType {
  Array1<std::string, kTemporalTypes> key;         // 8 characters
  Array1<std::string, kTemporalTypes> menu_label;  // 24 characters
  int count = 0;
  Array1<std::string, kTemporalAlternatives> alternatives;  // 52 characters; nothing fills them
};
extern TemporalTypeCatalogueType TemporalTypeCatalogue;

// The definition of the type looked up last.
struct TemporalTypeDefinitionType {
  Array1<int, kMaxTemporalFields> alternatives_count;
  Array1<std::string, kMaxTemporalFields>
      descriptor;                                 // 32: kind, column, default, minimum, maximum
  Array1<std::string, kMaxTemporalFields> label;  // 32
  std::string heading;                            // 36
  // Lines 1 to 5 help, 6 and 7 column headings, 8 a summary label (72 each).
  Array1<std::string, kTemporalTextLines> text;
  std::string counts;  // 32: help lines, time-step, static, text, real and integer fields, one more
};
extern TemporalTypeDefinitionType TemporalTypeDefinition;

// The item that drives each quantity of a simulation, 0 for none.
struct TemporalSimulationIndicesType {
  int allclm = 0;
  Array1<int, kMaxZones> casualt;
  Array1<int, kMaxZones> zivent;
  Array1<int, kMaxZones> rairvl;
  Array1<int, kMaxControlLoops> setptt;
  Array1<int, kMaxZones> ctlsta;
  int skylux = 0;
  int dbtext = 0;
  int windvl = 0;
  int winddr = 0;
  int relhum = 0;
  int difhsl = 0;
  int dirsol = 0;
  int glohsl = 0;
  int spare = 0;
  int objrot = 0;
  int skytmp = 0;
  int glovrt = 0;
  Array1<int, kMaxZones> casual3;
  Array1<int, kMaxZones> activity;
  Array2<int, kMaxZones, kMaxSurfaces> bidirset;
  Array2<int, kMaxZones, kMaxSurfaces> vertsol;
  Array1<int, kMaxZones> htclsetp;  // by zone, or by control loop for "loop_" links
  Array1<int, kMaxZones> dbtznobs;
  Array2<int, kMaxZones, kMaxSurfaces> surtobs;
  Array1<int, kMaxFlowNodes> nodpress;
  int flow_node_flag = 0;  // 1 once a nodpress entry is set
  int perctrl = 0;         // the link's number
  Array1<int, kMaxZones> ctrlcap;
  Array1<int, kMaxZones> elecpwr;
  Array1<int, kMaxControlLoops> cfcctl;
  int rainind = 0;
  Array1<int, kMaxZones> znrhobs;
  Array1<int, kMaxZones> znhtobs;
  Array1<int, kMaxZones> znclobs;
  int grndrfl = 0;
  Array1<int, kMaxPlantComponents> supplwt;
  Array1<int, kMaxPlantComponents> pumpvfr;
  int prcsig = 0;
};
extern TemporalSimulationIndicesType TemporalSimulationIndices;

}  // namespace halv
