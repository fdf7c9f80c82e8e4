/*
 * Reads the compliance database with SBEMDBRD and checks the tables it fills, the status it
 * returns and the messages it prints. The line-change cases start from the installed database and
 * edit its text, so they depend on that file's exact wording. read() writes the text to a
 * temporary file and names it in the model. The reader fills global tables, which keep earlier
 * values where a reading does not overwrite them, unless reset_all_stores is called in between.
 */
#include <string>

#include "common/fixed_text.h"
#include "common/store_reset.h"
#include "model/model_description.h"
#include "halv_test.h"
#include "model/install_default_stores.h"
#include "model/preference_stores.h"
#include "sidefiles/compliance_db.h"

namespace halv {
namespace {

std::string installed_database() {
  return test::read_file(test::fixture("../../install/databases/SBEM.db1"));
}

// Changes the first occurrence alone. A text that is not found fails the test and comes back
// unchanged, so a case cannot pass on an unedited database without notice.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

std::string replaced_all(std::string text, const std::string& from, const std::string& to) {
  // The search resumes behind the inserted text, so it ends even when to contains from.
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

class ComplianceDb : public test::HalvTest {
 protected:
  int read(const std::string& text) {
    test::write_file(tmp.file("sbem.db"), text);
    // Name, flag and indicator are set together so that the reader takes this file; the test of
    // the default database sets the indicator to 0 and gives no name.
    ModelDatabases.name[kSbemDb] = tmp.file("sbem.db");
    ModelDatabases.flag[kSbemDb] = kDbAsGiven;
    NcmModelFlags.indicator = 1;
    int status = -99;
    SBEMDBRD(status);
    return status;
  }
};

TEST_F(ComplianceDb, InstalledDatabaseReadsCleanlyIntoEveryTable) {
  EXPECT_EQ(read(installed_database()), 0);
  EXPECT_EQ(term.output(), "");
  EXPECT_FLOAT_EQ(NcmDbVersion, 1.1f);
  EXPECT_FLOAT_EQ(NcmSfpDefault, 1.8f);
  EXPECT_EQ(NcmFuels.name[1], "  Natural Gas");
  EXPECT_FLOAT_EQ(NcmFuels.co2[1], 0.194f);
  EXPECT_EQ(NcmFuels.name[6], "  Grid Supplied Electricity");
  EXPECT_EQ(NcmSystemTypes.name[3], "Heat pump air source");
  EXPECT_FLOAT_EQ(NcmSystemTypes.efficiency[3], 2.5f);
  // The third system type is listed under 1 and 5 but not under 2.
  EXPECT_EQ(NcmSystemTypes.listed(3, 1) + NcmSystemTypes.listed(3, 5), 2);
  EXPECT_EQ(NcmSystemTypes.listed(3, 2), 0);
  EXPECT_EQ(NcmHvacTypes.name[1], "Central heating using water: radiators");
  EXPECT_EQ(NcmHvacTypes.heating_code(1, 4, 1), 102);
  EXPECT_EQ(NcmHvacTypes.cooling_code(1, 1), kNcmNoCoolingEfficiencies);
  EXPECT_EQ(NcmHvacTypes.sfp_index[1], 3);
  EXPECT_EQ(NcmHvacTypes.heating_code(2, 6, 4), 201);
  EXPECT_EQ(NcmHvacTypes.cooling_code(2, 2), 302);
  EXPECT_FLOAT_EQ(NcmHvacTypes.cooling_efficiency(2, 26), 2.4f);
  EXPECT_EQ(NcmHvacTypes.sfp_index[2], 7);
  EXPECT_FLOAT_EQ(NcmHvacTypes.aux_leakage_2[2], 0.2f);
  EXPECT_EQ(NcmBuildingTypes.name[29], "Miscellaneous 24hr activities");
  EXPECT_EQ(NcmBuildingTypes.building_class[29], 3);
  EXPECT_EQ(NcmServiceStrategies.name[3], "Air conditioning");
  EXPECT_EQ(NcmRegulations.name[2], "Scotland 2010");
  EXPECT_EQ(NcmDesignStages.name[2], "As built");
  EXPECT_EQ(NcmScottishBuildingTypes.name[3], "Mixed use");
  EXPECT_EQ(NcmDhwGenerators.name[2], "Instantaneous heater");
  EXPECT_FLOAT_EQ(NcmDhwGenerators.efficiency_after_1998[2], 0.9f);
  EXPECT_EQ(NcmDhwGenerators.brukl_index(2, 6), 16);
  EXPECT_EQ(NcmActivityTypes.name[2], "Storage");
  EXPECT_EQ(NcmActivityTypes.allowed(1, 12), 1);
  EXPECT_EQ(NcmActivityTypes.allowed(2, 24), 1);
  EXPECT_EQ(NcmActivities[1].label, "Office_Cellular");
  EXPECT_EQ(NcmActivities[1].description, "Cellular office");
  EXPECT_FLOAT_EQ(NcmActivities[1].typical_lighting, 4.5f);
  EXPECT_EQ(NcmActivities[1].illuminance, 500);
  EXPECT_FLOAT_EQ(NcmActivities[1].equipment_days, 260.0f);
  EXPECT_EQ(NcmActivities[1].manual_switching, 1);
  EXPECT_FLOAT_EQ(NcmActivities[2].annual_run_hours, 2400.0f);  // ends after the run hours
  EXPECT_FLOAT_EQ(NcmActivities[2].occupied_hours, 0.0f);
  EXPECT_FLOAT_EQ(NcmActivities[3].run_hours[12], 0.0f);  // ends after display lighting
  EXPECT_EQ(NcmLightingTypes.name[1], "T8 fluorescent, halophosphate, high frequency");
  EXPECT_FLOAT_EQ(NcmLightingTypes.industrial[2], 3.6f);
  EXPECT_EQ(NcmClimates.name[2], "Manchester");
  EXPECT_FLOAT_EQ(NcmClimates.insolation(2, 56), 570.0f);
  EXPECT_EQ(NcmCibseAirChanges[8].name, "Homes");
  // The label is two fields joined by a semicolon and a blank: 14 + 2 + 34 + 4 makes the 54
  // characters compared.
  EXPECT_EQ(pad(NcmCibseAirChanges[1].label, 54),
            pad("Offices", 14) + "; " + pad("Offices natural ventilation", 34) + "    ");
  EXPECT_FLOAT_EQ(NcmCibseAirChanges[8].rates(5, 4), 1.05f);
}

TEST_F(ComplianceDb, DefaultDatabaseIsLocatedWhenTheModelNamesNone) {
  test::write_file(tmp.file("default.db"), installed_database());
  DefaultDatabaseNames.sbem = tmp.file("default.db");
  // The default name is a full path, so this folder must not be put in front of it; the model
  // receives the name unchanged.
  StandardFolders.databases = "/elsewhere";
  NcmModelFlags.indicator = 0;
  int status = -99;
  SBEMDBRD(status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ModelDatabases.name[kSbemDb], tmp.file("default.db"));
  EXPECT_EQ(NcmFuels.name[2], "  LPG");
}

TEST_F(ComplianceDb, MissingFileLeavesTablesAndGivesStatusOne) {
  // A marker in the table: when the file cannot be opened, nothing may have been cleared yet.
  NcmFuels.name[1] = "kept";
  ModelDatabases.name[kSbemDb] = tmp.file("none.db");
  NcmModelFlags.indicator = 1;
  int status = 0;
  SBEMDBRD(status);
  EXPECT_EQ(status, 1);
  EXPECT_NE(term.output().find("error while opening " + tmp.file("none.db")), std::string::npos);
  EXPECT_EQ(NcmFuels.name[1], "kept");
}

// One-line changes to the installed database and what the reading gives.
TEST_F(ComplianceDb, LineChangesAndTheirStatus) {
  struct Case {
    const char* from;
    const char* to;
    int status;
    const char* message;  // part of the terminal text, "" for none
  };
  // A fuel line holds the index, the number of words in the name, the words and the rating, as in
  // 2 1 LPG 0.234.
  const Case cases[] = {
      // An early missing value shows in the status though the last value reads well.
      {"2 1 LPG 0.234", "2 1 LPG", 2, "fuel CO2 rating"},
      // A fuel of no words: blank name, the next word is the rating.
      {"2 1 LPG 0.234", "2 0 0.3", 0, ""},
      // Entries beyond a table are reported with the limit and not stored.
      {"*end_fuel", "9 1 A 0.1\n10 1 B 0.1\n11 1 C 0.1\n12 1 D 0.1\n13 1 E 0.1\n*end_fuel", 1,
       "fuel beyond 12"},
      {"12 1 3.0 4.5 \"Office_Cellular\"", "12 600 3.0 4.5 \"Office_Cellular\"", 1,
       "activity index beyond 532"},
      {"4 102 1 1", "4 102 1 40", 1, "heating system type number beyond 32"},
      // A wrong first line of the activities is warned about; reading goes on.
      {"*activities_by_building", "*activities", 0, "expecting *activities_by_building"},
      // The file ends inside the air change blocks: the reading stops there.
      {"Homes natural ventilation", "", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    // Without this, entries stored by one case could satisfy or disturb the next.
    reset_all_stores();
    term.clear_output();
    std::string text = replaced(installed_database(), c.from, c.to);
    int expected = c.status;
    // This row serves as a marker: the text is cut just before the Homes heading, so the reading
    // meets the end of the file early, and status 2 takes the place of the 0 in the table.
    if (std::string(c.from) == "Homes natural ventilation") {
      text = text.substr(0, text.find("Homes\n"));
      expected = 2;
    }
    EXPECT_EQ(read(text), expected);
    if (*c.message != '\0') {
      EXPECT_TRUE(said(c.message)) << term.output();
    }
  }
  // This works because the cut file is the last case and its stores are still in place.
  EXPECT_EQ(NcmCibseAirChanges[7].name, "Warehouses");  // read before the end of the file
}

TEST_F(ComplianceDb, FuelWithoutWordsTakesTheRatingNext) {
  EXPECT_EQ(read(replaced(installed_database(), "2 1 LPG 0.234", "2 0 0.3")), 0);
  EXPECT_EQ(NcmFuels.name[2], "");
  EXPECT_FLOAT_EQ(NcmFuels.co2[2], 0.3f);
}

TEST_F(ComplianceDb, VersionOneActivitiesHaveNoLightingValues) {
  // The first reading, at version 1.1, puts 4.5 into the table; the second must leave it alone.
  ASSERT_EQ(read(installed_database()), 0);
  std::string text = replaced(installed_database(), "*version 1.1", "*version 1.0");
  // A version 1.0 line has no lighting numbers before the label, so the pair is removed wherever
  // it occurs; left in, the numbers would stand where the label is expected.
  text = replaced_all(text, " 3.0 4.5 \"", " \"");
  EXPECT_EQ(read(text), 0);
  EXPECT_EQ(NcmActivities[1].label, "Office_Cellular");
  EXPECT_FLOAT_EQ(NcmActivities[1].typical_lighting, 4.5f);  // kept from the earlier reading
  EXPECT_EQ(NcmActivities[1].metabolic_rate, 140);
}

}  // namespace
}  // namespace halv
