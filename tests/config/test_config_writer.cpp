/*
 * Fills the global model stores by hand, lets EMKCFG write them out and checks the text, the
 * returned status and the stores the writer settles on the way. The tests share one filled model,
 * change a few stores before the call and compare the result with a masked golden file or with
 * single lines. The later tests go the whole way round: a fixture model is read with ersys,
 * altered, written, cleared from the stores and read again. Stores outlive a write, so a test that
 * runs several cases resets them and fills them again before each one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "common/fixed_text.h"
#include "common/run_stores.h"
#include "common/store_reset.h"
#include "config/config_reader.h"
#include "config/config_writer.h"
#include "config/contaminants.h"
#include "model/construction_stores.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "field_edges.h"
#include "halv_test.h"
#include "model_dump.h"
#include "model/network_stores.h"
#include "model/sidefiles_stores.h"

namespace halv {
namespace {

namespace fs = std::filesystem;
using test::fixture;
using test::read_file;
using test::write_file;

// Splits at newlines and drops them. A final newline adds no empty last entry, so lines.back() is
// the last written line, while blank lines inside the text are kept and count in the indexes used
// by the tests.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The date stamps of the moment of writing, masked.
std::string masked(const std::string& text) {
  std::string result;
  for (std::string line : lines_of(text)) {
    // The replace below covers columns 7 to 30, so a line needs at least 30 characters. Shorter
    // date lines pass through unmasked.
    if ((line.starts_with("*date ") || line.starts_with("*Date ")) && line.size() >= 30) {
      // The mask is as long as the 24 characters it covers, 12 of text and 12 blanks, so whatever
      // follows the stamp keeps its column and is still compared.
      line.replace(6, 24, "<date stamp>            ");
    }
    // A newline goes after each line, so a text without a final newline comes out with one.
    result += line + "\n";
  }
  return result;
}

// Compares whole lines, trailing blanks and comment included. Tests that look for just a part of a
// line search the joined text instead.
bool has_line(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A small three-zone building and plant model with most optional parts.
void fill_model() {
  // Version 4 is written without a question. The tests of the old format set 3 here and must then
  // supply an answer on the terminal.
  ConfigVersion.version = 4;
  ModelConfigFile.unit = 15;
  ModelConfigFile.name = "office.cfg";
  ModelConfigFile.root = "office";
  ModelTitle.title = "Three-zone office with plant";
  ConfigurationType.type = kBuildingAndPlant;
  ModelFolders = {"../zones", "../nets", "../ctl", "../images", "../rad",
                  "../doc",   "../dbs",  "../msc", "../tmp"};
  SimulationOptions.radiance_cores = 2;

  IesEntities.count = 1;
  IesEntities.name[1] = "downlight";
  IesEntities.menu[1] = "recessed downlight";
  IesEntities.raw_file[1] = "../rad/downlight.ies";
  IesEntities.length[1] = 0.6f;
  IesEntities.width[1] = 0.6f;
  IesEntities.height[1] = 0.1f;
  IesEntities.axis[1] = "Y";
  // The step count goes in front of the values: these two steps come out as "*ctlies  2 0.50
  // 1.00".
  IesEntities.steps[1] = 2;
  IesEntities.step(1, 1) = 0.5f;
  IesEntities.step(1, 2) = 1.0f;

  SiteLocation.latitude = 52.0f;
  SiteLocation.longitude = -1.5f;
  // Exposure 8 brings the line with the three views below, which add up to 1 (0.35 + 0.5 + 0.15).
  // With exposure 7 that line is left out.
  SiteLocation.exposure = 8;
  SiteLocation.ground_reflectance = 0.2f;
  SiteLocation.sky_view = 0.35f;
  SiteLocation.ground_view = 0.5f;
  SiteLocation.building_view = 0.15f;
  SiteLocation.altitude = 120.5f;

  // The flag decides whether and how a database is listed: kDbStandard gives lines such as
  // "*stdmould  mould.db1", while the two flags marked below give no line at all.
  auto database = [](int which, int flag, const char* name) {
    ModelDatabases.flag[which] = flag;
    ModelDatabases.name[which] = name;
  };
  database(kMaterialsDb, kDbStandard, "material.db4.a");
  database(kCfcLayersDb, 3, "cfclayers.db1");  // no line
  database(kMultilayerDb, kDbStandard, "multicon.db5");
  database(kOpticsDb, kDbStandard, "optics.db2");
  database(kPressureDb, kDbStandard, "pressc.db1");
  database(kProfilesDb, kDbStandard, "profiles.db2.a");
  database(kWeatherDb, kDbStandard, "clm67");
  database(kMiscComponentsDb, kDbModelLocal, "../dbs/mscomp.db1");
  database(kMouldDb, kDbStandard, "mould.db1");
  database(kPlantComponentDb, kDbStandard, "plantc.db1");
  database(kSbemDb, -1, "sbem.db1");  // no line
  database(kPredefinedDb, kDbAsGiven, "/opt/dbs/predefined.db1");
  // This model writes both "*gref" and "*snow". The constant model writes neither, and the
  // advanced one names a snow depth file in place of "*snow".
  GroundReflectance.model = kSimpleReflectance;
  for (int m = 1; m <= kMonthsInYear; ++m) {
    GroundReflectance.monthly[m] = 0.2f;
    GroundReflectance.snow_days[m] = m <= 2 ? 10 : 0;
  }
  GroundReflectance.snow = 0.7f;

  ModelSideFiles.hvac = {1, "../nets/office.hvac"};
  SimulationOptions.wet_bulb[2] = 1;
  SimulationOptions.wet_bulb[3] = 2;  // only 1 counts
  ModelControlFile.file = "../ctl/office.ctl";
  ModelNotesFiles.contents = "../doc/office.contents";
  ModelNotesFiles.notes = "../doc/office.log";
  SimulationOptions.implicitness_given = 1;
  SimulationOptions.implicitness = 0.5f;
  SimulationOptions.solar_processing_given = 1;
  SimulationOptions.solar_processing_off = 1;

  CalendarNames.name = "standard weekdays";
  CalendarDayTypes.count = 3;
  const char* tags[] = {"weekdays", "saturday", "sunday"};
  const char* names[] = {"weekdays (all year)", "saturdays (all year)", "sundays (all year)"};
  for (int d = 1; d <= 3; ++d) {
    CalendarNames.tag[d] = tags[d - 1];
    CalendarNames.day_name[d] = names[d - 1];
  }
  // Day 1 gives weekday 0, a Tuesday, so 4 is Saturday and 5 is Sunday: day 5 gets type 2, day 6
  // type 3 and day 7 type 1 again.
  for (int doy = 1; doy <= kDaysInYear; ++doy) {
    const int weekday = (doy - 1) % 7;  // 2013 starts on a Tuesday
    const int type = weekday == 4 ? 2 : weekday == 5 ? 3 : 1;
    CalendarDayTypes.day_type[doy] = type;
    // The counts are added to what is already there, so a second fill_model without
    // reset_all_stores in between would double them.
    ++CalendarDayTypes.days[type];
  }
  SimulationOptions.year = 2013;
  SeasonDefinitions.given = 1;
  // Pairs of first and last day. Together they cover the year without a gap: 1-59, 60-135,
  // 136-243, 244-304 and 305-365, though not listed in that order.
  const int season[] = {1, 59, 305, 365, 60, 135, 244, 304, 136, 243};
  // Pairs again, each a span of seven days such as 15-21. These run in calendar order, unlike the
  // seasons, so the two arrays cannot be matched pair by pair. Both hold ten entries, which is the
  // most kSeasonDays may ask for.
  const int typical[] = {15, 21, 78, 84, 190, 196, 281, 287, 330, 336};
  for (int i = 1; i <= kSeasonDays; ++i) {
    SeasonDefinitions.season[i] = season[i - 1];
    SeasonDefinitions.typical[i] = typical[i - 1];
  }
  ClimateListEntry.menu = "Birmingham UK";
  ClimateListEntry.description = "Birmingham test reference year";

  NcmModelFlags.variant = kNcmReference;
  ModelImages.count = 1;
  ModelImages.format[1] = "GIF";
  ModelImages.focus[1] = "FZON";
  ModelImages.file[1] = "../images/plan.gif";
  ModelImages.documentation[1] = "Plan of the ground floor";
  EnergyFactors.given = 1;
  for (int use = 1; use <= kEndUses; ++use) {
    // The factor differs for each use, 1.1 for the first and 1.2 for the second, so values written
    // in the wrong order show up against the golden file.
    EnergyFactors.primary[use] = 1.0f + 0.1f * static_cast<float>(use);
    for (int gas = 1; gas <= kEmissionGases; ++gas) {
      EnergyFactors.emission(use, gas) = 0.1f * static_cast<float>(gas);
    }
  }
  // Filled by position, so the values depend on the order of the members in the record type. The
  // same holds for the copy of this list in the round trip test.
  WindCalculatorRecord = {1,     20.0f, 10.0f, 6.0f, 0.0f, 0.0f, 0.0f,
                          45.0f, 2,     30.0f, 6.0f, 0.2f, 0.25f};
  TemporalFiles.format = kTemporalText2;
  TemporalFiles.file = "../tdf/office.tdf";
  TemporalItemLinks.count = 1;
  TemporalItemLinks.id[1] = "SETPT_1";
  TemporalItemLinks.type[1] = "SETPTTTTTTTT";  // longer than its 8 columns: written whole
  TemporalItemLinks.zone[1] = "office";
  TemporalItemLinks.surface[1] = "-";

  // A reference, so the assignments below reach the global store itself.
  SimulationParameterSetsType& sets = SimulationParameterSets;
  sets.count = 3;
  sets.startup = 3;
  sets.zone_steps = 4;
  sets.plant_steps = 1;
  sets.save_level = 3;
  const char* set_names[] = {"winter", "dated spring", "summer"};
  for (int i = 1; i <= 3; ++i) {
    sets.name[i] = set_names[i - 1];
    sets.set_startup[i] = 3;
    sets.set_zone_steps[i] = 4;
    sets.set_plant_steps[i] = 1;
    sets.set_save_level[i] = 3;
    sets.start_day[i] = 9;
    // Gives months 1, 4 and 7, so the three sets run from the 9th to the 15th of January, April
    // and July.
    sets.start_month[i] = i * 3 - 2;
    sets.end_day[i] = 15;
    sets.end_month[i] = i * 3 - 2;
    // '0' + i is the digit itself, so set 1 gets "office_1.res". This works for single digits,
    // which three sets stay within.
    sets.results(i, kBuildingResults) =
        std::string("office_") + static_cast<char>('0' + i) + ".res";
    sets.results(i, kFlowResults) = std::string("office_") + static_cast<char>('0' + i) + ".mfr";
    sets.results(i, kPlantResults) = std::string("office_") + static_cast<char>('0' + i) + ".plr";
  }
  // Only the middle set is dated, so the markers around dated sets have to open after the first
  // set and close before the third.
  sets.dated[2] = 1;
  sets.start_year[2] = 2013;
  sets.end_year[2] = 2014;
  sets.cfd_activation[3] = 0;
  // Days 190 and 191 are 9 and 10 July in a year of 365 days, inside the third set, which runs
  // from 9 to 15 July.
  sets.cfd_start[3] = 190;
  sets.cfd_finish[3] = 191;
  sets.cfd_start_time[3] = 9.0f;
  sets.cfd_finish_time[3] = 17.5f;
  sets.results(3, kCfdResults) = "office_3.dfr";

  GroundProfiles.temperature_count = 1;
  GroundProfiles.humidity_count = 1;
  for (int m = 1; m <= kMonthsInYear; ++m) {
    // Temperatures run from 6 to 17 and humidities from 61 to 72 over the months, so a shifted
    // month is visible in the golden file.
    GroundProfiles.temperature(1, m) = 5.0f + static_cast<float>(m);
    GroundProfiles.humidity(1, m) = 60.0f + static_cast<float>(m);
  }

  ModelSize.zones = 3;
  const char* zones[] = {"reception", "office", "store"};
  for (int j = 1; j <= 3; ++j) {
    const std::string z = zones[j - 1];
    ZoneNames.name[j] = z;
    ZoneFileNames.operations[j] = "../zones/" + z + ".opr";
    ZoneFileNames.geometry[j] = "../zones/" + z + ".geo";
    ZoneFileNames.constructions[j] = "../zones/" + z + ".con";
    ZoneFileNames.obstructions[j] = "../zones/" + z + ".obs";
    ZoneFileNames.view_factors[j] = "../zones/" + z + ".vwf";
    ZoneFileNames.transparent[j] = "../zones/" + z + ".tmc";
    ZoneFileFlags.flags(j, kZoneFlagIndex) = j;
    ZoneFileFlags.flags(j, kZoneFlagObstructions) = 1;
  }
  ZoneFileFlags.flags(3, kZoneFlagObstructions) = 2;  // blocks in the geometry file: no line
  ZoneFileFlags.flags(2, kZoneFlagViewFactors) = 1;
  ZoneFileFlags.flags(3, kZoneFlagViewFactors) = 1;
  ZoneFileFlags.flags(1, kZoneFlagTransparent) = 1;
  ZoneFileFlags.flags(3, kZoneFlagTransparent) = 1;
  ZoneConstructionVersion.version[1] = kTaggedConstructionsVersion;  // no "*tmc"
  // Zones 2 and 3 ask for shading, but no shading file is named here. In the embedded mode the
  // writer fills in the names itself, "../tmp/Z2.shd" for zone 2.
  ZoneFileFlags.flags(2, kZoneFlagShading) = 1;
  ZoneFileFlags.flags(3, kZoneFlagShading) = 1;
  SimulationOptions.shading_mode = kEmbeddedShading;
  // Zone 3 holds water instead of the default fluid and is written as "*zon   3 Water".
  SimulationOptions.fluid[3] = 1;

  ModelSize.connections = 3;
  SurfaceConnections.file = "office.cnn";
  // Each row is zone, surface, boundary type and two data values. Rows 2 and 3 are the two sides
  // of one partition: surface 3 of zone 1 points to surface 5 of zone 2, and that one points back.
  const int rows[3][5] = {{1, 1, 0, 0, 0}, {1, 3, 3, 2, 5}, {2, 5, 3, 1, 3}};
  for (int k = 1; k <= 3; ++k) {
    SurfaceConnections.zone[k] = rows[k - 1][0];
    SurfaceConnections.surface[k] = rows[k - 1][1];
    SurfaceConnections.boundary_type[k] = rows[k - 1][2];
    SurfaceConnections.data_1[k] = rows[k - 1][3];
    SurfaceConnections.data_2[k] = rows[k - 1][4];
  }

  ModelAnchors.count = 2;
  ModelAnchors.name[1] = "south_face";
  ModelAnchors.type[1] = "SURF";
  ModelAnchors.members[1] = 3;
  ModelAnchors.item(1, 1) = 1;
  ModelAnchors.item(1, 2) = 2;
  ModelAnchors.item(1, 3) = 3;
  ModelAnchors.name[2] = "empty";
  ModelAnchors.type[2] = "ZON";
  // An anchor with a name and a type but no members, the empty case of the list.
  ModelAnchors.members[2] = 0;
  ZoneGroups.count = 1;
  ZoneGroups.name[1] = "occupied";
  ZoneGroups.members[1] = 2;
  ZoneGroups.zone(1, 1) = 1;
  ZoneGroups.zone(1, 2) = 2;

  FlowNetworkFile.type = 1;
  FlowNetworkFile.file = "../nets/office.afn";
  FlowNetwork.node_count = 2;
  FlowNetwork.node_name[1] = "reception";
  FlowNetwork.node_name[2] = "office";
  // Maps zones to flow nodes. Zone 3 is left at its reset value.
  FlowNetworkFile.node[1] = 1;
  FlowNetworkFile.node[2] = 2;  // zone 3 has no node

  PlantNetworkFile.file = "../nets/office.pln";
  ModelSideFiles.boundary_model = "../nets/boundary.mdl";
  FmiFile.given = 1;
  FmiFile.file = "../nets/office.fmi";
  AgentsFile.given = 0;  // not given: no line
  AgentsFile.file = "../nets/office.agt";
}

// Adds the write call to the shared fixture, from which the tests take the scratch folder tmp and
// the scripted terminal term.
class ConfigWriterTest : public test::HalvTest {
 protected:
  // Writes the stores in hand and returns the text of "office.cfg" in the current folder, or an
  // empty string if there is none. The name is fixed, so a test that sets another
  // ModelConfigFile.name must look at its own file. A status other than the expected one fails the
  // test but the text is still returned.
  std::string write(std::string_view action = "s", int expected_status = 0) {
    // A value no test expects, so a call that leaves the status untouched does not pass as
    // success.
    int status = -99;
    EMKCFG(action, status);
    EXPECT_EQ(status, expected_status);
    return fs::exists("office.cfg") ? read_file("office.cfg") : std::string();
  }
};

TEST_F(ConfigWriterTest, FilledModelGivesTheGoldenFile) {
  fill_model();
  const std::string written = masked(write());
  // The date stamps are masked on the written side, so the fixture has to hold the masked text
  // already.
  EXPECT_EQ(written, read_file(fixture("config/config_writer_office.cfg")));
  // The stores the writer changes while writing.
  EXPECT_EQ(ZoneFileNames.shading[2], "../tmp/Z2.shd");
  EXPECT_EQ(ZoneFileNames.shading[3], "../tmp/Z3.shd");
  // The index leads from zone and surface back to the connection: surface 3 of zone 1 is in row 2
  // of the connections, surface 5 of zone 2 in row 3.
  EXPECT_EQ(SurfaceConnectionIndex.index(1, 3), 2);
  EXPECT_EQ(SurfaceConnectionIndex.index(2, 5), 3);
  EXPECT_EQ(ConfigurationType.type, kBuildingAndPlant);
  // The connections file follows the configuration file.
  EXPECT_EQ(lines_of(read_file("office.cnn")).size(), 6u);
}

// Held, the configuration file keeps what it holds, while its connections
// file is written and the stores are settled as by a write.
TEST_F(ConfigWriterTest, HeldConfigurationFileIsNotWritten) {
  fill_model();
  test::write_file("office.cfg", "kept\n");
  // The hold lasts until it is lifted, not just for one call. It must be off again before the last
  // line of this test, which expects a real write.
  hold_configuration_file(true);
  int status = -1;
  EMKCFG("s", status);
  hold_configuration_file(false);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(read_file("office.cfg"), "kept\n");
  EXPECT_EQ(lines_of(read_file("office.cnn")).size(), 6u);
  EXPECT_EQ(ZoneFileNames.shading[2], "../tmp/Z2.shd");
  EXPECT_EQ(SurfaceConnectionIndex.index(2, 5), 3);
  EXPECT_EQ(ConfigurationType.type, kBuildingAndPlant);
  // Exactly these two names: the held write leaves no additional file behind in the folder.
  EXPECT_EQ(test::folder_entries(tmp.path()), (std::set<std::string>{"office.cfg", "office.cnn"}));
  // The same stores, written once more without the hold, give the golden file, so the held call
  // left them fit for a normal write.
  EXPECT_EQ(masked(write()), read_file(fixture("config/config_writer_office.cfg")));
}

TEST_F(ConfigWriterTest, TrailingCommentsStandInTheirColumns) {
  fill_model();
  const std::vector<std::string> lines = lines_of(write());
  // The 18 characters of text and 14 blanks put the comment at index 32, the same column as in the
  // folder lines.
  EXPECT_EQ(lines[0],
            "* CONFIGURATION4.0" + std::string(14, ' ') + "# Halvetra model configuration V4");
  EXPECT_EQ(lines[3], "*zonpth ../zones" + std::string(16, ' ') + "# path to zone files");
  EXPECT_EQ(lines[3].find('#'), 32u);  // column 33
  // Here the comment stands further right: 10 characters and 38 blanks put it at index 48, column
  // 49.
  EXPECT_TRUE(has_line(lines, "*year 2013" + std::string(38, ' ') + "# assessment year"));
  // This line is matched whole, so it must end after the last step, without a trailing comment.
  EXPECT_TRUE(has_line(lines, "*ctlies  2 0.50 1.00"));
  EXPECT_TRUE(has_line(lines, "*stdmould  mould.db1"));
}

TEST_F(ConfigWriterTest, ZoneBlocksCommentTheFirstLineOfAKeywordOnly) {
  fill_model();
  const std::string text = write();
  const std::vector<std::string> lines = lines_of(text);
  // Zone 1 comes first, so its "*geo" line carries the comment. The 27 characters and 21 blanks
  // again lead to column 49.
  EXPECT_TRUE(has_line(lines, "*geo ../zones/reception.geo" + std::string(21, ' ') + "# geometry"));
  EXPECT_TRUE(has_line(lines, "*geo ../zones/office.geo"));
  EXPECT_TRUE(has_line(lines, "*geo ../zones/store.geo"));
  // "*obs" carries its comment in every block; zone 3's blocks are in its geometry file.
  EXPECT_TRUE(
      has_line(lines, "*obs ../zones/office.obs" + std::string(24, ' ') + "# obstructions"));
  // The whole text is searched for the bare file name, so the file may not turn up under another
  // keyword either.
  EXPECT_EQ(text.find("store.obs"), std::string::npos);
  // Zone 1's tagged constructions file holds its transparent data.
  EXPECT_EQ(text.find("reception.tmc"), std::string::npos);
  EXPECT_TRUE(has_line(lines, "*ivf ../zones/store.vwf"));
  EXPECT_TRUE(has_line(lines, "*ise ../tmp/Z3.shd"));
  EXPECT_TRUE(has_line(lines, "*zon   3 Water" + std::string(34, ' ') + "# reference for store"));
}

// The version, connections name and configuration type settled before writing.
TEST_F(ConfigWriterTest, OldFormatSavedInTheLatestFormat) {
  fill_model();
  // The answer has to be queued before the write, since the version set below makes the writer ask
  // what to do with an old format.
  term.set_input("a\n");
  ConfigVersion.version = 3;
  // The root is taken anew from the file name: "office.cfg" gives "office" whatever stood here
  // before.
  ModelConfigFile.root = "stale";
  ModelSize.connections = 0;
  // "UNKNOWN" counts as no name, so the writer makes one from the root. It is settled even though,
  // without connections, the file itself is not written.
  SurfaceConnections.file = "UNKNOWN";
  const std::vector<std::string> lines = lines_of(write());
  EXPECT_EQ(lines[0].substr(0, 18), "* CONFIGURATION4.0");
  EXPECT_EQ(lines[2], "*root office");
  EXPECT_EQ(ConfigVersion.upgraded, 1);
  EXPECT_EQ(SurfaceConnections.file, "office.cnn");
  EXPECT_FALSE(fs::exists("office.cnn"));  // no connections: no file
}

TEST_F(ConfigWriterTest, CancelledOldFormatSaveKeepsTheFileAndFails) {
  fill_model();
  ConfigVersion.version = 3;
  write_file("office.cfg", "* CONFIGURATION3.0\nprevious content\n");
  // The second choice cancels the save. The call then returns status 1, and both the file on disk
  // and the version in the store stay as they were.
  term.set_input("b\n");
  EXPECT_EQ(write("s", 1), "* CONFIGURATION3.0\nprevious content\n");
  EXPECT_NE(term.output().find("System configuration file not updated."), std::string::npos);
  EXPECT_EQ(ConfigVersion.version, 3);
}

// A configuration that cannot be written whole (the file size limit) leaves
// the earlier file byte for byte, and nothing beside it.
TEST_F(ConfigWriterTest, FileThatCannotBeWrittenWholeLeavesTheEarlierOne) {
  fill_model();
  // Longer than the limit of 1024 below, so an earlier file cut off or partly overwritten would
  // differ from this string. It has to be written before the limit applies.
  const std::string earlier(3000, '#');
  write_file("office.cfg", earlier);
  // The limit holds for the files written inside the call. The lambda hands the writer's status
  // out as its result, which must be 1.
  EXPECT_EQ(test::with_file_size_limit(1024,
                                       [] {
                                         int status = 0;
                                         EMKCFG("s", status);
                                         return status;
                                       }),
            1);
  EXPECT_EQ(read_file("office.cfg"), earlier);
  // The connections file is small enough to be written whole.
  EXPECT_EQ(test::folder_entries(tmp.path()), (std::set<std::string>{"office.cfg", "office.cnn"}));
}

TEST_F(ConfigWriterTest, ConfigurationTypeSettledFromZonesAndPlant) {
  // One row sets the type, the number of zones and the two file names that decide the outcome,
  // with the type expected after the write. In these numbers 0 is a registration, 1 a building, 2
  // a plant and 3 both.
  struct Case {
    const char* what;
    int type;
    int zones;
    const char* geometry;
    const char* plant;
    int expected;
  };
  // The rows show the rule: a registration moves up once it has a zone with a real geometry file,
  // a plant file turns a building into 3, and type 2 stays. A plant name that starts with blanks
  // counts as none, and without zones even a named plant changes nothing.
  const Case cases[] = {
      {"dummy single zone stays a registration", 0, 1, "dummy.geo", "UNKNOWN", 0},
      {"single zone becomes a building", 0, 1, "../zones/a.geo", "UNKNOWN", 1},
      {"single zone with a plant", 0, 1, "../zones/a.geo", "../nets/a.pln", 3},
      {"two zones", 0, 2, "../zones/a.geo", "UNKNOWN", 1},
      {"no zone stays a registration", 0, 0, "../zones/a.geo", "../nets/a.pln", 0},
      {"building gains its plant", 1, 2, "../zones/a.geo", "../nets/a.pln", 3},
      {"blank plant name is not a plant", 1, 2, "../zones/a.geo", "  x", 1},
      {"plant only is left alone", 2, 2, "../zones/a.geo", "UNKNOWN", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The write of the row before has changed stores such as the type, so each row starts from
    // cleared ones. The changes come after fill_model, which would overwrite them.
    reset_all_stores();
    fill_model();
    ConfigurationType.type = c.type;
    ModelSize.zones = c.zones;
    ModelSize.connections = 0;
    ZoneFileNames.geometry[1] = c.geometry;
    PlantNetworkFile.file = c.plant;
    const std::string text = write();
    EXPECT_EQ(ConfigurationType.type, c.expected);
    const std::vector<std::string> lines = lines_of(text);
    // A registration stops at its title. The other types can go on with closing lines such as
    // "*FMI" behind it.
    if (c.expected == 0) {
      EXPECT_EQ(lines.back(), "Three-zone office with plant");  // the title ends the file
      EXPECT_EQ(text.find("*cnn"), std::string::npos);
      EXPECT_EQ(text.find("*FMI"), std::string::npos);
    }
    // Comparing with 2 covers the plant alone and the building with plant, so the section must be
    // there for both and missing otherwise.
    EXPECT_EQ(text.find("* Plant") != std::string::npos, c.expected >= 2);
    EXPECT_EQ(text.find("* Building") != std::string::npos, c.expected == 1 || c.expected == 3);
  }
}

TEST_F(ConfigWriterTest, SingleZoneAsksForTheConnectionsFileOnlyWithDash) {
  fill_model();
  ConfigurationType.type = kRegistrationOnly;
  ModelSize.zones = 1;
  ModelSize.connections = 0;
  SurfaceConnections.file = "UNKNOWN";
  // With the action "s" the missing name is filled in from the root without a question.
  write("s");
  EXPECT_EQ(SurfaceConnections.file, "office.cnn");
  EXPECT_EQ(term.output().find("Connections file name?"), std::string::npos);

  // The first write has settled the connections name and the type. Without a fresh start the
  // second write would not see a registration any more.
  reset_all_stores();
  fill_model();
  ConfigurationType.type = kRegistrationOnly;
  ModelSize.zones = 1;
  ModelSize.connections = 0;
  term.set_input("lobby.cnn\n");
  // The action "-" asks even though fill_model has already given the name "office.cnn", and the
  // answer replaces it. The next test shows that a model past the registration stage is not asked.
  write("-");
  EXPECT_NE(term.output().find("Connections file name?"), std::string::npos);
  EXPECT_EQ(SurfaceConnections.file, "lobby.cnn");
}

TEST_F(ConfigWriterTest, KnownConnectionsFileIsWrittenWithoutAQuestion) {
  fill_model();
  write("-");
  EXPECT_EQ(term.output().find("Connections file name?"), std::string::npos);
  EXPECT_EQ(SurfaceConnections.file, "office.cnn");
}

TEST_F(ConfigWriterTest, UnopenableFileGivesStatusOne) {
  fill_model();
  // The folder does not exist, so the file cannot be opened. In that case the writer gives up
  // before the connections file, which the last check confirms.
  ModelConfigFile.name = "no/such/folder/office.cfg";
  write("s", 1);
  EXPECT_FALSE(fs::exists("office.cnn"));
}

TEST_F(ConfigWriterTest, FailedWriteIsReportedAndFails) {
  // On Linux this device can be opened but refuses data with a "no space left" error, so the
  // failure comes while writing and not on opening. Systems without it skip the test.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  fill_model();
  ModelConfigFile.name = "/dev/full";
  // Without connections no second file is written, and the configuration alone decides the status.
  ModelSize.connections = 0;
  // Starts at the success value, so the 1 checked below must come from the call.
  int status = 0;
  EMKCFG("s", status);
  EXPECT_EQ(status, 1);
  EXPECT_NE(term.output().find("Problem writing data!"), std::string::npos);
}

// Parameter sets, compliance and the other assessment lines.
TEST_F(ConfigWriterTest, DatedSetsAreEnclosedInOnePairPerRun) {
  // The dated flags of the three sets and the marker lines they should give. Neighbouring dated
  // sets share one pair of markers.
  struct Case {
    std::vector<int> dated;
    std::vector<std::string> expected;  // the markers and set ends in order
  };
  const Case cases[] = {
      {{0, 1, 0}, {"*end_set", "*start_my_sets", "*end_set", "*end_my_sets", "*end_set"}},
      {{1, 1, 1}, {"*start_my_sets", "*end_set", "*end_set", "*end_set", "*end_my_sets"}},
      {{0, 0, 1}, {"*end_set", "*end_set", "*start_my_sets", "*end_set", "*end_my_sets"}},
  };
  for (const Case& c : cases) {
    reset_all_stores();
    fill_model();
    // The store counts sets from 1 and the vector from 0.
    for (int i = 1; i <= 3; ++i)
      SimulationParameterSets.dated[i] = c.dated[static_cast<std::size_t>(i - 1)];
    std::vector<std::string> markers;
    for (const std::string& line : lines_of(write())) {
      // Only whole lines count, so the order of the markers is compared without the lines of the
      // sets between them.
      if (line == "*end_set" || line == "*start_my_sets" || line == "*end_my_sets") {
        markers.push_back(line);
      }
      if (line == "*end_sps") markers.push_back(line);
    }
    std::vector<std::string> expected = c.expected;
    // The closing line of the whole block is the same in each case and must come after the last
    // set and marker.
    expected.push_back("*end_sps");
    EXPECT_EQ(markers, expected);
  }
}

TEST_F(ConfigWriterTest, AssessmentLinesFollowTheirFlags) {
  fill_model();
  ConfigurationType.type = kPlantOnly;
  // Changes the wording of the header comment to "save level @ 1 ts/hr", which is searched for
  // below.
  SimulationParameterSets.save_hourly = 1;
  const std::string text = write();
  // A plant alone has no building results, so that line is missing although the stores still name
  // such a file. The plant results stay.
  EXPECT_EQ(text.find("*sblr"), std::string::npos);
  EXPECT_NE(text.find("*splr office_1.plr"), std::string::npos);
  EXPECT_NE(text.find("# parameter sets, default startup, zone & plant ts, save level @ 1 ts/hr"),
            std::string::npos);
  // A plant-only model: plant, boundary, then the title and the closing lines.
  const std::vector<std::string> lines = lines_of(text);
  const auto plant = std::find(lines.begin(), lines.end(), "* Plant");
  // An assertion that stops the test, since the fixed positions used below need the section to be
  // there.
  ASSERT_NE(plant, lines.end());
  const std::vector<std::string> tail(plant, lines.end());
  ASSERT_EQ(tail.size(), 6u);
  EXPECT_EQ(tail[2], "* Boundary");
  // The name is padded to 72 characters: 20 of text and 52 blanks.
  EXPECT_EQ(tail[3], "../nets/boundary.mdl" + std::string(52, ' '));
  EXPECT_EQ(tail[4], "Three-zone office with plant");
  EXPECT_EQ(tail[5], "*FMI ../nets/office.fmi  # FMI specification file");
}

TEST_F(ConfigWriterTest, PerformanceIndicatorsGoToTheMiscellaneousFolder) {
  fill_model();
  fs::create_directory("model");
  // Moves one level down, so "../msc" lands beside this folder and still inside the scratch
  // folder. Relative names in write() follow the current folder, so "office.cfg" is written and
  // read here.
  fs::current_path("model");
  // The current folder does not serve as the place for the indicators. The writer replaces it with
  // "../msc" and creates that folder.
  ModelFolders.misc = "./";
  IpvDefinition.metric_count = 1;
  // "internal" marks a definition that lives in the stores and has no file yet. The writer gives
  // it one named after the root and then refers to it in the configuration.
  IpvDefinition.file = "internal";
  const std::string text = write();
  EXPECT_TRUE(fs::is_directory("../msc"));
  EXPECT_EQ(ModelFolders.misc, "../msc");
  EXPECT_EQ(IpvDefinition.file, "../msc/office.ipv");
  EXPECT_EQ(IpvDefinition.report_format, 2);
  EXPECT_NE(text.find("\n*ipv ../msc/office.ipv\n"), std::string::npos);
  EXPECT_NE(text.find("*mscpth ./ "),
            std::string::npos);  // the folder line comes before the change
  // The definition was written to the file the configuration names.
  const std::string ipv = read_file("../msc/office.ipv");
  EXPECT_EQ(ipv.substr(0, 10), "*IPV  4 2 ");
  EXPECT_EQ(ipv.substr(ipv.size() - 5), "*end\n");
}

TEST_F(ConfigWriterTest, PerformanceIndicatorsThatCannotBeWrittenKeepTheirReference) {
  fill_model();
  fs::create_directory("model");
  fs::current_path("model");
  // A folder already bears the name of the file, so opening it for writing must fail, while
  // "../msc" itself is there.
  fs::create_directories("../msc/office.ipv");  // a folder where the file should go
  IpvDefinition.metric_count = 1;
  IpvDefinition.file = "internal";
  // Success is still expected: the lost indicator file does not fail the configuration. It just
  // leaves out the "*ipv" line, so nothing refers to a file that was not written.
  const std::string text = write();
  EXPECT_EQ(IpvDefinition.file, "internal");
  EXPECT_EQ(text.find("*ipv"), std::string::npos);
}

TEST_F(ConfigWriterTest, ConnectionOutsideTheLimitsIsListedWithoutAnIndex) {
  fill_model();
  // A zone number beyond the limits cannot be entered in the index by zone and surface, yet the
  // row must still appear in the file. The rows before it are indexed as usual.
  SurfaceConnections.zone[3] = 100;
  write();
  EXPECT_EQ(SurfaceConnectionIndex.index(1, 3), 2);
  const std::vector<std::string> rows = lines_of(read_file("office.cnn"));
  ASSERT_EQ(rows.size(), 6u);
  // The third connection is the sixth and last line. Its five numbers are set in columns of four,
  // so 100 still leaves a blank before it.
  EXPECT_EQ(rows[5].substr(0, 20), " 100   5   3   1   3");
}

// Lines that exist only under their condition; one store change per case.
TEST_F(ConfigWriterTest, OptionalLinesFollowTheirConditions) {
  // A change to the filled model, the lines it must bring and the text it must remove. The change
  // is a plain function pointer, so the lambdas cannot capture anything and work on the global
  // stores.
  struct Case {
    const char* what;
    void (*change)();
    std::vector<std::string> present;
    std::vector<std::string> absent;
  };
  const Case cases[] = {
      {"unknown calendar",
       [] { CalendarNames.name = "UNKNOWN"; },
       {},
       {"*calename", "*list", "*end_list"}},
      {"alternative weekend",
       [] {
         // Each day takes three columns, so 5 and 6 read "  5  6" after the keyword.
         SimulationOptions.weekend[1] = 5;
         SimulationOptions.weekend[2] = 6;
       },
       {"*weekend   5  6" + std::string(17, ' ') + "# alternative weekend definition"},
       {}},
      {"exposure 7 has no view factors", [] { SiteLocation.exposure = 7; }, {}, {"# views to sky"}},
      {"reflectance model 3",
       [] {
         // This model takes its snow from a file, so the monthly snow line disappears though
         // fill_model has set its values.
         GroundReflectance.model = kAdvancedReflectance;
         GroundReflectance.snow_depth_file = "../clm/snow.dat";
       },
       {"*gref 3", "*sndf ../clm/snow.dat"},
       {"*snow"}},
      {"reflectance model 1",
       [] { GroundReflectance.model = kConstantReflectance; },
       {},
       {"*gref", "*snow"}},
      {"no seasons", [] { SeasonDefinitions.given = 0; }, {}, {"*seasons", "*winter_s"}},
      {"embedded shading off", [] { SimulationOptions.shading_mode = 0; }, {}, {"*ise", "*isi"}},
      {"pre-constructed shading",
       [] {
         // In this mode the file name comes from the store and is written under "*isi". The writer
         // does not make up a name under "../tmp" as it does for embedded shading.
         SimulationOptions.shading_mode = kPreconstructedShading;
         ZoneFileNames.shading[2] = "../zones/office.shd";
       },
       {"*isi ../zones/office.shd" + std::string(24, ' ') + "# pre-constructed S/I file"},
       {"*ise"}},
      {"boundary not in a sibling folder",
       [] { ModelSideFiles.boundary_model = "boundary.mdl"; },
       {"* Plant"},
       {"* Boundary"}},
      {"no flow network",
       [] { FlowNetworkFile.type = 0; },
       {"   0" + std::string(44, ' ') + "# no fluid flow network"},
       {"*sflr", "office.afn"}},
      {"compliance file",
       [] {
         NcmModelFlags.indicator = 1;
         NcmAssessorData.file = "../doc/ncm.dat";
       },
       {"*ncm ../doc/ncm.dat"},
       {}},
      {"ground topology only",
       [] {
         // Clears the profile counts as well as the values, which removes the "*mgp" lines. The
         // topology file alone is enough to bring the ground section.
         GroundProfiles = {};
         GroundTopologyFile.file = "../zones/site.gtp";
       },
       {"* Ground ", "*gtp ../zones/site.gtp"},
       {"*mgp"}},
      {"bi-directional optics",
       [] {
         ModelSideFiles.bioptics = "../zones/office.bio";
         // One flag per zone follows the file name, so setting the second of three gives " 0,1,0".
         ModelSideFiles.bioptics_flag[2] = 1;
       },
       {"*biopt   3 ../zones/office.bio", " 0,1,0"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case must show the effect of its own change alone, so nothing of the case before may
    // remain.
    reset_all_stores();
    fill_model();
    c.change();
    const std::string text = write();
    const std::vector<std::string> lines = lines_of(text);
    for (const std::string& line : c.present) {
      // An expected entry may be a whole line or its beginning up to a blank, so a case can leave
      // out the trailing comment. Because of the blank, "*gref 3" would not match "*gref 31".
      EXPECT_TRUE(has_line(lines, line) || text.find("\n" + line + " ") != std::string::npos ||
                  text.find("\n" + line + "\n") != std::string::npos)
          << line;
    }
    // Searched as a plain part of the text, so a match inside a comment or in the middle of a line
    // fails the case too.
    for (const std::string& part : c.absent) EXPECT_EQ(text.find(part), std::string::npos) << part;
  }
}

// Reads the configuration of the model in folder `model` (a copy of the
// three-zone fixture); gives the reader's status.
int read_model(const fs::path& model) {
  // The file name below is bare and the current folder is not changed, so this folder leads to the
  // model. It needs the slash at its end.
  ModelFolder.folder = (model / "cfg").string() + "/";
  std::string name = "model3.cfg";
  int unit = 15;
  int aux_unit = 16;
  std::string mode = "ALL ";
  int trace = 0;
  // Not a success value, so the check for 0 fails if the reader leaves it alone.
  int status = -1;
  ersys(name, unit, aux_unit, mode, trace, status);
  return status;
}

// Writes the model in hand over the configuration of the model in folder
// `model`; gives the writer's status.
int write_model(const fs::path& model) {
  // Points the stores at another copy before writing. The model read from one folder can so be
  // written into a second one while the first keeps its files.
  ModelFolder.folder = (model / "cfg").string() + "/";
  ModelConfigFile.name = "model3.cfg";
  ModelConfigFile.unit = 15;
  int status = -1;
  EMKCFG("s", status);
  return status;
}

// The three-zone fixture model, read, written by the writer into a copy of
// the model and read again, gives the same stores.
TEST_F(ConfigWriterTest, WrittenModelReadsBackToTheSameStores) {
  const fs::path first = tmp.path() / "first";
  const fs::path second = tmp.path() / "second";
  fs::copy(fixture("config/model3"), first, fs::copy_options::recursive);
  fs::copy(fixture("config/model3"), second, fs::copy_options::recursive);
  // With both files gone from the second copy, the second read can only take what the writer has
  // put there. The remaining files of the model stay for it to refer to.
  fs::remove(second / "cfg" / "model3.cfg");
  fs::remove(second / "cfg" / "model3.cnn");
  ASSERT_EQ(read_model(first), 0) << term.output();
  // Taken before the write, because the writer itself changes some stores.
  const std::string read_first = test::dump_model_stores();

  ASSERT_EQ(write_model(second), 0) << term.output();
  ASSERT_TRUE(fs::exists(second / "cfg" / "model3.cnn"));

  // Without this, a value the writer had left out would still be in the stores from the first read
  // and the comparison would not notice.
  reset_all_stores();
  ASSERT_EQ(read_model(second), 0) << term.output();
  EXPECT_EQ(test::dump_model_stores(), read_first);
}

// Every number of the configuration and connections files at and past the
// edges of its field reads back: a value too wide is written whole, one that
// fills its field is kept apart from the one before it (the orientation
// -180 ran into the origin before it and shifted every value after it, an
// origin of -1000 m and a longitude difference of -100 were asterisks).
TEST_F(ConfigWriterTest, NumbersAtAndPastTheirFieldsReadBack) {
  // Takes a member of the wind record and returns a setter for it. The setter fills the whole
  // record first, with a wide -999.5 in it, and then replaces the one member under test.
  const auto ventora = [](float WindCalculatorRecordType::*field) {
    return [field](float v) {
      WindCalculatorRecord = {1,     20.0f, 10.0f, 6.0f, 0.0f, -999.5f, 0.0f,
                              45.0f, 2,     30.0f, 6.0f, 0.2f, 0.25f};
      WindCalculatorRecord.*field = v;
    };
  };
  // Puts the value into the length and into the second control step at once, so one setter serves
  // the two entries "fixture length" and "control step".
  const auto ies = [](float v) {
    IesEntities.count = 1;
    IesEntities.name[1] = "downlight";
    IesEntities.menu[1] = "recessed";
    IesEntities.raw_file[1] = "d.ies";
    IesEntities.axis[1] = "Y";
    IesEntities.steps[1] = 2;
    IesEntities.length[1] = v;
    IesEntities.step(1, 2) = v;
  };
  // Each entry has a name, a setter, a getter, the number of decimals written to the file and the
  // values to try. The values lie around the width of the field, with negative ones where the sign
  // takes a column.
  const std::vector<test::RealField> reals{
      {"latitude",
       [](float v) { SiteLocation.latitude = v; },
       [] { return SiteLocation.latitude; },
       3,
       {52.0f, -90.0f, -100.5f, 123.25f}},
      {"longitude difference",
       [](float v) { SiteLocation.longitude = v; },
       [] { return SiteLocation.longitude; },
       3,
       {-15.0f, -99.5f, -100.0f, -123.5f, 999.5f}},
      {"ground reflectance",
       [](float v) { SiteLocation.ground_reflectance = v; },
       [] { return SiteLocation.ground_reflectance; },
       3,
       {10.5f, -10.5f, 100.5f}},
      {"site altitude",
       [](float v) { SiteLocation.altitude = v; },
       [] { return SiteLocation.altitude; },
       1,
       {-100.0f, 10000.0f, -1000.5f}},
      {"ventora origin",
       ventora(&WindCalculatorRecordType::origin_y),
       [] { return WindCalculatorRecord.origin_y; },
       2,
       {-999.5f, -1000.0f, 12345.5f}},
      {"ventora orientation",
       ventora(&WindCalculatorRecordType::orientation),
       [] { return WindCalculatorRecord.orientation * 1000.0f + WindCalculatorRecord.roof_angle; },
       1,
       {-180.0f, 1000.0f, -1000.0f}},
      {"water density",
       [](float v) { SimulationOptions.water_density = v; },
       [] { return SimulationOptions.water_density; },
       1,
       {99999.5f, 100000.0f}},
      {"water conductivity",
       [](float v) { SimulationOptions.water_conductivity = v; },
       [] { return SimulationOptions.water_conductivity; },
       1,
       {10.5f, -10.5f, 100.5f}},
      {"primary energy factor",
       [](float v) {
         EnergyFactors.given = 1;
         EnergyFactors.primary[2] = v;
       },
       [] { return EnergyFactors.primary[2]; },
       3,
       {10.5f, 100.5f, -10.5f}},
      {"emission factor",
       [](float v) {
         EnergyFactors.given = 1;
         EnergyFactors.emission(1, 2) = v;
       },
       [] { return EnergyFactors.emission(1, 2); },
       3,
       {12345.5f, 123456.5f}},
      {"view point",
       [](float v) {
         SimulationOptions.view_given = 1;
         SimulationOptions.view[2] = v;
       },
       [] { return SimulationOptions.view[2]; },
       1,
       {-99999.5f, 123456.5f}},
      {"view angle",
       [](float v) {
         SimulationOptions.view_given = 1;
         SimulationOptions.view[7] = v;
       },
       [] { return SimulationOptions.view[7]; },
       1,
       {100.5f, 1000.5f}},
      {"monthly ground temperature",
       [](float v) {
         GroundProfiles.monthly_given = 1;
         GroundProfiles.monthly[3] = v;
       },
       [] { return GroundProfiles.monthly[3]; },
       2,
       {-100.0f, 1000.0f, -1000.0f}},
      {"ground profile",
       [](float v) { GroundProfiles.temperature(1, 2) = v; },
       [] { return GroundProfiles.temperature(1, 2); },
       2,
       {-100.0f, -1000.0f}},
      {"ground humidity",
       [](float v) {
         GroundProfiles.humidity_count = 1;
         // Fills the row with wide values first, so the month under test has full neighbours on
         // both sides and would run into them if no blank were kept.
         for (int m = 1; m <= kMonthsInYear; ++m) GroundProfiles.humidity(1, m) = 500.0f;
         GroundProfiles.humidity(1, 4) = v;
       },
       [] { return GroundProfiles.humidity(1, 4); },
       0,
       {99999.0f, 1000000.0f}},
      {"fixture length", ies, [] { return IesEntities.length[1]; }, 3, {100.5f, 1000.5f}},
      {"control step", ies, [] { return IesEntities.step(1, 2); }, 2, {100.5f, 1000.5f}},
      {"ground reflectance by month",
       [](float v) {
         GroundReflectance.model = kSimpleReflectance;
         GroundReflectance.monthly[5] = v;
       },
       [] { return GroundReflectance.monthly[5]; },
       3,
       {10.5f, 100.5f}},
  };
  // As above but without decimals, since whole numbers must come back exactly.
  const std::vector<test::IntField> integers{
      {"quick run",
       [](int n) { SimulationOptions.quick_run = n; },
       [] { return SimulationOptions.quick_run; },
       {99, 365}},
      {"radiance cores",
       [](int n) { SimulationOptions.radiance_cores = n; },
       [] { return SimulationOptions.radiance_cores; },
       {10, 100}},
      {"zone index",
       [](int n) { ZoneFileFlags.flags(2, kZoneFlagIndex) = n; },
       [] { return ZoneFileFlags.flags(2, kZoneFlagIndex); },
       {100, 1000}},
      {"connection data",
       [](int n) {
         // Connection 19 must exist in the fixture model. The negative number goes first, so both
         // columns are tried, one of them with a sign.
         SurfaceConnections.data_1[19] = -n;
         SurfaceConnections.data_2[19] = n;
       },
       [] { return SurfaceConnections.data_2[19] * 100000 - SurfaceConnections.data_1[19]; },
       {999, 1000, 12345}},
      {"time steps",
       [](int n) {
         SimulationParameterSetsType& sets = SimulationParameterSets;
         // Cuts the sets down to a single one and gives it a name, dates and a results file, so
         // the two step counts stand in a complete set.
         sets.count = 1;
         sets.zone_steps = 4;
         sets.name[1] = "winter";
         sets.set_zone_steps[1] = n;
         sets.set_plant_steps[1] = n;
         sets.start_day[1] = 1;
         sets.start_month[1] = 1;
         sets.end_day[1] = 7;
         sets.end_month[1] = 1;
         sets.results(1, kBuildingResults) = "winter.res";
       },
       [] {
         return SimulationParameterSets.set_zone_steps[1] * 100000 +
                SimulationParameterSets.set_plant_steps[1];
       },
       {999, 1000, 12345}},
  };
  const fs::path model = tmp.path() / "model3";
  // One full pass: fresh copy, read, change, write, clear, read. Afterwards the stores hold what
  // came from the file, so the caller can query them with the getter.
  const auto round_trip = [&](const std::string& what, const std::function<void()>& set) {
    SCOPED_TRACE(what);
    reset_all_stores();
    // The copy does not overwrite, so files from the pass before would make it throw. It also
    // brings back the unaltered configuration.
    fs::remove_all(model);
    fs::copy(fixture("config/model3"), model, fs::copy_options::recursive);
    EXPECT_EQ(read_model(model), 0) << term.output();
    set();
    EXPECT_EQ(write_model(model), 0) << term.output();
    // Clears the changed value, so the getter can find it afterwards only if the second read
    // brings it.
    reset_all_stores();
    EXPECT_EQ(read_model(model), 0) << term.output();
  };
  for (const test::RealField& f : reals) {
    for (const float value : f.values) {
      float expected = 0.0f;
      round_trip(f.what + " " + std::to_string(value), [&] {
        f.set(value);
        // The expected value is taken through the getter right after the change, because some
        // getters combine two stores and do not return the plain input. It must be taken here,
        // before the reset in the pass wipes the stores.
        expected = f.get();
      });
      // The file holds a limited number of decimals, so the expected value is first brought to
      // that precision. The macro then allows for a few units in the last place of a float.
      EXPECT_FLOAT_EQ(f.get(), test::as_written(expected, f.decimals)) << f.what << " " << value;
    }
  }
  for (const test::IntField& f : integers) {
    for (const int value : f.values) {
      int expected = 0;
      round_trip(f.what + " " + std::to_string(value), [&] {
        f.set(value);
        expected = f.get();
      });
      EXPECT_EQ(f.get(), expected) << f.what << " " << value;
    }
  }
}

// A model read from a file without an assessment year is written with one
// its reader takes (it was written "*year    0", and every day of the read
// after it said "The date ... is illegal."): the new model's year when the
// calendar does not care, otherwise the first from it on whose weekdays
// agree with the calendar, which the read after it then keeps as it was.
TEST_F(ConfigWriterTest, ModelWithoutAYearGetsOneItsReaderTakes) {
  const fs::path model = tmp.path() / "model3";
  fs::copy(fixture("config/model3"), model, fs::copy_options::recursive);
  ASSERT_EQ(read_model(model), 0) << term.output();
  // Confirms the starting point: the fixture file gives no year, and the store stays at 0.
  EXPECT_EQ(SimulationOptions.year, 0);
  ASSERT_EQ(write_model(model), 0) << term.output();
  EXPECT_TRUE(has_line(lines_of(read_file(model / "cfg" / "model3.cfg")),
                       "*year 2021                                      # assessment year"));
  // Drops the messages so far, so the search for "illegal" below sees only those of the second
  // read.
  term.clear_output();
  reset_all_stores();
  ASSERT_EQ(read_model(model), 0) << term.output();
  EXPECT_EQ(SimulationOptions.year, 2021);
  EXPECT_EQ(term.output().find("illegal"), std::string::npos) << term.output();

  // A calendar laid out for a year whose first day is a Tuesday (2013).
  reset_all_stores();
  fs::remove_all(model);
  // The write above has put a year into this copy, so the second half needs a new one without it.
  fs::copy(fixture("config/model3"), model, fs::copy_options::recursive);
  ASSERT_EQ(read_model(model), 0) << term.output();
  CalendarNames.name = "weekdays";
  CalendarDayTypes.count = 3;
  for (int doy = 1; doy <= kDaysInYear; ++doy) {
    // The same layout as in fill_model: day 5 is the Saturday and day 6 the Sunday, so day 1 is a
    // Tuesday.
    const int weekday = (doy - 1) % 7;
    CalendarDayTypes.day_type[doy] = weekday == 4 ? 2 : weekday == 5 ? 3 : 1;
  }
  // A copy by value, needed because the stores are cleared before the second read.
  const CalendarDayTypesType calendar = CalendarDayTypes;
  ASSERT_EQ(write_model(model), 0) << term.output();
  // From 2021 on, 1 January falls on Friday, Saturday, Sunday and Monday, then on Wednesday in
  // 2025 because 2024 is a leap year. Thursday, Friday and Saturday follow, Monday in 2029 after
  // another leap year, and 2030 is the first to begin on a Tuesday.
  EXPECT_EQ(SimulationOptions.year, 2030);
  term.clear_output();
  reset_all_stores();
  ASSERT_EQ(read_model(model), 0) << term.output();
  EXPECT_EQ(SimulationOptions.year, 2030);
  // With a year that fits, the reader has no reason to correct the day types, so they come back
  // unchanged and the message about a rectified mismatch stays away.
  EXPECT_EQ(CalendarDayTypes.day_type, calendar.day_type);
  EXPECT_EQ(term.output().find("mismatch rectified"), std::string::npos) << term.output();
}

}  // namespace
}  // namespace halv
