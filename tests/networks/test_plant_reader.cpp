// Reading plant network description files with their plant component
// databases.
#include <filesystem>
#include <string>
#include <vector>

#include "common/common_stores.h"
#include "common/files.h"
#include "common/run_stores.h"
#include "common/units.h"
#include "model/model_description.h"
#include "halv_test.h"
#include "model/network_stores.h"
#include "networks/plant_cdb.h"
#include "networks/plant_network.h"
#include "plant_db_file.h"

namespace halv {
namespace {

namespace fs = std::filesystem;

// Runs PLTNETRD on small plant files and checks its status, its messages and what it leaves in the
// shared plant stores. The fixture builds a folder tree holding a binary and a text database, and
// database() names the one in use. read() then opens the plant file, calls the reader and frees
// the database unit, so one test can read several networks in turn. Valid networks and header
// forms come first, followed by refused input.
constexpr int kPlantUnit = 16;
constexpr int kDbUnit = 17;

// The entries of the test's binary database.
std::vector<test::PlantDbEntry> plant_entries() {
  // The second number is ten times the component type the tests expect: 310 gives 31 for the
  // boiler and 1390 gives 139 for the mixer. The third is the node count, 2 for the boiler and 1
  // for the pump. A network may give no modified parameters or as many as the entry has names; the
  // pump has two, so three are refused.
  return {
      {1,
       310,
       2,
       3,
       "gas boiler, water and casing nodes",
       {"Component total mass (kg)", "Heat capacity (J/kgK)", "Full load efficiency (%)"}},
      {2, 240, 1, 1, "circulation pump", {"Component total mass (kg)", "Maximum flow (kg/s)"}},
      {3, 1390, 1, 1, "flow mixer", {"First inlet", "Second inlet", "Outlet"}},
      {4, 1400, 1, 1, "flow splitter", {"Inlet", "Outlet", "Bypass"}},
      {85, 850, 0, 1, "TRNSYS coupling component", {}},
  };
}

// A model folder tree in the test's folder: cfg/ (the model folder),
// nets/, dbs/ and trnsys/.
class PlantReader : public test::HalvTest {
 protected:
  // The folders come first because the databases are written and copied into them. Both databases
  // are put in place, but binary_db also names its file as the one in use; a test for the text
  // database must call database() itself.
  PlantReader() {
    for (const char* folder : {"cfg", "nets", "dbs", "trnsys"})
      fs::create_directory(tmp.path() / folder);
    ModelFolder.folder = (tmp.path() / "cfg").string() + "/";
    binary_db(plant_entries(), 85);
    fs::copy_file(test::fixture("sidefiles/trnsysInput5.txt"),
                  tmp.path() / "trnsys" / "trnsysInput5.txt");
    fs::copy_file(test::fixture("networks/components.cdb"), tmp.path() / "dbs" / "components.cdb");
  }
  // The count is passed apart from the entries, so a database can claim more entries than were
  // written. The usual 85 matches the highest entry number in plant_entries.
  void binary_db(const std::vector<test::PlantDbEntry>& entries, int count) {
    test::write_plant_db((tmp.path() / "dbs" / "plant.db").string(), entries, count);
    database("../dbs/plant.db");
  }
  void database(const std::string& name) {
    ModelDatabases.PlantComponentDbName() = name;
    ModelDatabases.flag[kPlantComponentDb] = kDbAsGiven;
  }
  // Reads the plant file nets/<name>; status of the reader.
  int read(const std::string& name, int trace = 0) {
    // The path is written from the model folder cfg, as a configuration would give it. Messages
    // about counts beyond the stores are expected to begin with this same text.
    std::string file = "../nets/" + name;
    CurrentFileName.name = file;
    int ier = 0;
    OPENSEQ(kPlantUnit, file, 1, ier);
    EXPECT_EQ(ier, 0);
    int status = -99;
    PLTNETRD(kPlantUnit, kDbUnit, TerminalChannels.output, trace, status);
    // Refused networks pass through here too, so the reader has to close the plant file on its
    // error returns as well as at a normal end.
    EXPECT_FALSE(unit_is_open(kPlantUnit)) << "the plant file is left open";
    int free = 0;
    // The database unit may still be in use after the call. Freeing it lets the next read in the
    // same test start with that unit available.
    FREEUNIT(kDbUnit, free);
    return status;
  }
  // Each text goes to the same file name, so a loop over cases overwrites the last network and the
  // expected message prefix stays the same.
  int read_text(const std::string& text, int trace = 0) {
    test::write_file(tmp.path() / "nets" / "test.pln", text);
    return read("test.pln", trace);
  }
  // The copy fails if the target already exists, so a test copies a fixture once and may then read
  // it repeatedly.
  void copy(const std::string& fixture) {
    fs::copy_file(test::fixture("networks/" + fixture), tmp.path() / "nets" / fixture);
  }
  // Refers to the global store, not to a copy: it shows what the latest reading left, and values
  // set through it before a read are there for the reader to find.
  PlantNetworkType& p = PlantNetwork;
};

TEST_F(PlantReader, BinaryDatabaseNetworkWithATrnsysComponent) {
  copy("plant_binary.pln");
  // A value set beforehand makes it visible if reading the plant disturbs the flow network's
  // store.
  FlowNetworkFile.type = 3;
  ASSERT_EQ(read("plant_binary.pln"), 0) << term.output();
  EXPECT_EQ(PlantProblemFlag.flag, 0);
  EXPECT_EQ(FlowNetworkFile.type, 3);  // the flow network keeps its form
  EXPECT_EQ(p.plant_database_kind, kPlantBinaryDatabase);
  EXPECT_EQ(p.plant_description, "Test plant: boiler, pump, a chain, a junction and a TRNSYS tank");
  ASSERT_EQ(p.plant_component_count, 5);
  EXPECT_EQ(p.plant_matrix_type, 2);
  EXPECT_EQ(p.plant_component_name[5], "tank");
  EXPECT_EQ(p.plant_component_name_length[3], 5);
  EXPECT_EQ(p.plant_db_entry[5], kTrnsysDbEntry);
  EXPECT_EQ(p.plant_db_descriptions[1], "gas boiler, water and casing nodes");
  EXPECT_EQ(p.plant_db_descriptions[85], "TRNSYS coupling component");
  EXPECT_EQ(p.plant_component_data(1, kPlantIndexColumn), 1);
  EXPECT_EQ(p.plant_component_data(1, kPlantDbRecordColumn), 26);
  EXPECT_EQ(p.plant_component_data(1, kPlantTypeColumn), 31);
  EXPECT_EQ(p.plant_component_data(1, kPlantNodeCountColumn), 2);
  EXPECT_EQ(p.plant_component_data(4, kPlantTypeColumn), 139);
  EXPECT_EQ(p.plant_component_data(5, kPlantNodeCountColumn), 0);  // no modified parameters
  EXPECT_EQ(p.plant_control_count[1], 1);
  EXPECT_FLOAT_EQ(p.plant_control_data(1, 1), 0.8f);
  EXPECT_EQ(p.plant_modified_count[1], 3);
  EXPECT_FLOAT_EQ(p.plant_modified_data(1, 2), 4180.0f);
  EXPECT_EQ(p.template_parameter_names[3], "Outlet");  // names of the last entry read
  EXPECT_EQ(p.plant_electrical_flag[1], 1);
  EXPECT_EQ(p.electrical_component_count, 1);
  EXPECT_FLOAT_EQ(p.plant_power[1], 1500.0f);
  EXPECT_EQ(p.plant_phase[1], 1);
  // The chain start and the junction after the other components.
  const int order[] = {1, 2, 5, 3, 4};
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(p.plant_processing_order[i], order[i - 1]) << i;

  // The two connections into the boiler were changed over into node order.
  EXPECT_TRUE(said(" changing over connections    1 and    2"));
  // The file gives the boiler's node 2 before its node 1. After the change-over the connection
  // into node 1, sent by component 5, stands first, and the type 4 connection into node 2 stands
  // second together with its own data.
  ASSERT_EQ(p.plant_connection_count, 5);
  EXPECT_EQ(p.plant_conn_receiver_node[1], 1);
  EXPECT_EQ(p.plant_conn_sender[1], 5);
  EXPECT_EQ(p.plant_conn_type[2], 4);
  EXPECT_FLOAT_EQ(p.plant_conn_data1[2], 2.0f);
  EXPECT_FLOAT_EQ(p.plant_conn_data2[5], 0.005f);
  EXPECT_EQ(p.plant_containment_count, 2);
  EXPECT_EQ(p.plant_cont_type[2], 1);
  EXPECT_FLOAT_EQ(p.plant_cont_data(2, 2), 2.0f);  // within the tank's two nodes
  EXPECT_EQ(p.plant_flow_link_flag, 1);
  const int links[] = {0, 12, 3, 0, 0};
  // The link numbers move with their connections. The file's order was 12, 0, 3, 0, 0; exchanging
  // connections 1 and 2 gives 0, 12, 3, 0, 0.
  for (int j = 1; j <= 5; ++j) EXPECT_EQ(p.plant_conn_link[j], links[j - 1]) << j;
}

TEST_F(PlantReader, TraceOfTheBinaryNetwork) {
  copy("plant_binary.pln");
  ASSERT_EQ(read("plant_binary.pln", 1), 0) << term.output();
  // The connections and the link mapping are printed before the change-over, so node 2 of the
  // boiler and link 12 still stand first here, unlike in the stores checked above. Parameter
  // values change their form with their size: 12.500, 4180.0 and 0.00000E+00.
  const char* const lines[] = {
      " \nReading plant network description...\n \n"
      " The plant network contains  5 components from ../dbs/plant.db\n",
      " \n Component: boiler ( 1) code  1, db reference   1\n Control data:    0.800\n"
      " Modified parameters for boiler\n"
      " Component total mass (kg)                          :   12.500\n"
      " Heat capacity (J/kgK)                              :   4180.0\n",
      "Electrical data for component   1\n0.950   1   1500.000    230.000   1\n \n",
      " Bypass                                             :  0.00000E+00\n",
      " \n Component: tank ( 5) code  5, db reference  85\n No Control data\n",
      " \nNumber of component connections:  5\n"
      " Con receiving component node type sending component node\n \n"
      "  1 boiler node 2 (zone air or ambient.) pump node 1 details:     0.00    2.00    0.00\n",
      "  5 mixer node 1 (known T + hum ratio.) split node 1 details:     0.50   20.00    0.00\n",
      " \nNumber of component containments =  2\n  Component      | Containment descr. | Type\n \n"
      " 1  boiler          zone:                  3 details:     1.00    0.00    0.00\n \n"
      " 2  tank            compt: tank            1 details:     0.00    2.00    0.00\n",
      " \n  plant inter-connection/fluid flow  connection mapping :\n  12   0   3   0   0\n"
      " changing over connections    1 and    2\n",
  };
  for (const char* l : lines) EXPECT_TRUE(said(l)) << l << "\n----\n" << term.output();
}

TEST_F(PlantReader, ComponentsDatabaseNetwork) {
  // The reader is called in the same way for both kinds of database; it finds the kind from the
  // named file and records it in plant_database_kind.
  database("../dbs/components.cdb");
  copy("plant_cdb.pln");
  // What an earlier reading left is not taken for this one's parameters.
  p.plant_modified_count[1] = 3;
  // The value -1 would show up in place of the 14.0 expected below if the count and data of an
  // earlier reading were taken over.
  p.plant_modified_data(1, 1) = -1.0f;
  ASSERT_EQ(read("plant_cdb.pln"), 0) << term.output();
  EXPECT_EQ(p.plant_database_kind, kPlantComponentsDatabase);
  EXPECT_TRUE(said(" Opened Components Database (Beta Version: 1.10)"));
  EXPECT_EQ(p.plant_db_reference[1], "boiler_gas");
  EXPECT_EQ(p.plant_component_data(1, kPlantNodeCountColumn), 2);
  EXPECT_EQ(p.plant_component_data(2, kPlantNodeCountColumn), 1);
  // Items of the text database get neither a record number nor a type, so both columns hold 0.
  EXPECT_EQ(p.plant_component_data(1, kPlantDbRecordColumn), 0);
  EXPECT_EQ(p.plant_component_data(1, kPlantTypeColumn), 0);
  EXPECT_EQ(p.plant_category_text[2], "Pumps and pipes");
  EXPECT_EQ(p.plant_node_state_index(1, 2), 20);
  EXPECT_EQ(p.plant_control_count[1], 1);  // the file's count after the item's
  EXPECT_FLOAT_EQ(p.plant_control_data(1, 1), 0.6f);
  // The parameter values are the modified parameters of this reading.
  EXPECT_FLOAT_EQ(PlantComponentParameters.plant_parameter_values(1, 1), 14.0f);
  EXPECT_FLOAT_EQ(PlantComponentParameters.plant_parameter_values(1, 3), 88.0f);
  EXPECT_FLOAT_EQ(PlantComponentParameters.plant_parameter_values(2, 2), 11.5f);
  EXPECT_EQ(p.template_parameter_names[1], "Pipe mass");
  // With type 0 no component counts as a chain member or junction, and the order is simply that of
  // the indices.
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(p.plant_processing_order[i], i);
  EXPECT_EQ(p.plant_cont_type[1], 2);
  // Version 2: the link numbers follow the flag line.
  EXPECT_EQ(p.plant_conn_link[1], 3);
  EXPECT_EQ(p.plant_conn_link[2], 4);
  EXPECT_EQ(term.output().find("changing over"), std::string::npos);
}

// One pump; the lines after the header are the same in every case.
std::string one_pump(const std::string& header, const std::string& links) {
  // After the description come one component, the pump with database entry 2, no control data, two
  // modified parameters, one connection from the pump to itself with ratio 1.0, no containments
  // and the flag 1. That flag makes the reader go on to the link lines, which the caller supplies.
  return header + "one pump\n 1 1\npump 2\n 0\n 2\n 5.0 0.25\n 1\npump 1 3 pump 1 1.0\n 0\n 1\n" +
         links;
}

TEST_F(PlantReader, HeaderLinesAndLinkLines) {
  struct Case {
    const char* name;
    std::string text;
    const char* description;
    int link;
  };
  // The second case has a version line after "* Plant", which is skipped so that "one pump" is
  // still the description. In the last case three lines without a leading number are passed over
  // before the 6 is taken; the version 2 file has its link directly after the flag.
  const Case cases[] = {
      // Lower case is the header, but not the keyword form: nothing skipped.
      {"lower-case header", one_pump("* plant\n", "7\n"), "one pump", 7},
      {"keyword header skips a line", one_pump("* Plant\nHalvetra plant network file 2\n", "8\n"),
       "one pump", 8},
      {"version 2 reads the links at once", one_pump("Halvetra plant network file 2\n", "9\n"),
       "one pump", 9},
      {"link line whose first word is not a number",
       one_pump("Halvetra plant network file 1\n", "net1 0\nlinks again\nmore\n 6\n"), "one pump",
       6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The store outlives a case, so the reset, with a different link number in each case, keeps an
    // earlier result from satisfying the check.
    p.plant_conn_link[1] = 0;
    EXPECT_EQ(read_text(c.text), 0) << term.output();
    EXPECT_EQ(p.plant_description, c.description);
    EXPECT_EQ(p.plant_conn_link[1], c.link);
  }
}

TEST_F(PlantReader, NoComponentsMakeABuildingOnlyModel) {
  // The type starts as building and plant so that the change to building only can be seen.
  ConfigurationType.type = kBuildingAndPlant;
  // The capital header also skips a line: x is passed over, "empty" is the description and the 0
  // on the next line is the component count. Reading ends there with status 0, so the text behind
  // it does no harm.
  EXPECT_EQ(read_text("* PLANT\nx\nempty\n 0 1\nnothing after the count is read\n"), 0);
  EXPECT_EQ(ConfigurationType.type, kBuildingOnly);
}

// Networks that break a rule: their message, "System config file error
// detected." and status 1.
TEST_F(PlantReader, ConnectionsAndContainmentsThatAreRefused) {
  // Two components without control data or modified parameters: the boiler with two nodes and the
  // pump with one. The node limits tested below follow from these entries.
  const std::string head = "* plant\nbad\n 2 1\nboiler 1\n 0\n 0\npump 2\n 0\n 0\n";
  // Adds one connection, one containment and the flag 0, so no link lines are needed. A connection
  // line gives receiver, its node, type, sender, its node and then the data.
  const auto network = [&](const std::string& connection, const std::string& containment) {
    return head + " 1\n" + connection + "\n 1\n" + containment + "\n 0\n";
  };
  // Used wherever the connection is the line at fault, so that a refusal cannot come from the
  // containment.
  const std::string fine_containment = "boiler 0 0 0 0";
  struct Case {
    const char* name;
    std::string text;
    const char* shown;
  };
  // Most cases spoil one item of an otherwise valid network. In "pump 2 3 boiler 1 1.0" the
  // receiving node is 2 but the pump has one; in "pump 1 1 3 0" the containing node is 3, more
  // than either component has.
  const Case cases[] = {
      {"reference zone beyond the model", network("boiler 1 4 pump 1 0.0 83", fine_containment),
       "Plant component connectivity error."},
      {"receiver not a component", network("burner 1 3 pump 1 1.0", fine_containment),
       "Plant component connectivity error."},
      {"connection type 5", network("boiler 1 5 pump 1 1.0", fine_containment),
       "Plant component connectivity error."},
      {"node the entry does not have", network("pump 2 3 boiler 1 1.0", fine_containment),
       "No of plant component nodes in error."},
      {"mass diversion ratio", network("pump 1 3 boiler 1 1.5", fine_containment),
       " Circuit mass div ratio out of range."},
      {"line too short", network("pump 1 3 boiler 1", fine_containment),
       " System config file error detected."},
      {"containing node beyond its component", network("pump 1 3 boiler 1 1.0", "pump 1 1 3 0"),
       " Building/plant connection error."},
      {"containment of an unknown component", network("pump 1 3 boiler 1 1.0", "burner 1 0 1 0"),
       " Building/plant connection error."},
      {"electrical marker", "* plant\nbad\n 1 1\npump 2\n 0\n 0 3\n",
       " Error reading electrical data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The closing message is the same for all cases, so output left from the one before would
    // satisfy the check.
    term.clear_output();
    EXPECT_EQ(read_text(c.text), 1) << term.output();
    EXPECT_TRUE(said(c.shown)) << term.output();
    EXPECT_TRUE(said(" System config file error detected.")) << term.output();
  }
  // A reference zone of 0 (the ambient air) passes.
  EXPECT_EQ(read_text(network("boiler 1 4 pump 1 0.0 0", fine_containment)), 0) << term.output();
}

// Counts beyond the stores are refused before anything is stored past them.
TEST_F(PlantReader, CountsBeyondTheStores) {
  const std::string pump = "* plant\nbig\n 1 1\npump 2\n";
  // This text and the next stop right after a count one above the limit, 251 and 201. The refusal
  // must therefore come from the count itself, before a line of data is looked for.
  std::string connections = pump + " 0\n 0\n 251\n";
  std::string containments = pump + " 0\n 0\n 0\n 201\n";
  struct Case {
    const char* name;
    std::string text;
    const char* shown;
  };
  const Case cases[] = {
      {"control data", pump + " 6\n 1 2 3 4 5 6\n", "more than 5 control data items"},
      {"connections", connections, "more than 250 plant connections"},
      {"containments", containments, "more than 200 plant containments"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    term.clear_output();
    EXPECT_EQ(read_text(c.text), 1) << term.output();
    EXPECT_TRUE(said("../nets/test.pln: " + std::string(c.shown))) << term.output();
  }
  std::vector<test::PlantDbEntry> entries = plant_entries();
  // The entry gets 141 names so that the 141 in the network agrees with it. Otherwise the reader
  // could refuse the mismatch between the two and the limit of 140 would not be reached.
  entries[1].parameters.resize(141, "name");
  binary_db(entries, 85);
  term.clear_output();
  EXPECT_EQ(read_text(pump + " 0\n 141\n"), 1);
  EXPECT_TRUE(said("../nets/test.pln: more than 140 parameters of a plant component"));
  // The normal entries are written back, so the stated count of 461 is the only thing out of
  // range. The message names the database, not the plant file.
  binary_db(plant_entries(), 461);
  term.clear_output();
  EXPECT_EQ(read_text(pump + " 0\n 0\n"), 1);
  EXPECT_TRUE(said("plant.db: more than 460 entries in a plant component database"))
      << term.output();
}

TEST_F(PlantReader, ProblemsThatEndTheReading) {
  // The text stops after the control count of 0, where the modified-parameter count is due. Used
  // alone it gives a file that ends among the components.
  const std::string pump = "* plant\nnet\n 1 1\npump 2\n 0\n";
  // A modified-parameter count that the entry does not have.
  EXPECT_EQ(read_text(pump + " 3\n 1 2 3\n"), 1);
  EXPECT_TRUE(
      said("Invalid no of parameters for component  1 found  3 expecting  2 please check "
           "plant component."));
  // An entry number beyond the database.
  term.clear_output();
  // Entry 86 lies one past the 85 that the binary database declares.
  EXPECT_EQ(read_text("* plant\nnet\n 1 1\npump 86\n"), 1);
  EXPECT_TRUE(said(" Conversion error in"));
  // The end of the file among the components.
  EXPECT_EQ(read_text(pump), 1);
  // A TRNSYS component without its data file.
  fs::remove(tmp.path() / "trnsys" / "trnsysInput5.txt");
  // The network's tank is the TRNSYS component, so it needs the data file just removed. This copy
  // also serves the last case, which reads the same network again.
  copy("plant_binary.pln");
  term.clear_output();
  EXPECT_EQ(read("plant_binary.pln"), 1);
  EXPECT_TRUE(
      said("TRNSYS input file error: ../trnsys/trnsysInput5.txt\n Error in TRNSYS input file."))
      << term.output();
  // A database that is missing.
  database("../dbs/none.db");
  term.clear_output();
  EXPECT_EQ(read("plant_binary.pln"), 1);
  // Unlike a good reading, which leaves this flag at 0, a missing database sets it along with the
  // status.
  EXPECT_EQ(PlantProblemFlag.flag, 1);
  EXPECT_TRUE(
      said(" Warning:\n Plant component database file error.\n Warning:\n System config file "
           "error detected."))
      << term.output();
}

}  // namespace
}  // namespace halv
