// The section readers of a TRNSYS component data file: parameters, inputs,
// derivatives, output maps and additional outputs.
#include <string>

#include "common/common_stores.h"
#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "model/sidefiles_stores.h"
#include "sidefiles/trnsys.h"
#include "sidefiles/trnsys_lines.h"

namespace halv {

namespace {

using trnsys::cannot_read;
using trnsys::DataLines;
using trnsys::unit_code_is;

constexpr int kWordWidth = 32;
constexpr int kLinkedOutputs = kMaxPlantOutputs;

// The component being read: the last one counted.
TrnsysComponent& current() {
  // Keeps the index within 1..3 whatever the count: 0 gives slot 1 and 4 gives slot 3.
  const int t = std::max(1, std::min(TrnsysComponentData.count, kMaxTrnsysComponents));
  return TrnsysComponentData.component[t];
}

std::string id_text(int item) { return fmt_I(item, 3); }

// Ends a section reader: its closing line after the file's error line.
void end_with(int& status, bool read, std::string_view closing) {
  // By now the reader has run, so its own message stands before the file's name and the closing
  // line.
  status = 0;
  if (read) return;
  status = 1;
  trnsys::file_error(closing);
}

// A node of component c and its linked connection (range 1 to the node's
// connections).
bool linked_connection(DataLines& d, int c, int node, int& link, std::string_view failure) {
  // A node outside the store gets 0 allowed connections. The range is then 1 to 0, which no number
  // meets, so the link is refused and the table is not indexed out of range. The header's node
  // connections must have been read before.
  const int allowed =
      node >= 1 && node <= kMaxPlantNodes ? PlantNetwork.plant_node_connections(c, node) : 0;
  return d.integer(link, 1, allowed, " linked connection ", failure);
}

// A line holds the ID, the description and the kind; "Y" is followed by a value and ends there,
// "N" by the type, its links and a unit code. changeable counts the "N" lines so far and is raised
// here.
bool read_parameter(DataLines& d, int c, int i, int node_count, int& changeable) {
  if (!d.next() || !d.id(i, " Parameter ID ", cannot_read(i, " parameter ID."))) return false;
  std::string text;
  if (!d.phrase(text, kTrnsysDescriptionWidth, " Parameter description ",
                cannot_read(i, " parameter description."))) {
    return false;
  }
  std::string kind;
  if (!d.word(kind, kWordWidth, " Parameter type ", cannot_read(i, " parameter type.")))
    return false;
  const char letter = kind.front();
  if (letter == 'Y' || letter == 'y') {
    float value = 0.0f;
    if (!d.real(value, " Parameter value ", cannot_read(i, " parameter value."))) return false;
    // A fixed value is filed under the plant component and the parameter number, not in the TRNSYS
    // store, and needs no unit code.
    PlantComponentParameters.plant_parameter_values(c, i) = value;
    return true;
  }
  if (letter != 'N' && letter != 'n') {
    edisp(trnsys::out(), " Invalid parameter type, neither N nor Y");
    return false;
  }
  // Tested before a slot is taken, because the next step raises the index: a sixth "N" parameter
  // would fall outside the five slots.
  if (changeable >= kMaxTrnsysChangeable) {
    edisp(trnsys::out(), "Number of changeable parameters beyond the limit");
    return false;
  }
  // Slots fill in the order of the "N" lines, so the number ties each slot to its parameter: when
  // parameters 2 and 5 are changeable, they take slots 1 and 2.
  TrnsysChangeable& slot = current().changeable[++changeable];
  slot.number = i;
  if (!d.free_integer(slot.type, " parameter type", cannot_read(i, " parameter type."))) {
    return false;
  }
  // Types 1 to 6 link to a node or, with link1 = 0, to an additional output. Type 8 links to
  // another component's output; the remaining types take no link and go straight to the unit code.
  if (slot.type >= 1 && slot.type <= 6) {
    if (!d.integer(slot.link1, 0, node_count, "linked node", cannot_read(i, " par linked node."))) {
      return false;
    }
    // link1 decides what link2 means: with a node such as 2 it is one of that node's connections,
    // with 0 it is the number of an additional output.
    const bool linked = slot.link1 >= 1
                            ? linked_connection(d, c, slot.link1, slot.link2,
                                                cannot_read(i, " par linked connection."))
                            : d.integer(slot.link2, 1, kLinkedOutputs, " linked additional output ",
                                        cannot_read(i, " par linked additional ouput."));
    if (!linked) return false;
  } else if (slot.type == 8) {
    // The component number may go up to the network's count. The output number is checked against
    // the store's capacity, not against the linked component's own output count.
    if (!d.integer(slot.link1, 1, PlantNetwork.plant_component_count, "linked comp.",
                   cannot_read(i, " par linked comp.")) ||
        !d.integer(slot.link2, 1, kLinkedOutputs, " linked add. output ",
                   cannot_read(i, " par linked additional output."))) {
      return false;
    }
  }
  std::string code;
  if (!d.word(code, kWordWidth, " Unit code", cannot_read(i, " parameter unit code.")))
    return false;
  struct Rule {
    int first, last;
    const char* letters;
    const char* meaning;
  };
  // Each rule covers an inclusive run of types: type 5 falls in 4 to 6 and needs "DN" or "dn".
  // Type 8 meets none of them, so the letters of its code are not checked.
  static constexpr Rule kRules[] = {{1, 3, "CP", " par. indicates specific heat."},
                                    {4, 6, "DN", " parameter indicates density."},
                                    {7, 7, "TE", " parameter indicates temperature."}};
  for (const Rule& r : kRules) {
    if (slot.type >= r.first && slot.type <= r.last && !unit_code_is(code, r.letters)) {
      edisp(trnsys::out(), id_text(i) + r.meaning + " Its unit code is wrong.");
      return false;
    }
  }
  slot.unit_code = cut(code, kTrnsysUnitCodeWidth);
  return true;
}

bool read_parameters(int c, int unit, int node_count) {
  TrnsysComponent& t = current();
  // Clearing the slots leaves -1 as the number in those that no "N" line fills.
  for (int j = 1; j <= kMaxTrnsysChangeable; ++j) t.changeable[j] = {};
  DataLines d(unit, "TRNSYS parameters");
  if (!d.next() || !d.integer(t.parameter_count, 0, kMaxPlantParameters, " Number of parameters",
                              " Cannot read number of parameters ")) {
    return false;
  }
  int changeable = 0;
  for (int i = 1; i <= t.parameter_count; ++i) {
    if (!read_parameter(d, c, i, node_count, changeable)) return false;
  }
  return true;
}

// controls and sixes run on over all inputs of the component and number the type -2 and the type 6
// inputs separately.
bool read_input(DataLines& d, int c, int i, int node_count, int& controls, int& sixes) {
  TrnsysInput& in = current().input[i];
  if (!d.next() || !d.id(i, " Input ID ", cannot_read(i, " input ID."))) return false;
  std::string text;
  if (!d.phrase(text, kTrnsysDescriptionWidth, " Input description ",
                cannot_read(i, " input description.")) ||
      !d.free_integer(in.type, " Input type ", cannot_read(i, " input type."))) {
    return false;
  }
  // Types 0 and 6 return from inside the switch, since their lines need no unit code; the other
  // types go on to it.
  switch (in.type) {
    case 0: {
      float value = 0.0f;
      if (!d.real(value, " Input value ", cannot_read(i, " input value."))) return false;
      in.value = value;
      return true;
    }
    case 1:
    case 2:
    case 3:
    case 4:
      // linked_connection looks up the node just read, so the node has to come first. Unlike in a
      // parameter, node 0 is not accepted.
      if (!d.integer(in.link1, 1, node_count, "linked node",
                     cannot_read(i, " input linked node.")) ||
          !linked_connection(d, c, in.link1, in.link2,
                             cannot_read(i, " input linked connection."))) {
        return false;
      }
      break;
    case 5:
      if (!d.integer(in.link1, 1, PlantNetwork.plant_component_count, "linked comp.",
                     cannot_read(i, " input linked comp.")) ||
          !d.integer(in.link2, 1, kLinkedOutputs, " linked add. output ",
                     cannot_read(i, " input linked additional output."))) {
        return false;
      }
      break;
    case 6:
      // Numbered among the type 6 inputs alone: when inputs 2 and 5 are of type 6, their link1
      // becomes 1 and 2.
      in.link1 = ++sixes;
      return true;
    case -2: {
      if (controls >= kMaxPlantControlData) {
        report_store_limit(CurrentFileName.name, "control inputs of a component",
                           kMaxPlantControlData);
        return false;
      }
      // link1 and the column written below are the same number, so the input leads back to its
      // initial control value.
      in.link1 = ++controls;
      float value = 0.0f;
      if (!d.real(value, " Initial control", cannot_read(i, " input value."))) return false;
      PlantNetwork.plant_control_data(c, controls) = value;
      break;
    }
    default:
      break;
  }
  std::string code;
  if (!d.word(code, kWordWidth, " Unit code", cannot_read(i, " input unit code."))) return false;
  // Types 4, 5 and -2 belong to neither group: they must have a unit code, but its letters are not
  // checked.
  const bool temperature = in.type == 1 || in.type == -1 || in.type == -3;
  const bool mass = in.type == 2 || in.type == 3;
  if ((temperature && !unit_code_is(code, "TE")) || (mass && !unit_code_is(code, "MF"))) {
    edisp(trnsys::out(), id_text(i) + " input unit code is wrong ");
    return false;
  }
  in.unit_code = cut(code, kTrnsysUnitCodeWidth);
  return true;
}

bool read_inputs(int c, int unit, int node_count) {
  TrnsysComponent& t = current();
  DataLines d(unit, "TRNSYS inputs");
  int controls = 0;
  int sixes = 0;
  if (!d.next() || !d.integer(t.input_count, 1, kMaxTrnsysInputs, " Num of inputs",
                              " Cannot read number of inputs.")) {
    return false;
  }
  for (int i = 1; i <= t.input_count; ++i) {
    if (!read_input(d, c, i, node_count, controls, sixes)) return false;
  }
  // Stored once all inputs have been read; a failure on an earlier line leaves the former count in
  // place.
  PlantNetwork.plant_control_count[c] = controls;
  return true;
}

bool read_derivatives(int unit) {
  TrnsysComponent& t = current();
  DataLines d(unit, "TRNSYS derivatives");
  int method = 0;
  if (!d.next() ||
      !d.integer(t.derivative_count, 0, kMaxTrnsysDerivatives, " Number of derivatives",
                 " Cannot read number of derivatives.") ||
      !d.integer(method, 0, 1, " Initialization method", " Cannot read initialization method.")) {
    return false;
  }
  t.derivative_method = method;
  // Method 0 ends the section after its first line; lines of initial values are read for method 1.
  if (method == 0) return true;
  d.set_label("TRNSYS initial values");
  for (int j = 1; j <= t.derivative_count; ++j) {
    float value = 0.0f;
    if (!d.next() || !d.id(j, " Initial value ID ", cannot_read(j, " initial value ID.")) ||
        !d.real(value, " Initial value ", cannot_read(j, " initial value."))) {
      return false;
    }
    t.derivative_initial[j] = value;
  }
  return true;
}

// One map and its unit code on an "Outputs" line.
bool read_map(DataLines& d, int k, int minimum, int& map, std::string& unit,
              std::string_view letters, std::string_view map_failure, std::string_view what) {
  if (!d.integer(map, minimum, kMaxTrnsysMapValue, " Output map ", map_failure)) return false;
  std::string code;
  if (!d.word(code, kWordWidth, " Unit code", cannot_read(k, std::string(what) + "unit code."))) {
    return false;
  }
  if (!unit_code_is(code, letters)) {
    edisp(trnsys::out(), id_text(k) + std::string(what) + "unit code is wrong.");
    return false;
  }
  unit = cut(code, kTrnsysUnitCodeWidth);
  return true;
}

bool read_output_maps(int unit, int node_count) {
  TrnsysComponent& t = current();
  DataLines d(unit, "TRNSYS outputs");
  int maps = 0;
  // Equal bounds ask for exactly one map per node: with two nodes, a 3 in the file is refused.
  if (!d.next() || !d.integer(maps, node_count, node_count, " Number of outputs map",
                              " Cannot read number of outputs map.")) {
    return false;
  }
  d.set_label("TRNSYS outputs map");
  for (int k = 1; k <= node_count; ++k) {
    TrnsysOutputMap& m = t.output_map[k];
    // Temperature maps start from 0, mass maps from minus the input count: with 4 inputs they run
    // from -4 to 100. "Inputs" must therefore come before "Outputs" in the file, or input_count is
    // still 0 and negative maps are refused.
    if (!d.next() || !d.id(k, " Output ID ", cannot_read(k, " output ID.")) ||
        !read_map(d, k, 0, m.temperature, m.temperature_unit, "TE",
                  "Cannot read " + id_text(k) + " temperature output map.",
                  " output temperature ") ||
        !read_map(d, k, -t.input_count, m.phase1_mass, m.phase1_unit, "MF",
                  cannot_read(k, " phase 1 mass output map."), " output phase 1 mass ") ||
        !read_map(d, k, -t.input_count, m.phase2_mass, m.phase2_unit, "MF",
                  cannot_read(k, " phase 2 mass output map."), " output phase 2 mass ")) {
      return false;
    }
  }
  return true;
}

bool read_additional_outputs(int c, int unit) {
  TrnsysComponent& t = current();
  DataLines d(unit, "TRNSYS additional outputs");
  int count = 0;
  if (!d.next() || !d.integer(count, 0, kMaxPlantOutputs, " Number of additional outputs",
                              " Cannot read number of additional outputs.")) {
    return false;
  }
  // The count goes under the plant component, the details below into the TRNSYS slot. It is set
  // before the lines are read, so it stays when one of them fails.
  PlantNetwork.plant_output_count[c] = count;
  for (int j = 1; j <= count; ++j) {
    TrnsysAdditionalOutput& a = t.additional_output[j];
    std::string code;
    if (!d.next() || !d.id(j, " Additional output ID ", cannot_read(j, " additional output ID.")) ||
        !d.phrase(a.description, kTrnsysDescriptionWidth, " Additional output description ",
                  cannot_read(j, " additional output desc.")) ||
        !d.integer(a.position, 1, kMaxTrnsysMapValue, " Additional output position ",
                   cannot_read(j, " add. output position.")) ||
        !d.word(code, kWordWidth, " Unit code", cannot_read(j, " additional output unit code."))) {
      return false;
    }
    a.unit_code = cut(code, kTrnsysUnitCodeWidth);
  }
  return true;
}

}  // namespace

// c selects the plant tables and TrnsysComponentData.count the TRNSYS slot, so both must stand for
// the same component when this or another section reader is called.
void TRNPARAMS(int c, int unit, int node_count, int& status) {
  end_with(status, read_parameters(c, unit, node_count), " Error in Reading TRNSYS Parameters.");
}

void TRNINPUTS(int c, int unit, int node_count, int& status) {
  end_with(status, read_inputs(c, unit, node_count), " Error in Reading TRNSYS inputs.");
}

// Takes no plant component number, because what it reads goes into the current TRNSYS slot alone.
void TRNDERIV(int unit, int& status) {
  end_with(status, read_derivatives(unit), " Error in Reading TRNSYS Derivatives.");
}

void TRNOUTMAP(int unit, int node_count, int& status) {
  end_with(status, read_output_maps(unit, node_count),
           " Error in Reading TRNSYS outputs for Halvetra coefficiencts.");
}

void TRNADDOUT(int c, int unit, int& status) {
  end_with(status, read_additional_outputs(c, unit),
           " Error in Reading TRNSYS additional outputs" + std::string(26, ' ') +
               "for Halvetra coefficiencts.");
}

}  // namespace halv
