#include <string>

#include "halv_test.h"
#include "model/sidefiles_stores.h"
#include "sidefiles/fmi_configuration.h"

namespace halv {
namespace {

constexpr int kUnit = 30;

class FmiConfiguration : public test::HalvTest {
 protected:
  FmiConfiguration() {
    FMIINIT();
    AGTINIT();
    GRMINIT();
  }
  // The reader of the configuration line "<tag> <file>" for a file whose second
  // line is `second` (no file written when second is null). The file is named
  // from the current folder (tmp), within the 72 characters of its field.
  int run(void (*reader)(std::string_view, int, int, int&), const std::string& tag,
          const char* second) {
    if (second != nullptr)
      test::write_file(tmp.file("side.txt"), "first line\n" + std::string(second) + "\n");
    const std::string line = tag + " side.txt";
    int status = -99;
    reader(line, static_cast<int>(tag.size()), kUnit, status);
    return status;
  }
};

TEST_F(FmiConfiguration, CountsAndFlags) {
  struct Case {
    const char* second;
    bool ok;  // status 0
    int count;
    int flag;
  };
  const Case cases[] = {
      {"*numFMUs 1", true, 1, 1},   {"*numFMUs 0", true, 0, 0},
      {"*numFMUs 2", true, 2, 1},    // above the range: warned and kept
      {"*numAgents 3", true, 0, 0},  // another tag: count and flag unchanged
      {"*numFMUs", false, 0, 0},     // no count after the tag
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.second);
    FMIINIT();
    term.clear_output();
    const int status = run(FMICFG, "*FMI", c.second);
    EXPECT_EQ(status == 0, c.ok);
    EXPECT_EQ(FmiSpecification.count, c.count);
    EXPECT_EQ(FmiFile.given, c.flag);
    EXPECT_EQ(FmiFile.file, "side.txt");
  }
}

TEST_F(FmiConfiguration, AgentsAndGremlinsKeepTheirOwnStores) {
  EXPECT_EQ(run(AGTCFG, "*agent", "*numAgents 4"), 0);
  EXPECT_EQ(AgentsData.count, 4);
  EXPECT_EQ(AgentsFile.given, 1);
  EXPECT_EQ(run(GRMCFG, "*gremlin", "*numGremlins 2"), 0);
  EXPECT_EQ(GremlinsData.count, 2);
  EXPECT_EQ(AgentsData.count, 4);
  AgentsData.type[1] = 7;
  AGTINIT();
  EXPECT_EQ(AgentsData.count, 0);
  EXPECT_EQ(AgentsData.type[1], 7);  // a reset keeps types and zones
  EXPECT_EQ(AgentsFile.log, "../tmp/agent.log");
  EXPECT_EQ(AgentsFile.file, "UNKNOWN");
}

TEST_F(FmiConfiguration, MissingFileFailsWithTheNameKept) {
  EXPECT_NE(run(FMICFG, "*FMI", nullptr), 0);
  EXPECT_EQ(FmiFile.file, "side.txt");
  EXPECT_EQ(FmiFile.given, 0);
}

TEST_F(FmiConfiguration, ClearingOneFmuKeepsTheCount) {
  FmiSpecification.count = 1;
  FmuData& f = FmiSpecification.fmu[1];
  f.file = "a.fmu";
  f.inputs.count = 2;
  f.inputs.zone[2] = 3;
  f.outputs.count = 1;
  f.outputs.fmu_variable[1] = "x";
  FmiZoneTables.first(1, 1) = 5;
  FmiZoneTables.middle(1, 1) = 5;
  FMICLRFMU(1);
  FMIZONECLR();
  EXPECT_EQ(FmiSpecification.count, 1);
  EXPECT_EQ(f.file, "UNKNOWN");
  EXPECT_EQ(f.inputs.count, 0);
  EXPECT_EQ(f.inputs.zone[2], -1);
  EXPECT_EQ(f.outputs.fmu_variable[1], "UNKNOWN");
  EXPECT_EQ(FmiZoneTables.first(1, 1), 5);
  EXPECT_EQ(FmiZoneTables.middle(1, 1), 0);
  EXPECT_STREQ(FmuOutputVariables[5].name, "Thermostat");
  EXPECT_EQ(FmuOutputVariables[5].supplementary, 1);
}

}  // namespace
}  // namespace halv
