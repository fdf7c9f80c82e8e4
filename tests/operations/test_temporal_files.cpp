/*
 * Checks the temporal file code by importing text files into the binary form, writing text back
 * out, and comparing bytes, stores and terminal output. The subjects share global stores
 * (TemporalFiles, TemporalFileHeader, TemporalItemDefinitions), so a test that goes round twice
 * resets them and then sets the units and the database name again. An import fills the stores and
 * writes the binary file; the tests then read that file as raw bytes or reopen it with OPENDAF
 * before the text writer or the header reader runs. Damaged and oversized input is fed in as well,
 * to see that it is refused with a message and that earlier files survive. The last tests look up
 * item types in the catalogue and need no files.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "common/binary_words.h"
#include "common/files.h"
#include "common/run_stores.h"
#include "common/store_reset.h"
#include "common/units.h"
#include "field_edges.h"
#include "model/model_description.h"
#include "halv_test.h"
#include "operations/temporal_binary.h"
#include "operations/temporal_catalogue.h"
#include "operations/temporal_stores.h"
#include "operations/temporal_text.h"

namespace halv {
namespace {

using test::fixture;

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The records of a binary temporal file as bytes.
struct BinaryFile {
  // The whole file, records end to end with no separators between them.
  std::string bytes;
  // Bytes in a record, not words: 71 words give 284.
  std::size_t width;
  // Records count from 1, as they do in the file's own pointers. With a width of 284, record 22
  // starts at byte 21 * 284 = 5964. A start beyond the end of the bytes makes substr throw, so a
  // file that is too short fails the test.
  std::string record(int n) const { return bytes.substr((n - 1) * width, width); }
  // Words count from 0 within the record, so column c of a row is word c - 1. The temporary string
  // from record(n) lives until the return expression is done, which keeps the pointer into it
  // valid.
  int word(int n, int w) const {
    return word_int(reinterpret_cast<const unsigned char*>(record(n).data()) + 4 * w);
  }
  float real(int n, int w) const {
    return word_real(reinterpret_cast<const unsigned char*>(record(n).data()) + 4 * w);
  }
};

// Fixture for the file tests. The trailing underscore keeps its name apart from the TemporalFiles
// store that its members set.
class TemporalFiles_ : public test::HalvTest {
 protected:
  // Tests that call reset_all_stores repeat these three settings afterwards, since the import
  // takes its text unit and the place of its binary file from them.
  TemporalFiles_() {
    TemporalFiles.unit = BaseFileUnit.unit + 7;
    TemporalFiles.text_unit = BaseFileUnit.unit + 8;
    TemporalFiles.database = tmp.file("data.tdfb");
  }
  // The status starts at -1, so an import that never sets it cannot pass for a success. The
  // default mode does the whole import in one pass; "c" only scans, and "i" imports.
  int import(const std::string& file, const std::string& mode = "-") {
    int status = -1;
    TDFAIMPT(0, file, TemporalFiles.text_unit, mode, status);
    return status;
  }
  // Closes the units before reading the file from disk, and clears scratch_open to match. A test
  // that goes on to use the binary file must open it again and set the flag back to 1. The width
  // comes from the header store, so call this only while the store still describes that file: nwpr
  // 70 gives 71 words, 284 bytes.
  BinaryFile binary() {
    close_all_units();
    TemporalFileState.scratch_open = 0;
    return {test::read_file(TemporalFiles.database),
            static_cast<std::size_t>(TemporalFileHeader.nwpr + 1) * 4};
  }
};

// A text file with one item of every type goes to the binary form with the
// records laid out as the binary form has them.
TEST_F(TemporalFiles_, TextImportWritesTheBinaryRecords) {
  // The expected numbers follow from the fixture: 36 items, 70 columns and 24 hourly steps of one
  // day.
  ASSERT_EQ(import(fixture("operations/every_type.tdf")), 0) << term.output();
  const TemporalFileHeaderType& h = TemporalFileHeader;
  EXPECT_EQ(TemporalFiles.format, 3);
  EXPECT_EQ(h.nitdf, 36);
  EXPECT_EQ(h.nuwpr, 70);
  EXPECT_EQ(h.nwpr, 70);
  EXPECT_EQ(h.ndbstp, 24);
  EXPECT_EQ(h.tdaid2, "Test data written by hand");
  EXPECT_EQ(TemporalItemDefinitions.type[18], "ACTIVITY");
  EXPECT_EQ(TemporalItemDefinitions.ntstat[18], 11);
  EXPECT_EQ(TemporalItemDefinitions.integer_fields[18], 6);
  EXPECT_EQ(TemporalItemDefinitions.tdfdes(1, 1), "Radiation flag (0=DN 123=GH):");
  EXPECT_EQ(TemporalItemDefinitions.itmax(1, 1), 123);
  EXPECT_FLOAT_EQ(TemporalItemDefinitions.tmar(1, 3), 10.0f);
  EXPECT_TRUE(has(term.output(), "Importing data finished.")) << term.output();

  // In the binary form item i has record i + 4, the largest and smallest values have records 48
  // and 49, and step s has record 49 + s. The 24 steps therefore end at record 73, and the end
  // record makes 74.
  const BinaryFile b = binary();
  EXPECT_EQ(b.bytes.size(), b.width * 74);  // rows 50..73 and the end record
  EXPECT_EQ(b.record(1).substr(0, 12), "TDFdatabase3");
  // Word 3 starts at byte 12, straight after the twelve characters of the type word.
  EXPECT_EQ(b.word(1, 3), 70);
  EXPECT_EQ(b.word(1, 4), 36);
  EXPECT_EQ(b.word(1, 11), 24);
  EXPECT_EQ(b.word(1, 18), 70);
  EXPECT_EQ(b.record(2).substr(0, 72), "All temporal item types" + std::string(49, ' '));
  EXPECT_EQ(b.word(4, 0), 5);
  // Record 4 holds the record number of each item: 5 for the first, 40 for the 36th. The word
  // after the last pointer stays 0.
  EXPECT_EQ(b.word(4, 35), 40);
  EXPECT_EQ(b.word(4, 36), 0);
  const std::string item = b.record(22);  // item 18
  EXPECT_EQ(item.substr(0, 20), "item18      ACTIVITY");
  EXPECT_EQ(item.substr(52, 36), "data of type ACTIVITY               ");
  // The text of the item ends at byte 52 + 36 = 88, which is where word 22 starts.
  EXPECT_EQ(b.word(22, 22), 11);
  EXPECT_EQ(b.word(22, 23), 5);
  // Items 1 to 36 take records 5 to 40, so 41 is the first one left unused.
  EXPECT_EQ(b.record(41), std::string(b.width, '\0'));
  EXPECT_FLOAT_EQ(b.real(50, 0), 1.25f);   // step 1, column 1
  EXPECT_FLOAT_EQ(b.real(73, 69), 76.0f);  // step 24, column 70
  EXPECT_FLOAT_EQ(b.real(48, 0), 7.0f);    // the largest of column 1
  EXPECT_FLOAT_EQ(b.real(49, 0), 1.25f);   // the smallest
  EXPECT_EQ(b.record(74).substr(0, 8), "ENDTDF  ");
}

// Text to binary and back: the text written reads into the same stores and
// the same rows.
TEST_F(TemporalFiles_, TextFormWrittenFromTheBinaryReadsBack) {
  ASSERT_EQ(import(fixture("operations/every_type.tdf")), 0) << term.output();
  // A copy, not a reference, because the stores are reset before the comparison.
  const TemporalItemDefinitionsType items = TemporalItemDefinitions;
  // Skips the 49 records before the rows and takes the 24 rows of 71 words each. Header and item
  // records stay out of the comparison.
  const std::string rows_before = binary().bytes.substr(49 * 71 * 4, 24 * 71 * 4);

  int status = -1;
  std::string name = TemporalFiles.database;
  // binary() closed every unit, so the file is opened again with its record length of 71 words
  // before the text writer reads the rows from it.
  OPENDAF(TemporalFiles.unit, name, 71, 1, status);
  TemporalFileState.scratch_open = 1;
  OverwriteSilently.flag = 1;
  TDFWRASC(0, tmp.file("again.tdf"), TemporalFiles.text_unit, 0, status);
  ASSERT_EQ(status, 0) << term.output();
  const std::string text = test::read_file(tmp.file("again.tdf"));
  // The next free record is 75, after the 74 in the file, and the next free column is 71, after
  // the 70 in use.
  EXPECT_TRUE(
      text.starts_with("ASCIITDF3   \n# NWPR NITDF NTSPH itdyear,itdbdoy,itdedoy,columns\n"
                       "   70   36    1 2024    1    1   70\n# NEXTRC,NEXTCL,NDBSTP\n"
                       "     75     71     24\n*tdaid1,All temporal item types\n"))
      << text.substr(0, 400);
  EXPECT_TRUE(has(text,
                  "*items\n*tag,item02      \n*type,DBTEXTT \n*menu,dbtextt item"
                  "                    \n*aide,data of type DBTEXTT"
                  "                \n*other,   0   1\n*fields, 1\n"
                  "REAL  1   1      0.000    -49.000     49.000  Ext DB temperature (C):"
                  "         \n*end_item\n"));
  EXPECT_TRUE(has(text, "*pointers\n 5,6,7,8,9,"));
  // A row is stamped with the day and the fraction of it at the end of its step: step 1 of day 1
  // is 1 + 1/24 = 1.041667, and step 24 is 2.000000.
  EXPECT_TRUE(has(text,
                  "*tabular_data\n# Time Col 1 Col 2 Col 3 Col 4 Col 5 Col 6 Col 7 Col 8...\n"
                  "  1.041667,1.25"));
  EXPECT_TRUE(has(text, "\n  2.000000,"));
  EXPECT_TRUE(text.ends_with("*end_tabular_data\n"));

  // With the stores emptied, what the second import puts there can only come from the text. It
  // also gets a binary file of its own, so the rows compared are newly written ones.
  reset_all_stores();
  TemporalFiles.unit = BaseFileUnit.unit + 7;
  TemporalFiles.text_unit = BaseFileUnit.unit + 8;
  TemporalFiles.database = tmp.file("again.tdfb");
  ASSERT_EQ(import(tmp.file("again.tdf")), 0) << term.output();
  EXPECT_EQ(TemporalItemDefinitions, items);
  EXPECT_EQ(binary().bytes.substr(49 * 71 * 4, 24 * 71 * 4), rows_before);
}

// The text form from stores holding values at and past the edges of their
// fields: each number is written whole and apart from the one before it,
// and the text reads back to the field's precision with nothing else
// changed. A maximum of 10^6 once ran into the minimum before it.
TEST_F(TemporalFiles_, ValuesAtAndPastTheirFieldsReadBack) {
  using enum test::Signs;
  using Where = test::StoredNumber;
  // Each entry gives a name for messages, the field's width, its decimals (-1 for the integer
  // fields), the signs to try and a function that finds the number in the stores. The function is
  // called again after each import to reach the value read back.
  const test::EdgeField fields[] = {
      {"REAL value", 11, 3, Both, [] { return Where(&TemporalItemDefinitions.tmar(1, 3)); }},
      {"REAL minimum", 11, 3, Both, [] { return Where(&TemporalItemDefinitions.tmin(1, 3)); }},
      {"REAL maximum", 11, 3, Both, [] { return Where(&TemporalItemDefinitions.tmax(1, 3)); }},
      {"INTG value", 10, -1, Both, [] { return Where(&TemporalItemDefinitions.itmar(1, 1)); }},
      {"INTG maximum", 10, -1, Negative,
       [] { return Where(&TemporalItemDefinitions.itmax(1, 1)); }},
      {"IC", 3, -1, Both, [] { return Where(&TemporalItemDefinitions.ic(1, 2)); }},
      {"year", 5, -1, Both, [] { return Where(&TemporalFileHeader.itdyear); }},
      {"last day", 5, -1, Both, [] { return Where(&TemporalFileHeader.itdedoy); }},
      {"next record", 7, -1, Both, [] { return Where(&TemporalFileHeader.nextrc); }},
      {"next column", 7, -1, Both, [] { return Where(&TemporalFileHeader.nextcl); }},
      // The first day sets the time of every row (F10.6).
      {"first day", 4, -1, Both, [] { return Where(&TemporalFileHeader.itdbdoy); }},
  };
  for (const auto& f : fields) {
    // Every value gets a whole cycle of its own: import the fixture, change one number, write the
    // text, reset, import that text. Nothing left by one value can then affect the next.
    for (const double v : test::field_edges(f.width, f.decimals, f.signs)) {
      const std::string what = std::string(f.field) + " " + std::to_string(v);
      reset_all_stores();
      TemporalFiles.unit = BaseFileUnit.unit + 7;
      TemporalFiles.text_unit = BaseFileUnit.unit + 8;
      TemporalFiles.database = tmp.file("data.tdfb");
      ASSERT_EQ(import(fixture("operations/every_type.tdf")), 0) << term.output();
      const std::string rows = binary().bytes.substr(49 * 71 * 4, 24 * 71 * 4);
      int status = -1;
      std::string name = TemporalFiles.database;
      OPENDAF(TemporalFiles.unit, name, 71, 1, status);
      TemporalFileState.scratch_open = 1;
      test::set_number(f.where(), v);
      // Read back from the store instead of using v, because the store's own type may not hold v
      // exactly.
      const double written = test::number(f.where());
      const TemporalItemDefinitionsType items = TemporalItemDefinitions;
      // Reads the global header each time it is called and returns the fields by value, so the
      // result taken before the reset stays as it was.
      const auto header = [] {
        const TemporalFileHeaderType& h = TemporalFileHeader;
        return std::tuple(h.nwpr, h.nitdf, h.ntsph, h.nextcl, h.nextrc, h.ndbstp, h.nuwpr,
                          h.itdyear, h.itdbdoy, h.itdedoy, h.tdaid1, h.tdaid2);
      };
      const auto header_before = header();
      // Removes the text of the previous pass so the writer finds no earlier file; this test
      // neither sets OverwriteSilently nor queues an answer.
      std::filesystem::remove(tmp.file("edges.tdf"));
      TDFWRASC(0, tmp.file("edges.tdf"), TemporalFiles.text_unit, 0, status);
      ASSERT_EQ(status, 0) << what << "\n" << term.output();
      const std::string text = test::read_file(tmp.file("edges.tdf"));
      // A number too wide for a fixed field is shown as a run of asterisks in the Fortran manner.
      // Keywords start with a single one, so two together mean a lost number.
      EXPECT_EQ(text.find("**"), std::string::npos) << what;

      reset_all_stores();
      TemporalFiles.unit = BaseFileUnit.unit + 7;
      TemporalFiles.text_unit = BaseFileUnit.unit + 8;
      TemporalFiles.database = tmp.file("edges.tdfb");
      ASSERT_EQ(import(tmp.file("edges.tdf")), 0) << what << "\n"
                                                  << term.output() << text.substr(0, 1500);
      // The text holds a limited number of decimals, so the value may come back rounded, but by no
      // more than the field's precision.
      EXPECT_NEAR(test::number(f.where()), written, test::field_precision(written, f.decimals))
          << what;
      // Puts the exact value back after its own check. The equality tests below then cover all the
      // other fields without tripping over the rounding of this one.
      test::set_number(f.where(), written);
      EXPECT_EQ(TemporalItemDefinitions, items) << what;
      EXPECT_EQ(header(), header_before) << what;
      EXPECT_EQ(binary().bytes.substr(49 * 71 * 4, 24 * 71 * 4), rows) << what;
    }
  }
}

// A text form that cannot be written whole (the file size limit) leaves the
// earlier file byte for byte, and nothing beside it.
TEST_F(TemporalFiles_, TextFormThatCannotBeWrittenWholeLeavesTheEarlierOne) {
  ASSERT_EQ(import(fixture("operations/every_type.tdf")), 0) << term.output();
  int status = -1;
  std::string name = TemporalFiles.database;
  OPENDAF(TemporalFiles.unit, name, 71, 1, status);
  TemporalFileState.scratch_open = 1;
  // Longer than the limit of 2048 bytes set below, so a file cut at the limit could not be
  // mistaken for this one.
  const std::string earlier(3000, '#');
  test::write_file(tmp.file("again.tdf"), earlier);
  const std::set<std::string> before = test::folder_entries(tmp.path());
  // OverwriteSilently is not set here, so the answer to a question about replacing the file is
  // queued.
  term.set_input("y\n");
  EXPECT_EQ(test::with_file_size_limit(2048,
                                       [this] {
                                         // Starts at 0, so the 1 expected has to come from the
                                         // call and not from the initial value.
                                         int st = 0;
                                         TDFWRASC(0, tmp.file("again.tdf"), TemporalFiles.text_unit,
                                                  0, st);
                                         return st;
                                       }),
            1);
  EXPECT_EQ(test::read_file(tmp.file("again.tdf")), earlier);
  EXPECT_EQ(test::folder_entries(tmp.path()), before);
}

TEST_F(TemporalFiles_, ScanThenImportAndColumnCounts) {
  // A header that claims other columns than the items use: one pass shifts
  // to the items' sum; a scan then an import keeps the header's.
  std::string text = test::read_file(fixture("operations/every_type.tdf"));
  // Both header lines are 35 characters long and differ only in the last number, the columns in
  // use.
  text.replace(text.find("   70   36    1 2024    1    1   70"), 35,
               "   70   36    1 2024    1    1   60");
  test::write_file(tmp.file("sixty.tdf"), text);
  ASSERT_EQ(import(tmp.file("sixty.tdf")), 0) << term.output();
  EXPECT_TRUE(has(term.output(),
                  "Found different number of columns60 from actual requirements 70\n"
                  "Shifting to 70 columns.\n"))
      << term.output();
  EXPECT_EQ(TemporalFileHeader.nuwpr, 70);

  // Drops the message of the first import; otherwise the check below that "Found different" is
  // absent would see the old text.
  term.clear_output();
  ASSERT_EQ(import(tmp.file("sixty.tdf"), "c"), 0) << term.output();
  // The scan leaves the text file open on its unit, and the import that follows runs in that
  // state.
  EXPECT_TRUE(unit_is_open(TemporalFiles.text_unit));
  ASSERT_EQ(import(tmp.file("sixty.tdf"), "i"), 0) << term.output();
  EXPECT_FALSE(has(term.output(), "Found different"));
  EXPECT_EQ(TemporalFileHeader.nuwpr, 60);
}

// Five columns are stored with nwpr raised to 23, which makes records of 24 words or 96 bytes. The
// columns in use stay at 5, and the words after them are zero.
TEST_F(TemporalFiles_, NarrowFilesGetRecordsOfTwentyFourWords) {
  test::write_file(
      tmp.file("five.tdf"),
      "ASCIITDF3\n    5    1    1 2024  100  100\n     0      0      2\n"
      "*tdaid1,five columns\n*items\n*tag,heat\n*type,PERCTRL\n*other,   0   5\n"
      "*fields, 6\nREAL  1   1  0.0  0.0  1.0  one\nREAL  2   1  0.0  0.0  1.0  two\n"
      "BOGUS this line counts as a field\nREAL  3   1  0.0  0.0  1.0  three\n"
      "REAL  4   1  0.0  0.0  1.0  four\nREAL  5   1  0.0  0.0  1.0  five\n*end_item\n"
      "*pointers\n 5\n*tabular_data\n100.041667, 1, 2, 3, 4, 5\n100.083336, 1, 2, 3, 4, 5\n"
      "*end_tabular_data\n");
  ASSERT_EQ(import(tmp.file("five.tdf")), 0) << term.output();
  EXPECT_EQ(TemporalFileHeader.nwpr, 23);
  EXPECT_EQ(TemporalFileHeader.nuwpr, 5);  // six numbers on the header line: nuwpr = nwpr
  // The item announces 6 fields, and the line that starts with BOGUS takes place 3 without
  // counting as a REAL field. That leaves 5 real fields and moves "three" to place 4.
  EXPECT_EQ(TemporalItemDefinitions.real_fields[1], 5);
  EXPECT_EQ(TemporalItemDefinitions.tdfdes(1, 4), "three");
  // The second row is stamped 100.083336 where 100 + 2/24 is 100.083333. A difference of that size
  // must not bring up the message about times that disagree.
  EXPECT_FALSE(has(term.output(), "RDOTY ne TIMEJD"));
  const BinaryFile b = binary();
  EXPECT_EQ(b.width, 96u);
  // Record 51 is the row of step 2, and its word 4 is column 5.
  EXPECT_FLOAT_EQ(b.real(51, 4), 5.0f);
  EXPECT_FLOAT_EQ(b.real(51, 5), 0.0f);
}

// Changes the first occurrence in a copy of the text. If the part is not there, find gives npos
// and replace throws, so a fixture that has changed stops the test instead of passing undamaged
// text.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.find(from), from.size(), to);
}

// Files that end early, hold counts the stores cannot keep or values that
// are no numbers end the import with status 1; none of them makes the
// reader loop.
TEST_F(TemporalFiles_, BadTextFilesEndTheImport) {
  const std::string good = test::read_file(fixture("operations/every_type.tdf"));
  struct Case {
    const char* what;
    std::string text;
    // A part of the terminal output to look for, not the whole of it.
    const char* message;
  };
  // Each case harms the good text in one place. Cutting at the row of 1.375000, which is 1 + 9/24
  // and so step 9, leaves 8 of the 24 rows the header promises.
  const Case cases[] = {
      {"ends among the rows", good.substr(0, good.find("  1.375000")), "fewer rows"},
      {"ends before *end_tabular_data", good.substr(0, good.find("*end_tabular_data")),
       "ends before its *end_tabular_data"},
      {"ends inside an item", good.substr(0, good.find("*end_item")), "ends inside an item"},
      {"no time steps per hour",
       std::string(good).replace(good.find("   36    1 2024"), 15, "   36    0 2024"),
       "beyond what the model can hold"},
      {"not a temporal file", "TDFdatabase3 binary\n", "Not temporal file: HDR is TDFdatabase3"},
      // Values that are no numbers, such as a maximum that ran into the
      // minimum before it, end the import instead of leaving fields unset.
      {"a field value", replaced(good, "-49.000     49.000  Ext DB", "-49.0001000000.000  Ext DB"),
       "a REAL field holds a value that is no number"},
      {"a count of the header", replaced(good, "   70   36    1 2024", "   70   36    1 20x4"),
       "error on line 1 of"},
      {"a count of an item", replaced(good, "*other,   0   1", "*other,   0   1.5"),
       "reading token after *other"},
      {"a value of a row", replaced(good, "  1.375000,3.25,", "  1.375000,3.25.4,"),
       "A row holds a value that is no number"},
  };
  // The binary file there before stays as it was, with nothing beside it.
  test::write_file(TemporalFiles.database, "earlier binary\n");
  for (const Case& c : cases) {
    term.clear_output();
    test::write_file(tmp.file("bad.tdf"), c.text);
    EXPECT_EQ(import(tmp.file("bad.tdf")), 1) << c.what;
    EXPECT_TRUE(has(term.output(), c.message)) << c.what << "\n" << term.output();
    // A unit left open by a failed import would still be taken when the next case starts.
    EXPECT_FALSE(unit_is_open(TemporalFiles.text_unit)) << c.what;
    EXPECT_EQ(test::read_file(TemporalFiles.database), "earlier binary\n") << c.what;
    // With only these two names in the folder, no half-written binary file has been left behind.
    EXPECT_EQ(test::folder_entries(tmp.path()), (std::set<std::string>{"bad.tdf", "data.tdfb"}))
        << c.what;
  }
  term.clear_output();
  test::write_file(tmp.file("bad.tdf"), good.substr(0, good.find("*pointers")));
  // In mode "i" the items are read whole here, and the import fails only because the text stops
  // where the pointers should start.
  EXPECT_EQ(import(tmp.file("bad.tdf"), "i"), 1);
  EXPECT_TRUE(has(term.output(), "ends before its *pointers line")) << term.output();
}

// The binary writer refuses more items than fit before the range records.
TEST_F(TemporalFiles_, MoreThanFortyThreeItemsAreRefused) {
  // The header is set by hand, since only the two counts matter. Item 43 has record 4 + 43 = 47;
  // item 44 would land on record 48, which holds the largest values.
  TemporalFileHeader.nwpr = 60;
  TemporalFileHeader.nitdf = 44;
  int status = 0;
  TDFWRHDR(status);
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(has(term.output(), "44 items, more than the 43")) << term.output();
  // The refusal has to come before the file is created.
  EXPECT_FALSE(std::filesystem::exists(TemporalFiles.database));
}

// A version-2 file, written here byte by byte: its field records are read,
// and its columns in use are the items' sum.
TEST_F(TemporalFiles_, VersionTwoBinaryFile) {
  // The header below gives 23 for nwpr, and a record has one word more than that.
  const std::size_t width = 24 * 4;
  std::string bytes(width * 53, '\0');
  // Takes the same numbering as BinaryFile: records from 1, words from 0.
  auto put = [&](int record, int word, int value) {
    put_word_int(reinterpret_cast<unsigned char*>(bytes.data()) + (record - 1) * width + 4 * word,
                 value);
  };
  // Replaces as many characters as it writes, so the length of the file and the places of the
  // other records do not move. The offset is in bytes, not words.
  auto text = [&](int record, std::size_t at, const std::string& t) {
    bytes.replace((record - 1) * width + at, t.size(), t);
  };
  text(1, 0, "TDFdatabase2");
  const int header[] = {23, 1, 1, 2024, 10, 10, 0, 0, 1};
  // The nine numbers go into words 3 to 11: nwpr 23, one item, one step per hour, the year, first
  // and last day 10, and at the end one time step. Word 18, which holds the columns in use in a
  // version-3 file, stays 0.
  for (int i = 0; i < 9; ++i) put(1, 3 + i, header[i]);
  text(2, 0, std::string("two descriptions") + std::string(56, ' '));
  text(3, 0, std::string(72, ' '));
  // The pointer of the only item: its record is 5, and its one field record follows as record 6.
  put(4, 0, 5);
  text(5, 0, "setpoint    SETPTTT setpoint item                    heating set point");
  put(5, 22, 0);
  put(5, 23, 1);
  text(6, 0, "REAL  1  1      21.00      -5.00      40.00  Set point temperature (C)");
  // 47 * width is the start of record 48, the largest value of column 1; the line after it fills
  // the smallest in record 49.
  put_word_real(reinterpret_cast<unsigned char*>(bytes.data()) + 47 * width, 23.0f);
  put_word_real(reinterpret_cast<unsigned char*>(bytes.data()) + 48 * width, 18.0f);
  // The single row has record 50, so the end record is 51.
  text(51, 0, "ENDTDF  ");
  test::write_file(TemporalFiles.database, bytes);
  int status = -1;
  std::string name = TemporalFiles.database;
  OPENDAF(TemporalFiles.unit, name, 24, 1, status);
  ERTDF(0, 0, status);
  EXPECT_EQ(status, 0) << term.output();
  EXPECT_EQ(TemporalFiles.format, 2);
  // The count cannot come from the header, where its word is 0; it is added up from the items.
  EXPECT_EQ(TemporalFileHeader.nuwpr, 1);
  EXPECT_EQ(TemporalItemDefinitions.type[1], "SETPTTT");
  EXPECT_FLOAT_EQ(TemporalRowBuffers.tabumx[1], 23.0f);
  EXPECT_EQ(TemporalItemDefinitions.field_kind(1, 1), 0);  // item 0 reads no field records
  ERTDF(0, 1, status);
  EXPECT_EQ(status, 0) << term.output();
  EXPECT_EQ(TemporalItemDefinitions.field_kind(1, 1), kTemporalReal);
  EXPECT_FLOAT_EQ(TemporalItemDefinitions.tmar(1, 1), 21.0f);
  EXPECT_EQ(TemporalItemDefinitions.tdfdes(1, 1), "Set point temperature (C)");

  // Unknown type words, and counts beyond the stores.
  const std::pair<const char*, const char*> words[] = {
      {"TDF database", " File is an unsupported version of temporal!"},
      {"ASCIITDF3   ", " File is an ASCII version of a temporal!"},
      {"SOMETHING   ", " This is not a temporal file!"}};
  // Only the twelve characters of the type word change. The rest of the file stays as it was read
  // before, so each refusal rests on that word alone.
  for (const auto& [word, message] : words) {
    // The file is rewritten in full, so its unit is closed first and opened again on the new
    // bytes.
    close_all_units();
    text(1, 0, word);
    test::write_file(TemporalFiles.database, bytes);
    OPENDAF(TemporalFiles.unit, name, 24, 1, status);
    term.clear_output();
    ERTDF(0, 0, status);
    EXPECT_EQ(status, 1) << word;
    EXPECT_TRUE(has(term.output(), message)) << term.output();
  }
  close_all_units();
  // Puts the accepted type word back, so that the item count of 141 in word 4 is what the reader
  // stumbles over.
  text(1, 0, "TDFdatabase2");
  put(1, 4, 141);
  test::write_file(TemporalFiles.database, bytes);
  OPENDAF(TemporalFiles.unit, name, 24, 1, status);
  ERTDF(0, 0, status);
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(has(term.output(), "beyond what its records or the model can hold."))
      << term.output();
}

TEST_F(TemporalFiles_, RowsBeyondTheFileAndTheWriterWithoutItems) {
  ASSERT_EQ(import(fixture("operations/every_type.tdf")), 0);
  // Fills the row with a value other than 0, so the zero checked below shows that the failed read
  // cleared it.
  TemporalRowBuffers.current.fill(9.0f);
  int status = 0;
  // Rows start at record 50, so record 200 stands for time step 200 - 49 = 151, far beyond the 24
  // in the file.
  TDRDTAB(0, 200, status);
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(
      has(term.output(), " Problem reading tabular data\n @ record    200 & timestep    151"))
      << term.output();
  EXPECT_EQ(TemporalRowBuffers.current[1], 0.0f);

  // Without items the writer leaves out the *items section, and the text ends after an empty list
  // of pointers, with no table.
  TemporalFileHeader.nitdf = 0;
  OverwriteSilently.flag = 1;
  TDFWRASC(0, tmp.file("empty.tdf"), TemporalFiles.text_unit, 0, status);
  EXPECT_TRUE(test::read_file(tmp.file("empty.tdf"))
                  .ends_with("*tdaid2,Test data written by hand\n*pointers\n \n"));
}

// The catalogue of item types.
class TemporalCatalogue : public ::testing::Test {
 protected:
  // Takes the terminal's place: it keeps the output and supplies the typed answers.
  test::TerminalSession term;
};

TEST_F(TemporalCatalogue, LooksUpTypesByTheirKeys) {
  // A value no lookup here gives, to show that "ALL" fills the catalogue and leaves found alone.
  int found = 7;
  int status = 0;
  TDFITEMDEF("ALL", 0, found, status);
  EXPECT_EQ(TemporalTypeCatalogue.count, 35);
  EXPECT_EQ(TemporalTypeCatalogue.key[35], "PRCSIG");
  EXPECT_EQ(TemporalTypeCatalogue.menu_label[12], "Zone infil & vent rate:");
  EXPECT_EQ(found, 7);
  EXPECT_EQ(status, 0);

  found = 0;
  // This key begins with "ALL" but names a type of its own, so it must not be taken for the
  // request to fill the catalogue.
  TDFITEMDEF("ALLCLMTX", 1, found, status);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(TemporalTypeDefinition.heading, "Site climate");
  EXPECT_EQ(TemporalItemDefinitions.ntbits[1], 6);
  EXPECT_EQ(TemporalItemDefinitions.field_kind(1, 1), kTemporalInteger);
  EXPECT_EQ(TemporalItemDefinitions.ia(1, 7), 7);

  TDFITEMDEF("ZIVENTT", 2, found, status);
  // Static fields come before the others: with 3 of them, field 3 is still an integer and field 4
  // is the first real one.
  EXPECT_EQ(TemporalItemDefinitions.ntstat[2], 3);
  EXPECT_EQ(TemporalItemDefinitions.ntbits[2], 3);
  EXPECT_EQ(TemporalItemDefinitions.field_kind(2, 3), kTemporalInteger);
  EXPECT_EQ(TemporalItemDefinitions.field_kind(2, 4), kTemporalReal);
  TDFITEMDEF("DBTEXTT", 3, found, status);
  EXPECT_EQ(TemporalTypeDefinition.text[1], "Dry bulb temperature deg C. This type used for");
  EXPECT_EQ(TemporalTypeDefinition.text[4], "Static index of 1st & 2nd associated zone.");
  EXPECT_EQ(TemporalTypeDefinition.text[6], "   time  | external db");

  TDFITEMDEF("ACTIVITY", 4, found, status);
  EXPECT_EQ(TemporalItemDefinitions.ntstat[4], 11);
  EXPECT_EQ(TemporalItemDefinitions.ntbits[4], 5);
  // 11 static fields and 5 more make 16, so this is the last field of the type.
  EXPECT_EQ(TemporalItemDefinitions.ia(4, 16), 16);
  EXPECT_EQ(status, 0);

  TDFITEMDEF("SKYLUXT", 5, found, status);
  EXPECT_EQ(TemporalTypeDefinition.heading, "Sky lux");
  // Set back to 0 because the lookups before left it at 1, which would hide a wrong match for the
  // unknown key.
  found = 0;
  TDFITEMDEF("NOSUCH", 6, found, status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(found, 0);
}

TEST_F(TemporalCatalogue, PickListAndAlternatives) {
  TemporalTypeCatalogue.alternatives[1] = "one,two,three,four,five,six,seven";
  TemporalTypeCatalogue.alternatives[2] = "on,off,auto,low,mid,high";
  std::array<std::string, 6> choices;
  int status = 0;
  // Seven names are one more than the array has places: the first five come through and the sixth
  // place stays empty. The list of exactly six below fills every place.
  TDFALTSPLIT(1, choices, status);
  EXPECT_EQ(choices, (std::array<std::string, 6>{"one", "two", "three", "four", "five", ""}));
  TDFALTSPLIT(2, choices, status);
  EXPECT_EQ(choices[5], "high");

  // Letters count from a, so "b" is the second entry and picked becomes 2.
  term.set_input("b\n-\n");
  int picked = 0;
  TDFTYPEPICK(picked, status);
  EXPECT_EQ(picked, 2);
  EXPECT_TRUE(has(term.output(), "External Dry Bulb T:     DBTEXTT")) << term.output();
  // SKYLUXT can be looked up by its key, as the test above does, but the menu does not offer it.
  EXPECT_FALSE(has(term.output(), "SKYLUXT"));
}

}  // namespace
}  // namespace halv
