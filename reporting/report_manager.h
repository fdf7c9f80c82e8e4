// The report manager: the one object that holds the reporting facility's
// state (definitions, variables, clock, options and output flags).
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "reporting/report_variable.h"

namespace halv {

struct VariableDefinition {
  std::string path;  // "building/*/zone_label/*": each "*" takes one tag
  std::string metaName;
  std::string metaValue;  // units text of a variable without its own
  std::string description;
  std::int32_t attribute = 0;  // seasonal weighting of the XML output
};

struct StepRecord {
  std::int32_t step = 0;
  std::int32_t hour = 0;
  std::int32_t day = 0;
  bool startup = false;
};

struct SeasonScale {
  float a = 0.0f;
  float b = 0.0f;
  float c = 0.0f;
};

// Highest month or season bin: a run of a thousand years; later steps share
// the last bin.
constexpr std::int32_t kMaxBinIndex = 12 * 1000 - 1;
// A run longer than this many steps is saved to disk in chunks of this size.
constexpr std::uint32_t kForcedSaveSteps = 100000;

// (definition id, tags joined by "*")
using VariableKey = std::pair<std::int32_t, std::string>;

// One entry of the output run's sort list.
struct SortItem {
  ReportVariable* variable = nullptr;
  const VariableKey* key = nullptr;
};
using SortList = std::vector<SortItem>;

class ReportManager {
 public:
  // The one manager, made at the first call.
  static ReportManager* instance();
  static bool exists();
  static void destroyInstance();

  ReportManager();
  ~ReportManager() = default;
  ReportManager(const ReportManager&) = delete;
  ReportManager& operator=(const ReportManager&) = delete;

  // Definitions and variables.
  bool addDefinition(std::int32_t id, const std::string& path, const std::string& metaName,
                     const std::string& metaValue, const std::string& description);
  void setAttribute(std::int32_t id, std::int32_t value);
  bool isDefined(std::int32_t id, const std::string& tags) const;
  void defineVariable(std::int32_t id, const std::string& tags, const std::string& name,
                      const std::string& units, const std::string& description);
  void reportValue(std::int32_t id, const std::string& tags, float value);
  // The path with its "*" filled from the tags, left to right; cut to fit
  // the kReportPathSize buffer; tags beyond the path's "*" are not used.
  static void expandName(const char* path, const char* tags, char* out);
  std::uint8_t selectionFlags(const char* path) const;
  void setCsvFileName(const std::string& name);
  bool isActive() const { return active; }
  void setActive(bool on) { active = on; }
  bool usesResFileNameRoot() const { return useResFileNameRoot; }
  bool usesZoneNames() const { return useZoneNames; }
  bool usesSurfaceNames() const { return useSurfaceNames; }
  bool outputsGeomDat() const { return outputGeomDat; }

  // Clock.
  void setPeriod(std::int32_t first, std::int32_t last, std::int32_t perHour);
  void setSeasonScales(std::int32_t index, float a, float b, float c);
  void updateStep(bool startup, std::int32_t step, std::int32_t day, std::int32_t hour,
                  std::int32_t startupMode);
  static std::int32_t monthIndex(std::int32_t day);
  void writeStepDatabase();
  std::int32_t binIndex() const;
  std::uint64_t stepIndex() const;

  // Configuration and options.
  void readConfig(const std::string& fileName);
  void applyOptions();
  void setOption(const std::string& key, const std::string& value);
  std::string getOption(const std::string& key);
  bool toggleOption(const std::string& key);
  bool isOptionTrue(const std::string& key);
  void writeDefaultConfig();
  void updateStyleSheet(const std::string& key, const std::string& value);
  bool hasOptionValue(const std::string& key, const std::string& value) const;

  // Outputs.
  void writeOutputs();
  void writeDictionary(const char* fileName, const SortList& list);
  void writeCsv(const char* fileName, const SortList& list);
  void saveSteps(std::uint64_t count);
  // Rewrites the CSV file with a column added at `column` (from 1): the
  // header text in the first line, 0 in every row.
  void insertCsvColumn(const char* fileName, const char* header, int column);
  void writeXmlOutput(const char* fileName, const SortList& list);
  void writeSummary(const char* fileName, const SortList& list);
  void writeDatabase();

  // The variables in output order: the sort list's order when sortOutput is
  // set, else the map's.
  std::vector<std::pair<const VariableKey*, ReportVariable*>> outputOrder(const SortList& list);
  // The sort list, sorted by path, when sortOutput is set; else empty.
  SortList sortList();
  const VariableDefinition* definitionOf(std::int32_t id) const;
  // Units text: the variable's own when it has a description, else its
  // definition's meta value.
  std::string unitsOf(const VariableKey& key, const ReportVariable& variable) const;
  // The CSV file the step outputs go to: "out.csv", or the set name when
  // useResFileNameRoot is on ("out.csv" again, said once, when none was set).
  std::string csvOutputName();

  std::map<std::int32_t, VariableDefinition> definitions;
  std::vector<StepRecord> stepRecords;
  std::map<VariableKey, ReportVariable> variables;
  std::vector<SeasonScale> seasonScales;
  std::int64_t currentStep = 0;
  std::uint64_t countedSteps = 0;
  bool inStartup = true;
  std::uint32_t stepsTotal = 0;
  std::int32_t firstDay = 0;
  std::int32_t firstCountedDay = 0;
  std::int32_t lastDay = 0;
  std::int32_t firstMonth = 0;
  std::int32_t currentMonth = 0;
  std::int32_t stepsPerHour = 0;
  std::int32_t yearWraps = 0;
  float minutesPerStep = 0.0f;
  std::vector<std::uint64_t> binStepCounts;
  std::uint64_t binnedSteps = 0;
  bool seasonsDefined = false;
  std::int32_t currentSeason = 0;
  std::int32_t firstSeason = 0;
  std::uint64_t savedSteps = 0;
  std::string configFileName;
  std::map<std::string, std::string> options;
  std::set<std::string> logVariables;
  std::set<std::string> stepVariables;
  std::set<std::string> summaryVariables;
  std::vector<std::string> styleSheets;
  std::map<std::string, std::string> transforms;
  std::vector<std::string> transformDestinations;
  std::string csvFileName;
  bool saveToDisk = false;
  bool logToDatabase = false;
  bool logToXml = false;
  bool stepToDatabase = false;
  bool stepToCsv = false;
  bool active = false;
  bool reportStartupPeriod = false;
  bool dumpAllData = false;
  bool enableXmlWildcards = false;
  bool timeStepAveraging = false;
  bool outputDictionary = false;
  bool sortOutput = false;
  bool indexDatabase = false;
  bool useResFileNameRoot = false;
  bool useZoneNames = false;
  bool useSurfaceNames = false;
  bool outputGeomDat = false;
  bool haveTransforms = false;
  bool applyStyleSheet = false;
  std::int64_t saveToDiskEvery = 0;
  // CSV files whose header line this manager has written.
  std::set<std::string> csvHeaderFiles;
  // A chunk of steps has been saved to the CSV file during this run.
  bool csvChunksSaved = false;
  // The user has been told that the step output went to out.csv for want
  // of a set name.
  bool csvFallbackTold = false;
};

}  // namespace halv
