/*
 * Turns the numeric items of a control loop into readable text. CTLITEMTX takes a letter and reads
 * the loop from the store of its domain, then hands over to the sensor, actuator or
 * controller-type routines, which branch on the domain and then on the item codes. Sensor items go
 * through CTLSENSTX, which can also be called with items that are not in a store. Mass-flow texts
 * also read FlowNetwork for the ends and the component of a connection. The two public routines
 * cut their results to fixed widths, so the helpers need not watch the length.
 */
#include "control/control_texts.h"

#include <cctype>
#include <string_view>

#include "common/fixed_text.h"
#include "common/format.h"
#include "common/messages.h"
#include "common/number_text.h"
#include "common/written_numbers.h"
#include "control/control_names.h"
#include "model/control_stores.h"
#include "model/network_stores.h"

namespace halv {

namespace {

// The plant and mass-flow wording goes into the long text only and leaves the short one empty,
// while the unknown wording below fills both.
constexpr const char* kUndefinedCondition = "undefined condition";
constexpr const char* kUnknownCondition = "senses UNKNOWN condition.";

// The two wordings of one sensor. Some sensors have no short wording, so an empty short text does
// not mean that the long one is empty too.
struct SensorText {
  std::string long_text;
  std::string short_text;
};

// For wordings that need no abbreviation. CTLSENSTX still cuts the two copies to different widths,
// so they can differ in the end.
SensorText both(std::string text) { return {text, text}; }

// An integer too wide for its field is written whole.
std::string I(int v, int w) { return whole_I(v, w); }

// "Undefined" wording of the plant and mass-flow domains, "no text" of the
// others, for a case that the tables leave without one.
SensorText undefined_or_blank(ControlDomain d) {
  if (d == ControlDomain::Plant || d == ControlDomain::Flow) return {kUndefinedCondition, ""};
  return {};
}

// Item 1 a zone number: the zone's air, or a face of or a point within one
// of its surfaces.
SensorText zone_sensor(ControlDomain d, const std::array<int, 5>& s) {
  const int z = s[0];
  const std::string zone = control_zone_name(z);
  // Item 2 is the surface, and 0 stands for the zone's air. Items 2, 0, 0 therefore give the dry
  // bulb temperature in zone 2, with "db T" in the short text for plant and "dry bulb T" for the
  // other domains.
  if (s[1] == 0) {
    const std::string head =
        d == ControlDomain::Plant ? "senses db T in " : "senses dry bulb T in ";
    return {"senses dry bulb temperature in " + zone + ".", head + zone + "."};
  }
  // Negative items are turned away before the surface name is looked up.
  if (s[1] < 0 || s[2] < 0) return undefined_or_blank(d);
  const std::string surface = control_surface_name(z, s[1]);
  // Item 3 is 0 for the face and positive for a point inside the construction: 2, 3, 0 reads "at"
  // surface 3 of zone 2, and 2, 3, 1 reads "within" it.
  if (s[2] == 0)
    return {"senses temp at " + surface + " in " + zone + ".",
            "senses T at " + surface + " in " + zone + "."};
  return {"senses temp within " + surface + " in " + zone + ".",
          "senses T within " + surface + " in " + zone + "."};
}

// Shared by the domains whose sensor code is -3, with item 2 as the quantity. The domain matters
// only for quantity 7 and for the wording of a quantity without a text.
SensorText ambient_sensor(ControlDomain d, int what) {
  switch (what) {
    case 0:
      return {"senses ambient dry bulb temperature.", "senses ambient db T."};
    case 1:
      return {"senses the sol-air temperature.", "senses the sol-air T."};
    case 2:
      return both("senses wind speed.");
    case 3:
      return both("senses wind direction.");
    case 4:
      return both("senses dif hor rad.");
    case 5:
      return both("senses dir nor rad.");
    case 6:
      return {"senses ext rel hum.", "senses ext RH."};
    // Only mass flow has this quantity. The other domains leave the switch and get the fallback:
    // "undefined condition" for plant, and an empty text for building, optical and complex
    // fenestration.
    case 7:
      if (d == ControlDomain::Flow)
        return {"senses temp for adaptive behaviour model", "senses T_op & T_out for ABM"};
      break;
    default:
      break;
  }
  return undefined_or_blank(d);
}

SensorText temporal_item(int item) {
  return {"reads from temporal file item." + I(item, 2), "reads temporal item." + I(item, 2)};
}

// Serves the plant and complex fenestration domains. Building and mass flow word the mix
// themselves, so a change here does not reach them.
SensorText mix_in_zone(int zone) {
  const std::string name = control_zone_name(zone);
  return {"senses a mix of db T and MRT in " + name + ".",
          "senses mix db T & MRT in " + name + "."};
}

// Gets only codes of 0 or below, because sensor_text sends positive first items to zone_sensor.
SensorText building_sensor(const std::array<int, 5>& s) {
  switch (s[0]) {
    case 0:
      return {"senses the temperature of the current zone.", "senses db T of the current zone."};
    case -2:
      // Item 2 is the zone and item 3 the dry bulb percentage. Items -2, 3, 40 read "dry bulb 40%
      // & MRT" in zone 3, and with item 2 at 0 or below the text speaks of the current zone
      // instead.
      if (s[1] >= 1) {
        const std::string zone = control_zone_name(s[1]);
        return {"senses mix of dry bulb" + I(s[2], 3) + "% & MRT in " + zone + ".",
                "senses mix dbT" + I(s[2], 3) + "% & MRT in " + zone + "."};
      }
      return {"senses a mix of dry bulb" + I(s[2], 3) + "% and MRT in the current zone.",
              "senses mix db T " + I(s[2], 3) + "% & MRT in the current zone."};
    case -3:
      return ambient_sensor(ControlDomain::Building, s[1]);
    case -5:
      return temporal_item(s[1]);
    case -6:
      return {"sensed value from function generator.", "sensed value from func gen."};
    // The same code in the sensor's first item also changes the actuator and controller-type texts
    // of the loop, in building_actuator and type_text, so the three tests have to stay in step.
    case -99:
      return {" construction substitution.", " MLC substitution."};
    default:
      break;
  }
  return both(kUnknownCondition);
}

// The one domain that uses all five items: a component and its node in items 2 and 3, and a second
// component and its node in items 4 and 5.
SensorText plant_sensor(const std::array<int, 5>& s) {
  switch (s[0]) {
    case -1: {
      const std::string first = I(s[1], 2) + ":" + control_plant_component_name(s[1]);
      // Item 4 decides between one reading and a difference of two. Items -1, 4, 1, 0, 0 name
      // component 4 at node 1, while -1, 4, 1, 6, 2 compare it with component 6 at node 2. The
      // difference has no short text, and the short text of a single reading leaves out the node.
      if (s[3] <= 0)
        return {"senses var in compt. " + first + " @ node no. " + I(s[2], 2),
                "senses var in compt. " + first};
      return {"sen var diff bet compt. " + first + " @ node " + I(s[2], 2) + "and compt " +
                  I(s[3], 2) + ":" + control_plant_component_name(s[3]) + " @ node " + I(s[4], 2),
              ""};
    }
    case -2:
      return mix_in_zone(s[1]);
    case -3:
      return ambient_sensor(ControlDomain::Plant, s[1]);
    case -4:
      return {"senses  mass flow node or connection.", "senses  mass flow node or connec."};
    case -5:
      return {"reads measurements from a boundry data file.", "reads from a boundry data file."};
    case -6:
      return {"sensed value from function generator.", "sensed value from func gen."};
    case -7:
      return {"reads from a temporal data file (TDF).", "reads from a TDF."};
    default:
      break;
  }
  return {kUndefinedCondition, ""};
}

// Item 4 tells what item 2 means: a node for 0 and 2, a connection for 1. Status is handed to
// INTSTR where a single node is numbered, and the other branches leave it as it came.
SensorText flow_network_sensor(const std::array<int, 5>& s, int& status) {
  const int node = s[1];
  std::string number;
  int length = 0;
  switch (s[3]) {
    case 0:
      // Two positive nodes make a pair, and a positive node with item 3 at 0 stands alone. Other
      // combinations, such as a first node of 0 or a negative second one, are reported as not yet
      // defined.
      if (node >= 1 && s[2] >= 1) {
        const std::string a = control_node_name(node);
        const std::string b = control_node_name(s[2]);
        return {"sensors are nodes " + a + " (" + I(node, 3) + ") & " + b + " (" + I(s[2], 3) + ")",
                "sensor nodes " + a + " & " + b};
      }
      if (node >= 1 && s[2] == 0) {
        INTSTR(node, number, length, status);
        return both("senses node (" + number + ") " + control_node_name(node));
      }
      return both("sensor node(s) not yet defined");
    case 1: {
      const int c = node;
      // The number is tested against the connection count before it indexes the network stores.
      // Outside 1 to the count the ends are shown as "-", and the number itself is still written,
      // so the reader can see which connection was meant.
      const bool known = c >= 1 && c <= FlowNetwork.connection_count;
      const std::string plus = known ? control_node_name(FlowNetwork.connection_plus_node[c]) : "-";
      const std::string minus =
          known ? control_node_name(FlowNetwork.connection_minus_node[c]) : "-";
      return {"senses connection (" + I(c, 3) + ") " + plus + " - " + minus,
              "senses conn " + plus + " - " + minus};
    }
    // Item 3 is the contaminant here, not a second node as in case 0.
    case 2: {
      INTSTR(node, number, length, status);
      const std::string head = "senses node (" + number + ") " + control_node_name(node);
      const std::string contaminant = control_contaminant_name(s[2]);
      return {head + ", contaminant: " + contaminant, head + ", contm: " + contaminant};
    }
    default:
      break;
  }
  return {kUndefinedCondition, ""};
}

SensorText flow_sensor(const std::array<int, 5>& s, int& status) {
  switch (s[0]) {
    case -1:
      return {"senses temp of plant component" + I(s[1], 2) + " in zone." + I(s[0], 2),
              "senses T of plant comp" + I(s[1], 2) + " in zone." + I(s[0], 2)};
    case -2: {
      const std::string zone = control_zone_name(s[1]);
      return {"senses a mix of db T and MRT in " + zone, "senses mix db T & MRT in " + zone + "."};
    }
    case -3:
      return ambient_sensor(ControlDomain::Flow, s[1]);
    case -4:
      return flow_network_sensor(s, status);
    // Item 2 is the zone and item 3 the gain index. There is no short text for this sensor.
    case -7:
      return {"senses casual gain index " + I(s[2], 1) + " in " + control_zone_name(s[1]) + ".",
              ""};
    default:
      break;
  }
  return {kUndefinedCondition, ""};
}

// Optical sensors name zone item 2 and surface item 3 of that zone.
SensorText optical_sensor(const std::array<int, 5>& s) {
  // Both names are looked up for every code, so the lookup functions also receive items that are 0
  // or negative, for example when code -2 refers to the current zone.
  const std::string zone = control_zone_name(s[1]);
  const std::string surface = control_surface_name(s[1], s[2]);
  // A positive first item only says that the sensor is in a zone, and the zone number is in item
  // 2. Items 1, 2, 0 therefore mean the air of zone 2, where the other domains would read surface
  // 2 of zone 1.
  if (s[0] >= 1) {
    if (s[1] >= 1 && s[2] == 0)
      return {"senses dry bulb temperature in " + zone + ".", "senses dry bulb T in " + zone + "."};
    if (s[1] >= 1 && s[2] >= 1)
      return {"senses temp at " + surface + " in " + zone + ".",
              "senses T at " + surface + " in " + zone + "."};
    // A zone sensor without its zone, or with a negative surface, gets the
    // optical domain's words for a sensor it cannot describe, so that the
    // control file's comment and the trace line say so instead of nothing.
    return both(kUnknownCondition);
  }
  // Code -98 has no case here because CTLITEMTX words it before it asks for a sensor text. Passed
  // straight to CTLSENSTX, it comes out as the unknown condition.
  switch (s[0]) {
    case -2:
      if (s[1] >= 1)
        return {"mixed convective" + I(s[2], 3) + "% /radiant flux in " + zone + ".", ""};
      return {"mixed convective" + I(s[2], 3) + "% /radiant flux in the current zone.", ""};
    case -3:
      return ambient_sensor(ControlDomain::Optical, s[1]);
    case -7:
      return {"senses radiation at " + surface + " in " + zone + ".",
              "senses rad at " + surface + " in " + zone + "."};
    case -8:
      return {"senses daylight coefficient at loc" + I(s[2], 3) + ".",
              "senses day coef @ " + I(s[2], 3) + "."};
    default:
      break;
  }
  return both(kUnknownCondition);
}

// A first item of 0 means that the loop has no sensor, unlike in the building domain, where 0 is
// the current zone.
SensorText cfc_sensor(const std::array<int, 5>& s) {
  switch (s[0]) {
    case 0:
      return {"no sensor - schedule only.", "no sensor - schedule only"};
    case -2:
      return mix_in_zone(s[1]);
    case -3:
      return ambient_sensor(ControlDomain::Cfc, s[1]);
    case -4: {
      // An item 3 below 1 is shown as "-" and the name lookup is skipped.
      const std::string surface = s[2] >= 1 ? control_surface_name(s[1], s[2]) : "-";
      const std::string zone = control_zone_name(s[1]);
      return {"senses incident sol rad on " + surface + " in " + zone + ".",
              "senses sol rad on " + surface + " in " + zone + "."};
    }
    case -5:
      return temporal_item(s[1]);
    default:
      break;
  }
  return both(kUnknownCondition);
}

// Picks the domain's routine once the cases that several domains share have been handled. Only the
// mass-flow routine can change status.
SensorText sensor_text(int code, const std::array<int, 5>& s, int& status) {
  if (code < 0 || code >= kControlDomains) return {};
  const auto d = static_cast<ControlDomain>(code);
  // These two domains have no sensor text here; CTLITEMTX gives them fixed wording of its own.
  if (d == ControlDomain::Global || d == ControlDomain::Power) return {};
  // In the other domains a positive first item is a zone number, so they share zone_sensor.
  // Optical has to be left out because its zone is in item 2.
  if (s[0] >= 1 && d != ControlDomain::Optical) return zone_sensor(d, s);
  switch (d) {
    case ControlDomain::Building:
      return building_sensor(s);
    case ControlDomain::Plant:
      return plant_sensor(s);
    case ControlDomain::Flow:
      return flow_sensor(s, status);
    case ControlDomain::Optical:
      return optical_sensor(s);
    case ControlDomain::Cfc:
      return cfc_sensor(s);
    default:
      break;
  }
  return {};
}

// ---------------------------------------------------------------------------
// Actuator texts.

std::string building_actuator(const ControlLoopSet& set, int i) {
  const int a1 = set.actuator(i, 1), a2 = set.actuator(i, 2), a3 = set.actuator(i, 3);
  // This test must come first, since the actuator items are then surface numbers. With 3, 5, 0 the
  // text lists surfaces 3, 5 and 0; further down the same items would be read as surface 5 of zone
  // 3.
  if (set.sensor(i, 1) == -99) {
    return "construction substitution to surfaces: " + I(a1, 2) + "," + I(a2, 2) + "," + I(a3, 2) +
           ",";
  }
  // The items have the same meaning as in zone_sensor: zone, surface or 0 for the air, then 0 for
  // the face or a positive number for a point within. Negative values give an empty text.
  if (a1 >= 1) {
    const std::string zone = control_zone_name(a1);
    if (a2 == 0) return "the air point in " + zone + ".";
    if (a2 < 0 || a3 < 0) return "";
    const std::string surface = control_surface_name(a1, a2);
    if (a3 == 0) return "at inside face of " + surface + " in " + zone + ".";
    return "within " + surface + " in " + zone + ".";
  }
  switch (a1) {
    case 0:
      return "air point of the current zone";
    case -1:
      return "plant component " + I(a2, 2) + " in the current zone.";
    // Item 2 is the zone, or 0 and below for the current one, and item 3 is the percentage shown.
    case -2:
      if (a2 >= 1)
        return "mixed convective" + I(a3, 3) + "% /radiant flux in " + control_zone_name(a2) + ".";
      return "mixed convective" + I(a3, 3) + "% /radiant flux in the current zone.";
    default:
      break;
  }
  return "";
}

std::string flow_actuator(const ControlLoopSet& set, int i) {
  const int a1 = set.actuator(i, 1), a2 = set.actuator(i, 2);
  // A component number of 0 fails this test and ends as "undefined actuation".
  if (a1 == -4 && a2 != 0)
    return "flow component: " + I(a2, 3) + " " + control_flow_component_name(a2);
  if (a1 == -3) {
    std::string text = "flow connection: " + I(a2, 3) + " ";
    // The range test protects the three lookups by connection number that follow. A number outside
    // it still appears in the text, with dashes in place of the nodes.
    if (a2 < 1 || a2 > FlowNetwork.connection_count) return text + "- - - via unknown component.";
    text += control_node_name(FlowNetwork.connection_plus_node[a2]) + " - " +
            control_node_name(FlowNetwork.connection_minus_node[a2]);
    const int component = FlowNetwork.connection_component[a2];
    // A connection may exist without a component. Its two nodes are then named all the same, and
    // only the component is called unknown.
    if (component == 0) return text + " via unknown component.";
    return text + " via " + control_flow_component_name(component);
  }
  return "undefined actuation";
}

std::string optical_actuator(const ControlLoopSet& set, int i) {
  const int a1 = set.actuator(i, 1), a2 = set.actuator(i, 2), a3 = set.actuator(i, 3);
  // The matching sensor code, also -98, is handled in CTLITEMTX. Without this line the actuator
  // would be called undefined.
  if (a1 == -98) return "not required because control loop only sets time ";
  // Both the zone and the tmc type must be positive; if either is missing, the text falls through
  // to "undefined actuator".
  if (a1 >= 0) {
    if (a2 >= 1 && a3 >= 1)
      return "optical properties in " + control_zone_name(a2) + " for tmc type" + I(a3, 2);
  } else if (a1 == -5) {
    if (a2 >= 1) return "optical properties at construction " + control_construction_name(a2);
    return "Optics actuator has not been assigned to a construction.";
  }
  return "undefined actuator";
}

std::string cfc_actuator(const ControlLoopSet& set, int i) {
  const int a1 = set.actuator(i, 1), a2 = set.actuator(i, 2), a3 = set.actuator(i, 3);
  // Item 2 is the zone, and without one the text is empty whatever the first item says.
  if (a2 <= 0) return "";
  std::string label;
  switch (a1) {
    case 0:
      label = "Shading ON/OFF in CFC type";
      break;
    case 1:
      label = "Slat angle in CFC type";
      break;
    case 2:
      label = "Shade ON/OFF and slat angle(schedule)";
      break;
    case 3:
      label = "Shade ON/OFF and three slat angles ";
      break;
    case 4:
      label = "Cutoff shade control ";
      break;
    case 9:
      label = "Shade ON/OFF and slat angle via tdf ";
      break;
    default:
      return "";
  }
  // Actuator items 0, 4, 2 give "Shading ON/OFF in CFC type", then 2 in a field of three, then the
  // name of zone 4. A type below 1 is shown as "-".
  return label + (a3 >= 1 ? I(a3, 3) : std::string("-")) + " in " + control_zone_name(a2) + ".";
}

// The switch has a case for each domain and no default; the empty text after it covers a value
// outside the enumeration.
std::string actuator_text(ControlDomain d, const ControlLoopSet& set, int i) {
  switch (d) {
    case ControlDomain::Building:
      return building_actuator(set, i);
    case ControlDomain::Plant:
      if (set.actuator(i, 1) == -1) {
        return "plant component " + I(set.actuator(i, 2), 3) + ":" +
               control_plant_component_name(set.actuator(i, 2)) + " @ node no. " +
               I(set.actuator(i, 3), 2);
      }
      return "undefined actuation";
    case ControlDomain::Flow:
      return flow_actuator(set, i);
    case ControlDomain::Global:
      return "actuation not used in global controls";
    case ControlDomain::Power:
      return "is active at bus " + I(set.actuator(i, 2), 3);
    case ControlDomain::Optical:
      return optical_actuator(set, i);
    case ControlDomain::Cfc:
      return cfc_actuator(set, i);
  }
  return "";
}

// ---------------------------------------------------------------------------
// Controller-type texts.

constexpr std::string_view kPlantTypes[] = {
    "dry bulb   > flux", "dry bulb   > flow", "enthalpy   > flux", "enthalpy   > flow",
    "1st phase  > flux", "1st phase  > flow", "2nd phase  > flux", "2nd phase  > flow",
    "plant      > flux", "plant      > flow", "RH         > flux", "RH         > flow",
    "dry bulb   > varb", "enthalpy   > varb", "1st phase  > varb", "2nd phase  > varb",
    "plant      > varb", "RH         > varb", "dry bulb > mas.rt", "enthalpy > mas.rt",
    "1st phas > mas.rt", "2nd phas > mas.rt", "plant    > mas.rt", "RH       > mas.rt",
    "delt T     > flow", "abs Delt T > flow", "pressure   > flow", "delt prs   > flow",
    "abs delt P > flow", "abs flow   > flow", "wind spd   > flow", "wind dir   > flow",
    "dr nrm rad > flow", "df hor rad > flow", "ext RH     > flow", "wind spd   > flux",
    "wind dir   > flux", "dr nrm rad > flux", "df hor rad > flux", "ext RH     > flux"};

// One row of a table that is searched by code. The codes of some domains have gaps, so the
// position in the table cannot serve as the code, as it does in kPlantTypes.
struct NumberedText {
  int code;
  std::string_view text;
};

// Code 4 lies in a gap and becomes "undefined > flow" in type_text.
constexpr NumberedText kFlowTypes[] = {
    {1, "dry bulb > flow"},    {3, "enthalpy > flow"},  {5, "1st phase > flow"},
    {7, "2nd phase > flow"},   {9, "plant > flow"},     {11, "RH (pltcnn) > flow"},
    {17, "RH (zone) > flow"},  {24, "delt T > flow"},   {25, "abs Delt T > flow"},
    {26, "pressure > flow"},   {27, "delt prs > flow"}, {28, "abs delt P > flow"},
    {29, "abs flow > flow"},   {30, "delt pD > flow"},  {31, "delt RH > flow"},
    {41, "contam conc > flow"}};
constexpr NumberedText kGlobalTypes[] = {{1, "Global on-off controller"},
                                         {2, "Global capacity controller"},
                                         {3, "Global schedule on controller"},
                                         {5, "Global multisensor"}};
constexpr NumberedText kPowerTypes[] = {{1, "Voltage > Reactive power"},
                                        {10, "ApparentPower > on/off"}};
constexpr NumberedText kOpticalTypes[] = {{0, "standard optics"},
                                          {1, "timed switch"},
                                          {2, "tmc switch optics"},
                                          {3, "bidirectional set"}};
constexpr NumberedText kCfcTypes[] = {
    {1, "temp > shd ON/OFF"}, {2, "temp > slat angle"},        {3, "rad > shd ON/OFF"},
    {4, "rad > slat angle"},  {5, "wnd-spd >shd ON/OFF"},      {6, "wnd-dir >slat angle"},
    {7, "none > sched."},     {8, "rad > shd ON/OFF & angle"}, {9, "none > tdf."}};

template <std::size_t N>
std::string numbered(const NumberedText (&table)[N], int code, std::string_view otherwise) {
  // The first row with the code wins, so a code entered twice would show only its earlier text.
  for (const auto& entry : table) {
    if (entry.code == code) return std::string(entry.text);
  }
  return std::string(otherwise);
}

std::string type_text(ControlDomain d, const ControlLoopSet& set, int i, int day, int period) {
  const int type = set.controller_type(i, day, period);
  switch (d) {
    case ControlDomain::Building:
      // Building ignores the stored controller type and looks only at the sensor code.
      return set.sensor(i, 1) == -99 ? "construction subst." : "db temp   > flux";
    case ControlDomain::Plant:
      // The type is the index into the table, so the order of the entries matters: type 8 gives
      // "plant      > flux" and type 9 "plant      > flow". Both bounds are tested before the
      // access.
      if (type >= 0 && type < static_cast<int>(std::size(kPlantTypes)))
        return std::string(kPlantTypes[type]);
      return "undefined > plant";
    case ControlDomain::Flow:
      // An ambient sensor overrides the stored type, so the table is not consulted for such a
      // loop.
      if (set.sensor(i, 1) == -3) return "outside ambient > flow";
      return numbered(kFlowTypes, type, "undefined > flow");
    case ControlDomain::Global:
      return numbered(kGlobalTypes, type, "undefined law");
    case ControlDomain::Power:
      return numbered(kPowerTypes, type, "undefined law");
    case ControlDomain::Optical:
      return numbered(kOpticalTypes, type, "unknown control law");
    case ControlDomain::Cfc:
      return numbered(kCfcTypes, type, "undefined > complex fenestration");
  }
  return "";
}

// Law texts come from EVCNTRLAW. Asking for one here gives a warning and a placeholder, except for
// global and power, which return an empty text without a message.
std::string law_letter_text(ControlDomain d) {
  if (d == ControlDomain::Global || d == ControlDomain::Power) return "";
  USRMSG("should have called EVCNTRLAW", " ", "W");
  return d == ControlDomain::Optical ? "undefined control" : "undefined law";
}

}  // namespace

// The items are numbered from 1 in the comments but indexed from 0 here. Status is not set on
// entry, and only a mass-flow node sensor passes it on, so the caller has to initialise it.
void CTLSENSTX(int domain, const std::array<int, 5>& items, std::string& long_text,
               std::string& short_text, int& status) {
  const SensorText t = sensor_text(domain, items, status);
  long_text = cut(t.long_text, kItemTextWidth);
  short_text = cut(t.short_text, kShortSensorTextWidth);
}

// Day and period are used only for the letter T. The text is cleared first, so a letter without a
// case returns it empty. Loop, day and period are not range-tested here.
void CTLITEMTX(int domain, int loop, int day, int period, char letter, std::string& text) {
  text.clear();
  // Domain 0 and numbers outside the enumeration both end up as building, so control_loops gets a
  // valid domain.
  const ControlDomain d = domain >= 1 && domain < kControlDomains
                              ? static_cast<ControlDomain>(domain)
                              : ControlDomain::Building;
  const ControlLoopSet& set = control_loops(d);
  // Letters are accepted in either case. The cast is needed because toupper is undefined for
  // negative char values.
  switch (std::toupper(static_cast<unsigned char>(letter))) {
    case 'S': {
      if (d == ControlDomain::Global) {
        text = "sensors are not used in global controls";
      } else if (d == ControlDomain::Power) {
        text = "is active at bus" + I(set.sensor(loop, 2), 3);
      } else if (d == ControlDomain::Optical && set.sensor(loop, 1) == -98) {
        text =
            "is not required as loop only sets time when optical property substitution is active";
      } else {
        // The items start at 0 because only plant fills the fifth; for the other domains it stays
        // 0. The store counts its items from 1, hence the shift by one.
        std::array<int, 5> items{};
        const int count = d == ControlDomain::Plant ? 5 : 4;
        for (int k = 1; k <= count; ++k) items[k - 1] = set.sensor(loop, k);
        std::string short_text;
        // The status and the short text end here and are not passed to the caller.
        int status = 0;
        CTLSENSTX(domain, items, text, short_text, status);
      }
      break;
    }
    case 'A':
      text = actuator_text(d, set, loop);
      break;
    case 'T':
      text = type_text(d, set, loop, day, period);
      break;
    case 'L':
      text = law_letter_text(d);
      break;
    default:
      break;
  }
  // Long sensor texts were already cut to this width in CTLSENSTX. The other texts get their limit
  // here.
  text = cut(text, kItemTextWidth);
}

}  // namespace halv
