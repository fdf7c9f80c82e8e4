// Stores of the control definitions: one store of control loops for each of
// the seven control domains, the links that tie loops to zones, flow network
// connections and glazed surfaces, the non-ideal plant sensor and actuator
// rows and the fuzzy-logic data. The control file reader fills them, the
// control file writer writes them back and the text routines describe them.
#pragma once

#include <initializer_list>
#include <string>

#include "common/arrays.h"
#include "common/model_limits.h"

namespace halv {

inline constexpr int kMaxControlDayTypes = 15;
inline constexpr int kMaxControlPeriods = 24;
inline constexpr int kMaxLawItems = 40;      // data items of one period
inline constexpr int kLawDataSlots = 41;     // the item count and the items
inline constexpr int kMaxSensorItems = 5;    // plant loops; the others fewer
inline constexpr int kMaxActuatorItems = 4;  // plant loops; the others fewer
inline constexpr int kLoopNameWidth = 24;
inline constexpr int kControlDocWidth = 248;
inline constexpr int kControlScopeWidth = 12;
inline constexpr int kMaxLoopConnections = 328;  // flow connections one loop acts on
inline constexpr int kMaxSupplementaryNodes = 2;
// The building law of an ideal controller with auxiliary sensors: item 7
// counts them, sensor i taking items 6i+2 to 6i+7, so that a period holds
// five.
inline constexpr int kMultiSensorLaw = 19;
inline constexpr int kMultiSensorCountItem = 7;
inline constexpr int kMaxMultiSensors = (kMaxLawItems - kMultiSensorCountItem) / 6;

// The domains in the order of the control file reader (1..7); the text
// routines number them from 0 in the same order.
enum class ControlDomain { Building = 0, Plant, Flow, Global, Power, Optical, Cfc };
inline constexpr int kControlDomains = 7;

// Law data of every period: slot 1 the number n of items (a whole number
// held as a real, 0..40), slots 2..n+1 the items. Indexed (loop, day type,
// period, slot), every index checked.
class ControlLawData {
 public:
  float& operator()(int loop, int day, int period, int slot) {
    return v_(loop, day, at(period, slot));
  }
  float operator()(int loop, int day, int period, int slot) const {
    return v_(loop, day, at(period, slot));
  }
  bool operator==(const ControlLawData&) const = default;

 private:
  static int at(int period, int slot) {
    if (period < 1 || period > kMaxControlPeriods) index_fault(period, 1, kMaxControlPeriods);
    if (slot < 1 || slot > kLawDataSlots) index_fault(slot, 1, kLawDataSlots);
    return (period - 1) * kLawDataSlots + slot;
  }
  Array3<float, kMaxControlLoops, kMaxControlDayTypes, kMaxControlPeriods * kLawDataSlots> v_;
};

// The control loops of one domain. A domain uses the first few sensor and
// actuator items (building 4 and 3, plant 5 and 4, power 3 and 3, the others
// 4 and 3); the day-type count 0 means one day type for each day type of
// the model's calendar.
struct ControlLoopSet {
  ControlLoopSet() = default;
  // Loop i named name_prefix and i in two digits ("bld_loop_07").
  explicit ControlLoopSet(const std::string& name_prefix);
  int loop_count = 0;                               // 0..82 (power: -1 kept)
  Array1<std::string, kMaxControlLoops> loop_name;  // 24 characters
  std::string documentation;                        // 248 characters
  Array2<int, kMaxControlLoops, kMaxSensorItems> sensor;
  Array2<int, kMaxControlLoops, kMaxActuatorItems> actuator;
  Array1<int, kMaxControlLoops> day_types;  // 0..15
  // (loop, day type, 1): first day of the year; (loop, day type, 2): last.
  Array3<int, kMaxControlLoops, kMaxControlDayTypes, 2> validity;
  Array2<int, kMaxControlLoops, kMaxControlDayTypes> period_count;  // 0..24
  Array3<float, kMaxControlLoops, kMaxControlDayTypes, kMaxControlPeriods> start_hour;
  Array3<int, kMaxControlLoops, kMaxControlDayTypes, kMaxControlPeriods> controller_type;
  Array3<int, kMaxControlLoops, kMaxControlDayTypes, kMaxControlPeriods> law;
  ControlLawData law_data;
  bool operator==(const ControlLoopSet&) const = default;
};
extern ControlLoopSet BuildingControlLoops;
extern ControlLoopSet PlantControlLoops;
extern ControlLoopSet FlowControlLoops;
extern ControlLoopSet GlobalControlLoops;
extern ControlLoopSet PowerControlLoops;
extern ControlLoopSet OpticalControlLoops;
extern ControlLoopSet CfcControlLoops;

// The store of a domain.
ControlLoopSet& control_loops(ControlDomain domain);

// Day type `day` of loop `loop`: valid all year, one period from hour 0 with
// the controller type, law and data items given.
void set_all_year_period(ControlLoopSet& set, int loop, int day, int controller_type, int law,
                         std::initializer_list<float> items);

// The building control scope and the building loop of each zone.
struct ZoneControlLinksType {
  ZoneControlLinksType();
  std::string scope;                 // "HEATCOOL", "HEATONLY" or "COOLONLY"
  Array1<int, kMaxZones> zone_link;  // 0 for none; the magnitude counts
  bool operator==(const ZoneControlLinksType&) const = default;
};
extern ZoneControlLinksType ZoneControlLinks;

// Per mass-flow loop the flow network connections in which its component
// actuator acts (file order) and the number of supplementary nodes named on
// its connection lines.
struct FlowControlLinksType {
  Array2<int, kMaxControlLoops, kMaxLoopConnections> connection;
  Array1<int, kMaxControlLoops> supplementary_nodes;  // 0..2
  bool operator==(const FlowControlLinksType&) const = default;
};
extern FlowControlLinksType FlowControlLinks;

// Per zone and surface the optical loop acting on the surface, 0 for none.
struct SurfaceOpticalControlLoopType {
  Array2<int, kMaxZones, kMaxSurfaces> loop;  // (zone, surface)
  bool operator==(const SurfaceOpticalControlLoopType&) const = default;
};
extern SurfaceOpticalControlLoopType SurfaceOpticalControlLoop;

// Rows of the non-ideal plant sensors and actuators: record k belongs to the
// k-th plant loop (in loop order) whose sensor (actuator) item 4 is -1.
inline constexpr int kMaxNonIdealRecords = 2;
inline constexpr int kNonIdealSensorRows = 3;
inline constexpr int kNonIdealActuatorRows = 5;
inline constexpr int kNonIdealColumns = 5;
struct NonIdealControlDataType {
  int sensor_count = 0;
  int actuator_count = 0;
  Array3<float, kMaxNonIdealRecords, kNonIdealSensorRows, kNonIdealColumns> sensor;
  Array3<float, kMaxNonIdealRecords, kNonIdealActuatorRows, kNonIdealColumns> actuator;
  bool operator==(const NonIdealControlDataType&) const = default;
};
extern NonIdealControlDataType NonIdealControlData;

// Fuzzy-logic data of the law-17 building periods, by data set (1..4),
// variable (1..3) and membership function (1..5). Labels and look-up
// entries are 8-character fields: the first six characters of the word and
// two blanks. Nothing here is reset between readings; set_read marks the
// sets that the last reading of a control file gave, which the writer
// writes back.
inline constexpr int kMaxFuzzySets = 4;
inline constexpr int kFuzzyVariables = 3;
inline constexpr int kMaxMembershipFunctions = 5;
inline constexpr int kMembershipValues = 6;
inline constexpr int kFuzzyLabelWidth = 8;
struct FuzzyControlDataType {
  Array2<int, kMaxFuzzySets, kFuzzyVariables> functions;
  Array3<std::string, kMaxFuzzySets, kFuzzyVariables, kMaxMembershipFunctions> label;
  Array1<Array3<float, kFuzzyVariables, kMaxMembershipFunctions, kMembershipValues>, kMaxFuzzySets>
      data;
  Array3<std::string, kMaxFuzzySets, kMaxMembershipFunctions, kMaxMembershipFunctions> lookup;
  Array1<int, kMaxFuzzySets> set_read;
  bool operator==(const FuzzyControlDataType&) const = default;
};
extern FuzzyControlDataType FuzzyControlData;

// 1 while the control stores hold a control file that was not read
// completely (a reading stopped part way): such stores are never written
// back over the file. A complete reading or the reset clears it.
struct ControlReadStateType {
  int incomplete = 0;
};
extern ControlReadStateType ControlReadState;

// Resets the control stores before a control file is read: counts 0, loop
// names "bld_loop_01" and so on, sensor and actuator items as each domain
// keeps them, period counts and law data 0. Validity days, start hours,
// controller types, laws, documentation texts, the scope, the flow links
// and the surface ties keep their values; the power store keeps all but its
// loop count, which becomes 0 so that power loops of one control file never
// reach the file of another model.
void CTLCLEAR();

}  // namespace halv
