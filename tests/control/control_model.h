// A small model for the control tests: two zones, a calendar of four day
// types, a flow network of three nodes and a plant of two components.
#pragma once

#include <string>

#include "common/run_stores.h"
#include "control/control_reader.h"
#include "control/control_writer.h"
#include "model/control_stores.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "halv_test.h"
#include "model/network_stores.h"

namespace halv::test {

// Sets only the entries named here and clears nothing, so a test that calls it again resets the
// stores first. Entries count from 1, as in all these stores.
inline void control_test_model() {
  ModelSize.zones = 2;
  ZoneNames.name[1] = "office";
  ZoneNames.name[2] = "store";
  ZoneGeometryCounts.surfaces[1] = 6;
  ZoneGeometryCounts.surfaces[2] = 6;
  for (int s = 1; s <= 6; ++s) {
    SurfaceAttributes.name(1, s) = "wall_" + std::to_string(s);
    SurfaceAttributes.name(2, s) = "side_" + std::to_string(s);
  }
  CalendarDayTypes.count = 4;
  const char* tags[] = {"weekdays", "saturday", "sunday", "holiday"};
  for (int d = 1; d <= 4; ++d) CalendarNames.tag[d] = tags[d - 1];
  // In 2001 the first of January is a Monday and the year has 365 days; the listings that print
  // weekdays depend on it.
  SimulationOptions.year = 2001;

  FlowNetwork.node_count = 3;
  FlowNetwork.node_name[1] = "room_a";
  FlowNetwork.node_name[2] = "room_b";
  FlowNetwork.node_name[3] = "outside";
  FlowNetwork.component_count = 2;
  FlowNetwork.component_name[1] = "door";
  FlowNetwork.component_name[2] = "crack";
  FlowNetwork.component_type[1] = 110;
  FlowNetwork.component_type[2] = 120;
  // Connection 1 runs from room_a to room_b through the door, connection 2 from room_a to outside
  // through the crack. Control files name connections by these node and component names.
  FlowNetwork.connection_count = 2;
  FlowNetwork.connection_plus_node[1] = 1;
  FlowNetwork.connection_minus_node[1] = 2;
  FlowNetwork.connection_component[1] = 1;
  FlowNetwork.connection_plus_node[2] = 1;
  FlowNetwork.connection_minus_node[2] = 3;
  FlowNetwork.connection_component[2] = 2;

  PlantNetwork.plant_component_count = 2;
  PlantNetwork.plant_component_name[1] = "boiler";
  PlantNetwork.plant_component_name[2] = "pump";
  // The boiler gets two nodes and the pump one.
  PlantNetwork.plant_component_data(1, kPlantNodeCountColumn) = 2;
  PlantNetwork.plant_component_data(2, kPlantNodeCountColumn) = 1;

  ModelControlFile.file = "model.ctl";
}

// Everything a reading of a control file fills.
struct ControlSnapshot {
  // Copies the live stores at the moment of construction, so a snapshot built after a second
  // reading can be compared with one kept from the first.
  ControlSnapshot()
      : building(BuildingControlLoops),
        plant(PlantControlLoops),
        flow(FlowControlLoops),
        global(GlobalControlLoops),
        power(PowerControlLoops),
        optical(OpticalControlLoops),
        cfc(CfcControlLoops),
        links(ZoneControlLinks),
        flow_links(FlowControlLinks),
        non_ideal(NonIdealControlData),
        fuzzy(FuzzyControlData),
        notes(ModelControlFile.notes),
        extra1(FlowNetwork.connection_extra_node1),
        extra2(FlowNetwork.connection_extra_node2) {}
  ControlLoopSet building, plant, flow, global, power, optical, cfc;
  ZoneControlLinksType links;
  FlowControlLinksType flow_links;
  NonIdealControlDataType non_ideal;
  FuzzyControlDataType fuzzy;
  std::string notes;
  // These belong to the flow network, but the connection lines of a control file fill them.
  Array1<int, kMaxFlowConnections> extra1, extra2;
  // Compares member by member; a store that gets no member and initializer above goes unnoticed by
  // the comparison.
  bool operator==(const ControlSnapshot&) const = default;
};

// A test in the small model whose control file is "model.ctl" in the test's
// folder, replaced without asking.
class ControlFileTest : public HalvTest {
 protected:
  static constexpr int kUnit = 16;
  // A derived test with its own SetUp has to call this one to get the model.
  void SetUp() override {
    control_test_model();
    OverwriteSilently.flag = 1;
  }
  void use(const std::string& text) { write_file("model.ctl", text); }
  std::string file() const { return read_file("model.ctl"); }
  int read(int trace = 0) {
    // No expected status is -9, so a call that sets none is noticed.
    int st = -9;
    EZCTLR(kUnit, trace, 6, st);
    return st;
  }
  // Writes to the name in ModelControlFile, whereas use() and file() stay with "model.ctl".
  int write() {
    int st = -9;
    CTLWRT(kUnit, st);
    return st;
  }
};

}  // namespace halv::test
