/*
 * Puts the model stores back to the state of an empty model, so that nothing of the last model
 * shows through in the next. CLRMODEL releases the AIM2 storage, then runs the group resets in
 * turn: files, settings, parameter sets, whole zone tables, each zone's entries, connections,
 * site, compliance data and luminaires. The stores are global and some are shared between groups,
 * so a field added to a store needs a line in the group that resets its neighbours. A few fields
 * are kept on purpose, as noted where they occur.
 */
#include "config/model_reset.h"

#include "common/environment.h"
#include "geometry/ground_topology.h"
#include "model/construction_stores.h"
#include "model/control_stores.h"
#include "model/gbxml_surface_boundaries.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "model/sidefiles_stores.h"
#include "sidefiles/aim2.h"

namespace halv {

namespace {

constexpr const char* kUnknown = "UNKNOWN";
// Visual objects and their members that the reset clears in each zone.
constexpr int kResetVisualObjects = 12;
constexpr int kResetObjectMembers = 12;

// UNKNOWN is the mark that named() in the content flags tests for, so after this a model reports
// no controls, plant or ground topology. Given flags and types must go to 0 along with the names,
// because MDLFLAGS reads the flag for the electrical network and the type for the flow network.
void reset_model_files() {
  ModelNotesFiles.notes = "job.notes";
  ModelFoldersType& f = ModelFolders;  // the documents folder stays
  f.zones = "../zones";
  f.networks = "../nets";
  f.controls = "../ctl";
  f.images = "../img";
  f.radiance = "../rad";
  f.databases = "../dbs";
  f.misc = "../msc";
  f.temporary = "../tmp";
  ModelConfigFile.root.clear();
  ModelControlFile.file = kUnknown;
  ModelControlFile.notes = "no overall project control notes (yet)";
  SurfaceConnections.file = kUnknown;
  PlantNetworkFile.file = kUnknown;
  GroundTopologyFile.file = kUnknown;
  GroundProfiles.volumes_3d = kUnknown;
  GroundProfiles.connections_3d = kUnknown;
  GroundProfiles.coordinates_3d = kUnknown;
  GroundProfiles.temperatures_3d = kUnknown;
  GroundProfiles.model_3d = 0;
  ElectricalNetworkFile.file = kUnknown;
  ElectricalNetworkFile.given = 0;
  FlowNetworkFile.type = 0;
  FlowNetworkFile.file = kUnknown;
  Aim2InputFile.file = kUnknown;
  Aim2InputFile.given = 0;
  AIM2_reset();
  ModelSideFilesType& s = ModelSideFiles;
  s.shocc_library = {0, ""};
  s.gridding_1d.name = kUnknown;
  s.non_linear = kUnknown;
  s.radiance_scene = kUnknown;
  s.demands = kUnknown;
  s.special_materials = {0, kUnknown};
  s.hvac = {0, kUnknown};
  IpvDefinition.file = kUnknown;
  NonLinearThermalFlags.model = 0;
  GeometryFileVersions.write_form = 0;
}

void reset_model_settings() {
  ConfigVersion.version = 4;
  // From here on the zone count no longer tells which zones the last model filled, so later steps
  // cannot loop on it.
  ModelSize.zones = 0;
  ModelSize.connections = 0;

  SeasonDefinitions.season.fill(0);
  SeasonDefinitions.typical.fill(0);
  SeasonDefinitions.given = 0;

  EnergyFactors.given = 0;
  EnergyFactors.primary.fill(1.0f);
  EnergyFactors.emission.fill(0.0f);

  SimulationOptionsType& o = SimulationOptions;
  o.radiance_cores = 1;
  o.weekend = SimulationOptionsType::default_weekend();
  // Values in SI units: W/(m K), then kg/m3, then J/(kg K); the density is that of water at about
  // 20 degrees C.
  o.water_conductivity = 0.6f;
  o.water_density = 998.2f;
  o.water_specific_heat = 4190.0f;
  o.water_absorptivity = 0.0f;

  WindCalculatorRecord = {};

  ModelImagesType& im = ModelImages;
  im.count = 0;
  im.format.fill("");
  im.focus.fill("");
  im.file.fill("");
  im.documentation.fill("-");

  ZoneGroupsType& g = ZoneGroups;
  g.count = 0;
  g.name.fill("undefined");
  g.members.fill(0);
  g.zone.fill(0);

  ModelAnchorsType& a = ModelAnchors;
  a.count = 0;
  a.name.fill("undefined");
  a.type.fill("unkn");
  a.members.fill(0);
  a.item.fill(0);

  ZoneOptionalFiles.conduction_3d_model = 0;
  ZoneOptionalFiles.cfd_zone_count = 0;
  ZoneOptionalFiles.cfd_zone.fill(0);
}

void reset_parameter_sets() {
  SimulationParameterSetsType& p = SimulationParameterSets;
  p.count = 0;
  p.startup = 0;
  p.zone_steps = 0;
  p.plant_steps = 0;
  p.save_hourly = 0;
  p.save_level = -1;
  // IpvDefinition is reset in three places: its file name with the model files, the report file
  // here, and its texts, counts and periods in reset_compliance.
  IpvDefinition.report_file.clear();
  p.name.fill("");
  p.results.fill("");
  // The braced list needs pointers of one single type, so a field with another array type cannot
  // join it. The save level stays out because it is filled with -1, not 0.
  for (auto* field : {&p.start_day, &p.start_month, &p.end_day, &p.end_month, &p.set_startup,
                      &p.set_zone_steps, &p.set_plant_steps, &p.set_save_hourly}) {
    field->fill(0);
  }
  p.set_save_level.fill(-1);
}

void reset_zone_geometry(int z) {
  ZoneNames.name[z].clear();
  ZoneNames.description[z].clear();
  ZoneNames.name_length[z] = 0;
  ZoneNames.description_length[z] = 0;
  ZoneShapeTypes.shape[z].clear();

  ZoneGeometryCountsType& c = ZoneGeometryCounts;
  c.surfaces[z] = 0;
  c.vertices[z] = 0;
  c.walls[z] = 0;
  for (auto* value : {&c.origin_x, &c.origin_y, &c.origin_z, &c.size_1, &c.size_2, &c.size_3}) {
    (*value)[z] = 0.0f;
  }
  GeometryFileVersions.version[z] = 1.0f;
  ZoneRotations.angle[z] = 0.0f;
  ZoneRotations.x[z] = 0.0f;
  ZoneRotations.y[z] = 0.0f;
  ZoneInsolationDefaults.default_index[z] = 3;
  for (int i = 1; i <= kInsolationItems; ++i) ZoneInsolationDefaults.items(z, i) = 0;
  ShadingDirectives.shading_mode[z] = 0;
  ShadingDirectives.insolation_mode[z] = 0;
  ShadingDirectives.shading_count[z] = 0;
  ShadingDirectives.insolation_count[z] = 0;
  MrtSensors.count[z] = 0;
}

void reset_zone_bodies(int z) {
  VisualObjectNamesType& names = VisualObjectNames;
  VisualObjects.count[z] = 0;
  // The names of a table that no model has used yet are blank already.
  const bool clear_names = !names.name.untouched();
  const bool clear_descriptions = !names.description.untouched();
  const bool clear_members = !names.member.untouched();
  // Names and lengths are stored apart and must be cleared together. Entries past the two limits
  // keep their old contents, with the zone's object count of 0 standing for them.
  for (int o = 1; o <= kResetVisualObjects; ++o) {
    if (clear_names) names.name(z, o).clear();
    if (clear_descriptions) names.description(z, o).clear();
    VisualObjects.name_length(z, o) = 0;
    VisualObjects.description_length(z, o) = 0;
    VisualObjects.member_count(z, o) = 0;
    for (int m = 1; m <= kResetObjectMembers; ++m) {
      if (clear_members) names.member(z, o, m).clear();
      VisualObjects.member_name_length(z, o, m) = 0;
    }
  }
}

// The tables of every zone that the reset sets back whole: made afresh, so
// that a table no model has used keeps its pages untouched.
void reset_zone_tables() {
  ZoneGeometryStore = {};
  SurfaceAttributes.name = {};
  ObstructionBlocks = {};
  ObstructionNames = {};
  ObstructionPolygons = {};
  ObstructionNameLengths = {};
  VisualEntities = {};
  VisualEntityNames = {};
  VisualPolygons = {};
  GbxmlSurfaceBoundaries = {};
  // This replaces the whole store, so reset_site, which sets the user fraction in it, has to run
  // later for its value to stand.
  ThermalBridges = {};
}

void reset_zone_files(int z) {
  ZoneFileNamesType& n = ZoneFileNames;  // the complex-fenestration files stay
  for (auto* name : {&n.operations, &n.geometry, &n.constructions, &n.view_factors, &n.shading,
                     &n.convection, &n.transparent, &n.gain_control, &n.obstructions}) {
    (*name)[z] = kUnknown;
  }
  for (int col = 1; col <= kZoneFlagColumns; ++col) ZoneFileFlags.flags(z, col) = 0;
  ZoneOptionalFilesType& o = ZoneOptionalFiles;
  // The UNKNOWN put in cfd is what makes cfd_domain false for the zone, and the moisture flag
  // zeroed below takes the zone out of the conduction indicator.
  for (auto* name : {&o.volumes_3d, &o.connections_3d, &o.coordinates_3d, &o.temperatures_3d,
                     &o.moisture_file, &o.basesimp_file, &o.cfd}) {
    (*name)[z] = kUnknown;
  }
  for (auto* flag : {&o.conduction_3d, &o.moisture, &o.shocc, &o.basesimp, &o.cfd_conflation}) {
    (*flag)[z] = 0;
  }
  o.shocc_file[z].clear();
}

void reset_zone(int z) {
  reset_zone_geometry(z);
  reset_zone_bodies(z);
  reset_zone_files(z);
  SimulationOptions.fluid[z] = 0;
  FlowNetworkFile.node[z] = 0;
  NonLinearThermalFlags.zone[z] = 0;
  ZoneControlLinks.zone_link[z] = 0;
  ZoneConstructionVersion.version[z] = 0;
  ZoneConstructionVersion.tmc_in_file[z] = 0;
}

// Fills the whole table, not just the rows the last model used, since the connection count is
// already 0 by now.
void reset_connections() {
  SurfaceConnectionsType& c = SurfaceConnections;
  c.zone.fill(0);
  c.surface.fill(0);
  c.boundary_type.fill(kBoundaryUndefined);
  c.data_1.fill(0);
  c.data_2.fill(0);
}

void reset_site() {
  SiteLocationType& s = SiteLocation;
  s.latitude = 50.0f;
  // The copies must be set along with the originals, or the two would disagree about where the
  // site is.
  s.latitude_copy = 50.0f;
  s.longitude = 0.0f;
  s.longitude_copy = 0.0f;
  s.exposure = 1;
  s.ground_reflectance = 0.2f;
  GroundReflectanceType& r = GroundReflectance;
  r.model = kConstantReflectance;
  // Each month gets the same 0.2 as the single ground reflectance, so the constant and monthly
  // figures agree after a reset.
  r.monthly.fill(0.2f);
  r.snow = 0.4f;
  r.snow_days.fill(0);
  r.snow_depth_file.clear();
  GroundTopologyName.name = "flat";
  ThermalBridges.user_fraction = 0.0f;
}

void reset_compliance() {
  NcmModelFlags.variant = 0;
  // The default values come from a freshly built object, so they are kept in the type's definition
  // and a change there reaches the reset too. Building data not copied below keeps its value.
  const NcmAssessorDataType defaults;
  NcmAssessorData.text = defaults.text;
  NcmBuildingDataType& b = NcmBuildingData;
  const NcmBuildingDataType dates;
  b.inspection_day = dates.inspection_day;
  b.inspection_month = dates.inspection_month;
  b.inspection_year = dates.inspection_year;
  b.insurance_start_day = dates.insurance_start_day;
  b.insurance_start_month = dates.insurance_start_month;
  b.insurance_start_year = dates.insurance_start_year;
  b.insurance_expiry_day = dates.insurance_expiry_day;
  b.insurance_expiry_month = dates.insurance_expiry_month;
  b.insurance_expiry_year = dates.insurance_expiry_year;
  b.insurance_cover_limit = dates.insurance_cover_limit;
  for (NcmHvacSystem& h : NcmHvacSystems.system) {
    h.duct_leakage_class = kDefaultLeakageClass;
    h.ahu_leakage_class = kDefaultLeakageClass;
    h.duct_leakage = kDefaultDuctLeakage;
    h.ahu_leakage = kDefaultAhuLeakage;
  }
  IpvDefinitionType& ipv = IpvDefinition;
  ipv.title.clear();
  ipv.synopsis.clear();
  ipv.assessment.clear();
  ipv.assessment_count = 0;
  ipv.display_count = 0;
  // Just entry 1 of the periods and display days is zeroed; the counts set to 0 above cover the
  // rest.
  ipv.period_start[1] = 0;
  ipv.period_finish[1] = 0;
  ipv.display_day[1] = 0;
}

void reset_luminaires() {
  IesEntitiesType& e = IesEntities;
  const IesEntitiesType defaults;
  e.count = 0;
  e.name.fill("");
  e.menu.fill("");
  e.raw_file.fill("");
  e.name_length.fill(0);
  e.further.fill(0);
  e.axis.fill("X");
  e.steps.fill(1);
  e.step = defaults.step;
}

}  // namespace

void CLRMODEL() {
  TSTAMP(">", "clearing model commons");
  AIM2_dealloc();
  reset_model_files();
  reset_model_settings();
  reset_parameter_sets();
  reset_zone_tables();
  // Runs over every zone the stores can hold, because ModelSize.zones is already 0 and a loop up
  // to it would reset nothing.
  for (int z = 1; z <= kMaxZones; ++z) reset_zone(z);
  reset_connections();
  reset_site();
  reset_compliance();
  reset_luminaires();
}

// Releases the AIM2 storage and resets no other store, so it does not stand in for CLRMODEL.
void MODELFREE() { AIM2_dealloc(); }

}  // namespace halv
