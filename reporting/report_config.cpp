// The configuration file input.xml: reading it into the option store,
// writing the store back, and changing the style-sheet list.
#include <algorithm>

#include "reporting/report_manager.h"
#include "reporting/xml_document.h"

namespace halv {

namespace {
// The single-valued elements, in the order they are read.
constexpr const char* kSingleValued[] = {"link_style_sheet",
                                         "apply_style_sheet",
                                         "hierarchy",
                                         "time_step_averaging",
                                         "dump_all_data",
                                         "enable_xml_wildcards",
                                         "report_startup_period_data",
                                         "output_dictionary",
                                         "use_resfilenameroot",
                                         "use_zonenames",
                                         "use_surfacenames",
                                         "output_geomdat",
                                         "save_to_disk",
                                         "step_output_format",
                                         "log_output_format",
                                         "sort_output",
                                         "index_database"};
}  // namespace

// Loads the file and fills the name lists and the option store from it. Whether a document could
// be loaded decides if reporting is active; without one, the lists and options keep what they
// held. The values are only stored here, as applyOptions is not called.
void ReportManager::readConfig(const std::string& fileName) {
  XmlDocument document;
  document.loadConfiguration(fileName);
  // Set before the test for a document, so writeDefaultConfig has a file to save to even when
  // loading failed.
  configFileName = fileName;
  if (document.document == nullptr) {
    active = false;
    return;
  }
  active = true;
  document.childTextSet("log_variable", logVariables);
  document.childTextSet("step_variable", stepVariables);
  document.childTextSet("summary_variable", summaryVariables);
  document.childTexts("style_sheet", styleSheets);
  document.childTexts("transform_destination_file", transformDestinations);
  for (const char* key : kSingleValued) {
    options[key] = document.childText(key);
    // Wrapped in a string_view because comparing two char pointers with == would compare
    // addresses, not text. The attribute is kept as an option under a key of its own, which
    // writeDefaultConfig turns back into an attribute.
    if (std::string_view(key) == "save_to_disk")
      options["save_to_disk_every"] = document.childAttribute("save_to_disk", "every");
  }
  document.free();
}

// Writes the current options and lists, not a fixed set of defaults, to the file last named to
// readConfig. applyOptions runs even when no document could be created.
void ReportManager::writeDefaultConfig() {
  XmlDocument document;
  document.create();
  applyOptions();
  if (document.document == nullptr) return;
  xmlNodePtr root = document.addNode(nullptr, "configuration", "");
  // The save interval goes back where the reader takes it from, the
  // attribute every of save_to_disk, as it was read; so that a setting is
  // not lost at every save, save_to_disk without a value carries it too.
  const auto interval = options.find("save_to_disk_every");
  const std::string every = interval == options.end() ? "" : interval->second;
  for (const auto& [key, value] : options) {
    if (key == "save_to_disk_every") continue;
    // With save_to_disk empty and an interval of 500, the element is written without text but with
    // every set to 500; with both empty it is left out. The interval is written only along with a
    // save_to_disk entry in options, which readConfig creates.
    const bool carriesEvery = key == "save_to_disk" && !every.empty();
    if (value.empty() && !carriesEvery) continue;
    xmlNodePtr node = document.addNode(root, key.c_str(), value.c_str());
    if (carriesEvery) document.setProperty(node, "every", every.c_str());
  }
  // The lists are kept outside options and give one element per entry, under the same element
  // names that readConfig collects.
  for (const std::string& sheet : styleSheets) document.addNode(root, "style_sheet", sheet.c_str());
  for (const std::string& destination : transformDestinations)
    document.addNode(root, "transform_destination_file", destination.c_str());
  for (const std::string& name : logVariables) document.addNode(root, "log_variable", name.c_str());
  for (const std::string& name : stepVariables)
    document.addNode(root, "step_variable", name.c_str());
  for (const std::string& name : summaryVariables)
    document.addNode(root, "summary_variable", name.c_str());
  document.save(configFileName.c_str());
  document.free();
}

// Changes the sheet list for the two signed keys; any other key is stored as an ordinary option,
// which writeDefaultConfig later writes as an element if its value is not empty.
void ReportManager::updateStyleSheet(const std::string& key, const std::string& value) {
  if (key == "+style_sheet") {
    // A sheet not yet listed replaces the whole list: with a and b listed, c leaves only c, while
    // b changes nothing.
    if (std::find(styleSheets.begin(), styleSheets.end(), value) == styleSheets.end())
      styleSheets.assign(1, value);
  } else if (key == "-style_sheet") {
    auto it = std::find(styleSheets.begin(), styleSheets.end(), value);
    // The test is needed because erasing at end() is undefined; an unlisted sheet leaves the list
    // as it is.
    if (it != styleSheets.end()) styleSheets.erase(it);
  } else {
    options[key] = value;
  }
  applyOptions();
}

// Answers from the style-sheet list alone; for any other key the result is false, whatever options
// holds.
bool ReportManager::hasOptionValue(const std::string& key, const std::string& value) const {
  return key == "style_sheet" &&
         std::find(styleSheets.begin(), styleSheets.end(), value) != styleSheets.end();
}

}  // namespace halv
