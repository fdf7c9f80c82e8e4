// The component catalogue and the check of a component's data against its
// type.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/format.h"
#include "halv_test.h"
#include "model/network_stores.h"
#include "networks/flow_components.h"

namespace halv {
namespace {

using test::TerminalSession;

// Component 1 named "c1" of the type with the items given.
void component(int type, const std::vector<float>& items) {
  // Sets up row 1 only. Items beyond the given list keep whatever an earlier case stored, so the
  // item count decides what belongs to the component. Component and item numbers start at 1, hence
  // the k + 1.
  FlowNetwork.component_count = 1;
  FlowNetwork.component_name[1] = "c1";
  FlowNetwork.component_type[1] = type;
  FlowNetwork.component_item_count[1] = static_cast<int>(items.size());
  FlowNetwork.component_link_item_count[1] = 0;
  for (std::size_t k = 0; k < items.size(); ++k) {
    FlowNetwork.component_data(1, static_cast<int>(k) + 1) = items[k];
  }
}

std::string finding(const char* message, int type) {
  // The type is set in three columns, so type 40 appears as "FC 40I" and type 310 as "FC310I".
  // Messages are passed with their own leading blank.
  return " \n" + std::string(message) + "\n FC" + fmt_I(type, 3) +
         "I: illegal data, component   1 = c1\n";
}

const std::string kClosing = "component check: error in network file!\n in component:  1\n";
const std::string kOldFormat =
    " \n This file has an old mass flow control format.\n The file must be converted to new "
    "format.\n";

TEST(FlowCatalogue, RowsAndLookUp) {
  TerminalSession term;
  // Fills the catalogue, so it has to run before any row is looked at.
  MFCMPTYPES();
  EXPECT_EQ(FlowComponentCatalogue.code[1], 10);
  EXPECT_EQ(FlowComponentCatalogue.text[1], "Power law vol. flow component       m = rho.a.dP^b");
  EXPECT_EQ(FlowComponentCatalogue.code[25], 500);
  EXPECT_EQ(flow_catalogue_row(240), 19);
  // Row 25 is also the proper row of code 500, so the row alone cannot tell an unknown code from a
  // known one; is_catalogue_code answers that question.
  EXPECT_EQ(flow_catalogue_row(13), 25);  // unknown codes get the last row
  EXPECT_TRUE(is_catalogue_code(500));
  EXPECT_FALSE(is_catalogue_code(450));
}

TEST(FlowComponentCheck, Findings) {
  const float pi_area = 0.0078f;  // 0.99 x pi x 0.1^2 / 4 = 0.0077754
  struct Case {
    const char* name;
    int type;
    std::vector<float> items;
    int link_items;
    int ier;
    int count_after;
    std::string output;
  };
  // The expected text is the complete output. For type 10 a fourth item of 0.000001 is dropped and
  // the count falls from 4 to 3, while 0.5 stays and makes the count wrong. With ten items type 10
  // goes on to report the negative coefficient, but type 15 stops at the count and adds the
  // closing lines. For the conduit the 0.0078 lies above the limit of 0.0077754 and 0.0077 below
  // it.
  const std::vector<Case> cases = {
      {"old format trailing zero dropped", 10, {1, 0.5f, 0.6f, 0.000001f}, 0, 0, 3, ""},
      {"old format trailing item kept",
       10,
       {1, 0.5f, 0.6f, 0.5f},
       0,
       1,
       4,
       finding(" Number of suppl data items incorrect.", 10)},
      {"old format of ten items, items still checked",
       10,
       {1, -0.5f, 0.6f, 0, 0, 0, 0, 0, 0, 0},
       0,
       1,
       10,
       kOldFormat + finding(" Number of suppl data items incorrect.", 10) +
           finding(" Negative flow coef not allowed.", 10)},
      {"ten items of a mass flow type end the check",
       15,
       {1, -0.5f, 0.6f, 0, 0, 0, 0, 0, 0, 0},
       0,
       1,
       10,
       kOldFormat + finding(" Number of suppl data items incorrect.", 15) + kClosing},
      {"withdrawn type",
       450,
       {1, 2},
       0,
       1,
       2,
       kOldFormat + finding(" Component type 450 is not available anymore.", 450)},
      {"multi configuration with five items",
       500,
       {1, 2, 3, 4, 5},
       0,
       1,
       5,
       finding(" Number of suppl data items incorrect.", 500)},
      {"conduit area just large enough", 210, {1, 0.1f, pi_area, 2.0f, 0.001f, 0.5f}, 0, 0, 6, ""},
      {"conduit area too small",
       210,
       {1, 0.1f, 0.0077f, 2.0f, 0.001f, 0.5f},
       0,
       1,
       6,
       finding(" area must be >= hydraulic diam area", 210)},
      {"unknown type", 13, {1, 2, 3}, 0, 1, 3, " Unknown component type...\n" + kClosing},
      {"water through an opening",
       110,
       {2, 0.5f},
       0,
       1,
       2,
       finding(" Fluid type must be 1.", 110)},  // lines are written trimmed
      {"crack width and length",
       120,
       {1, 0.2f, 0.0005f},
       0,
       1,
       3,
       finding(" Crack width out of range.", 120) + finding(" Crack length out of range.", 120)},
      {"junction without its link item",
       220,
       {1, 0.2f, 0.0314f, 5, 0.001f, 0.5f, 0.05f, 0, 0, 0, 0, 0, 0},
       0,
       1,
       13,
       finding(" Number of suppl data items incorrect.", 220) + kClosing},
      {"inducer with crossed range and no coefficients",
       310,
       {1, 0.5f, 0.2f, 1, 0, 0, 0},
       0,
       1,
       7,
       finding(" Upper and lower range cross", 310) + finding(" all coefficients equal zero", 310)},
      {"bounds are inclusive", 40, {1, 0.0f, 1.0f}, 0, 0, 3, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new session for each case keeps the output of one check apart from the next, as the whole
    // text is compared.
    TerminalSession term;
    component(c.type, c.items);
    // Has to follow component(), which sets the link item count to 0.
    FlowNetwork.component_link_item_count[1] = c.link_items;
    int ier = 0;
    MFCMPCHK(1, ier);
    EXPECT_EQ(ier, c.ier);
    // The check may change the store itself, so the count is compared as well as the status.
    EXPECT_EQ(FlowNetwork.component_item_count[1], c.count_after);
    EXPECT_EQ(term.output(), c.output);
  }
}

}  // namespace
}  // namespace halv
