// Reading DXF drawings: group codes, layers, points, entities, polylines,
// blocks and inserts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/program_stop.h"
#include "common/run_stores.h"
#include "common/store_reset.h"
#include "common/units.h"
#include "dxf/dxf_reading.h"
#include "dxf/zone_layers.h"
#include "model/conversion_stores.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "tests/support/halv_test.h"

namespace halv {
namespace {

using test::HalvTest;

std::string lines(const std::vector<std::string>& v, const std::string& end = "\n") {
  std::string s;
  for (const std::string& l : v) s += l + end;
  return s;
}

class DxfReading : public HalvTest {
 protected:
  // Opens the drawing on the input unit and a fresh output file, for format.
  void open(const std::string& drawing, const std::string& format = "viewer") {
    test::write_file(tmp.file("in.dxf"), drawing);
    DxfReaderState.line_counter = 0;
    UnitOpen old;
    old.status = UnitStatus::Old;
    ASSERT_EQ(open_unit(ConverterUnits.input, tmp.file("in.dxf"), old), 0);
    UnitOpen fresh;
    fresh.status = UnitStatus::Replace;
    ASSERT_EQ(open_unit(ConverterUnits.output, tmp.file("out.txt"), fresh), 0);
    OutputFormat.format = format;
  }
  // The output file as written so far.
  std::string output() {
    flush_unit(ConverterUnits.output);
    return test::read_file(tmp.file("out.txt"));
  }
  // A zone the layers may name.
  // A zone the layers may name: one of the model's, as the import keeps
  // them.
  void add_zone(const std::string& name) {
    ZoneNames.name[++ModelSize.zones] = name;
    dxf::reading.existing_zones.emplace_back();
    dxf::reading.model_layer_names = zone_layer_names(ModelSize.zones);
  }
  void add_layer(const std::string& name) {
    DxfGroupValues.text = name;
    int layer = 0;
    DXFLAYFIND(layer, 0);
  }
  // Reads the entity name and runs reader on it.
  template <class Reader>
  void read_entity(Reader reader, int verbosity = 0) {
    readgc(verbosity);
    reader(verbosity);
  }
  int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
      ++n;
    }
    return n;
  }
};

// --- group codes ------------------------------------------------------------

TEST_F(DxfReading, GroupCodesAreReadByTheirKindAndCounted) {
  // CR-LF line ends as some CAD programs write them.
  open(lines({"  0", "SECTION", " 10", "1.5", " 20", "2.5", " 62", "7",    " 90", "123456",
              "91",  "abc",     "20",  "xyz", "-1",  "neg", " 40", "3.25", "0",   "EOF"},
             "\r\n"));
  readgc(0);
  EXPECT_EQ(DxfGroupValues.code, 0);
  EXPECT_EQ(DxfGroupValues.text, "SECTION");
  EXPECT_EQ(DxfReaderState.line_counter, 2);
  readgc(0);
  EXPECT_FLOAT_EQ(DxfGroupValues.x, 1.5f);
  EXPECT_FLOAT_EQ(DxfGroupValues.y, 2.5f);
  EXPECT_EQ(DxfReaderState.line_counter, 6);
  readgc(0);
  EXPECT_EQ(DxfGroupValues.integer, 7);
  EXPECT_EQ(DxfGroupValues.text, "SECTION");  // a number leaves the text alone
  readgc(0);
  EXPECT_EQ(DxfGroupValues.integer, 123456);
  for (const char* text : {"abc", "xyz", "neg"}) {
    readgc(0);
    EXPECT_EQ(DxfGroupValues.text, text);
  }
  readgc(0);
  EXPECT_FLOAT_EQ(DxfGroupValues.real, 3.25f);
  EXPECT_EQ(DxfReaderState.line_counter, 18);
}

TEST_F(DxfReading, BadDrawingsStopWithTheirMessage) {
  struct Case {
    const char* name;
    std::string drawing;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"missing Y", lines({"0", "A", "10", "1.5", "30", "2.5"}),
       "Warning: Y co-ordinate missing\nreadgc ERROR reading dxf file at line :    2"},
      {"end where a code is due", lines({"10", "1.5", "20", "2.5"}),
       "readgc ABNORMAL END OF INPUT FILE"},
      {"code without its value", lines({"0", "SECTION", "2"}), "readgc ABNORMAL END OF INPUT FILE"},
      {"not a drawing", lines({"hello world", "this is text"}),
       "readgc ERROR reading dxf file at line :    0"},
      {"bad number", lines({"40", "1.2.3"}), "readgc ERROR reading dxf file at line :    0"},
      {"empty file", "", "readgc ABNORMAL END OF INPUT FILE"},
      {"end after an X value", lines({"10", "1.5"}), "readgc ABNORMAL END OF INPUT FILE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    term.clear_output();
    DxfReaderState = {};
    open(c.drawing);
    for (int i = 0; i < 3; ++i) {
      try {
        readgc(0);
      } catch (const ProgramStop& stop) {
        EXPECT_EQ(stop.code, 1);
        EXPECT_EQ(stop.text, "morphel aborted.");
        break;
      }
      ASSERT_LT(i, 2) << "no stop";
    }
    EXPECT_NE(term.output().find(c.message), std::string::npos) << term.output();
  }
}

// A group whose lines are read on from the bytes held ahead is read as its
// lines read one by one: items with more after them, blanks and tabs, carriage
// returns, a code line longer than its field, numbers beyond the plain forms
// and bad lines all give what they always gave.
TEST_F(DxfReading, GroupsReadAheadReadAsTheirLines) {
  struct Case {
    const char* name;
    std::string group;  // the lines after a first group
    int code;           // what readgc gives, or -999 for a stop
    std::string value;  // the real, integer, point ("x y") or text read
    const char* message = "";
  };
  const std::vector<Case> cases = {
      {"plain real", " 40\n  1.5  \n", 40, "1.5"},
      {"real before a comma", " 40\n1.5,2\n", 40, "1.5"},
      {"real before a tab", " 40\n1.5\t9\n", 40, "1.5"},
      {"real before a NUL", std::string(" 40\n1.5\0\n", 9), 40, "1.5"},
      {"real with CR-LF", " 40\r\n-2.25\r\n", 40, "-2.25"},
      {"real with a D exponent", " 40\n1.5d2\n", 40, "150"},
      {"real of 16 digits", " 40\n0.1000000000000000\n", 40, "0.100000001"},
      {"real of 21 digits", " 40\n12345678901234567890.5\n", 40, "1.23456794e+19"},
      {"real with two exponent digits too many", " 40\n1e00001\n", 40, "10"},
      {"tab before a real", " 40\n\t1.5\n", -999, "",
       "readgc ERROR reading dxf file at line :    2"},
      {"real before two CRs", " 40\n1.5\r\r\n", -999, "",
       "readgc ERROR reading dxf file at line :    2"},
      {"real without digits", " 40\n-.\n", -999, "",
       "readgc ERROR reading dxf file at line :    2"},
      {"integer", " 70\n 12 \n", 70, "12"},
      {"integer beyond int", " 70\n99999999999\n", -999, "",
       "readgc ERROR reading dxf file at line :    2"},
      {"integer of 19 digits", " 70\n1234567890123456789\n", -999, "",
       "readgc ERROR reading dxf file at line :    2"},
      {"point", " 10\n1\n 20\n2\n", 10, "1 2"},
      {"point with tabs around its codes", "\t10\t\n1\n20\t\n2\n", 10, "1 2"},
      {"point without its Y", " 10\n1\n 30\n2\n", -999, "",
       "Warning: Y co-ordinate missing\nreadgc ERROR reading dxf file at line :    2"},
      {"code line longer than its field", "     40\n1.5\n", 4, "1.5"},
      {"code of six characters", "+00040\n7.5\n", 40, "7.5"},
      {"code with two CRs", " 40\r\r\n1.5\n", -999, "",
       "readgc ERROR reading dxf file at line :    2"},
      {"text", "  8\nZONE_01\n", 8, "ZONE_01"},
      {"text of a CR alone", "  1\n\r\r\n", 1, "\r"},
      {"text of blanks", "  1\n   \n", 1, "   "},
      {"text cut to its field", "  1\n" + std::string(80, 'x') + "\n", 1, std::string(72, 'x')},
      {"text at the end of the drawing", "  1\nlast", 1, "last"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    term.clear_output();
    DxfReaderState = {};
    DxfGroupValues = {};
    open("  0\nSECTION\n" + c.group);
    readgc(0);
    ASSERT_EQ(DxfGroupValues.text, "SECTION");
    if (c.code == -999) {
      EXPECT_THROW(readgc(0), ProgramStop);
      EXPECT_NE(term.output().find(c.message), std::string::npos) << term.output();
      continue;
    }
    readgc(0);
    const DxfGroupValuesType& g = DxfGroupValues;
    EXPECT_EQ(g.code, c.code);
    std::ostringstream value;
    value.precision(9);
    if (c.code >= 10 && c.code <= 19) {
      value << g.x << ' ' << g.y;
    } else if (c.code == 40) {
      value << g.real;
    } else if (c.code == 70) {
      value << g.integer;
    } else {
      value << g.text;
    }
    EXPECT_EQ(value.str(), c.value);
    const int lines = c.code >= 10 && c.code <= 19 ? 6 : 4;
    EXPECT_EQ(DxfReaderState.line_counter, lines);
  }
}

// Groups that the ends of the blocks read ahead cut are read whole, and every
// line is counted.
TEST_F(DxfReading, GroupsAcrossTheBlocksReadAheadReadWhole) {
  std::string drawing = "  0\nSECTION\n";
  constexpr int kGroups = 30000;
  for (int i = 0; i < kGroups; ++i) {
    drawing += i % 3 == 0   ? " 10\n" + std::to_string(i) + ".5\n 20\n-" + std::to_string(i) + "\n"
               : i % 3 == 1 ? " 40\n" + std::to_string(i) + ".25\n"
                            : "  8\nL" + std::to_string(i) + "\n";
  }
  open(drawing + "  0\nEOF\n");
  readgc(0);
  int lines = 2;
  for (int i = 0; i < kGroups; ++i) {
    readgc(0);
    const DxfGroupValuesType& g = DxfGroupValues;
    if (i % 3 == 0) {
      ASSERT_EQ(g.code, 10);
      ASSERT_EQ(g.x, static_cast<float>(i + 0.5));
      ASSERT_EQ(g.y, static_cast<float>(-i));
      lines += 4;
    } else if (i % 3 == 1) {
      ASSERT_EQ(g.code, 40);
      ASSERT_EQ(g.real, static_cast<float>(i + 0.25));
      lines += 2;
    } else {
      ASSERT_EQ(g.code, 8);
      ASSERT_EQ(g.text, "L" + std::to_string(i));
      lines += 2;
    }
    ASSERT_EQ(DxfReaderState.line_counter, lines);
  }
  readgc(0);
  EXPECT_EQ(DxfGroupValues.text, "EOF");
}

// A whole drawing's reading takes the lines of its groups from the input
// unit in bulk: the groups, the lines read raw between them, the groups that
// go to the line reader (numbers beyond the plain forms, groups cut by the
// end of the bytes held) and the line count come out as group by group, and
// once the reading ends the unit stands at the line after the last one read.
TEST_F(DxfReading, HeldReadingReadsAsGroupByGroup) {
  std::string drawing = "  0\nSECTION\n";
  constexpr int kGroups = 20000;
  for (int i = 0; i < kGroups; ++i) {
    drawing += i % 4 == 0   ? " 10\n" + std::to_string(i) + ".5\n 20\n-" + std::to_string(i) + "\n"
               : i % 4 == 1 ? " 40\n" + std::to_string(i) + (i % 9 == 1 ? ".25,7\n" : ".25\n")
               : i % 4 == 2 ? "  8\nL" + std::to_string(i) + "\n"
                            : " 70\n" + std::to_string(i) + "\n";
  }
  drawing += "  0\nEOF\nafter\n";
  // Each step's group code, values and line count, up to the EOF group;
  // in the first half every 7th step reads the two lines of a group raw.
  const auto read_all = [&](bool held) {
    open(drawing);
    DxfGroupValues = {};
    std::vector<std::string> steps;
    {
      std::optional<DxfHeldReading> reading;
      if (held) reading.emplace();
      for (int i = 0; !(DxfGroupValues.code == 0 && DxfGroupValues.text == "EOF"); ++i) {
        if (i % 7 == 3 && i < kGroups / 2) {
          read_raw_line();
          read_raw_line();
        } else {
          readgc(0);
        }
        const DxfGroupValuesType& g = DxfGroupValues;
        std::ostringstream step;
        step << g.code << ' ' << g.text << ' ' << g.x << ' ' << g.y << ' ' << g.real << ' '
             << g.integer << ' ' << DxfReaderState.line_counter;
        steps.push_back(step.str());
      }
    }
    std::string line;
    EXPECT_EQ(read_line(ConverterUnits.input, line), 0);
    steps.push_back("next line " + line);
    return steps;
  };
  const std::vector<std::string> by_group = read_all(false);
  const std::vector<std::string> held = read_all(true);
  ASSERT_EQ(held.size(), by_group.size());
  for (std::size_t i = 0; i < held.size(); ++i) ASSERT_EQ(held[i], by_group[i]) << "step " << i;
}

// --- layers -----------------------------------------------------------------

TEST_F(DxfReading, LayersAreClassifiedAndFindTheirZone) {
  add_zone("Kitchen");
  add_zone("Office_1");
  add_zone("Kitchen_and_");
  struct Case {
    std::vector<std::string> layers;  // the last is classified
    const char* kind;
    const char* zone_name;
    int found;
    int zone;
  };
  const std::vector<Case> cases = {
      {{"0"}, "____", "First", 1, 1},
      {{"0", "Kitchen", "0"}, "BLK_", "____", 0, 0},
      {{"0", "1"}, "BLK_", "____", 0, 0},
      {{"0", "Kitchen"}, "____", "Kitchen", 1, 1},
      {{"0", "OBS_Kitchen"}, "OBS_", "Kitchen", 1, 1},
      {{"0", "TRN_Kitchen"}, "TRN_", "Kitchen", 1, 1},
      {{"0", "Office 1"}, "____", "Office_1", 1, 2},
      {{"0", "Kitchen_and_dining"}, "____", "Kitchen_and_dining", 1, 3},
      {{"0", "Hall"}, "____", "Hall", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layers.back());
    DxfLayerTable = {};
    for (const std::string& l : c.layers) add_layer(l);
    DxfGroupValues.text = c.layers.back();
    int layer = 0;
    DXFLAYFIND(layer, 0);
    std::string kind, zone_name;
    int found = -1, zone = -1;
    DXFLAYER(layer, kind, zone_name, found, zone);
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(zone_name, c.zone_name);
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(zone, c.zone);
  }
}

TEST_F(DxfReading, LayerFindAppendsTakesColourAndRefusesTooMany) {
  add_layer("Walls");
  DxfLayerTable.colour[1] = 5;
  DxfGroupValues.text = "Roof";
  int layer = 0;
  DXFLAYFIND(layer, 1);
  EXPECT_EQ(layer, 2);
  EXPECT_NE(term.output().find("new layer   2 Roof"), std::string::npos);
  DxfGroupValues.text = "Walls";
  DXFLAYFIND(layer, 0);
  EXPECT_EQ(layer, 1);
  EXPECT_EQ(DxfGroupValues.current_colour, 5);

  open("");
  for (int i = 3; i <= kDxfMaxLayers; ++i) add_layer("L" + std::to_string(i));
  EXPECT_EQ(DxfLayerTable.count, kDxfMaxLayers);
  HALV_EXPECT_STOP(add_layer("one too many"), 1);
  EXPECT_TRUE(said(" has more than 240 layers (layer one too many).")) << term.output();
  EXPECT_TRUE(term.output().ends_with(").\nmorphel_error model_too_large\n")) << term.output();
}

// --- zone vertices ------------------------------------------------------------

TEST_F(DxfReading, VertexAddReusesOnlyVerticesWithinTheTolerance) {
  open("");
  add_zone("Kitchen");
  ZoneGeometryCounts.surfaces[1] = 1;
  SurfaceConnectionIndex.index(1, 1) = 1;
  int found = 0;
  DXFVERTADD(1, 1, found, 0.0f, 0.0f, 0.0f);
  EXPECT_EQ(found, 0);
  DXFVERTADD(1, 1, found, 0.0009f, 0.0009f, 0.0009f);
  EXPECT_EQ(found, 1);
  DXFVERTADD(1, 1, found, 0.001f, 0.0f, 0.0f);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(ZoneGeometryCounts.vertices[1], 2);
  EXPECT_EQ(ZoneGeometryStore.vertices_per_surface(1, 1), 3);
  EXPECT_EQ(ZoneGeometryStore.vertex_list(1, 1, 2), 1);
  EXPECT_EQ(ZoneGeometryStore.vertex_list(1, 1, 3), 2);
  EXPECT_FALSE(said("connection index zero")) << term.output();

  // A surface may hold 92 vertices; the 93rd is refused, not written past.
  ZoneGeometryCounts.surfaces[1] = 2;
  for (int i = 1; i <= kMaxSurfaceVertices; ++i) {
    DXFVERTADD(1, 2, found, static_cast<float>(i), 5.0f, 0.0f);
  }
  EXPECT_TRUE(said("connection index zero for")) << term.output();
  HALV_EXPECT_STOP(DXFVERTADD(1, 2, found, 0.0f, 9.0f, 0.0f), 1);
  EXPECT_TRUE(said("more than 92 vertices on one surface")) << term.output();
}

// --- faces, lines and arcs ----------------------------------------------------

TEST_F(DxfReading, FaceBecomesAZoneSurfaceWithoutRepeatedCorners) {
  open(lines({"0",      "3DFACE", "8",       "Kitchen", "10",          "0",  "20", "0",     "30",
              "0",      "11",     "1",       "21",      "0",           "31", "0",  "12",    "1",
              "22",     "1",      "32",      "0",       "13",          "1",  "23", "1",     "33",
              "0",      "0",      "3DFACE",  "8",       "OBS_Kitchen", "10", "0",  "20",    "0",
              "11",     "5",      "21",      "0",       "12",          "5",  "22", "5",     "0",
              "3DFACE", "8",      "Kitchen", "10",      "0",           "20", "0",  "11",    "1",
              "21",     "0",      "12",      "0",       "22",          "0",  "0",  "ENDSEC"}),
       "halv");
  add_zone("Kitchen");
  add_layer("0");
  add_layer("Kitchen");
  read_entity(face3d);
  EXPECT_EQ(ZoneGeometryCounts.surfaces[1], 1);
  EXPECT_EQ(ZoneGeometryStore.vertices_per_surface(1, 1), 3);
  EXPECT_EQ(SurfaceConnectionIndex.index(1, 1), 1);
  face3d(0);  // obstruction layer: no surface
  face3d(0);  // two distinct corners: nothing
  EXPECT_EQ(ZoneGeometryCounts.surfaces[1], 1);
  EXPECT_EQ(ZoneGeometryCounts.vertices[1], 3);
  EXPECT_EQ(DxfGroupValues.text, "ENDSEC");
}

// A face whose corners lie on one line, within the rounding of the store's
// single precision, has no area: it is left out of the zone, with its
// vertices, and counted. A sliver, however thin, is kept.
TEST_F(DxfReading, FacesWithoutAreaAreLeftOutOfTheZoneAndCounted) {
  struct Case {
    std::vector<std::array<float, 3>> corners;
    bool kept;
  };
  const std::vector<Case> cases = {
      {{{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 0, 0}}, false},  // a corner drawn twice
      {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, false},             // three on a line
      {{{0, 0, 0}, {2, 0, 0}, {1, 1e-7f, 0}}, false},         // apart by rounding only
      {{{0, 0, 0}, {2, 0, 0}, {1, 1e-5f, 0}}, true},          // 0.01 mm wide
      {{{0, 0, 5}, {13, 0, 5}, {6, 0.0005f, 5}}, true},       // 0.5 mm wide, 13 m long
      // Far from the origin, a line's points rounded by the store.
      {{{1000.1f, 1000.1f, 0}, {1001.7f, 1001.7f, 0}, {1003.3f, 1003.3f, 0}}, false},
      {{{1000, 1000, 0}, {1001, 1000, 0}, {1000.5f, 1000.002f, 0}}, true},
  };
  std::vector<std::string> drawing;
  for (const Case& c : cases) {
    drawing.insert(drawing.end(), {"0", "3DFACE", "8", "Kitchen"});
    for (std::size_t k = 0; k < c.corners.size(); ++k) {
      for (int axis = 0; axis < 3; ++axis) {
        std::ostringstream value;
        value.precision(9);
        value << c.corners[k][static_cast<std::size_t>(axis)];
        drawing.insert(drawing.end(),
                       {std::to_string(10 + 10 * axis + static_cast<int>(k)), value.str()});
      }
    }
  }
  drawing.insert(drawing.end(), {"0", "EOF"});
  open(lines(drawing), "halv");
  add_zone("Kitchen");
  add_layer("0");
  add_layer("Kitchen");
  readgc(0);
  int kept = 0;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    const int vertices = ZoneGeometryCounts.vertices[1];
    face3d(0);
    if (cases[i].kept) ++kept;
    EXPECT_EQ(ZoneGeometryCounts.surfaces[1], kept);
    EXPECT_EQ(ModelSize.connections, kept);
    if (!cases[i].kept) {
      EXPECT_EQ(ZoneGeometryCounts.vertices[1], vertices);
    }
  }
  EXPECT_EQ(dxf::reading.left_out.without_area, 4);
  EXPECT_EQ(DxfGroupValues.text, "EOF");
}

TEST_F(DxfReading, ViewerGetsHeadersLayerColourAndScaledPoints) {
  open(lines({"0",  "3DFACE", "8",  "Walls", "62", "3",     "10", "0",    "20", "0",
              "11", "1000",   "21", "0",     "12", "1000",  "22", "1000", "13", "1000",
              "23", "1000",   "0",  "LINE",  "8",  "Walls", "39", "3000", "10", "0",
              "20", "0",      "11", "4000",  "21", "0",     "0",  "LINE", "10", "0",
              "20", "0",      "11", "1",     "21", "0",     "0",  "EOF"}));
  DxfTransformState.scale = 0.001f;
  read_entity(face3d);
  genlin(0);
  DxfReaderState.thickness = 0.0f;  // the caller's reset before each entity
  genlin(0);
  EXPECT_EQ(
      output(),
      lines({"LAY", "  1", "COL", "  3", "PLA (3DFACE)", "  3",
             "      0.0000      0.0000      0.0000", "      1.0000      0.0000      0.0000",
             "      1.0000      1.0000      0.0000", "PLA  (2D ext line)", "  4",
             "      0.0000      0.0000      0.0000", "      4.0000      0.0000      0.0000",
             "      4.0000      0.0000      3.0000", "      0.0000      0.0000      3.0000"}));
  EXPECT_NE(term.output().find(" skipping single LINE"), std::string::npos);
}

TEST_F(DxfReading, ClickLineGivesTwoPointsAndOneEdge) {
  open(lines({"0", "LINE", "8", "A", "10", "0", "20", "0", "11", "4", "21", "0", "0", "EOF"}),
       "click");
  DxfTransformState.scale = 0.001f;
  read_entity(genlin);
  EXPECT_EQ(output(), lines({"*coord      0.0000      0.0000      0.0000 #    1",
                             "*coord      0.0040      0.0000      0.0000 #    2",
                             "*startline  # from 2D line", "*edge    1    2   1   1 #     1"}));
  EXPECT_FLOAT_EQ(ClickBounds.max_x, 0.004f);
  EXPECT_FLOAT_EQ(ClickBounds.min_x, 0.0f);
}

// The viewer reads a point by its columns, (3f12.4): a co-ordinate that
// fills its field is written as it is, one too wide for it (10**7 or more,
// -10**6 or less) or no finite number refuses the drawing, naming it. The
// colour of the marks likewise in I3.
TEST_F(DxfReading, ViewerNumbersFitTheirColumnsOrRefuseTheDrawing) {
  struct Case {
    const char* colour;
    const char* corner[3];  // the face's second corner
    const char* written;    // its line, or the refusal (from "the ")
  };
  const Case cases[] = {
      {"7",
       {"9999999", "-999999.5", "0"},
       "\nCOL\n  7\nPLA (3DFACE)\n  3\n"
       "      0.0000      0.0000      0.0000\n"
       "9999999.0000-999999.5000      0.0000\n"},
      {"999", {"0", "1", "9999999"}, "\nCOL\n999\n"},
      {"7",
       {"0", "10000000", "0"},
       "the Y co-ordinate 10000000.0000 of a point on layer Walls does not fit its field F12.4 in "
       "the viewer file (limits -999999.9999 and 9999999.9999). morphel_error model_too_large"},
      {"7",
       {"0", "0", "-1000000"},
       "the Z co-ordinate -1000000.0000 of a point on layer Walls does not fit its field F12.4 in "
       "the viewer file (limits -999999.9999 and 9999999.9999). morphel_error model_too_large"},
      {"7",
       {"1e39", "0", "0"},
       "the X co-ordinate of a vertex on layer Walls is not a finite number. "
       "morphel_error corrupt_input_file"},
      {"1000",
       {"1", "0", "0"},
       "the colour 1000 on layer Walls does not fit its field I3 in the viewer file (limits -99 "
       "and 999). morphel_error model_too_large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.corner[0] + std::string(" ") + c.corner[1] + " " + c.corner[2]);
    reset_all_stores();
    term.clear_output();
    open(lines({"0",  "3DFACE", "8",  "Walls",     "62", c.colour,    "10", "0",
                "20", "0",      "11", c.corner[0], "21", c.corner[1], "31", c.corner[2],
                "12", "1",      "22", "1",         "0",  "EOF"}));
    if (std::string(c.written).starts_with("the ")) {
      HALV_EXPECT_STOP(read_entity(face3d), kFailureStatus);
      std::string said = term.output();
      std::replace(said.begin(), said.end(), '\n', ' ');
      EXPECT_TRUE(said.ends_with(" cannot be imported: " + std::string(c.written) + " ")) << said;
    } else {
      read_entity(face3d);
      EXPECT_NE(output().find(c.written), std::string::npos) << output();
    }
  }
}

// Click data is read as words: a number that fills its field is written
// apart from the text before it, one too wide for it whole.
TEST_F(DxfReading, ClickNumbersAreWrittenApart) {
  open(lines({"0", "LINE", "8", "A", "62", "1000", "10", "9999999", "20", "-999999.5", "11",
              "100000000", "21", "-10000000", "0", "EOF"}),
       "click");
  DxfTransformState.scale = 1.0f;
  read_entity(genlin);
  EXPECT_EQ(output(), lines({"*coord 9999999.0000 -999999.5000      0.0000 #    1",
                             "*coord 100000000.0000 -10000000.0000      0.0000 #    2",
                             "*startline  # from 2D line", "*edge    1    2 1000   1 #     1"}));
  // Read back as words, every number is the one written.
  std::istringstream in(output());
  std::vector<std::vector<float>> points;
  for (std::string tag; in >> tag && tag == "*coord";) {
    std::string rest;
    std::getline(in, rest);
    std::istringstream words(rest);
    float x = 0, y = 0, z = 0;
    words >> x >> y >> z;
    points.push_back({x, y, z});
  }
  EXPECT_EQ(points,
            (std::vector<std::vector<float>>{{9999999.0f, -999999.5f, 0.0f}, {1e8f, -1e7f, 0.0f}}));
}

TEST_F(DxfReading, MirroredExtrusionGivesMirroredAxes) {
  DxfObjectAxes.extrusion[3] = -1.0f;
  DXFOCS();
  EXPECT_FLOAT_EQ(DxfObjectAxes.x_axis[1], -1.0f);
  EXPECT_FLOAT_EQ(DxfObjectAxes.y_axis[2], 1.0f);
  EXPECT_FLOAT_EQ(DxfObjectAxes.z_axis[3], -1.0f);
  float wx, wy, wz;
  DXFOCSPT(0.0f, 0.0f, 3.0f, wx, wy, wz);
  EXPECT_FLOAT_EQ(wz, -3.0f);
}

TEST_F(DxfReading, ArcsAreCutIntoQuadsByTheirLength) {
  struct Case {
    const char* start;
    const char* end;
    int density;
    int quads;
  };
  const std::vector<Case> cases = {{"0", "90", 6, 18},  {"0", "20", 6, 5}, {"0", "270", 6, 36},
                                   {"350", "10", 6, 5}, {"0", "20", 8, 7}, {"45", "45", 6, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " to " + c.end);
    open(lines({"0", "ARC", "39", "3", "10", "0", "20", "0", "40", "2", "50", c.start, "51", c.end,
                "0", "EOF"}));
    DxfReaderState.surface_density = c.density;
    read_entity(genarc);
    EXPECT_EQ(count(output(), "PLANE (ARC: 2D extr)"), c.quads);
  }
  open(lines({"0", "ARC", "10", "0", "20", "0", "40", "2", "50", "0", "51", "90", "0", "EOF"}));
  DxfReaderState.thickness = 0.0f;
  read_entity(genarc);
  EXPECT_EQ(output(), "");
  EXPECT_NE(term.output().find(" LIN (ARC) skipped"), std::string::npos);
}

TEST_F(DxfReading, ArcOnAZoneLayerGivesOneSurfacePerQuad) {
  open(lines({"0", "ARC", "8", "Kitchen", "39", "3", "10", "0", "20", "0", "40", "2", "50", "0",
              "51", "90", "0", "EOF"}),
       "halv");
  add_zone("Kitchen");
  add_layer("0");
  add_layer("Kitchen");
  read_entity(genarc);
  EXPECT_EQ(ZoneGeometryCounts.surfaces[1], 18);
  EXPECT_EQ(ZoneGeometryStore.vertices_per_surface(1, 18), 4);
  EXPECT_EQ(ZoneGeometryCounts.vertices[1], 38);  // neighbours share their edge points
}

// Where the walk along an arc falls just short of its end, the quad from
// there to the end would have two vertices and no area: it is left out.
TEST_F(DxfReading, ArcWhoseWalkFallsShortOfItsEndGivesNoFaceWithoutArea) {
  struct Case {
    const char* end;
    int density;
    int quads;
  };
  // In the order of their quads: each case's stores after its last quad
  // are as no earlier case left them.
  const std::vector<Case> cases = {{"90", 6, 18}, {"90", 20, 19}, {"185", 6, 36}, {"90", 120, 119}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("0 to ") + c.end + " at density " + std::to_string(c.density));
    open(lines({"0", "ARC", "8", "Kitchen", "39", "3", "10", "0", "20", "0", "40", "2", "50", "0",
                "51", c.end, "0", "EOF"}),
         "halv");
    ZoneGeometryCounts = {};
    ModelSize = {};
    add_zone("Kitchen");
    add_layer("0");
    add_layer("Kitchen");
    DxfReaderState.surface_density = c.density;
    read_entity(genarc);
    EXPECT_EQ(ZoneGeometryCounts.surfaces[1], c.quads);
    EXPECT_EQ(ModelSize.connections, c.quads);
    EXPECT_EQ(ZoneGeometryCounts.vertices[1], 2 * (c.quads + 1));
    for (int s = 1; s <= c.quads; ++s) {
      const auto vertex = [s](int k) { return ZoneGeometryStore.vertex_list(1, s, k); };
      ASSERT_EQ(ZoneGeometryStore.vertices_per_surface(1, s), 4) << s;
      EXPECT_TRUE(vertex(1) != vertex(4) && vertex(2) != vertex(3)) << "surface " << s;
      EXPECT_EQ(SurfaceConnectionIndex.index(1, s), s);
    }
    EXPECT_EQ(ZoneGeometryStore.vertices_per_surface(1, c.quads + 1), 0);
    EXPECT_EQ(SurfaceConnectionIndex.index(1, c.quads + 1), 0);
  }
}

// --- polylines ----------------------------------------------------------------

TEST_F(DxfReading, LightweightPolylineGivesClickEdgesOrRefusesAWrongCount) {
  auto poly = [](const char* count, const char* flag) {
    return lines({"0",  "LWPOLYLINE", "8",  "A", "90", count, "70", flag, "38", "2.5",
                  "10", "0",          "20", "0", "10", "1",   "20", "0",  "10", "1",
                  "20", "1",          "10", "0", "20", "1",   "0",  "EOF"});
  };
  DxfTransformState.scale = 1.0f;
  open(poly("4", "1"), "click");
  read_entity(DXFLWPOLY);
  std::string out = output();
  EXPECT_EQ(count(out, "*coord"), 4);
  EXPECT_EQ(count(out, "*edge"), 4);
  EXPECT_NE(out.find("*edge    4    1"), std::string::npos);
  EXPECT_NE(out.find("      2.5000 #    1"), std::string::npos);

  ClickGeometry = {};
  open(poly("4", "0"), "click");
  read_entity(DXFLWPOLY);
  EXPECT_EQ(count(output(), "*edge"), 3);

  open(poly("5", "1"), "click");
  read_entity(DXFLWPOLY);
  EXPECT_EQ(output(), "# LWPOLY did not get expcted vertices\n");
}

// A POLYLINE on layer Kitchen whose vertex i lies at (i, 1, 0), the first
// at (0, 0, 0); with a group 39 when a thickness is given. A last vertex
// flag "first" repeats the first vertex.
std::string polyline(const std::string& flags, const std::vector<std::string>& vertex_flags,
                     const std::string& thickness = "") {
  std::vector<std::string> v = {"0", "POLYLINE", "8", "Kitchen", "66", "1",  "10",
                                "0", "20",       "0", "30",      "0",  "70", flags};
  if (!thickness.empty()) v.insert(v.end(), {"39", thickness});
  for (std::size_t i = 0; i < vertex_flags.size(); ++i) {
    const bool first = i == 0 || vertex_flags[i] == "first";
    const std::string x = first ? "0" : std::to_string(i);
    v.insert(v.end(), {"0", "VERTEX", "8", "Kitchen", "10", x, "20", first ? "0" : "1", "30", "0",
                       "70", first ? "0" : vertex_flags[i]});
  }
  v.insert(v.end(), {"0", "SEQEND", "8", "Kitchen", "0", "EOF"});
  return lines(v);
}

TEST_F(DxfReading, PolylinesBecomeOnePolygonOrQuadsPerSegment) {
  DxfTransformState.scale = 1.0f;
  open(polyline("1", {"0", "0", "0", "0", "0"}), "viewer");
  read_entity(genplin);
  EXPECT_EQ(DxfGroupValues.text, "SEQEND");
  std::string out = output();
  EXPECT_NE(out.find("PLA (POLY)\n   5\n"), std::string::npos);
  EXPECT_EQ(count(out, ".0000\n"), 5);

  // A spline frame point (16) is dropped, 17 stays; flag 2 repeats the first.
  open(polyline("2", {"0", "16", "17", "0"}), "viewer");
  read_entity(genplin);
  EXPECT_NE(output().find("PLA (POLY)\n   4\n      0.0000      0.0000"), std::string::npos);

  // Thick: one quad per segment, and for a closed polyline (flag 1, with
  // other flags or without) one from the last vertex back to the first,
  // unless the drawing repeats the first vertex at the end. A thickness of
  // 0 is none.
  struct Thick {
    const char* flags;
    std::vector<std::string> vertices;
    const char* thickness;
    int quads;
  };
  for (const Thick& c :
       {Thick{"0", {"0", "0", "0"}, "3", 2}, Thick{"1", {"0", "0", "0"}, "3", 3},
        Thick{"129", {"0", "0", "0"}, "-3", 3}, Thick{"1", {"0", "0", "0", "first"}, "3", 3},
        Thick{"1", {"0", "0"}, "3", 1}, Thick{"1", {"0", "0", "0"}, "0", 0}}) {
    SCOPED_TRACE(std::string(c.flags) + " " + c.thickness);
    open(polyline(c.flags, c.vertices, c.thickness), "viewer");
    read_entity(genplin);
    const std::string out = output();
    EXPECT_EQ(count(out, "PLA (2D extrud)"), c.quads);
    EXPECT_EQ(count(out, "PLA (POLY)"), c.quads == 0 ? 1 : 0);
  }
  // The closing quad runs from the last vertex to the first.
  open(polyline("1", {"0", "0", "0"}, "3"), "viewer");
  read_entity(genplin);
  EXPECT_TRUE(output().ends_with(
      lines({"PLA (2D extrud)", "  4", "      2.0000      1.0000      0.0000",
             "      2.0000      1.0000      3.0000", "      0.0000      0.0000      3.0000",
             "      0.0000      0.0000      0.0000"})));

  // For a model: one zone surface of five points.
  open(polyline("1", {"0", "0", "0", "0", "0"}), "halv");
  add_zone("Kitchen");
  add_layer("0");
  add_layer("Kitchen");
  read_entity(genplin);
  EXPECT_EQ(ZoneGeometryCounts.surfaces[1], 1);
  EXPECT_EQ(ZoneGeometryStore.vertices_per_surface(1, 1), 5);
}

TEST_F(DxfReading, MeshBrokenAndOverlongPolylinesAreRefused) {
  std::string mesh = polyline("0", {"0", "0", "0"});
  mesh.replace(mesh.find("66\n1\n"), 5, "66\n1\n71\n3\n");
  open(mesh);
  read_entity(genplin);
  EXPECT_EQ(count(term.output(), " skipping MESH"), 1);
  EXPECT_EQ(count(output(), "PLA"), 0);

  // Truncated polyline: another entity follows before SEQEND.
  open(lines({"0", "POLYLINE", "70", "0", "0", "VERTEX", "10", "0", "20", "0", "0", "LINE", "10",
              "0", "20", "0", "0", "EOF"}));
  readgc(0);
  HALV_EXPECT_STOP(genplin(0), 1);
  EXPECT_NE(term.output().find("genplin: POLYLINE without SEQEND at line :"), std::string::npos);
  EXPECT_TRUE(term.output().ends_with("\nmorphel_error corrupt_input_file\n"));

  // More vertices than the list holds.
  open(polyline("0", std::vector<std::string>(kDxfMaxPolylineVertices + 1, "0")));
  readgc(0);
  HALV_EXPECT_STOP(genplin(0), 1);
  // The refusal names the polyline by the line its entity name stands on
  // (the message is wrapped at 100 columns).
  std::string said = term.output();
  std::replace(said.begin(), said.end(), '\n', ' ');
  EXPECT_NE(said.find(" has more than 100 vertices on one polyline (the POLYLINE at line 2 on "
                      "layer Kitchen). morphel_error model_too_large "),
            std::string::npos)
      << term.output();
}

// --- blocks and inserts -------------------------------------------------------

// A BLOCKS section holding one block "name" with base point (1, 1, 0) and
// one 3DFACE on layer "0" whose first corner is (2, 1, 0).
std::vector<std::string> block(const std::string& name) {
  return {"0",  "BLOCK",  "8",  "0", "2",  name, "70", "0", "10", "1",      "20", "1", "30", "0",
          "0",  "3DFACE", "8",  "0", "10", "2",  "20", "1", "30", "0",      "11", "3", "21", "1",
          "31", "0",      "12", "3", "22", "2",  "32", "0", "0",  "ENDBLK", "8",  "0"};
}

std::vector<std::string> insert(const std::string& name, const std::vector<std::string>& extra) {
  std::vector<std::string> v = {"0",  "INSERT", "8",  "Walls", "2",  name,
                                "10", "10",     "20", "0",     "30", "0"};
  v.insert(v.end(), extra.begin(), extra.end());
  return v;
}

class DxfBlocks : public DxfReading {
 protected:
  // Reads the BLOCKS section and then the inserts after it.
  std::string run(const std::vector<std::vector<std::string>>& parts,
                  const std::string& format = "viewer") {
    std::vector<std::string> all = {"0", "SECTION", "2", "BLOCKS"};
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    all.insert(all.end(), {"0", "EOF"});
    open(lines(all), format);
    add_layer("0");
    add_layer("Walls");
    readgc(0);
    readgc(0);
    DXFBLOCKS(0);
    while (DxfGroupValues.text != "INSERT" && DxfGroupValues.text != "EOF") readgc(0);
    while (DxfGroupValues.text == "INSERT") DXFINSERT(0);
    EXPECT_EQ(DxfGroupValues.text, "EOF");
    return output();
  }
  std::vector<std::string> endsec = {"0", "ENDSEC", "0", "SECTION", "2", "ENTITIES"};
};

TEST_F(DxfBlocks, BlockPointsAreStoredRelativeToItsBase) {
  DxfTransformState.scale = 0.5f;
  run({block("*U12"), block("DOOR$1"), block("border.vew"), endsec});
  EXPECT_EQ(DxfBlockLines.line[1], "*blk u12");
  EXPECT_EQ(DxfBlockLines.line[2], "BLOCK BASE ");
  EXPECT_EQ(DxfBlockLines.line[4], "PLA (3DFACE)");
  EXPECT_EQ(DxfBlockLines.line[6], "      1.0000      0.0000      0.0000");
  EXPECT_EQ(DxfBlockLines.line[9], "*end u12");
  EXPECT_EQ(DxfBlockLines.line[10], "*blk door_1");
  EXPECT_EQ(DxfBlockLines.line[19], "");  // border.vew is not stored
  EXPECT_FLOAT_EQ(DxfTransformState.scale, 0.5f);
  EXPECT_EQ(DxfTransformState.block_shift, 0);
}

TEST_F(DxfBlocks, InsertsPlaceScaleAndTurnTheBlock) {
  DxfTransformState.scale = 1.0f;
  std::string out = run({block("door"), endsec, insert("door", {"41", "2", "42", "2"})});
  EXPECT_NE(out.find("COMMENT\ndoor\nPLA (3DFACE)  door\n  3\n     12.0000      0.0000"),
            std::string::npos)
      << out;

  out = run({block("door"), endsec, insert("door", {"50", "90"})});
  EXPECT_NE(out.find("  3\n     10.0000      1.0000      0.0000"), std::string::npos) << out;
  // A negative angle turns the block the other way.
  out = run({block("door"), endsec, insert("door", {"50", "-90"})});
  EXPECT_NE(out.find("  3\n     10.0000     -1.0000      0.0000"), std::string::npos) << out;

  out = run({block("door"), endsec, insert("door", {"70", "2", "71", "3", "44", "5", "45", "4"})});
  EXPECT_EQ(count(out, "COMMENT"), 6);
  EXPECT_NE(out.find("     16.0000      8.0000"), std::string::npos) << out;
}

// An insert's rotation is taken within one turn before the block is turned
// by it: many turns place the block as the angle they end at.
TEST_F(DxfBlocks, InsertRotationIsTakenWithinOneTurn) {
  struct Case {
    const char* rotation;
    const char* as;  // the rotation that places the block the same
  };
  for (const Case& c : {Case{"10000170", "90"}, Case{"-9999990", "-270"}, Case{"720", "0"}}) {
    SCOPED_TRACE(c.rotation);
    const auto viewer = [&](const char* rotation) {
      reset_all_stores();
      return run({block("door"), endsec, insert("door", {"50", rotation})});
    };
    EXPECT_EQ(viewer(c.rotation), viewer(c.as));
    // Into the zones of a new model, where every rotation turns the block.
    const auto zone_points = [&](const char* rotation) {
      reset_all_stores();
      add_zone("Walls");
      run({block("door"), endsec, insert("door", {"50", rotation})}, "halv");
      std::vector<float> points;
      for (int v = 1; v <= ZoneGeometryCounts.vertices[1]; ++v) {
        points.insert(points.end(), {ZoneGeometryStore.x(1, v), ZoneGeometryStore.y(1, v)});
      }
      return points;
    };
    const std::vector<float> turned = zone_points(c.rotation);
    EXPECT_EQ(turned.size(), 6u);
    EXPECT_EQ(turned, zone_points(c.as));
  }
}

// A block point that fills its field in the block store is kept apart from
// the one before it, so that the insert places the whole polygon.
TEST_F(DxfBlocks, BlockPointsFillingTheirFieldsAreReplayed) {
  DxfTransformState.scale = 1.0f;
  std::vector<std::string> far = block("far");
  // The face's second corner, (3, 1, 0), goes to Y -999998 (-999999 from the base).
  const auto corner = std::find(far.begin(), far.end(), "21");
  ASSERT_NE(corner, far.end());
  corner[1] = "-999998";
  const std::string out = run({far, endsec, insert("far", {})});
  EXPECT_EQ(DxfBlockLines.line[7], "      2.0000 -999999.0000      0.0000");
  EXPECT_NE(
      out.find("PLA (3DFACE)  far\n  3\n     11.0000      0.0000      0.0000\n"
               "     12.0000-999999.0000      0.0000\n     12.0000      1.0000      0.0000\n"),
      std::string::npos)
      << out;
  EXPECT_EQ(term.output().find("error reading block file"), std::string::npos) << term.output();
}

TEST_F(DxfBlocks, ConsecutiveInsertsOfOneBlockAreAllReplayed) {
  DxfTransformState.scale = 1.0f;
  const std::string out = run({block("door"), block("window"), endsec, insert("door", {}),
                               insert("door", {}), insert("window", {}), insert("door", {})});
  EXPECT_EQ(count(out, "PLA (3DFACE)  door"), 3);
  EXPECT_EQ(count(out, "PLA (3DFACE)  window"), 1);
}

TEST_F(DxfBlocks, NamesInOtherGroupsDoNotOpenOrCloseBlocks) {
  // Texts that other groups carry are no markers: a text "ENDBLK notes" in an
  // entity that is read past, and a comment "BLOCKED" between blocks.
  std::vector<std::string> odd = block("door");
  odd.insert(odd.begin() + 14, {"0", "MTEXT", "8", "0", "1", "ENDBLK notes"});
  DxfTransformState.scale = 1.0f;
  const std::string out = run({odd, {"999", "BLOCKED"}, endsec, insert("door", {})});
  EXPECT_EQ(DxfBlockLines.line[9], "*end door");
  EXPECT_EQ(DxfBlockLines.line[10], "");
  EXPECT_EQ(count(out, "PLA (3DFACE)  door"), 1);
}

TEST_F(DxfBlocks, TiltedInsertWritesATransformRecord) {
  std::string out =
      run({block("door"), endsec, insert("door", {"210", "1", "220", "0", "230", "0"})});
  EXPECT_NE(out.find(lines({"TRA", "door", "2",
                            "MOV         10.000000          0.000000          0.000000",
                            "ROT          0.000000        270.000000          0.000000"})),
            std::string::npos)
      << out;
  out = run({block("door"), endsec, insert("door", {"210", "0", "220", "1", "230", "0"})});
  EXPECT_NE(out.find("ROT        270.000000          0.000000"), std::string::npos);
}

TEST_F(DxfBlocks, ObstructionInsertAddsARecordForTheZone) {
  add_zone("Kitchen");
  DxfTransformState.scale = 0.5f;
  std::vector<std::string> ins =
      insert("OBSTRUCTION", {"41", "2", "42", "3", "43", "1", "50", "30"});
  ins[3] = "OBS_Kitchen";
  run({block("obstruction"), endsec, ins}, "halv");
  EXPECT_EQ(DxfLineCounts.obstructions, 1);
  EXPECT_EQ(DxfObstructionLines.line[1],
            "Kitchen          5.0000   0.0000   0.0000   1.0000   1.5000   0.5000  30.0000");
}

}  // namespace
}  // namespace halv
