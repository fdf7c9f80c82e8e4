/*
 * Runs the reader TMCREAD and the writer TMCWRITE of a zone's transparent construction file
 * against the office fixture zone. Both work on global stores, so a test checks a reading by
 * looking into the stores and a writing by reading the new file back. Refused input shows as an
 * error status of 1 with a message on the test terminal, where a success gives 0. The faulty
 * inputs are made from one good fixture file by replacing a single text in it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "constructions/zone_constructions.h"
#include "constructions/zone_transparent.h"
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

class ZoneTransparentTest : public test::HalvTest {
 protected:
  // The layer counts must be in place before a file is read, because the reader compares each
  // type's count with that of the surfaces using it. Window and skylight, surfaces 3 and 4, take 3
  // layers here, so a type of 2 layers is reported as mismatched.
  ZoneTransparentTest() {
    test::set_up_office_zone();
    const int layers[] = {3, 1, 3, 3, 1};
    for (int s = 1; s <= test::kOfficeSurfaces; ++s)
      CurrentZoneConstruction.layers[s] = layers[s - 1];
  }
  int read(const std::string& file, int trace = 0) {
    // Starts at a value that is neither success (0) nor refusal (1), so a reader that leaves the
    // status alone cannot pass for either.
    int ier = -1;
    TMCREAD(trace, 6, kUnit, file, kOffice, ier);
    return ier;
  }
  // The fixture TMC file with one text replaced.
  std::string variant(const std::string& from, const std::string& to) {
    std::string text = read_file(fixture("constructions/zone_office.tmc"));
    // Only the first occurrence is replaced, so the text has to appear first at the place meant to
    // change. When it is absent the expectation fails without ending the test, and the guard below
    // keeps replace from being called with npos, which would throw.
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    const std::string file = tmp.file("variant.tmc");
    write_file(file, text);
    return file;
  }
};

TEST_F(ZoneTransparentTest, TmcFileReadsIntoTheStores) {
  ASSERT_EQ(read(fixture("constructions/zone_office.tmc")), 0) << term.output();
  // The index ties a surface to its type: window (surface 3) to type 1 and skylight (surface 4) to
  // type 2.
  EXPECT_EQ(ZoneTmcData.index(kOffice, 3), 1);
  EXPECT_EQ(ZoneTmcData.index(kOffice, 4), 2);
  EXPECT_EQ(ZoneTmcCounts.count, 2);
  EXPECT_EQ(ZoneTmcCounts.layers[1], 3);
  EXPECT_EQ(ZoneTmcOpticsNames.name(kOffice, 1), "DCF7671_06nb");
  EXPECT_EQ(ZoneTmcOpticsNames.name(kOffice, 2), "SC_fictit");
  EXPECT_FLOAT_EQ(ZoneTmcData.transmission(kOffice, 1, 3), 0.534f);
  EXPECT_FLOAT_EQ(ZoneTmcData.visible(kOffice, 1), 0.76f);
  EXPECT_FLOAT_EQ(ZoneTmcData.visible(kOffice, 2), 0.85f);  // five values: the default
  EXPECT_FLOAT_EQ(ZoneTmcData.absorption[kOffice](1, 3, 5), 0.077f);
  // The reflectance is what remains of 1 at the third angle: the transmission of 0.534 and layer
  // absorptions of 0.315 add up to 0.849, leaving 0.151.
  EXPECT_NEAR(ZoneTmcData.reflectance(kOffice, 1), 1.0f - 0.849f, 1e-5f);
  // Type 1: a control of its own, one period from 8 to 18 on total radiation.
  EXPECT_EQ(ZoneTmcFlags.flag(kOffice, 1), 1);
  EXPECT_EQ(ZoneTmcControl.start_hour(kOffice, 1), 8);
  EXPECT_EQ(ZoneTmcControl.end_hour(kOffice, 1), 18);
  EXPECT_FLOAT_EQ(ZoneTmcControl.actuation(kOffice, 1), 250.0f);
  EXPECT_FLOAT_EQ(ZoneTmcReplacement.absorption[kOffice](1, 3, 5), 0.14f);
  // Type 2: linked to a control loop, one whole-day period.
  EXPECT_EQ(ZoneTmcFlags.flag(kOffice, 2), -2);
  EXPECT_EQ(ZoneTmcControl.periods(kOffice, 2), 1);
  EXPECT_EQ(ZoneTmcControl.end_hour(kOffice, 2), 24);
  EXPECT_FLOAT_EQ(ZoneTmcReplacement.visible(kOffice, 2), 0.3f);
}

TEST_F(ZoneTransparentTest, WrittenFileReadsBackToTheSameStores) {
  ASSERT_EQ(read(fixture("constructions/zone_office.tmc")), 0);
  // These are copies by value, so they keep the first reading while the stores are emptied and
  // filled again.
  const ZoneTmcDataType data = ZoneTmcData;
  const ZoneTmcControlType control = ZoneTmcControl;
  const ZoneTmcReplacementType replacement = ZoneTmcReplacement;
  const ZoneTmcFlagsType flags = ZoneTmcFlags;
  const ZoneTmcOpticsNamesType names = ZoneTmcOpticsNames;

  // The writer takes its file name from this store, while the reader is handed one as an argument.
  ZoneFileNames.transparent[kOffice] = tmp.file("office.tmc");
  int ier = -1;
  TMCWRITE(kUnit, kOffice, 0, ier);
  ASSERT_EQ(ier, 0) << term.output();
  const std::string written = read_file(tmp.file("office.tmc"));
  // One index per surface in surface order: 0 for the three opaque ones, 1 for the window and 2
  // for the skylight.
  EXPECT_NE(written.find("0,0,1,2,0\n"), std::string::npos);
  EXPECT_NE(written.find("   0 250.0                                      # sensing total radiation"
                         " @ actuation point\n"),
            std::string::npos);

  // Emptied first, so that the equalities below can hold only through what the second reading
  // brings back.
  ZoneTmcData = {};
  ZoneTmcControl = {};
  ZoneTmcReplacement = {};
  ZoneTmcFlags = {};
  ZoneTmcOpticsNames = {};
  ASSERT_EQ(read(tmp.file("office.tmc")), 0) << term.output();
  EXPECT_TRUE(ZoneTmcData == data);
  EXPECT_TRUE(ZoneTmcControl == control);
  EXPECT_TRUE(ZoneTmcReplacement == replacement);
  EXPECT_TRUE(ZoneTmcFlags == flags);
  EXPECT_TRUE(ZoneTmcOpticsNames == names);
}

// Values at and past the fields of the records, each row in a field of its
// own: written, read back and compared to its field's decimals; a line far
// past what its reader takes refuses the file, leaving the earlier one.
TEST_F(ZoneTransparentTest, ValuesAtAndPastTheirFieldsReadBack) {
  ASSERT_EQ(read(fixture("constructions/zone_office.tmc")), 0);
  struct Row {
    const char* what;
    // A function returning a reference lets the same row set, clear and check its value in the
    // store.
    float& (*at)();
    float value;
    int decimals;
  };
  // With three decimals 123.5 becomes 123.500, seven characters that leave no blank in an F7.3
  // field, and 1234.5 becomes 1234.500, which needs eight.
  const Row rows[] = {
      {"visible transmission filling F7.3",
       []() -> float& { return ZoneTmcData.visible(kOffice, 1); }, 123.5f, 3},
      {"transmission at 0 degrees past",
       []() -> float& { return ZoneTmcData.transmission(kOffice, 2, 1); }, 1234.5f, 3},
      {"replacement transmission negative filling",
       []() -> float& { return ZoneTmcReplacement.transmission(kOffice, 1, 2); }, -12.5f, 3},
      {"replacement absorption filling F8.3",
       []() -> float& { return ZoneTmcReplacement.absorption[kOffice](2, 3, 1); }, 1234.5f, 3},
      {"replacement visible past",
       []() -> float& { return ZoneTmcReplacement.visible(kOffice, 2); }, 12345.5f, 3},
  };
  struct Actuation {
    const char* what;
    float value;
  };
  ZoneFileNames.transparent[kOffice] = tmp.file("office.tmc");
  // The record holds the sensor type and then the actuation point, as in "   0 250.0". In six
  // columns 1234.5 would join the number before it as "   01234.5" and read as one word, and
  // 12345.0 needs seven columns.
  const Actuation actuations[] = {{"actuation point inside F6.1", 999.5f},
                                  {"actuation point filling", 1234.5f},
                                  {"actuation point of 12 345", 12345.0f},
                                  {"actuation point negative filling", -123.5f}};
  for (const Actuation& a : actuations) {
    SCOPED_TRACE(a.what);
    // Set anew in each round, since the stores were cleared and refilled from a file of limited
    // decimals in the round before.
    for (const Row& r : rows) r.at() = r.value;
    ZoneTmcControl.actuation(kOffice, 1) = a.value;
    ZoneTmcControl.sensor_location(kOffice, 1) = 1234;  // past the reader's range, kept
    // With the old file gone, the one read below can only come from this round's writing.
    std::filesystem::remove(tmp.file("office.tmc"));
    int ier = -1;
    TMCWRITE(kUnit, kOffice, 0, ier);
    ASSERT_EQ(ier, 0) << term.output();
    const std::string written = read_file(tmp.file("office.tmc"));
    // A Fortran-style field prints asterisks when its number does not fit, and the value would be
    // lost.
    EXPECT_EQ(test::lines_with_asterisks(written), "");
    for (const Row& r : rows) r.at() = 0.0f;
    ZoneTmcControl = {};
    ASSERT_EQ(read(tmp.file("office.tmc")), 0) << term.output() << written;
    for (const Row& r : rows) {
      EXPECT_TRUE(test::same_to_decimals(r.at(), r.value, r.decimals)) << r.what;
    }
    EXPECT_TRUE(test::same_to_decimals(ZoneTmcControl.actuation(kOffice, 1), a.value, 1));
    EXPECT_EQ(ZoneTmcControl.sensor_location(kOffice, 1), 1234);
    // The sensor type stands just before the actuation point, so its 0 shows that the two were
    // read as separate numbers.
    EXPECT_EQ(ZoneTmcControl.sensor_type(kOffice, 1), 0);
  }

  const std::string earlier = read_file(tmp.file("office.tmc"));
  // In fixed notation with three decimals 1.0e30 takes 31 digits before the point, 35 characters
  // in all, so five of them alone make 175 characters.
  for (int a = 1; a <= 5; ++a) ZoneTmcData.transmission(kOffice, 2, a) = 1.0e30f;
  int ier = -1;
  TMCWRITE(kUnit, kOffice, 1, ier);
  EXPECT_EQ(ier, 1);
  EXPECT_EQ(read_file(tmp.file("office.tmc")), earlier);
  EXPECT_TRUE(said("is not written: its line")) << term.output();
}

TEST_F(ZoneTransparentTest, ListingShowsTheSurfacesAndTheControls) {
  // The trace level of 1 makes the reader list what it reads.
  ASSERT_EQ(read(fixture("constructions/zone_office.tmc"), 1), 0);
  const std::string out = term.output();
  // Each line is looked for anywhere in the output, so their order is not checked. The window's
  // row carries only the first six characters of its optic name, DCF767 for DCF7671_06nb.
  for (const char* line : {
           " Transparent construction file details for office\n",
           " window        dbl_glz  DCF767   1\n",
           " For TMC type  1 with visible trn: 0.760\n",
           "    0.611  0.583  0.534  0.384  0.170\n",
           " Surfaces with optic DCF7671_06nb individually sensed over  1 control periods.\n",
           " Period  1: from  8 to 18 sensing total radiation set @  250.00\n",
           "   0.30  0.28  0.25  0.18  0.08  0.40\n",
           " Points to an optical control loop.\n",
       }) {
    EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
  }
}

TEST_F(ZoneTransparentTest, FaultyFilesAreRefused) {
  struct Case {
    const char* from;
    const char* to;
    const char* message;
  };
  const Case cases[] = {
      // No surface of a TMC type, or an index no type can have.
      {"0,0,1,2,0", "0,0,0,0,0", " No. of transparent types out of range."},
      {"0,0,1,2,0", "0,0,1,-2,0", " No. of transparent types out of range."},
      // A type of 2 layers on surfaces of 3.
      {"   3  DCF7671_06nb", "   2  DCF7671_06nb",
       " Mismatched TMC & mlc layers: window in office"},
      // Transmission and absorptions at 55 degrees adding up to 1.02.
      {"0.611  0.583  0.534", "0.611  0.583  0.705", ": the optical reflectance is  1.020"},
      // A value that cannot be read.
      {"0.611  0.583  0.534", "0.611  high  0.534", " Problem reading data in:"},
      {"   0 250.0", "   0 250.0.0", " Problem reading data in:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    // Several cases expect the same message, so one left from the case before would hide a missing
    // report.
    term.clear_output();
    EXPECT_EQ(read(variant(c.from, c.to)), 1);
    EXPECT_NE(term.output().find(c.message), std::string::npos) << term.output();
  }
  // The file ends inside a record.
  const std::string text = read_file(fixture("constructions/zone_office.tmc"));
  // Cuts the text just before the first "  -2". Were that text absent, substr would keep the whole
  // file and the refusal expected below would not come.
  write_file(tmp.file("short.tmc"), text.substr(0, text.find("  -2")));
  term.clear_output();
  EXPECT_EQ(read(tmp.file("short.tmc")), 1);
  EXPECT_NE(term.output().find(" Problem reading data in:"), std::string::npos) << term.output();
}

TEST_F(ZoneTransparentTest, BlankLinesArePassedOverLikeComments) {
  // Puts an empty line before the flag and more after it, and drops the flag's trailing comment.
  const std::string file = variant(
      "   1                                            # optical control flag", "\n   1   \n\n");
  ASSERT_EQ(read(file), 0) << term.output();
  EXPECT_EQ(ZoneTmcFlags.flag(kOffice, 1), 1);
  // Type 2 comes later in the file, so its flag shows that the reader kept its place after the
  // blank lines.
  EXPECT_EQ(ZoneTmcFlags.flag(kOffice, 2), -2);
}

TEST_F(ZoneTransparentTest, WriterRefusesWhatItsReaderCannotRead) {
  ZoneFileNames.transparent[kOffice] = tmp.file("office.tmc");
  int ier = -1;
  // No surface has a TMC type.
  TMCWRITE(kUnit, kOffice, 0, ier);
  EXPECT_EQ(ier, 1);
  EXPECT_NE(term.output().find(" No. of transparent types out of range."), std::string::npos);
  // A type whose layer count was never set.
  ZoneTmcData.index(kOffice, 3) = 1;
  TMCWRITE(kUnit, kOffice, 0, ier);
  EXPECT_EQ(ier, 1);
  EXPECT_NE(term.output().find(" FAILURE: writing out window"), std::string::npos);
  // Neither refused call may leave a file behind, not even a partly written one.
  EXPECT_FALSE(std::filesystem::exists(tmp.file("office.tmc")));
}

TEST_F(ZoneTransparentTest, MissingFileNameShowsTheHelpAndFails) {
  // Fills the stores with types that can be written, so that the missing name is what stops the
  // writer.
  ASSERT_EQ(read(fixture("constructions/zone_office.tmc")), 0);
  term.clear_output();
  InstallFolder.folder = HALV_STAGE_DIR;
  ZoneFileNames.transparent[kOffice] = "UNKNOWN";
  int ier = -1;
  TMCWRITE(kUnit, kOffice, 1, ier);
  EXPECT_EQ(ier, 1);
  EXPECT_NE(term.output().find("The zone has no transparent construction (TMC) file yet"),
            std::string::npos)
      << term.output();
}

}  // namespace
}  // namespace halv
