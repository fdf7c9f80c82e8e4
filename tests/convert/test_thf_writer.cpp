// The model as a THF file.
#include <gtest/gtest.h>

#include <string>

#include "common/program_stop.h"
#include "common/run_stores.h"
#include "common/store_reset.h"
#include "common/units.h"
#include "convert/command_line.h"
#include "convert/converters.h"
#include "model/conversion_stores.h"
#include "model/model_description.h"
#include "export_model.h"
#include "halv_test.h"

namespace halv {
namespace {

using test::HalvTest;
using test::fixture;
using test::read_file;

class ThfWriter : public HalvTest {};

// Byte-exact files for the two-zone model: construction names cut or padded
// to 8 characters, and with obstructions one eight-cornered block per
// obstruction block carrying its material name.
TEST_F(ThfWriter, WritesTheGoldenFiles) {
  struct Case {
    const char* format;
    int obstructions;
    const char* golden;
  };
  for (const Case& c : {Case{"THF", 1, "model_obs.thf"}, Case{"thf", 0, "model.thf"}}) {
    reset_all_stores();
    test::load_export_model(c.format, tmp.file("out.thf"));
    term.clear_output();
    HALV_EXPECT_STOP(THFWRT(c.obstructions), 0);
    EXPECT_EQ(read_file(tmp.file("out.thf")),
              read_file(fixture(std::string("convert/") + c.golden)))
        << c.golden;
    EXPECT_EQ(term.output(), " Scanning : office.geo\n Scanning : store.geo\n End of conversion.\n");
  }
}

TEST_F(ThfWriter, OtherFormatWritesNothing) {
  test::load_export_model("Thf", tmp.file("out.thf"));
  term.clear_output();
  HALV_EXPECT_STOP(THFWRT(1), 0);
  EXPECT_EQ(read_file(tmp.file("out.thf")), "");
  EXPECT_EQ(term.output(), "");
}

// A zone of 100 vertices or more keeps its whole count, so that a reader
// still knows how many vertex lines follow.
TEST_F(ThfWriter, LargeCountsAreWrittenWhole) {
  std::string geo = "*Geometry 1.1,GEN,big # tag version, format, zone name\n"
                    "*date Tue Apr  2 11:00:00 2024\nmany vertices\n";
  for (int v = 1; v <= 101; ++v) {
    geo += "*vertex," + std::to_string(v) + ".00000,0.00000," + std::to_string(v % 2) + ".00000\n";
  }
  geo += "*edges,4,1,2,4,3\n*surf,s,VERT,-,-,-,wall,OPAQUE,EXTERIOR,000,000\n"
         "*insol,3,0,0,0\n*shad_calc,none\n*insol_calc,none\n*base_list,0,0,0\n";
  test::write_file("big.geo", geo);
  ModelSize.zones = 1;
  ZoneFileNames.geometry[1] = "big.geo";
  OutputFormat.format = "THF";
  UnitOpen how;
  how.status = UnitStatus::Replace;
  ASSERT_EQ(open_unit(ConverterUnits.output, tmp.file("big.thf"), how), 0);
  HALV_EXPECT_STOP(THFWRT(0), 0);
  const std::string thf = read_file(tmp.file("big.thf"));
  EXPECT_TRUE(thf.starts_with("YIN 101\n   1.0000   0.0000   1.0000\n")) << thf.substr(0, 80);
  EXPECT_NE(thf.find("\n 101.0000   0.0000   1.0000\n0 \n 1\n1 wall    \n  4    1   2   4   3\n"),
            std::string::npos);
}

}  // namespace
}  // namespace halv
