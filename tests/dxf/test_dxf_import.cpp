// A model made from a drawing: the configuration head, the zone geometry
// files and the import of whole drawings.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/feedback.h"
#include "common/program_stop.h"
#include "common/run_stores.h"
#include "common/store_reset.h"
#include "common/units.h"
#include "config/model_reset.h"
#include "constructions/zone_transparent.h"
#include "dxf/cfg_from_dxf.h"
#include "dxf/dxf_import.h"
#include "dxf/dxf_reading.h"
#include "dxf/geometry_from_dxf.h"
#include "dxf/zone_read_back.h"
#include "model/conversion_stores.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "tests/support/halv_test.h"

namespace halv {
namespace {

using test::HalvTest;
using test::read_file;
using test::write_file;

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

bool has_line(const std::vector<std::string>& lines, const std::string& line) {
  for (const std::string& l : lines)
    if (l == line) return true;
  return false;
}

void open_output(const std::string& path) {
  UnitOpen how;
  how.status = UnitStatus::Replace;
  ASSERT_EQ(open_unit(ConverterUnits.output, path, how), 0);
}

class ConfigFromDrawing : public HalvTest {};

TEST_F(ConfigFromDrawing, HeadOfANewModel) {
  CLRMODEL();
  ModelConfigFile.name = "plan.cfg";
  ModelTitle.title = "Translation from AutoCAD";
  ModelDatabases.flag[kMaterialsDb] = kDbStandard;
  ModelDatabases.name[kMaterialsDb] = "material.db";
  ModelDatabases.flag[kMultilayerDb] = 5;  // no location: no line
  ModelDatabases.name[kMultilayerDb] = "multicon.db";
  ModelDatabases.name[kWeatherDb] = "clm67";
  open_output(tmp.file("plan.cfg"));
  int status = 9;
  MKCFGDXF("plan.cfg", status);
  close_unit(ConverterUnits.output);
  EXPECT_EQ(status, 0);

  const std::vector<std::string> cfg = split_lines(read_file(tmp.file("plan.cfg")));
  ASSERT_GE(cfg.size(), 4u);
  EXPECT_EQ(cfg[0], "* CONFIGURATION3.0");
  EXPECT_EQ(cfg[2], "# plan.cfg");
  EXPECT_EQ(cfg[3].substr(0, 6), "*date ");
  EXPECT_EQ(cfg[3].substr(30), "  # latest file modification ");
  // A new model takes its root name from the configuration's name.
  EXPECT_TRUE(has_line(cfg, "*root plan"));
  EXPECT_TRUE(has_line(cfg, "*zonpth " + std::string(ModelFolders.zones) +
                                std::string(24 - ModelFolders.zones.size(), ' ') +
                                "  # path to zones"));
  EXPECT_TRUE(has_line(cfg, "*indx    1 # Building only"));
  EXPECT_TRUE(has_line(cfg, "*stdmat  material.db"));
  EXPECT_TRUE(has_line(cfg, "*clm  clm67"));
  for (const std::string& line : cfg) {
    for (const char* absent :
         {"*mlc", "*stdmlc", "*gref", "*ctl ", "*contents", "*img ", "*pmorphel"}) {
      EXPECT_NE(line.rfind(absent, 0), 0u) << line;
    }
  }
  EXPECT_TRUE(has_line(
      cfg, "*year  " + std::string(4 - std::to_string(SimulationOptions.year).size(), ' ') +
               std::to_string(SimulationOptions.year) + " # assessment year"));
  ASSERT_GE(cfg.size(), 2u);
  EXPECT_EQ(cfg[cfg.size() - 2], "* Building");
  EXPECT_EQ(cfg.back(), "Translation from AutoCAD");
  // The registration-stage model became a zones-only model.
  EXPECT_EQ(ConfigurationType.type, kBuildingOnly);
  EXPECT_EQ(SurfaceConnections.file, "plan.cnn");
}

// The configuration's reader takes words: the values of a model read before
// the import that fill their fields or are too wide for them are written
// apart from the one before, and read back as they were.
TEST_F(ConfigFromDrawing, ValuesPastTheirFieldsReadBackAsWords) {
  CLRMODEL();
  ModelConfigFile.name = "plan.cfg";
  SiteLocation.latitude = -89.5f;     // fills F7.3
  SiteLocation.longitude = -120.25f;  // too wide for F7.3
  SiteLocation.exposure = 8;
  SiteLocation.ground_reflectance = 10.5f;  // fills F6.3
  SiteLocation.sky_view = 1000.5f;          // fills F8.3
  SiteLocation.ground_view = -999.5f;       // fills F8.3
  SiteLocation.building_view = 0.25f;
  GroundReflectance.model = kSimpleReflectance;
  GroundReflectance.monthly[1] = 10.5f;  // too wide for F5.3
  GroundReflectance.snow = 0.75f;
  GroundReflectance.snow_days[1] = 100;  // too wide for I2
  SimulationOptions.year = 12345;        // too wide for I4
  EnergyFactors.given = 1;
  EnergyFactors.primary[1] = 10.5f;         // fills F6.3
  EnergyFactors.primary[2] = -10.5f;        // too wide for F6.3
  EnergyFactors.emission(1, 1) = 12345.5f;  // fills F9.3
  EnergyFactors.emission(1, 2) = -1234.5f;  // fills F9.3
  open_output(tmp.file("plan.cfg"));
  int status = 9;
  MKCFGDXF("plan.cfg", status);
  close_unit(ConverterUnits.output);
  const std::vector<std::string> cfg = split_lines(read_file(tmp.file("plan.cfg")));
  // The numbers of the line that holds `mark` (its keyword, or its
  // comment): the words after a keyword and before the comment.
  const auto numbers = [&cfg](const std::string& mark) {
    std::vector<float> found;
    for (const std::string& line : cfg) {
      if (line.find(mark) == std::string::npos) continue;
      std::istringstream words(line.substr(0, line.find('#')));
      if (line.front() == '*') words.ignore(line.size(), ' ');
      for (float v = 0; words >> v;) found.push_back(v);
    }
    return found;
  };
  EXPECT_TRUE(has_line(cfg, "-89.500   -120.250   # Latitude & Longitude diff"));
  EXPECT_EQ(numbers("# Latitude"), (std::vector<float>{-89.5f, -120.25f}));
  EXPECT_EQ(numbers("# Site exposure"), (std::vector<float>{8, 10.5f}));
  EXPECT_EQ(numbers("# views to sky"), (std::vector<float>{1000.5f, -999.5f, 0.25f}));
  const std::vector<float> gref = numbers("*gref ");
  ASSERT_EQ(gref.size(), 14u);
  EXPECT_EQ(gref[0], 2.0f);
  EXPECT_EQ(gref[1], 10.5f);
  EXPECT_EQ(gref[13], 0.75f);
  EXPECT_EQ(numbers("*snow").size(), 12u);
  EXPECT_EQ(numbers("*snow").front(), 100.0f);
  EXPECT_EQ(numbers("*year"), (std::vector<float>{12345}));
  EXPECT_EQ(numbers("*pmorphel "), (std::vector<float>{10.5f, -10.5f, 1, 1, 1, 1}));
  EXPECT_EQ(numbers("*htemis "), (std::vector<float>{12345.5f, -1234.5f, 0.0f}));
}

class ZoneGeometryFromDrawing : public HalvTest {};

TEST_F(ZoneGeometryFromDrawing, EmptyZoneStillGetsACompleteFile) {
  ZoneNames.name[1] = "Empty";
  ZoneNames.name_length[1] = 5;
  int status = 9;
  DXFZONEGEO(11, 1, "empty.geo", status);
  close_unit(11);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(read_file(tmp.file("empty.geo")),
            "# geometry of Empty defined in: empty.geo\n"
            "GEN Empty Empty was imported from DXF  # type, name, descr\n"
            "       0       0   0.000    # vertices, surfaces, rotation angle\n"
            "#  X co-ord, Y co-ord, Z co-ord \n"
            "# no of vert & list of associated vert\n"
            "# unused index\n"
            " \n"
            "# surfaces indentation (m)\n"
            " \n"
            "  3 0 0 0  # def insolation distribution\n"
            "# surface attributes follow: \n"
            "# id  surface      geom  loc/  mlc db       environment\n"
            "# no  name         type  posn  name         other side\n"
            "# base\n"
            "  0  0  0  0  0  0      1.00 1\n");
  EXPECT_EQ(ZoneBaseAreas.area[1], 1.0f);
  EXPECT_EQ(ZoneBaseAreas.source[1], 1);
}

TEST_F(ZoneGeometryFromDrawing, ManySurfacesNamesTypesAndLongLists) {
  constexpr int z = 2;
  ZoneNames.name[z] = "Hall";
  ZoneNames.name_length[z] = 4;
  ZoneGeometryCounts.surfaces[z] = kMaxSurfaces;
  ZoneGeometryCounts.vertices[z] = 3;
  for (int v = 1; v <= 3; ++v) ZoneGeometryStore.x(z, v) = static_cast<float>(v) * 1.5f;
  for (int s = 1; s <= kMaxSurfaces; ++s) {
    ZoneGeometryStore.vertices_per_surface(z, s) = 3;
    for (int k = 1; k <= 3; ++k) ZoneGeometryStore.vertex_list(z, s, k) = k;
  }
  ZoneTmcData.index(z, 2) = 1;
  int status = 9;
  DXFZONEGEO(11, z, "hall.geo", status);
  close_unit(11);
  EXPECT_EQ(status, 0);
  const std::vector<std::string> geo = split_lines(read_file(tmp.file("hall.geo")));
  EXPECT_TRUE(has_line(geo, "    1.50000    0.00000    0.00000"));
  EXPECT_TRUE(has_line(geo, "   3   1,   2,   3,"));
  EXPECT_TRUE(has_line(geo, "  1, Surf-1        OPAQ  UNKN  UNKNOWN      UNKNOWN"));
  EXPECT_TRUE(has_line(geo, "  2, Surf-2        TRAN  UNKN  UNKNOWN      UNKNOWN"));
  EXPECT_TRUE(has_line(geo, " 10, Surf-10       OPAQ  UNKN  UNKNOWN      UNKNOWN"));
  EXPECT_TRUE(has_line(geo, "120, Surf-120      OPAQ  UNKN  UNKNOWN      UNKNOWN"));

  // The indentation list runs over several lines, each with a leading blank.
  std::size_t at = 0;
  while (geo[at] != "# surfaces indentation (m)") ++at;
  int entries = 0;
  int list_lines = 0;
  for (++at; geo[at].rfind("  3 0 0 0", 0) != 0; ++at) {
    ++list_lines;
    EXPECT_EQ(geo[at][0], ' ');
    EXPECT_LE(geo[at].size(), 249u);
    std::istringstream items(geo[at]);
    // A line that stops short keeps the comma after its last entry.
    for (std::string item; std::getline(items, item, ',');) {
      const std::size_t first = item.find_first_not_of(' ');
      if (first == std::string::npos) continue;
      EXPECT_EQ(item.substr(first), "0.00");
      ++entries;
    }
  }
  EXPECT_GT(list_lines, 1);
  EXPECT_EQ(entries, kMaxSurfaces);
}

TEST_F(ZoneGeometryFromDrawing, FileThatCannotBeOpenedGivesStatus1) {
  ZoneNames.name[1] = "Hall";
  ZoneNames.name_length[1] = 4;
  int status = 0;
  DXFZONEGEO(11, 1, "no/such/folder/hall.geo", status);
  EXPECT_EQ(status, 1);
  EXPECT_NE(term.output().find("ERROR opening or writing halvetra zone geom file."),
            std::string::npos);
}

// The read-back of a zone file the import wrote, beside the name it is to
// take.
class ZoneReadBack : public HalvTest {
 protected:
  // Zone 1: the corners of a box of 1 m and the first `faces` of its six
  // faces, then, with `tiny`, a triangle of 0.5 mm^2 on its floor.
  void make_zone(int faces, bool tiny = false) {
    ZoneNames.name[1] = "Room";
    ZoneNames.name_length[1] = 4;
    ZoneGeometryStoreType& g = ZoneGeometryStore;
    const float corners[11][3] = {{0, 0, 0},       {1, 0, 0},         {1, 1, 0},        {0, 1, 0},
                                  {0, 0, 1},       {1, 0, 1},         {1, 1, 1},        {0, 1, 1},
                                  {0.5f, 0.5f, 0}, {0.501f, 0.5f, 0}, {0.5f, 0.501f, 0}};
    const int box[6][4] = {{1, 4, 3, 2}, {5, 6, 7, 8}, {1, 2, 6, 5},
                           {2, 3, 7, 6}, {3, 4, 8, 7}, {4, 1, 5, 8}};
    const int vertices = tiny ? 11 : 8;
    for (int v = 1; v <= vertices; ++v) {
      g.x(1, v) = corners[v - 1][0];
      g.y(1, v) = corners[v - 1][1];
      g.z(1, v) = corners[v - 1][2];
    }
    for (int s = 1; s <= faces; ++s) {
      g.vertices_per_surface(1, s) = 4;
      for (int k = 1; k <= 4; ++k) g.vertex_list(1, s, k) = box[s - 1][k - 1];
    }
    if (tiny) {
      g.vertices_per_surface(1, faces + 1) = 3;
      for (int k = 1; k <= 3; ++k) g.vertex_list(1, faces + 1, k) = 8 + k;
    }
    ZoneGeometryCounts.vertices[1] = vertices;
    ZoneGeometryCounts.surfaces[1] = faces + (tiny ? 1 : 0);
  }
  void write_zone(const std::string& name) {
    int status = 9;
    DXFZONEGEO(11, 1, name, status);
    close_unit(11);
    ASSERT_EQ(status, 0);
  }
};

TEST_F(ZoneReadBack, OnlyARefusedFileIsReportedUnderTheNameItWouldTake) {
  // A zone of one surface: the reader's failure names room.geo, not the
  // new file beside it that it read.
  make_zone(1);
  EXPECT_FALSE(reader_takes_zone_file(1));
  write_zone("room.geo.Ab12Cd");
  EXPECT_FALSE(zone_file_read_back(1, "room.geo.Ab12Cd", "room.geo"));
  EXPECT_NE(term.output().find("FAILURE: in room.geo:        8       1   0.000\n"),
            std::string::npos)
      << term.output();
  EXPECT_EQ(term.output().find("Ab12Cd"), std::string::npos);
  // A whole box with a tiny face: the reader warns of the face, and takes
  // the file; nothing is shown.
  term.clear_output();
  make_zone(6, true);
  EXPECT_TRUE(reader_takes_zone_file(1));
  write_zone("room.geo.Ef34Gh");
  EXPECT_TRUE(zone_file_read_back(1, "room.geo.Ef34Gh", "room.geo"));
  EXPECT_EQ(term.output(), "");
  // What follows reaches the terminal again.
  write_line(kOutputUnit, "after");
  EXPECT_EQ(term.output(), "after\n");
}

TEST_F(ZoneReadBack, ZonesTakenByTheirCountsAlone) {
  make_zone(6);
  EXPECT_TRUE(reader_takes_zone_file(1));
  make_zone(2);  // two surfaces
  EXPECT_FALSE(reader_takes_zone_file(1));
  make_zone(6);
  ZoneGeometryCounts.vertices[1] = 3;
  EXPECT_FALSE(reader_takes_zone_file(1));
  make_zone(6);
  ZoneGeometryStore.vertices_per_surface(1, 6) = 2;  // an edge, no surface
  EXPECT_FALSE(reader_takes_zone_file(1));
  make_zone(6);
  ZoneGeometryStore.vertex_list(1, 6, 4) = 9;  // a vertex the zone lacks
  EXPECT_FALSE(reader_takes_zone_file(1));
  // A co-ordinate that fills its 11 columns (F11.5) runs into the one
  // before it; one a column short of that is apart.
  for (const auto& [y, taken] : {std::pair{-999.5f, true}, std::pair{9999.5f, true},
                                 std::pair{-1000.0f, false}, std::pair{10000.0f, false}}) {
    make_zone(6);
    ZoneGeometryStore.y(1, 3) = y;
    EXPECT_EQ(reader_takes_zone_file(1), taken) << y;
  }
}

TEST_F(ZoneReadBack, AStopWhileReadingShowsWhatWasHeld) {
  // The count line short of an item is fatal to the reader: the run stops
  // there, and what the reader said reaches the terminal, renamed.
  write_file(tmp.file("room.geo.Ij56Kl"),
             "GEN Room Room was imported from DXF  # type, name, descr\n"
             "       8       1    # vertices, surfaces\n");
  HALV_EXPECT_STOP(zone_file_read_back(1, "room.geo.Ij56Kl", "room.geo"), kFailureStatus);
  EXPECT_NE(term.output().find("room.geo expecting  3 items"), std::string::npos) << term.output();
  EXPECT_EQ(term.output().find("Ij56Kl"), std::string::npos);
  term.clear_output();
  write_line(kOutputUnit, "after");
  EXPECT_EQ(term.output(), "after\n");
}

// Runs the import of drawing, as plan.dxf in the folder, into the output
// file of the folder; returns the lines written to it.
std::vector<std::string> import_drawing(const test::TempDir& tmp, const std::string& drawing,
                                        const std::string& output) {
  write_file(tmp.file("plan.dxf"), drawing);
  UnitOpen old;
  old.status = UnitStatus::Old;
  EXPECT_EQ(open_unit(ConverterUnits.input, tmp.file("plan.dxf"), old), 0);
  open_output(tmp.file(output));
  DXFIMPORT("plan", "plan.dxf", output, 1, 0);
  return split_lines(read_file(tmp.file(output)));
}

// Whole drawings read into a new model.
class DrawingImport : public HalvTest {
 protected:
  void SetUp() override {
    reset_all_stores();
    CLRMODEL();
    ModelFolders.zones = "./";
    ModelConfigFile.root = "plan";
    OutputFormat.format = "halv";
    DxfTransformState.scale = 1.0f;
  }
  // Runs the import of drawing; returns the configuration lines written.
  std::vector<std::string> import(const std::string& drawing) {
    return import_drawing(tmp, drawing, "plan.cfg");
  }
};

std::string layer_table(const std::vector<std::string>& names) {
  std::string t =
      "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n" + std::to_string(names.size()) + "\n";
  for (const std::string& n : names) t += "0\nLAYER\n2\n" + n + "\n70\n0\n62\n7\n";
  return t + "0\nENDTAB\n0\nENDSEC\n";
}

std::string face_through(const std::string& layer, const float (&corners)[4][3]) {
  std::string f = "0\n3DFACE\n8\n" + layer + "\n";
  for (int k = 0; k < 4; ++k) {
    for (int axis = 0; axis < 3; ++axis) {
      f += std::to_string(axis + 1) + std::to_string(k) + "\n" + std::to_string(corners[k][axis]) +
           "\n";
    }
  }
  return f;
}

std::string face_on(const std::string& layer, float z) {
  return face_through(layer, {{0, 0, z}, {1, 0, z}, {1, 1, z}, {0, 1, z}});
}

// The floor at z and two walls on it: the fewest surfaces a zone of a model
// may have.
std::string corner_on(const std::string& layer, float z) {
  return face_on(layer, z) +
         face_through(layer, {{0, 0, z}, {0, 0, z + 1}, {1, 0, z + 1}, {1, 0, z}}) +
         face_through(layer, {{0, 0, z}, {0, 1, z}, {0, 1, z + 1}, {0, 0, z + 1}});
}

std::string entities(const std::string& body) {
  return "0\nSECTION\n2\nENTITIES\n" + body + "0\nENDSEC\n";
}

TEST_F(DrawingImport, ObstructionLayerBeforeOrAfterItsZone) {
  struct Case {
    std::vector<std::string> layers;
    bool obstruction_file;
  };
  for (const Case& c : {Case{{"hall", "OBS_hall"}, true}, Case{{"OBS_hall", "hall"}, false}}) {
    SCOPED_TRACE(c.layers[0]);
    SetUp();
    std::filesystem::remove(tmp.file("hall.obs"));
    const std::vector<std::string> cfg =
        import(layer_table(c.layers) + entities(corner_on("hall", 0)) + "0\nEOF\n");
    EXPECT_TRUE(has_line(cfg, "      1  # no of zones"));
    EXPECT_EQ(has_line(cfg, "*obs hall.obs"), c.obstruction_file);
    EXPECT_EQ(std::filesystem::exists(tmp.file("hall.obs")), c.obstruction_file);
    if (c.obstruction_file) {
      const std::vector<std::string> obs = split_lines(read_file(tmp.file("hall.obs")));
      ASSERT_GE(obs.size(), 4u);
      EXPECT_EQ(obs[3], "   0     # no obstruction blocks");
    }
  }
}

// The layers of a drawing without TABLES are named by its entities alone:
// each makes its zone when first met, and a layer that holds no surface
// makes none.
TEST_F(DrawingImport, DrawingWithoutTablesTakesItsZonesFromItsEntities) {
  const std::string text = "0\nTEXT\n8\nnotes\n1\nNorth\n";
  const std::vector<std::string> cfg =
      import(entities(text + corner_on("hall", 0) + corner_on("yard", 0) + face_on("hall", 3)) +
             "0\nEOF\n");
  EXPECT_EQ(
      std::vector<std::string>(cfg.begin(), cfg.begin() + 4),
      (std::vector<std::string>{"      2  # no of zones", "*zon   1   # reference for hall        ",
                                "*opr UNKNOWN  # schedules", "*geo hall.geo  # geometry"}));
  EXPECT_EQ(ZoneGeometryCounts.surfaces[1], 4);
  EXPECT_EQ(ZoneNames.name[2], "yard");
  EXPECT_EQ(DxfLayerTable.colour[1], 0);  // a layer no table lists has no colour
  const std::vector<std::string> cnn = split_lines(read_file(tmp.file("plan.cnn")));
  ASSERT_EQ(cnn.size(), 10u);
  EXPECT_EQ(cnn[2], "      7   # number of connections");
}

TEST_F(DrawingImport, MoreZonesThanTheModelHoldsIsRefused) {
  std::vector<std::string> layers;
  for (int i = 1; i <= kMaxZones + 1; ++i) layers.push_back("z" + std::to_string(i));
  HALV_EXPECT_STOP(import(layer_table(layers) + "0\nEOF\n"), kFailureStatus);
  EXPECT_TRUE(said(" has more than 82 zones (layer z83).")) << term.output();
  EXPECT_TRUE(term.output().ends_with(").\nmorphel_error model_too_large\n")) << term.output();
  EXPECT_EQ(ModelSize.zones, kMaxZones);
}

TEST_F(DrawingImport, HeaderSurfaceDensityBelowTwoIsNotTaken) {
  // An arc of 20 degrees gets surface density - 1 segments; a density of 0
  // would walk it backwards for ever.
  const std::string header = "0\nSECTION\n2\nHEADER\n9\n$SURFTAB1\n70\n0\n0\nENDSEC\n";
  const std::string arc =
      "0\nARC\n8\nhall\n10\n0.0\n20\n0.0\n39\n3.0\n40\n2.0\n50\n0.0\n51\n20.0\n";
  const std::vector<std::string> cfg =
      import(header + layer_table({"hall"}) + entities(arc) + "0\nEOF\n");
  EXPECT_EQ(DxfReaderState.surface_density, 6);
  EXPECT_EQ(ZoneGeometryCounts.surfaces[1], 5);
}

// A header's surface density past what an arc can use is bounded with a
// warning, and a value of more than one word is passed over as any value
// that is no whole number: an arc of 20 degrees gets density - 1 segments.
TEST_F(DrawingImport, HeaderSurfaceDensityIsBoundedOrPassedOver) {
  const std::string arc =
      "0\nARC\n8\nhall\n10\n0.0\n20\n0.0\n39\n3.0\n40\n2.0\n50\n0.0\n51\n20.0\n";
  struct Case {
    const char* variable;
    const char* value;
    int density;
    const char* warning;  // after " Warning: the drawing plan.dxf gives "
  };
  const Case cases[] = {
      {"$SURFU", "8", 8, nullptr},
      {"$SURFV", "37", 37, nullptr},
      {"$SURFU", "38", 37,
       "$SURFU the value 38, beyond the 37 that cuts an arc into 36 segments, the most any arc "
       "gets: 37 is used.\n"},
      {"$SURFTYPE", "2147483647", 37,
       "$SURFTYPE the value 2147483647, beyond the 37 that cuts an arc into 36 segments, the most "
       "any arc gets: 37 is used.\n"},
      {"$SURFU", "6 7", 6,
       "$SURFU the value 6 7, where a whole number is read: the value is passed over.\n"},
      {"$SURFV", "1,5", 6,
       "$SURFV the value 1,5, where a whole number is read: the value is passed over.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.variable) + " " + c.value);
    SetUp();
    term.clear_output();
    const std::string header = "0\nSECTION\n2\nHEADER\n9\n" + std::string(c.variable) + "\n70\n" +
                               c.value + "\n0\nENDSEC\n";
    import(header + layer_table({"hall"}) + entities(arc) + "0\nEOF\n");
    EXPECT_EQ(DxfReaderState.surface_density, c.density);
    // The walk of single precision angles may end with one short segment.
    EXPECT_GE(ZoneGeometryCounts.surfaces[1], c.density - 1);
    EXPECT_LE(ZoneGeometryCounts.surfaces[1], c.density);
    const std::string said = term.output();
    const std::string warning = " Warning: the drawing plan.dxf gives ";
    if (c.warning == nullptr) {
      EXPECT_EQ(said.find(warning), std::string::npos) << said;
    } else {
      EXPECT_NE(said.find(warning + c.warning), std::string::npos) << said;
    }
  }
}

// An upgrade keeps the rows of the connections the model had as they are
// (data that fills its field included), and adds the new zone's after them,
// each number apart from the one before it.
TEST_F(DrawingImport, UpgradeKeepsTheModelsConnectionRows) {
  ModelSize.zones = 1;
  ZoneNames.name[1] = "old";
  ZoneNames.name_length[1] = 3;
  ZoneFileFlags.flags(1, kZoneFlagIndex) = 1;
  ZoneFileNames.geometry[1] = "old.geo";
  ZoneGeometryCounts.surfaces[1] = 2;
  ModelSize.connections = 2;
  SurfaceConnections.file = "plan.cnn";
  for (int s = 1; s <= 2; ++s) {
    SurfaceConnections.zone[s] = 1;
    SurfaceConnections.surface[s] = s;
    SurfaceConnectionIndex.index(1, s) = s;
  }
  const std::vector<std::string> rows = {"   1   1   3 -1000 12345", "   1   2   1 999 -999"};
  write_file(tmp.file("plan.cnn"), "*connections for plan\n*Date earlier\n      2  # count\n" +
                                       rows[0] + "\n" + rows[1] + "\n");
  const std::vector<std::string> cfg = {"* CONFIGURATION4.0",
                                        "* Building",
                                        "a model",
                                        "      1  # number of zones",
                                        "*zon   1   # reference for old",
                                        "*geo old.geo",
                                        "*zend ",
                                        "*cnn plan.cnn",
                                        "   0   # no fluid flow network"};
  keep_configuration_lines(cfg);
  const std::vector<std::string> written =
      import(layer_table({"hall"}) + entities(corner_on("hall", 0)) + "0\nEOF\n");
  const std::vector<std::string> cnn = split_lines(read_file(tmp.file("plan.cnn")));
  ASSERT_EQ(cnn.size(), 8u);  // the head, the two kept surfaces, the three new ones
  EXPECT_EQ(cnn[2], "      5  # count");
  EXPECT_EQ(cnn[3], rows[0]);
  EXPECT_EQ(cnn[4], rows[1]);
  EXPECT_EQ(cnn[5], "   2   1  -1   0   0");
  ASSERT_EQ(written.size(), cfg.size() + 5);
  EXPECT_EQ(written[3], "      2  # number of zones");
  EXPECT_EQ(written[7], "*zon   2   # reference for hall        ");
}

TEST_F(DrawingImport, ClassNamedLikeASectionIsPassedOver) {
  const std::string classes =
      "0\nSECTION\n2\nCLASSES\n0\nCLASS\n1\nTABLESTYLE\n2\nAcDbTableStyle\n0\nENDSEC\n";
  const std::vector<std::string> cfg =
      import(classes + layer_table({"hall"}) + entities(corner_on("hall", 0)) + "0\nEOF\n");
  int zone_count_lines = 0;
  for (const std::string& line : cfg) zone_count_lines += line == "      1  # no of zones";
  EXPECT_EQ(zone_count_lines, 1);
  EXPECT_EQ(ZoneGeometryCounts.surfaces[1], 3);
}

TEST_F(DrawingImport, LayerNamedLikeAnEntityStartsNoReader) {
  // The codes of a POINT are read past; its layer POLYLINES starts no
  // polyline (which would wait for its SEQEND to the end of the drawing).
  const std::string point = "0\nPOINT\n8\nPOLYLINES\n10\n1.0\n20\n2.0\n";
  const std::vector<std::string> cfg =
      import(layer_table({"hall"}) + entities(point + corner_on("hall", 0)) + "0\nEOF\n");
  EXPECT_EQ(ZoneGeometryCounts.surfaces[1], 3);
  EXPECT_TRUE(has_line(cfg, "*zon   1   # reference for hall        "));
}

// A drawing that gives a model no zones fails through the common stop, with
// the stop text the program set; the drawing is the whole reason, so the
// run's note (where it looked for its installation) is not shown.
TEST_F(DrawingImport, ADrawingWithoutZonesEndsWithItsOwnTokenLine) {
  set_failed_stop("morphel_error fatal_error", "morphel aborted.");
  set_failed_note([] { edisp(TerminalChannels.output, "The run's note."); });
  HALV_EXPECT_STOP(import(entities("") + "0\nEOF\n"), kFailureStatus);
  EXPECT_NE(term.output().find(" gives no zones.\ndxf2v_error no_zones\n"), std::string::npos)
      << term.output();
  EXPECT_EQ(term.output().find("The run's note."), std::string::npos) << term.output();
  EXPECT_EQ(term.errors(), "morphel aborted.\n");
}

// A reading starts from nothing an earlier one left, even one stopped part
// of the way through: a drawing read after one that was refused in its
// layer table (two layers read) says and writes what it does after a fresh
// start.
TEST_F(DrawingImport, AReadingAfterARefusedOneStartsClean) {
  const std::string refused =
      "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n2\n0\nLAYER\n2\nattic\n70\n0\n"
      "0\nLAYER\n2\ncellar\n40\n1.2.3\n";
  const std::string drawing = layer_table({"hall"}) + entities(corner_on("hall", 0)) + "0\nEOF\n";
  // What the reading of drawing says, and the configuration and the layer
  // list it writes, in a folder of its own (named "<folder>").
  const auto read_in = [this, &drawing](const test::TempDir& folder) {
    std::filesystem::current_path(folder.path());
    term.clear_output();
    start_dxf_reading(1.0f);
    const std::vector<std::string> cfg = import_drawing(folder, drawing, "plan.cfg");
    std::string result = term.output();
    for (const std::string& line : cfg) result += line + "\n";
    result += read_file(folder.file("plan.lay"));
    const std::string path = folder.path().string();
    for (std::size_t at = result.find(path); at != std::string::npos; at = result.find(path, at)) {
      result.replace(at, path.size(), "<folder>");
    }
    return result;
  };
  start_dxf_reading(1.0f);
  HALV_EXPECT_STOP(import_drawing(tmp, refused, "plan.cfg"), kFailureStatus);
  ASSERT_EQ(DxfLayerTable.count, 2);
  const test::TempDir after_refused;
  const std::string after = read_in(after_refused);
  SetUp();
  const test::TempDir fresh_folder;
  const std::string fresh = read_in(fresh_folder);
  EXPECT_NE(fresh.find("*layer  1 hall   7"), std::string::npos) << fresh;
  EXPECT_EQ(after, fresh);
}

// Click data: the reading starts with the run's drawing scale and none of the
// points an earlier reading left; the import ends the data with its bounds,
// counts and layers, and closes it.
class ClickImport : public HalvTest {
 protected:
  // Runs the import of drawing; returns the click data's lines.
  std::vector<std::string> import(const std::string& drawing) {
    return import_drawing(tmp, drawing, "plan.clk");
  }
};

TEST_F(ClickImport, ClickDataEndsWithItsTrailer) {
  OutputFormat.format = "click";
  ClickGeometry.points = 7;
  ClickBounds.min_x = -50.0f;
  DxfTransformState.scale = 1.0f;
  start_dxf_reading(0.001f);
  const std::vector<std::string> lines =
      import(layer_table({"walls"}) +
             entities("0\nLINE\n8\nwalls\n10\n1000.0\n20\n2000.0\n"
                      "30\n0.0\n11\n3000.0\n21\n2000.0\n31\n500.0\n") +
             "0\nEOF\n");
  EXPECT_FALSE(unit_is_open(ConverterUnits.output));
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()),
            (std::vector<std::string>{
                "*bounds      1.0000      2.0000      0.0000      3.0000      2.0000      0.5000",
                "*nbcoords    2", "*nblines    1", "*layer  1 walls   7"}));
}

// Counts and numbers of the click data and the layer list that fill their
// fields (10 000 points, layer 100) are written apart from the text before
// them; the point numbers of the comments whole.
TEST_F(ClickImport, CountsAndLayersFillingTheirFieldsAreWrittenApart) {
  OutputFormat.format = "click";
  start_dxf_reading(1.0f);
  std::vector<std::string> layers;
  for (int i = 1; i <= 100; ++i) layers.push_back("L" + std::to_string(i));
  std::string lines_drawn;
  for (int i = 0; i < 5000; ++i) {
    lines_drawn += "0\nLINE\n8\nL100\n10\n0.0\n20\n" + std::to_string(i) + "\n11\n1.0\n21\n" +
                   std::to_string(i) + "\n";
  }
  const std::vector<std::string> lines =
      import(layer_table(layers) + entities(lines_drawn) + "0\nEOF\n");
  EXPECT_TRUE(has_line(lines, "*coord      1.0000   4999.0000      0.0000 #  10000"));
  EXPECT_TRUE(has_line(lines, "*edge 9999 10000   7 100 #  5000"));
  EXPECT_TRUE(has_line(lines, "*nbcoords 10000"));
  EXPECT_TRUE(has_line(lines, "*nblines 5000"));
  EXPECT_TRUE(has_line(lines, "*layer 99 L99   7"));
  EXPECT_TRUE(has_line(lines, "*layer 100 L100   7"));
}

}  // namespace
}  // namespace halv
