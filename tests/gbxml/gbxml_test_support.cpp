/*
 * Drives a gbXML import step by step for the tests, measures the geometry it leaves behind, and
 * builds small gbXML documents as text. Results pass through the global model stores, so the order
 * of calls matters: settings first, then reading and finishing, then the skeleton and its
 * databases, and only then zone generation. The measuring functions read those same stores with
 * zone, surface and vertex numbers that start at 1. The text builders touch no store and nest by
 * plain string joining, so their arguments must already be valid XML.
 */
#include "gbxml_test_support.h"

#include <cmath>
#include <sstream>

#include "common/program_stop.h"
#include "common/run_stores.h"
#include "config/config_reader.h"
#include "config/install_defaults.h"
#include "config/model_reset.h"
#include "gbxml/database_rescan.h"
#include "gbxml/gbxml_reader.h"
#include "gbxml/gbxml_stores.h"
#include "gbxml/model_creation.h"
#include "gbxml/zone_generation.h"
#include "model/geometry_stores.h"
#include "model/install_default_stores.h"
#include "model/model_description.h"
#include "model/preference_stores.h"
#include "test_home.h"

namespace halv::test {

GbxmlRun run_gbxml(const std::string& path, int trace_level) {
  GbxmlRun r;
  start_gbxml_import(trace_level);
  read_gbxml(path, r.read_status);
  if (r.read_status == 0) finish_gbxml_geometry(r.finish_status);
  return r;
}

void gbxml_road_settings() {
  PreferenceLists.defaults.file = TestHome::stage_folder() + "/default";
  int status = 0;
  READDEFLTS(BaseFileUnit.unit + 1, "s", status);
  const DefaultDatabaseNamesType& d = DefaultDatabaseNames;
  struct Db {
    int index;
    const std::string& name;
  };
  for (const Db& db :
       {Db{kWeatherDb, d.climate}, Db{kPressureDb, d.pressure}, Db{kMaterialsDb, d.materials},
        Db{kMultilayerDb, d.multilayer}, Db{kOpticsDb, d.optics}, Db{kProfilesDb, d.profiles},
        Db{kPlantComponentDb, d.plant_components}, Db{kSbemDb, d.sbem},
        Db{kMiscComponentsDb, d.misc_components}, Db{kMouldDb, d.mould},
        Db{kCfcLayersDb, d.cfc_layers}, Db{kPredefinedDb, d.predefined}}) {
    // The list pairs each database index with its name from the defaults, so the two cannot slip
    // out of step as parallel lists could.
    ModelDatabases.name[db.index] = db.name;
    ModelDatabases.flag[db.index] = kDbAsGiven;
  }
  StandardFolders.databases = TestHome::stage_folder() + "/databases";
  const int base = BaseFileUnit.unit;
  DatabaseUnits.climate = base;
  DatabaseUnits.mlc = base + 3;
  DatabaseUnits.materials = base + 4;
  DatabaseUnits.optics = base + 6;
  DatabaseUnits.zone_files = base + 6;
  DatabaseUnits.cfc = base + 10;
  ModelConfigFile.unit = base + 5;
  ModelNotesFiles.notes = "project.notes";
  ModelTitle.title = "Imported from gbXML";
  ModelTitle.description = "Imported from gbXML";
}

int read_configuration_back() {
  // The name is copied because CLRMODEL empties the model stores; the folder is saved for the same
  // reason and put back before the reader runs.
  std::string name = ModelConfigFile.name;
  const std::string folder = ModelFolder.folder;
  CLRMODEL();
  ModelFolder.folder = folder;
  int unit = BaseFileUnit.unit + 5;
  int aux = BaseFileUnit.unit + 6;
  std::string scope = "ALL ";
  int trace = 0;
  // Starts at a nonzero value so that a reader that never sets it cannot pass for a success.
  int status = -9;
  ersys(name, unit, aux, scope, trace, status);
  return status;
}

void GbxmlModelTest::import_file(const std::string& path, int zone_use) {
  gbxml_road_settings();
  const GbxmlRun r = run_gbxml(path);
  // This one check covers both phases, since finish_status stays -1 when the reading failed. A
  // failed ASSERT leaves only this function, so the calling test still carries on.
  ASSERT_EQ(r.finish_status, 0) << term.output();
  ModelSize.zones = GbxmlReaderState.space_count;
  GbxmlImportSettings.zone_use_mode = zone_use;
  // The skeleton asks nothing, even for a model of one zone.
  term.set_input("");
  int status = -1;
  silentxmlmodel("new", GbxmlReaderState.building_id, "proj", "none", "------", status);
  ASSERT_EQ(status, 0) << term.output();
  opendb(status);
  ASSERT_EQ(status, 0) << term.output();
}

int GbxmlModelTest::generate(int zone, const std::string& answers) {
  term.set_input(answers);
  int status = -9;
  try {
    // Running out of answers ends in ProgramStop; catching it turns that into a test failure
    // showing the terminal output, and the status stays -9 unless it was set earlier.
    GBXZONEGEN(zone, status);
  } catch (const ProgramStop&) {
    ADD_FAILURE() << "the generation ended at end of input:\n" << term.output();
  }
  return status;
}

// With duplicate names the lowest surface number wins.
int GbxmlModelTest::surface_named(const std::string& name, int zone) const {
  for (int s = 1; s <= ZoneGeometryCounts.surfaces[zone]; ++s) {
    if (SurfaceAttributes.name(zone, s) == name) return s;
  }
  return 0;
}

std::vector<int> vertex_list(int zone, int surface) {
  std::vector<int> v;
  for (int k = 1; k <= ZoneGeometryStore.vertices_per_surface(zone, surface); ++k)
    v.push_back(ZoneGeometryStore.vertex_list(zone, surface, k));
  return v;
}

double surface_area(int zone, int surface) {
  const std::vector<int> v = vertex_list(zone, surface);
  double a[3] = {0, 0, 0};
  for (std::size_t i = 0; i < v.size(); ++i) {
    // The remainder joins the last vertex to the first, so the list need not repeat its start.
    const int p = v[i], q = v[(i + 1) % v.size()];
    const double px = ZoneGeometryStore.x(zone, p), py = ZoneGeometryStore.y(zone, p),
                 pz = ZoneGeometryStore.z(zone, p);
    const double qx = ZoneGeometryStore.x(zone, q), qy = ZoneGeometryStore.y(zone, q),
                 qz = ZoneGeometryStore.z(zone, q);
    a[0] += (py - qy) * (pz + qz);
    a[1] += (pz - qz) * (px + qx);
    a[2] += (px - qx) * (py + qy);
  }
  return 0.5 * std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
}

// Each surface's area is nonnegative, so surfaces facing opposite ways add up rather than cancel.
double zone_area(int zone) {
  double total = 0.0;
  for (int s = 1; s <= ZoneGeometryCounts.surfaces[zone]; ++s) total += surface_area(zone, s);
  return total;
}

// The stream's default precision keeps six significant digits, so 1234.567 is written as 1234.57.
std::string polygon(const std::vector<P>& points) {
  std::ostringstream o;
  o << "<PlanarGeometry><PolyLoop>";
  for (const P& p : points)
    o << "<CartesianPoint><Coordinate>" << p.x << "</Coordinate><Coordinate>" << p.y
      << "</Coordinate><Coordinate>" << p.z << "</Coordinate></CartesianPoint>";
  o << "</PolyLoop></PlanarGeometry>";
  return o.str();
}

std::string opening(const std::string& id, const std::string& type, const std::vector<P>& points) {
  return "<Opening id=\"" + id + "\" openingType=\"" + type + "\">" + polygon(points) +
         "</Opening>\n";
}

std::string surface(const std::string& id, const std::string& type,
                    const std::vector<std::string>& spaces, const std::vector<P>& points,
                    const std::string& openings) {
  std::string s = "<Surface id=\"" + id + "\" surfaceType=\"" + type + "\">";
  for (const std::string& sp : spaces) s += "<AdjacentSpaceId spaceIdRef=\"" + sp + "\"/>";
  return s + polygon(points) + openings + "</Surface>\n";
}

// The header lands inside the gbXML start tag, so it can hold attributes only. Surfaces follow the
// Building as its siblings within the Campus.
std::string document(const std::string& header, const std::string& spaces,
                     const std::string& surfaces) {
  return "<?xml version=\"1.0\"?>\n<gbXML " + header +
         "><Campus id=\"c\"><Building id=\"b\" buildingType=\"Office\">\n" + spaces +
         "</Building>\n" + surfaces + "</Campus></gbXML>\n";
}

std::string space(const std::string& id, const std::string& content) {
  return "<Space id=\"" + id + "\">" + content + "</Space>\n";
}

std::vector<P> wall(double x0, double width, double height) {
  return {{x0, 0, 0}, {x0 + width, 0, 0}, {x0 + width, 0, height}, {x0, 0, height}};
}

}  // namespace halv::test
