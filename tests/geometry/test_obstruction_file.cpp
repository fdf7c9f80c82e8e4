// The zone obstruction file: reading blocks and grid, refusing what the
// stores cannot hold, and writing a file that reads back the same.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/common_stores.h"
#include "common/program_stop.h"
#include "common/units.h"
#include "geometry/obstruction_file.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "field_edges.h"
#include "halv_test.h"

namespace halv {
namespace {

// The fixture for these tests: a test writes a small file with file_with or takes a stored one,
// passes it to EGOMST through read, then looks at the global stores and at the terminal text.
// Tests that write start from MKGOMST and mostly feed its file back through read.
class ObstructionFile : public test::HalvTest {
 protected:
  // The status starts at -99, a value no test expects, so a call that left it unset would show.
  // The defaults read into zone 2 without a report; a trace of 1 prints one.
  int read(const std::string& name, int zone = 2, int trace = 0) {
    int status = -99;
    EGOMST(30, zone, name, 0, trace, 6, status);
    return status;
  }
  // A file of the given count line and block lines, and a grid line.
  std::string file_with(const std::string& count, const std::string& blocks,
                        const std::string& grid = "20 20") {
    const std::string name = "zone.obs";
    // The first line holds the two site values the reader insists on. The blocks text must end its
    // own lines, because only the count and grid lines get a line break here. An empty grid makes
    // the file end straight after the blocks.
    test::write_file(tmp.file(name),
                     "0 0\n" + count + "\n" + blocks + (grid.empty() ? "" : grid + "\n"));
    return name;
  }
};

// The expected content of one block, in the order of the items on a block line: origin, size,
// rotation, opacity, name, material.
struct Block {
  float ox, oy, oz, dx, dy, dz, rot, opacity;
  const char* name;
  const char* material;
};

void expect_block(int zone, int b, const Block& e) {
  SCOPED_TRACE("block " + std::to_string(b));
  const ObstructionBlocksType& o = ObstructionBlocks;
  EXPECT_FLOAT_EQ(o.origin_x(zone, b), e.ox);
  EXPECT_FLOAT_EQ(o.origin_y(zone, b), e.oy);
  EXPECT_FLOAT_EQ(o.origin_z(zone, b), e.oz);
  EXPECT_FLOAT_EQ(o.size_x(zone, b), e.dx);
  EXPECT_FLOAT_EQ(o.size_y(zone, b), e.dy);
  EXPECT_FLOAT_EQ(o.size_z(zone, b), e.dz);
  EXPECT_FLOAT_EQ(o.rotation_a(zone, b), e.rot);
  EXPECT_FLOAT_EQ(o.opacity(zone, b), e.opacity);
  EXPECT_EQ(ObstructionNames.name(zone, b), e.name);
  EXPECT_EQ(ObstructionNames.material(zone, b), e.material);
  // The kind is not an item of the block line, so it has no place in Block: blocks read from a
  // file are expected to be "obs".
  EXPECT_EQ(ObstructionNames.kind(zone, b), "obs");
  // The lengths are kept in a store of their own beside the names and have to agree with them, as
  // 5 for "house".
  EXPECT_EQ(ObstructionNameLengths.name_length(zone, b),
            static_cast<int>(std::string(e.name).size()));
  EXPECT_EQ(ObstructionNameLengths.material_length(zone, b),
            static_cast<int>(std::string(e.material).size()));
}

const Block kOfficeBlocks[4] = {
    {1.5f, -2.0f, 0.0f, 3.0f, 4.0f, 5.0f, 30.0f, 1.0f, "B1", "NONE"},
    {12.0f, 0.5f, 0.0f, 6.0f, 2.0f, 8.5f, -45.0f, 1.0f, "house", "NONE"},
    {-3.25f, 7.0f, 0.0f, 10.0f, 0.2f, 1.8f, 0.0f, 1.0f, "fence", "timber_board"},
    {0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 90.0f, 0.35f, "tree", "foliage_mix"}};

void expect_office_blocks(int zone) {
  EXPECT_EQ(ObstructionBlocks.count[zone], 4);
  // Blocks are numbered from 1 in the stores and from 0 in the array, hence b - 1.
  for (int b = 1; b <= 4; ++b) expect_block(zone, b, kOfficeBlocks[b - 1]);
  EXPECT_EQ(ShadingGrid.x_divisions[zone], 20);
  EXPECT_EQ(ShadingGrid.z_divisions[zone], 20);
}

TEST_F(ObstructionFile, FixtureReadsAndWritesBackTheSame) {
  // A value other than the file's 20, so that the grid check passes only if the read replaces it.
  ShadingGrid.x_divisions[2] = 7;
  ObstructionBlocks.rotation_b(2, 1) = 12.0f;  // a second rotation is not the file's
  EXPECT_EQ(read(test::fixture("geometry/derived_office.obs")), 0);
  expect_office_blocks(2);
  EXPECT_EQ(ObstructionBlocks.rotation_b(2, 1), 12.0f);
  EXPECT_EQ(CurrentFileName.name, test::fixture("geometry/derived_office.obs"));

  // The writer quotes the zone's geometry file name in a comment line at the head of the file, so
  // it has to be set before the text is compared with the stored one.
  ZoneFileNames.geometry[2] = "zones/office.geo";
  int status = -99;
  MKGOMST(31, "office_out.obs", 2, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(test::read_file(tmp.file("office_out.obs")),
            test::read_file(test::fixture("geometry/derived_office_written.obs")));

  // The written file reads back into another zone as the same blocks.
  EXPECT_EQ(read("office_out.obs", 5), 0);
  expect_office_blocks(5);
}

TEST_F(ObstructionFile, ReportOfTheBlocksRead) {
  EXPECT_EQ(read(test::fixture("geometry/derived_office.obs"), 2, 1), 0);
  // Values are shown with one decimal, so -3.25, which lies exactly halfway, appears as -3.2,
  // while the store keeps -3.25. The block count takes two columns and each grid number three.
  const std::string report =
      " \n"
      "Details of obstruction blocks:\n"
      "Shading based on a grid of  20 by  20 for surfaces.\n"
      "There are  4 obstructions associated with the zone.\n"
      "Block X- Y- Z- coords DX- DY- DZ- values Orient Opacity\n"
      "  1     1.5    -2.0     0.0     3.0     4.0     5.0    30.0 1.00 B1 NONE\n"
      "  2    12.0     0.5     0.0     6.0     2.0     8.5   -45.0 1.00 house NONE\n"
      "  3    -3.2     7.0     0.0    10.0     0.2     1.8     0.0 1.00 fence timber_board\n"
      "  4     0.0     0.0     0.0     1.0     1.0     1.0    90.0 0.35 tree foliage_mix\n"
      " \n";
  EXPECT_EQ(term.output(), report);
}

TEST_F(ObstructionFile, FullStoreReadsAndOneBlockMoreIsRefused) {
  std::string blocks;
  // Seven numbers are the shortest line accepted. Without a name on the line the block is called B
  // and its number, which gives B100 and B200 below.
  for (int b = 1; b <= 200; ++b) blocks += "1 2 0 3 4 5 0\n";
  EXPECT_EQ(read(file_with("200", blocks), 2, 1), 0);
  EXPECT_EQ(ObstructionBlocks.count[2], 200);
  EXPECT_EQ(ObstructionNames.name(2, 100), "B100");
  EXPECT_EQ(ObstructionNames.name(2, 200), "B200");
  EXPECT_EQ(ObstructionNameLengths.name_length(2, 200), 4);
  // The report has two columns for the count, so 200 comes out as asterisks although the store
  // holds the right number.
  EXPECT_NE(term.output().find("There are ** obstructions associated with the zone."),
            std::string::npos);

  term.clear_output();
  // Zone 3 gets content of its own first, to show that a count over the limit is refused before
  // anything is stored.
  ObstructionBlocks.count[3] = 1;
  ObstructionNames.name(3, 1) = "keep";
  // The file really has 201 block lines, so the count alone is the reason for the refusal, not a
  // file that ends early.
  EXPECT_EQ(read(file_with("201", blocks + "1 2 0 3 4 5 0\n"), 3), 1);
  EXPECT_EQ(ObstructionBlocks.count[3], 1);
  EXPECT_EQ(ObstructionNames.name(3, 1), "keep");
  EXPECT_NE(term.output().find("FAILURE: in zone.obs: 201"), std::string::npos) << term.output();
  EXPECT_NE(term.output().find("(201) > allowable maximum 200!"), std::string::npos)
      << term.output();
}

TEST_F(ObstructionFile, ZoneWithoutBlocksIsWrittenAndReadBack) {
  ObstructionBlocks.count[4] = 0;
  ShadingGrid.x_divisions[4] = 30;
  ShadingGrid.z_divisions[4] = 40;
  ZoneFileNames.geometry[4] = "bare.geo";
  int status = -99;
  // With no blocks the writer still puts out both heading lines and the grid, because the reader
  // expects a grid line after the blocks whatever their number.
  MKGOMST(31, "bare.obs", 4, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(test::read_file(tmp.file("bare.obs")),
            "# site obstruction file defined in bare.obs\n"
            "# associated with zone geometry file bare.geo\n"
            " 0. 0.   # dummy values for site position\n"
            "    0    # no obstruction blocks\n"
            "# origin X Y Z, width, depth, height, rot ang, opac descr, cons\n"
            "# grid surf X surf Z\n"
            "    30    40\n");
  // Leftovers that the read has to replace: 9 blocks must become 0, and the cleared grid must come
  // back as 30 by 40 from the file.
  ObstructionBlocks.count[4] = 9;
  ShadingGrid = {};
  EXPECT_EQ(read("bare.obs", 4), 0);
  EXPECT_EQ(ObstructionBlocks.count[4], 0);
  EXPECT_EQ(ShadingGrid.x_divisions[4], 30);
  EXPECT_EQ(ShadingGrid.z_divisions[4], 40);
}

// The two failures differ in status: text that is no number gives 2, a number out of range gives
// 1. Either way the count already stored, 3, stays.
TEST_F(ObstructionFile, CountThatIsNotANumberOrBelowZero) {
  ObstructionBlocks.count[2] = 3;
  EXPECT_EQ(read(file_with("many", "")), 2);
  EXPECT_EQ(read(file_with("-1", "")), 1);
  EXPECT_EQ(ObstructionBlocks.count[2], 3);
}

TEST_F(ObstructionFile, BlockLineWithTooFewOrTooManyItemsIsPassedOver) {
  ObstructionNames.name(2, 1) = "old";
  // A block line may have 7 to 10 items; these have 6 and 11. Each is skipped with a warning that
  // quotes it, yet the read ends with 0 and the count stays 2, so a skipped block keeps whatever
  // its place held before.
  EXPECT_EQ(read(file_with("2", "1 2 3 4 5 6\n1 2 3 4 5 6 7 0.5 n m extra\n")), 0);
  EXPECT_EQ(ObstructionBlocks.count[2], 2);
  EXPECT_EQ(ObstructionNames.name(2, 1), "old");
  // A skipped line does not get the default name either: this is not "B2".
  EXPECT_EQ(ObstructionNames.name(2, 2), "");
  const std::string out = term.output();
  EXPECT_NE(out.find(" Warning:  mismatch block descr in\n1 2 3 4 5 6\n"), std::string::npos)
      << out;
  EXPECT_NE(out.find(" Warning:  mismatch block descr in\n1 2 3 4 5 6 7 0.5 n m extra\n"),
            std::string::npos);
}

TEST_F(ObstructionFile, OutOfRangeBlockValuesAreKeptWithAWarning) {
  EXPECT_EQ(read(file_with("1", "999 0 0 200 1 1 0 1.5 big\n")), 0);
  EXPECT_FLOAT_EQ(ObstructionBlocks.origin_x(2, 1), 999.0f);
  EXPECT_FLOAT_EQ(ObstructionBlocks.size_x(2, 1), 200.0f);
  EXPECT_FLOAT_EQ(ObstructionBlocks.opacity(2, 1), 1.0f);  // 9 items: no opacity on the line
  // The number of items decides what the eighth one is. With 9 items the eighth and ninth are name
  // and material, so 1.5 becomes the name even though it looks like an opacity; only a tenth item
  // makes the eighth an opacity.
  EXPECT_EQ(ObstructionNames.name(2, 1), "1.5");
  EXPECT_EQ(ObstructionNames.material(2, 1), "big");
  EXPECT_NE(term.output().find("obs X org"), std::string::npos);
  EXPECT_NE(term.output().find("obs X dis"), std::string::npos);
}

TEST_F(ObstructionFile, EndOfFileKeepsWhatWasRead) {
  ObstructionNames.name(2, 2) = "old";
  // Three blocks are announced but the file ends after one. The count is stored before the blocks
  // are read, so it stays 3 while places 2 and 3 hold older content; callers have to go by the
  // status of 2.
  EXPECT_EQ(read(file_with("3", "1 2 0 3 4 5 0 first\n", "")), 2);
  EXPECT_EQ(ObstructionBlocks.count[2], 3);
  EXPECT_EQ(ObstructionNames.name(2, 1), "first");
  EXPECT_EQ(ObstructionNames.name(2, 2), "old");
}

TEST_F(ObstructionFile, GridLines) {
  struct Case {
    const char* grid;
    int status;
    int x;
    int z;
  };
  // The number of items decides how the line is taken: two or three give X and Z, exactly four
  // also have the last two checked against 10, and five are not checked. A failed check comes
  // after storing, so the grid values remain.
  const Case cases[] = {
      {"20 20 5 5", 0, 20, 20},                       // old window grid checked, dropped
      {"30 40 50", 0, 30, 40},                        // a third item is not read
      {"30 40 5 5 5", 0, 30, 40}, {"30", 1, 30, 11},  // grid Z keeps what it held, silently
      {"20 20 5 11", 1, 20, 20},                      // old window grid beyond 10
      {"2 20", 1, 2, 20},                             // the value is kept, the read fails
      {"20 121", 1, 20, 121},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grid);
    // Set again for each case, since the case before may have changed it. 11 differs from each Z
    // value in the lines, so the "30" case shows a Z that was left alone.
    ShadingGrid.z_divisions[2] = 11;
    EXPECT_EQ(read(file_with("1", "0 0 0 1 1 1 0\n", c.grid)), c.status);
    EXPECT_EQ(ShadingGrid.x_divisions[2], c.x);
    EXPECT_EQ(ShadingGrid.z_divisions[2], c.z);
  }
}

TEST_F(ObstructionFile, SiteLineWithoutTwoValuesEndsTheProgram) {
  test::write_file(tmp.file("bad.obs"), "0\n1\n0 0 0 1 1 1 0\n20 20\n");
  // Unlike the other failures here this one does not return a status: the program stops with
  // kFailureStatus.
  HALV_EXPECT_STOP(read("bad.obs"), kFailureStatus);
}

TEST_F(ObstructionFile, MissingFileChangesNothing) {
  ObstructionBlocks.count[2] = 3;
  EXPECT_EQ(read("missing.obs"), 1);
  EXPECT_EQ(ObstructionBlocks.count[2], 3);
  EXPECT_NE(term.output().find("Obstructions file missing.obs could not be opened.\n"),
            std::string::npos);
}

// The stores hold the blocks of 82 zones: another zone index is refused.
TEST_F(ObstructionFile, ZoneIndexBeyondTheStoresIsRefused) {
  const std::string name = file_with("1", "0 0 0 1 1 1 0\n");
  // The indices just outside 1 to 82. The file itself is good, so only the zone can be the reason
  // for the refusal.
  for (int zone : {0, 83}) {
    SCOPED_TRACE(zone);
    term.clear_output();
    EXPECT_EQ(read(name, zone), 1);
    EXPECT_EQ(term.output(), "EGOMST: zone index beyond range...\nin: zone.obs\n");
    // A refused read must not leave its unit open.
    EXPECT_FALSE(unit_is_open(30));
  }
}

TEST_F(ObstructionFile, LongNamesStillWriteTenItems) {
  const std::string name = "ABCDEFGHIJKL";                          // 12 characters
  const std::string material = "M234567890123456789012345678901X";  // 32 characters
  ObstructionBlocks.count[1] = 1;
  ObstructionBlocks.opacity(1, 1) = 0.5f;
  ObstructionNames.name(1, 1) = name;
  ObstructionNames.material(1, 1) = material;
  int status = -99;
  MKGOMST(31, "long.obs", 1, status);
  EXPECT_EQ(status, 0);
  const std::string text = test::read_file(tmp.file("long.obs"));
  // The leading line break ties the match to the start of a line. The seven numbers have three
  // decimals and the opacity two; with name and material that makes ten items, so the reader takes
  // the eighth as the opacity.
  EXPECT_NE(text.find("\n0.000 0.000 0.000 0.000 0.000 0.000 0.000 0.50 " + name + " " + material),
            std::string::npos)
      << text;
  ObstructionBlocks = {};
  ObstructionNames = {};
  EXPECT_EQ(read("long.obs", 1), 0);
  EXPECT_EQ(ObstructionNames.name(1, 1), name);
  EXPECT_EQ(ObstructionNames.material(1, 1), material);
  EXPECT_FLOAT_EQ(ObstructionBlocks.opacity(1, 1), 0.5f);
}

// Every number of a block line at and past the edges of its field reads
// back: a value too wide is written whole, one that fills its field is kept
// apart from the one before it (the origin -1000 ran into the one before,
// 123456 was written as asterisks, and the read said 0 with every value
// after it shifted).
TEST_F(ObstructionFile, NumbersAtAndPastTheirFieldsReadBack) {
  // With three decimals -1000 takes 9 characters, "-1000.000", and -123456 takes 11, so the values
  // run from ones with room to spare to ones wider than the field.
  const std::vector<float> values{999.5f, -999.5f, 12345.5f, -1000.0f, 123456.0f, -123456.0f};
  using Field = Array2<float, kMaxZones, kMaxObstructionBlocks> BlockPlacementsType::*;
  const struct {
    const char* what;
    Field field;
  } fields[] = {
      {"origin X", &BlockPlacementsType::origin_x},  {"origin Y", &BlockPlacementsType::origin_y},
      {"origin Z", &BlockPlacementsType::origin_z},  {"size X", &BlockPlacementsType::size_x},
      {"size Y", &BlockPlacementsType::size_y},      {"size Z", &BlockPlacementsType::size_z},
      {"rotation", &BlockPlacementsType::rotation_a}};
  std::vector<test::RealField> cases;
  for (const auto& f : fields) {
    // The setter works on zone 1, which is written, and the getter on zone 2, which is read into,
    // so a value can only get across through the file.
    cases.push_back({f.what, [f](float v) { (ObstructionBlocks.*f.field)(1, 1) = v; },
                     [f] { return (ObstructionBlocks.*f.field)(2, 1); }, 3, values});
  }
  cases.push_back({"opacity",
                   [](float v) { ObstructionBlocks.opacity(1, 1) = v; },
                   [] { return ObstructionBlocks.opacity(2, 1); },
                   2,
                   {10.5f, 100.5f, 1000.5f, -100.5f}});
  for (const test::RealField& c : cases) {
    for (const float value : c.values) {
      SCOPED_TRACE(c.what + " " + std::to_string(value));
      ObstructionBlocks = {};
      ObstructionBlocks.count[1] = 1;
      ObstructionBlocks.origin_y(1, 1) = -1000.0f;  // a neighbour that fills its field
      ObstructionNames.name(1, 1) = "house";
      ObstructionNames.material(1, 1) = "brick";
      // Set after the neighbour, because in the origin Y case it is the same place and the value
      // under test has to win.
      c.set(value);
      int status = -99;
      MKGOMST(31, "round.obs", 1, status);
      ASSERT_EQ(status, 0) << term.output();
      EXPECT_EQ(read("round.obs"), 0) << term.output();
      EXPECT_FLOAT_EQ(c.get(), test::as_written(value, c.decimals));
      // The material is the last item of the line, so two numbers run together would move it.
      EXPECT_EQ(ObstructionNames.material(2, 1), "brick");
    }
  }
}

// A block the reader could not take back as it was written is refused
// before the file is touched: a name of more than one word, or a line
// longer than the 124 characters the reader takes. A blank name is written
// as the reader names a block without one.
TEST_F(ObstructionFile, BlocksThatCannotBeReadBackAreRefused) {
  struct Case {
    const char* what;
    const char* name;
    const char* material;
    float value;
    const char* refusal;  // nullptr: written
  };
  // The 134 characters are seven numbers of 11 with a blank after each, 84, the opacity "1.00", 4,
  // then a blank and 12 for the name and a blank and 32 for the material. With -1000 the numbers
  // take 70 instead of 84, which makes 120 and fits in 124.
  const Case cases[] = {
      {"material of two words", "wall", "old brick", 1.0f,
       "the material name \"old brick\" of block 1 is not one word"},
      {"long names and wide values", "ABCDEFGHIJKL", "M234567890123456789012345678901X", -123456.0f,
       "the line of block 1 needs 134 characters, more than the 124 its reader takes"},
      {"long names and values that fill", "ABCDEFGHIJKL", "M234567890123456789012345678901X",
       -1000.0f, nullptr},
      {"blank names", "", "", 1.0f, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    term.clear_output();
    ObstructionBlocks = {};
    ObstructionBlocks.count[1] = 1;
    for (auto field : {&BlockPlacementsType::origin_x, &BlockPlacementsType::origin_y,
                       &BlockPlacementsType::origin_z, &BlockPlacementsType::size_x,
                       &BlockPlacementsType::size_y, &BlockPlacementsType::size_z,
                       &BlockPlacementsType::rotation_a}) {
      (ObstructionBlocks.*field)(1, 1) = c.value;
    }
    ObstructionBlocks.opacity(1, 1) = 1.0f;
    ObstructionNames.name(1, 1) = c.name;
    ObstructionNames.material(1, 1) = c.material;
    // An earlier file in the same place shows whether a refusal leaves it untouched.
    test::write_file(tmp.file("kept.obs"), "earlier\n");
    int status = -99;
    MKGOMST(31, "kept.obs", 1, status);
    if (c.refusal != nullptr) {
      EXPECT_EQ(status, 1);
      EXPECT_EQ(term.output(), std::string("kept.obs is not written: ") + c.refusal + ".\n");
      EXPECT_EQ(test::read_file(tmp.file("kept.obs")), "earlier\n");
      // No second file, such as a half-written one, may stay in the folder after a refusal.
      EXPECT_EQ(test::folder_entries(tmp.path()), std::set<std::string>{"kept.obs"});
      continue;
    }
    ASSERT_EQ(status, 0);
    EXPECT_EQ(read("kept.obs"), 0) << term.output();
    EXPECT_FLOAT_EQ(ObstructionBlocks.size_z(2, 1), c.value);
    // An empty name comes back as the default for block 1, "B1", and an empty material as "NONE".
    EXPECT_EQ(ObstructionNames.name(2, 1), *c.name ? c.name : "B1");
    EXPECT_EQ(ObstructionNames.material(2, 1), *c.material ? c.material : "NONE");
  }
}

// A block number that is not a number is reported and the blocks are still
// read, but the reading does not end as a success.
TEST_F(ObstructionFile, BlockValueThatIsNotANumberFailsTheRead) {
  // The asterisks stand in the place of size Y. The reader reports them and goes on: size Z after
  // them is still 5 and the second block is read, but the status is 2.
  EXPECT_EQ(read(file_with("2", "1 2 0 3 ********* 5 0\n4 5 0 1 1 1 0 shed\n")), 2);
  EXPECT_EQ(ObstructionBlocks.count[2], 2);
  EXPECT_FLOAT_EQ(ObstructionBlocks.size_z(2, 1), 5.0f);
  EXPECT_EQ(ObstructionNames.name(2, 2), "shed");
  EXPECT_NE(term.output().find("conversion of obs Y dis value in *********"), std::string::npos)
      << term.output();
}

TEST_F(ObstructionFile, WriterThatCannotOpenItsFile) {
  int status = -99;
  MKGOMST(31, "no_such_folder/zone.obs", 1, status);
  EXPECT_EQ(status, 1);
}

}  // namespace
}  // namespace halv
