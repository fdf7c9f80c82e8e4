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

using test::fixture;
using test::HalvTest;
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
    EXPECT_EQ(term.output(),
              " Scanning : office.geo\n Scanning : store.geo\n End of conversion.\n");
  }
}

TEST_F(ThfWriter, OtherFormatWritesNothing) {
  test::load_export_model("Thf", tmp.file("out.thf"));
  term.clear_output();
  HALV_EXPECT_STOP(THFWRT(1), 0);
  EXPECT_EQ(read_file(tmp.file("out.thf")), "");
  EXPECT_EQ(term.output(), "");
}

// THF's reader takes the vertex count by its two columns: a zone of 99
// vertices fills them, one of 100 cannot be written and the export is
// refused, the earlier file left as it was.
TEST_F(ThfWriter, CountsBeyondTheirFieldAreRefused) {
  const auto zone = [](int vertices) {
    std::string geo =
        "*Geometry 1.1,GEN,big # tag version, format, zone name\n"
        "*date Tue Apr  2 11:00:00 2024\nmany vertices\n";
    for (int v = 1; v <= vertices; ++v) {
      geo +=
          "*vertex," + std::to_string(v) + ".00000,0.00000," + std::to_string(v % 2) + ".00000\n";
    }
    return geo +
           "*edges,4,1,2,4,3\n*surf,s,VERT,-,-,-,wall,OPAQUE,EXTERIOR,000,000\n"
           "*insol,3,0,0,0\n*shad_calc,none\n*insol_calc,none\n*base_list,0,0,0\n";
  };
  struct Case {
    int vertices;
    int stop;
    const char* written;  // the file's start, or the message's end
  };
  const Case cases[] = {
      {99, 0, "YIN 99\n   1.0000   0.0000   1.0000\n"},
      {100, 1,
       "\nThe model cannot be exported to earlier.thf: the vertex count 100 of zone big does not "
       "fit its\nfield I2 in the THF file (limits -9 and 99).\nmorphel_error model_too_large\n"},
  };
  for (const Case& c : cases) {
    reset_all_stores();
    test::write_file("big.geo", zone(c.vertices));
    ModelSize.zones = 1;
    ZoneFileNames.geometry[1] = "big.geo";
    OutputFormat.format = "THF";
    test::write_file("earlier.thf", "earlier\n");
    ASSERT_EQ(open_unit_replacing(ConverterUnits.output, "earlier.thf", UnitOpen{}), 0);
    term.clear_output();
    HALV_EXPECT_STOP(THFWRT(0), c.stop);
    if (c.stop == 0) {
      const std::string thf = read_file("earlier.thf");
      EXPECT_TRUE(thf.starts_with(c.written)) << thf.substr(0, 80);
      EXPECT_NE(
          thf.find("\n  99.0000   0.0000   1.0000\n0 \n 1\n1 wall    \n  4    1   2   4   3\n"),
          std::string::npos);
    } else {
      EXPECT_TRUE(term.output().ends_with(c.written)) << term.output();
      EXPECT_EQ(read_file("earlier.thf"), "earlier\n");
    }
  }
}

}  // namespace
}  // namespace halv
