// The XML line getters: tags, element texts, numbers and attributes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/fixed_text.h"
#include "common/xml_getters.h"
#include "halv_test.h"

namespace halv {
namespace {

using test::TerminalSession;

// Pads to 248 columns, so the getters meet a fixed-width line that ends in blanks. Cases about
// text that reaches the last column pass the bare string instead.
std::string xml_line(std::string_view text) { return pad(text, 248); }

// Each call leaves the position on the ">" that ended the tag, and the next call reads on from
// there. In "<Campus><Location>" the first call stops at column 8 and the second starts at column
// 9. The last case shows that text needs no "<" before it to count as a tag.
TEST(XmlGetters, TagsOfALine) {
  TerminalSession term;
  const struct {
    const char* text;
    std::vector<std::string> tags;
  } cases[] = {
      {"  <Space id=\"sp-1\" zoneIdRef=\"z1\">", {"Space id=\"sp-1\" zoneIdRef=\"z1\""}},
      {"</Name>", {"/Name"}},
      {"<Campus><Location>", {"Campus", "Location"}},
      {"<>", {""}},
      {"plain text> after", {"plain text"}},
  };
  for (const auto& c : cases) {
    const std::string line = xml_line(c.text);
    int pos = 0;
    for (const std::string& expected : c.tags) {
      // Status and tag start with values that no case expects, so a getter that left either one
      // alone would fail here.
      int status = 5;
      std::string tag = "old";
      EGETXMLTAG(line, pos, tag, 360, "-", "xml tag", status);
      EXPECT_EQ(tag, expected) << c.text;
      EXPECT_EQ(status, 0);
      EXPECT_EQ(column(line, static_cast<std::size_t>(pos)), '>') << c.text;
    }
  }
  EXPECT_EQ(term.output(), "");
}

TEST(XmlGetters, ElementTextAsWordsOrAsTheRest) {
  TerminalSession term;
  const std::string line = xml_line("<Name>Open office</Name>");
  int pos = 0;
  int status = 0;
  std::string text;
  EGETXMLTAG(line, pos, text, 360, "-", "xml tag", status);
  EXPECT_EQ(text, "Name");
  // The position after the tag, 6, is kept so that the same text can be read twice, first as one
  // word and then as all that stands before the next "<".
  const int after_tag = pos;
  EGETWXML(line, pos, text, 124, "W", "name", status);
  EXPECT_EQ(text, "Open");
  // "Open" takes columns 7 to 10, so the position rests on the blank in column 11 that ended the
  // word.
  EXPECT_EQ(pos, 11);
  pos = after_tag;
  EGETRMXML(line, pos, text, 124, "W", "name", status);
  EXPECT_EQ(text, "Open office");
  EXPECT_EQ(column(line, static_cast<std::size_t>(pos)), '<');

  // A "<" ends a word just as a blank does, and the next call steps over it to reach "second".
  const std::string joined = xml_line("first<second");
  pos = 0;
  EGETWXML(joined, pos, text, 12, "W", "station", status);
  EXPECT_EQ(text, "first");
  EGETWXML(joined, pos, text, 12, "W", "station", status);
  EXPECT_EQ(text, "second");
  EXPECT_EQ(status, 0);

  // A text that runs to the line's last column is no end-of-line case.
  pos = 0;
  status = 5;
  EGETRMXML("hello world", pos, text, 124, "W", "name", status);
  EXPECT_EQ(text, "hello world");
  // EGETRMXML does not touch the status when it finds text. A caller must set it beforehand if it
  // means to test it afterwards.
  EXPECT_EQ(status, 5);
  // Eleven characters were read, so the position is one past the last column.
  EXPECT_EQ(pos, 12);
  EXPECT_EQ(term.output(), "");
}

// From position 6, just after "<Name>", there are blanks to the end. The three getters share one
// signature, so a table of pointers can run them all, but their status rules differ.
TEST(XmlGetters, NothingLeftOnTheLine) {
  using Getter =
      void (*)(std::string_view, int&, std::string&, int, std::string_view, std::string_view, int&);
  // The status starts at 5, so a 5 in the table means that the getter left it alone. EGETXMLTAG
  // gives 1 for "W" and 0 for "-" and "F", EGETWXML gives 1 for every act, and EGETRMXML sets it
  // for "W" alone.
  const struct {
    Getter get;
    const char* act;
    int status;
    const char* report;
  } cases[] = {
      {EGETXMLTAG, "-", 0, nullptr},
      {EGETXMLTAG, "W", 1, "WARNING: Past end of line for xml tag (phrase) in..."},
      {EGETXMLTAG, "F", 0, "FAILURE: Past end of line for xml tag (phrase) in..."},
      {EGETWXML, "-", 1, nullptr},
      {EGETWXML, "W", 1, "WARNING: Past end of line for xml tag (word) in..."},
      {EGETWXML, "F", 1, "FAILURE: Past end of line for xml tag (word) in..."},
      {EGETRMXML, "-", 5, nullptr},
      {EGETRMXML, "W", 1, "WARNING: no characters found for xml tag string in:"},
      {EGETRMXML, "F", 5, "FAILURE: no characters found for xml tag string in:"},
  };
  const std::string line = xml_line("<Name>");
  for (const auto& c : cases) {
    TerminalSession term;
    int pos = 6;
    int status = 5;
    std::string piece = "old";
    c.get(line, pos, piece, 72, c.act, "xml tag", status);
    EXPECT_EQ(status, c.status) << c.act;
    EXPECT_EQ(piece, "");
    // The line is echoed without its padding, and a null report means that nothing may be printed.
    EXPECT_EQ(term.output(), c.report ? std::string(c.report) + "\n<Name>\n" : "");
  }
  // A "<" in the last column is the end of the line too.
  TerminalSession term;
  int pos = 0;
  int status = 0;
  std::string tag;
  EGETXMLTAG("  <", pos, tag, 360, "W", "xml tag", status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(term.output(), "WARNING: Past end of line for xml tag (phrase) in...\n  <\n");
}

// A word that is no number gives status 2 and leaves the old value, -7. A number outside the
// limits is stored whatever the act: "-" says nothing, "W" warns with status 0, and "F" reports
// with status 1.
TEST(XmlGetters, Numbers) {
  const struct {
    const char* text;
    const char* act;
    int status;
    float value;
    const char* output;
  } cases[] = {
      {"abc</Longitude>", "-", 2, -7.f, " Failed: conversion of longitude value in abc\n"},
      {"", "W", 2, -7.f, " Failed: conversion of longitude value in\n"},
      {"-3.5E1</Longitude>", "F", 0, -35.f, ""},
      {"200</Longitude>", "-", 0, 200.f, ""},
      {"200</Longitude>", "W", 0, 200.f,
       " \n WARNING in: 200</Longitude>\n"
       " the longitude value (200.00) > normal  maximum 180.00!\n"},
      {"200</Longitude>", "F", 1, 200.f,
       " \n FAILURE in: 200</Longitude>\n"
       " the longitude value (200.00) > allowable maximum 180.00!\n"},
  };
  for (const auto& c : cases) {
    TerminalSession term;
    int pos = 0;
    int status = 9;
    float value = -7.f;
    EGETWRXML(xml_line(c.text), pos, value, -180.f, 180.f, c.act, "longitude", status);
    EXPECT_EQ(status, c.status) << c.text << ' ' << c.act;
    EXPECT_FLOAT_EQ(value, c.value) << c.text << ' ' << c.act;
    EXPECT_EQ(term.output(), c.output) << c.text << ' ' << c.act;
  }

  TerminalSession term;
  int pos = 0;
  int status = 9;
  int count = -7;
  // On a blank line the integer getter gives status 1, keeps the count and prints nothing even for
  // "F". The real getter above gives 2 and a message.
  EGETWIXML(xml_line(""), pos, count, 0, 10, "F", "count", status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(count, -7);
  // The first word has 25 digits and stops at "<". The upper limit of 1e30 lies above it, so no
  // range message comes in the way.
  const std::string numbers = xml_line("1234567890123456789012345<7");
  pos = 0;
  float big = 0;
  EGETWRXML(numbers, pos, big, 0.f, 1e30f, "F", "big", status);
  EXPECT_FLOAT_EQ(big, 1234567890123456789012345.f);  // the whole word
  EGETWIXML(numbers, pos, count, 0, 10, "F", "count", status);
  EXPECT_EQ(count, 7);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(term.output(), "");
}

// A name longer than its width is cut and its value comes back empty, as "abcdefghij" does at
// width 4. A value longer than its width leaves both empty.
TEST(XmlGetters, Attributes) {
  const struct {
    const char* text;
    // An unpadded tag ends right after its last character, so its unquoted value runs into the end
    // of the line. The value read so far is still returned, and the act decides on the message.
    bool padded;
    int name_width;
    int value_width;
    const char* act;
    const char* name;
    const char* value;
    int status;
    const char* output;
  } cases[] = {
      {"Space id=\"sp1\"", true, 48, 96, "-", "id", "sp1", 0, ""},
      {"Space spaceIdRef=''", true, 48, 96, "-", "spaceIdRef", "", 0, ""},
      {"Space a=bcd=e\"", true, 48, 96, "-", "a", "ecd", 0, ""},
      {"Space abcdefghij=\"v\"", true, 4, 96, "-", "abcd", "", 0, ""},
      {"Space id=\"sp1\"", true, 48, 1, "-", "", "", 0, ""},
      {"Space a=xyz", false, 48, 96, "-", "a", "xyz", 0, ""},
      {"Space a=xyz", false, 48, 96, "W", "a", "xyz", 1,
       "WARNING: Past end of line for space id (phrase) in...\nSpace a=xyz\n"},
      {"Space a=", false, 48, 96, "F", "a", "", 0,
       "FAILURE: Past end of line for space id (phrase) in...\nSpace a=\n"},
  };
  for (const auto& c : cases) {
    TerminalSession term;
    const std::string line = c.padded ? pad(c.text, 360) : std::string(c.text);
    int pos = 5;  // just after the element name
    int status = 9;
    std::string name = "old";
    std::string value = "old";
    EGETEQDQXML(line, pos, name, c.name_width, value, c.value_width, c.act, "space id", status);
    EXPECT_EQ(name, c.name) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
    EXPECT_EQ(status, c.status) << c.text;
    EXPECT_EQ(term.output(), c.output) << c.text;
  }
  TerminalSession term;
  const std::string tag = pad("Space id=\"sp1\" zoneIdRef=\"z1\"", 360);
  int pos = 5;
  int status = 0;
  std::string name, value;
  EGETEQDQXML(tag, pos, name, 48, value, 96, "-", "space id", status);
  // The closing quote of id="sp1" is in column 14. The next call goes on from there, which is how
  // a caller walks through the attributes of one tag.
  EXPECT_EQ(pos, 14);  // on the closing quote
  EGETEQDQXML(tag, pos, name, 48, value, 96, "-", "zone ref", status);
  EXPECT_EQ(name, "zoneIdRef");
  EXPECT_EQ(value, "z1");
}

}  // namespace
}  // namespace halv
