// The control file read, written and read again; the layout of a written
// loop; the reader's stops and the placeholders of missing day types.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "common/run_stores.h"
#include "common/store_reset.h"
#include "control/control_reader.h"
#include "control/control_writer.h"
#include "model/control_stores.h"
#include "model/model_description.h"
#include "control_model.h"
#include "field_edges.h"
#include "halv_test.h"
#include "model/network_stores.h"

namespace halv {
namespace {

class ControlFile : public test::ControlFileTest {
 protected:
  void use_fixture(const std::string& name) {
    use(test::read_file(test::fixture("control/" + name)));
  }
};

TEST_F(ControlFile, EveryDomainReadsWritesAndReadsBack) {
  use_fixture("every_domain.ctl");
  ASSERT_EQ(read(), 0) << term.output();
  // A few values of each domain, as the file gives them.
  EXPECT_EQ(ModelControlFile.notes, "Every control domain of a small test model");
  EXPECT_EQ(BuildingControlLoops.loop_count, 3);
  EXPECT_EQ(BuildingControlLoops.loop_name[2], "follows_calendar");
  EXPECT_EQ(BuildingControlLoops.day_types[2], 0);
  EXPECT_EQ(BuildingControlLoops.law_data(3, 1, 2, 1), 40.0f);
  EXPECT_EQ(BuildingControlLoops.law_data(3, 1, 2, 41), 40.0f);
  EXPECT_EQ(ZoneControlLinks.zone_link[2], 3);
  EXPECT_EQ(PlantControlLoops.sensor(1, 4), -1);
  EXPECT_EQ(NonIdealControlData.sensor(1, 3, 5), 50.0f);
  EXPECT_EQ(NonIdealControlData.actuator(1, 5, 1), 5.0f);
  EXPECT_EQ(FlowControlLinks.connection(1, 1), 1);
  EXPECT_EQ(FlowControlLinks.supplementary_nodes[1], 1);
  EXPECT_EQ(FlowNetwork.connection_extra_node1[1], 3);
  EXPECT_EQ(PowerControlLoops.loop_count, 1);
  EXPECT_EQ(PowerControlLoops.law_data(1, 1, 1, 3), 0.95f);
  EXPECT_EQ(OpticalControlLoops.actuator(1, 2), 1);
  EXPECT_EQ(CfcControlLoops.sensor(1, 2), 5);
  EXPECT_EQ(FuzzyControlData.set_read[1], 1);
  EXPECT_EQ(FuzzyControlData.label(1, 2, 1), "NEGATI  ");
  EXPECT_EQ(FuzzyControlData.lookup(1, 2, 3), "TOP     ");
  EXPECT_EQ(FuzzyControlData.data[1](2, 2, 2), 0.0f);
  EXPECT_EQ(FuzzyControlData.data[1](2, 2, 3), 0.5f);
  const test::ControlSnapshot first_read;

  ASSERT_EQ(write(), 0) << term.output();
  const std::string first = test::read_file("model.ctl");
  ASSERT_EQ(read(), 0) << term.output() << first;
  EXPECT_TRUE(test::ControlSnapshot() == first_read) << first;
  ASSERT_EQ(write(), 0);
  EXPECT_EQ(test::read_file("model.ctl"), first);
  // The file was written beside itself and renamed: nothing else is left.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(tmp.path()))
    files += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 1);
}

}  // namespace
}  // namespace halv

namespace halv {
namespace {

// The ideal heating and cooling loop of a conditioned zone, as a new model
// from a gbXML file holds it, in a calendar of four day types.
TEST_F(ControlFile, IdealLoopOfANewModel) {
  SimulationOptions.year = 2016;
  ModelControlFile.file = "office.ctl";
  ControlLoopSet& b = BuildingControlLoops;
  b.loop_count = 1;
  b.documentation = "basic ideal controls";
  b.day_types[1] = 1;
  b.validity(1, 1, 1) = 1;
  b.validity(1, 1, 2) = 365;
  b.period_count(1, 1) = 1;
  b.law(1, 1, 1) = 1;
  const float items[] = {999000.0f, 0.0f, 999000.0f, 0.0f, 18.0f, 24.0f, 0.0f};
  b.law_data(1, 1, 1, 1) = 7.0f;
  for (int k = 1; k <= 7; ++k) b.law_data(1, 1, 1, k + 1) = items[k - 1];
  ZoneControlLinks.zone_link[2] = 1;
  ASSERT_EQ(write(), 0) << term.output();
  EXPECT_EQ(
      test::read_file("office.ctl"),
      "*CONTROL\n"
      "*cdoc no overall project control notes (yet)\n"
      "*building\n"
      "*zdoc basic ideal controls\n"
      "*scope HEATCOOL    \n"
      "   1                        # number of loops\n"
      "*loop   1 bld_loop_01\n"
      "    0    0    0    0        # senses the temperature of the current zone.\n"
      "    0    0    0             # actuates air point of the current zone\n"
      "    1                       # all day types have same control\n"
      "    1  365    1             # valid Fri-01-Jan - Sat-31-Dec, periods in weekdays\n"
      "    0    1   0.000   7.     # ctl type, law (basic control), start @, data items\n"
      "  999000.000 0.000 999000.000 0.000 18.000 24.000 0.000  # basic control: heating capacity "
      "999000.0W. cooling capacity 999000.0W. heating setpoint 18.00C cooling setpoint 24.00C.\n"
      "# Function:Zone links\n"
      " 0,1\n");
  ASSERT_EQ(read(), 0) << term.output();
  EXPECT_EQ(BuildingControlLoops.law_data(1, 1, 1, 6), 18.0f);
}

}  // namespace
}  // namespace halv

namespace halv {
namespace {

// With a trace level the reading lists what it reads.
TEST_F(ControlFile, TraceListsTheLoops) {
  use_fixture("every_domain.ctl");
  ASSERT_EQ(read(2), 0) << term.output();
  const std::string out = term.output();
  for (const char* line :
       {" Within the current model  3 control loops have been specified.\n",
        "For building control  the following day types have been defined:\n",
        "weekdays    saturday    sunday      holiday\n",
        " The sensor for loop  2 senses dry bulb temperature in office.\n",
        " The actuator for function  1 is air point of the current zone\n",
        " zone ( 2) store        << control  3\n",
        " Within the current project 2 flow control functions have been specified.\n",
        " Day type weekdays     is valid Mon-01-Jan to Mon-31-Dec, 2001 with  1 periods.\n",
        " Controller type for loop  1 is Voltage > Reactive power\n",
        " Per|Start|Sensing  |Actuating  | weekdays control laws\n"}) {
    EXPECT_NE(out.find(line), std::string::npos) << line << out;
  }
  // A power actuator's own "is" is not said twice.
  EXPECT_NE(out.find(" The actuator for loop  1 is active at bus   3\n"), std::string::npos) << out;
  EXPECT_NE(out.find(" The actuator for loop  2 is plant component   2:pump @ node no.  1\n"),
            std::string::npos);
}

// Without the overwrite setting the writer asks before it replaces the file.
TEST_F(ControlFile, WriterAsksBeforeReplacing) {
  use("old\n");
  OverwriteSilently.flag = 0;
  BuildingControlLoops.loop_count = 0;
  term.set_input("y\n");
  ASSERT_EQ(write(), 0) << term.output();
  EXPECT_NE(term.output().find("Overwrite file?"), std::string::npos);
  EXPECT_EQ(test::read_file("model.ctl"),
            "*CONTROL\n*cdoc no overall project control notes (yet)\n");
  // A folder that does not exist: nothing is written.
  ModelControlFile.file = "no_such_folder/model.ctl";
  EXPECT_EQ(write(), 1);
}

}  // namespace
}  // namespace halv

namespace halv {
namespace {

// One loop of each domain holding a number at and past the edges of its
// field (a plant capacity of 150 kW filled its F12.5 and ran into the item
// before it): the reader takes words, so each is written whole and apart
// from its neighbours and reads back to the field's precision, the rest of
// the file as it was.
TEST_F(ControlFile, NumbersAtAndPastTheirFieldsReadBack) {
  using enum test::Signs;
  using Where = test::StoredNumber;
  const struct {
    ControlDomain domain;
    std::initializer_list<int> sensor, actuator;
  } loops[] = {
      {ControlDomain::Building, {0, 0, 0, 0}, {0, 0, 0}},
      {ControlDomain::Plant, {1, 0, 0, 0, 0}, {-1, 1, 1, 0}},
      {ControlDomain::Flow, {1, 0, 0, 0}, {-3, 1, 0}},
      {ControlDomain::Global, {0, 0, 0}, {0, 0, 0}},
      {ControlDomain::Power, {0, 0, 0}, {0, 0, 0}},
      {ControlDomain::Optical, {0, 0, 0}, {0, 1, 1}},
      {ControlDomain::Cfc, {0, 0, 0, 0}, {0, 1, 0}},
  };
  const struct {
    ControlDomain domain;
    test::EdgeField f;
  } fields[] = {
      {ControlDomain::Building,
       {"building capacity", 11, 3, Both,
        [] { return Where(&BuildingControlLoops.law_data(1, 1, 1, 3)); }}},
      {ControlDomain::Plant,
       {"plant capacity", 12, 5, Both,
        [] { return Where(&PlantControlLoops.law_data(1, 1, 1, 3)); }}},
      {ControlDomain::Flow,
       {"flow item", 12, 5, Both, [] { return Where(&FlowControlLoops.law_data(1, 1, 1, 2)); }}},
      {ControlDomain::Global,
       {"global item", 11, 3, Both,
        [] { return Where(&GlobalControlLoops.law_data(1, 1, 1, 4)); }}},
      {ControlDomain::Power,
       {"power item", 12, 5, Both, [] { return Where(&PowerControlLoops.law_data(1, 1, 1, 3)); }}},
      {ControlDomain::Optical,
       {"optical item", 11, 3, Both,
        [] { return Where(&OpticalControlLoops.law_data(1, 1, 1, 3)); }}},
      {ControlDomain::Cfc,
       {"cfc item", 11, 3, Both, [] { return Where(&CfcControlLoops.law_data(1, 1, 1, 3)); }}},
      {ControlDomain::Building,
       {"building law", 5, -1, Positive, [] { return Where(&BuildingControlLoops.law(1, 1, 1)); }}},
      {ControlDomain::Global,
       {"global controller type", 5, -1, Both,
        [] { return Where(&GlobalControlLoops.controller_type(1, 1, 1)); }}},
      {ControlDomain::Plant,
       {"plant actuator node", 5, -1, Positive,
        [] { return Where(&PlantControlLoops.actuator(1, 3)); }}},
      {ControlDomain::Flow,
       {"flow actuator item 3", 5, -1, Both,
        [] { return Where(&FlowControlLoops.actuator(1, 3)); }}},
  };
  for (const auto& [domain, f] : fields) {
    for (const double v : test::field_edges(f.width, f.decimals, f.signs)) {
      const std::string what = std::string(f.field) + " " + std::to_string(v);
      reset_all_stores();
      test::control_test_model();
      OverwriteSilently.flag = 1;
      ModelControlFile.notes = "numbers at the edges of their fields";
      for (const auto& l : loops) {
        if (l.domain != domain) continue;
        ControlLoopSet& set = control_loops(l.domain);
        set.loop_count = 1;
        set.loop_name[1] = "a_loop_name_of_24_chars_";
        int k = 0;
        for (int item : l.sensor) set.sensor(1, ++k) = item;
        k = 0;
        for (int item : l.actuator) set.actuator(1, ++k) = item;
        set.day_types[1] = 1;
        set_all_year_period(set, 1, 1, 0, 1, {0.5f, -1.25f, 2.0f});
      }
      // Written once, read: the stores as the reader leaves them.
      ASSERT_EQ(write(), 0) << what << term.output();
      ASSERT_EQ(read(), 0) << what << term.output() << file();
      test::set_number(f.where(), v);
      const double written = test::number(f.where());
      const ControlLoopSet before = control_loops(domain);
      ASSERT_EQ(write(), 0) << what << term.output();
      const std::string text = file();
      EXPECT_EQ(text.find("**"), std::string::npos) << what << "\n" << text;
      ASSERT_EQ(read(), 0) << what << "\n" << text << term.output();
      EXPECT_NEAR(test::number(f.where()), written, test::field_precision(written, f.decimals))
          << what << "\n"
          << text;
      test::set_number(f.where(), written);
      EXPECT_TRUE(control_loops(domain) == before) << what << "\n" << text;
    }
  }
}

}  // namespace
}  // namespace halv
