// The optical properties database: named optical sets of glazings (solar and
// visible properties angle by angle and layer by layer). A transparent
// construction names its set by a 12-character id.
#pragma once

#include <string>

#include "common/arrays.h"

namespace halv {

inline constexpr int kOpticalAngles = 5;      // 0, 40, 55, 70 and 80 degrees
inline constexpr int kMaxOpticalLayers = 16;  // air gaps included
inline constexpr int kMaxOpticalSets = 150;
inline constexpr int kOpticalIdWidth = 12;
inline constexpr int kOpticalDescWidth = 36;
inline constexpr int kOpticalListWidth = 52;

// The set last read.
struct OpticalSetRecordType {
  Array1<float, kOpticalAngles> directTrans;
  Array1<float, kOpticalAngles> heatGain;
  float uValue = 0.0f;
  float visibleTrans = 0.0f;
  int layerCount = 0;
  Array2<float, kMaxOpticalLayers, kOpticalAngles> layerAbs;  // (layer, angle)
  Array1<float, kMaxOpticalLayers> refractiveIndex;
  float solarRefl = 0.0f;
  float solarAbs = 0.0f;
};
extern OpticalSetRecordType OpticalSetRecord;

// Every set of the database: id, three blanks, description, a blank.
struct OpticalSetListType {
  Array1<std::string, kMaxOpticalSets> entry;  // 52 characters
  int count = 0;
};
extern OpticalSetListType OpticalSetList;

// Scans the optical database that ModelDatabases names. key: a set id (the
// scan stops at it), "ALL" (every set into OpticalSetList) or "TMP" (every
// set copied to unit out in its canonical layout); the first three
// characters choose. trace above 0 shows the sets read on unit out.
// description: that of the set last read. Status 0; 1 not opened, a read
// error or a bad value; 2 id not found or the file ended inside a set.
void OPTDBSCAN(int trace, int out, const std::string& key, std::string& description, int& ier);

// Offers OpticalSetList as the menu of glazing types; name is the id picked
// or "UNKNOWN". Status as EPICKS (1 for an empty list).
void SELECTOPT(std::string& name, int& ier);

}  // namespace halv
