/*
 * Loads the table of report definitions through the flat call and checks what reaches the manager.
 * The same data exist in two shapes: a table record keeps fixed-width, blank-padded texts and the
 * id it was given, while the manager maps that id to a definition with trimmed strings. After one
 * load row number and id coincide, which lets the first test look rows up by id; the second test
 * loads twice to show where they part.
 */
#include <map>
#include <set>

#include "reporting/definition_table.h"
#include "reporting_test.h"

namespace halv::test {
namespace {

using DefinitionTable = ReportingTest;

// Takes a width because the record's texts are padded to a fixed size rather than ended by a null;
// the width must not exceed the field's.
std::string field(const char* text, std::size_t width) { return std::string(text, width); }

TEST_F(DefinitionTable, RegistersEveryRowWithItsIdInOrder) {
  REPLOADDEFINITIONS();
  ReportManager& m = manager();
  EXPECT_FALSE(m.active);  // registered whether or not reporting is on
  ASSERT_EQ(m.definitions.size(), static_cast<std::size_t>(kReportDefinitionRows));
  for (int row = 1; row <= kReportDefinitionRows; ++row) {
    ASSERT_EQ(reportVariableRecord(row).id, row);
    ASSERT_EQ(m.definitions.count(row), 1u);
  }

  // Tallies over the whole table catch a lost or altered row that the samples further down would
  // miss. Those of segments, places and meta names each add up to the 682 rows, for example 148 +
  // 454 + 60 + 20.
  std::map<std::string, int> firstSegments, metaNames;
  std::map<int, int> places;
  std::set<std::string> paths;
  int blankDescriptions = 0;
  for (const auto& [id, d] : m.definitions) {
    firstSegments[d.path.substr(0, d.path.find('/'))]++;
    // Asterisks are counted, not segments, so a partial one such as cfc_* is a place too.
    places[static_cast<int>(std::count(d.path.begin(), d.path.end(), '*'))]++;
    metaNames[d.metaName]++;
    paths.insert(d.path);
    if (d.description.empty()) ++blankDescriptions;
  }
  EXPECT_EQ(firstSegments, (std::map<std::string, int>{{"plant", 353},
                                                       {"building", 162},
                                                       {"electrical_net", 62},
                                                       {"total_fuel_use", 28},
                                                       {"total_fuel_cost", 18},
                                                       {"climate", 14},
                                                       {"mfn", 11},
                                                       {"debug", 11},
                                                       {"basesimp", 7},
                                                       {"CFC", 5},
                                                       {"control", 5},
                                                       {"zzz", 2},
                                                       {"boundry_conditions", 2},
                                                       {"construction", 1},
                                                       {"bui", 1}}));
  EXPECT_EQ(places, (std::map<int, int>{{0, 148}, {1, 454}, {2, 60}, {3, 20}}));
  EXPECT_EQ(metaNames, (std::map<std::string, int>{{"units", 658}, {"*", 22}, {"?", 2}}));
  // 682 rows share 665 paths, as rows 1 and 636 do, so a path does not identify a definition; the
  // id does.
  EXPECT_EQ(paths.size(), 665u);
  EXPECT_EQ(blankDescriptions, 78);

  // A null member leaves that field unchecked for the row, whereas an empty string demands an
  // empty field.
  struct Row {
    int row;
    const char* path;
    const char* metaName;
    const char* metaValue;
    const char* description;
  } rows[] = {
      {1, "plant/SDHW_summary/pump_elec", "units", "(W)",
       "SDHW system: Electric consumption of the all pumps"},
      {636, "plant/SDHW_summary/pump_elec", "units", "(W)", nullptr},
      {120, "climate/dry_bulb_temperature", "units", "(oC)", "Climate dry-bulb temperature"},
      {213, "total_fuel_use/*/*/quantity", "units", "*** Type not def",
       "*** Description not defined ***"},
      {28, "building/*/thermal_loads/heating/total", "units", "(W)",
       "Total heating load ( heat loss trough envelope + ventilation and infiltration loads )"},
      {246, "building/*/cfc_*/cfc_shade_ctl", "units", "", "state of shade control"},
      {248, nullptr, "units", "", nullptr},
      {580, nullptr, "units", "", nullptr},
      {311, nullptr, "units", nullptr, ""},
      {556, "plant/ideal_hvac_models/component_*/fuel_use/*/amount", "*", "*", "*"},
      {622, "zzz/requested", "?", "?", ""},
      {682, "plant/co-sim/*/casual_gains", "units", "W", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.row);
    const VariableDefinition& d = m.definitions.at(r.row);
    if (r.path) {
      EXPECT_EQ(d.path, r.path);
    }
    EXPECT_EQ(d.metaName, r.metaName);
    if (r.metaValue) {
      EXPECT_EQ(d.metaValue, r.metaValue);
    }
    if (r.description) {
      EXPECT_EQ(d.description, r.description);
    }
  }
  // The records keep their blank-padded texts.
  const ReportVariableRecord& first = reportVariableRecord(1);
  EXPECT_EQ(field(first.metaValue, 16), "(W)             ");
  // The path has 28 characters, so index 27 is its last and only padding follows.
  EXPECT_EQ(field(first.path, 256).find_last_not_of(' '), 27u);
  EXPECT_EQ(first.reserved, 0);
}

TEST_F(DefinitionTable, ASecondLoadTakesTheNextIds) {
  REPLOADDEFINITIONS();
  REPLOADDEFINITIONS();
  // The records take the newer ids, 683 to 1364, while the manager keeps the first 682 definitions
  // beside them.
  EXPECT_EQ(reportVariableRecord(1).id, 683);
  EXPECT_EQ(reportVariableRecord(682).id, 1364);
  EXPECT_EQ(manager().definitions.size(), 1364u);
  EXPECT_EQ(manager().definitions.at(683).path, manager().definitions.at(1).path);
  EXPECT_THROW(reportVariableRecord(0), std::out_of_range);
}

}  // namespace
}  // namespace halv::test
