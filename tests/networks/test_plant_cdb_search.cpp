// Looking one item up in a components database file.
#include <string>

#include "common/units.h"
#include "halv_test.h"
#include "networks/plant_cdb.h"

namespace halv {
namespace {

constexpr int kUnit = 31;

class CdbSearch : public test::HalvTest {
 protected:
  CdbSearch() { use(test::fixture("networks/components.cdb")); }
  // The file the search reads, as a scan in mode "open" leaves it named.
  void use(const std::string& file) {
    int status = -99;
    CDBScanDatabase(kUnit, file, "open", status);
    EXPECT_EQ(status, 0);
    term.clear_output();
  }
  void use_text(const std::string& text) {
    test::write_file(tmp.file("db.cdb"), text);
    use(tmp.file("db.cdb"));
  }
};

TEST_F(CdbSearch, ItemAnywhereWithTheDescriptionsBeforeIt) {
  CDBGetItemData("-", "-", "pump", "parameters");
  EXPECT_EQ(term.output(), "");
  const ComponentItemDataType& d = ComponentItemData;
  EXPECT_EQ(d.item_tag, "pump");
  EXPECT_EQ(d.item_description, "Circulation pump");  // a phrase ends at a comma
  EXPECT_EQ(d.domain_description, "Plant components");
  EXPECT_EQ(d.category_description, "Pumps and pipes");
  ASSERT_EQ(d.parameter_count, 7);
  EXPECT_EQ(d.parameter[7].external_source, "climate");
  EXPECT_EQ(d.parameter[7].value, "12.25");
  EXPECT_EQ(d.parameter[7].menu_text, "Ambient temperature");
  EXPECT_FALSE(unit_is_open(kUnit));
}

TEST_F(CdbSearch, DomainAndCategoryChooseWhereTheSearchBegins) {
  // After the category found, the item search goes on into later ones.
  CDBGetItemData("plant", "heat", "pipe", "parameters");
  EXPECT_EQ(ComponentItemData.item_tag, "pipe");
  EXPECT_EQ(ComponentItemData.parameter_count, 3);
  // The same category tag in another domain: the search starts there.
  CDBGetItemData("controls", "heat", "boiler_gas", "parameters");
  EXPECT_TRUE(
      said("CDBGetItemData: Scanned database and no match was found for: controls        "
           ">heat            >boiler_gas      *"))
      << term.output();
  EXPECT_EQ(ComponentItemData.item_tag, "");
  term.clear_output();
  CDBGetItemData("valves", "-", "pump", "all");
  EXPECT_TRUE(said("no match was found for: valves          *-               >pump"));
  term.clear_output();
  CDBGetItemData("-", "-", "-", "all");
  EXPECT_TRUE(said("CDBGetItemData: search item not supplied"));
}

TEST_F(CdbSearch, RequestsChooseTheBlocksRead) {
  CDBGetItemData("-", "-", "boiler_gas", "all");
  EXPECT_EQ(ComponentItemData.parameter_count, 18);
  EXPECT_EQ(ComponentItemData.text_line[1],
            "Gas fired boiler: the water node receives the return,");
  CDBGetItemData("-", "-", "boiler_gas", "text");
  // An attributes block opened with "*Attribute" is read for any request.
  EXPECT_EQ(ComponentItemData.parameter_count, 18);
  EXPECT_EQ(ComponentItemData.text_line[2], "the casing node loses heat to its containment.");
  // One opened with "*attribute" only when parameters are asked for.
  CDBGetItemData("-", "-", "pipe", "text");
  EXPECT_EQ(ComponentItemData.parameter_count, 0);
  CDBGetItemData("-", "-", "heater_el", "parameters");
  EXPECT_EQ(ComponentItemData.item_tag, "heater_el");
  EXPECT_EQ(ComponentItemData.parameter_count, 0);

  CDBGetItemData("-", "-", "pump", "parameters");
  CDBGetItemData("-", "-", "pump", "Parameters");
  EXPECT_TRUE(said("cdb search - data type: Parameters is not supported."));
  EXPECT_EQ(ComponentItemData.parameter_count, 7);  // the previous result stays
  CDBGetItemData("-", "-", "pump", "clear");
  EXPECT_EQ(ComponentItemData.parameter_count, 0);
  EXPECT_EQ(ComponentItemData.item_tag, "");
}

TEST_F(CdbSearch, EndsOfFilesAndLongBlocks) {
  std::string text = "*Components\n*Domain d D\n*Category c C\n*Item long Long\n*Text\n";
  for (int i = 1; i <= 61; ++i) text += "line " + std::to_string(i) + "\n";
  text += "*End_Text\n*End_item\n*End_category\n*End_domain\n*End_Components\n";
  use_text(text);
  CDBGetItemData("-", "-", "long", "text");
  EXPECT_EQ(ComponentItemData.text_line[59], "line 59");
  EXPECT_EQ(ComponentItemData.text_line[60], "");
  // "*End_Components" does not end the search: the end of the file does.
  CDBGetItemData("-", "-", "absent", "all");
  EXPECT_EQ(term.output(), "");
  CDBGetItemData("d", "-", "absent", "all");
  EXPECT_EQ(term.output(), "");
  CDBGetItemData("e", "-", "absent", "all");
  EXPECT_TRUE(said("CDBGetItemData: An error occured during search of the database"));
}

}  // namespace
}  // namespace halv
