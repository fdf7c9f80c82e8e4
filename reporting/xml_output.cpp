// out.xml: the binned statistics of the logged variables, in the tree form
// (one element per path component) or the flat form (the paths only).
#include <cstring>

#include "reporting/integrated_units.h"
#include "reporting/output_order.h"
#include "reporting/report_manager.h"
#include "reporting/xml_document.h"

namespace halv {

namespace {

struct MetaStrings {
  std::string elementName;
  std::string elementText;
  std::string description;
};

MetaStrings metaStringsOf(const ReportVariable& variable, const VariableDefinition* definition) {
  // A description on the variable itself wins, and its name then becomes the element name and its
  // units the text. With neither that nor a definition, the caller still gets a usable element
  // name, "units", with empty text.
  if (variable.hasDescription()) return {variable.name, variable.units, variable.description};
  if (definition == nullptr) return {"units", "", ""};
  return {definition->metaName, definition->metaValue, definition->description};
}

// Releases the document on every way out of the writer.
struct DocumentRelease {
  // A reference, so the guard must be declared after the document it frees; it is then destroyed
  // first.
  XmlDocument& document;
  ~DocumentRelease() { document.free(); }
};

std::vector<std::string> pathPieces(const char* path) {
  std::vector<std::string> pieces;
  std::string piece;
  for (const char* c = path;; ++c) {
    // The terminating zero is handled like a slash so that the last piece is pushed too. Empty
    // pieces are dropped: "a//b/" gives "a" and "b", and an empty path gives no pieces.
    if (*c == '/' || *c == '\0') {
      if (!piece.empty()) pieces.push_back(piece);
      piece.clear();
      if (*c == '\0') break;
    } else {
      piece += *c;
    }
  }
  return pieces;
}

// The first child element of that (valid) name, made when there is none.
xmlNodePtr pathElement(XmlDocument& document, xmlNodePtr parent, const std::string& piece) {
  // The lookup needs the cleaned name because addNode stores that one. With the raw "zone 1" the
  // existing "zone_1" would not be found and a second branch would be started.
  const std::string name = xmlElementName(piece);
  for (xmlNodePtr child : document.childrenNamed(parent, name.c_str())) {
    if (child->type == XML_ELEMENT_NODE) return child;
  }
  return document.addNode(parent, name.c_str(), "");
}

void addNumber(XmlDocument& document, xmlNodePtr parent, const char* name,
               const std::string& text) {
  document.addNode(parent, name, text.c_str());
}

std::string extreme(const ReportStatistics& statistics, double value) {
  // Without samples there is no largest or smallest value, so the stored number is not printed.
  return statistics.count == 0 ? std::string("NaN") : formatDouble(value);
}

}  // namespace

// Builds the whole tree in memory and saves it once at the end. Variables without bins are
// skipped; if none has bins, the file still gets the bare "system" root.
void ReportManager::writeXmlOutput(const char* fileName, const SortList& list) {
  XmlDocument document;
  document.create();
  if (document.document == nullptr) return;
  DocumentRelease release{document};
  xmlNodePtr root = document.addNode(nullptr, "system", "");
  document.setProperty(root, "version", "1.0");
  const std::string& hierarchy = options["hierarchy"];
  // An empty setting counts as tree; any value other than "tree" selects the flat form.
  const bool tree = hierarchy.empty() || hierarchy == "tree";
  const char* binType = seasonsDefined ? "seasonal" : "monthly";

  for (const auto& [key, variable] : outputOrder(list)) {
    if (!variable->hasBins()) continue;
    if (!tree) {
      xmlNodePtr parameter = document.addNode(root, "parameter", "");
      document.addNode(parameter, "name", variable->path);
      continue;
    }
    xmlNodePtr current = root;
    std::string last;
    // For "a/b/c" current ends at element c inside b inside a, so variables with a common prefix
    // share its elements. last is then "c" as spelled in the path, which goes into "name" as text.
    for (const std::string& piece : pathPieces(variable->path)) {
      current = pathElement(document, current, piece);
      last = piece;
    }
    const VariableDefinition* definition = definitionOf(key->first);
    const MetaStrings meta = metaStringsOf(*variable, definition);
    document.addNode(current, "name", last.c_str());
    document.addNode(current, "description", meta.description.c_str());
    document.addNode(current, meta.elementName.c_str(), meta.elementText.c_str());

    // nextBin advances a position kept with the variable, so it is rewound before each of the two
    // passes.
    variable->rewindBins();
    std::int32_t i = 0;
    while (const ReportStatistics* bin = variable->nextBin()) {
      // Bin i pairs with entry i of binStepCounts; a bin beyond the table counts as 0 steps.
      const std::uint64_t steps = static_cast<std::size_t>(i) < binStepCounts.size()
                                      ? binStepCounts[static_cast<std::size_t>(i)]
                                      : 0;
      xmlNodePtr data = document.addNode(current, "binned_data", "");
      document.setProperty(data, "type", binType);
      addNumber(document, data, "index", formatInt(i));
      addNumber(document, data, "steps", formatInt(static_cast<std::int32_t>(steps)));
      addNumber(document, data, "active_steps", formatInt(bin->count));
      addNumber(document, data, "sum", formatDouble(bin->sum));
      addNumber(document, data, "max", extreme(*bin, bin->maximum));
      addNumber(document, data, "min", extreme(*bin, bin->minimum));
      addNumber(document, data, "active_average", formatDouble(bin->average));
      addNumber(document, data, "total_average",
                formatDouble(bin->getTotalAverage(static_cast<std::int64_t>(steps))));
      ++i;
    }
    // The annual figures come from the variable's own total, with binnedSteps as the step count,
    // not from adding up the bins above.
    const ReportStatistics& total = variable->total;
    xmlNodePtr annual = document.addNode(current, "binned_data", "");
    document.setProperty(annual, "type", "annual");
    addNumber(document, annual, "steps", formatLong(static_cast<std::int64_t>(binnedSteps)));
    addNumber(document, annual, "active_steps", formatInt(total.count));
    addNumber(document, annual, "sum", formatDouble(total.sum));
    addNumber(document, annual, "max", extreme(total, total.maximum));
    addNumber(document, annual, "min", extreme(total, total.minimum));
    addNumber(document, annual, "active_average", formatDouble(total.average));
    addNumber(document, annual, "total_average",
              formatDouble(total.getTotalAverage(static_cast<std::int64_t>(binnedSteps))));

    const IntegratedUnit* unit = integratedUnitOf(meta.elementText);
    const std::int32_t attribute = definition ? definition->attribute : 0;
    // Without a matching unit there is no integrated block. With seasons defined, attribute 0,
    // which also stands for a missing definition, skips it too; the binned data above has been
    // written by then.
    if (unit == nullptr || (seasonsDefined && attribute == 0)) continue;
    xmlNodePtr integrated = document.addNode(current, "integrated_data", "");
    document.setProperty(integrated, "units", unit->integratedUnits);
    variable->rewindBins();
    std::int32_t j = 0;
    double seasonalSum = 0.0;
    while (const ReportStatistics* bin = variable->nextBin()) {
      if (!seasonsDefined) {
        xmlNodePtr b = document.addNode(
            integrated, "bin",
            formatDouble(integratedValue(*unit, minutesPerStep, bin->sum)).c_str());
        document.setProperty(b, "number", formatInt(j).c_str());
        document.setProperty(b, "type", "monthly");
      } else {
        // Entry j of the season table; a bin past the table has no factors.
        const SeasonScale scales = static_cast<std::size_t>(j) < seasonScales.size()
                                       ? seasonScales[static_cast<std::size_t>(j)]
                                       : SeasonScale{};
        // Attribute 1, 2 or 3 picks one of the season's factors and any other value leaves the bin
        // at 1.0. Zero cannot arrive here, since the check above has already skipped it.
        const float scale = attribute == 1   ? scales.a
                            : attribute == 2 ? scales.b
                            : attribute == 3 ? scales.c
                                             : 1.0f;
        const double value = integratedValue(*unit, minutesPerStep, bin->sum, scale);
        seasonalSum += value;
        xmlNodePtr b = document.addNode(integrated, "bin", formatDouble(value).c_str());
        document.setProperty(b, "number", formatInt(j).c_str());
        document.setProperty(b, "type", "seasonal");
        document.setProperty(b, "scale", formatFloat(scale).c_str());
      }
      ++j;
    }
    // Each season may carry its own factor, so the annual value has to be the sum of the scaled
    // bins: seasons giving 10 and 20 make 30. Without seasons nothing is scaled and total.sum is
    // converted directly.
    const double annualValue =
        seasonsDefined ? seasonalSum : integratedValue(*unit, minutesPerStep, total.sum);
    xmlNodePtr b = document.addNode(integrated, "bin", formatDouble(annualValue).c_str());
    document.setProperty(b, "type", "annual");
  }
  document.save(fileName);
}

}  // namespace halv
