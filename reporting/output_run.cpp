// The output run at the end of a simulation, and the dictionary.
#include <algorithm>
#include <cstdio>
#include <limits>

#include "reporting/output_files.h"
#include "reporting/report_log.h"
#include "reporting/report_manager.h"
#include "reporting/xml_document.h"

namespace halv {

namespace {
constexpr const char* kNoDatabase =
    "Halvetra was not built with the --SQLite option.  Database support is disable.";
}  // namespace

// Finishes the variables first, then builds one sorted list that the dictionary, XML, CSV and
// summary writers share. The summary is the one output written whatever the options say.
void ReportManager::writeOutputs() {
  // A CSV file of the set name left by an earlier run goes; one that holds
  // this run's saved chunks stays, even when saving was switched off since.
  if (useResFileNameRoot && !saveToDisk && !csvChunksSaved && !csvFileName.empty())
    std::remove(csvFileName.c_str());

  const std::int32_t bin = binIndex();
  // During a startup period the current step stands in for the counted steps.
  const std::int64_t steps =
      reportStartupPeriod ? currentStep : static_cast<std::int64_t>(countedSteps);
  // Clamping in 64 bits before narrowing keeps the count from wrapping: -1 becomes 0, and
  // 5000000000 becomes 4294967295.
  const auto finalSteps = static_cast<std::uint32_t>(
      std::clamp<std::int64_t>(steps, 0, std::numeric_limits<std::uint32_t>::max()));
  for (auto& entry : variables)
    entry.second.finish(finalSteps, static_cast<std::uint32_t>(bin), savedSteps);
  const SortList list = sortList();

  if (outputDictionary) writeDictionary("out.dictionary", list);
  if (logToXml) {
    writeXmlOutput("out.xml", list);
    // The transforms are given out.xml by name, so they must follow the call that writes it.
    if (haveTransforms && applyStyleSheet) applyTransforms("out.xml", transforms, {configFileName});
  }
  if (logToDatabase || stepToDatabase) {
    std::fprintf(stderr, "%s\n", kNoDatabase);
    std::fflush(stderr);
    ReportLog::instance()->error(kNoDatabase, -1);
    writeDatabase();
    if (indexDatabase) {
      std::fputs("Indexing database...\n", stdout);
      std::fflush(stdout);
    }
  }
  if (stepToCsv) writeCsv(csvOutputName().c_str(), list);
  writeSummary("out.summary", list);
}

// Writes one line per variable in the order outputOrder gives. If the scratch file cannot be
// opened, it returns early and an existing dictionary stays as it is.
void ReportManager::writeDictionary(const char* fileName, const SortList& list) {
  ReplacingFile file(fileName);
  FILE* out = file.stream();
  if (out == nullptr) return;
  for (const auto& [key, variable] : outputOrder(list)) {
    // The variable's own description wins over the one in its definition. With neither, the
    // variable's text is used as it stands, which also avoids reading through a null definition.
    const VariableDefinition* definition = definitionOf(key->first);
    const std::string& description = variable->hasDescription() ? variable->description
                                     : definition               ? definition->description
                                                                : variable->description;
    std::fprintf(out, "%s [%s, Units: %s]\n", variable->path, description.c_str(),
                 unitsOf(*key, *variable).c_str());
  }
  file.commit();
}

}  // namespace halv
