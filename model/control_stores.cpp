/*
 * Holds one set of control loops for each control domain, together with the tables that link loops
 * to zones, flow and surfaces. control_loops maps a domain to its live set, and
 * set_all_year_period fills one loop's day type in such a set. There are two ways back to a start
 * state: CTLCLEAR clears selected fields, while the function given to StoreReset rebuilds every
 * store whole.
 */
#include "model/control_stores.h"

#include <cstdint>
#include <initializer_list>

#include "common/digit_pairs.h"
#include "common/store_reset.h"
#include "model/model_description.h"

namespace halv {

namespace {

constexpr const char* kBuildingPrefix = "bld_loop_";
constexpr const char* kPlantPrefix = "plant_loop_";
constexpr const char* kFlowPrefix = "flow_loop_";
constexpr const char* kGlobalPrefix = "global_loop_";
constexpr const char* kOpticalPrefix = "optical_loop_";
constexpr const char* kCfcPrefix = "cfc_loop_";

// The names run prefix01, prefix02 ...: the two digits are written in place,
// as every start of the program names the loops of six domains.
void name_loops(ControlLoopSet& set, const std::string& prefix) {
  static_assert(kMaxControlLoops <= 99, "loop numbers have two digits");
  std::string name = prefix + "00";
  for (int i = 1; i <= kMaxControlLoops; ++i) {
    // The pointer stands just past the "00", and the digit pair goes into the two places before
    // it. Loop 7 with the flow prefix becomes "flow_loop_07".
    char* digits = name.data() + name.size();
    put_digit_pair(digits, static_cast<std::uint64_t>(i));
    set.loop_name[i] = name;
  }
}

// Loop count, names, day-type and period counts and law data back to their
// start values.
void clear_domain(ControlLoopSet& set, const std::string& prefix) {
  set.loop_count = 0;
  name_loops(set, prefix);
  set.day_types.fill(0);
  set.period_count.fill(0);
  set.law_data = ControlLawData{};
}

// Zeroes only the listed sensor and actuator items of every loop; items not listed keep their
// values.
void clear_items(ControlLoopSet& set, std::initializer_list<int> sensors,
                 std::initializer_list<int> actuators) {
  for (int i = 1; i <= kMaxControlLoops; ++i) {
    for (int k : sensors) set.sensor(i, k) = 0;
    for (int k : actuators) set.actuator(i, k) = 0;
  }
}

}  // namespace

ControlLoopSet::ControlLoopSet(const std::string& name_prefix) { name_loops(*this, name_prefix); }

ControlLoopSet BuildingControlLoops{kBuildingPrefix};
ControlLoopSet PlantControlLoops{kPlantPrefix};
ControlLoopSet FlowControlLoops{kFlowPrefix};
ControlLoopSet GlobalControlLoops{kGlobalPrefix};
// The power set is built without a prefix, so name_loops is not run for it here.
ControlLoopSet PowerControlLoops;
ControlLoopSet OpticalControlLoops{kOpticalPrefix};
ControlLoopSet CfcControlLoops{kCfcPrefix};

// Returns a reference to the store itself, so changes made through it are seen everywhere.
// Building, and any value outside the enumeration, ends at the last return.
ControlLoopSet& control_loops(ControlDomain domain) {
  switch (domain) {
    case ControlDomain::Plant:
      return PlantControlLoops;
    case ControlDomain::Flow:
      return FlowControlLoops;
    case ControlDomain::Global:
      return GlobalControlLoops;
    case ControlDomain::Power:
      return PowerControlLoops;
    case ControlDomain::Optical:
      return OpticalControlLoops;
    case ControlDomain::Cfc:
      return CfcControlLoops;
    case ControlDomain::Building:
      break;
  }
  return BuildingControlLoops;
}

ZoneControlLinksType::ZoneControlLinksType() : scope("HEATCOOL") {}

ZoneControlLinksType ZoneControlLinks;
FlowControlLinksType FlowControlLinks;
SurfaceOpticalControlLoopType SurfaceOpticalControlLoop;
NonIdealControlDataType NonIdealControlData;
FuzzyControlDataType FuzzyControlData;
ControlReadStateType ControlReadState;

// Gives a loop's day type a single period that starts at hour 0 and is valid from day 1 to the
// last day of the year. The loop count and the number of day types are left to the caller.
void set_all_year_period(ControlLoopSet& set, int loop, int day, int controller_type, int law,
                         std::initializer_list<float> items) {
  set.validity(loop, day, 1) = 1;
  set.validity(loop, day, 2) = kDaysInYear;
  set.period_count(loop, day) = 1;
  set.start_hour(loop, day, 1) = 0.0f;
  set.controller_type(loop, day, 1) = controller_type;
  set.law(loop, day, 1) = law;
  // The first law slot holds the number of items and the items follow from slot 2: three items put
  // 3 in slot 1 and fill slots 2 to 4. The law data therefore need room for one value more than
  // the items.
  set.law_data(loop, day, 1, 1) = static_cast<float>(items.size());
  int slot = 1;
  for (float item : items) set.law_data(loop, day, 1, ++slot) = item;
}

// Validity days, start hours, controller types and laws are not touched here; the zeroed counts
// say that no periods are held. Of the link tables only zone_link is cleared.
void CTLCLEAR() {
  clear_domain(BuildingControlLoops, kBuildingPrefix);
  ZoneControlLinks.zone_link.fill(0);
  clear_items(BuildingControlLoops, {1, 2, 3, 4}, {1, 2, 3});

  clear_domain(PlantControlLoops, kPlantPrefix);
  clear_items(PlantControlLoops, {1, 2, 3}, {1, 2, 3});

  clear_domain(FlowControlLoops, kFlowPrefix);
  clear_items(FlowControlLoops, {1, 2, 3, 4}, {1, 2, 3});

  clear_domain(GlobalControlLoops, kGlobalPrefix);
  clear_domain(OpticalControlLoops, kOpticalPrefix);

  clear_domain(CfcControlLoops, kCfcPrefix);
  clear_items(CfcControlLoops, {1, 2, 3, 4}, {1, 2, 3});

  // The writer writes power loops back, so a reading must not inherit the
  // power loops of the file read before.
  PowerControlLoops.loop_count = 0;
  ControlReadState.incomplete = 0;
}

namespace {
// Each set is rebuilt with the prefix of its definition so that its numbered loop names return.
// Assigning {} to ZoneControlLinks runs its constructor, which brings the scope back to
// "HEATCOOL".
const StoreReset reset_control_stores{[] {
  BuildingControlLoops = ControlLoopSet{kBuildingPrefix};
  PlantControlLoops = ControlLoopSet{kPlantPrefix};
  FlowControlLoops = ControlLoopSet{kFlowPrefix};
  GlobalControlLoops = ControlLoopSet{kGlobalPrefix};
  PowerControlLoops = ControlLoopSet{};
  OpticalControlLoops = ControlLoopSet{kOpticalPrefix};
  CfcControlLoops = ControlLoopSet{kCfcPrefix};
  ZoneControlLinks = {};
  FlowControlLinks = {};
  SurfaceOpticalControlLoop = {};
  NonIdealControlData = {};
  FuzzyControlData = {};
  ControlReadState = {};
}};
}  // namespace

}  // namespace halv
