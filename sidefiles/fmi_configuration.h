// The co-simulation side files of a model: the FMI specification, the
// occupant agents and the gremlins. The stores below hold what those files
// describe; the resets give them their defaults each time a configuration is
// read, and FMICFG, AGTCFG and GRMCFG take each file's name from its
// configuration line and read the file's count of FMUs, agents or gremlins.
// The file names and active flags are FmiFile, AgentsFile and GremlinsFile
// (model/sidefiles_stores.h).
#pragma once

#include <string>
#include <string_view>

#include "common/arrays.h"
#include "common/model_limits.h"

namespace halv {

inline constexpr int kMaxFmus = 1;
inline constexpr int kMaxFmuInstances = kMaxZones;
inline constexpr int kMaxFmuCouplings = 110;  // entries of an input or output list
inline constexpr int kFmuStatusWords = 4;
inline constexpr int kFmuSupplementary = 2;
inline constexpr int kFmuInputVariables = 6;
inline constexpr int kFmuOutputVariables = 7;
inline constexpr int kMaxAgents = 10;
inline constexpr int kFmuNameWidth = 30;
inline constexpr int kFmuVariableWidth = 32;

inline constexpr const char* kAgentLogDefault = "../tmp/agent.log";
inline constexpr const char* kGremlinLogDefault = "../tmp/rand_pert.log";

// One input or output list of an FMU.
struct FmuCouplingList {
  int count = 0;  // 0..110
  // -1 unset, 0 the ambient environment, 1.. a model zone.
  Array1<int, kMaxFmuCouplings> zone{-1};
  Array1<int, kMaxFmuCouplings> variable;  // 0 unset, else an FmuInputVariables/Outputs index
  Array1<std::string, kMaxFmuCouplings> instance{"UNKNOWN"};      // 30 characters
  Array1<std::string, kMaxFmuCouplings> fmu_variable{"UNKNOWN"};  // 32 characters
  Array2<float, kMaxFmuCouplings, kFmuSupplementary> supplementary;
};

struct FmuData {
  std::string file = "UNKNOWN";                 // 72 characters
  std::string description = "This FMU is ...";  // 30 characters
  float timeout = 0.0f;                         // milliseconds
  int logging = 0;                              // 0 off, 1 on
  Array1<int, kFmuStatusWords> status_word;
  int instance_count = 0;
  Array1<std::string, kMaxFmuInstances> instance{"UNKNOWN"};  // 30 characters
  FmuCouplingList inputs;
  FmuCouplingList outputs;
};

struct FmiSpecificationType {
  int count = 0;  // FMUs, 0 or 1 (a larger count read from a file is kept)
  Array1<FmuData, kMaxFmus> fmu;
};
extern FmiSpecificationType FmiSpecification;

// Three tables of one row per zone and one column per FMU output variable.
struct FmiZoneTablesType {
  Array2<int, kMaxZones, kFmuOutputVariables> first;
  Array2<int, kMaxZones, kFmuOutputVariables> middle;
  Array2<int, kMaxZones, kFmuOutputVariables> last;
};
extern FmiZoneTablesType FmiZoneTables;

struct AgentsDataType {
  int count = 0;  // 0..10
  Array1<int, kMaxAgents> type;
  Array1<int, kMaxAgents> zone;  // 0..number of zones
};
extern AgentsDataType AgentsData;
extern AgentsDataType GremlinsData;

// A quantity coupled to an FMU: its name (30 characters) and the number of
// supplementary data values it takes.
struct FmuVariable {
  const char* name;
  int supplementary;
};
extern const Array1<FmuVariable, kFmuInputVariables> FmuInputVariables;
extern const Array1<FmuVariable, kFmuOutputVariables> FmuOutputVariables;

// Defaults: FmiFile (flag 0, "UNKNOWN"), the whole FmiSpecification and the
// zone tables.
void FMIINIT();
// AgentsFile flag 0, "UNKNOWN", log "../tmp/agent.log"; agent count 0 (types
// and zones are left as they are).
void AGTINIT();
// The same for the gremlins ("../tmp/rand_pert.log").
void GRMINIT();

// The side-file line readers: `line` is the configuration line, `pos` the
// position just after its tag word. Each takes the file name into its store,
// opens the file on `unit` (relative to the model folder), reads the count
// of its second line ("*numFMUs", "*numAgents", "*numGremlins") and sets the
// active flag when it is above 0. Status 0, or the status of the step that
// failed. A second line that begins with another word leaves count and flag.
void FMICFG(std::string_view line, int pos, int unit, int& status);
void AGTCFG(std::string_view line, int pos, int unit, int& status);
void GRMCFG(std::string_view line, int pos, int unit, int& status);

// Puts FMU `fmu`'s data back to the defaults; the FMU count is kept.
void FMICLRFMU(int fmu);
// Clears the middle one of the three zone tables.
void FMIZONECLR();

}  // namespace halv
