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

// The counts are read by their columns: a zone of 100 vertices (or
// surfaces) or more cannot be written, and the export is refused, the
// earlier file left as it was. 99 still fit.
TEST_F(ThfWriter, CountsBeyondTheirFieldsRefuseTheExport) {
  for (const int vertices : {99, 101}) {
    reset_all_stores();
    std::string geo = "*Geometry 1.1,GEN,big # tag version, format, zone name\n"
                      "*date Tue Apr  2 11:00:00 2024\nmany vertices\n";
    for (int v = 1; v <= vertices; ++v) {
      geo += "*vertex," + std::to_string(v) + ".00000,0.00000," + std::to_string(v % 2) + ".00000\n";
    }
    geo += "*edges,4,1,2,4,3\n*surf,s,VERT,-,-,-,wall,OPAQUE,EXTERIOR,000,000\n"
           "*insol,3,0,0,0\n*shad_calc,none\n*insol_calc,none\n*base_list,0,0,0\n";
    test::write_file("big.geo", geo);
    test::write_file("big.thf", "earlier\n");
    ModelSize.zones = 1;
    ZoneFileNames.geometry[1] = "big.geo";
    OutputFormat.format = "THF";
    ASSERT_EQ(open_unit_replacing(ConverterUnits.output, "big.thf", UnitOpen{}), 0);
    term.clear_output();
    if (vertices == 99) {
      HALV_EXPECT_STOP(THFWRT(0), 0);
      EXPECT_TRUE(read_file("big.thf").starts_with("YIN 99\n   1.0000   0.0000   1.0000\n"));
      continue;
    }
    HALV_EXPECT_STOP(THFWRT(0), 1);
    EXPECT_EQ(term.output(),
              " Scanning : big.geo\nThe model cannot be exported to big.thf: the vertex count 101 of zone big "
              "does not fit its field\nI2 in the THF file (limits -9 and 99).\nmorphel_error model_too_large\n");
    EXPECT_EQ(read_file("big.thf"), "earlier\n");
  }
}

}  // namespace
}  // namespace halv
