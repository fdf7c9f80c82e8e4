/*
 * Runs the model configuration reader on small edits of one fixture and checks what each line
 * leaves in the global stores. read() edits the fixture's lines, read_text() writes them to the
 * temporary folder and calls ERSYSBODY, and the test then looks at the stores and the terminal
 * text. Status 1 is the usual end even of a good reading, so through_log() and failure_exit() tell
 * how far it came. Stores and terminal text outlive a reading, so a test that reads again calls
 * fresh() first. The last tests drive small helpers directly, some through menus answered by typed
 * input.
 */
#include <fstream>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/fixed_text.h"
#include "common/program_stop.h"
#include "common/store_reset.h"
#include "config/config_reader.h"
#include "config/config_reader_helpers.h"
#include "constructions/materials_db.h"
#include "constructions/mlc_db.h"
#include "model/construction_stores.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "halv_test.h"
#include "model/contaminant_stores.h"
#include "model/preference_stores.h"
#include "model/sidefiles_stores.h"
#include "sidefiles/ipv_definition.h"

namespace halv {
namespace {

// Two different unit numbers, since the reader takes one for the configuration and one for other
// files. Tests that write or read a definition themselves use the second.
constexpr int kUnit = 20;
constexpr int kAux = 21;

// Loads the fixture anew for each reading, so no case sees another's edits. If the file could not
// be opened the list would be empty, and the check on `done` in read() would fail.
std::vector<std::string> base_lines() {
  std::vector<std::string> lines;
  std::ifstream in(test::fixture("config/reader_keywords.cfg"));
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// The fixture reads up to its project log; the building part that would
// follow is absent, so a reading that got through the keyword loop ends at
// the first line after it. `through_log` tells which of the two happened.
class ConfigReader : public test::HalvTest {
 protected:
  ConfigReader() { set_standard_folders(); }
  static void set_standard_folders() {
    StandardFolders.databases = "/std/databases";
    StandardFolders.climate = "/std/climate";
  }
  // A clean start for the next case of a table.
  void fresh() {
    // The order matters: the reset comes first, and the folders are set again after it, because
    // the database cases compare paths with them. Clearing the terminal text keeps said() from
    // finding a message of the case before.
    reset_all_stores();
    set_standard_folders();
    term.clear_output();
  }
  // Replaces the first line that begins with `from` by `to` (several lines
  // joined with "\n"; empty removes it); inserts `to` before the project
  // log when `from` is empty.
  int read(const std::string& from = "", const std::string& to = "", int strict = 0,
           const std::string& name = "house.cfg") {
    std::vector<std::string> lines = base_lines();
    std::string text;
    bool done = false;
    for (const std::string& l : lines) {
      // The project log line must match whole, any other line by its beginning, and the first
      // match alone counts. read("*root") thus drops the line that starts with "*root".
      const bool hit = !done && (from.empty() ? l == "* PROJ LOG" : l.rfind(from, 0) == 0);
      if (hit) {
        done = true;
        if (!to.empty()) text += to + "\n";
        // A named line is left out, since `to` has taken its place. With an empty `from` the loop
        // falls through, so the project log line still follows the inserted text.
        if (!from.empty()) continue;
      }
      text += l + "\n";
    }
    // Fails when no line matched. Without this check a changed fixture would let a case pass on
    // text that was never edited.
    EXPECT_TRUE(done) << from;
    return read_text(text, strict, name);
  }
  // Writes the text and reads it in one pass. The reader takes its arguments by name, hence the
  // local copies. The status starts at -99, so a reader that never set it would be noticed.
  int read_text(const std::string& text, int strict = 0, const std::string& name = "house.cfg") {
    test::write_file(tmp.file(name), text);
    std::string file = name;
    std::string mode = "ALL ";
    int unit = kUnit;
    int aux = kAux;
    int trace = 0;
    int status = -99;
    ERSYSBODY(file, unit, aux, mode, trace, status, strict);
    return status;
  }
  // The name comes from the fixture's project log entry, so it is stored once the keyword loop has
  // reached that point. It stays set until the stores are reset, so it proves nothing for a second
  // reading without fresh().
  bool through_log() const { return ModelNotesFiles.notes == "house.log"; }
  // Both messages must be there. Other ways of ending the reading print their own text and leave
  // these out, which lets a test tell the exits apart.
  bool failure_exit() const {
    return term.output().find("Problem with configuration line:") != std::string::npos &&
           term.output().find("Check the system  configuration file.") != std::string::npos;
  }
};

TEST_F(ConfigReader, FixtureFillsTheFrameStores) {
  EXPECT_EQ(read(), 1);  // ends where the building part should begin
  EXPECT_TRUE(through_log());
  EXPECT_EQ(ConfigVersion.version, 4);
  EXPECT_EQ(ModelConfigFile.root, "house");
  EXPECT_EQ(ModelFolders.zones, "../zones");
  EXPECT_EQ(ModelFolders.documents, "../doc");
  EXPECT_EQ(ModelFolders.temporary, "../tmp");  // not named: the reset's default
  EXPECT_EQ(ConfigurationType.type, 1);
  EXPECT_FLOAT_EQ(SiteLocation.latitude, 55.9f);
  EXPECT_FLOAT_EQ(SiteLocation.longitude_copy, -4.1f);
  EXPECT_EQ(SiteLocation.exposure, 1);
  EXPECT_EQ(ModelDatabases.name[kMaterialsDb], "../dbs/house.materialdb");
  // The beginning of the path decides the flag: "../dbs/house.materialdb" belongs to the model,
  // while the bare "multicon.db" below is taken from the standard folder.
  EXPECT_EQ(ModelDatabases.flag[kMaterialsDb], kDbModelLocal);
  EXPECT_EQ(ModelDatabases.name[kMultilayerDb], "multicon.db");
  EXPECT_EQ(ModelDatabases.flag[kMultilayerDb], kDbStandard);
  EXPECT_EQ(ModelDatabases.name[kWeatherDb], "clm67");
  EXPECT_EQ(ModelSideFiles.weather_named, 1);
  EXPECT_EQ(ModelControlFile.file, "../ctl/house.ctl");
  EXPECT_FLOAT_EQ(EnergyFactors.primary[6], 1.6f);
  EXPECT_EQ(EnergyFactors.given, 1);
  // Even the unchanged fixture ends through the failure exit, since the building part is absent. A
  // test that expects a keyword to fail must therefore also check that through_log() is false.
  EXPECT_TRUE(failure_exit());
}

// The header must begin with "* CONFIGURATION" in capitals with its blank, then 3 or 4 and a
// point. What follows the point is ignored, so "4.9 later" counts as version 4, while "4" without
// a point is refused.
TEST_F(ConfigReader, HeaderForms) {
  const struct {
    const char* header;
    int version;  // 0: refused
  } cases[] = {
      {"* CONFIGURATION3.0", 3}, {"* CONFIGURATION4.0", 4}, {"* CONFIGURATION4.9 later", 4},
      {"* CONFIGURATION3.", 3},  {"* CONFIGURATION5.0", 0}, {"*CONFIGURATION4.0", 0},
      {"* configuration4.0", 0}, {"* CONFIGURATION4", 0},
  };
  for (const auto& c : cases) {
    fresh();
    const int status = read("* CONFIGURATION4.0", c.header);
    // The status is 1 for accepted and refused headers alike, so the version and the project log
    // have to tell them apart.
    EXPECT_EQ(status, 1) << c.header;
    if (c.version == 0) {
      EXPECT_TRUE(said("Does not appear to be a config file:")) << c.header;
      EXPECT_FALSE(through_log()) << c.header;
    } else {
      EXPECT_EQ(ConfigVersion.version, c.version) << c.header;
      EXPECT_TRUE(through_log()) << c.header << term.output();
    }
  }
}

// With the "*root" line removed, the root is made from the file name: a final ".cfg" goes and at
// most 32 characters stay. The 36 letters "a" are cut to 32, the 32 letters "b" just fit, and
// "model.config" is kept whole.
TEST_F(ConfigReader, RootNameFromFileName) {
  const std::string forty = std::string(36, 'a') + ".cfg";
  const std::string thirty_six = std::string(32, 'b') + ".cfg";
  const struct {
    std::string file;
    std::string root;
  } cases[] = {
      {"house_plan.cfg", "house_plan"}, {"abc", "abc"},
      {forty, std::string(32, 'a')},    {thirty_six, std::string(32, 'b')},
      {"model.config", "model.config"},
  };
  for (const auto& c : cases) {
    fresh();
    read("*root", "", 0, c.file);
    EXPECT_EQ(ModelConfigFile.root, c.root) << c.file;
  }
}

// Calls ersys itself instead of going through read(), which would create the file. The status
// starts at 0, so the 1 must come from the call.
TEST_F(ConfigReader, MissingFileEndsAtOnce) {
  std::string file = "absent.cfg";
  std::string mode = "ALL ";
  int unit = kUnit, aux = kAux, trace = 0, status = 0;
  ersys(file, unit, aux, mode, trace, status);
  EXPECT_EQ(status, 1);
}

TEST_F(ConfigReader, HeaderTagsAndSiteLines) {
  // One-line changes that still reach the project log.
  read("*zonpth", "*tmppth ../elsewhere\n*aimpth ../aim\n*zonpth ../zones");
  EXPECT_TRUE(through_log());
  // The inserted "*tmppth" line names another folder, yet the stored one is still the default. The
  // reading goes on all the same.
  EXPECT_EQ(ModelFolders.temporary, "../tmp");

  fresh();
  read("*indx", "*radcore 6\n*indx    1");
  EXPECT_TRUE(through_log());
  EXPECT_EQ(SimulationOptions.radiance_cores, 6);  // warned about and kept

  fresh();
  read("*indx", "*not_a_type_line");  // passed over; the type stays
  EXPECT_TRUE(through_log());
  EXPECT_EQ(ConfigurationType.type, 1);

  fresh();
  read("*indx", "*indx 3");
  EXPECT_EQ(ConfigurationType.type, 3);

  fresh();
  // Two bare numbers in place of the "*latlong" line are accepted as latitude and longitude.
  read("*latlong", "  12.500   3.250");
  EXPECT_TRUE(through_log());
  EXPECT_FLOAT_EQ(SiteLocation.longitude, 3.25f);

  fresh();
  read("*date", "# a comment line\n*date today\n# another");
  EXPECT_TRUE(through_log());

  fresh();
  // Exposure 8 takes three more numbers from the next line. They add up to 0.9, which is reported
  // as out of range, but they are stored and the reading goes on.
  read("*site", "*site 8 0.2\n0.3 0.3 0.3");
  EXPECT_EQ(SiteLocation.exposure, 8);
  EXPECT_FLOAT_EQ(SiteLocation.building_view, 0.3f);
  EXPECT_TRUE(said(" Total exposure out of range in"));

  // Changes that end the reading through the failure exit.
  const struct {
    const char* from;
    const char* to;
  } failing[] = {
      {"*indx", "*indx 7"},
      {"*zonpth", "*zonpth"},
      {"*zonpth", " "},
      {"*latlong", "*latlong 55.9"},
      {"*site", "*site 1"},
      {"*zonpth", "*ies 11"},
      {"*zonpth", "*ies 1\n*nameies lamp, menu text"},  // no "*endies" before the end
  };
  for (const auto& c : failing) {
    fresh();
    EXPECT_EQ(read(c.from, c.to), 1) << c.to;
    EXPECT_FALSE(through_log()) << c.to;
    EXPECT_TRUE(failure_exit()) << c.to << term.output();
  }

  // A missing databases heading has an exit of its own, with its own message and without the two
  // lines that failure_exit() looks for.
  fresh();
  EXPECT_EQ(read("* DATABASES", "* DATA BASES"), 1);
  EXPECT_TRUE(said(" Did not find `* DATABASES`"));
  EXPECT_FALSE(failure_exit());
}

TEST_F(ConfigReader, IesBlock) {
  // "*nameies" opens an entry and the lines after it fill that entry. The "*iesraw lost.ies" line
  // stands before any name, so it reaches no entry and lamp1 keeps "lamp1.ies".
  read("*zonpth",
       "*iesraw 2\n*iesraw lost.ies\n*nameies lamp1, Office lamp\n*iesraw lamp1.ies\n"
       "*fixture 1.2 0.3 0.1 Y\n*ctlies 2 0.5 1.0\n*nameies lamp2, Hall lamp\n*endies");
  EXPECT_TRUE(through_log());
  EXPECT_EQ(IesEntities.count, 2);  // "*iesraw" among the header tags counts as "*ies"
  EXPECT_EQ(IesEntities.name[1], "lamp1");
  EXPECT_EQ(IesEntities.menu[1], "Office lamp");
  EXPECT_EQ(IesEntities.raw_file[1], "lamp1.ies");
  EXPECT_FLOAT_EQ(IesEntities.width[1], 0.3f);
  EXPECT_EQ(IesEntities.axis[1], "Y");
  EXPECT_EQ(IesEntities.steps[1], 2);
  EXPECT_FLOAT_EQ(IesEntities.step(1, 2), 1.0f);
  // "*ctlies 2 0.5 1.0" gives two steps, so the third place stays at zero.
  EXPECT_FLOAT_EQ(IesEntities.step(1, 3), 0.0f);
  EXPECT_EQ(IesEntities.name[2], "lamp2");

  // The header announces 10 lamps, which is allowed, but 11 names follow. The limit is thus
  // checked at each name as well as at the header.
  fresh();
  std::string many = "*ies 10";
  for (int i = 1; i <= 11; ++i) many += "\n*nameies l" + std::to_string(i) + ", m";
  EXPECT_EQ(read("*zonpth", many + "\n*endies"), 1);
  EXPECT_TRUE(said("more than 10 IES entries"));
  EXPECT_TRUE(failure_exit());
}

// DBLOCATE sorts a path by its beginning. One that starts with ".." belongs to the model, one in
// the standard folder of its kind is cut to the bare file name, and another full path is kept as
// given.
TEST_F(ConfigReader, Dblocate) {
  const struct {
    const char* kind;
    const char* path;
    int index;
    int flag;
    const char* name;
  } cases[] = {
      {"mat", "../dbs/my.materialdb", kMaterialsDb, kDbModelLocal, "../dbs/my.materialdb"},
      {"mat", "/std/databases/material.db", kMaterialsDb, kDbStandard, "material.db"},
      {"mat", "/home/u/material.db", kMaterialsDb, kDbAsGiven, "/home/u/material.db"},
      {"clm", "/std/climate/clm67", kWeatherDb, kDbStandard, "clm67"},
      {"mat", "/std/climate/material.db", kMaterialsDb, 7, "unchanged"},
      {"xyz", "/home/u/x.db", kMaterialsDb, 7, "unchanged"},
  };
  for (const auto& c : cases) {
    // Flag 7 and "unchanged" mark an entry that the call leaves alone. That happens for an unknown
    // kind and for a material file in the climate folder, and the status is still 0 in both cases.
    ModelDatabases.flag[c.index] = 7;
    ModelDatabases.name[c.index] = "unchanged";
    int status = 0;
    DBLOCATE(c.kind, c.path, status);
    EXPECT_EQ(status, 0) << c.path;
    EXPECT_EQ(ModelDatabases.flag[c.index], c.flag) << c.path;
    EXPECT_EQ(ModelDatabases.name[c.index], c.name) << c.path;
  }
  int status = 0;
  // A blank path gives status 2, and so does an empty standard folder below, even though "x.db"
  // itself is a usable name.
  DBLOCATE("mat", "  ", status);
  EXPECT_EQ(status, 2);
  status = 0;
  StandardFolders.databases.clear();
  DBLOCATE("mat", "x.db", status);
  EXPECT_EQ(status, 2);
}

TEST_F(ConfigReader, DatabaseKeywords) {
  read("",
       "*stdmat /else/where/mat.db\n*stdmould iso.db\n*myclm /clm/multi.db\n"
       "*sbem ../dbs/sbem.db\n*predef /std/databases/predef.db1");
  EXPECT_TRUE(through_log());
  EXPECT_EQ(ModelDatabases.name[kMaterialsDb], "/else/where/mat.db");
  // "*stdmat" sets the standard flag by itself, although the path lies outside the standard
  // folder. The path is stored as it was written.
  EXPECT_EQ(ModelDatabases.flag[kMaterialsDb], kDbStandard);
  EXPECT_EQ(ModelDatabases.name[kMouldDb], "iso.db");
  EXPECT_EQ(ModelSideFiles.multi_year_climate.name, "/clm/multi.db");
  EXPECT_EQ(ModelSideFiles.multi_year_climate.given, 1);
  EXPECT_EQ(ModelDatabases.flag[kSbemDb], kDbModelLocal);
  // Naming an "*sbem" file also sets the model's indicator, so one keyword changes two stores.
  EXPECT_EQ(NcmModelFlags.indicator, 1);
  // A full path into the standard folder is stored as the bare file name, as DBLOCATE does.
  EXPECT_EQ(ModelDatabases.PredefinedDbName(), "predef.db1");
}

TEST_F(ConfigReader, KeywordPrefixesAndUnknownKeywords) {
  // A longer word that begins with a keyword counts as it; "*img" must be
  // the whole word.
  term.set_input("y\n");
  read("*ctl ../", "*ctlfile ../ctl/other.ctl\n*imgx GIF FZON pic.gif");
  EXPECT_TRUE(through_log());
  EXPECT_EQ(ModelControlFile.file, "../ctl/other.ctl");
  // "*imgx" is not taken as an image but as an unknown entry, which is what the typed "y" above
  // answers.
  EXPECT_EQ(ModelImages.count, 0);
  EXPECT_TRUE(said(" Unknown entry format..."));
  EXPECT_TRUE(said("Continue reading configuration file?"));

  // When the reader is not strict, an unknown entry is put to the user. "y" goes on to the
  // following "*ctl" line, while "n" ends the reading without the failure exit.
  const struct {
    const char* line;
    const char* answer;
    bool goes_on;
  } cases[] = {
      {"*nonsense 1 2", "y\n", true},
      {"*nonsense 1 2", "n\n", false},
      {"", "y\n", true},  // a blank line has a blank tag
  };
  for (const auto& c : cases) {
    fresh();
    term.set_input(c.answer);
    const int status = read("*ctl ../", std::string(c.line) + "\n*ctl ../ctl/after.ctl");
    EXPECT_EQ(through_log(), c.goes_on) << c.line << c.answer;
    // Both answers end with status 1: a reading that goes on still stops later, where the building
    // part is absent.
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(said("Continue reading configuration file?"));
    if (c.goes_on) {
      EXPECT_EQ(ModelControlFile.file, "../ctl/after.ctl");
    } else {
      EXPECT_FALSE(failure_exit());
    }
  }

  fresh();
  // With the strict argument set, the same line ends the reading at once. The report names the
  // entry and no question is asked, so no input is needed.
  EXPECT_EQ(read("*ctl ../", "*nonsense 1 2", 1), 1);
  EXPECT_TRUE(said("Unknown entry in .cfg file:"));
  EXPECT_TRUE(said("or possibly"));
  EXPECT_FALSE(said("Continue reading"));
  EXPECT_FALSE(through_log());
}

TEST_F(ConfigReader, EndBeforeProjectLogTakesTheFailureExit) {
  // The text is built here because read() insists on finding the project log line that this case
  // leaves out.
  std::string text;
  for (const std::string& l : base_lines()) {
    if (l == "* PROJ LOG") break;
    text += l + "\n";
  }
  EXPECT_EQ(read_text(text + "*ctl ../ctl/last.ctl\n"), 1);
  EXPECT_TRUE(failure_exit());
  // What was read before the early end stays in the stores; a failed reading does not undo it.
  EXPECT_EQ(ModelControlFile.file, "../ctl/last.ctl");
  EXPECT_NE(ModelNotesFiles.notes, "house.log");
}

TEST_F(ConfigReader, NotesLineEndsTheLoop) {
  // "*notes" carries the file name on its own line and closes the keyword loop like the project
  // log heading. The "*ctl" line after it is not read, so the fixture's control file stays.
  read("* PROJ LOG", "*notes house.log\n*ctl ../ctl/not_read.ctl");
  EXPECT_TRUE(through_log());
  EXPECT_EQ(ModelControlFile.file, "../ctl/house.ctl");
}

TEST_F(ConfigReader, ModelWideKeywords) {
  // Many keywords go into one reading, so each must take exactly its own items and leave the next
  // line to the loop. The expected project log shows that none of them ended it.
  read("",
       "*gref 2 0.1 0.1 0.1 0.1 0.1 0.1 0.1 0.1 0.1 0.1 0.1 0.3 0.7\n"
       "*snow 5 4 0 0 0 0 0 0 0 0 2 9\n"
       "*vew 1 2 3 4 5 6 45\n"
       "*water_in_zones 0.5 1000 4200 0.1\n"
       "*Twb_evCool 1 3\n*Twb_evCool 1 99\n"
       "*quick_run 12\n*sitealt 120\n"
       "*imdoc ignored before any image\n"
       "*img GIF FZON pic.gif extra\n*imdoc first\n*imdoc second text\n"
       "*pmorphel 2 2 2 2 2 2\n*htemis 0.2 0.3 0.4\n*hwemis 0.5 0.6 0.7\n"
       "*ventora 10 20 30 1 2 3 45 2 15 8 0.3 0.25\n"
       "*roaming missing.roam\n*ual ../doc/u.ual\n*rif scene.rif\n*ref\n"
       "*nlt ../dbs/nl.dat\n*bcd ../bcd/data.bcd\n*intipv report.ipv\n"
       "*end_sps\n*B-NAME Some building");
  EXPECT_TRUE(through_log());
  EXPECT_EQ(GroundReflectance.model, 2);
  // After the model number come twelve monthly values and then the one for snow: 0.3 is the
  // twelfth and 0.7 the last.
  EXPECT_FLOAT_EQ(GroundReflectance.monthly[12], 0.3f);
  EXPECT_FLOAT_EQ(GroundReflectance.snow, 0.7f);
  EXPECT_EQ(GroundReflectance.snow_days[12], 9);
  EXPECT_EQ(SimulationOptions.view_given, 1);
  EXPECT_FLOAT_EQ(SimulationOptions.view[7], 45.0f);
  EXPECT_FLOAT_EQ(SimulationOptions.water_density, 1000.0f);
  // "*Twb_evCool 1 3" puts the value 1 at place 3. The second line names place 99, which is
  // reported as outside 1 to 82, and the reading goes on.
  EXPECT_EQ(SimulationOptions.wet_bulb[3], 1);
  EXPECT_TRUE(said("outside 1 to 82"));
  EXPECT_EQ(SimulationOptions.quick_run_flag, 1);
  EXPECT_FLOAT_EQ(SiteLocation.altitude, 120.0f);
  EXPECT_EQ(ModelImages.count, 1);
  EXPECT_EQ(ModelImages.format[1], "GIF");
  // The file name takes the rest of the line, blanks included, so "extra" becomes part of it.
  EXPECT_EQ(ModelImages.file[1], "pic.gif extra");
  // An "*imdoc" line belongs to the last image read. The one before any image is dropped, and the
  // second one after the image replaces the first.
  EXPECT_EQ(ModelImages.documentation[1], "second text");
  EXPECT_FLOAT_EQ(EnergyFactors.primary[1], 2.0f);  // the later line wins
  EXPECT_FLOAT_EQ(EnergyFactors.emission(1, 3), 0.4f);
  // "*hwemis" fills row 6 of the emission table and "*htemis" row 1, so 0.5 is the first of three
  // values in row 6.
  EXPECT_FLOAT_EQ(EnergyFactors.emission(6, 1), 0.5f);
  EXPECT_EQ(WindCalculatorRecord.given, 1);
  EXPECT_EQ(WindCalculatorRecord.roof_type, 2);
  EXPECT_FLOAT_EQ(WindCalculatorRecord.profile_exponent, 0.25f);
  // The roaming file is marked as given although it was not found. The message is the sole sign
  // that it is missing.
  EXPECT_EQ(ModelSideFiles.roaming.given, 1);
  EXPECT_TRUE(said("Roaming file not found; File name:"));
  EXPECT_EQ(ModelSideFiles.uncertainties, "../doc/u.ual");
  EXPECT_EQ(ModelSideFiles.radiance_scene, "scene.rif");
  EXPECT_EQ(NcmModelFlags.variant, kNcmReference);
  EXPECT_EQ(NonLinearThermalFlags.model, 1);
  EXPECT_EQ(ModelSideFiles.boundary_conditions.given, 1);
  EXPECT_EQ(IpvDefinition.report_file, "report.ipv");
}

TEST_F(ConfigReader, EleventhImageIsRefused) {
  std::string images;
  // Ten images fit. The eleventh ends the reading with status 1, so the "*ctl" line after it is
  // never reached and the count stays at 10.
  for (int i = 1; i <= 11; ++i) images += "*img GIF FZON p" + std::to_string(i) + ".gif\n";
  EXPECT_EQ(read("", images + "*ctl ../ctl/after.ctl"), 1);
  EXPECT_TRUE(said("more than 10 images"));
  EXPECT_EQ(ModelImages.count, 10);
  EXPECT_EQ(ModelControlFile.file, "../ctl/house.ctl");
}

TEST_F(ConfigReader, SolverToggles) {
  // An unknown toggle or an extra word passes without a warning. A word that is not a known
  // setting and a negative iteration count are both warned about, but the reading goes on.
  const struct {
    const char* line;
    bool warned;
  } cases[] = {
      {"*sim-toggle bld-solar-processing disabled", false},
      {"*sim-toggle bld-solar-processing maybe", true},
      {"*sim-toggle bld-solar-processing disabled extra", false},
      {"*sim-toggle no-such-toggle 3", false},
      {"*sim-toggle plt-max-iterations -5", true},
      {"*sim-toggle bld-soln-implicitness 0.6", false},
      {"*sim-toggle plt-max-error-flux 12.5", false},
  };
  for (const auto& c : cases) {
    fresh();
    read("", c.line);
    EXPECT_TRUE(through_log()) << c.line;
    EXPECT_EQ(said(" Could not parse simulation toggle"), c.warned) << c.line;
  }
  // The last case; the earlier ones checked one by one below.
  EXPECT_FLOAT_EQ(PlantSolverSettings.current.max_heat_flux_error, 12.5f);
  EXPECT_EQ(SimulationOptions.plant_settings_given, 1);

  // These rows show what was stored. A solar value of -1 with 0 beside it means that the line
  // changed nothing, and 100 is the iteration count after a reset. The count of -5 is stored in
  // spite of its warning.
  const struct {
    const char* line;
    int solar;
    int solar_given;
    int iterations;
  } values[] = {
      {"*sim-toggle bld-solar-processing disabled", 1, 1, 100},
      {"*sim-toggle bld-solar-processing maybe", -1, 0, 100},
      {"*sim-toggle bld-solar-processing disabled extra", -1, 0, 100},
      {"*sim-toggle plt-max-iterations -5", -1, 0, -5},
  };
  for (const auto& v : values) {
    fresh();
    read("", v.line);
    EXPECT_EQ(SimulationOptions.solar_processing_off, v.solar) << v.line;
    EXPECT_EQ(SimulationOptions.solar_processing_given, v.solar_given) << v.line;
    EXPECT_EQ(PlantSolverSettings.current.max_iterations, v.iterations) << v.line;
  }

  fresh();
  // With the strict argument set, the toggle that was warned about above ends the reading, and the
  // warning text is not printed.
  EXPECT_EQ(read("", "*sim-toggle plt-max-iterations -5", 1), 1);
  EXPECT_FALSE(through_log());
  EXPECT_FALSE(said(" Could not parse simulation toggle"));
}

TEST_F(ConfigReader, SideFiles) {
  test::write_file(tmp.file("plant.hvac"), "hvac\n");
  read("", "*hvac plant.hvac\n*dhw missing.dhw\n*mvnt missing.mvnt");
  EXPECT_TRUE(through_log());
  EXPECT_EQ(ModelSideFiles.hvac.given, 1);
  // A missing hot water file is reported and not marked as given, but its name is kept. The HVAC
  // file written above exists and is marked.
  EXPECT_EQ(ModelSideFiles.hot_water.given, 0);
  EXPECT_EQ(ModelSideFiles.hot_water.name, "missing.dhw");
  EXPECT_TRUE(said("DHW file missing.dhw was referenced but not found."));
  EXPECT_TRUE(said("Mechanical ventilation file missing.mvnt not found!"));

  // A missing fuel-cell or wind-generator file ends the reading with status
  // 1 instead of stopping the program.
  const struct {
    const char* line;
    const char* text;
  } stops[] = {
      {"*fcl missing.fcl", " Need elec loads data: unresolvable error."},
      {"*wnd missing.wnd", " Need wind elec supply data: unresolvable error."},
  };
  // These two keywords need their files. The status of 1 alone would not show that, so the
  // message, the failure exit and the unread project log are checked too.
  for (const auto& s : stops) {
    fresh();
    EXPECT_EQ(read("", s.line), 1) << s.line;
    EXPECT_TRUE(said(s.text)) << s.line;
    EXPECT_TRUE(failure_exit()) << s.line;
    EXPECT_FALSE(through_log()) << s.line;
  }
}

TEST_F(ConfigReader, SideFilesThatAreNamedOnly) {
  read("", "*ipv missing.ipv");
  EXPECT_TRUE(through_log());
  // The definition file does not exist, yet its name is stored and the keyword loop goes on to the
  // project log.
  EXPECT_EQ(IpvDefinition.file, "missing.ipv");
  // An electrical network is only named: its file is not read with the
  // model.
  fresh();
  read("", "*pnt ../nets/house.enf");
  EXPECT_TRUE(through_log());
  EXPECT_EQ(ElectricalNetworkFile.file, "../nets/house.enf");
  EXPECT_EQ(ElectricalNetworkFile.given, 2);
}

// A definition embedded in the configuration is read up to its end line
// and the keywords go on after it; an own file is read on its own unit.
TEST_F(ConfigReader, PerformanceIndicatorDefinitions) {
  // Even a plain reading prints the failure exit's text. Its output is kept as the measure, and an
  // edited reading with the same output has printed nothing of its own.
  read();
  const std::string plain = term.output();
  // The header's items count the keyword: version, report format and an
  // optional assessment follow it.
  const struct {
    const char* header;
    int version;
    int report_format;
    const char* assessment;
  } headers[] = {
      {"*ipv 4 1 ias", 4, 1, "ias"},
      {"*ipv  4 2 i3t   # IPV V4 tabbed report format", 4, 2, "i3t"},
      {"*ipv 4 2", 4, 2, "------"},
  };
  for (const auto& h : headers) {
    fresh();
    read("", std::string(h.header) +
                 "\n*title,Embedded\n*metrics 1\n"
                 "*metric_1 6 0 0 1 1 1 1,zones,occupied,Air T\n 1\n*end_ipv\n*intipv report.ipv");
    EXPECT_EQ(term.output(), plain) << h.header;  // no warning
    EXPECT_TRUE(through_log()) << h.header;
    // A definition embedded in the configuration has no file, so "internal" stands in its place.
    // The third header names no assessment and gets "------".
    EXPECT_EQ(IpvDefinition.file, "internal");
    EXPECT_EQ(IpvDefinition.version, h.version) << h.header;
    EXPECT_EQ(IpvDefinition.report_format, h.report_format) << h.header;
    EXPECT_EQ(IpvDefinition.assessment, h.assessment) << h.header;
    EXPECT_EQ(IpvDefinition.title, "Embedded");
    EXPECT_EQ(IpvDefinition.metric[1].name, "occupied");
    // "*intipv" stands after "*end_ipv", so a stored report name shows that the embedded block
    // stopped at its own end line.
    EXPECT_EQ(IpvDefinition.report_file, "report.ipv");
  }

  fresh();
  // An own file starts with "*IPV" and closes with "*end". The title must come from this file and
  // the report name from the configuration line after it.
  test::write_file(tmp.file("house.ipv"), "*IPV 4 2 i3t\n*title,Own file\n*end\n");
  read("", "*ipv house.ipv\n*intipv after.ipv");
  EXPECT_TRUE(through_log());
  EXPECT_EQ(IpvDefinition.file, "house.ipv");
  EXPECT_EQ(IpvDefinition.title, "Own file");
  EXPECT_EQ(IpvDefinition.report_file, "after.ipv");
}

// The section that the writer puts into a configuration reads back into the
// same definition: written again as an own file it is the file it came from.
TEST_F(ConfigReader, EmbeddedDefinitionReadsBackWhatTheWriterWrote) {
  read();
  const std::string plain = term.output();
  fresh();
  // The round trip goes from the original file into the store, out as a configuration section,
  // back in through the reader and out again as an own file.
  const std::string original = test::fixture("sidefiles/office.ipv");
  int status = -99;
  IPVREAD(kAux, original, "ipv", status);
  ASSERT_EQ(status, 0);
  std::string section = tmp.file("section.txt");
  int ier = 0;
  OPENSEQ(kAux, section, 3, ier);
  IPVWRITE(kAux, section, "cfg", status);
  ASSERT_EQ(status, 0);
  // The unit is released before the section is read back, and it is needed again for the second
  // write.
  FREEUNIT(kAux, ier);
  std::string text = test::read_file(section);
  ASSERT_EQ(text.rfind("*ipv  4 2 i3t ", 0), 0u) << text;
  text.pop_back();  // the line end that the splice adds back

  // Clears the definition that IPVREAD stored. Without this the final comparison could pass on the
  // old content even if the section had not been read.
  fresh();
  read("", text + "\n*intipv after.ipv");
  EXPECT_EQ(term.output(), plain);
  EXPECT_TRUE(through_log());
  EXPECT_EQ(IpvDefinition.file, "internal");
  EXPECT_EQ(IpvDefinition.report_file, "after.ipv");
  IPVWRITE(kAux, tmp.file("back.ipv"), "ipv", status);
  ASSERT_EQ(status, 0);
  // Compares the files byte for byte, so a change in spacing or order fails as well as a lost
  // value.
  EXPECT_EQ(test::read_file(tmp.file("back.ipv")), test::read_file(original));
}

TEST_F(ConfigReader, ContaminantsFileCheck) {
  // In the good file a comment line, a header line and then "SECTION_1" are accepted; the bad one
  // goes straight to "SECTION_2".
  test::write_file(tmp.file("good.ctm"), "# contaminants\nheader line\nSECTION_1\n");
  test::write_file(tmp.file("bad.ctm"), "header line\nSECTION_2\n");
  read("", "*ctm good.ctm");
  EXPECT_TRUE(through_log());
  EXPECT_EQ(ContaminantModel.flag, 1);
  EXPECT_EQ(ModelSideFiles.contaminants, "good.ctm");

  const struct {
    const char* line;
    const char* text;
    // A file that cannot be opened gives a negative status, while one that opens but fails its
    // check gives 1. Both end the reading before the project log.
    bool negative;
  } cases[] = {
      {"*ctm bad.ctm", "Problem scanning contaminant file...aborting cfg scan", false},
      {"*ctm none.ctm", "Problem opening contaminant file...aborting cfg scan.", true},
  };
  for (const auto& c : cases) {
    fresh();
    const int status = read("", c.line);
    EXPECT_TRUE(c.negative ? status < 0 : status == 1) << c.line << status;
    EXPECT_TRUE(said(c.text)) << c.line;
    EXPECT_FALSE(through_log());
  }
}

// ---------------------------------------------------------------------------
// Calendar, seasons, parameter sets and temporal links.

std::string day_type_lines(int type_of_all) {
  std::string text;
  for (int d = 1; d <= kDaysInYear; ++d) {
    // Writes 20 values to a line, parted by commas, and ends the line after the last day too. For
    // 365 days that makes 18 full lines and one of 5.
    text += std::to_string(type_of_all) + (d % 20 == 0 || d == kDaysInYear ? "\n" : ",");
  }
  return text;
}

TEST_F(ConfigReader, CalendarList) {
  // The calendar name takes the rest of its line, while each tag line is split at commas into tag,
  // name and number of days. The list must hold a type for every day of the year.
  read("",
       "*calename standard weekday Sat & Sun\n"
       "*calentag weekdays, Weekdays (all year), 250\n"
       "*calentag saturday, Saturdays (all year), 52\n"
       "*calentag sunday, Sundays (all year), 63\n"
       "*list    3\n" +
           day_type_lines(2) + "*end_list\n*ctl ../ctl/after.ctl");
  EXPECT_TRUE(through_log());
  EXPECT_FALSE(said("Unknown entry"));
  EXPECT_EQ(CalendarNames.name, "standard weekday Sat & Sun");
  EXPECT_EQ(CalendarNames.tag[1], "weekdays");
  EXPECT_EQ(CalendarNames.day_name[2], "Saturdays (all year)");
  EXPECT_EQ(CalendarDayTypes.days[3], 63);
  EXPECT_EQ(CalendarDayTypes.count, 3);
  EXPECT_EQ(CalendarDayTypes.day_type[1], 2);
  EXPECT_EQ(CalendarDayTypes.day_type[365], 2);
  EXPECT_EQ(ModelControlFile.file, "../ctl/after.ctl");

  fresh();
  EXPECT_EQ(read("", "*calename short\n*list 3\n1,1,1\n"), 1);  // the list runs out
  EXPECT_TRUE(failure_exit());
  EXPECT_FALSE(through_log());

  fresh();
  std::string tags = "*calename many\n";
  // Sixteen tags go one past the limit of 15, so the reading ends at the last of them and does not
  // reach "*end_list".
  for (int i = 1; i <= 16; ++i) tags += "*calentag t" + std::to_string(i) + ", n, 1\n";
  EXPECT_EQ(read("", tags + "*end_list"), 1);
  EXPECT_TRUE(said("more than 15 day types"));
}

TEST_F(ConfigReader, SimulationYearChecksTheCalendar) {
  // 2024 begins on a Monday; every day typed a weekday.
  read("", "*calename c\n*list 3\n" + day_type_lines(1) + "*end_list\n*year 2024");
  EXPECT_EQ(SimulationOptions.year, 2024);
  EXPECT_EQ(CalendarDayTypes.day_type[1], 1);
  // 1 January is a Monday, so day 6 is a Saturday and becomes type 2, day 7 a Sunday and becomes
  // type 3, and day 8 is a weekday again. The "*year" line stands after the list it corrects.
  EXPECT_EQ(CalendarDayTypes.day_type[6], 2);
  EXPECT_EQ(CalendarDayTypes.day_type[7], 3);
  EXPECT_EQ(CalendarDayTypes.day_type[8], 1);
  EXPECT_TRUE(said("Simulation year and calendar mismatch rectified"));

  fresh();
  // With five day types instead of three the list is left as it was, so the Saturday keeps type 1
  // and nothing is reported.
  read("", "*calename c\n*list 5\n" + day_type_lines(1) + "*end_list\n*year 2024");
  EXPECT_EQ(CalendarDayTypes.day_type[6], 1);
  EXPECT_FALSE(said("mismatch"));
}

TEST_F(ConfigReader, WeekendAndSeasons) {
  read("",
       "*weekend 5 6\n*seasons\n*name Glasgow\n*aide Glasgow weather\n"
       "*winter_s 1 1 28 2 1 11 31 12\n*spring_s 1 3 30 4 1 9 31 10\n"
       "*summer_s 1 5 31 8\n*winter_t 8 1 14 1 1 12 7 12\n*spring_t 1 4 7 4 1 10 7 10\n"
       "*summer_t 1 7 7 7\n*help_start\nsome help\n*season_end\n*ctl ../ctl/after.ctl");
  EXPECT_TRUE(through_log());
  // Weekend days are numbered from Monday as 1, so 5 and 6 are Friday and Saturday.
  EXPECT_EQ(SimulationOptions.weekend_name[1], "Friday");
  EXPECT_EQ(SimulationOptions.weekend_name[2], "Saturday");
  EXPECT_EQ(SeasonDefinitions.given, 1);
  EXPECT_EQ(ClimateListEntry.menu, "Glasgow");
  EXPECT_EQ(ClimateListEntry.description, "Glasgow weather");
  // Dates are stored as days of a 365-day year: 28 February is 31 + 28 = 59 and 1 November is 305.
  // The order is both winter periods, then spring and autumn, then summer.
  const int seasons[] = {1, 59, 305, 365, 60, 120, 244, 304, 121, 243};
  for (int i = 1; i <= kSeasonDays; ++i) EXPECT_EQ(SeasonDefinitions.season[i], seasons[i - 1]);
  EXPECT_EQ(SeasonDefinitions.typical[kEarlyWinterWeek], 8);
  // The late winter week runs from 1 to 7 December. Its end stands one place after its start, and
  // 334 + 7 = 341.
  EXPECT_EQ(SeasonDefinitions.typical[kLateWinterWeek + 1], 341);
  EXPECT_EQ(SeasonDefinitions.typical[kAutumnWeek], 274);
  EXPECT_EQ(SeasonDefinitions.typical[kSummerWeek + 1], 188);
  EXPECT_EQ(ModelControlFile.file, "../ctl/after.ctl");

  fresh();
  // A help text that never reaches its end uses up the rest of the file, so the reading fails.
  EXPECT_EQ(read("", "*seasons\n*help_start\nhelp without its end\n"), 1);
  EXPECT_TRUE(failure_exit());
}

TEST_F(ConfigReader, ParameterSets) {
  term.set_input("y\ny\n");  // the unread set's two lines are unknown entries
  read("",
       "*sps 3 2 6 1 4\n"
       "9 1 15 1 winter test\n*sblr win.res\n*scfdr 1 5 6 9.0 17.0 cfd.res\n*end_set\n"
       "*start_my_sets\n3 1 2 2 1 1 1 2021 31 12 2022 two years\n*sflr flow.res\n*end_sps\n"
       "1 1 1 1 never read\n*end_set\n*end_my_sets\n*ctl ../ctl/after.ctl");
  EXPECT_TRUE(through_log());
  const SimulationParameterSetsType& p = SimulationParameterSets;
  EXPECT_EQ(p.count, 3);
  EXPECT_EQ(p.save_hourly, 0);
  // The first set gives just its dates and name, so its start-up days and time steps are taken
  // from the "*sps" line.
  EXPECT_EQ(p.set_startup[1], 2);  // from the header
  EXPECT_EQ(p.set_zone_steps[1], 6);
  EXPECT_EQ(p.start_day[1], 9);
  EXPECT_EQ(p.end_month[1], 1);
  EXPECT_EQ(p.name[1], "winter test");
  EXPECT_EQ(p.results(1, kBuildingResults), "win.res");
  EXPECT_EQ(p.cfd_activation[1], 1);
  EXPECT_EQ(p.results(1, kCfdResults), "cfd.res");
  // The second set gives years with its dates, which marks it as dated, and it brings its own
  // start-up value of 3 in place of the header's 2.
  EXPECT_EQ(p.dated[2], 1);
  EXPECT_EQ(p.set_startup[2], 3);
  EXPECT_EQ(p.start_year[2], 2021);
  EXPECT_EQ(p.end_year[2], 2022);
  EXPECT_EQ(p.name[2], "two years");
  // The second set has no "*scfdr" line, so its activation stays at -1.
  EXPECT_EQ(p.cfd_activation[2], -1);
  EXPECT_TRUE(p.name[3].empty());  // "*end_sps" left the third set unread
  // The keyword loop goes on after the block; "*end_my_sets" is passed over.
  EXPECT_EQ(ModelControlFile.file, "../ctl/after.ctl");

  fresh();
  // The limit of 30 sets is checked on the header's count, before a single set is read.
  EXPECT_EQ(read("", "*sps 31 2 6 1 4 1"), 1);
  EXPECT_TRUE(said("more than 30 simulation parameter sets"));
}

TEST_F(ConfigReader, TemporalLinks) {
  term.clear_output();
  read("",
       "*tdf missing.tdf\nsupply_temp TEMP office floor\nlone_item\n* end tdf\n"
       "*ctl ../ctl/after.ctl");
  EXPECT_TRUE(through_log());
  // A missing file does not end the reading: the format falls back to this value and the links are
  // still read, up to "* end tdf".
  EXPECT_EQ(TemporalFiles.format, kTemporalDatabaseText);
  EXPECT_EQ(TemporalItemLinks.count, 2);
  EXPECT_EQ(TemporalItemLinks.type[1], "TEMP");
  EXPECT_EQ(TemporalItemLinks.surface[1], "floor");
  EXPECT_EQ(TemporalItemLinks.id[2], "lone_item");
  // A link line may hold just its name. The fields after it then stay empty, but the link still
  // counts.
  EXPECT_TRUE(TemporalItemLinks.type[2].empty());
  EXPECT_EQ(ModelControlFile.file, "../ctl/after.ctl");

  // When the file exists, its first word decides the format.
  test::write_file(tmp.file("text.tdf"), "ASCIITDF3 header\n");
  fresh();
  read("", "*tdf text.tdf\n* end tdf");
  EXPECT_EQ(TemporalFiles.format, kTemporalText3);
}

// ---------------------------------------------------------------------------
// Small helpers.

class ConfigHelpers : public test::HalvTest {};

TEST_F(ConfigHelpers, SurfaceZoneLabels) {
  ZoneNames.name[1] = "office_floor";
  SurfaceAttributes.name(1, 1) = "north_wall";
  std::string l28, l20, l16;
  SURFZONELABEL(1, 1, l28, l20, l16);
  EXPECT_EQ(l16, "north:office");
  // Names are cut to fit the label: 9 letters, the colon and 10 letters make 20. The longest label
  // has room for both names whole.
  EXPECT_EQ(l20, "north_wal:office_flo");
  EXPECT_EQ(l28, "north_wall:office_floor");
  SURFZONELABEL(0, 1, l28, l20, l16);
  // An index of zero names no surface, and the three labels together then give "---".
  EXPECT_EQ(l28 + l20 + l16, "---");
}

TEST_F(ConfigHelpers, ZoneListLine) {
  ZoneNames.name[1] = "a";
  ZoneNames.name[2] = "bb";
  const int zones[] = {1, 2};
  std::string text;
  int length = 0, status = 0;
  ZARLIST(2, zones, 'z', text, length, status);
  // The length counts each name with the blank after it, 2 + 3 = 5, and leaves out the heading.
  // With no zones it is 0 and the heading stands alone.
  EXPECT_EQ(length, 5);
  EXPECT_EQ(trim_right(text), "Zones: a bb");
  ZARLIST(0, zones, 'z', text, length, status);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(trim_right(text), "Zones:");
}

TEST_F(ConfigHelpers, SplitConfigurationPath) {
  const struct {
    const char* text;
    const char* folder;
    const char* file;
  } cases[] = {
      {"models/house.cfg", "models/", "house.cfg"},
      {"house.cfg", "./", "house.cfg"},
      {"/x/y/", "/x/", "y/"},
  };
  for (const auto& c : cases) {
    std::string folder, file;
    fdpwdtocfg(c.text, folder, file);
    EXPECT_EQ(folder, c.folder) << c.text;
    EXPECT_EQ(file, c.file) << c.text;
  }
  // The parts go back through the arguments alone; the stored folder is not changed by the call.
  EXPECT_TRUE(ConfigFolderFromWorking.folder.empty());
}

TEST_F(ConfigHelpers, ZoneFileProposal) {
  ModelSize.zones = 3;
  ZoneNames.name[2] = "hall";
  ZoneNames.name[3] = "../../etc/pw";  // a name that would leave the zones folder
  const struct {
    int zone;
    const char* proposal;
  } cases[] = {{2, "../zones/hall.geo"},
               {3, "../zones/___.._etc_pw.geo"},
               {-1, "../zones/ground.geo"},
               {0, "file_name"}};
  for (const auto& c : cases) {
    // An empty answer accepts the proposal, so the name returned is the one the method made up.
    // Leading dots and every slash of a zone name become "_", which keeps the file inside the
    // zones folder.
    term.set_input("\n");
    std::string name;
    int status = 0;
    ZONEFILEASK(c.zone, name, "geometry", ".geo", 0, status);
    EXPECT_EQ(name, c.proposal) << c.zone;
  }
}

// A three-layer construction on surface 1 of zone 1: brick, an air gap and
// plaster.
void three_layer_wall() {
  SurfaceAttributes.name(1, 1) = "north_wall";
  SurfaceAttributes.construction(1, 1) = "ext_wall";
  MlcDbData.count = 1;
  MlcDbTexts.name[1] = "ext_wall";
  // The length is stored apart from the name and must agree with it: "ext_wall" has 8 letters.
  MlcNameLengths.name[1] = 8;
  MlcDbData.layers[1] = 3;
  MlcLayerMaterial.position(1, 1) = 1;
  // Position 0 stands for the air gap. The other positions are places in the materials table,
  // whose names are set below.
  MlcLayerMaterial.position(1, 2) = 0;
  MlcLayerMaterial.position(1, 3) = 2;
  MaterialsDbTexts.name[1] = "common brick (outer leaf)";
  MaterialsDbTexts.name[2] = "plaster";
}

TEST_F(ConfigHelpers, LayerNodePick) {
  three_layer_wall();
  // A version other than zero shows that the materials have been read; the next test sets it to
  // zero.
  MaterialsDbHeader.version = 1.2f;
  int layer = 0;
  int node = 0;
  int status = 0;
  // The layers start at item "d", so "e" is layer 2. The empty answer takes the default node,
  // twice the layer number: 4.
  term.set_input("e\n\n");  // layer 2, default node
  LAYERNODEPICK(1, 1, layer, node, status);
  EXPECT_EQ(layer, 2);
  EXPECT_EQ(node, 4);
  EXPECT_EQ(status, 0);
  const std::string out = term.output();
  for (const char* item :
       {"a surface name: north_wall", "c constr name: ext_wall", "d Layer:  1 common brick (outer",
        "e Layer:  2 air", "f Layer:  3 plaster", "? help", "- exit menu", " which node ?"}) {
    EXPECT_NE(out.find(item), std::string::npos) << item << "\n" << out;
  }

  // A node outside 2j-1 .. 2j+1 is warned about and kept; leaving the menu
  // changes nothing.
  term.clear_output();
  term.set_input("f\n8\ny\n");
  LAYERNODEPICK(1, 1, layer, node, status);
  EXPECT_EQ(layer, 3);
  // The nodes of layer 3 are 5 to 7, so 8 brings a question, and the typed "y" keeps it.
  EXPECT_EQ(node, 8);
  term.set_input("-\n");
  LAYERNODEPICK(1, 1, layer, node, status);
  EXPECT_EQ(layer, 3);
  EXPECT_EQ(status, 0);
}

TEST_F(ConfigHelpers, LayerNodePickWithoutConstructionOrMaterials) {
  three_layer_wall();
  MaterialsDbHeader.version = 0.0f;  // materials not scanned
  int layer = 0;
  int node = 0;
  int status = 0;
  term.set_input("-\n");
  LAYERNODEPICK(1, 1, layer, node, status);
  EXPECT_NE(term.output().find(" Layer:  1 unknown"), std::string::npos) << term.output();
  // The air gap is still named because it needs no entry in the materials table, while the brick
  // layer is shown as unknown.
  EXPECT_NE(term.output().find(" Layer:  2 air"), std::string::npos);
  EXPECT_NE(term.output().find("Materials are incomplete or not yet scanned."), std::string::npos);

  // Without a construction there are no layers to list. The call ends with status 1 before it asks
  // for input, so none is set.
  SurfaceAttributes.construction(1, 1) = "UNKNOWN";
  LAYERNODEPICK(1, 1, layer, node, status);
  EXPECT_EQ(status, 1);
  EXPECT_NE(term.output().find("Error: probably no construction defined!"), std::string::npos);
}

TEST_F(ConfigHelpers, ModelPick) {
  // A folder of the current one (tmp), that fits the pick's 84 characters
  // whatever TMPDIR's length.
  const std::string folder = "models";
  std::filesystem::create_directories(folder);
  for (const char* name : {"office.cfg", "house.cfg", "house.cnn"}) {
    test::write_file(folder + "/" + name, "x\n");
  }
  std::string file;
  int status = 9;
  // Sorted, "house.cfg" comes before "office.cfg", so "b" is the office model. "house.cnn" is not
  // a configuration and is not offered.
  term.set_input("b\n-\n");  // the second of the sorted models
  MODELPICK(folder, file, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(file, folder + "/office.cfg");
  EXPECT_NE(term.output().find("models in folder " + folder), std::string::npos);

  term.set_input("-\n");
  MODELPICK(folder, file, status);
  // Leaving without a choice gives -1 and the name "UNKNOWN", so the file picked before does not
  // linger in the argument.
  EXPECT_EQ(status, -1);
  EXPECT_EQ(file, "UNKNOWN");

  std::filesystem::remove(folder + "/office.cfg");
  std::filesystem::remove(folder + "/house.cfg");
  // With both configurations removed, "house.cnn" alone is left. There is nothing to offer, and
  // the call returns -2 without waiting for an answer.
  MODELPICK(folder, file, status);
  EXPECT_EQ(status, -2);
  EXPECT_EQ(file, "UNKNOWN");
}

}  // namespace
}  // namespace halv
