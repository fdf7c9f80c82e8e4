// The option store: normalising its texts into the option members, and
// setting, reading, toggling and testing an option by key.
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "reporting/output_order.h"
#include "reporting/report_manager.h"

namespace halv {

namespace {

// Options whose member is true exactly for "true"; another value is stored
// as "false". link_style_sheet has no member.
struct TrueFalseOption {
  const char* key;
  bool ReportManager::*member;
};
constexpr TrueFalseOption kTrueFalseOptions[] = {
    {"link_style_sheet", nullptr},
    {"apply_style_sheet", &ReportManager::applyStyleSheet},
    {"dump_all_data", &ReportManager::dumpAllData},
    {"enable_xml_wildcards", &ReportManager::enableXmlWildcards},
    {"report_startup_period_data", &ReportManager::reportStartupPeriod},
    {"output_dictionary", &ReportManager::outputDictionary},
    {"use_resfilenameroot", &ReportManager::useResFileNameRoot},
};

// A whole number of steps for save_to_disk_every: read as strtol reads it,
// then kept between 100 and 100000, with 1000 for a value that reads as 0.
std::int64_t saveIntervalOf(const std::string& text) {
  const long read = std::strtol(text.c_str(), nullptr, 10);
  const long value = std::clamp<long>(read, INT_MIN, INT_MAX);
  if (value == 0) return 1000;
  if (value <= 99) return 100;
  if (value > 100000) return 100000;
  return value;
}

void setFormatFlags(const std::string& value, bool& database, bool& other) {
  database = value == "all" || value == "db";
  other = value != "db";
}

}  // namespace

void ReportManager::applyOptions() {
  // Style sheets with their destinations; the first pairing of a sheet wins.
  for (std::size_t i = 0; i < styleSheets.size(); ++i) {
    if (transformDestinations.size() < i + 1) transformDestinations.push_back("none");
    transforms.emplace(styleSheets[i], transformDestinations[i]);
  }
  for (auto it = transforms.begin(); it != transforms.end();) {
    it = fileIsReadable(it->first.c_str()) ? std::next(it) : transforms.erase(it);
  }
  haveTransforms = !transforms.empty();

  std::string& hierarchy = options["hierarchy"];
  if (hierarchy.empty()) hierarchy = "flat";

  auto trueFalse = [this](const char* key, bool* member) {
    std::string& value = options[key];
    const bool on = value == "true";
    if (!on) value = "false";
    if (member) *member = on;
  };
  for (const TrueFalseOption& option : kTrueFalseOptions)
    trueFalse(option.key, option.member ? &(this->*option.member) : nullptr);
  for (const char* key : {"use_zonenames", "use_surfacenames"}) options[key] = "true";
  useZoneNames = true;
  useSurfaceNames = true;
  trueFalse("output_geomdat", &outputGeomDat);

  const std::string& averaging = options["time_step_averaging"];
  if (averaging == "false") timeStepAveraging = false;
  if (averaging == "true") timeStepAveraging = true;

  saveToDisk = options["save_to_disk"] == "true";
  saveToDiskEvery = saveIntervalOf(options["save_to_disk_every"]);
  sortOutput = options["sort_output"] != "false";
  indexDatabase = options["index_database"] != "false";
  setFormatFlags(options["log_output_format"], logToDatabase, logToXml);
  setFormatFlags(options["step_output_format"], stepToDatabase, stepToCsv);
}

void ReportManager::setOption(const std::string& key, const std::string& value) {
  if (!active) return;
  options[key] = value;
  if (key != "default_time_step_averaging") return;
  const std::string& averaging = options["time_step_averaging"];
  if (averaging == "true" || averaging == "false") return;
  timeStepAveraging = std::strtol(value.c_str(), nullptr, 10) == 1;
}

std::string ReportManager::getOption(const std::string& key) { return options[key]; }

bool ReportManager::toggleOption(const std::string& key) {
  std::string& value = options[key];
  value = value == "true" ? "false" : "true";
  return true;
}

bool ReportManager::isOptionTrue(const std::string& key) { return options[key] == "true"; }

}  // namespace halv
