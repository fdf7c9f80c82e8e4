/*
 * Reads bidirectional optics files with BIOPTREAD and checks the values stored by angle, the
 * result tables derived from them, the status and the messages. The files come from a fixture or
 * are put together as text and written to a temporary folder. Angles run from -90 to 90 degrees in
 * steps of 5, which gives 37 cells each way. Sets with one value on the whole grid make the
 * derived results predictable by a short formula.
 */
#include <gtest/gtest.h>

#include <string>

#include "constructions/bsdf_file.h"
#include "halv_test.h"

namespace halv {
namespace {

using test::fixture;
using test::write_file;

constexpr int kUnit = 41;
// A constant on the whole grid sums to this share of itself, so a transmittance of 0.6 is expected
// as about 0.5996.
constexpr float kGridWeight = 0.99937f;  // the sums' approximation of a unit integral

// One set over the whole grid with the same values on every line.
std::string uniform_set(float u, const std::string& values) {
  // The resistances 0.04 and 0.13 are fixed here, and the tests repeat them in their formulas, so
  // both places have to change together.
  std::string text =
      "*start_set\n*Uvalue " + std::to_string(u) + "\n*Rexternal 0.04\n*Rinternal 0.13\n*data\n";
  // The loops give 37 by 37 lines, one for each cell, so no cell of the set is left without a
  // value.
  for (int h = -90; h <= 90; h += 5) {
    for (int v = -90; v <= 90; v += 5)
      text += std::to_string(h) + " " + std::to_string(v) + " " + values + "\n";
  }
  return text + "*end_set\n";
}

class BsdfFileTest : public test::HalvTest {
 protected:
  int read(const std::string& file) {
    // Messages of an earlier read are dropped, so a text found afterwards belongs to this file.
    term.clear_output();
    int ier = -99;
    BIOPTREAD(6, kUnit, file, ier);
    return ier;
  }
  int read_text(const std::string& text) {
    write_file(tmp.file("b.bsd"), text);
    return read(tmp.file("b.bsd"));
  }
  float result(int table, int t = 1, int s = 1) { return BidirectionalOptics.results(table, t, s); }
};

TEST_F(BsdfFileTest, AngleIndexTruncatesTowardZero) {
  const struct {
    // The index is the angle divided by 5, cut toward zero, plus 19. So 7 gives 1 + 19 = 20, -7
    // gives -1 + 19 = 18, and 4 shares cell 19 with 0.
    int degrees, index;
  } cases[] = {{-90, 1}, {0, 19}, {90, 37}, {7, 20}, {-7, 18}, {-5, 18}, {4, 19}};
  for (const auto& c : cases) EXPECT_EQ(biopt_angle_index(c.degrees), c.index) << c.degrees;
}

TEST_F(BsdfFileTest, FormatOneFileIsReadWholeWithoutResults) {
  ASSERT_EQ(read(fixture("constructions/bsdf_format1.bsd")), 0);
  const BidirectionalOpticsType& b = BidirectionalOptics;
  EXPECT_EQ(b.declared_types, 2);
  ASSERT_EQ(b.type_count, 2);
  EXPECT_EQ(b.type_name[1], "venetian_bli");
  EXPECT_EQ(b.type_name[2], "second");
  EXPECT_EQ(b.data_format, kBioptAbsAndDiffuse);
  EXPECT_EQ(b.layers[1], 2);
  EXPECT_EQ(b.sets[1], 2);
  EXPECT_EQ(b.direct_angles[1], 37);
  EXPECT_FLOAT_EQ(b.u_value(1, 1), 2.8f);
  EXPECT_FLOAT_EQ(b.r_internal(1, 1), 0.13f);
  EXPECT_FLOAT_EQ(b.visible_trans(1, 1), 0.6f);
  EXPECT_FLOAT_EQ(b.diffuse_trans(1, 1), 0.35f);
  EXPECT_FLOAT_EQ(b.diffuse_abs(1, 1, 2), 0.2f);
  EXPECT_FLOAT_EQ(b.u_value(1, 2), 1.5f);
  EXPECT_FLOAT_EQ(b.total_trans(1, 1, 19, 19), 0.7f);
  EXPECT_FLOAT_EQ(b.total_trans(1, 1, 20, 18), 0.6f);  // 7 and -7 degrees: the 5 and -5 cells
  // The arguments are type, set, layer and the two angle cells, so this is the second layer at 7
  // and -7 degrees.
  EXPECT_FLOAT_EQ(b.direct_abs(1, 1, 2, 20, 18), 0.06f);
  EXPECT_FLOAT_EQ(b.diffuse_part_trans(1, 1, 20, 18), 0.15f);
  EXPECT_FLOAT_EQ(b.direct_abs(1, 1, 1, 37, 37), 0.3f);
  EXPECT_FLOAT_EQ(b.diffuse_part_trans(1, 1, 37, 37),
                  0.05f);  // the blank line inside the data passed over
  // For this data format the values are stored but no results are derived, so each table stays at
  // 0.
  for (int table = 1; table <= kBioptResultTables; ++table) EXPECT_EQ(result(table), 0.0f);
}

TEST_F(BsdfFileTest, UniformGValueOnlyData) {
  ASSERT_EQ(read_text("*BIDIRECTIONAL\n*item blind\n*datatype Te_g_only\n*sets 1\n" +
                      uniform_set(2.0f, "0.6 0.7") + "*end_item\n*end_file\n"),
            0);
  const float t = kGridWeight * 0.6f;
  const float g = kGridWeight * 0.7f;
  for (int table : {kTransPositive, kTransNegative}) EXPECT_NEAR(result(table), t, 1e-4f);
  for (int table : {kGPositive, kGNegative}) EXPECT_NEAR(result(table), g, 1e-4f);
  EXPECT_EQ(result(kReflPositive), 0.0f);
  // This format has no reflectance, so half of what is not transmitted is taken as absorbed, here
  // about 0.2002.
  const float a = (1.0f - t) / 2.0f;
  const float n = g - t;
  // The resistance between the two faces is 1/U less the surface resistances: 0.5 - 0.04 - 0.13 =
  // 0.33.
  const float rg = 1.0f / 2.0f - 0.04f - 0.13f;
  // The inner share comes to about 0.127 and the outer one below to about 0.073. Together they
  // give back a, a quick check when either formula is changed.
  EXPECT_NEAR(result(kInnerAbsPositive), ((0.04f + rg + 0.13f) * n - 0.04f * a) / rg, 1e-4f);
  EXPECT_NEAR(result(kOuterAbsNegative), ((0.04f + rg) * a - (0.04f + rg + 0.13f) * n) / rg, 1e-4f);
}

TEST_F(BsdfFileTest, ZeroUValueAndEachTypesOwnSetCount) {
  // Type 2 declares one set but holds two: only the first gets results.
  ASSERT_EQ(read_text("*BIDIRECTIONAL\n*datatype Te_g_rho\n*item first\n*sets 1\n" +
                      uniform_set(0.0f, "0.5 0.6 0.2") + "*end_item\n*item second\n*sets 1\n" +
                      uniform_set(2.0f, "0.5 0.6 0.2") + uniform_set(2.0f, "0.5 0.6 0.2") +
                      "*end_item\n*end_file\n"),
            0);
  const float t = kGridWeight * 0.5f;
  const float rho = kGridWeight * 0.2f;
  // With a reflectance in the file the absorbed part is simply the rest, about 0.300, and no
  // halving is needed.
  const float a = 1.0f - t - rho;
  EXPECT_NEAR(result(kReflNegative), rho, 1e-4f);
  // Rg = -Re - Ri: the inward-flowing fraction drops out.
  EXPECT_NEAR(result(kInnerAbsPositive), 0.04f * a / 0.17f, 1e-4f);
  // With Rg at -0.17 the outer share is (0.04 - 0.17) a / -0.17, which is 0.13 a / 0.17. The inner
  // and outer shares again add up to a.
  EXPECT_NEAR(result(kOuterAbsPositive), 0.13f * a / 0.17f, 1e-4f);
  EXPECT_NEAR(result(kTransPositive, 2, 1), t, 1e-4f);
  // The data of the second set is stored, as the next check shows, but the declared count of one
  // limits the results.
  EXPECT_EQ(result(kTransPositive, 2, 2), 0.0f);
  EXPECT_FLOAT_EQ(BidirectionalOptics.total_trans(2, 2, 1, 1), 0.5f);
}

TEST_F(BsdfFileTest, EndsOfReading) {
  // A file that merely stops, before its end tag or inside the data, still counts as read with
  // status 0. A wrong heading, a value that cannot be read or more entries than the store takes
  // gives 1.
  const struct {
    const char* what;
    std::string text;
    int status;
    const char* message;
  } cases[] = {
      {"not bidirectional", "# other\n*CONSTRUCTIONS\n", 1,
       "does not contain bi-directional optical data."},
      {"empty file", "", 1, "does not contain bi-directional optical data."},
      {"no end tag", "*BIDIRECTIONAL\n*item a\n", 0, "Closing bi-directional file\n"},
      {"ends inside the data", "*BIDIRECTIONAL\n*item a\n*start_set\n*data\n0 0 0.5 0.1\n", 0,
       "Closing bi-directional file after *data."},
      // A value that cannot be read is passed over, but the file is not read.
      {"a value short",
       "*BIDIRECTIONAL\n*item a\n*start_set\n*data\n0 0 0.5\n*end_set\n*end_file\n", 1,
       "direct-to-diffuse transmittance"},
      {"a word for a number", "*BIDIRECTIONAL\n*item a\n*start_set\n*Uvalue high\n*end_file\n", 1,
       "U value"},
      {"17 layers", "*BIDIRECTIONAL\n*item a\n*layers 17\n", 1, "holds more layers than the 16"},
      {"21 types",
       [] {
         // One type more than the limit of 20, to reach the refusal and not just the last place;
         // the 41 sets below do the same for 40.
         std::string s = "*BIDIRECTIONAL\n";
         for (int i = 1; i <= 21; ++i) s += "*item t" + std::to_string(i) + "\n";
         return s;
       }(),
       1, "holds more types than the 20"},
      {"41 sets",
       "*BIDIRECTIONAL\n*item a\n" +
           [] {
             std::string s;
             for (int i = 1; i <= 41; ++i) s += "*start_set\n";
             return s;
           }(),
       1, "holds more sets than the 40"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read_text(c.text), c.status) << c.what;
    EXPECT_TRUE(said(c.message)) << c.what << "\n" << term.output();
  }
  EXPECT_EQ(read(tmp.file("missing.bsd")), 1);
}

TEST_F(BsdfFileTest, ValuesWithoutAPlaceInTheStoreArePassedOver) {
  ASSERT_EQ(
      read_text(
          "*BIDIRECTIONAL\n*Uvalue 3.0\n*layers 2\n*data\n0 0 0.4\n*end_set\n"
          "*item a\n*datatype Te_g_only\n*sets 1\n*start_set\n*data\n95 0 0.9 0.9\n0 0 0.3 0.4\n"
          "*end_set\n*unknown_tag\n*item never\n"),
      0);
  // The values ahead of the first "*item" belong to no type, and 95 degrees lies outside the grid,
  // so the line at 0, 0 with 0.3 is the one that must be found.
  const BidirectionalOpticsType& b = BidirectionalOptics;
  EXPECT_EQ(b.type_count, 1);  // the unknown tag ended the reading
  EXPECT_FLOAT_EQ(b.total_trans(1, 1, 19, 19), 0.3f);
  EXPECT_NE(term.output().find("*Uvalue outside a set is ignored."), std::string::npos);
  EXPECT_NE(term.output().find("WARNING"), std::string::npos);  // 95 degrees
  EXPECT_GT(result(kTransPositive), 0.0f);  // results derived at the unknown tag
}

}  // namespace
}  // namespace halv
