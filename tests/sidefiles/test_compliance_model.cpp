/*
 * Reads and writes the compliance model's text file, and writes its comma-separated form, checking
 * what reaches the shared Ncm stores, the status and the terminal. The fixture sets up three zones
 * and the database tables; a test then passes NCMREAD the reference text, often with a piece
 * replaced. NCMWRITE and NCMWRCSV take their values from the same stores the reader fills, so a
 * test puts a value into a file by changing a store between a read and a write. Because the stores
 * live on through a whole test, the order of reads, resets and writes decides what each check
 * proves.
 */
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "common/run_stores.h"
#include "common/units.h"
#include "config/install_defaults.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "field_edges.h"
#include "halv_test.h"
#include "model/sidefiles_stores.h"
#include "sidefiles/compliance_db.h"
#include "sidefiles/compliance_model.h"

namespace halv {
namespace {

// Changes the first match only, so several changes need chained calls. When the searched text is
// absent the expectation fails and names it, and the text comes back as it was: a reworded fixture
// file cannot quietly turn a changed case into the plain one.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

class ComplianceModel : public test::HalvTest {
 protected:
  // The zone names are those the reference text uses on its zone lines, and their entries count
  // from 1. The database is read here because the tests read and write indices that are looked up
  // in its tables.
  ComplianceModel() {
    ModelSize.zones = 3;
    ZoneNames.name[1] = "office";
    ZoneNames.name[2] = "corridor";
    ZoneNames.name[3] = "store";
    ModelConfigFile.root = "office";
    ModelDatabases.name[kSbemDb] = test::fixture("../../install/databases/SBEM.db1");
    ModelDatabases.flag[kSbemDb] = kDbAsGiven;
    NcmModelFlags.indicator = 2;
    // Starts at a value other than 0, so a reader that never set it would fail the check below.
    int status = -1;
    SBEMDBRD(status);
    // An EXPECT, since GoogleTest's ASSERT macros cannot be used in a constructor.
    EXPECT_EQ(status, 0);
  }
  static std::string fixture_text() {
    return test::read_file(test::fixture("sidefiles/office.ncm"));
  }
  // NCMREAD takes no file argument: it reads the file named in NcmAssessorData, so the name is set
  // before the call. The name stays set afterwards, which the test of a writing cut short relies
  // on. The -99 is a status none of the tests expects, so a status left unset shows.
  int read(const std::string& text) {
    test::write_file(tmp.file("model.ncm"), text);
    NcmAssessorData.file = tmp.file("model.ncm");
    int status = -99;
    NCMREAD(status);
    return status;
  }
};

TEST_F(ComplianceModel, TextFormReadsAndWritesBackUnchanged) {
  ASSERT_EQ(read(fixture_text()), 0);
  // A zone without an activity leaves nothing for the label after its numbers.
  EXPECT_EQ(test::folded(term.output()),
            test::folded("WARNING in " + tmp.file("model.ncm") +
                         ": no chars found for label for activity string in:\n"
                         "Zone store        0 0\n"));
  // Dropped here so that the empty output expected after NCMWRITE speaks for the writer alone.
  term.clear_output();
  // The unit just above the base unit has to be free again after a read; the same check follows
  // the reads that fail.
  EXPECT_FALSE(unit_is_open(BaseFileUnit.unit + 1));
  const NcmBuildingDataType& b = NcmBuildingData;
  EXPECT_EQ(NcmAssessorData.text[kNcmUprn], "100023336956");
  EXPECT_EQ(NcmAssessorData.text[kNcmAddress], "1 High Street, Glasgow");
  EXPECT_EQ(b.inspection_day, 15);
  EXPECT_EQ(b.insurance_expiry_year, 2022);
  EXPECT_EQ(b.insurance_cover_limit, 2000000);
  EXPECT_EQ(b.building_type, 12);
  EXPECT_EQ(b.services_strategy, 3);
  EXPECT_EQ(b.scottish_type, 0);
  EXPECT_EQ(NcmAssessorData.accredited_details, "N/A");
  EXPECT_FLOAT_EQ(b.air_permeability, 5.0f);
  // Compared with a tolerance of a few units in the last place, as decimals such as 0.3 have no
  // exact float.
  EXPECT_FLOAT_EQ(NcmZoneLinks.air_permeability[2], 0.3f);
  // Stops the test on a wrong count, since the checks below look into the second system.
  ASSERT_EQ(NcmHvacSystems.count, 2);
  const NcmHvacSystem& split = NcmHvacSystems.system[2];
  EXPECT_EQ(split.name, "Split AC");
  EXPECT_EQ(split.system_type, 2);
  EXPECT_EQ(split.fuel, 6);
  EXPECT_EQ(split.cooling_generator, 1);
  EXPECT_EQ(split.brukl_heating, 201);
  EXPECT_FLOAT_EQ(split.duct_leakage, 0.2f);
  // Indexed by zone and holding a system number: zone 1 is served by system 2, the "Split AC"
  // checked above.
  EXPECT_EQ(NcmZoneLinks.hvac_system[1], 2);
  EXPECT_EQ(NcmDhwSystems.count, 1);
  EXPECT_EQ(NcmDhwSystems.system[1].name, "Gas water heater");
  EXPECT_FLOAT_EQ(NcmDhwSystems.system[1].supplementary[2], 30.5f);
  EXPECT_EQ(NcmZoneLinks.dhw_link[2], -1);
  EXPECT_FLOAT_EQ(NcmZoneLinks.dead_leg[1], 2.5f);
  EXPECT_EQ(NcmZoneLinks.activity[2], 2);
  EXPECT_EQ(NcmZoneLinks.activity[3], 0);
  EXPECT_EQ(NcmZoneLinks.lighting_type[1], 1);
  EXPECT_EQ(NcmZoneLinks.lighting_kind[2], 1);
  EXPECT_FLOAT_EQ(NcmZoneLinks.lighting_gain[2], 125.5f);  // three digits before the point
  // Both tables are indexed by zone and column. The zone's line "1 2 1 0 0.10 0.00 2.50 1.50"
  // holds four whole numbers and then four reals, so column 2 of the first table is 2 and column 3
  // of the second is 2.50.
  EXPECT_EQ(NcmZoneLinks.lighting_controls(1, 2), 2);
  EXPECT_FLOAT_EQ(NcmZoneLinks.lighting_control_values(1, 3), 2.5f);
  EXPECT_EQ(NcmRenewables.count, 1);
  EXPECT_EQ(NcmAssessorData.renewable[1], "PV_roof");
  EXPECT_FLOAT_EQ(NcmRenewables.data(1, 2), 0.15f);
  EXPECT_EQ(b.dsm_testing, 1);

  // The writers take the model's root name when no project root is set.
  NCMWRITE();
  EXPECT_EQ(term.output(), "");
  // Root name plus "_str.ncm", with no folder: the file lands in the current folder, which is
  // where the next check finds it.
  EXPECT_EQ(NcmAssessorData.file, "office_str.ncm");
  EXPECT_EQ(test::read_file(tmp.file("office_str.ncm")), fixture_text());
  NCMWRCSV();
  // The comma form goes to the same name with a "1" added, but the model goes on naming the text
  // form.
  EXPECT_EQ(NcmAssessorData.file, "office_str.ncm");
  EXPECT_EQ(test::read_file(tmp.file("office_str.ncm1")),
            test::read_file(test::fixture("sidefiles/office.ncm1")));
}

// Values at and past the edges of their fields, after names that fill
// theirs, read back as they were; before, a zone name of 12 characters and a
// permeability of 10 or more ran together ("office_north12.5000") and the
// permeability came back unset with status 0.
TEST_F(ComplianceModel, ValuesAtAndPastTheirFieldsReadBack) {
  NcmZoneLinksType& z = NcmZoneLinks;
  NcmBuildingDataType& b = NcmBuildingData;
  // Each entry gives a label, a way to reach the value, its decimals and the values to try. The
  // values sit around the field's width: for the dead leg 999.99 and -99.99 both take six
  // characters, while 1000.00 takes seven. Reaching the value through a function lets an entry
  // also set the name that precedes it on its line.
  const std::vector<test::RealEdges> reals = {
      {"zone permeability after a name of 12 characters",
       [&]() -> float& {
         // Set on every access, because the round trip puts the short name back first. Its 12
         // characters leave no blank of their own before the number.
         ZoneNames.name[1] = "office_north";
         return z.air_permeability[1];
       },
       4,
       {9.9999f, 12.5f, -9.9999f, 100.0f, -10.0f}},
      {"building permeability",
       [&]() -> float& { return b.air_permeability; },
       2,
       {99.99f, -9.99f, 123.45f, -10.0f}},
      {"dead leg", [&]() -> float& { return z.dead_leg[1]; }, 2, {999.99f, -99.99f, 1000.0f}},
      {"lighting heat gain",
       [&]() -> float& { return z.lighting_gain[2]; },
       2,
       {9999.99f, -999.99f, 12345.5f, -1000.0f}},
      {"lighting control value",
       [&]() -> float& { return z.lighting_control_values(1, 3); },
       2,
       {9999.99f, 12345.5f}},
      {"renewable data",
       [&]() -> float& { return NcmRenewables.data(1, 1); },
       3,
       {123456.789f, -99999.999f, 1234567.5f}},
      {"heating efficiency",
       [&]() -> float& { return NcmHvacSystems.system[1].heating_efficiency; },
       3,
       {99.999f, -9.999f, 100.0f}},
      {"ductwork leakage constant",
       [&]() -> float& { return NcmHvacSystems.system[2].duct_leakage; },
       4,
       {9.9999f, 10.0f}},
      {"hot water storage",
       [&]() -> float& { return NcmDhwSystems.system[1].supplementary[1]; },
       0,
       {99999.0f, 123456.0f, -12345.0f}},
  };
  // The sign counts as a place too: for the cover limit 999999999 and -99999999 both take nine
  // characters, 1234567890 takes ten.
  const std::vector<test::IntegerEdges> integers = {
      {"cover limit",
       [&]() -> int& { return b.insurance_cover_limit; },
       {999999999, 1234567890, -99999999}},
      {"inspection day", [&]() -> int& { return b.inspection_day; }, {99, 123, -5}},
      {"lighting type, read from the second column of its field",
       [&]() -> int& { return z.lighting_type[1]; },
       {999, 1000, 12345}},
      {"lighting control", [&]() -> int& { return z.lighting_controls(1, 2); }, {9999, 12345}},
      {"high-level activity after a name of 12 characters",
       [&]() -> int& {
         ZoneNames.name[1] = "office_north";
         return z.high_level_activity[1];
       },
       {9999, -999}},
      {"renewable type after a name of 24 characters",
       [&]() -> int& {
         // Joined with underscores because a blank inside the name would split it, as the "PV
         // roof" case further down shows.
         NcmAssessorData.renewable[1] = "photovoltaic_roof_facade";
         return NcmRenewables.type[1];
       },
       {1000, -100}},
      {"demand-side testing", [&]() -> int& { return b.dsm_testing; }, {9, 10}},
      {"zone's system", [&]() -> int& { return z.hvac_system[3]; }, {999, 1000}},
  };
  // One turn for one value: read the reference text to undo the turn before, set the value, write,
  // empty the stores and read the written text. Comparing the value is left to
  // expect_edges_read_back.
  const auto round_trip = [&](const std::function<void()>& set) {
    // An entry with the 12-character name may have run before; the reference text is read with the
    // name it was made for.
    ZoneNames.name[1] = "office";
    EXPECT_EQ(read(fixture_text()), 0);
    set();
    NCMWRITE();
    const std::string text = test::read_file(tmp.file("office_str.ncm"));
    // A number too wide for its field would be written as a run of stars. Two are searched for,
    // since section tags begin with a single one.
    EXPECT_EQ(text.find("**"), std::string::npos) << text;
    // The reader leaves a value it cannot take as it was: it must come from
    // the file.
    NcmZoneLinks = {};
    NcmBuildingData = {};
    NcmHvacSystems = {};
    NcmDhwSystems = {};
    NcmRenewables = {};
    term.clear_output();
    EXPECT_EQ(read(text), 0) << term.output() << text;
  };
  test::expect_edges_read_back(reals, integers, round_trip);
  // The comma-separated form keeps them apart too.
  NcmRenewables.data(1, 1) = 123456.789f;
  NcmRenewables.data(1, 2) = 0.15f;
  NCMWRCSV();
  // 123456.789 takes ten characters and 0.150 follows after five blanks, so the two numbers stay
  // apart even beside so long a value.
  EXPECT_NE(test::read_file(tmp.file("office_str.ncm1")).find(",123456.789     0.150"),
            std::string::npos);
}

// A value that is no number, or missing from its line, fails the read, as a
// file written before the mend holds it.
TEST_F(ComplianceModel, AValueThatIsNoNumberFailsTheRead) {
  // Both pieces are 19 characters long, so nothing else on the line moves. The new one is a single
  // word, the 12-character name run into 12.5000, with no number after it.
  EXPECT_NE(read(replaced(fixture_text(), "Zone_permeability office       0.2500",
                          "Zone_permeability office_north12.5000")),
            0);
  EXPECT_TRUE(said("zone-light heat gains")) << term.output();
  term.clear_output();
  // The blank splits the name in two, so "roof" stands where the type number 2 is expected.
  EXPECT_NE(read(replaced(fixture_text(), "PV_roof                    2    10.500",
                          "PV roof                    2    10.500")),
            0);
  EXPECT_EQ(NcmBuildingData.dsm_testing, 1);  // read on to the end
}

TEST_F(ComplianceModel, LightingValuesKeepAllTheirDigits) {
  for (const char* gain : {"-12.25", "9999.00"}) {
    // Padded to the seven characters of " 125.50" so the line keeps its columns: "-12.25" gets one
    // blank, "9999.00" none.
    ASSERT_EQ(read(replaced(fixture_text(), " 125.50",
                            std::string(7 - std::string(gain).size(), ' ') + gain)),
              0);
    EXPECT_FLOAT_EQ(NcmZoneLinks.lighting_gain[2], std::stof(gain)) << gain;
  }
}

TEST_F(ComplianceModel, FramesAndSectionsTheReaderAccepts) {
  // Project lines before the UPRN line are passed over.
  ASSERT_EQ(read(replaced(fixture_text(), "UPR number",
                          "Project name, Tower\nBuilding Postcode, G1 1AA\nUPR number")),
            0);
  EXPECT_EQ(NcmAssessorData.text[kNcmUprn], "100023336956");
  // Without the system section the systems are kept and the links read.
  std::string text = fixture_text();
  // The length to erase is the distance between the two headings, so the system section must come
  // before the links in the text.
  text.erase(text.find("*HVAC Systems"), text.find("*Zone to system") - text.find("*HVAC Systems"));
  // The read above left the file's own name here; a name found in no file shows whether the reader
  // touched the entry.
  NcmHvacSystems.system[1].name = "kept";
  ASSERT_EQ(read(text), 0);
  EXPECT_EQ(NcmHvacSystems.system[1].name, "kept");
  EXPECT_EQ(NcmZoneLinks.hvac_system[1], 2);
  // A file of version 1.0 has no lighting control lines.
  NcmZoneLinks.lighting_controls(1, 1) = 0;
  std::string old = replaced(fixture_text(), "*SBEM 1.1", "*SBEM 1.0");
  // One control line for each of the three zones. The match includes the line end, so no empty
  // line is left behind for the reader to meet.
  old = replaced(old, "   1   2   1   0   0.10   0.00   2.50   1.50\n", "");
  old = replaced(old, "   0   0   0   1   0.00   0.30   0.00   0.00\n", "");
  old = replaced(old, "   0   0   0   0   0.00   0.00   0.00   0.00\n", "");
  ASSERT_EQ(read(old), 0);
  // Had a control line been taken, this would be 1, the first number on the first of them.
  EXPECT_EQ(NcmZoneLinks.lighting_controls(1, 1), 0);
  EXPECT_EQ(NcmZoneLinks.lighting_kind[2], 1);
  EXPECT_EQ(NcmBuildingData.dsm_testing, 1);
}

TEST_F(ComplianceModel, CountsBeyondTheTablesAndShortFiles) {
  // Only the number changes, in the same width; the text still holds one system, so the reader
  // runs into the end of the file.
  const std::string many = replaced(fixture_text(), "*Number of renewable energy systems    1",
                                    "*Number of renewable energy systems   11");
  EXPECT_EQ(read(many), 2);  // ends reading the eleven systems
  EXPECT_TRUE(said(tmp.file("model.ncm") + ": more than 10 renewable energy systems,"));
  // Held to the table's size, so a loop up to the count stays inside the table.
  EXPECT_EQ(NcmRenewables.count, 10);
  EXPECT_FALSE(unit_is_open(BaseFileUnit.unit + 1));

  term.clear_output();
  std::string text = fixture_text();
  // The whole block of system 2, up to the next section's heading, to be copied as further
  // systems.
  const std::string hvac =
      text.substr(text.find("HVAC system number,   2"),
                  text.find("*Zone to system") - text.find("HVAC system number,   2"));
  text = replaced(text, "*HVAC Systems   2", "*HVAC Systems  84");
  // Systems 3 to 84 are 82 copies, each put just before the heading and so after the one before
  // it. With the two already there the file really holds the 84 it announces, and the reader can
  // pass over the excess without running out of lines.
  for (int s = 3; s <= 84; ++s) text = replaced(text, "*Zone to system", hvac + "*Zone to system");
  EXPECT_EQ(read(text), 1);
  EXPECT_TRUE(said(": more than 82 HVAC systems,"));
  EXPECT_EQ(NcmHvacSystems.count, 82);
  EXPECT_EQ(NcmZoneLinks.hvac_system[2], 1);  // the sections after them are read

  term.clear_output();
  EXPECT_EQ(read("*SBEM 1.1\nUPR number, 1\n"), 2);
  EXPECT_FALSE(unit_is_open(BaseFileUnit.unit + 1));
  EXPECT_EQ(read(""), 2);
  // Calls NCMREAD directly, as read() would create the file it names.
  NcmAssessorData.file = tmp.file("none.ncm");
  int status = 0;
  NCMREAD(status);
  EXPECT_EQ(status, 1);
}

// The model names the new file only once it is written whole: a writing cut
// short (the file size limit) leaves the earlier file and the model's name.
TEST_F(ComplianceModel, ModelKeepsItsFileWhenTheNewOneCannotBeWrittenWhole) {
  ASSERT_EQ(read(fixture_text()), 0);
  const std::string earlier = fixture_text();
  test::write_file(tmp.file("office_str.ncm"), earlier);
  // The limit has to be smaller than the written model, or nothing would be cut short. Both checks
  // are folded into the returned number, 0 when they hold.
  EXPECT_EQ(test::with_file_size_limit(1024,
                                       [&] {
                                         NCMWRITE();
                                         return NcmAssessorData.file == tmp.file("model.ncm") &&
                                                        said("Problem writing data to sbem file")
                                                    ? 0
                                                    : 1;
                                       }),
            0);
  EXPECT_EQ(test::read_file(tmp.file("office_str.ncm")), earlier);
  // Nothing half-written is left beside the two files that were there.
  EXPECT_EQ(test::folder_entries(tmp.path()),
            (std::set<std::string>{"model.ncm", "office_str.ncm"}));
}

TEST_F(ComplianceModel, WritersCheckTheirFileAndTheTables) {
  // The project root, once set, takes the place of the model's root name. Its folder does not
  // exist, so neither writer can make its file.
  NcmProjectRoot.name = "no/such/folder/x";
  NCMWRITE();
  EXPECT_TRUE(said("Problem writing data to sbem file"));
  // Both writers give the same message; without clearing, the first one's would satisfy the second
  // check.
  term.clear_output();
  NCMWRCSV();
  EXPECT_TRUE(said("Problem writing data to sbem file"));

  // A name too long for the model's field is refused, naming it, and nothing
  // is written; the comma form, only opened, keeps it whole.
  term.clear_output();
  // With the eight characters of "_str.ncm" this makes 78, past the 72 of the field.
  const std::string root(70, 'r');
  NcmProjectRoot.name = root;
  NcmAssessorData.file = "earlier.ncm";
  NCMWRITE();
  EXPECT_TRUE(
      said("The compliance data file's name is longer than 72 characters:" + root + "_str.ncm"))
      << term.output();
  EXPECT_EQ(NcmAssessorData.file, "earlier.ncm");
  NCMWRCSV();
  EXPECT_EQ(test::folder_entries(tmp.path()), std::set<std::string>{root + "_str.ncm1"});

  // Indices outside the database tables give blank names and no codes.
  term.clear_output();
  NcmProjectRoot.name = "tables";
  NcmBuildingData.building_type = 40;
  NcmBuildingData.scottish_type = 9;
  NcmAssessorData.air_permeability_check = "no";
  NcmHvacSystems.count = 1;
  NcmHvacSystems.system[1].system_type = 30;
  NcmHvacSystems.system[1].cooling_generator = 7;
  NcmZoneLinks.activity[1] = 900;
  NcmZoneLinks.lighting_type[1] = 50;
  NcmZoneLinks.hvac_system[2] = 99;
  NCMWRITE();
  EXPECT_EQ(term.output(), "");
  // Writing changes the store as well: the text went in as "no" and stands as "YES" afterwards.
  EXPECT_EQ(NcmAssessorData.air_permeability_check, "YES");
  const std::string text = test::read_file(tmp.file("tables_str.ncm"));
  // The line keeps its label and the blank after the comma; only the name is empty.
  EXPECT_NE(text.find("\nBuilding type, \n"), std::string::npos);
  // -5555 stands in the place of an index that has no code. The line ends on both sides of the
  // searched text make it match a whole line, and this line has one blank before the # where the
  // next has two.
  EXPECT_NE(text.find("\n -5555 # BRUKL cool generator index number\n"), std::string::npos);
  EXPECT_NE(text.find("\n -5555  # BRUKL heat generator index number\n"), std::string::npos);
  EXPECT_NE(text.find("\nAccredited construction details (Scotland) followed?  \n"),
            std::string::npos);
}

}  // namespace
}  // namespace halv
