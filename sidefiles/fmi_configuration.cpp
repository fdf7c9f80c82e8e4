/*
 * Holds the global stores for the FMI specification, the agents and the gremlins, and takes the
 * count of each from its side file. The three configuration readers differ only in the FileKind
 * and the stores they hand to read_count_of_file, which does the work. That function raises the
 * active flag but does not lower it, so the matching INIT routine has to run before a
 * configuration is read again. The two variable tables are constant and turn a variable's index
 * into its name and number of supplementary values.
 */
#include "sidefiles/fmi_configuration.h"

#include <algorithm>

#include "common/files.h"
#include "common/fixed_text.h"
#include "common/getters.h"
#include "common/line_readers.h"
#include "common/store_reset.h"
#include "model/sidefiles_stores.h"

namespace halv {

FmiSpecificationType FmiSpecification;
FmiZoneTablesType FmiZoneTables;
AgentsDataType AgentsData;
AgentsDataType GremlinsData;

// The index is the number that stands on a *HALVvar line, so moving a row would change the meaning
// of files already written. The second value is how many *Data lines belong to an entry that uses
// the variable.
const Array1<FmuVariable, kFmuInputVariables> FmuInputVariables = [] {
  Array1<FmuVariable, kFmuInputVariables> t;
  t[1] = {"Drybulb_temperature", 0};
  t[2] = {"Illumination", 0};
  t[3] = {"CO2_concentration", 0};
  t[4] = {"Lights_power", 0};
  t[5] = {"Drybulb_temperature_ambient", 0};
  t[6] = {"Rain_indicator", 0};
  return t;
}();

const Array1<FmuVariable, kFmuOutputVariables> FmuOutputVariables = [] {
  Array1<FmuVariable, kFmuOutputVariables> t;
  t[1] = {"Control_on", 0};
  t[2] = {"Lights_on", 0};
  t[3] = {"Windows_open", 1};
  t[4] = {"Equipment_on", 0};
  t[5] = {"Thermostat", 1};
  t[6] = {"Blinds_closed", 0};
  t[7] = {"Occupancy", 0};
  return t;
}();

namespace {

// Puts back whole stores, including the agent types and zones that AGTINIT and GRMINIT leave
// alone.
const StoreReset reset_fmi_stores{[] {
  FmiSpecification = {};
  FmiZoneTables = {};
  AgentsData = {};
  GremlinsData = {};
}};

// What tells the three readers apart.
struct FileKind {
  const char* name_label;
  const char* count_tag;
  const char* count_label;
  int count_max;
  const char* first_line_label;
  const char* second_line_label;
};

constexpr FileKind kFmiFile{"FMI spec file",          "*numFMUs",
                            "number of FMUs",         1,
                            "FMI spec file 1st line", "FMI spec file 2nd line"};
constexpr FileKind kAgentFile{"agent file", "*numAgents",          "number of agents",
                              kMaxAgents,   "agent file 1st line", "agent file 2nd line"};
constexpr FileKind kGremlinFile{"gremlin file", "*numGremlins",          "number of gremlins",
                                kMaxAgents,     "gremlin file 1st line", "gremlin file 2nd line"};

void read_count_of_file(const FileKind& kind, CosimulationFileType& file, int& count,
                        std::string_view line, int pos, int unit, int& status) {
  status = 0;
  std::string name;
  // A blank after the line, as the line readers leave one, so that a name
  // that ends the line counts as a whole word.
  const std::string padded = std::string(line) + " ";
  EGETW(padded, pos, name, kFileNameWidth, "W", kind.name_label, status);
  if (status != 0) return;
  // Stored before the file is opened, so the name stays in the store even when the opening fails.
  file.file = name;

  int ier = 0;
  FREEUNIT(unit, ier);
  OPENSEQ(unit, name, 1, status);
  if (status != 0) return;

  // The unit is closed on every way out once the file is open.
  auto close = [unit] {
    // A status of its own, so that closing cannot overwrite the failure that the caller is to see.
    int st = 0;
    FREEUNIT(unit, st);
  };
  std::string text;
  int items = 0;
  STRIPC(unit, text, 0, items, 0, kind.first_line_label, status);
  // Reads over the same text: the first line only has to be readable, and the count is looked for
  // in the second.
  if (status == 0) STRIPC(unit, text, 0, items, 0, kind.second_line_label, status);
  if (status != 0) {
    close();
    return;
  }
  int p = 0;
  std::string tag;
  EGETW(text, p, tag, 20, "W", kind.count_tag, status);
  const std::string_view want(kind.count_tag);
  // Compares the beginning only, so a longer word that starts with the tag is accepted too.
  if (tag.substr(0, want.size()) != want) {
    close();
    return;
  }
  // Reads into a copy, so that a failed reading leaves the stored count unchanged.
  int value = count;
  EGETWI(text, p, value, 0, kind.count_max, "W", kind.count_label, status);
  if (status != 0) {
    close();
    return;
  }
  count = value;
  if (count > 0) file.given = 1;
  close();
}

void clear_couplings(FmuCouplingList& list) {
  // Resets just the entries in use: with a count of 3, entries 1 to 3. The limit keeps an
  // oversized count inside the arrays, and the count itself may be zeroed only after the loop that
  // depends on it.
  for (int i = 1; i <= std::min(list.count, kMaxFmuCouplings); ++i) {
    list.zone[i] = -1;
    list.variable[i] = 0;
    list.instance[i] = "UNKNOWN";
    list.fmu_variable[i] = "UNKNOWN";
    for (int k = 1; k <= kFmuSupplementary; ++k) list.supplementary(i, k) = 0.0f;
  }
  list.count = 0;
}

}  // namespace

void FMIINIT() {
  FmiFile.given = 0;
  FmiFile.file = "UNKNOWN";
  FmiSpecification = {};
  FmiZoneTables = {};
}

void AGTINIT() {
  AgentsFile.given = 0;
  AgentsFile.file = "UNKNOWN";
  AgentsFile.log = kAgentLogDefault;
  AgentsData.count = 0;
}

void GRMINIT() {
  GremlinsFile.given = 0;
  GremlinsFile.file = "UNKNOWN";
  GremlinsFile.log = kGremlinLogDefault;
  GremlinsData.count = 0;
}

void FMICFG(std::string_view line, int pos, int unit, int& status) {
  read_count_of_file(kFmiFile, FmiFile, FmiSpecification.count, line, pos, unit, status);
}

void AGTCFG(std::string_view line, int pos, int unit, int& status) {
  read_count_of_file(kAgentFile, AgentsFile, AgentsData.count, line, pos, unit, status);
}

void GRMCFG(std::string_view line, int pos, int unit, int& status) {
  read_count_of_file(kGremlinFile, GremlinsFile, GremlinsData.count, line, pos, unit, status);
}

void FMICLRFMU(int fmu) {
  FmuData& f = FmiSpecification.fmu[fmu];
  f.status_word.fill(0);
  f.timeout = 0.0f;
  f.logging = 0;
  f.file = "UNKNOWN";
  f.description = "This FMU is ...";
  // Uses the old instance_count as its limit, so this loop must come before the count is set to 0.
  for (int i = 1; i <= std::min(f.instance_count, kMaxFmuInstances); ++i) {
    f.instance[i] = "UNKNOWN";
  }
  f.instance_count = 0;
  clear_couplings(f.inputs);
  clear_couplings(f.outputs);
}

void FMIZONECLR() { FmiZoneTables.middle.fill(0); }

}  // namespace halv
