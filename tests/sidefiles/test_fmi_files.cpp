/*
 * Runs the readers of the FMU specification and of the agent and gremlin files on reference texts
 * and changed copies, and checks the stores, the status and the terminal output. The readers work
 * on a unit their caller has opened, whereas FMI_WT opens its own file, named in FmiFile. Tests
 * that write therefore set that name after any reset and before the call. What is written goes
 * back through the same reader, with FMIINIT between the two so that values can come only from the
 * file. The last test compares the printed listing character by character.
 */
#include <functional>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/fixed_text.h"
#include "common/units.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "field_edges.h"
#include "halv_test.h"
#include "model/sidefiles_stores.h"
#include "sidefiles/fmi_configuration.h"
#include "sidefiles/fmi_files.h"

namespace halv {
namespace {

// Shared by the reads and writes of these tests, so each must leave it closed for the next;
// several checks below make sure of that.
constexpr int kUnit = 41;

// Replaces the first match and fails the test, text unchanged, when there is none. The unnamed
// namespace keeps it apart from the helper of the same name in the compliance tests.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

class FmiFiles : public test::HalvTest {
 protected:
  FmiFiles() {
    ModelSize.zones = 3;
    ZoneNames.name[1] = "office";
    ZoneNames.name[2] = "corridor";
    ZoneNames.name[3] = "store";
    // The specification names this file and the reader reports one it cannot find. An empty file
    // is enough, as only its presence matters to these tests.
    test::write_file(tmp.file("occupant.fmu"), "");
    FMIINIT();
  }
  static std::string fmi_fixture() {
    return test::read_file(test::fixture("sidefiles/office.fmi"));
  }
  // Runs a reader on a file holding text; the caller's unit is opened and
  // closed here, as the readers' callers do.
  int read(void (*reader)(int, int&), const std::string& text) {
    test::write_file(tmp.file("side.txt"), text);
    std::string name = tmp.file("side.txt");
    int ier = 0;
    OPENSEQ(kUnit, name, 1, ier);
    // No test expects -99, so a reader that returns without setting its status is noticed.
    int status = -99;
    reader(kUnit, status);
    // Closing reports into ier, not into status, so the reader's own result is what comes back.
    // The unit is freed after a failed read too, ready for the next case.
    FREEUNIT(kUnit, ier);
    return status;
  }
};

TEST_F(FmiFiles, SpecificationReadsAndWritesBackUnchanged) {
  ASSERT_EQ(read(FMI_RD, fmi_fixture()), 0);
  // A sound file is read without a word; the failing cases below each expect a message.
  EXPECT_EQ(term.output(), "");
  const FmuData& f = FmiSpecification.fmu[1];
  EXPECT_EQ(FmiSpecification.count, 1);
  EXPECT_EQ(f.file, "occupant.fmu");
  EXPECT_EQ(f.description, "Occupant behaviour model");
  EXPECT_FLOAT_EQ(f.timeout, 500.0f);
  EXPECT_EQ(f.logging, 1);
  EXPECT_EQ(f.inputs.count, 2);
  // Zone 0 means ambient rather than a zone of the model, and is listed under that name in the
  // last test.
  EXPECT_EQ(f.inputs.zone[2], 0);
  EXPECT_EQ(f.inputs.variable[2], 5);
  EXPECT_EQ(f.inputs.fmu_variable[2], "T_out");
  EXPECT_EQ(f.outputs.count, 2);
  EXPECT_EQ(f.outputs.variable[1], 3);
  // Indexed by output and then by data item: the first output carries one item, 0.50.
  EXPECT_FLOAT_EQ(f.outputs.supplementary(1, 1), 0.5f);
  EXPECT_EQ(f.outputs.instance[2], "occ2");

  FmiFile.file = tmp.file("back.fmi");
  int status = -1;
  FMI_WT(kUnit, status);
  EXPECT_EQ(status, 0);
  // Equal to the last character, so the comments after the # marks, such as zone and variable
  // names, have to be made again by the writer.
  EXPECT_EQ(test::read_file(tmp.file("back.fmi")), fmi_fixture());
}

// Status 3 goes with text that cannot be read as laid out, by ending early or by having an item
// too many on a line. Status 4 goes with a line that was read but holds the wrong tag or an
// unacceptable value. The case asking for two FMUs gives 3 because the file describes only one and
// ends.
TEST_F(FmiFiles, SpecificationProblems) {
  const std::string timeout_line = "*Timeout  500.0";
  const struct {
    const char* what;
    std::string text;
    int status;
    // Looked for within the output; an empty one means that the case checks the status alone.
    const char* message;
  } cases[] = {
      {"no FMUs", replaced(fmi_fixture(), "*numFMUs  1", "*numFMUs  0"), 0, ""},
      {"more FMUs than the store", replaced(fmi_fixture(), "*numFMUs  1", "*numFMUs  2"), 3,
       "FMI_RD: Read error in FMI spec file."},
      {"negative time-out", replaced(fmi_fixture(), timeout_line, "*Timeout -5"), 4,
       "FMI_RD: Unexpected file content; expecting real >0.0, got -5.0."},
      {"zero time-out", replaced(fmi_fixture(), timeout_line, "*Timeout 0"), 0, ""},
      {"wrong tag", replaced(fmi_fixture(), "*FileName", "*Filename"), 4,
       "FMI_RD: Unexpected file content; expecting \"*FileName\", got *Filename."},
      {"wrong header", replaced(fmi_fixture(), "*FMI_SPEC 2.0", "*FMU 2.0"), 4,
       "FMI_RD: Unexpected file content; expecting \"*FMI_SPEC\", got *FMU 2.0."},
      {"long instance",
       replaced(fmi_fixture(), "*Instance occ2", "*Instance " + std::string(31, 'x')), 4,
       "expecting string <31 chars, got xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx."},
      {"longest instance",
       replaced(fmi_fixture(), "*Instance occ2", "*Instance " + std::string(30, 'x')), 0, ""},
      {"data where none is taken",
       replaced(fmi_fixture(), "*HALVvar  2  # Lights_on", "*HALVvar  2\n*Data 1.0"), 4,
       "expecting \"*Instance\", got *Data."},
      {"extra item on a tag line", replaced(fmi_fixture(), "*Logging 1", "*Logging 1 2"), 3,
       "FMI_RD: Read error in FMI spec file."},
      {"a file that ends early", fmi_fixture().substr(0, fmi_fixture().find("# - OUTPUTS -")), 3,
       "FMI_RD: Read error in FMI spec file."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from fresh stores and an empty terminal, so neither a value nor a message
    // of the case before can satisfy its checks.
    FMIINIT();
    term.clear_output();
    EXPECT_EQ(read(FMI_RD, c.text), c.status);
    if (*c.message != '\0') {
      EXPECT_TRUE(said(c.message)) << term.output();
    }
    // Holds after failed reads too, so whoever loops up to the count stays inside the store.
    EXPECT_LE(FmiSpecification.count, kMaxFmus);
  }
  // Out-of-range zones and variables are reported and stored; the writer
  // comments them "UNKNOWN".
  term.clear_output();
  // Two odd values in one text: output 2 gets zone -1 and input 1 gets variable 0. Neither stops
  // the reading, and the status stays 0.
  std::string text = replaced(fmi_fixture(), "*Zone  3  # store", "*Zone  -1");
  text = replaced(text, "*HALVvar  1  # Drybulb_temperature", "*HALVvar 0");
  ASSERT_EQ(read(FMI_RD, text), 0);
  EXPECT_TRUE(said(" Invalid zone index \"-1\" for FMU 1 output  2."));
  EXPECT_TRUE(said(" Invalid Halvetra input variable index \" 0\" for FMU 1 input  1."));
  EXPECT_EQ(FmiSpecification.fmu[1].outputs.zone[2], -1);
  FmiFile.file = tmp.file("odd.fmi");
  int status = -1;
  FMI_WT(kUnit, status);
  EXPECT_EQ(status, 0);
  const std::string written = test::read_file(tmp.file("odd.fmi"));
  // The number is set in two places: -1 fills both, while the 0 below has a blank before it.
  EXPECT_NE(written.find("*Zone -1  # UNKNOWN\n"), std::string::npos);
  EXPECT_NE(written.find("*HALVvar  0  # UNKNOWN\n"), std::string::npos);
  // A missing FMU file is named and the reading goes on.
  term.clear_output();
  EXPECT_EQ(read(FMI_RD, replaced(fmi_fixture(), "occupant.fmu", "missing.fmu")), 0);
  EXPECT_TRUE(said(" File missing.fmu not found for FMU 1.")) << term.output();
}

// Values at and past the edges of their fields read back as they were;
// before, a time-out of 10 000 ms was written "******" and read with status
// 3, the rest of the file unread.
TEST_F(FmiFiles, ValuesAtAndPastTheirFieldsReadBack) {
  // The store is made afresh by each reset: its FMU is looked up each time.
  const auto fmu = []() -> FmuData& { return FmiSpecification.fmu[1]; };
  // At one decimal 9999.9 takes six characters and 10000.0 seven; at two, 99.99 and -9.99 take
  // five, 100.00 and -10.00 six.
  const std::vector<test::RealEdges> reals = {
      {"time-out", [&]() -> float& { return fmu().timeout; }, 1, {9999.9f, 10000.0f, 123456.5f}},
      {"supplementary data",
       [&]() -> float& { return fmu().outputs.supplementary(1, 1); },
       2,
       {99.99f, -9.99f, 100.0f, -10.0f}},
  };
  // Two places hold 99 but neither 100 nor -10. The model has three zones, so these are out of
  // range as well, which the reader reports while still storing them.
  const std::vector<test::IntegerEdges> integers = {
      {"zone of an input", [&]() -> int& { return fmu().inputs.zone[1]; }, {99, 100, -10}},
  };
  // One turn for one value: fresh store, reference text, the value set, written, the store emptied
  // again and the written text read. The value is compared by expect_edges_read_back after the
  // turn.
  const auto round_trip = [&](const std::function<void()>& set) {
    FMIINIT();
    EXPECT_EQ(read(FMI_RD, fmi_fixture()), 0);
    set();
    FmiFile.file = tmp.file("edges.fmi");
    // The file of the turn before is still there under this name, so an answer is laid ready for
    // the writer.
    term.set_input("y\n");
    int status = -1;
    FMI_WT(kUnit, status);
    EXPECT_EQ(status, 0);
    const std::string text = test::read_file(tmp.file("edges.fmi"));
    // Stars in a row would mean a number wider than its field; a single star only begins a tag.
    EXPECT_EQ(text.find("**"), std::string::npos) << text;
    FMIINIT();
    EXPECT_EQ(read(FMI_RD, text), 0) << term.output() << text;
    EXPECT_EQ(fmu().outputs.instance[2], "occ2");  // the rest of the file read
  };
  test::expect_edges_read_back(reals, integers, round_trip);
}

// Names the reader takes back up to a width: at the width they are written,
// past it the writing is refused and the earlier file stays as it was.
TEST_F(FmiFiles, NamesAtAndPastTheirWidths) {
  const auto fmu = []() -> FmuData& { return FmiSpecification.fmu[1]; };
  const struct {
    const char* what;
    // Looks the name up at each use, because FMIINIT makes the store afresh and a reference taken
    // before it would not be good afterwards.
    std::function<std::string&()> at;
    int width;
    const char* refusal;
  } names[] = {
      {"instance", [&]() -> std::string& { return fmu().outputs.instance[2]; }, 30,
       "The instance name of FMU 1 output 2 is longer than 30 characters:"},
      {"FMU variable", [&]() -> std::string& { return fmu().inputs.fmu_variable[1]; }, 30,
       "The FMU variable name of FMU 1 input 1 is longer than 30 characters:"},
      {"FMU file", [&]() -> std::string& { return fmu().file; }, 50,
       "The file name of FMU 1 is longer than 50 characters:"},
  };
  FmiFile.file = tmp.file("names.fmi");
  // A content no writer produces, so that any change to the file shows.
  test::write_file(tmp.file("names.fmi"), "earlier\n");
  for (const auto& n : names) {
    SCOPED_TRACE(n.what);
    FMIINIT();
    ASSERT_EQ(read(FMI_RD, fmi_fixture()), 0);
    FmiFile.file = tmp.file("names.fmi");
    const std::string longest = std::string(static_cast<std::size_t>(n.width), 'n');
    // One character past the width: 31 for the instance and the variable, 51 for the file.
    n.at() = longest + "x";
    term.clear_output();
    // Set to 0 so that the 1 expected below has to come from the writer.
    int status = 0;
    FMI_WT(kUnit, status);
    EXPECT_EQ(status, 1);
    // The message is matched in one piece: which name is too long, the name in full on its own
    // line, then the writer's general error.
    EXPECT_TRUE(
        said(std::string(n.refusal) + "\n" + longest + "x\nFMI_WT: Error writing FMI spec file."))
        << term.output();
    EXPECT_EQ(test::read_file(tmp.file("names.fmi")), "earlier\n");
    EXPECT_FALSE(unit_is_open(kUnit));
    // Takes away only the extra character; the rest of the store is as it was at the refusal, so
    // the width alone makes the difference.
    n.at() = longest;
    term.set_input("y\n");
    FMI_WT(kUnit, status);
    EXPECT_EQ(status, 0) << term.output();
    FMIINIT();
    // Read from a copy and into a fresh store, so the name compared next comes from the file.
    EXPECT_EQ(read(FMI_RD, test::read_file(tmp.file("names.fmi"))), 0) << term.output();
    EXPECT_EQ(n.at(), longest);
    // Puts the marker back for the next name, whose refused writing is checked against it.
    test::write_file(tmp.file("names.fmi"), "earlier\n");
  }
}

TEST_F(FmiFiles, WriterChecksTheFmuCountAndItsFile) {
  FmiSpecification.count = 2;  // as FMICFG keeps it
  FmiFile.file = tmp.file("two.fmi");
  int status = 0;
  FMI_WT(kUnit, status);
  // The status tells of the excess although a file is written: it holds the one FMU that fits and
  // gives 1 as its count.
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(said(tmp.file("two.fmi") + ": more than 1 FMUs,"));
  EXPECT_NE(test::read_file(tmp.file("two.fmi")).find("*numFMUs  1\n"), std::string::npos);
  FmiFile.file = tmp.file("no/such/dir.fmi");
  FMI_WT(kUnit, status);
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(said("FMI_WT: Error writing FMI spec file."));
  // The failed opening leaves no unit behind.
  EXPECT_FALSE(unit_is_open(kUnit));
}

TEST_F(FmiFiles, AgentsAndGremlins) {
  const std::string agents = test::read_file(test::fixture("sidefiles/office.agt"));
  ASSERT_EQ(read(AGT_RD, agents), 0);
  EXPECT_EQ(AgentsData.count, 2);
  EXPECT_EQ(AgentsData.type[2], 3);
  EXPECT_EQ(AgentsData.zone[2], 3);  // the model's last zone
  EXPECT_EQ(AgentsFile.log, "../tmp/occ.log");

  std::string gremlins = replaced(agents, "*numAgents", "*numGremlinsAll");  // begins with the tag
  // Both kinds of file share one layout, so the agent text serves here with only its count tag
  // changed.
  ASSERT_EQ(read(GRM_RD, gremlins), 0);
  EXPECT_EQ(GremlinsData.count, 2);
  EXPECT_EQ(GremlinsFile.log, "../tmp/occ.log");

  // Each text breaks one rule. Eleven agents are too many for the table, and zone 4 is one past
  // the model's three. "*numAgentsAll" is refused although GRM_RD has just taken
  // "*numGremlinsAll": the two readers match their tags differently, which matters to anyone
  // joining them.
  const struct {
    const char* what;
    std::string text;
  } failures[] = {
      {"eleven agents", replaced(agents, "*numAgents 2", "*numAgents 11")},
      {"a zone beyond the model", replaced(agents, "*zone 3", "*zone 4")},
      {"a tag that does not match", replaced(agents, "*numAgents", "*numAgentsAll")},
      {"a missing type", replaced(agents, "*type 3\n", "")},
  };
  for (const auto& f : failures) {
    SCOPED_TRACE(f.what);
    term.clear_output();
    EXPECT_NE(read(AGT_RD, f.text), 0);
    EXPECT_TRUE(said("AGT_RD: Error while reading agent specification file."));
    EXPECT_LE(AgentsData.count, kMaxAgents);
  }
  // The reads above left the log name of the reference file. After the reset, a file without a log
  // line has to leave the default in place.
  AGTINIT();
  term.clear_output();
  EXPECT_EQ(read(AGT_RD, "*version 1\n*numAgents 0\n"), 0);
  EXPECT_EQ(AgentsFile.log, "../tmp/agent.log");
  EXPECT_EQ(term.output(), "");
}

TEST_F(FmiFiles, Listing) {
  ASSERT_EQ(read(FMI_RD, fmi_fixture()), 0);
  // A zone outside the model, to have the listing show "UNKNOWN" as the zone name.
  FmiSpecification.fmu[1].inputs.zone[1] = -1;
  // Unit 6 is the terminal, where the output is checked. "A" lists the general data, the inputs
  // and the outputs; "I", used below, the inputs alone.
  FMI_LIST(6, 1, "A");
  // A row: the entry, zone and zone name, variable, instance and FMU
  // variable in their columns (one more blank after the entry for outputs).
  const auto row = [](bool output, const std::string& entry, const std::string& zone,
                      const std::string& name, const std::string& variable,
                      const std::string& instance, const std::string& fmu_variable) {
    // The widths 12, 30 and 30 are those of the columns in the headings. Blanks at the end are
    // cut, as the listing ends its lines without them.
    return std::string(trim_right("  " + entry + (output ? "    " : "   ") + zone + "   " +
                                  pad(name, 12) + " " + pad(variable, 30) + " " +
                                  pad(instance, 30) + " " + fmu_variable)) +
           "\n";
  };
  const std::string heads_in =
      " |input|zone| zone name  |Halvetra variable description |" + std::string(30, ' ') + "|" +
      std::string(32, ' ') + "|\n" +
      " | no. |no. | or ambient |    and supplementary data    |      FMU instance name       |"
      "       FMU variable name        |\n";
  const std::string heads_out =
      " |output|zone| zone name  |Halvetra variable description |" + std::string(30, ' ') + "|" +
      std::string(32, ' ') + "|\n" +
      " | no.  |no. | or ambient |    and supplementary data    |      FMU instance name       |"
      "       FMU variable name        |\n";
  // The supplementary value stands on its own line below the variable it belongs to. For an output
  // the columns before that are 2 + 3 + 4 + 2 + 3 + 12 + 1 = 27 characters, hence the 27 blanks
  // before 0.50.
  EXPECT_EQ(
      term.output(),
      " \n*** General data for FMU 1 ***\n FMU file: occupant.fmu\n"
      " Description: Occupant behaviour model\n Timeout:  500.0 ms\n Debug logging: on\n \n"
      "*** List of inputs for FMU 1 ***\n Number of inputs:  2\n" +
          heads_in + row(false, "  1", "-1", "UNKNOWN", "Drybulb_temperature", "occ1", "T_in") +
          row(false, "  2", " 0", "ambient", "Drybulb_temperature_ambient", "occ1", "T_out") +
          " \n*** List of outputs for FMU 1 ***\n Number of outputs:  2\n" + heads_out +
          row(true, "  1", " 1", "office", "Windows_open", "occ1", "win") + std::string(27, ' ') +
          "0.50\n" + row(true, "  2", " 3", "store", "Lights_on", "occ2", "lights") + " \n");
  term.clear_output();
  // Empties the FMU but keeps the FMU count, so number 1 can still be listed. With no inputs the
  // column headings are left out as well.
  FMICLRFMU(1);
  FMI_LIST(6, 1, "I");
  EXPECT_EQ(term.output(), " \n*** List of inputs for FMU 1 ***\n Number of inputs:  0\n \n");
  term.clear_output();
  // An unknown mode prints its message and nothing of the listing.
  FMI_LIST(6, 1, "x");
  EXPECT_EQ(term.output(), "FMI_LIST: Invalid value of MOD \"x\".\n");
  // The store holds one FMU: no other is listed.
  term.clear_output();
  FMI_LIST(6, 2, "A");
  EXPECT_EQ(term.output(), "FMI_LIST: Invalid FMU number 2.\n");
}

}  // namespace
}  // namespace halv
