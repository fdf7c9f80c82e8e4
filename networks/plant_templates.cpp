// Plant component templates from the attributes of a components database
// item.
#include <string>

#include "common/fixed_text.h"
#include "common/format.h"
#include "common/getters.h"
#include "common/messages.h"
#include "model/network_stores.h"
#include "networks/plant_cdb.h"
#include "networks/plant_network.h"

namespace halv {

namespace {

// Only the leading columns of a value text are read, so a longer number is cut short: with 3
// columns, 1234 gives 123.
constexpr int kIntegerColumns = 3;
constexpr int kRealColumns = 14;

void warn(std::string_view text, int count) { USRMSG(ff(text) + ff(count), " ", "W"); }

// The first columns of a value text without its blanks: values are read
// from fixed columns with blanks ignored, an all-blank field giving 0.
std::string value_text(std::string_view text, std::size_t columns) {
  // Blanks between digits go too, so "1 2" gives 12, and a text of blanks only gives an empty
  // string, which both readers below take as 0.
  std::string digits;
  for (char c : cut(text, columns)) {
    if (c != ' ') digits += c;
  }
  return digits;
}

// False when the value text holds no number.
bool integer_value(const ComponentAttribute& a, int& value) {
  const std::string digits = value_text(a.value, kIntegerColumns);
  value = 0;
  // A blank field succeeds with 0, so a count left blank in the database is stored as 0 without a
  // warning.
  if (digits.empty()) return true;
  int failure = 0;
  value = RDINT(digits, failure);
  return failure == 0;
}

// A value written without a decimal point is taken as written (25 is 25),
// not with the five implied decimals of a fixed-column reading, which would
// make 25 into 0.00025: the database's values are numbers as people write
// them, and a whole number read as a hundred-thousandth of itself would give
// the component a plainly wrong parameter.
bool real_value(const ComponentAttribute& a, float& value) {
  const std::string digits = value_text(a.value, kRealColumns);
  value = 0.0f;
  if (digits.empty()) return true;
  int failure = 0;
  value = RDREAL(digits, failure);
  return failure == 0;
}

// What an attribute gives the template, by its menu text and then its group.
enum class Role {
  NodeCount,
  ComponentCode,
  NonZeroCount,
  MatrixPosition,
  NodeConnections,
  NodeStateIndex,
  ParameterCount,
  ControlCount,
  ParameterName,
  ControlName,
  Output,
  None
};

struct MenuRole {
  const char* start;
  Role role;
};

// Both the adata and bdata counts are parameter counts. No entry is the start of another, so their
// order does not matter.
constexpr MenuRole kMenuRoles[] = {
    {"no. of nodes", Role::NodeCount},          {"component code", Role::ComponentCode},
    {"no. non zero", Role::NonZeroCount},       {"matrix position", Role::MatrixPosition},
    {"no. connections", Role::NodeConnections}, {"ISV of node", Role::NodeStateIndex},
    {"no. adata", Role::ParameterCount},        {"no. bdata", Role::ParameterCount},
    {"no. cdata", Role::ControlCount},
};

// The menu text is tried before the group, so a count attribute keeps its count role even when its
// group is thermal_data. The match is case-sensitive. An attribute that fits neither gets None and
// is passed over by plant_template_from_item.
Role role_of(const ComponentAttribute& a) {
  for (const MenuRole& m : kMenuRoles) {
    if (a.menu_text.starts_with(m.start)) return m.role;
  }
  const std::string_view group = trim_right(a.group);
  if (group == "thermal_data") return Role::ParameterName;
  if (group.starts_with("control")) return Role::ControlName;
  if (group == "output") return Role::Output;
  return Role::None;
}

// These roles have their value read by integer_value; a name role carries a real value, and the
// value of an output is not used.
bool numeric_role(Role r) {
  return r != Role::ParameterName && r != Role::ControlName && r != Role::Output && r != Role::None;
}

// The working counters of one decoding.
struct Taken {
  // Each counter is the last index filled. It is raised before storing, so entries begin at 1.
  int positions = 0;
  int connections = 0;
  int state_indices = 0;
  int parameters = 0;
  int controls = 0;
  int outputs = 0;
};

}  // namespace

// Acts only when component i has modified data, and then copies all kMaxPlantParameters entries,
// not just the counted ones; otherwise the parameter values stay as they were.
void plant_values_from_modified(int i) {
  if (PlantNetwork.plant_modified_count[i] <= 0) return;
  for (int k = 1; k <= kMaxPlantParameters; ++k) {
    PlantComponentParameters.plant_parameter_values(i, k) = PlantNetwork.plant_modified_data(i, k);
  }
}

// Walks the item's attributes in order and stores each by its role. The order matters: the
// non-zero count must come before the matrix positions, and the node count before the connections
// and state indices, since each of those entries is checked against its count as it arrives. The
// template_ fields have no component index, so they hold the latest decoding only.
void plant_template_from_item(int i, bool detailed) {
  PlantNetworkType& p = PlantNetwork;
  const ComponentItemDataType& item = ComponentItemData;
  if (detailed) {
    for (int k = 1; k <= kMaxPlantParameters; ++k) {
      PlantComponentParameters.plant_parameter_values(i, k) = 0.0f;
    }
  }
  Taken taken;
  // Reset because the adata and bdata counts are both added to it: 4 and 2 give 6.
  p.template_parameter_count = 0;
  p.plant_category_text[i] = cut(item.category_description, kPlantCategoryTextWidth);
  p.plant_item_text[i] = cut(item.item_description, kPlantItemTextWidth);
  for (int n = 1; n <= item.parameter_count; ++n) {
    const ComponentAttribute& a = item.parameter[n];
    const Role role = role_of(a);
    if (role == Role::None) continue;
    int whole = 0;
    float real = 0.0f;
    // A parameter or control value is decoded only when detailed, so otherwise a name is kept even
    // if its value text holds no number.
    const bool readable = numeric_role(role)                 ? integer_value(a, whole)
                          : detailed && role != Role::Output ? real_value(a, real)
                                                             : true;
    if (!readable) {
      USRMSG("cdb2plant: error decoding " + std::string(trim_right(a.menu_text)) + " value " +
                 std::string(trim_right(a.value)),
             " ", "W");
      continue;
    }
    switch (role) {
      case Role::NodeCount:
        p.template_node_count = whole;
        break;
      case Role::ComponentCode:
        p.template_component_code = whole;
        break;
      case Role::NonZeroCount:
        p.template_non_zero_count = whole;
        break;
      case Role::MatrixPosition:
        // Two limits hold, the count given by the item and the size of the store: with a count of
        // 4, a fifth position is dropped with a warning.
        if (taken.positions < p.template_non_zero_count &&
            taken.positions < kMaxTemplateMatrixPositions) {
          p.template_matrix_positions[++taken.positions] = whole;
        } else {
          warn("cdb2plant: error decoding matrix element", taken.positions);
        }
        break;
      case Role::NodeConnections:
        if (taken.connections < p.template_node_count && taken.connections < kMaxPlantNodes) {
          p.plant_node_connections(i, ++taken.connections) = whole;
        } else {
          warn("cdb2plant: error decoding nodal connection", taken.connections);
        }
        break;
      case Role::NodeStateIndex:
        if (taken.state_indices < p.template_node_count && taken.state_indices < kMaxPlantNodes) {
          p.plant_node_state_index(i, ++taken.state_indices) = whole;
        } else {
          warn("cdb2plant: error decoding nodal connection", taken.state_indices);
        }
        break;
      case Role::ParameterCount:
        p.template_parameter_count += whole;
        break;
      case Role::ControlCount:
        p.plant_control_count[i] = whole;
        break;
      case Role::ParameterName:
        if (taken.parameters >= kMaxPlantParameters) {
          warn("cdb2plant: error decoding parameter", taken.parameters);
          break;
        }
        ++taken.parameters;
        p.template_parameter_names[taken.parameters] = a.menu_text;
        if (detailed) p.plant_modified_data(i, taken.parameters) = real;
        break;
      case Role::ControlName:
        if (taken.controls >= kMaxPlantControlData) {
          warn("cdb2plant: error decoding control data", taken.controls);
          break;
        }
        ++taken.controls;
        // Names have their own limit: control data past kMaxTemplateControlNames are still counted
        // and stored, but without a name.
        if (taken.controls <= kMaxTemplateControlNames) {
          p.template_control_names[taken.controls] = a.menu_text;
        }
        if (detailed) p.plant_control_data(i, taken.controls) = real;
        break;
      case Role::Output:
        if (taken.outputs >= kMaxPlantOutputs) {
          warn("cdb2plant: error decoding output", taken.outputs);
          break;
        }
        ++taken.outputs;
        p.plant_output_count[i] = taken.outputs;
        p.plant_output_names(i, taken.outputs) = cut(a.menu_text, kPlantOutputNameWidth);
        break;
      case Role::None:
        break;
    }
  }
}

// Any mode other than detailed takes the parameter values from the modified data, and the item
// gives no parameter or control values, only its texts, counts, codes, indices and names. Detailed
// mode also decodes the item's values into plant_modified_data and plant_control_data.
void cdb2plant(int i, std::string_view mode) {
  const bool detailed = trim(mode) == "detailed";
  if (!detailed) plant_values_from_modified(i);
  plant_template_from_item(i, detailed);
}

}  // namespace halv
