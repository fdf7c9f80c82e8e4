// TRNSYS component data files: the node count, the sections and the
// component's registration in the plant matrix.
#include <filesystem>
#include <string>

#include "common/run_stores.h"
#include "common/units.h"
#include "halv_test.h"
#include "model/network_stores.h"
#include "networks/hooks.h"
#include "sidefiles/trnsys.h"

namespace halv {
namespace {

namespace fs = std::filesystem;

// The model folder is cfg/ of the test's folder, so the data files live in
// trnsys/ beside it.
class Trnsys : public test::HalvTest {
 protected:
  // Gives each test a plant of five components and matrix type 2, so component numbers 1 to 5 can
  // be used. The tank text is kept in memory and reaches trnsys/ only when a test calls data_file.
  Trnsys() {
    fs::create_directory(tmp.path() / "cfg");
    fs::create_directory(tmp.path() / "trnsys");
    ModelFolder.folder = (tmp.path() / "cfg").string() + "/";
    tank = test::read_file(test::fixture("sidefiles/trnsysInput5.txt"));
    PlantNetwork.plant_component_count = 5;
    PlantNetwork.plant_matrix_type = 2;
  }
  void data_file(int number, const std::string& text) {
    test::write_file(tmp.path() / "trnsys" / ("trnsysInput" + std::to_string(number) + ".txt"),
                     text);
  }
  // The tank's data file with one piece of it replaced.
  std::string tank_with(const std::string& from, const std::string& to) const {
    std::string text = tank;
    // An EXPECT is used because ASSERT cannot stand in a function that returns a value. The check
    // below then keeps replace from throwing on npos, and a piece that is missing shows up as a
    // named failure with the text unchanged.
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  }
  // Reads component c with code 850. The coefficient and node positions go in as the next free
  // ones and come back moved on. The unit check runs after each read, so a refused file must close
  // its unit too.
  int read(int c, int& coefficient, int& node) {
    int status = -99;
    TRNREAD(c, 850, coefficient, node, ends, status);
    EXPECT_FALSE(unit_is_open(BaseFileUnit.unit + kTrnsysUnitOffset));
    return status;
  }
  // For tests that do not look at matrix positions: both start at 1 and the moved values are
  // dropped.
  int read(int c) {
    int coefficient = 1;
    int node = 1;
    return read(c, coefficient, node);
  }
  void connect(int j, int receiver, int receiver_node, int type, int sender, int sender_node) {
    PlantNetworkType& p = PlantNetwork;
    // The count rises to the highest j used and never falls. Filling the same j again therefore
    // replaces that connection, while removing connections takes setting the count back by hand.
    p.plant_connection_count = std::max(p.plant_connection_count, j);
    p.plant_conn_receiver[j] = receiver;
    p.plant_conn_receiver_node[j] = receiver_node;
    p.plant_conn_type[j] = type;
    p.plant_conn_sender[j] = sender;
    p.plant_conn_sender_node[j] = sender_node;
  }
  std::string tank;
  // Filled by TRNREAD for the component it reads. It holds the coefficient position reached: 12
  // for a component that starts at 10 and has two coefficients.
  Array1<int, kMaxPlantComponents> ends;
};

TEST_F(Trnsys, NodeCountWhereverItsLineStands) {
  // The tag is looked for line by line past comments, the type line and an unrelated tag. The
  // first "Nodes-Number" wins, so the answer is 3 and not 4.
  data_file(12,
            "# tank\nTRNSYS-Type 4\n# nodes next\nOther-Tag 9\nNodes-Number 3\nNodes-Number 4\n");
  int nodes = 0;
  int status = -99;
  TRNNODES(12, nodes, status);
  EXPECT_EQ(status, 0) << term.output();
  EXPECT_EQ(nodes, 3);
  EXPECT_EQ(trnsys_file(7), "../trnsys/trnsysInput7.txt");
  EXPECT_EQ(trnsys_file(120), "../trnsys/trnsysInput120.txt");
}

// A file that gives no usable node count: its messages and status 1, and
// the run goes on to report the failure.
TEST_F(Trnsys, NodeCountsThatCannotBeRead) {
  data_file(7, "Nodes-Number 21\n");
  data_file(8, "TRNSYS-Type 4\n");
  struct Case {
    int number;
    const char* shown;
  };
  // File 7 has the tag with a count that is refused, 21. File 8 lacks the tag and file 9 is never
  // created. The last two give the same messages, without the line about the number of nodes.
  const Case cases[] = {
      {7,
       " Cannot read number of nodes.\nTRNSYS input file error: ../trnsys/trnsysInput7.txt\n"
       " Error in TRNSYS input file.\n"},
      {8, "TRNSYS input file error: ../trnsys/trnsysInput8.txt\n Error in TRNSYS input file.\n"},
      {9, "TRNSYS input file error: ../trnsys/trnsysInput9.txt\n Error in TRNSYS input file.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    term.clear_output();
    int nodes = 0;
    int status = 0;
    TRNNODES(c.number, nodes, status);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(said(c.shown)) << term.output();
  }
  // The output is cleared before each case, so this looks at the messages of file 9 alone.
  EXPECT_FALSE(said(" Cannot read number of nodes."));  // not for a missing file
}

TEST_F(Trnsys, WholeComponentFile) {
  data_file(5, tank);
  connect(1, 5, 1, 3, 1, 1);
  connect(2, 2, 1, 3, 5, 2);
  // Starting at 10 and 5 rather than 1 keeps the positions in the matrix apart from the
  // component's own node numbers, so a mix-up of the two would show.
  int coefficient = 10;
  int node = 5;
  ASSERT_EQ(read(5, coefficient, node), 0) << term.output();
  const TrnsysComponent& t = TrnsysComponentData.component[1];
  EXPECT_EQ(TrnsysComponentData.count, 1);
  EXPECT_EQ(t.trnsys_type, 4);
  const PlantNetworkType& p = PlantNetwork;
  EXPECT_EQ(p.plant_node_connections(5, 1), 2);
  EXPECT_EQ(p.plant_node_state_index(5, 2), 20);

  EXPECT_EQ(t.parameter_count, 3);
  // A parameter of kind "Y" has its value, 0.3, put straight into the plant's parameter table.
  // Those of kind "N" go to the changeable list instead, where -1 marks a slot that was not
  // filled.
  EXPECT_FLOAT_EQ(PlantComponentParameters.plant_parameter_values(5, 1), 0.3f);
  EXPECT_EQ(t.changeable[1].number, 2);
  EXPECT_EQ(t.changeable[1].type, 2);
  EXPECT_EQ(t.changeable[1].unit_code, "CP");
  EXPECT_EQ(t.changeable[2].number, 3);  // kind "n" is changeable too
  EXPECT_EQ(t.changeable[2].link2, 2);
  EXPECT_EQ(t.changeable[3].number, -1);
  EXPECT_EQ(t.changeable[5].number, -1);

  EXPECT_EQ(t.input_count, 3);
  EXPECT_EQ(t.input[2].link2, 2);
  EXPECT_EQ(t.input[3].link1, 1);  // the first control variable
  // Input 3 has type -2 with the value 0.75. It is taken as a control variable: its value goes to
  // the network's control data, and its link is its rank among the control inputs, here 1.
  EXPECT_FLOAT_EQ(p.plant_control_data(5, 1), 0.75f);
  EXPECT_EQ(p.plant_control_count[5], 1);
  EXPECT_EQ(t.derivative_count, 2);
  EXPECT_DOUBLE_EQ(t.derivative_initial[2], 40.0);
  EXPECT_EQ(t.output_map[2].phase1_mass, -1);
  EXPECT_EQ(t.output_map[2].temperature_unit, "TE");
  EXPECT_EQ(p.plant_output_count[5], 1);
  EXPECT_EQ(t.additional_output[1].description, "Tank loss");
  EXPECT_EQ(t.additional_output[1].position, 3);

  // The matrix description from coefficient position 10 and node position 5.
  EXPECT_EQ(p.plant_component_data(5, kPlantCodeColumn), 850);
  // The type column holds 85, the code 850 without its last digit.
  EXPECT_EQ(p.plant_component_data(5, kPlantTypeColumn), 85);
  EXPECT_EQ(p.plant_component_data(5, kPlantFirstCoefficientColumn), 10);
  EXPECT_EQ(p.plant_component_data(5, kPlantNonZeroColumn), 2);
  EXPECT_EQ(p.plant_component_data(5, kPlantNodeCountColumn), 2);
  EXPECT_EQ(p.plant_component_data(5, kPlantFirstNodeColumn), 5);
  // Two non-zero coefficients from position 10 take 10 and 11, so the next free one is 12. Two
  // nodes from position 5 take 5 and 6, which leaves 7.
  EXPECT_EQ(ends[5], 12);
  EXPECT_EQ(coefficient, 12);
  EXPECT_EQ(node, 7);
}

TEST_F(Trnsys, DiagonalCoefficientsAndNodes) {
  data_file(
      3, "TRNSYS-Type 60\nNodes-Number 3\nNode-Connection 1 1 1\nVariable-Type 20 21 29\n*END\n");
  int coefficient = 10;
  int node = 5;
  ASSERT_EQ(read(3, coefficient, node), 0) << term.output();
  const PlantNetworkType& p = PlantNetwork;
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    // Each coefficient here is a diagonal one, so its row and its column are the same network
    // node. For k = 2, table row 11 holds node 6 in each column.
    for (int col = 1; col <= kPlantCoefficientColumns; ++col) {
      EXPECT_EQ(p.plant_coefficient_table(9 + k, col), 4 + k);
    }
    // Places inside the component's 3 by 3 matrix, counted from 1. The diagonal moves on by 4 each
    // time, giving 1, 5 and 9.
    EXPECT_EQ(p.plant_matrix_positions(3, k), 1 + 4 * (k - 1));
    EXPECT_EQ(p.plant_node_table(4 + k, 1), 3);
    EXPECT_EQ(p.plant_node_table(4 + k, 2), k);
  }
  EXPECT_EQ(coefficient, 13);
  EXPECT_EQ(node, 8);
  EXPECT_EQ(p.plant_component_data(3, kPlantMatrixFlagColumn), 0);
}

// Files that cannot be read in full: what went wrong, the file, the
// closing line, status 1; nothing stops the program.
TEST_F(Trnsys, FilesThatAreRefused) {
  // A valid two-node header, so that in the cases built on it just the section added after it can
  // be at fault.
  const std::string header =
      "TRNSYS-Type 60\nNodes-Number 2\nNode-Connection 1 -1\nVariable-Type 20 20\n";
  // Six parameters of kind "N" against a limit of five changeable ones. The control text below
  // does the same with six inputs of type -2.
  std::string six = "Parameters\n6\n";
  for (int i = 1; i <= 6; ++i) six += std::to_string(i) + ", p, N 7 TE\n";
  std::string controls = "Inputs\n6\n";
  for (int i = 1; i <= 6; ++i) controls += std::to_string(i) + ", setting, -2 0.5 TE\n";
  struct Case {
    const char* name;
    std::string text;
    const char* shown;
    const char* closing;
  };
  // The tank cases change one piece of a valid file. The mass map case puts "Outputs" where no
  // "Inputs" section has been read, so the input it points to is not there.
  const Case cases[] = {
      {"parameter kind X", tank_with("Y 0.3", "X 0.3"), " Invalid parameter type, neither N nor Y",
       " Error in Reading TRNSYS Parameters."},
      {"heat capacity without its unit code", tank_with("N 2 1 1 CP", "N 2 1 1 KJ"),
       "  2 par. indicates specific heat. Its unit code is wrong.",
       " Error in Reading TRNSYS Parameters."},
      {"sixth changeable parameter", header + six + "*END\n",
       "Number of changeable parameters beyond the limit", " Error in Reading TRNSYS Parameters."},
      {"sixth control input", header + controls + "*END\n",
       "more than 5 control inputs of a component,\nwhich is all that the model can hold.",
       " Error in Reading TRNSYS inputs."},
      {"input unit code", tank_with("2 1 2 MF", "2 1 2 TE"), "  2 input unit code is wrong",
       " Error in Reading TRNSYS inputs."},
      {"mass map before the inputs", header + "Outputs\n2\n1 1 TE -1 MF 0 MF\n*END\n",
       " Cannot read   1 phase 1 mass output map.",
       " Error in Reading TRNSYS outputs for Halvetra coefficiencts."},
      {"unknown section", header + "Results\n*END\n", "Illegal identifier  Results",
       " Error in TRNSYS input file."},
      {"invalid state variable type", tank_with("Variable-Type 20 20", "Variable-Type 20 22"),
       " Variable type (ISV value) is invalid.", " Error in TRNSYS input file."},
      {"missing header line", "TRNSYS-Type 60\nNode-Connection 1 1\n",
       " Header Nodes-Number wrong.", " Error in TRNSYS input file."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Refused reads count towards the limit of three components too. Without this reset, the
    // fourth case would fail on that limit and not on its own fault.
    TrnsysComponentData = {};
    term.clear_output();
    data_file(4, c.text);
    EXPECT_EQ(read(4), 1);
    // The three parts must follow each other directly: what went wrong, the file, then the closing
    // line of the section that failed.
    EXPECT_TRUE(said(std::string(c.shown) +
                     "\nTRNSYS input file error: ../trnsys/trnsysInput4.txt\n" + c.closing + "\n"))
        << term.output();
  }
  // The sixth changeable parameter is refused before it is stored.
  EXPECT_EQ(TrnsysComponentData.component[1].changeable[5].number, -1);
  TrnsysComponentData = {};
  data_file(4, header + six + "*END\n");
  read(4);
  // Slot 5 still holds parameter 5, so number 6 did not overwrite the last place.
  EXPECT_EQ(TrnsysComponentData.component[1].changeable[5].number, 5);
}

// The component against the plant matrix and the network's connections.
TEST_F(Trnsys, ComponentsThatDoNotFitTheMatrix) {
  // Node 1 has variable type 9 and may receive one connection. Node 2, marked -1, may receive
  // none. The steps below set each of these against the matrix type and the network in turn.
  const std::string two_nodes =
      "TRNSYS-Type 60\nNodes-Number 2\nNode-Connection 1 -1\nVariable-Type 9 20\n*END\n";
  data_file(2, two_nodes);
  PlantNetwork.plant_matrix_type = 3;
  EXPECT_EQ(read(2), 1);
  EXPECT_TRUE(
      said("  Plant matrix type            3  cannot be established from\n"
           "  component            2  node            1  coefficient generator\n"
           " MZPMXT: unresolvable error\n"))
      << term.output();

  PlantNetwork.plant_matrix_type = 4;  // taken as 3: type 9 still fails
  EXPECT_EQ(read(2), 1);
  PlantNetwork.plant_matrix_type = 1;
  // The two refused reads above have used up two of the three components, so the count starts
  // again here. From this point the order and number of reads matter: the three that follow fill
  // the limit, and the fourth meets it.
  TrnsysComponentData = {};
  connect(1, 1, 1, 3, 2, 2);  // the -1 node may send
  EXPECT_EQ(read(2), 0) << term.output();
  connect(2, 2, 2, 3, 1, 1);
  term.clear_output();
  EXPECT_EQ(read(2), 1);
  EXPECT_TRUE(
      said("  No receiving connection allowed to component            2  , node            2"))
      << term.output();
  // Connection 2 is replaced, now going to node 1 instead of node 2. With connection 3 added, node
  // 1 receives two where its file allows one.
  connect(2, 2, 1, 3, 1, 1);
  connect(3, 2, 1, 3, 1, 1);
  term.clear_output();
  EXPECT_EQ(read(2), 1);
  EXPECT_TRUE(
      said("  Max. number of connections exceeded for component            2 , node"
           "            1"))
      << term.output();
  term.clear_output();
  EXPECT_EQ(read(2), 1);  // the fourth component read in this run
  EXPECT_TRUE(
      said("  Number of TRNSYS components more than the maximum value:            3\n"
           "TRNPMXT: unresolvable error on num of TRNSYS component\n"))
      << term.output();

  // Positions beyond the coefficient table.
  TrnsysComponentData = {};
  // Dropping the connections takes away the fault of node 1, so the refusal that follows comes
  // from the position alone.
  PlantNetwork.plant_connection_count = 0;
  // The last place in the table. The first coefficient of this two-node component would still fit
  // at 2000, the second would need 2001.
  int coefficient = 2000;
  int node = 1;
  term.clear_output();
  EXPECT_EQ(read(2, coefficient, node), 1);
  EXPECT_TRUE(said("more than 2000 plant matrix coefficients"));
}

TEST_F(Trnsys, SectionDetails) {
  // A first line with another tag but a valid number is read on.
  data_file(4, tank_with("TRNSYS-Type 4", "Type 4"));
  // A wrong tag on the first line gives a message but not a failure, unlike a missing
  // "Nodes-Number" line, which refuses the file.
  EXPECT_EQ(read(4), 0) << term.output();
  EXPECT_TRUE(said(" Header TRNSYS-Type wrong."));
  // Type-6 inputs are numbered; they and type 0 take no unit code.
  TrnsysComponentData = {};
  data_file(4, tank_with("Inputs\n3\n1, Hot side temperature, 1 1 1 TE\n"
                         "2, Hot side flow rate, 2 1 2 MF\n3, Heater setting, -2 0.75 TE\n",
                         "Inputs\n3\n1, a, 6\n2, b, 0 12.5\n3, c, 6\n"));
  ASSERT_EQ(read(4), 0) << term.output();
  const TrnsysComponent& t = TrnsysComponentData.component[1];
  // Inputs 1 and 3 are both of type 6, so input 3 is the second of its kind and its link is 2, not
  // 3. Input 2, of type 0, carries its fixed value 12.5 on its own line.
  EXPECT_EQ(t.input[3].link1, 2);
  EXPECT_DOUBLE_EQ(t.input[2].value, 12.5);
  // Method 0 reads no initial values.
  TrnsysComponentData = {};
  // In "2 1" the first number is the count of derivatives and the second the method. With method 0
  // the two lines of initial values go as well, yet the count is still 2.
  data_file(4, tank_with("2 1\n1 60.0\n2 40.0\n", "2 0\n"));
  ASSERT_EQ(read(4), 0) << term.output();
  EXPECT_EQ(TrnsysComponentData.component[1].derivative_count, 2);
  EXPECT_EQ(TrnsysComponentData.component[1].derivative_method, 0);
}

}  // namespace
}  // namespace halv
