// Browsing a scanned components database with the text menus.
#include <string>

#include "halv_test.h"
#include "networks/plant_cdb.h"

namespace halv {
namespace {

// Drives the text menus over a components database with scripted answers, then checks the terminal
// text and the domain index handed back. Each test writes a database to a file, scans it into the
// shared store and queues its answers before it calls CDBExploreDomains, because the call consumes
// them as it runs. The database here has one domain, one category and one item, so the letter a at
// each level leads down to the boiler.
const char* const kDatabase =
    "*Components 1.0\n"
    "*Domain plant Plant components\n"
    "*Category heat Heat sources\n"
    "*Item boiler Gas boiler\n"
    "*Attribute\n"
    "$thermal_data real - - 12.5 0 100 user Component total mass, kg\n"
    "$control real - - 0.5 0 1 user Firing rate, -\n"
    "$thermal_data real climate External_T 12.25 -50 50 static Ambient temperature, C\n"
    "$thermal_data intg - - 3 0 9 static Burner stages, -\n"
    "*End_attribute\n"
    "*End_item\n"
    "*End_category\n"
    "*End_domain\n"
    "*End_components\n";

class CdbBrowser : public test::HalvTest {
 protected:
  // A failed ASSERT_EQ ends only this helper, not the test that called it. The status starts at
  // -99 so that a scan which leaves it unset cannot pass, and the output is cleared so that the
  // tests compare menu text alone.
  void scan(const std::string& text) {
    test::write_file(tmp.file("db.cdb"), text);
    int status = -99;
    CDBScanDatabase(31, tmp.file("db.cdb"), "detailed", status);
    ASSERT_EQ(status, 0) << term.output();
    term.clear_output();
  }
};

TEST_F(CdbBrowser, EmptyDatabaseShowsSevenLines) {
  scan("*Components\n*End_components\n");
  term.set_input("-\n");
  int domain = -1;
  int key_status = 0;
  CDBExploreDomains(0, domain, 5, key_status);
  // Seven lines, listed in two columns.
  EXPECT_EQ(term.output(),
            "Select a database domain::\n"
            "   Domains in this database...                               \n"
            "  No domains in database.                                    \n"
            "    _________________________    ? help                      \n"
            "  - exit menu\n"
            "\n"
            " Select a database domain::?> ");
  // The variable started at -1, so this shows that leaving the menu without a pick puts no other
  // index there.
  EXPECT_EQ(domain, -1);
}

TEST_F(CdbBrowser, DepthOneReturnsThePickedDomain) {
  scan(kDatabase);
  term.set_input("a\n");
  int domain = 0;
  int key_status = 0;
  // The third argument limits the depth: 1 stops after the domains, 2 goes on to the categories,
  // and 5 passes items and sets to reach the parameters.
  CDBExploreDomains(0, domain, 1, key_status);
  EXPECT_EQ(domain, 1);
  EXPECT_EQ(term.output().find("Select a domain category:"), std::string::npos);
}

// Down to the parameters of each set of the boiler and back out.
TEST_F(CdbBrowser, WalkToTheParametersOfEachSet) {
  scan(kDatabase);
  // Four times a opens the domain, category, item and first set. Then b picks a parameter, -
  // leaves the parameters, b opens the second set, and five times - climbs from its parameters
  // back out through the domains.
  term.set_input("a\na\na\na\nb\n-\nb\n-\n-\n-\n-\n-\n");
  int domain = 0;
  int key_status = 0;
  CDBExploreDomains(0, domain, 5, key_status);
  EXPECT_EQ(domain, 1);
  const std::string out = term.output();
  // Groups thermal_data, control, thermal_data give two sets.
  EXPECT_NE(out.find("Select a parameter set::\n"
                     "   Parameter sets for:            _________________________\n"
                     "   Gas boiler                                              \n"
                     "    _________________________                              \n"
                     "  a thermal_data                ? help                     \n"
                     "  b control                     - exit menu                \n"),
            std::string::npos)
      << out;
  // Static parameters carry [S]; an external one shows six value characters.
  const std::string thermal =
      "Select a parameter:: \n"
      "   Parameter set [thermal_data] for :\n"
      "   Gas boiler\n"
      "    _________________________\n"
      "  id|          Description            |  Parameter   |  Units\n"
      "  a  Component total mass               12.5           kg\n"
      "  b  Ambient temperature                   12.25               [S]\n"
      "  c  Burner stages                      3              -       [S]\n"
      "    _________________________\n";
  // The assertion below guards the second search: with npos, first + 1 would wrap to 0 and the
  // search would start at the beginning again.
  const std::size_t first = out.find(thermal);
  ASSERT_NE(first, std::string::npos) << out;
  // A pick shows the parameters again.
  EXPECT_NE(out.find(thermal, first + 1), std::string::npos);
  EXPECT_NE(out.find("   Parameter set [control] for :\n   Gas boiler\n"
                     "    _________________________\n"
                     "  id|          Description            |  Parameter   |  Units\n"
                     "  a  Firing rate                        0.5            -\n"),
            std::string::npos);
  // Every level is left through its exit line, the domains last.
  EXPECT_EQ(out.substr(out.size() - 32), "\n\n Select a database domain::?> ");
}

TEST_F(CdbBrowser, EditLinesOnlyAskToContinue) {
  scan(kDatabase);
  // The edit line is answered with y among the domains and with n among the categories. Both menus
  // must accept further input afterwards: a picks the domain after y, and the last two - leave the
  // two levels.
  term.set_input(">\ny\na\n>\nn\n-\n-\n");
  int domain = 0;
  int key_status = 0;
  CDBExploreDomains(1, domain, 2, key_status);
  const std::string out = term.output();
  EXPECT_NE(out.find("> add/delete/edit a domain"), std::string::npos);
  EXPECT_NE(out.find("domain::?> Continue?\n  [Y]es [N]o ?"), std::string::npos) << out;
  EXPECT_NE(out.find("category::?>  Continue?\n  [Y]es [N]o ?"), std::string::npos);
  // Choosing the edit lines has left the scanned store with its single domain.
  EXPECT_EQ(ComponentsDatabase.domain_count, 1);
  EXPECT_EQ(domain, 1);
}

}  // namespace
}  // namespace halv
