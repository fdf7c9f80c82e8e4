/*
 * Checks how the content of a model is summed up from its stores: MDLFLAGS turns them into a set
 * of indicators, and CATPOPUP shows the help text that belongs to a content letter. The fixture
 * points to the staged help texts, empties the model with CLRMODEL and gives it two zones. A test
 * then sets just the store fields that stand for one kind of content and compares the indicators
 * or the text shown.
 */
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "config/content_flags.h"
#include "config/model_reset.h"
#include "model/control_stores.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "halv_test.h"
#include "model/sidefiles_stores.h"
#include "test_home.h"

namespace halv {
namespace {

// A registered model with no content: what the reset leaves. The help
// texts come from the staged installation.
class ContentFlags : public test::HalvTest {
 protected:
  // CLRMODEL sets the number of zones to 0, so the two zones have to be given after it. Without
  // them the cases that place blocks, CFD domains or moisture in zone 2 would lie outside the
  // model.
  ContentFlags() {
    InstallFolder.folder = test::TestHome::stage_folder();
    CLRMODEL();
    ModelSize.zones = 2;
  }
  // What each letter's popup shows, the letter and a line per popup.
  std::string popups() {
    std::string shown;
    // A letter whose popup stays silent adds nothing to the result, so comparing the whole string
    // also proves which letters showed no text.
    for (const char letter : std::string("rszenctpax")) {
      term.clear_output();
      CATPOPUP(letter);
      if (!term.output().empty()) shown += std::string(1, letter) + ":\n" + term.output();
    }
    return shown;
  }
};

TEST_F(ContentFlags, Indicators) {
  // The model function changes the stores after the reset. Indicators not named in expected keep
  // their default, so each case also checks that its content raises no other indicator.
  struct Case {
    const char* name;
    std::function<void()> model;
    ModelContentIndicators expected;
  };
  // Blocks count only within the model's zones: with two zones, a block in zone 2 sets site to 1
  // and one in zone 3 does not. A plant-only configuration has no zones indicator, while building
  // and plant together give 1.
  const std::vector<Case> cases = {
      {"registration only", [] {}, {}},
      {"building", [] { ConfigurationType.type = kBuildingOnly; }, {.zones = 1}},
      {"building and plant", [] { ConfigurationType.type = 3; }, {.zones = 1}},
      {"plant only", [] { ConfigurationType.type = 2; }, {}},
      {"ground topology", [] { GroundTopologyFile.file = "site.gtp"; }, {.site = 1}},
      {"blocks in a zone", [] { ObstructionBlocks.count[2] = 1; }, {.site = 1}},
      {"blocks beyond the model's zones", [] { ObstructionBlocks.count[3] = 1; }, {}},
      {"flow network", [] { FlowNetworkFile.type = 3; }, {.fluid_flow = 1}},
      {"CFD domain", [] { ZoneOptionalFiles.cfd[1] = "a.dfd"; }, {.fluid_flow = 2}},
      {"flow network and CFD",
       [] {
         // A flow network alone gives 1 and a CFD domain alone gives 2; together they give 3.
         FlowNetworkFile.type = 1;
         ZoneOptionalFiles.cfd[2] = "b.dfd";
       },
       {.fluid_flow = 3}},
      {"CFD name UNKN or blank",
       [] {
         ZoneOptionalFiles.cfd[1] = "UNKN";
         ZoneOptionalFiles.cfd[2] = " x";
       },
       {.fluid_flow = 2}},
      {"controls", [] { ModelControlFile.file = "a.ctl"; }, {.controls = 1}},
      {"plant network", [] { PlantNetworkFile.file = "a.pln"; }, {.hvac = 1}},
      {"electrical", [] { ElectricalNetworkFile.given = 1; }, {.electrical = 1}},
      {"3-D conduction", [] { ZoneOptionalFiles.conduction_3d_model = 1; }, {.conduction = 1}},
      {"special materials", [] { ModelSideFiles.special_materials.given = 1; }, {.conduction = 3}},
      {"3-D and special",
       [] {
         // Of the conduction values, 1 is 3-D alone, 2 moisture alone and 3 special materials
         // alone. Special materials with 3-D give 4.
         ZoneOptionalFiles.conduction_3d_model = 1;
         ModelSideFiles.special_materials.given = 2;
       },
       {.conduction = 4}},
      {"moisture", [] { ZoneOptionalFiles.moisture[2] = 1; }, {.conduction = 2}},
      {"moisture and special",
       [] {
         // Also 4, so the value is a code and not a sum, which would be 2 + 3 = 5 here.
         ZoneOptionalFiles.moisture[1] = 1;
         ModelSideFiles.special_materials.given = 1;
       },
       {.conduction = 4}},
      {"performance indicators", [] { IpvDefinition.file = "a.ipv"; }, {.automation = 1}},
      {"two parameter sets", [] { SimulationParameterSets.count = 2; }, {.automation = 1}},
      {"one parameter set", [] { SimulationParameterSets.count = 1; }, {}},
  };
  for (const Case& c : cases) {
    // Without a reset per case, content set by an earlier row would still be there. The type is
    // set before the model function runs, so that a case can replace it.
    CLRMODEL();
    ModelSize.zones = 2;
    ConfigurationType.type = kRegistrationOnly;
    c.model();
    ModelContentIndicators m;
    m.site = -1;  // every indicator is written
    MDLFLAGS(m);
    const ModelContentIndicators& e = c.expected;
    // Both tuples must list the indicators in the same order, as they are compared by position.
    EXPECT_EQ(std::tie(m.zones, m.site, m.fluid_flow, m.controls, m.hvac, m.electrical,
                       m.conduction, m.automation),
              std::tie(e.zones, e.site, e.fluid_flow, e.controls, e.hvac, e.electrical,
                       e.conduction, e.automation))
        << c.name;
  }
}

TEST_F(ContentFlags, RegistrationOnlyShowsOnlyItsOwnPopup) {
  // Equality with the whole string means that the other nine letters show nothing for this model.
  EXPECT_EQ(popups(),
            "r:\n"
            " The current model has only been registered and there\n"
            " are no zones, controls or systems defined.\n");
}

TEST_F(ContentFlags, PopupsOfAModelWithContent) {
  ConfigurationType.type = kBuildingOnly;  // zones: the hook only
  FlowNetworkFile.type = 1;
  ZoneOptionalFiles.cfd[1] = "office.dfd";
  ZoneOptionalFiles.moisture[2] = 1;
  ElectricalNetworkFile.given = 1;
  const std::string shown = popups();
  // No text for the zones letter although the model has a building, and none for controls because
  // no control file is given.
  EXPECT_EQ(shown.find("z:"), std::string::npos);
  EXPECT_EQ(shown.find("c:"), std::string::npos);
  // One popup covers both kinds of flow: the CFD sentence follows the network text directly when
  // both are present.
  EXPECT_NE(shown.find("n:\n"
                       " The model includes an air or water flow network.\n"
                       " Details are found in the network interface or the\n"
                       " model contents reports.\n"
                       " The model also includes one or more CFD domains.\n"),
            std::string::npos)
      << shown;
  // The text is put together from three parts, each in a present or an absent form. Only moisture
  // was set, so the first and last parts are the negative ones.
  EXPECT_NE(shown.find("t:\n"
                       " The model does not include 2D or 3D conduction.\n"
                       " The model includes materials and surfaces with moisture\n"
                       " attributes and has the potential to assess moisture\n"
                       " transport.\n"
                       " The model does not include adaptive materials such as\n"
                       " PV modules and electrochromic glazing.\n"),
            std::string::npos)
      << shown;
  // Only the opening of the electrical text is compared; the rest may change without breaking the
  // test.
  EXPECT_NE(shown.find("e:\n The model includes an electrical power network and\n"),
            std::string::npos);
}

TEST_F(ContentFlags, ControlDomains) {
  // The control file makes the popup appear, and the loop count of each domain then decides its
  // line. Only plant has loops here, so the other three read "no control included".
  ModelControlFile.file = "office.ctl";
  PlantControlLoops.loop_count = 2;
  CATPOPUP('c');
  EXPECT_EQ(term.output(),
            " The model includes environmental controls related to\n"
            " the following domains:\n"
            "  Zones - no control included.\n"
            "  Plant - control included.\n"
            "  Flow - no control included.\n"
            "  Global - no control included.\n");
  // The plant loops stay set; the output is cleared so that the searches below see the second
  // popup alone.
  term.clear_output();
  BuildingControlLoops.loop_count = 1;
  GlobalControlLoops.loop_count = 3;
  CATPOPUP('c');
  EXPECT_NE(term.output().find("  Zones - control included.\n"), std::string::npos);
  EXPECT_NE(term.output().find("  Global - control included.\n"), std::string::npos);
}

}  // namespace
}  // namespace halv
