/*
 * Runs ersys on altered copies of a small three-zone model and checks the status it returns, the
 * text it writes to the terminal and the global stores it fills. The tests built on BuildingPart
 * mostly follow one path: change the copied files, read, then compare. The stores outlive a single
 * reading, so a test that reads repeatedly must either reset them or check values that the latest
 * reading sets itself. Zones, surfaces, connections and anchors are indexed from 1 in the stores.
 * The last two tests read no model: they fill stores by hand and call CONXRPT and INANCHOR
 * directly.
 */
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/program_stop.h"
#include "common/run_stores.h"
#include "common/store_reset.h"
#include "config/config_reader.h"
#include "config/config_reader_building.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "halv_test.h"
#include "model_dump.h"
#include "model/sidefiles_stores.h"
#include "sidefiles/compliance_db.h"
#include "sidefiles/fmi_configuration.h"

namespace halv {
namespace {

namespace fs = std::filesystem;

// The three-zone fixture model copied into the test's folder, read with
// ersys after optional one-line changes to its configuration file.
class BuildingPart : public test::HalvTest {
 protected:
  BuildingPart() {
    fs::copy(test::fixture("config/model3"), tmp.path() / "model3", fs::copy_options::recursive);
    // This must be set before read(), which hands ersys the bare name model3.cfg. File names
    // inside the configuration, such as ../zones/office.geo, are relative to this cfg folder and
    // not to the root of the model.
    ModelFolder.folder = (tmp.path() / "model3" / "cfg").string() + "/";
  }
  fs::path model() const { return tmp.path() / "model3"; }
  fs::path cfg() const { return model() / "cfg" / "model3.cfg"; }

  // Replaces the first line that begins with `from` by `to` (several lines
  // when `to` holds line ends); an empty `from` appends `to`.
  void edit(const std::string& from, const std::string& to) {
    std::string text = test::read_file(cfg());
    if (from.empty()) {
      text += to + "\n";
    } else {
      // The search includes the line end before `from`, so a match can only be at the start of a
      // line. The very first line of the file has no line end before it and cannot be changed this
      // way.
      const std::size_t at = text.find("\n" + from);
      // A failed ASSERT returns from edit() alone. The calling test is marked as failed but runs
      // on with the file unchanged.
      ASSERT_NE(at, std::string::npos) << from;
      const std::size_t end = text.find('\n', at + 1);
      // The whole line is replaced, not just the part that matched, so `from` may be a prefix
      // while `to` must be complete. The line's own end stays in place. If the last line has no
      // end, `end` is npos and replace() stops at the end of the text.
      text.replace(at + 1, end - at - 1, to);
    }
    test::write_file(cfg(), text);
  }

  int read(int trace = 0) {
    std::string name = "model3.cfg";
    int unit = 1;
    int aux = 17;
    std::string mode = "ALL ";
    // The tests expect 0, 1 or 3, so a reading that never sets the status cannot pass for a valid
    // result.
    int status = -99;
    ersys(name, unit, aux, mode, trace, status);
    return status;
  }
};

TEST_F(BuildingPart, FixtureModelFillsTheStores) {
  // ASSERT rather than EXPECT, because the comparisons below mean nothing if the reading failed.
  ASSERT_EQ(read(), 0) << term.output();
  // Compares a text dump of the stores with a stored reference, so a change to the fixture model
  // or to the dump format needs a new reference file. The single checks below make a failure
  // easier to place.
  EXPECT_EQ(test::dump_model_stores(), test::read_file(test::fixture("config/model3_stores.txt")));
  EXPECT_EQ(ModelTitle.title, "three zones: an office with a window, a corridor and a store");
  ASSERT_EQ(ModelSize.zones, 3);
  // The total is the sum of the zones' surfaces: 7 in the office, 6 in the corridor and 6 in the
  // store.
  EXPECT_EQ(ModelSize.connections, 19);
  const char* names[] = {"office", "corridor", "store"};
  for (int z = 1; z <= 3; ++z) {
    // The array here counts from 0 and the stores from 1, hence z - 1.
    EXPECT_EQ(ZoneNames.name[z], names[z - 1]);
    EXPECT_EQ(ZoneFileNames.geometry[z], "../zones/" + std::string(names[z - 1]) + ".geo");
    EXPECT_EQ(ZoneFileFlags.flags(z, kZoneFlagIndex), z);
  }
  EXPECT_EQ(ZoneNames.description[2], "the corridor between office and store");
  EXPECT_EQ(ZoneFileFlags.flags(1, kZoneFlagObstructions), 1);
  EXPECT_EQ(ZoneFileFlags.flags(2, kZoneFlagObstructions), 0);
  // A zone without an obstruction file keeps flag 0 together with this placeholder name; the
  // office has flag 1 and a file.
  EXPECT_EQ(ZoneFileNames.obstructions[2], "UNKNOWN");

  EXPECT_EQ(GroundProfiles.temperature_count, 1);
  EXPECT_FLOAT_EQ(GroundProfiles.temperature(1, 8), 15.0f);

  // Connections and their index.
  EXPECT_EQ(SurfaceConnections.file, "model3.cnn");
  // For a surface that faces another zone, data_1 holds the other zone and data_2 the surface in
  // it. Connection 3 therefore points to surface 4 of zone 2, which the trace test shows as c_west
  // in the corridor.
  EXPECT_EQ(SurfaceConnections.boundary_type[3], kBoundaryAnotherZone);
  EXPECT_EQ(SurfaceConnections.data_1[3], 2);
  EXPECT_EQ(SurfaceConnections.data_2[3], 4);
  // The index turns a zone and surface into a connection number and runs on from zone to zone.
  // Office surface 7 is connection 7, the corridor takes 8 to 13, and store surface 6 is 7 + 6 + 6
  // = 19.
  EXPECT_EQ(SurfaceConnectionIndex.index(1, 7), 7);
  EXPECT_EQ(SurfaceConnectionIndex.index(3, 6), 19);

  // Geometry: the window, the obstruction block and the model-wide store.
  EXPECT_EQ(ZoneGeometryCounts.surfaces[1], 7);
  EXPECT_EQ(SurfaceAttributes.name(1, 2), "window");
  EXPECT_EQ(SurfaceAttributes.optical(1, 2), "DCF7671_06nb");
  EXPECT_EQ(ObstructionBlocks.count[1], 1);
  EXPECT_EQ(ObstructionNames.name(1, 1), "shed");
  EXPECT_EQ(ZoneGeometryStore.vertices_per_surface(1, 1), 10);
  EXPECT_EQ(ZoneGeometryStore.vertex_list(3, 6, 2), 7);
  EXPECT_FLOAT_EQ(ZoneGeometryStore.x(3, 2), 10.0f);
  EXPECT_NEAR(ZoneVolumes.volume[2], 24.0f, 1e-3f);
  EXPECT_EQ(term.output().find("zero icc"), std::string::npos);
}

TEST_F(BuildingPart, TraceListsZonesAndConnections) {
  // Trace level 1 makes the reading list what it found; the other tests read with level 0.
  ASSERT_EQ(read(1), 0) << term.output();
  const std::string out = term.output();
  for (const char* line : {
           " It is composed of  3 thermal zones which are described in the following files:\n",
           " Zone  1 index  1Named: office\n",
           " Operations: ../zones/office.opr\n",
           " Obstructions: ../zones/office.obs\n",
           " Number of surfaces in the model =  19\n",
           "Con  Origin surface              Other side\n",
           "   3 east_wall in office >|< c_west in corridor\n",
           "   7 floor in office >|< user def ground profile 1\n",
           "  12 c_ceiling in corridor is adiabatic\n",
           "  13 c_floor in corridor >|< ground profile 1\n",
           "  19 s_floor in store >|< Identical environment\n",
       }) {
    // Each line is looked up separately, so other output may stand between them, but the spacing
    // within a line and its line end must match exactly.
    EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
  }
}

// One-line changes to the fixture and what the reading then gives.
TEST_F(BuildingPart, ChangedLines) {
  // One altered reading. The edits are applied in order, each to the result of the one before.
  // `shown` must occur somewhere in the output, and an empty string matches any output. `check`
  // looks at the stores and may be null.
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> edits;
    int status;
    const char* shown;
    std::function<void()> check;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"missing geometry file", {{"*geo ../zones/corridor.geo", "*geo ../zones/none.geo"}}, 0,
       " geometry file not found\n../zones/none.geo",
       [] {
         // The zone whose geometry file is missing gets a name made from its number and no
         // surfaces, and the reading still goes on to zone 3.
         EXPECT_EQ(ZoneNames.name[2], "Zone-2");
         EXPECT_EQ(ZoneNames.description[2], "Zone-2 describes a");
         EXPECT_EQ(ZoneGeometryCounts.surfaces[2], 0);
         EXPECT_EQ(ZoneNames.name[3], "store");
       }},
      {"missing connections file", {{"*cnn model3.cnn", "*cnn none.cnn"}}, 1,
       "Connections file not found!", nullptr},
      {"ground section without its end", {{"*end", "*gtp ground.gtp"}}, 1,
       "Problem with configuration line:", nullptr},
      {"too many zones", {{"      3  # number of zones", "83"}}, 3,
       "Model complexity  83 zones is GREATER THAN  82!\nEither re-compile or simplify model.",
       nullptr},
      {"zone tag without a rest", {{"*con ../zones/store.con", "*pausecas"}}, 1,
       "Problem with configuration line:", nullptr},
      {"unknown zone tag", {{"*con ../zones/store.con", "*xyz something"}}, 0,
       "Unknown configuration file tag:", nullptr},
      {"water zone and pause flag",
       {{"*zon   2", "*zone 2 Water"}, {"*con ../zones/store.con", "*pausecas yes"}}, 0, "",
       [] {
         // The word Water after the zone number sets the fluid of that zone alone; zone 1 stays at
         // 0.
         EXPECT_EQ(SimulationOptions.fluid[2], 1);
         EXPECT_EQ(SimulationOptions.fluid[1], 0);
         // The tag replaced a line in the block of the store, so the flag belongs to zone 3.
         EXPECT_EQ(ZonePausecasFlags.flag[3], 1);
       }},
      {"too many ground profiles", {{"*mgp 1", "*mgp 44"}}, 1, "more than 43", nullptr},
      {"connections among the zone blocks",
       {{"*zon   3", "*cnn model3.cnn"}}, 1, "Problem with configuration line:", nullptr},
      {"connection rows in the configuration",
       {{"*cnn model3.cnn", "3\n1 1 0 0 0\n2 1 0 0 0\n3 1 0 1 0"}}, 0,
       "Ext conn (4th & 5th items) should be 0 in",
       [] {
         // The count and its rows stand in the configuration itself, in place of the *cnn line.
         // The third row has a 1 as its fourth item, which brings up the message but does not fail
         // the reading.
         EXPECT_EQ(ModelSize.connections, 3);
         EXPECT_EQ(SurfaceConnectionIndex.index(3, 1), 3);
         // 0 in the index means that no connection exists for that surface: the rows name only
         // surface 1 of each zone.
         EXPECT_EQ(SurfaceConnectionIndex.index(1, 2), 0);
       }},
      {"connection row outside the stores", {{"*cnn model3.cnn", "3\n1 1 0 0 0\n0 1 0 0 0"}},
       1, "Problem with configuration line:", nullptr},
      {"more connections than the store holds", {{"*cnn model3.cnn", "3301"}}, 1,
       "more than 3300 surface connections", nullptr},
      {"flow network file that is not one",
       {{"   0   # no fluid flow network", "3\n../zones/office.geo"}}, 1,
       "Problem scanning flow network file, aborting cfg scan!", nullptr},
      {"missing FMI specification", {{"", "*FMI ../zones/spec.fmi"}}, 0,
       " Error getting number of FMU directives,\n FMI will not be activated.",
       [] { EXPECT_EQ(FmiFile.given, 0); }},
      {"agents and gremlins named",
       {{"", "*agent ../zones/people.agt\n*gremlin ../zones/none.grm"}}, 0,
       " Error getting number of gremlins,\n gremlins will not be activated.",
       [] {
         // The agents file is written below, before the loop, and declares two agents, so it
         // counts as given. The gremlins file does not exist, so its flag is 0, and the status
         // stays 0 all the same.
         EXPECT_EQ(AgentsFile.file, "../zones/people.agt");
         EXPECT_EQ(AgentsFile.given, 1);
         EXPECT_EQ(AgentsData.count, 2);
         EXPECT_EQ(GremlinsFile.given, 0);
       }},
      {"side-file tag with more letters", {{"", "*agents ../zones/a.agt"}}, 1,
       "Problem with configuration line:", nullptr},
      {"blank line ends the side files", {{"", " \n*nonsense"}}, 0, "", nullptr},
      {"anchors", {{"   0   # no fluid flow network",
                    "*Anchor 2\nnorth_side walls 3\n4 3 11\nnone 0\n*End\n0"}},
       0, "EGETWIA: array size zero, skipping read.",
       [] {
         EXPECT_EQ(ModelAnchors.count, 2);
         // The type is kept in four letters, so "walls" in the file becomes "wall". The second
         // anchor, written as "none 0", has no type and gets "UNKN". The edit ends with a line "0"
         // because it replaced the flow network line, which the reading still needs after the
         // anchors.
         EXPECT_EQ(ModelAnchors.type[1], "wall");
         EXPECT_EQ(ModelAnchors.item(1, 3), 11);
         EXPECT_EQ(ModelAnchors.type[2], "UNKN");
       }},
      {"anchor list beyond the store",
       {{"   0   # no fluid flow network", "*Anchor 1\nall walls 100\n1\n*End\n0"}}, 1,
       "more than 99", nullptr},
      {"registration only", {{"*indx    1", "*indx    0"}}, 0, "",
       [] { EXPECT_EQ(ModelSize.zones, 0); }},
      {"plant network file missing", {{"*indx    1", "*indx    3"},
                                      {"", "* Plant\n../nets/none.pln\n* Boundary\n../bnd/x"}},
       1, "Problem opening plant network file.",
       [] { EXPECT_EQ(ModelSideFiles.boundary_model, "../bnd/x"); }},
  };
  // clang-format on
  test::write_file(model() / "zones" / "people.agt", "*Agents\n*numAgents 2\n");
  // Kept in memory because the edits write to the same file that the next case starts from.
  const std::string original = test::read_file(cfg());
  // The stores are not reset between cases. The registration case, which expects 0 zones,
  // therefore also shows that a reading does not keep the zone count of an earlier one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::write_file(cfg(), original);
    for (const auto& [from, to] : c.edits) edit(from, to);
    // Without this, a message from an earlier case could satisfy the search for `shown`.
    term.clear_output();
    EXPECT_EQ(read(), c.status) << term.output();
    EXPECT_NE(term.output().find(c.shown), std::string::npos) << term.output();
    if (c.check) c.check();
  }
}

// A value that does not convert, in the configuration or in a zone's
// obstruction file, is reported and the reading goes on to the end, but it
// ends with status 1 (it ended with 0 and the store kept an older value, or
// every value after it shifted). A zone geometry file is read again, and
// refused, by every export.
TEST_F(BuildingPart, ValueThatDoesNotConvertFailsTheReading) {
  // Unlike the cases above, these may change a file other than the configuration. `from` is again
  // the start of a line, and the whole line is replaced by `to`.
  struct Case {
    const char* name;
    fs::path file;  // of the model
    std::string from;
    std::string to;
    const char* shown;
  };
  const fs::path config = "cfg/model3.cfg";
  // Where `to` ends with "* PROJ LOG", the edit really inserts a line before that one. In the
  // first case 0.00-180.0 is two numbers with no blank between them, which reaches the conversion
  // as a single word.
  const std::vector<Case> cases = {
      {"orientation run into the origin", config, "* PROJ LOG",
       "*ventora   20.00  10.00   6.00   0.00   0.00   0.00-180.0 2  30.00   6.00   0.20   0.25\n"
       "* PROJ LOG",
       "conversion of ventcfg bloz value in 0.00-180.0"},
      {"quick-run method as asterisks", config, "* PROJ LOG", "*quick_run **\n* PROJ LOG",
       "conversion of quick run method value in **"},
      {"latitude as asterisks", config, " 52.000", "******* 0.500",
       "conversion of Latitude value in *******"},
      {"ground profile value", config, " 4.0 3.5",
       " 4.0 ******* 4.5 6.0 9.0 12.0 14.0 15.0 13.5 11.0 8.0 5.5", "*******"},
      {"simulation toggle", config, "* PROJ LOG", "*sim-toggle plt-max-iterations many\n* PROJ LOG",
       "Error converting Max plant iterations (many) to integer."},
      {"obstruction block", "zones/office.obs", "1.5 -6.0",
       "1.5 ****** 0.0 4.0 2.0 2.5 0.0 1.0 shed timber_board",
       "conversion of obs Y org value in ******"},
  };
  std::map<fs::path, std::string> originals;
  // Several cases share the configuration file, so it is loaded more than once, with the same text
  // each time because nothing has been changed yet.
  for (const Case& c : cases) originals[c.file] = test::read_file(model() / c.file);
  // The unchanged model must read with status 0, so that a 1 below can be put down to the changed
  // value.
  EXPECT_EQ(read(), 0) << term.output();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Restores every file that the cases touch, not just the one of this case; otherwise the bad
    // value of an earlier case would still be there and cause the status.
    for (const auto& [file, text] : originals) test::write_file(model() / file, text);
    std::string text = originals[c.file];
    const std::size_t at = text.find("\n" + c.from);
    ASSERT_NE(at, std::string::npos) << c.from;
    text.replace(at + 1, text.find('\n', at + 1) - at - 1, c.to);
    test::write_file(model() / c.file, text);
    // Clears the results of the reading before, so the zone and connection counts checked below
    // can only come from this one. The folder is set again afterwards because read() depends on
    // it.
    reset_all_stores();
    ModelFolder.folder = (model() / "cfg").string() + "/";
    term.clear_output();
    EXPECT_EQ(read(), 1) << term.output();
    EXPECT_NE(term.output().find(c.shown), std::string::npos) << term.output();
    // Read on to the end: the last zone and the connections are there.
    EXPECT_EQ(ModelSize.zones, 3);
    EXPECT_EQ(ModelSize.connections, 19);
    EXPECT_EQ(ZoneNames.name[3], "store");
  }
}

// Lines that end the reading through the failure exit.
TEST_F(BuildingPart, FailureExits) {
  // No status or message per case: each of these must end with status 1 and the same two messages.
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> edits;
  };
  // The end-of-file case changes both the connections line and the flow network line into zone
  // tags, so that no line is left to close the zone blocks. The flow network kind 4 is just past
  // the range, as 3 is accepted in ChangedLines and goes on to the network file.
  const std::vector<Case> cases = {
      {"zone count not a number", {{"      3  # number of zones", "three"}}},
      {"zone index not a number", {{"*zon   2", "*zon two"}}},
      {"zone tag before the first zone", {{"*zon   1", "*zend"}}},
      {"end of file among the zone blocks",
       {{"*cnn model3.cnn", "*opr x.opr"}, {"   0   # no fluid flow network", "*geo x.geo"}}},
      {"connections file that is not one", {{"*cnn model3.cnn", "*cnn ../zones/office.geo"}}},
      {"connection count not a number", {{"*cnn model3.cnn", "many"}}},
      {"connection boundary type outside its range", {{"*cnn model3.cnn", "3\n1 1 9 0 0"}}},
      {"connection row not numbers", {{"*cnn model3.cnn", "3\n1 1 0 x 0"}}},
      {"flow network kind not a number", {{"   0   # no fluid flow network", "none"}}},
      {"flow network kind outside its range", {{"   0   # no fluid flow network", "4"}}},
      {"anchor count outside its range", {{"   0   # no fluid flow network", "*Anchor 21"}}},
      {"group count not a number", {{"   0   # no fluid flow network", "*Group many"}}},
      {"unknown side-file line", {{"", "*nonsense"}}},
  };
  const std::string original = test::read_file(cfg());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::write_file(cfg(), original);
    for (const auto& [from, to] : c.edits) edit(from, to);
    term.clear_output();
    EXPECT_EQ(read(), 1) << term.output();
    EXPECT_NE(term.output().find("Problem with configuration line:"), std::string::npos)
        << term.output();
    EXPECT_NE(term.output().find("Check the system  configuration file."), std::string::npos);
  }
}

// A compliance database that cannot be opened, or read whole (even where
// only its first value fails), is warned of; the model is read on.
TEST_F(BuildingPart, ComplianceDatabaseProblemIsWarnedOfAndReadOn) {
  // The three edits in this test form a chain: each must find the line that the one before it left
  // behind, so their order matters.
  edit("*sbem    ../dbs/SBEM.db1", "*sbem    ../dbs/none.db1");
  EXPECT_EQ(read(), 0) << term.output();
  EXPECT_NE(term.output().find("error while opening ../dbs/none.db1\n Warning: Problem scanning "
                               "the compliance database ../dbs/none.db1\n"),
            std::string::npos)
      << term.output();
  edit("*sbem    ../dbs/none.db1", "*sbem    ../dbs/SBEM.db1");
  term.clear_output();

  std::string db = test::read_file(model() / "dbs" / "SBEM.db1");
  // 12 is the length of "Version: 1.0", and the new text is equally long, so nothing else in the
  // database moves. If the text were not found, replace() would throw and fail the test.
  db.replace(db.find("Version: 1.0"), 12, "Version: x.y");
  test::write_file(model() / "dbs" / "broken.db1", db);
  edit("*sbem    ../dbs/SBEM.db1", "*sbem    ../dbs/broken.db1");
  EXPECT_EQ(read(), 0) << term.output();
  EXPECT_NE(term.output().find(" Warning: Problem scanning the compliance database "
                               "../dbs/broken.db1\nIts tables may be incomplete; the model is "
                               "read on.\n"),
            std::string::npos)
      << term.output();
  EXPECT_FLOAT_EQ(NcmSfpDefault, 1.8f);
}

TEST_F(BuildingPart, HumidityProfilesMustMatchTemperatureProfiles) {
  // Removes the temperature profile header and puts one humidity profile of twelve values in its
  // place, giving the counts 0 and 1 that the message reports.
  edit("*mgp 1", "*mgh 1\n400 400 400 400 400 400 400 400 400 400 400 400");
  // This mismatch ends in a program stop with code 1, not in a status returned by ersys, so read()
  // cannot be compared directly.
  HALV_EXPECT_STOP(read(), 1);
  EXPECT_NE(term.output().find("FATAL: Number of ground temperature profiles  0 is not equal\n"
                               "to the number of ground humidity profiles  1! Programm stopped."),
            std::string::npos)
      << term.output();
}

TEST_F(BuildingPart, ConnectionIndexIsRebuiltOnEveryReading) {
  // The corridor has 6 surfaces, so the reading has no connection to store at surface 100. The old
  // 7 disappears only if the index is cleared before it is filled.
  SurfaceConnectionIndex.index(2, 100) = 7;  // left by a model read earlier
  ASSERT_EQ(read(), 0) << term.output();
  EXPECT_EQ(SurfaceConnectionIndex.index(2, 100), 0);
  // The last corridor surface comes after the 7 of the office: 7 + 6 = 13.
  EXPECT_EQ(SurfaceConnectionIndex.index(2, 6), 13);
}

// The shading scratch file is emptied only inside the model's folder tree.
TEST_F(BuildingPart, ShadingScratchFileStaysInsideTheModel) {
  // Lies beside the model3 folder, one level above the model's root.
  const fs::path outside = tmp.path() / "outside.shd";
  test::write_file(outside, "keep me\n");
  fs::create_directories(model() / "tmp");
  // The link has a path inside the model but leads to the outside file, so comparing path text
  // alone would not catch it.
  fs::create_symlink(outside, model() / "tmp" / "link.shd");
  fs::create_directories(model() / "tmp" / "folder.shd");
  struct Case {
    std::string name;
    // True where the scratch file is expected to be emptied, false where a message must say that
    // it was not.
    bool reset;
  };
  // The names are relative to cfg, so ../../outside.shd climbs out of model3. The name
  // ../tmp/../../outside.shd starts inside the model and reaches the same file once it is
  // resolved. The last name is a folder, which cannot be emptied like a file.
  const std::vector<Case> cases = {
      {"../tmp/Z1.shd", true},      {outside.string(), false},
      {"../../outside.shd", false}, {"../tmp/../../outside.shd", false},
      {"../tmp/link.shd", false},   {"../tmp/folder.shd", false},
  };
  const std::string original = test::read_file(cfg());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::write_file(cfg(), original);
    // Puts the *ise line into the block of the office, directly after its construction file.
    edit("*con ../zones/office.con", "*con ../zones/office.con\n*ise " + c.name);
    term.clear_output();
    // A scratch file that is not reset does not fail the reading, and the shading mode is set in
    // either case.
    EXPECT_EQ(read(), 0) << term.output();
    EXPECT_EQ(SimulationOptions.shading_mode, kEmbeddedShading);
    // The left side is true when the message is absent, which must agree with `reset`.
    EXPECT_EQ(term.output().find("Shading scratch file not reset") == std::string::npos, c.reset)
        << term.output();
  }
  // An emptied scratch file holds one blank and a line end, not zero bytes.
  EXPECT_EQ(test::read_file(model() / "tmp" / "Z1.shd"), " \n");
  EXPECT_EQ(test::read_file(outside), "keep me\n");
  // The link itself must survive too, rather than being replaced by a regular file.
  EXPECT_TRUE(fs::is_symlink(model() / "tmp" / "link.shd"));
}

TEST(ConnectionReport, LineOfEachBoundaryType) {
  test::TerminalSession term;
  ZoneNames.name[1] = "office";
  ZoneNames.name[2] = "hall";
  SurfaceAttributes.name(1, 1) = "wall";
  SurfaceAttributes.name(2, 4) = "door";
  struct Case {
    // What d1 and d2 mean depends on the type: for 3 they are the other zone and its surface, for
    // 2 the temperature and the radiation.
    int type, d1, d2;
    std::string text;
  };
  // Type 4 tells three kinds of ground apart: a positive d1 is a profile number, a negative one
  // the 3D model, and 0 leaves the user profile to d2. For type 3, zone 90 is beyond the 82 zones
  // that the stores allow, and the names come out empty.
  const std::vector<Case> cases = {
      {-1, 0, 0, "   1 wall in office not yet defined"},
      {0, 0, 0, "   1 wall in office is External"},
      {1, 0, 0, "   1 wall in office >|< Identical environment"},
      {1, 3, 20, "   1 wall in office >|< Similar +-  3dC &   20 W rad"},
      {2, 18, 0, "   1 wall in office >|< Constant @ 18 dC &    0 W rad"},
      {3, 2, 4, "   1 wall in office >|< door in hall"},
      {3, 90, 4, "   1 wall in office >|<  in "},
      {4, 2, 0, "   1 wall in office >|< ground profile 2"},
      {4, -3, 0, "   1 wall in office >|< 3D ground model"},
      {4, 0, 1, "   1 wall in office >|< user def ground profile 1"},
      {5, 0, 0, "   1 wall in office is adiabatic"},
      {6, 0, 0, "   1 wall in office is BASESIMP fndtn"},
      {7, 0, 0, "   1 wall in office >|< Identical CEN 13791"},
      {7, -2, 5, "   1 wall in office >|< CEN13791+- -2dC &    5 W rad"},
  };
  SurfaceConnections.zone[1] = 1;
  SurfaceConnections.surface[1] = 1;
  for (const Case& c : cases) {
    SurfaceConnections.boundary_type[1] = c.type;
    SurfaceConnections.data_1[1] = c.d1;
    SurfaceConnections.data_2[1] = c.d2;
    std::string line;
    CONXRPT(0, 1, line);
    // The line is filled with blanks to 78 characters: "   1 wall in office is External" has 31,
    // so 47 blanks follow. A text longer than 78 would make the unsigned difference wrap round.
    EXPECT_EQ(line, c.text + std::string(78 - c.text.size(), ' '));
  }
  std::string line = "kept";
  // 9 is not a known boundary type, and the caller's line is then left as it was.
  SurfaceConnections.boundary_type[1] = 9;
  CONXRPT(0, 1, line);
  EXPECT_EQ(line, "kept");
  // The type is still 9 here, yet the line comes back blank, so a connection without a zone is
  // dealt with before its type is looked at.
  SurfaceConnections.zone[1] = 0;
  CONXRPT(0, 1, line);
  EXPECT_EQ(line, std::string(78, ' '));
}

TEST(AnchorMembership, FoundAndErrorFlags) {
  test::TerminalSession term;
  ModelAnchors.count = 2;
  ModelAnchors.name[1] = "walls";
  ModelAnchors.type[1] = "wall";
  // Anchor 1 holds two items, 4 and 9; anchor 2 exists but has none.
  ModelAnchors.members[1] = 2;
  ModelAnchors.item(1, 1) = 4;
  ModelAnchors.item(1, 2) = 9;
  ModelAnchors.name[2] = "empty";
  ModelAnchors.type[2] = "wall";
  ModelAnchors.members[2] = 0;
  struct Case {
    int item, anchor;
    const char* type;
    // Expected flags: found is 1 for a member and 0 for a non-member, and stays -1 when the lookup
    // cannot be made. Error is 1 for an unknown anchor or a wrong type, and 0 for an empty list.
    int found, error;
    const char* shown;
  };
  // Anchor 3 is unknown because the count is 2. Item 9 is a member of anchor 1, yet asking for it
  // as "surf" is an error, since the type must match before membership counts.
  const std::vector<Case> cases = {
      {9, 1, "wall", 1, -1, ""},
      {5, 1, "wall", 0, -1, ""},
      {9, 3, "wall", -1, 1, "Anchor  3 is an unknown anchor."},
      {9, 1, "surf", -1, 1, "Anchor walls        type wall does not match requested surf"},
      {9, 2, "wall", -1, 0, "Anchor empty        has zero list."},
  };
  for (const Case& c : cases) {
    // Both flags start at -1, a value distinct from 0 and 1, so a case that expects -1 shows that
    // the call reported neither.
    int found = -1;
    int error = -1;
    term.clear_output();
    INANCHOR(c.item, c.anchor, c.type, found, error);
    EXPECT_EQ(found, c.found) << c.anchor;
    EXPECT_EQ(error, c.error) << c.anchor;
    EXPECT_NE(term.output().find(c.shown), std::string::npos) << term.output();
  }
}

}  // namespace
}  // namespace halv
