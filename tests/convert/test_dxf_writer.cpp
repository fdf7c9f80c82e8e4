// The model as a DXF drawing and as the viewer file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "common/format.h"
#include "common/program_stop.h"
#include "convert/command_line.h"
#include "convert/converters.h"
#include "convert/dxf_writer.h"
#include "model/model_description.h"
#include "export_model.h"
#include "geometry/geometry_reader.h"
#include "model/geometry_stores.h"
#include "halv_test.h"

namespace halv {
namespace {

using test::fixture;
using test::HalvTest;
using test::read_file;

struct GoldenCase {
  const char* format;
  int obstructions;
  const char* golden;
};

class ModelExport : public HalvTest, public ::testing::WithParamInterface<GoldenCase> {};

// Byte-exact files for the two-zone model; with obstructions the store
// room's blocks become inserts of the unit box (DXF) or bodies (viewer).
TEST_P(ModelExport, WritesTheGoldenFile) {
  const GoldenCase& c = GetParam();
  test::load_export_model(c.format, tmp.file("out"));
  term.clear_output();
  HALV_EXPECT_STOP(DXFWRT(c.obstructions), 0);
  EXPECT_EQ(read_file(tmp.file("out")), read_file(fixture(std::string("convert/") + c.golden)));
  EXPECT_EQ(term.output(), " Scanning : office.geo\n Scanning : store.geo\n End of conversion.\n");
}

INSTANTIATE_TEST_SUITE_P(Forms, ModelExport,
                         ::testing::Values(GoldenCase{"dxf", 1, "model_obs.dxf"},
                                           GoldenCase{"dxf", 0, "model.dxf"},
                                           GoldenCase{"viewer", 1, "model_obs.gen"},
                                           GoldenCase{"viewer", 0, "model.gen"}));

class DxfWriter : public HalvTest {};

TEST_F(DxfWriter, ModelWithoutZones) {
  UnitOpen how;
  how.status = UnitStatus::Replace;
  OutputFormat.format = "dxf";
  ASSERT_EQ(open_unit(2, tmp.file("empty.dxf"), how), 0);
  HALV_EXPECT_STOP(DXFWRT(1), 0);
  const std::string dxf = read_file(tmp.file("empty.dxf"));
  // Layers 0 and 1 only, the unit box asked for, no entity.
  EXPECT_NE(dxf.find("LAYER\n  2\n1\n 70\n    64\n 62\n     7\n  6\nCONTINUOUS\n  0\nENDTAB\n"),
            std::string::npos);
  EXPECT_NE(dxf.find("BLOCK\n  8\n0\n  2\nOBSTRUCTION\n"), std::string::npos);
  EXPECT_TRUE(
      dxf.ends_with("ENDBLK\n  8\n0\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n  0\n"
                    "ENDSEC\n  0\nEOF\n"));

  OutputFormat.format = "viewer";
  ASSERT_EQ(open_unit(2, tmp.file("empty.gen"), how), 0);
  HALV_EXPECT_STOP(DXFWRT(1), 0);
  EXPECT_EQ(read_file(tmp.file("empty.gen")), "");
}

// Only an optics name of exactly TRAN, CFC or CFC2 puts a surface on the
// zone's "TRN_" layer; its vertices stay on the zone's layer.
TEST_F(DxfWriter, TransparentLayerNeedsTheWholeOpticsName) {
  test::load_export_model("dxf", tmp.file("out.dxf"));
  std::string office = read_file("office.geo");
  office.replace(office.find(",TRAN,"), 6, ",TRANSLUCENT,");
  test::write_file("office.geo", office);
  HALV_EXPECT_STOP(DXFWRT(0), 0);
  const std::string dxf = read_file(tmp.file("out.dxf"));
  EXPECT_EQ(dxf.find("POLYLINE\n  8\nTRN_OFFICE\n"), std::string::npos);
  EXPECT_NE(dxf.find("LAYER\n  2\nTRN_OFFICE\n"), std::string::npos);  // the zone's file flag
}

// A vertex's coordinates in millimetres in their F10.1 fields, as fmt_F
// writes them: halfway tenths to even, a negative value rounding to zero
// keeps its sign, and the widest values fill the field (10**7 mm) or, past
// it, are written whole after a blank.
TEST_F(DxfWriter, VertexCoordinatesInMillimetreFields) {
  struct Case {
    const char* metres[3];
    const char* written[3];
  };
  const Case cases[] = {
      {{"0.00025", "0.00075", "-0.00004"}, {"       0.2", "       0.8", "      -0.0"}},
      {{"1.23455", "-0.00005", "0.0000001"}, {"    1234.6", "      -0.0", "       0.0"}},
      // -9999999.9 mm is -10**7 in single precision.
      {{"-9999.9999", "9999.99996", "20000"}, {" -10000000.0", "10000000.0", "20000000.0"}},
      {{"-12345.678", "9999.9", "-530000"}, {" -12345678.0", " 9999900.0", " -530000000.0"}},
  };
  for (const Case& c : cases) {
    test::load_export_model("dxf", tmp.file("out.dxf"));
    std::string office = read_file("office.geo");
    const std::string first = "*vertex,0.00000,0.00000,0.00000";
    office.replace(office.find(first), first.size(),
                   std::string("*vertex,") + c.metres[0] + "," + c.metres[1] + "," + c.metres[2]);
    test::write_file("office.geo", office);
    HALV_EXPECT_STOP(DXFWRT(0), 0);
    std::string expected = "VERTEX\n  8\nOFFICE\n";
    for (int k = 0; k < 3; ++k)
      expected += " " + std::to_string(k + 1) + "0\n" + c.written[k] + "\n";
    expected += " 70\n    32\n  0\n";
    EXPECT_NE(read_file(tmp.file("out.dxf")).find(expected), std::string::npos) << expected;
  }
}

// An insert's point, scales and rotation too wide for their F9.1 fields are
// written whole; the viewer file, read by columns, refuses such a block
// instead, naming the corner of its body that does not fit.
TEST_F(DxfWriter, ObstructionsTooWideForTheirFields) {
  test::load_export_model("dxf", tmp.file("out.dxf"));
  std::string store = read_file("store.geo");
  const std::string hedge = "*obs,6.0000,1.0000,0.0000,2.5000,0.5000,3.0000,30.00,";
  store.replace(store.find(hedge), hedge.size(), "*obs,12000.0,1.0,0.0,2.5,-10000,3.0,1e7,");
  test::write_file("store.geo", store);
  HALV_EXPECT_STOP(DXFWRT(1), 0);
  EXPECT_NE(
      read_file(tmp.file("out.dxf"))
          .find("INSERT\n  8\nOBS_STORE_A\n  2\nOBSTRUCTION\n 10\n 12000000.0\n 20\n   1000.0\n"
                " 30\n      0.0\n 41\n   2500.0\n 42\n -10000000.0\n 43\n   3000.0\n"
                " 50\n 10000000.0\n  0\n"),
      std::string::npos);

  // As the driver opens it: the new file replaces the earlier one when whole.
  test::load_export_model("viewer", tmp.file("out.gen"));
  test::write_file("store.geo", store);
  abandon_unit(ConverterUnits.output);
  test::write_file("earlier.gen", "earlier\n");
  ASSERT_EQ(open_unit_replacing(ConverterUnits.output, "earlier.gen", UnitOpen{}), 0);
  term.clear_output();
  HALV_EXPECT_STOP(DXFWRT(1), 1);
  EXPECT_TRUE(term.output().ends_with(
      "\nThe model cannot be exported to earlier.gen: the X co-ordinate 12000.0000 of corner 1 of\n"
      "obstruction block hedge of zone store$a does not fit its field F9.4 in the viewer file "
      "(limits\n"
      "-999.9999 and 9999.9999).\nmorphel_error model_too_large\n"))
      << term.output();
  EXPECT_EQ(read_file("earlier.gen"), "earlier\n");
}

TEST(LayerNames, CapitalsAndSafeCharacters) {
  struct Case {
    const char* name;
    const char* upper;
  };
  const Case cases[] = {
      {"ab$c", "AB_C        "},
      {"OFFICE_2", "OFFICE_2    "},
      {"hall-1.b", "HALL-1.B    "},
      // Characters a DXF layer name cannot hold.
      {"a/b:c<d>e", "A_B_C_D_E   "},
      {"x*y?z|w=v", "X_Y_Z_W_V   "},
      {"long_zone_name_x", "LONG_ZONE_NA"},
  };
  for (const Case& c : cases) {
    std::string upper = "junk";
    DXFUPNAME(c.name, upper);
    EXPECT_EQ(upper, c.upper) << c.name;
  }
}

TEST(LineAzimuth, AzimuthAndElevation) {
  float azimuth = 0.0f;
  float elevation = 0.0f;
  LINEAZEL(0, 0, 0, 1, 1, 0, azimuth, elevation);
  EXPECT_NEAR(azimuth, 45.0f, 1e-4f);
  EXPECT_NEAR(elevation, 0.0f, 1e-4f);
  LINEAZEL(1, 0, 0, 0, 1, 0, azimuth, elevation);  // single-argument arctangent
  EXPECT_NEAR(azimuth, -45.0f, 1e-4f);
  LINEAZEL(2, 0, 0, 2.0005f, 3, 3, azimuth, elevation);
  EXPECT_NEAR(azimuth, 90.0f, 1e-4f);
  EXPECT_NEAR(elevation, 45.0f, 1e-3f);
  LINEAZEL(1, 1, 1, 1, 1, 1, azimuth, elevation);
  EXPECT_EQ(elevation, 0.0f);
}

// An outside DXF reader reads the file (also with a zone name that is no
// valid layer name as it stands) and finds the layers, one closed polyline per surface
// and every vertex in millimetres.
TEST_F(DxfWriter, ReadsBackWithEzdxf) {
  if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "python3-ezdxf is not installed";
  }
  test::load_export_model("dxf", tmp.file("model.dxf"));
  // A zone name holding characters that a layer name cannot hold.
  std::string store = read_file("store.geo");
  store.replace(store.find("store$a"), 7, "st/re:a");
  test::write_file("store.geo", store);
  int status = 0;
  GEOREAD(19, "store.geo", 2, 1, 6, status);
  HALV_EXPECT_STOP(DXFWRT(1), 0);
  test::write_file(tmp.file("read.py"),
                   "import sys, ezdxf\n"
                   "doc = ezdxf.readfile(sys.argv[1])\n"
                   "print('errors', len(doc.audit().errors))\n"
                   "names = (l.dxf.name for l in doc.layers if l.dxf.name != 'Defpoints')\n"
                   "print('layers', ' '.join(sorted(names)))\n"
                   "for e in doc.modelspace():\n"
                   "    if e.dxftype() == 'POLYLINE':\n"
                   "        pts = ' '.join('%.1f,%.1f,%.1f' % tuple(v.dxf.location)\n"
                   "                       for v in e.vertices)\n"
                   "        print('polyline', e.dxf.layer, int(e.is_closed), pts)\n"
                   "    elif e.dxftype() == 'INSERT':\n"
                   "        print('insert', e.dxf.layer, e.dxf.name, '%.1f' % e.dxf.xscale)\n");
  const std::string command = "/usr/bin/python3 '" + tmp.file("read.py") + "' '" +
                              tmp.file("model.dxf") + "' > '" + tmp.file("read.txt") + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << read_file(tmp.file("read.txt"));

  std::ostringstream expected;
  // ezdxf adds its own "Defpoints" layer on reading.
  expected << "errors 0\nlayers 0 1 OBS_ST_RE_A OFFICE ST_RE_A TRN_OFFICE\n";
  for (int z = 1; z <= 2; ++z) {
    GEOREAD(19, ZoneFileNames.geometry[z], z, 1, 6, status);
    const char* layer = z == 1 ? "OFFICE" : "ST_RE_A";
    if (z == 2) {
      expected << "insert OBS_ST_RE_A OBSTRUCTION 2500.0\n"
               << "insert OBS_ST_RE_A OBSTRUCTION 1000.0\n";
    }
    const CurrentZoneGeometryType& g = CurrentZoneGeometry;
    for (int s = 1; s <= g.surface_count; ++s) {
      expected << "polyline " << (z == 1 && s == 2 ? "TRN_" : "") << layer << " 1";
      for (int j = 1; j <= g.vertices_per_surface[s]; ++j) {
        const int v = g.vertex_list(s, j);
        char point[64];
        std::snprintf(point, sizeof point, " %.1f,%.1f,%.1f", g.x[v] * 1000.0, g.y[v] * 1000.0,
                      g.z[v] * 1000.0);
        expected << point;
      }
      expected << "\n";
    }
  }
  EXPECT_EQ(read_file(tmp.file("read.txt")), expected.str());
}

}  // namespace
}  // namespace halv
