/*
 * Tests what control loops point at against the live model counts and stops at the first thing
 * that does not fit. The check helpers hand back an optional message, empty when the loop passes,
 * and CTLRANGECK gives the first message to report, which alone sets status. Free-cooling limits
 * are tested over the building loops before the item checks begin. The zone found for a building
 * loop is carried on to the plant, mass-flow and optical checks, so the domains must stay in this
 * order.
 */
#include "control/control_range_check.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "common/feedback.h"
#include "common/format.h"
#include "common/run_stores.h"
#include "model/control_stores.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "model/network_stores.h"

namespace halv {

namespace {

constexpr int kFreeCoolingLaw = 27;
constexpr float kFreeCoolingMinimum = 2.0f;

using Problem = std::optional<std::string>;

std::string sensor_message(std::string_view item, int value, std::string_view tail) {
  return " Sensor node: " + std::string(item) + " item (" + fmt_I(value, 3) + ") " +
         std::string(tail);
}
std::string actuator_message(std::string_view item, int value) {
  return " Actuator: " + std::string(item) + " item invalid = " + fmt_I(value, 3);
}

// A number that names no zone gives 0 surfaces, so a surface item tested against it passes only as
// 0.
int surfaces_of(int zone) {
  return zone >= 1 && zone <= ModelSize.zones ? ZoneGeometryCounts.surfaces[zone] : 0;
}
// A component number outside the network has 0 nodes, which leaves a range that starts at 1 empty.
int plant_nodes(int component) {
  if (component < 1 || component > PlantNetwork.plant_component_count) return 0;
  return PlantNetwork.plant_component_data(component, kPlantNodeCountColumn);
}
bool within(int v, int low, int high) { return v >= low && v <= high; }

// The sensor of loop i of set; zone is the loop's zone (0 for none).
Problem check_sensor(const ControlLoopSet& set, int i, int zone) {
  const int s1 = set.sensor(i, 1), s2 = set.sensor(i, 2), s3 = set.sensor(i, 3),
            s4 = set.sensor(i, 4), s5 = set.sensor(i, 5);
  const int zones = ModelSize.zones;
  const std::string second = sensor_message("2nd", s2, "< 0 or > surfaces.");
  const std::string third = sensor_message("3rd", s3, "invalid.");
  if (s1 > zones) return sensor_message("1st", s1, "> number of zones.");
  // From 1 up, item 1 is a zone number and item 2 a surface of that zone, with 0 also accepted.
  if (s1 >= 1) {
    if (!within(s2, 0, surfaces_of(s1))) return second;
    if (s3 < 0) return third;
    return {};
  }
  const int plants = PlantNetwork.plant_component_count;
  switch (s1) {
    case 0:
      if (!within(s2, 0, surfaces_of(zone))) return second;
      if (s3 < 0) return third;
      return {};
    case -1:
      if (!within(s2, 0, plants)) return second;
      if (!within(s3, 1, plant_nodes(s2))) return third;
      if (!within(s4, 0, plants)) return third;
      if (s4 >= 2 && !within(s5, 0, plant_nodes(s4))) return sensor_message("5th", s5, "invalid.");
      return {};
    case -2:
      if (!within(s2, 0, zones)) return second;
      if (!within(s3, 0, 100)) return third;
      return {};
    case -3:
      if (!within(s2, 0, 7)) return second;
      return {};
    case -4:
      // Item 2 may be a node or a connection, so the larger count is the limit: with 12 nodes and
      // 15 connections, 14 passes.
      if (!within(s2, 0, std::max(FlowNetwork.node_count, FlowNetwork.connection_count))) {
        return std::string(" Sensor node: 2nd item < 0 or > mfn connections or nodes.");
      }
      return {};
    case -7:
      if (s2 > 9) return std::string(" Sensor node: 2nd item invalid item: it is > 9");
      return {};
    default:
      break;
  }
  // Values without a case of their own, such as -5, come here.
  if (!within(s2, 1, 24)) return std::string(" Sensor node: 2nd item < 1 or > columns/items.");
  return {};
}

Problem check_actuator(const ControlLoopSet& set, int i, int zone) {
  const int a1 = set.actuator(i, 1), a2 = set.actuator(i, 2), a3 = set.actuator(i, 3);
  const std::string second = actuator_message("2nd", a2);
  const std::string third = actuator_message("3rd", a3);
  if (a1 > 0) {
    // A positive item 1 must be the loop's own zone: for a loop of zone 3, a 4 is refused.
    if (a1 != zone) return actuator_message("1st", a1);
    if (!within(a2, 0, surfaces_of(a1))) return second;
    if (a3 < 0) return third;
    return {};
  }
  switch (a1) {
    case 0:
      if (!within(a2, 0, surfaces_of(zone))) return second;
      if (a3 < 0) return third;
      return {};
    case -1:
      if (!within(a2, 0, PlantNetwork.plant_component_count)) return second;
      if (!within(a3, 1, 5)) return third;
      return {};
    case -3:
      if (!within(a2, 0, FlowNetwork.connection_count)) return second;
      return {};
    case -4:
      if (!within(a2, 0, std::max(FlowNetwork.connection_count, FlowNetwork.component_count)))
        return second;
      return {};
    case -5:
      // Once the model has an optical loop, item 2 may differ from the zone.
      if (a2 != zone && OpticalControlLoops.loop_count == 0) return second;
      if (!within(a3, 0, 100)) return third;
      return {};
    default:
      break;
  }
  if (a2 != zone) return second;
  if (!within(a3, 0, 100)) return third;
  return {};
}

Problem check_loop(const ControlLoopSet& set, int i, int zone) {
  // With both ends wrong, the sensor's message is the one shown.
  if (Problem p = check_sensor(set, i, zone)) return p;
  return check_actuator(set, i, zone);
}

Problem free_cooling(int& loop) {
  const ControlLoopSet& b = BuildingControlLoops;
  for (int i = 1; i <= b.loop_count; ++i) {
    for (int d = 1; d <= b.day_types[i]; ++d) {
      for (int p = 1; p <= b.period_count(i, d); ++p) {
        // Slot 1 holds the number of data items, so slot 8 is the seventh item. A value of 2.0
        // itself passes.
        if (b.law(i, d, p) == kFreeCoolingLaw && b.law_data(i, d, p, 8) < kFreeCoolingMinimum) {
          loop = i;
          return std::string(" Delta T for free cooling is below the minimum 2 deg C");
        }
      }
    }
  }
  return {};
}

// The highest-numbered zone linked to building loop i, 0 for none.
int linked_zone(int i) {
  int zone = 0;
  for (int z = 1; z <= ModelSize.zones; ++z) {
    // The sign of a link is ignored and a later zone overwrites an earlier one: links 2, -2, 1
    // give zone 2 for loop 2.
    if (std::abs(ZoneControlLinks.zone_link[z]) == i) zone = z;
  }
  return zone;
}

void report(const std::string& problem, std::string_view domain, int loop, int& status) {
  const int out = TerminalChannels.output;
  edisp(out, problem);
  edisp(out, std::string(domain) + fmt_I(loop, 3));
  edisp(out, " ");
  status = 1;
}

}  // namespace

void CTLRANGECK(int& status) {
  // Plant, mass-flow and optical loops have no zone of their own: they are
  // checked against the zone of the last building loop checked.
  int zone = 0;
  const ControlLoopSet& b = BuildingControlLoops;
  if (b.loop_count >= 1) {
    int loop = 0;
    if (Problem p = free_cooling(loop))
      return report(*p, " in building control function.", loop, status);
    for (int i = 1; i <= b.loop_count; ++i) {
      // -99 marks a construction substitution loop, which the reader refuses to link to a zone.
      if (b.sensor(i, 1) == -99) continue;
      const int z = linked_zone(i);
      // A loop without a zone is skipped and leaves the last zone found in place: if loop 1 serves
      // zone 4 and loop 2 none, the plant loops are tested against zone 4.
      if (z == 0) continue;
      zone = z;
      if (Problem p = check_loop(b, i, zone))
        return report(*p, " in building control function.", i, status);
    }
  }
  for (int i = 1; i <= PlantControlLoops.loop_count; ++i) {
    if (Problem p = check_loop(PlantControlLoops, i, zone))
      return report(*p, " in plant control loop.", i, status);
  }
  for (int i = 1; i <= FlowControlLoops.loop_count; ++i) {
    if (Problem p = check_loop(FlowControlLoops, i, zone))
      return report(*p, " in flow control connection.", i, status);
  }
  const ControlLoopSet& o = OpticalControlLoops;
  for (int i = 1; i <= o.loop_count; ++i) {
    const int s1 = o.sensor(i, 1);
    // Optical sensors have this list in place of check_sensor; 0 is not on it.
    if (!(s1 > 0 || s1 == -3 || s1 == -7 || s1 == -8 || s1 == -9)) {
      return report(
          " Optical sensor node: 1st item (" + fmt_I(s1, 3) + ") not one of the expected indicies.",
          " in flow control connection.", i, status);
    }
    if (Problem p = check_actuator(o, i, zone))
      return report(*p, " in flow control connection.", i, status);
  }
}

}  // namespace halv
