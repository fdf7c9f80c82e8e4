// Scanning a components database: its index, the details of its items and
// the colour names of their icons.
#include <string>

#include "common/units.h"
#include "halv_test.h"
#include "networks/plant_cdb.h"

namespace halv {
namespace {

// Each scan in the fixture goes through this one unit, so asking unit_is_open about it tells
// whether the scan closed its file or left it open.
constexpr int kUnit = 31;

class CdbScan : public test::HalvTest {
 protected:
  // The status starts at -99, which no test expects, so a scan that returns without setting it
  // fails whether the test wanted 0 or 1.
  int scan(const std::string& file, const std::string& mode) {
    int status = -99;
    CDBScanDatabase(kUnit, file, mode, status);
    return status;
  }
  // The text goes to the same name, db.cdb, on each call, so a test can scan several texts in
  // turn. IconBeyondItsStore also looks for that name in the message.
  int scan_text(const std::string& text, const std::string& mode = "index") {
    test::write_file(tmp.file("db.cdb"), text);
    return scan(tmp.file("db.cdb"), mode);
  }
  const std::string fixture = test::fixture("networks/components.cdb");
};

TEST_F(CdbScan, OpenChecksTheIdLineAndLeavesTheFileOpen) {
  EXPECT_EQ(scan(fixture, "open"), 0);
  EXPECT_TRUE(unit_is_open(kUnit));
  EXPECT_EQ(term.output(), " \n Opened Components Database (Beta Version: 1.10)\n");
  EXPECT_FLOAT_EQ(ComponentsDatabase.version, 1.1f);
  EXPECT_EQ(ComponentsDatabase.domain_count, 0);  // no section line read

  // The output is compared whole rather than searched, so the first opening message has to go. The
  // unit is still open from the first scan, so this second open also has to cope with a unit in
  // use. An id line without a version is accepted and shown as 0.00.
  term.clear_output();
  EXPECT_EQ(scan_text("*Components\n*Domain a b\n", "open"), 0);
  EXPECT_EQ(term.output(), " \n Opened Components Database (Beta Version: 0.00)\n");
}

// Subscripts count from 1, in the order domain, category, item.
TEST_F(CdbScan, IndexOfDomainsCategoriesAndItems) {
  ASSERT_EQ(scan(fixture, "index"), 0) << term.output();
  EXPECT_FALSE(unit_is_open(kUnit));
  const ComponentsDatabaseType& d = ComponentsDatabase;
  ASSERT_EQ(d.domain_count, 2);
  EXPECT_EQ(d.domain_tag[1], "plant");
  EXPECT_EQ(d.domain_menu[2], "Control devices");
  EXPECT_EQ(d.category_count[1], 2);
  EXPECT_EQ(d.category_tag(2, 1), "heat");  // the same tag in another domain
  EXPECT_EQ(d.item_count(1, 1), 2);
  EXPECT_EQ(d.item_tag(1, 2, 2), "pipe");
  // Item menus keep 48 characters.
  EXPECT_EQ(d.item_menu(1, 1, 1), "Gas boiler with a water node and a casing node");
  // The total and the flat tag list run across domains and categories, so entry 5 is the item at
  // (2, 1, 1).
  EXPECT_EQ(d.item_total, 5);
  EXPECT_EQ(d.item_tag_list[5], "sensor");
  EXPECT_EQ(d.item_number(1, 1, 1), 0);  // numbered by a detailed scan only
  EXPECT_TRUE(ComponentItemDetails.items.empty());
}

TEST_F(CdbScan, DetailedScanReadsEveryItemsBlocks) {
  ASSERT_EQ(scan(fixture, "detailed"), 0) << term.output();
  const ComponentsDatabaseType& d = ComponentsDatabase;
  // Numbers follow the order of the index: category 1 of domain 1 has two items, so the first item
  // of category 2 is number 3. Its second item, pipe, takes 4, which leaves 5 for the first item
  // of domain 2.
  EXPECT_EQ(d.item_number(1, 2, 1), 3);
  EXPECT_EQ(d.item_number(2, 1, 1), 5);
  // The details store holds the items read, no more.
  EXPECT_EQ(ComponentItemDetails.items.size(), 5u);

  // An item is fetched by its number, counted from 1, but the vectors inside it count from 0:
  // text_lines[1] is the second line of item 1.
  const ComponentItemDetail& boiler = ComponentItemDetails.item(1);
  EXPECT_EQ(boiler.text_line_count, 2);
  EXPECT_EQ(boiler.text_lines[1], "the casing node loses heat to its containment.");
  // The icon and attributes after the text block are read too.
  ASSERT_EQ(boiler.vertices.size(), 3u);
  EXPECT_FLOAT_EQ(boiler.vertices[2].x, 0.5f);
  ASSERT_EQ(boiler.edges.size(), 2u);
  // A colour index has meaning only with its set. Index 0 is red here, while NamesToIndexAndSet
  // gives grey97 index 0 too, under the letter g.
  EXPECT_EQ(boiler.edges[0].colour, 0);  // red, zone colours
  EXPECT_EQ(boiler.edges[0].colour_set, 2);
  EXPECT_EQ(boiler.edges[0].style, 3);
  EXPECT_EQ(boiler.edges[1].colour, 6);  // no colour given: black
  EXPECT_EQ(boiler.edges[1].colour_set, 0);
  EXPECT_EQ(boiler.edges[1].style, 0);
  ASSERT_EQ(boiler.dots.size(), 1u);
  EXPECT_EQ(boiler.dots[0].colour, 10);
  EXPECT_EQ(boiler.dots[0].colour_set, 1);
  EXPECT_EQ(boiler.dots[0].size, 2);
  ASSERT_EQ(boiler.arcs.size(), 1u);
  EXPECT_EQ(boiler.arcs[0].angle2, 90);
  EXPECT_EQ(boiler.arcs[0].colour, 24);
  EXPECT_EQ(boiler.arcs[0].fill, 1);
  ASSERT_EQ(boiler.labels.size(), 1u);
  EXPECT_EQ(boiler.labels[0].text, "BLR1");
  ASSERT_EQ(boiler.attachments.size(), 2u);
  EXPECT_EQ(boiler.attachments[0].type, 1);
  EXPECT_EQ(boiler.attachments[1].type, 0);

  // Attribute fields are kept as strings, numbers included, so they are compared as text: "12.5",
  // not 12.5.
  ASSERT_EQ(boiler.attributes.size(), 18u);
  const ComponentAttribute& nodes = boiler.attributes[0];
  EXPECT_EQ(nodes.group, "matrix");
  EXPECT_EQ(nodes.data_type, "intg");
  EXPECT_EQ(nodes.value, "2");
  EXPECT_EQ(nodes.maximum, "20");
  EXPECT_EQ(nodes.static_user, "static");
  EXPECT_EQ(nodes.menu_text, "no. of nodes");
  EXPECT_EQ(nodes.units, "(-)");
  const ComponentAttribute& mass = boiler.attributes[13];
  EXPECT_EQ(mass.group, "thermal_data");
  EXPECT_EQ(mass.value, "12.5");
  EXPECT_EQ(mass.units, "kg");
  const ComponentAttribute& flue = boiler.attributes[17];
  EXPECT_EQ(flue.data_type, "text");
  EXPECT_EQ(flue.value, "flue gas");
  EXPECT_EQ(flue.minimum, "");
  EXPECT_EQ(flue.menu_text, "Flue gas temperature");
  EXPECT_EQ(flue.units, "");  // blank for a text attribute

  // Item 1 has 18 attributes and item 2 none, so nothing may carry over from one item to the next.
  EXPECT_TRUE(ComponentItemDetails.item(2).attributes.empty());
  EXPECT_EQ(ComponentItemDetails.item(3).attributes[6].external_tag, "External_T");
  EXPECT_EQ(ComponentItemDetails.item(5).text_line_count, 1);
}

// The count and the store part ways beyond the limit: all 61 lines are counted but 59 are kept,
// and the status is still 0. A loop over text_lines must therefore stop at its size, not at
// text_line_count.
TEST_F(CdbScan, TextBlockKeepsFiftyNineLines) {
  std::string text = "*Components\n*Domain d D\n*Category c C\n*Item long Long text\n*Text\n";
  for (int i = 1; i <= 61; ++i) text += "line " + std::to_string(i) + "\n";
  text +=
      "*End_Text\n*End_item\n*Item empty No text\n*Text\n*End_Text\n*End_item\n"
      "*End_category\n*End_domain\n*End_components\n";
  ASSERT_EQ(scan_text(text, "detailed"), 0) << term.output();
  const ComponentItemDetail& item = ComponentItemDetails.item(1);
  EXPECT_EQ(item.text_line_count, 61);
  ASSERT_EQ(item.text_lines.size(), 59u);
  EXPECT_EQ(item.text_lines[58], "line 59");
  // An empty text block counts zero lines, even straight after an item with 61.
  EXPECT_EQ(ComponentItemDetails.item(2).text_line_count, 0);
}

// Files that break a rule of the index: status 1, the file closed, and
// what was read up to there kept.
TEST_F(CdbScan, BrokenIndexes) {
  // The domain and category are left open here so that a case can append items directly.
  const std::string head = "*Components\n*Domain d Domain\n*Category c Category\n";
  // Five domains fit, so the sixth line is the first to break the limit.
  std::string six_domains = "*Components\n";
  for (int d = 1; d <= 6; ++d) six_domains += "*Domain d" + std::to_string(d) + " D\n";
  struct Case {
    const char* name;
    std::string text;
    const char* shown;
  };
  // An item tag must be unique across categories, whereas a category tag may recur in another
  // domain, as IndexOfDomainsCategoriesAndItems shows.
  const Case cases[] = {
      {"not a components file", "*Component list\n", " is not a components database file."},
      {"empty file", "", " is not a components database file."},
      {"sixth domain", six_domains, "cdb error: Max # of domains exceeded."},
      {"domain twice", "*Components\n*Domain d A\n*Domain d B\n",
       "cdb warning: the domain d has been defined more than once. Correct this"},
      {"category outside a domain", "*Components\n*Category c C\n",
       "cdb warning: the category c has been not been assigned a domain. Correct this as"},
      {"item outside a category", "*Components\n*Domain d D\n*Item i I\n",
       "cdb warning: the item i has not been defined within a category. Please correct"},
      {"one item tag in two categories",
       head + "*Item i I\n*End_item\n*End_category\n*Category c2 C2\n*Item i J\n",
       "cdb warning: the item i has been defined more than once. Please correct"},
      {"no end of components", head + "*Item i I\n*End_item\n", ""},
      {"category without a menu", "*Components\n*Domain d D\n*Category c\n*End_components\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, a message from an earlier case could satisfy the search in a later one.
    term.clear_output();
    EXPECT_EQ(scan_text(c.text), 1) << term.output();
    EXPECT_FALSE(unit_is_open(kUnit));
    EXPECT_TRUE(said(c.shown)) << term.output();
  }
  // The index up to the end of the file stays.
  ASSERT_EQ(scan_text(head + "*Item i I\n*End_item\n"), 1);
  EXPECT_EQ(ComponentsDatabase.item_tag(1, 1, 1), "i");
}

TEST_F(CdbScan, LongFirstWordsAndTags) {
  // *Domainx is taken as a domain line although its first word is too long, while the shorter
  // *Doma is skipped without an error. Together they leave one domain.
  const std::string text =
      "*Components\n*Domainx dom Domain menu\n*Doma ignored line\n*Category c C\n"
      "*Item an_item_tag_of_twenty Item\n*End_item\n*End_category\n*End_domain\n*End_components\n";
  ASSERT_EQ(scan_text(text), 0) << term.output();
  EXPECT_EQ(ComponentsDatabase.domain_count, 1);
  // The tag is cut to its first 16 characters.
  EXPECT_EQ(ComponentsDatabase.item_tag(1, 1, 1), "an_item_tag_of_t");
}

TEST_F(CdbScan, AttributeLimitsAndLinesWithoutWords) {
  // One attribute line more than the 250 an item holds: the scan fails with status 1, names the
  // item, echoes the offending line and keeps the first 250.
  std::string text = "*Components\n*Domain d D\n*Category c C\n*Item big Big\n*Attribute\n";
  for (int i = 1; i <= 251; ++i)
    text += "$g intg - - 1 0 2 user value " + std::to_string(i) + ",\n";
  text += "*End_attribute\n*End_item\n*End_category\n*End_domain\n*End_components\n";
  EXPECT_EQ(scan_text(text, "detailed"), 1);
  // The runs of blanks are part of the match, so a change to the field widths of the message
  // breaks this check.
  EXPECT_TRUE(
      said(" Warning:  cdb error: maximum number of parameters @         251  for #big"
           "              exceeded."))
      << term.output();
  EXPECT_TRUE(said("reading -> $g intg - - 1 0 2 user value 251,"));
  EXPECT_EQ(ComponentItemDetails.item(1).attributes.size(), 250u);

  term.clear_output();
  const std::string group =
      "*Components\n*Domain d D\n*Category c C\n*Item g G\n*Attribute\n"
      "$thermal_data_and_more real - - 1 0 2 user Mass\n"
      "$matrix intg - - 1 0 2 user\n*End_attribute\n*End_item\n";
  EXPECT_EQ(scan_text(group, "detailed"), 1);  // the second line has no menu text
  // The line that fails still leaves its entry, so the size is 2, not 1.
  ASSERT_EQ(ComponentItemDetails.item(1).attributes.size(), 2u);
  // The group name loses its $ and is cut to 12 characters.
  EXPECT_EQ(ComponentItemDetails.item(1).attributes[0].group, "thermal_data");
}

// More icon primitives than an item holds: a message naming the file and
// the limit, status 1.
TEST_F(CdbScan, IconBeyondItsStore) {
  // With 31 vertices the last is one too many; the 30 before it stay stored.
  std::string text = "*Components\n*Domain d D\n*Category c C\n*Item i I\n*Graph\n*Graphics\n";
  for (int v = 1; v <= 31; ++v) text += "*Vertex " + std::to_string(v) + " 0\n";
  text += "*End_graphic\n*End_item\n*End_category\n*End_domain\n*End_components\n";
  EXPECT_EQ(scan_text(text, "detailed"), 1);
  EXPECT_TRUE(said("db.cdb: more than 30 icon vertices of an item,")) << term.output();
  EXPECT_EQ(ComponentItemDetails.item(1).vertices.size(), 30u);
}

// Names must match exactly: a capital, a leading blank or a shortened name gives index -1 and a
// blank letter. Two names may share a result, as NavyBlue and grey50 both give 24 with z, so an
// index and letter cannot be turned back into one name.
TEST(CdbColours, NamesToIndexAndSet) {
  struct Case {
    const char* name;
    int index;
    char letter;
  };
  const Case cases[] = {
      {"black", 6, 'i'},     {"grey97", 0, 'g'},  {"grey67", 10, 'g'}, {"grey43", 18, 'g'},
      {"grey37", 20, 'g'},   {"grey16", 27, 'g'}, {"grey14", 28, 'g'}, {"grey40", 15, 'z'},
      {"NavyBlue", 24, 'z'}, {"grey50", 24, 'z'}, {"grey80", 27, 'z'}, {"Black", -1, ' '},
      {"r", -1, ' '},        {"  red", -1, ' '},  {"grey41", -1, ' '},
  };
  for (const Case& c : cases) {
    // Neither 99 nor the question mark is an expected result, so the call has to write both
    // outputs even for an unknown name.
    int index = 99;
    char letter = '?';
    CDBColourIndex(c.name, index, letter);
    EXPECT_EQ(index, c.index) << c.name;
    EXPECT_EQ(letter, c.letter) << c.name;
  }
}

}  // namespace
}  // namespace halv
