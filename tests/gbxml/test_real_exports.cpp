// Real gbXML exports of design and energy tools, read where the shared data
// folder holds them (skipped when it is absent). Each either fills the
// stores within their limits, with every zone's surfaces adding up to the
// area of its space's surfaces in the file, or is refused naming the limit.
// The zones made of a school's spaces, whose column and wall pieces the
// file gives as surfaces facing their own space, enclose their shells.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/model_limits.h"
#include "gbxml/gbxml_stores.h"
#include "gbxml_test_support.h"
#include "geometry/geometry_reader.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "halv_test.h"
#include "zone_shells.h"

namespace halv {
namespace {

namespace fs = std::filesystem;

// The shared data folder's gbXML files: HALV_GBXML_SAMPLES, or
// shared/data/gbxml beside one of the folders above the sources.
fs::path samples_folder() {
  if (const char* env = std::getenv("HALV_GBXML_SAMPLES")) return env;
  fs::path p = fs::path(HALV_FIXTURES).parent_path();
  for (int up = 0; up < 4; ++up) {
    p = p.parent_path();
    if (fs::is_directory(p / "shared" / "data" / "gbxml")) return p / "shared" / "data" / "gbxml";
  }
  return {};
}

std::string local_name(const xmlNode* n) { return reinterpret_cast<const char*>(n->name); }

std::vector<const xmlNode*> children(const xmlNode* n, const std::string& name) {
  std::vector<const xmlNode*> out;
  for (const xmlNode* c = n->children; c != nullptr; c = c->next)
    if (c->type == XML_ELEMENT_NODE && local_name(c) == name) out.push_back(c);
  return out;
}

std::string attribute(const xmlNode* n, const char* name) {
  xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(name));
  std::string s = v == nullptr ? "" : reinterpret_cast<const char*>(v);
  xmlFree(v);
  return s;
}

void descendants(const xmlNode* n, const std::string& name, std::vector<const xmlNode*>& out) {
  for (const xmlNode* c = n->children; c != nullptr; c = c->next) {
    if (c->type != XML_ELEMENT_NODE) continue;
    if (local_name(c) == name) out.push_back(c);
    descendants(c, name, out);
  }
}

struct Polygon {
  std::vector<std::array<double, 3>> points;
  // Twice the area, along the normal.
  std::array<double, 3> area_vector() const {
    std::array<double, 3> a{0, 0, 0};
    for (std::size_t i = 0; i < points.size(); ++i) {
      const auto& p = points[i];
      const auto& q = points[(i + 1) % points.size()];
      a[0] += (p[1] - q[1]) * (p[2] + q[2]);
      a[1] += (p[2] - q[2]) * (p[0] + q[0]);
      a[2] += (p[0] - q[0]) * (p[1] + q[1]);
    }
    return a;
  }
  double area() const {
    const auto a = area_vector();
    return 0.5 * std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
  }
  // Every point within 5 cm of the plane through the first one.
  bool planar() const {
    if (points.size() < 4) return true;
    const auto n = area_vector();
    const double l = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (l == 0) return false;
    const auto& a = points[0];
    for (const auto& p : points)
      if (std::fabs(((p[0] - a[0]) * n[0] + (p[1] - a[1]) * n[1] + (p[2] - a[2]) * n[2]) / l) >
          0.05)
        return false;
    return true;
  }
};

Polygon polygon_of(const xmlNode* planar, double scale) {
  Polygon poly;
  for (const xmlNode* loop : children(planar, "PolyLoop"))
    for (const xmlNode* pt : children(loop, "CartesianPoint")) {
      std::array<double, 3> p{};
      int k = 0;
      for (const xmlNode* c : children(pt, "Coordinate")) {
        xmlChar* t = xmlNodeGetContent(c);
        if (k < 3)
          p[static_cast<std::size_t>(k++)] = std::atof(reinterpret_cast<const char*>(t)) * scale;
        xmlFree(t);
      }
      poly.points.push_back(p);
    }
  return poly;
}

struct Expected {
  std::vector<std::string> spaces;     // in file order
  std::map<std::string, double> area;  // per space id
  std::map<std::string, bool> planar;  // every surface of the space
};

Expected expected_of(const fs::path& file) {
  Expected e;
  xmlDoc* doc =
      xmlReadFile(file.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (doc == nullptr) return e;
  const xmlNode* root = xmlDocGetRootElement(doc);
  const std::string unit = attribute(root, "lengthUnit");
  const double scale = unit == "Feet" ? 0.3048 : unit == "Inches" ? 0.0254 : 1.0;
  std::vector<const xmlNode*> nodes;
  descendants(root, "Space", nodes);
  for (const xmlNode* s : nodes) {
    e.spaces.push_back(attribute(s, "id"));
    e.planar[e.spaces.back()] = true;
  }
  nodes.clear();
  descendants(root, "Surface", nodes);
  for (const xmlNode* s : nodes) {
    if (attribute(s, "surfaceType").starts_with("Shade")) continue;
    const std::vector<const xmlNode*> planar = children(s, "PlanarGeometry");
    if (planar.empty()) continue;
    const Polygon poly = polygon_of(planar.front(), scale);
    std::vector<std::string> adjacent;
    for (const xmlNode* a : children(s, "AdjacentSpaceId")) {
      const std::string id = attribute(a, "spaceIdRef");
      if (std::find(adjacent.begin(), adjacent.end(), id) == adjacent.end()) adjacent.push_back(id);
    }
    bool all_planar = poly.planar();
    for (const xmlNode* o : children(s, "Opening"))
      for (const xmlNode* op : children(o, "PlanarGeometry"))
        all_planar = all_planar && polygon_of(op, scale).planar();
    for (const std::string& id : adjacent) {
      e.area[id] += poly.area();
      if (!all_planar) e.planar[id] = false;
    }
  }
  xmlFreeDoc(doc);
  return e;
}

class RealExports : public test::HalvTest {};

TEST_F(RealExports, EachIsReadWithinTheLimitsOrRefusedNamingTheLimit) {
  const fs::path folder = samples_folder();
  if (folder.empty()) GTEST_SKIP() << "no shared gbXML samples";
  // The files that pass a limit, and the limit each passes first.
  const std::map<std::string, std::string> refused{
      {"buildwell_shapeH_8floors.xml", "at most 82 zones"},
      {"tas931_cm-6.xml", "at most 82 zones"},
      {"revit2025_Kessler.xml", "360 vertices (the limit of a zone)"},
      {"openstudio25_london_office.xml", "92 points in its list once its openings are cut out"},
      {"tas931_8-a.xml", "92 points in its list (the limit of a surface)"},
  };
  int files = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() != ".xml") continue;
    ++files;
    const std::string name = entry.path().filename().string();
    term.clear_output();
    const test::GbxmlRun r = test::run_gbxml(entry.path().string());
    std::string out = term.output();
    for (char& c : out)
      if (c == '\n') c = ' ';
    const auto refusal = refused.find(name);
    if (refusal != refused.end()) {
      EXPECT_EQ(r.read_status, 1) << name;
      EXPECT_TRUE(GbxmlReaderState.past_limit) << name;
      EXPECT_NE(out.find("gbXML import refused:"), std::string::npos) << name;
      EXPECT_NE(out.find(refusal->second), std::string::npos) << name;
      continue;
    }
    ASSERT_EQ(r.read_status, 0) << name
                                << out.substr(out.rfind("gbXML") == std::string::npos
                                                  ? 0
                                                  : out.rfind("gbXML"));
    ASSERT_EQ(r.finish_status, 0) << name;
    const Expected e = expected_of(entry.path());
    ASSERT_EQ(GbxmlReaderState.space_count, static_cast<int>(e.spaces.size())) << name;
    for (int z = 1; z <= GbxmlReaderState.space_count; ++z) {
      ASSERT_LE(ZoneGeometryCounts.surfaces[z], kMaxSurfaces);
      ASSERT_GE(ZoneGeometryCounts.surfaces[z], 1) << name << " zone " << z;
      for (int s = 1; s <= ZoneGeometryCounts.surfaces[z]; ++s) {
        const std::vector<int> list = test::vertex_list(z, s);
        ASSERT_GE(list.size(), 3u) << name << " zone " << z << " surface " << s;
        for (int v : list) ASSERT_TRUE(v >= 1 && v <= ZoneGeometryCounts.vertices[z]) << name;
        EXPECT_FALSE(SurfaceAttributes.name(z, s).empty()) << name;
      }
      const std::string& id = e.spaces[static_cast<std::size_t>(z - 1)];
      if (!e.planar.at(id)) continue;  // a surface of the file itself is not flat
      EXPECT_NEAR(test::zone_area(z), e.area.at(id), 0.005 * e.area.at(id) + 0.01)
          << name << " space " << id;
    }
  }
  EXPECT_GT(files, 0);
}

class RealExportModels : public test::GbxmlModelTest {};

// Zones of a two-storey school whose spaces take in the columns and the
// ends of the walls round them, as pieces 0.16 m wide that the file gives as
// facing the space itself, and walls given twice, as partitions with two
// spaces: each zone's surfaces face out as rays cast from them tell, so the
// zone encloses the volume of that shell.
TEST_F(RealExportModels, SchoolZonesEncloseTheirShells) {
  const fs::path folder = samples_folder();
  const fs::path file = folder / "revitmep2011_two_story_education.xml";
  if (folder.empty() || !fs::exists(file)) GTEST_SKIP() << "no shared gbXML samples";
  import_file(file.string(), 1);
  if (HasFatalFailure()) return;
  for (int z = 1; z <= ModelSize.zones; ++z) ASSERT_EQ(generate(z, ""), 0) << z;
  ASSERT_EQ(test::read_configuration_back(), 0) << term.output();
  const std::vector<std::string> zones{"sp-103-Ro_05", "sp-201-1-_22", "sp-204-Nu_26",
                                       "sp-205-Ma_27"};
  for (const std::string& name : zones) {
    int z = 1;
    while (z <= ModelSize.zones && ZoneNames.name[z] != name) ++z;
    ASSERT_LE(z, ModelSize.zones) << name;
    int status = -1;
    GEOREAD(40, ZoneFileNames.geometry[z], z, 0, 6, status);
    ASSERT_EQ(status, 0) << term.output();
    const std::vector<test::Polygon> shell = test::zone_polygons();
    const double volume = test::ray_cast_volume(shell);
    EXPECT_NEAR(test::wound_volume(shell), volume, 0.001 * volume) << name;
    for (std::size_t s = 0; s < shell.size(); ++s) {
      EXPECT_FALSE(test::faces_in(test::zone_sides(shell, s)))
          << name << " " << SurfaceAttributes.name(z, static_cast<int>(s) + 1);
    }
  }
}

}  // namespace
}  // namespace halv
