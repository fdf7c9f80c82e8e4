// ventora's process-wide stores: the building and its surroundings, the
// element sets, the run's status word and batch switch, the coefficient-set
// file being written and the lookup indices the corrections keep between calls.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace ventora {

constexpr int kFacades = 6;  // walls 1 to 4, roof 5, floor 6
constexpr int kRoofFacade = 5;
constexpr int kFloorFacade = 6;
constexpr int kMaxElements = 50;  // element numbers run from 1 to 50
constexpr int kMaxFacadeBlocks = 2000;
constexpr int kNameWidth = 40;
constexpr int kDirections = 16;

struct BuildingDescriptionType {
  float PAD = 0.0f;                       // plan area density of the surrounding buildings
  float SbH = 0.0f;                       // height of the surrounding buildings, m
  float BdX = 0.0f;                       // building length, m (facades 1 and 3)
  float BdY = 0.0f;                       // building width, m (facades 2 and 4)
  float Bdz = 0.0f;                       // building height, m
  float VeEXP = 0.0f;                     // exponent of the wind speed profile
  int Islope = 0;                         // 0 flat, 1 single slope, 2 gable roof
  float Phi = 0.0f;                       // roof tilt angle, degrees
  float RbH = 0.0f;                       // Bdz / SbH
  std::array<float, kFacades + 1> FAR{};  // front aspect ratio per facade, slot 0 unused
  std::array<float, kFacades + 1> SAR{};  // side aspect ratio per facade, slot 0 unused
};
extern BuildingDescriptionType BuildingDescription;

struct ElementSet {
  int iface = 0;    // 0 while the element number was never read
  float XL = 0.0f;  // fraction of the facade width (roof: of BdX)
  float ZH = 0.0f;  // wall: fraction of Bdz; roof: YL, fraction of BdY
  std::string name = std::string(kNameWidth, ' ');
  int refused = 0;  // 1 when the user declined the limit value
};

struct ElementSetTableType {
  std::array<ElementSet, kMaxElements + 1> rows{};  // slot 0 unused
  int NELEM = 0;                                    // highest element number read
  ElementSet& row(int ielm) { return rows.at(checked(ielm)); }
  static std::size_t checked(int ielm);
};
extern ElementSetTableType ElementSetTable;

// 0 at start, 1 after any failure, 2 after an aspect-ratio formula failed.
extern int RunStatus;
// On: no range or confidence messages, no questions, MSG.ERR written.
extern bool BatchMode;

// The coefficient-set file while it is written: its text is kept here and
// only put in place as qlx.cpdb once every set is complete.
struct CoefficientFileType {
  bool open = false;
  std::string text;
};
extern CoefficientFileType CoefficientFile;
// Appends text to the coefficient-set file being written.
void write_coefficient_file(std::string_view text);

// Breakpoint indices a correction keeps from one call to the next.
struct LookupIndex {
  int outer = 0;
  int inner = 0;
};
struct LookupIndicesType {
  LookupIndex WWVEXP, WWRBH, WWFAR, WWSAR;
  LookupIndex LWVEXP, LWPAD, LWRBH, LWFAR, LWSAR, LWANGLE;
  LookupIndex RFPAD, RFRBH, RFFAR, RFSAR;
  LookupIndex RFFLAT, RFSLOPEMID, RFSLOPE, RFGABLEMID, RFGABLE;
};
extern LookupIndicesType LookupIndices;

// Puts every store back to its start values.
void reset_ventora_stores();

}  // namespace ventora
