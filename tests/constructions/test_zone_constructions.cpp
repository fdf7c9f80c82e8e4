/*
 * Exercises the reader ECONST and the writer CONWRT of zone construction files, in a tagged form
 * and an older one. Both work on global stores of surfaces, layers, air gaps and transparent (TMC)
 * data, so a round trip reads a fixture, copies or changes the stores, writes a file, empties or
 * overwrites the stores and reads that file again. Faulty input is made by replacing one text of a
 * fixture. A status of 0 means success and 1 failure, and several tests check that a failed write
 * leaves the earlier file unchanged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/dates.h"
#include "constructions/zone_constructions.h"
#include "constructions/zone_transparent.h"
#include "model/construction_stores.h"
#include "model/model_description.h"
#include "halv_test.h"
#include "test_field_edges.h"
#include "test_zone_constructions_fixture.h"

namespace halv {
namespace {

using test::fixture;
using test::kOffice;
using test::read_file;
using test::write_file;

constexpr int kUnit = 21;

class ZoneConstructionsTest : public test::HalvTest {
 protected:
  ZoneConstructionsTest() { test::set_up_office_zone(); }
  // A clock fixed by one test would otherwise still be fixed for the tests that run after it in
  // the same process.
  ~ZoneConstructionsTest() override { clear_fixed_clock(); }

  int read(const std::string& file) {
    // The status starts at -1, so a routine that returns without setting it fails a test for 0 as
    // well as one for 1.
    int ier = -1;
    ECONST(file, kUnit, kOffice, 0, 6, ier);
    return ier;
  }
  int write(const std::string& file, int overwrite = 0) {
    // The routine gets a copy it may modify, as the caller's name is const. With overwrite 0 an
    // existing file raises a question that needs an answer from the terminal input; with 1 it is
    // replaced without asking.
    std::string name = file;
    int ier = -1;
    CONWRT(name, kUnit, kOffice, overwrite, ier);
    return ier;
  }
  // A fixture with one text replaced, written to the temporary folder.
  std::string variant(const std::string& name, const std::string& from, const std::string& to) {
    std::string text = read_file(fixture("constructions/" + name));
    // Only the first occurrence is replaced, so the text must be long enough to pick the wanted
    // line. A text that is not found fails the test, and the fixture is then copied unchanged.
    // Each call overwrites the same variant.con.
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    write_file(tmp.file("variant.con"), text);
    return tmp.file("variant.con");
  }
  // Empties the stores that a read fills, so that values found afterwards come from the file.
  // ZoneConstructionVersion is not among them; tests that go from one form to the other clear it
  // themselves.
  void reset_zone_data() {
    CurrentZoneConstruction = {};
    ZoneLayerProperties = {};
    LayerDependenceFlags = {};
    ZoneTmcData = {};
    ZoneTmcCounts = {};
    ZoneTmcFlags = {};
    ZoneTmcOpticsNames = {};
    ZoneTmcControl = {};
    ZoneTmcReplacement = {};
  }
};

TEST_F(ZoneConstructionsTest, TaggedFileReadsIntoTheStores) {
  ASSERT_EQ(read(fixture("constructions/zone_office.con")), 0) << term.output();
  EXPECT_EQ(term.output(), "");  // a sound file reads without a message
  const CurrentZoneConstructionType& c = CurrentZoneConstruction;
  EXPECT_EQ(ZoneConstructionVersion.version[kOffice], kTaggedConstructionsVersion);
  EXPECT_EQ(ZoneConstructionVersion.tmc_in_file[kOffice], kTaggedConstructionsVersion);
  EXPECT_EQ(ZoneFileFlags.flags(kOffice, kZoneFlagTransparent), 2);
  EXPECT_EQ(ZoneFileNames.transparent[kOffice], "UNKNOWN");
  EXPECT_EQ(c.layers[1], 3);
  EXPECT_EQ(c.gaps[1], 1);
  EXPECT_EQ(c.gap_position(1, 1), 2);
  EXPECT_FLOAT_EQ(c.gap_resistance(4, 1), 0.17f);
  EXPECT_FLOAT_EQ(c.emissivity_outside[2], 0.85f);
  EXPECT_FLOAT_EQ(c.absorptivity_outside[1], 0.7f);
  EXPECT_FLOAT_EQ(c.conductivity(2, 1), 1.0f);
  EXPECT_FLOAT_EQ(c.thickness(5, 1), 0.013f);
  EXPECT_FLOAT_EQ(ZoneLayerProperties.density(kOffice, 1, 3), 1400.0f);
  // The first layer has temperature-dependent properties; 4-item lines none.
  EXPECT_EQ(ZoneLayerProperties.dependence(kOffice, 1, 1), 1);
  EXPECT_FLOAT_EQ(ZoneLayerProperties.reference_temperature(kOffice, 1, 1), 20.0f);
  EXPECT_EQ(ZoneLayerProperties.dependence(kOffice, 2, 1), 0);
  EXPECT_EQ(LayerDependenceFlags.zone[kOffice], 1);
  EXPECT_EQ(LayerDependenceFlags.model, 1);
  // The TMC types that follow "*tmc YES".
  EXPECT_EQ(ZoneTmcData.index(kOffice, 4), 2);
  EXPECT_EQ(ZoneTmcCounts.count, 2);
  EXPECT_EQ(ZoneTmcOpticsNames.name(kOffice, 2), "SC_fictit");
  EXPECT_EQ(ZoneTmcFlags.flag(kOffice, 2), -2);
}

TEST_F(ZoneConstructionsTest, OlderFileIsReadFromItsStart) {
  ASSERT_EQ(read(fixture("constructions/zone_office_older.con")), 0) << term.output();
  const CurrentZoneConstructionType& c = CurrentZoneConstruction;
  EXPECT_EQ(ZoneConstructionVersion.version[kOffice], 0);
  EXPECT_EQ(c.layers[3], 3);
  EXPECT_FLOAT_EQ(c.emissivity_inside[3], 0.83f);
  EXPECT_FLOAT_EQ(c.emissivity_outside[4], 0.83f);  // a list that goes on in a second line
  EXPECT_FLOAT_EQ(c.absorptivity_outside[2], 0.65f);
  EXPECT_EQ(ZoneTmcCounts.count, 0);  // the TMC data stay in the zone's TMC file
}

TEST_F(ZoneConstructionsTest, WrittenFilesReadBackToTheSameStores) {
  for (const char* name : {"zone_office.con", "zone_office_older.con"}) {
    SCOPED_TRACE(name);
    reset_zone_data();
    // The version of the tagged file read in the first pass must not carry over to the older one.
    ZoneConstructionVersion = {};
    ASSERT_EQ(read(fixture(std::string("constructions/") + name)), 0) << term.output();
    // These are copies, not references, so they survive the reset below and hold what the fixture
    // gave.
    const CurrentZoneConstructionType construction = CurrentZoneConstruction;
    const ZoneLayerPropertiesType layers = ZoneLayerProperties;
    const ZoneTmcDataType tmc = ZoneTmcData;
    const ZoneTmcControlType control = ZoneTmcControl;
    const ZoneTmcReplacementType replacement = ZoneTmcReplacement;
    ASSERT_EQ(write(tmp.file("office.con")), 0) << term.output();
    reset_zone_data();
    term.clear_output();
    ASSERT_EQ(read(tmp.file("office.con")), 0)
        << term.output() << read_file(tmp.file("office.con"));
    EXPECT_EQ(term.output(), "");
    EXPECT_TRUE(CurrentZoneConstruction == construction);
    EXPECT_TRUE(ZoneLayerProperties == layers);
    EXPECT_TRUE(ZoneTmcData == tmc);
    EXPECT_TRUE(ZoneTmcControl == control);
    EXPECT_TRUE(ZoneTmcReplacement == replacement);
    // The next pass writes with overwrite 0, and a file still there would raise a question with no
    // answer waiting.
    std::filesystem::remove(tmp.file("office.con"));
  }
}

// A file that cannot be written whole (the file size limit) leaves the
// earlier file byte for byte, whether it replaces it with or without asking.
TEST_F(ZoneConstructionsTest, FileThatCannotBeWrittenWholeLeavesTheEarlierOne) {
  ASSERT_EQ(read(fixture("constructions/zone_office.con")), 0);
  // The earlier file is longer than the 512-byte limit, so a truncated file or one written over in
  // part would differ from it. It is written before the limit applies.
  const std::string earlier(3000, '#');
  for (int overwrite : {1, 0}) {
    write_file(tmp.file("office.con"), earlier);
    term.set_input("y\n");
    EXPECT_EQ(
        test::with_file_size_limit(512, [&] { return write(tmp.file("office.con"), overwrite); }),
        1)
        << overwrite;
    EXPECT_EQ(read_file(tmp.file("office.con")), earlier) << overwrite;
    // The folder holds only the earlier file, so a partly written temporary file must not be left
    // behind either.
    EXPECT_EQ(test::folder_entries(tmp.path()), std::set<std::string>{"office.con"}) << overwrite;
  }
}

TEST_F(ZoneConstructionsTest, WriterLinesHaveTheirLayout) {
  ASSERT_EQ(read(fixture("constructions/zone_office.con")), 0);
  // The three gaps share position 2, and the writer lists them as pairs of position and resistance
  // on one line: 2 0.170 2 0.200 2 0.250. The first pair keeps the values read from the fixture.
  // The gap count of 3 shows as the second number of the surface line.
  CurrentZoneConstruction.gaps[1] = 3;  // a surface with three air gaps
  CurrentZoneConstruction.gap_position(1, 2) = 2;
  CurrentZoneConstruction.gap_resistance(1, 2) = 0.2f;
  CurrentZoneConstruction.gap_position(1, 3) = 2;
  CurrentZoneConstruction.gap_resistance(1, 3) = 0.25f;
  set_fixed_clock(1704099600);
  ASSERT_EQ(write(tmp.file("office.con")), 0) << term.output();
  const std::string text = read_file(tmp.file("office.con"));
  for (
      const char* line : {
          "*Constructions 2.1                              # thermophysical properties of office\n",
          "     3     3   0.90   0.90   0.60   0.70   0    #   1  north_wall   ext_wall\n",
          "     3     1   0.83   0.83   0.05   0.05   1    #   3  window       dbl_glz\n",
          "  2  0.170  2  0.200  2  0.250                  # for north_wall\n",
          "  2  0.170                                      # and for window\n",
          "     0.7700    1700.0     800.0  0.1000   1  20.00 0.00100 0.00000  #   1   1 unknown\n",
          // A layer read from 4 items is written with all 8.
          "     1.0000    2000.0    1000.0  0.2000   0   0.00 0.00000 0.00000  #   2   1 unknown\n",
          "*tmc YES                                        # optical properties:\n",
          "  -2                                            # links to an optical control loop\n",
      }) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  }
  EXPECT_NE(text.find("*date "), std::string::npos);
}

// Values at and past the fields of both forms, each row in a field of its
// own: written, read back and compared to its field's decimals. The reader
// takes words: a value that fills its field keeps its blank, one too wide is
// written whole; values past the reader's ranges are warned of and kept.
TEST_F(ZoneConstructionsTest, ValuesAtAndPastTheirFieldsReadBack) {
  // One value to test. The function gives a reference into a store, so the same row can set the
  // value, zero it and read it back; the lambdas capture nothing, which lets them convert to plain
  // function pointers.
  struct Row {
    const char* what;
    float& (*at)();
    float value;
    int decimals;
    bool tagged_only;
  };
  // Rows named filling use their full width: 1234.5 in F7.2 is 1234.50, seven characters with no
  // room for a separating blank. Rows named past need more: 12345.5 takes eight. Since the reader
  // splits lines into words, a blank must still stand between neighbours, or two values would
  // merge into one word.
  const Row rows[] = {
      // The older form lists the face values in their compact text (two
      // figures), so only the tagged form keeps them to their decimals.
      {"emissivity filling F7.2",
       []() -> float& { return CurrentZoneConstruction.emissivity_inside[1]; }, 1234.5f, 2, true},
      {"absorptivity past",
       []() -> float& { return CurrentZoneConstruction.absorptivity_outside[2]; }, 12345.5f, 2,
       true},
      {"gap resistance filling F7.3",
       []() -> float& { return CurrentZoneConstruction.gap_resistance(1, 1); }, 100.5f, 3, false},
      {"gap resistance of 1000",
       []() -> float& { return CurrentZoneConstruction.gap_resistance(3, 1); }, 1000.0f, 3, false},
      {"gap resistance negative filling",
       []() -> float& { return CurrentZoneConstruction.gap_resistance(4, 1); }, -10.5f, 3, false},
      {"conductivity filling F10.4",
       []() -> float& { return CurrentZoneConstruction.conductivity(1, 1); }, 12345.5f, 4, false},
      {"conductivity past", []() -> float& { return CurrentZoneConstruction.conductivity(1, 3); },
       123456.5f, 4, false},
      {"density of 10^7", []() -> float& { return CurrentZoneConstruction.density(2, 1); }, 1.0e7f,
       1, false},
      {"density past", []() -> float& { return CurrentZoneConstruction.density(3, 1); }, 1.0e8f, 1,
       false},
      {"specific heat negative filling",
       []() -> float& { return CurrentZoneConstruction.specific_heat(3, 3); }, -1234567.5f, 1,
       false},
      {"thickness filling F8.4", []() -> float& { return CurrentZoneConstruction.thickness(4, 1); },
       123.5f, 4, false},
      {"thickness past", []() -> float& { return CurrentZoneConstruction.thickness(5, 1); },
       1234.5f, 4, false},
      {"reference temperature filling F7.2",
       []() -> float& { return ZoneLayerProperties.reference_temperature(kOffice, 1, 1); }, 1234.5f,
       2, false},
      {"reference temperature negative filling",
       []() -> float& { return ZoneLayerProperties.reference_temperature(kOffice, 3, 1); }, -123.5f,
       2, false},
      {"temperature factor of -0.0025",
       []() -> float& { return ZoneLayerProperties.temperature_factor(kOffice, 1, 1); }, -0.0025f,
       5, false},
      {"temperature factor past",
       []() -> float& { return ZoneLayerProperties.temperature_factor(kOffice, 3, 2); }, 123.5f, 5,
       false},
      {"moisture factor negative filling",
       []() -> float& { return ZoneLayerProperties.moisture_factor(kOffice, 1, 1); }, -0.5f, 5,
       false},
      {"moisture factor past",
       []() -> float& { return ZoneLayerProperties.moisture_factor(kOffice, 5, 1); }, 1000.0f, 5,
       false},
      {"actuation point filling F6.1",
       []() -> float& { return ZoneTmcControl.actuation(kOffice, 1); }, 1234.5f, 1, true},
      {"replacement absorption past F8.3",
       []() -> float& { return ZoneTmcReplacement.absorption[kOffice](1, 1, 2); }, 12345.5f, 3,
       true},
  };
  for (const char* name : {"zone_office.con", "zone_office_older.con"}) {
    SCOPED_TRACE(name);
    reset_zone_data();
    ZoneConstructionVersion = {};
    ASSERT_EQ(read(fixture(std::string("constructions/") + name)), 0) << term.output();
    // The writer keeps the form that was read, so this also tells which rows the written file can
    // hold to their decimals.
    const bool tagged = ZoneConstructionVersion.version[kOffice] == kTaggedConstructionsVersion;
    // All rows are set before one write, so wide values meet each other on the same line and a
    // shift in one field would show in its neighbours.
    for (const Row& r : rows) r.at() = r.value;
    ZoneLayerProperties.dependence(kOffice, 4, 3) = 12;  // past I1
    std::filesystem::remove(tmp.file("office.con"));
    ASSERT_EQ(write(tmp.file("office.con")), 0) << term.output();
    const std::string written = read_file(tmp.file("office.con"));
    // Fortran-style output fills a field with asterisks when its number does not fit; none may
    // appear.
    EXPECT_EQ(test::lines_with_asterisks(written), "");
    for (const Row& r : rows) r.at() = 0.0f;
    ASSERT_EQ(read(tmp.file("office.con")), 0) << term.output() << written;
    for (const Row& r : rows) {
      if (r.tagged_only && !tagged) continue;
      EXPECT_TRUE(test::same_to_decimals(r.at(), r.value, r.decimals)) << r.what << "\n" << written;
    }
    EXPECT_EQ(ZoneLayerProperties.dependence(kOffice, 4, 3), 12);
  }
  EXPECT_EQ(LayerDependenceFlags.zone[kOffice], 1);

  // Numbers far past any layer's make a line longer than its reader takes:
  // the earlier file is kept.
  const std::string earlier = read_file(tmp.file("office.con"));
  // Written whole, 1.0e30 has 31 digits: 36 characters with point and four decimals, 33 with one
  // decimal. The three numbers alone take about 102 characters of one line.
  CurrentZoneConstruction.conductivity(1, 1) = 1.0e30f;
  CurrentZoneConstruction.density(1, 1) = 1.0e30f;
  CurrentZoneConstruction.specific_heat(1, 1) = 1.0e30f;
  EXPECT_EQ(write(tmp.file("office.con"), 1), 1);
  EXPECT_EQ(read_file(tmp.file("office.con")), earlier);
  EXPECT_TRUE(said("is not written: its line")) << term.output();
}

// A value the reader cannot convert is reported and read on, but the file
// is not read; a gap line without a position and a resistance for each gap
// is a failed read, not a stop of the program.
TEST_F(ZoneConstructionsTest, ValueThatCannotBeReadFailsTheFile) {
  // The cases are a number with a trailing minus, a word among numbers, a number with two decimal
  // points, and gap lines with the wrong count of words. In 20.170 the position 2 and resistance
  // 0.170 have run together, leaving one word where two are needed; the last gives two pairs to a
  // window with one gap.
  const struct {
    const char* from;
    const char* to;
  } cases[] = {
      {"     0.7700    1700.0", "     0.7700    1700.0-"},
      {"   0.90   0.85   0.50", "   0.90   high   0.50"},
      {"  2  0.170                                      # for north_wall", "  2 1000.000.5"},
      {"  2  0.170                                      # for north_wall", "  20.170"},
      {"  2  0.170                                      # and for window", "  2  0.170  2  0.170"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    reset_zone_data();
    EXPECT_EQ(read(variant("zone_office.con", c.from, c.to)), 1) << term.output();
  }
}

TEST_F(ZoneConstructionsTest, FaultyFilesEndWithTheReadError) {
  struct Case {
    const char* name;
    const char* from;
    const char* to;
    const char* message;
  };
  // Each row changes one text of a sound fixture, so the message expected can be tied to that
  // change. The value 21 replaces the last item of a surface line, its TMC type, where the file
  // defines two types. The last row gives a layer line five items, while lines of four and of
  // eight are read.
  const Case cases[] = {
      // Another version: read as the older form, whose surface line has 2 items.
      {"zone_office.con", "*Constructions 2.1", "*Constructions 2.2",
       "ECONST: Read/conversion error in..."},
      // A layer count no surface can have.
      {"zone_office.con", "     3     1   0.90", "    17     1   0.90",
       "ECONST: Read/conversion error in..."},
      {"zone_office.con", "   0.05   0.05   2", "   0.05   0.05  21",
       "ECONST: Read/conversion error in..."},
      {"zone_office.con", "  2  0.170                                      # for north_wall",
       "  2  0.00001",
       " Air gap resistance too small in zone  1 surface  1 gap   1 please increase!"},
      {"zone_office.con", " 1.0 2000.0 1000.0 0.2", " 1.0 2000.0 1000.0 0.2 0",
       " incorrect number of thermophysical data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    reset_zone_data();
    term.clear_output();
    EXPECT_EQ(read(variant(c.name, c.from, c.to)), 1);
    EXPECT_NE(term.output().find(c.message), std::string::npos) << term.output();
  }
  // A layer count out of range does not reach the store.
  reset_zone_data();
  // The file is read again because the loop's later cases have replaced the stores; after the
  // reset a count of 0 shows that 17 was refused before being stored.
  EXPECT_EQ(read(variant("zone_office.con", "     3     1   0.90", "    17     1   0.90")), 1);
  EXPECT_EQ(CurrentZoneConstruction.layers[1], 0);
  // An empty file, a file of comments only, a missing file.
  write_file(tmp.file("empty.con"), "");
  write_file(tmp.file("comments.con"), "# only\n# comments\n");
  for (const char* name : {"empty.con", "comments.con"}) {
    term.clear_output();
    EXPECT_EQ(read(tmp.file(name)), 1) << name;
    EXPECT_NE(term.output().find("ECONST: Read/conversion error in..."), std::string::npos);
  }
  term.clear_output();
  EXPECT_EQ(read(tmp.file("missing.con")), 1);
  EXPECT_NE(term.output().find("missing.con could not be opened."), std::string::npos);
}

TEST_F(ZoneConstructionsTest, BlankLinesArePassedOverLikeComments) {
  const std::string file = variant("zone_office.con", "*tmc YES", "\n     \n*tmc YES");
  std::string text = read_file(file);
  // A replaced length of 0 makes this an insertion, putting a blank line in front of the line of
  // surface 2. The text must be present: find would otherwise return npos and replace would throw
  // std::out_of_range.
  text.replace(text.find("     1     0   0.90   0.85"), 0, "\n");
  write_file(file, text);
  ASSERT_EQ(read(file), 0) << term.output();
  EXPECT_EQ(CurrentZoneConstruction.layers[2], 1);
  EXPECT_EQ(ZoneTmcCounts.count, 2);  // the optics after the blank line are read
}

TEST_F(ZoneConstructionsTest, DensityOfMetalsIsNotChecked) {
  // A conductivity of 45 marks the layer as metal, so a density of 12000 passes without a message.
  // With 1.5 below, the same density is warned of, yet the read succeeds and the value is kept.
  ASSERT_EQ(read(variant("zone_office.con", " 1.0 2000.0 1000.0 0.2", " 45.0 12000.0 500.0 0.2")),
            0);
  EXPECT_EQ(term.output().find("density"), std::string::npos) << term.output();
  EXPECT_FLOAT_EQ(CurrentZoneConstruction.density(2, 1), 12000.0f);
  reset_zone_data();
  ASSERT_EQ(read(variant("zone_office.con", " 1.0 2000.0 1000.0 0.2", " 1.5 12000.0 500.0 0.2")),
            0);
  EXPECT_NE(term.output().find("density"), std::string::npos) << term.output();
  EXPECT_FLOAT_EQ(CurrentZoneConstruction.density(2, 1), 12000.0f);
}

TEST_F(ZoneConstructionsTest, WriterRefusesWhatItsReaderCannotRead) {
  ASSERT_EQ(read(fixture("constructions/zone_office.con")), 0);
  const std::string file = tmp.file("office.con");
  write_file(file, "kept\n");
  struct Case {
    const char* what;
    void (*spoil)();
  };
  // Each change leaves stores whose file a reader would reject: a surface without layers, an air
  // gap of zero resistance, and a type with 2 layers used by a surface that has 3.
  const Case cases[] = {
      {"no layers", [] { CurrentZoneConstruction.layers[2] = 0; }},
      {"a gap of no resistance", [] { CurrentZoneConstruction.gap_resistance(3, 1) = 0.0f; }},
      {"a type of other layers", [] { ZoneTmcCounts.layers[1] = 2; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(read(fixture("constructions/zone_office.con")), 0);
    c.spoil();
    term.clear_output();
    EXPECT_EQ(write(file, 1), 1);
    EXPECT_NE(term.output().find(" FAILURE: writing out "), std::string::npos) << term.output();
    EXPECT_EQ(read_file(file), "kept\n");
  }
}

TEST_F(ZoneConstructionsTest, GlazedZoneWithoutTypesIsWrittenWithoutOptics) {
  ASSERT_EQ(read(fixture("constructions/zone_office.con")), 0);
  // An index of 0 means no type. Surfaces 3 and 4 are the glazed ones; the types themselves stay
  // in the stores, so the writer must go by the surfaces and not by the type count when it chooses
  // NONE.
  ZoneTmcData.index(kOffice, 3) = 0;
  ZoneTmcData.index(kOffice, 4) = 0;
  ASSERT_EQ(write(tmp.file("office.con")), 0);
  EXPECT_NE(read_file(tmp.file("office.con")).find("*tmc NONE"), std::string::npos);
  EXPECT_EQ(read(tmp.file("office.con")), 0) << term.output();
  EXPECT_EQ(ZoneFileFlags.flags(kOffice, kZoneFlagTransparent), 2);
}

}  // namespace
}  // namespace halv
