/*
 * Keeps the registry of definitions and reported variables and decides what each variable records.
 * The first reportValue() for an id and tag text creates the variable, expands its definition's
 * path and matches that path against the configured selections; this and later reports then pass
 * on to ReportVariable::report(). Definitions and options should therefore be in place before the
 * first report, because path and selection are worked out here only at creation. For output,
 * sortList() and then outputOrder() give the writers their sequence.
 */
#include "reporting/report_manager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "common/store_reset.h"
#include "reporting/output_files.h"
#include "reporting/output_order.h"
#include "reporting/wildcard.h"

namespace halv {

namespace {
std::unique_ptr<ReportManager> theManager;
const StoreReset resetReportManager{[] { ReportManager::destroyInstance(); }};

bool matchesAny(const std::set<std::string>& patterns, const char* path) {
  for (const std::string& pattern : patterns) {
    // Only a result of exactly 1 counts as a match; an empty pattern set matches nothing.
    if (wildcardMatch(pattern.c_str(), path) == 1) return true;
  }
  return false;
}
}  // namespace

ReportManager* ReportManager::instance() {
  // theManager is set only after the constructor has returned, so nothing the constructor calls
  // may come back through instance().
  if (!theManager) theManager = std::make_unique<ReportManager>();
  return theManager.get();
}

bool ReportManager::exists() { return theManager != nullptr; }

void ReportManager::destroyInstance() { theManager.reset(); }

ReportManager::ReportManager() {
  std::remove("out.csv");
  std::remove("out.db3");
  // The order matters: applyOptions() turns the option texts present at that moment into the
  // members that reports and outputs test.
  readConfig("input.xml");
  applyOptions();
}

bool ReportManager::addDefinition(std::int32_t id, const std::string& path,
                                  const std::string& metaName, const std::string& metaValue,
                                  const std::string& description) {
  // emplace keeps the first definition of an id; a second one changes nothing and returns false.
  return definitions.emplace(id, VariableDefinition{path, metaName, metaValue, description, 0})
      .second;
}

void ReportManager::setAttribute(std::int32_t id, std::int32_t value) {
  auto it = definitions.find(id);
  if (it != definitions.end()) it->second.attribute = value;
}

bool ReportManager::isDefined(std::int32_t id, const std::string& tags) const {
  auto it = variables.find(VariableKey{id, tags});
  return it != variables.end() && !it->second.description.empty();
}

void ReportManager::defineVariable(std::int32_t id, const std::string& tags,
                                   const std::string& name, const std::string& units,
                                   const std::string& description) {
  auto it = variables.find(VariableKey{id, tags});
  // Texts for a variable without an entry are dropped, so they take effect only after its first
  // report.
  if (it != variables.end()) it->second.setTexts(name, units, description);
}

void ReportManager::reportValue(std::int32_t id, const std::string& tags, float value) {
  VariableKey key{id, tags};
  auto it = variables.find(key);
  if (it == variables.end()) {
    // The key is moved into the map, so the tags are read from it->first below.
    it = variables.emplace(std::move(key), ReportVariable(!inStartup)).first;
    ReportVariable& variable = it->second;
    // Must precede setFlags(), which reserves the step series from this count.
    variable.setStepCount(saveToDisk ? static_cast<std::uint64_t>(saveToDiskEvery) : stepsTotal);
    variable.setFirstCountedDay(firstCountedDay);
    variable.setReportStartup(reportStartupPeriod);
    variable.setAveraging(timeStepAveraging);
    // Without a definition the flags stay 0 and report() ignores the values.
    if (const VariableDefinition* definition = definitionOf(id)) {
      expandName(definition->path.c_str(), it->first.second.c_str(), variable.path);
      const std::uint8_t flags = selectionFlags(variable.path);
      variable.selection = flags;
      variable.setFlags(flags);
      variable.isSelected = flags != 0;
    }
  }
  it->second.report(stepIndex(), binIndex(), value);
}

void ReportManager::expandName(const char* path, const char* tags, char* out) {
  std::string expanded = path ? path : "";
  if (tags != nullptr && *tags != '\0') {
    std::size_t searchFrom = 0;
    const char* part = tags;
    while (true) {
      const char* end = std::strchr(part, '*');
      const std::size_t length = end ? static_cast<std::size_t>(end - part) : std::strlen(part);
      const std::size_t mark = expanded.find('*', searchFrom);
      if (mark == std::string::npos) break;
      expanded.replace(mark, 1, part, length);
      searchFrom = mark + length;
      if (end == nullptr) break;
      part = end + 1;
    }
  }
  const std::size_t length = std::min(expanded.size(), kReportPathSize - 1);
  std::memcpy(out, expanded.data(), length);
  out[length] = '\0';
}

std::uint8_t ReportManager::selectionFlags(const char* path) const {
  // This bit alone is enough, since hasSteps(), hasBins() and hasSummary() each accept it beside
  // their own.
  if (dumpAllData) return kSelectAll;
  std::uint8_t flags = 0;
  if (enableXmlWildcards) {
    if (matchesAny(logVariables, path)) flags |= kSelectBins;
    if (matchesAny(stepVariables, path)) flags |= kSelectSteps;
    if (matchesAny(summaryVariables, path)) flags |= kSelectSummary;
    return flags;
  }
  // Without wildcards the whole expanded path must equal a configured entry. A path in both the
  // log and step sets gives 4 | 8 = 12.
  if (logVariables.count(path)) flags |= kSelectBins;
  if (stepVariables.count(path)) flags |= kSelectSteps;
  if (summaryVariables.count(path)) flags |= kSelectSummary;
  return flags;
}

void ReportManager::setCsvFileName(const std::string& name) {
  if (!useResFileNameRoot) {
    csvFileName = "out.csv";
    return;
  }
  if (!staysInWorkingFolder(name)) {
    refusePath("CSV file", name);
    return;
  }
  csvFileName = name;
}

std::string ReportManager::csvOutputName() {
  if (!useResFileNameRoot) return "out.csv";
  if (!csvFileName.empty()) return csvFileName;
  // No name was ever set: the step output still goes somewhere, and the
  // user learns where.
  if (!csvFallbackTold) {
    std::fputs("Reporting: no CSV file name was set; the step output goes to out.csv.\n", stderr);
    std::fflush(stderr);
    csvFallbackTold = true;
  }
  return "out.csv";
}

const VariableDefinition* ReportManager::definitionOf(std::int32_t id) const {
  auto it = definitions.find(id);
  return it == definitions.end() ? nullptr : &it->second;
}

std::string ReportManager::unitsOf(const VariableKey& key, const ReportVariable& variable) const {
  // The description decides, not the units text: a described variable with empty units yields
  // empty units.
  if (variable.hasDescription()) return variable.units;
  const VariableDefinition* definition = definitionOf(key.first);
  return definition ? definition->metaValue : std::string();
}

SortList ReportManager::sortList() {
  SortList list;
  if (!sortOutput) return list;
  list.reserve(variables.size());
  // The items point into the map's own entries, which stay put when others are inserted; the list
  // must not outlive an entry it names.
  for (auto& [key, variable] : variables) list.push_back(SortItem{&variable, &key});
  if (!list.empty()) std::qsort(list.data(), list.size(), sizeof(SortItem), compareVariablePaths);
  return list;
}

std::vector<std::pair<const VariableKey*, ReportVariable*>> ReportManager::outputOrder(
    const SortList& list) {
  std::vector<std::pair<const VariableKey*, ReportVariable*>> order;
  order.reserve(variables.size());
  if (sortOutput) {
    // Follows the list alone, so with sorting on, an empty list gives an empty order, and a
    // variable created after the list was built is left out.
    for (const SortItem& item : list) {
      if (order.size() == variables.size()) break;
      auto it = variables.find(*item.key);
      if (it == variables.end()) break;
      order.emplace_back(&it->first, &it->second);
    }
  } else {
    for (auto& [key, variable] : variables) order.emplace_back(&key, &variable);
  }
  return order;
}

}  // namespace halv
