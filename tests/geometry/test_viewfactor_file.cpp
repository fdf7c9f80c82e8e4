// The view-factor and MRT-sensor file: read, reported and written back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/store_reset.h"
#include "geometry/viewfactor_file.h"
#include "model/geometry_stores.h"
#include "field_edges.h"
#include "halv_test.h"

namespace halv {
namespace {

using test::fixture;
using test::read_file;
using test::write_file;

constexpr int kUnit = 21;
constexpr int kFeedback = 6;

class ViewFactorTest : public test::HalvTest {
 protected:
  ViewFactorTest() {
    ZoneNames.name[1] = "office";
    ZoneNames.name_length[1] = 6;
    ZoneGeometryCounts.surfaces[1] = 6;
  }
  int read(const std::string& name, int trace = 0) {
    int status = -1;
    ERMRT(trace, kFeedback, kUnit, name, 1, status);
    return status;
  }
};

// A zone of 6 surfaces without sensors: header, counts and rows.
std::string plain_file(const std::string& counts, const std::string& rows) {
  std::string text = "*viewfactors\n*geom office.geo\n" + counts + "\n" + rows;
  for (int i = 1; i <= 6; ++i) text += " sum over row " + std::to_string(i) + " is : 1.0\n";
  return text;
}

const std::string kSixRows =
    "0 0.2 0.2 0.2 0.2 0.2\n0.2 0 0.2 0.2 0.2 0.2\n0.2 0.2 0 0.2 0.2 0.2\n"
    "0.2 0.2 0.2 0 0.2 0.2\n0.2 0.2 0.2 0.2 0 0.2\n0.2 0.2 0.2 0.2 0.2 0\n";

TEST_F(ViewFactorTest, FixtureReadsIntoTheStores) {
  ASSERT_EQ(read(fixture("geometry/viewfactor_office.vwf")), 0);
  EXPECT_EQ(MrtSensors.count[1], 2);
  EXPECT_FLOAT_EQ(ZoneViewFactors.surface(1, 2), 0.25f);
  EXPECT_FLOAT_EQ(ZoneViewFactors.surface(5, 6), 0.5f);
  EXPECT_FLOAT_EQ(ZoneViewFactors.surface(6, 6), 0.0f);
  EXPECT_EQ(MrtSensors.view_factor_flag[1], 1);
  EXPECT_EQ(MrtSensors.name[1], "chair");
  EXPECT_FLOAT_EQ(MrtSensors.origin_z[1], 0.6f);
  EXPECT_FLOAT_EQ(MrtSensors.rotation[1], 45.0f);
  EXPECT_FLOAT_EQ(ZoneViewFactors.sensor(1, 5, 1), 0.5f);
  // Entries past the surface count are cleared.
  EXPECT_EQ(ZoneViewFactors.sensor(1, 1, 7), 0.0f);
  // The second sensor's "*mrt_sensor" line is passed over; its box at
  // x = -150 m was written as a number of its own.
  EXPECT_EQ(MrtSensors.view_factor_flag[2], 0);
  EXPECT_EQ(MrtSensors.name[2], "desk");
  EXPECT_FLOAT_EQ(MrtSensors.origin_x[2], -150.0f);
  EXPECT_FLOAT_EQ(MrtSensors.origin_y[2], 3.0f);
}

// Read and written back, the file is the same: the row sums are read past,
// the "# " line is a comment and the second "*mrt_sensor" line is passed over.
TEST_F(ViewFactorTest, FixtureWrittenBackIsTheSameFile) {
  ASSERT_EQ(read(fixture("geometry/viewfactor_office.vwf")), 0);
  std::string name = "office.vwf";
  int status = -1;
  MRTWRITE(name, "office.geo", 6, kUnit, 1, '-', status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(read_file(tmp.file("office.vwf")),
            read_file(fixture("geometry/viewfactor_office.vwf")));
}

// Every number of a sensor line at and past the edges of its field reads
// back (an origin of 10 000 m or -1000 m was written as asterisks); the
// row sums, which the reader passes over, are no asterisks either.
TEST_F(ViewFactorTest, SensorNumbersAtAndPastTheirFieldsReadBack) {
  const std::vector<float> values{999.5f, 9999.5f, 12345.5f, -999.5f, -1000.0f, -123456.5f};
  const std::vector<test::RealField> cases{
      {"origin X", [](float v) { MrtSensors.origin_x[1] = v; },
       [] { return MrtSensors.origin_x[1]; }, 3, values},
      {"size Z", [](float v) { MrtSensors.size_z[2] = v; }, [] { return MrtSensors.size_z[2]; }, 3,
       values},
      {"rotation",
       [](float v) { MrtSensors.rotation[1] = v; },
       [] { return MrtSensors.rotation[1]; },
       1,
       {9999.5f, 99999.5f, -9999.5f, -99999.5f}},
      // Read past: only written as a number, as the table it sums is refused.
      {"row sum",
       [](float v) { ZoneViewFactors.surface(1, 1) = v; },
       [] { return 0.0f; },
       0,
       {1000.0f}},
  };
  for (const test::RealField& c : cases) {
    for (const float value : c.values) {
      SCOPED_TRACE(c.what + " " + std::to_string(value));
      reset_all_stores();
      ZoneGeometryCounts.surfaces[1] = 6;
      ASSERT_EQ(read(fixture("geometry/viewfactor_office.vwf")), 0);
      c.set(value);
      std::filesystem::remove(tmp.file("round.vwf"));
      std::string name = "round.vwf";
      int status = -1;
      MRTWRITE(name, "office.geo", 6, kUnit, 1, '-', status);
      ASSERT_EQ(status, 0) << term.output();
      const std::string text = read_file(tmp.file("round.vwf"));
      EXPECT_EQ(text.find('*', text.find("sum over row")), text.find("*mrt_sensor"));
      if (c.what == "row sum") continue;
      ASSERT_EQ(read("round.vwf"), 0) << term.output();
      EXPECT_FLOAT_EQ(c.get(), test::as_written(value, c.decimals));
      EXPECT_EQ(MrtSensors.name[2], "desk");
    }
  }
}

// A surface view factor up to 1 is written as a value the reader takes: the
// rows keep four figures, and from 0.99995 on a factor came out "1.000",
// past the allowable maximum 0.99999.
TEST_F(ViewFactorTest, SurfaceFactorsUpToOneReadBack) {
  for (const float value : {0.5f, 0.9999f, 0.99994f, 0.99995f, 0.99999f, 1.0f}) {
    SCOPED_TRACE(value);
    reset_all_stores();
    ZoneGeometryCounts.surfaces[1] = 6;
    ASSERT_EQ(read(fixture("geometry/viewfactor_office.vwf")), 0);
    ZoneViewFactors.surface(2, 3) = value;
    std::filesystem::remove(tmp.file("round.vwf"));
    std::string name = "round.vwf";
    int status = -1;
    MRTWRITE(name, "office.geo", 6, kUnit, 1, '-', status);
    ASSERT_EQ(status, 0) << term.output();
    ASSERT_EQ(read("round.vwf"), 0) << term.output();
    EXPECT_NEAR(ZoneViewFactors.surface(2, 3), value, 1.1e-4f);
    EXPECT_LE(ZoneViewFactors.surface(2, 3), 0.99999f);
  }
}

// A sensor number that is not a number is reported and the file read on,
// but the reading does not end as a success.
TEST_F(ViewFactorTest, SensorValueThatIsNotANumberFailsTheRead) {
  std::string text = read_file(fixture("geometry/viewfactor_office.vwf"));
  text.replace(text.find("-150.000"), 8, "********");
  write_file(tmp.file("stars.vwf"), text);
  EXPECT_EQ(read("stars.vwf"), 2);
  EXPECT_EQ(MrtSensors.name[2], "desk");
  EXPECT_TRUE(said("conversion of mrt X org value in ********"));
}

TEST_F(ViewFactorTest, AreaWeightedRowsAreAnnounced) {
  ASSERT_EQ(read(fixture("geometry/viewfactor_office.vwf")), 0);
  std::string name = "weighted.vwf";
  int status = -1;
  MRTWRITE(name, "office.geo", 6, kUnit, 1, 'a', status);
  EXPECT_EQ(status, 0);
  std::string expected = read_file(fixture("geometry/viewfactor_office.vwf"));
  const std::string plain = "# Zone viewfactors follow:";
  expected.replace(expected.find(plain), plain.size(), "# Area weighted zone viewfactors follow:");
  EXPECT_EQ(read_file(tmp.file("weighted.vwf")), expected);
}

TEST_F(ViewFactorTest, FilesThatDoNotFitTheZoneAreRefused) {
  struct Case {
    std::string text;
    int status;
    std::string message;
  };
  const Case cases[] = {
      {"*ViewFactors\n", 1, "bad.vwf is not a view factor file."},
      {plain_file("17 6 1", kSixRows), 1, "number mrt sensors in vwf file"},
      {plain_file("0 7 1", kSixRows), 3, "bad.vwf has different surface count to zone geometry."},
      {plain_file("0 6 2", kSixRows), 1, "bad.vwf linked to wrong zone index."},
  };
  for (const Case& c : cases) {
    reset_all_stores();
    ZoneGeometryCounts.surfaces[1] = 6;
    write_file(tmp.file("bad.vwf"), c.text);
    EXPECT_EQ(read("bad.vwf"), c.status) << c.text;
    EXPECT_TRUE(said(c.message)) << term.output();
    EXPECT_EQ(MrtSensors.count[1], 0);
    EXPECT_EQ(ZoneViewFactors.surface(1, 2), 0.0f);
    term.clear_output();
  }
}

// A surface view factor of 1.0 lies above 0.99999: the file is refused and
// no value of the next line takes its place.
TEST_F(ViewFactorTest, OutOfRangeViewFactorIsRefused) {
  write_file(tmp.file("one.vwf"),
             plain_file("0 6 1", "0 1.0 0.2 0.2 0.2 0.2\n0.5 0.6 0.7 0.2 0.2 0.2\n" + kSixRows));
  EXPECT_EQ(read("one.vwf"), 1);
  EXPECT_TRUE(said(" Problem reading view factors"));
  EXPECT_EQ(ZoneViewFactors.surface(1, 2), 0.0f);
  EXPECT_EQ(ZoneViewFactors.surface(1, 3), 0.0f);
  EXPECT_EQ(ZoneViewFactors.surface(2, 1), 0.0f);
}

TEST_F(ViewFactorTest, SensorsOfTheGeometryFileNeedTheSensorHeader) {
  MrtSensors.count[1] = 2;
  write_file(tmp.file("nosensor.vwf"), plain_file("0 6 1", kSixRows) + "*end\n");
  EXPECT_EQ(read("nosensor.vwf"), 1);
  EXPECT_TRUE(said("nosensor.vwf is missing a MRT sensor definition."));
  EXPECT_EQ(MrtSensors.count[1], 2);
}

TEST_F(ViewFactorTest, SensorLineOfEightItemsNamesTheSensor) {
  std::string faces;
  for (int f = 1; f <= 6; ++f) faces += "0.1 0.1 0.1 0.1 0.1 0.1\n";
  write_file(tmp.file("eight.vwf"), plain_file("1 6 1", kSixRows) + "*mrt_sensor\n" +
                                        "1 1 1 1 0.2 0.2 0.2 0\n*NOMRTVIEW\n" + faces);
  ASSERT_EQ(read("eight.vwf"), 0);
  EXPECT_EQ(MrtSensors.name[1], "sen_01");
  EXPECT_EQ(MrtSensors.view_factor_flag[1], 0);
  EXPECT_FLOAT_EQ(ZoneViewFactors.sensor(1, 6, 6), 0.1f);
}

// With 23 surfaces the report writes its column numbers and each row in
// lines of 22.
TEST_F(ViewFactorTest, TraceReportsTheSurfaceTable) {
  ZoneGeometryCounts.surfaces[1] = 23;
  std::string text = "*viewfactors\n*geom big.geo\n0 23 1\n";
  for (int i = 1; i <= 23; ++i) {
    for (int j = 1; j <= 23; ++j) text += (j == 23 ? "0.5 " : "0 ");
    text += "\n";
  }
  for (int i = 1; i <= 23; ++i) text += " sum\n";
  write_file(tmp.file("big.vwf"), text);
  ASSERT_EQ(read("big.vwf", 1), 0);
  std::string columns = "    ";
  std::string first = "  1 ";
  for (int j = 1; j <= 22; ++j) {
    columns += (j < 10 ? "    " : "   ") + std::to_string(j);
    first += " 0.00";
  }
  const std::string expected =
      " Black body view factors\n" + columns + "\n       23\n \n" + first + "\n  0.50\n";
  EXPECT_EQ(term.output().substr(0, expected.size()), expected);
}

}  // namespace
}  // namespace halv
