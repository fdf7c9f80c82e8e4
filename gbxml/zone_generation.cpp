#include "gbxml/zone_generation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/environment.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/messages.h"
#include "common/numeric.h"
#include "common/run_stores.h"
#include "common/units.h"
#include "config/config_writer.h"
#include "constructions/construction_manager.h"
#include "constructions/mlc_db.h"
#include "dialogue/menus.h"
#include "gbxml/gbxml_stores.h"
#include "gbxml/gbxml_trace.h"
#include "gbxml/imported_numbers.h"
#include "gbxml/surface_facing.h"
#include "gbxml/model_names.h"
#include "gbxml/usage_templates.h"
#include "gbxml/vertex_match.h"
#include "geometry/default_attributes.h"
#include "geometry/geometry_reader.h"
#include "geometry/geometry_writer.h"
#include "geometry/surface_families.h"
#include "geometry/surface_geometry.h"
#include "model/construction_stores.h"
#include "model/gbxml_surface_boundaries.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "model/operations_stores.h"
#include "operations/operations_writer.h"

namespace halv {

namespace {

int out() { return TerminalChannels.output; }
int zone_unit() { return BaseFileUnit.unit + 2; }

std::string trimmed(std::string_view s) { return std::string(trim(s)); }

// Default constructions by use, for buildings of any type but
// "SingleFamily" and for "SingleFamily".
enum Entry {
  kExternal = 1,
  kInternalWall = 2,
  kDoor = 4,
  kGlazing = 5,
  kRoof = 7,
  kFacingUp = 8,
  kSlab = 9,
  kAirOpening = 11,
  kFacingDown = 12,
  kEarth = 13,
};
constexpr int kEntries = 13;
constexpr std::array<std::array<std::string_view, 2>, kEntries> kDefaultConstructions{{
    {"brk_blk_2012", "Brk_sip2013"},
    {"partition", "gyp_stud_acou_gyp_ptn"},
    {"door_u1.5", "door_u1.5"},
    {"door", "door"},
    {"dbl_glz", "dbl_glz"},
    {"single_glaz", "single_glaz"},
    {"Pitch_rf2013", "Pitch_rf2013"},
    {"susp_floor", "cpt_cel2flr"},
    {"grnd_floor", "grnd_floor"},
    {"susp_ceil", "susp_ceil"},
    {"fictitious", "fictitious"},
    {"susp_flr_re", "cpt_flr2cel"},
    {"earth_side", "earth_side"},
}};

std::string default_construction(int entry) {
  const int column = GbxmlImportSettings.building_type.starts_with("SingleFamily") ? 1 : 0;
  return std::string(
      kDefaultConstructions[static_cast<std::size_t>(entry - 1)][static_cast<std::size_t>(column)]);
}

// The optics and default construction of a gbXML surface or opening type,
// tried in order, a later match overriding an earlier one.
struct TypeRule {
  std::string_view word;
  std::string_view optics;
  int entry;
  bool whole_word = false;  // the type's first 12 characters: the word and a blank
};
constexpr std::array<TypeRule, 19> kTypeRules{{
    {"OperableWindow", "TRAN", kGlazing},
    {"FixedWindow", "TRAN", kGlazing},
    {"OperableSkylight", "TRAN", kGlazing},
    {"FixedSkylight", "TRAN", kGlazing},
    {"NonSlidingDoor", "OPAQUE", kDoor},
    {"SlidingDoor", "OPAQUE", kDoor},
    {"Air", "OPAQUE", kDoor},
    {"InteriorWall", "OPAQUE", kInternalWall},
    {"InteriorFloor", "OPAQUE", kFacingUp},
    {"Air", "TRAN", kAirOpening},
    {"Ceiling", "OPAQUE", kFacingUp},
    {"Roof", "OPAQUE", kRoof},
    {"ExteriorWall", "OPAQUE", kExternal},
    {"UndergroundWall", "OPAQUE", kEarth},
    {"UndergroundSlab", "OPAQUE", kEarth},
    {"UndergroundCeiling", "OPAQUE", kEarth},
    {"ExposedFloor", "OPAQUE", kExternal},
    {"RaisedFloor", "OPAQUE", kExternal, true},
    {"SlabOnGrade", "OPAQUE", kSlab},
}};

constexpr std::array<std::string_view, 8> kBoundaryTags{
    "EXTERIOR", "SIMILAR", "CONSTANT", "ANOTHER", "GROUND", "ADIABATIC", "BASESIMP", "IDENT_CEN"};

std::string boundary_tag(int type) {
  return type >= 0 && type < static_cast<int>(kBoundaryTags.size())
             ? std::string(kBoundaryTags[static_cast<std::size_t>(type)])
             : "UNKNOWN";
}

bool matches(const TypeRule& rule, std::string_view type) {
  if (rule.whole_word) return columns(type, 1, 12) == std::string(rule.word) + " ";
  return type.starts_with(rule.word);
}

// The zone's name as it names its files: safe as a file name and, when
// cleaning makes it equal another zone's, given a number at its end.
void settle_zone_name(int z) {
  auto cleaned = [](int j) {
    const std::string c = clean_file_name(ZoneNames.name[j], kNameWidth);
    return c.empty() ? "zone_" + fmt_I(j, 2, 2) : c;
  };
  auto taken = [&](const std::string& candidate) {
    for (int j = 1; j <= ModelSize.zones; ++j) {
      if (j != z && cleaned(j) == candidate) return true;
    }
    return false;
  };
  const std::string base = cleaned(z);
  std::string name = base;
  for (int k = 2; taken(name); ++k) {
    const std::string number = std::to_string(k);
    name = cut(base, kNameWidth - number.size()) + number;
  }
  ZoneNames.name[z] = name;
  ZoneNames.name_length[z] = static_cast<int>(name.size());
}

std::string zone_file(const std::string& name, std::string_view ending) {
  const std::string& folder = ModelFolders.zones;
  const std::string file = name + std::string(ending);
  if (is_blank(folder) || folder.starts_with("./")) return file;
  return cut(trimmed(folder) + "/" + file, kFileNameWidth);
}

// The current zone made from the zone's entries in the model-wide stores.
void fill_current_zone(int z, int n) {
  CurrentZoneGeometryType& c = CurrentZoneGeometry;
  ZoneGeometryCounts.surfaces[z] = n;
  c.surface_count = n;
  c.vertex_count = ZoneGeometryCounts.vertices[z];
  for (int v = 1; v <= c.vertex_count; ++v) {
    c.x[v] = ZoneGeometryStore.x(z, v);
    c.y[v] = ZoneGeometryStore.y(z, v);
    c.z[v] = ZoneGeometryStore.z(z, v);
  }
  ZoneRotations.x[z] = c.x[1];
  ZoneRotations.y[z] = c.y[1];
  for (int s = 1; s <= n; ++s) {
    const int count = ZoneGeometryStore.vertices_per_surface(z, s);
    c.vertices_per_surface[s] = count;
    for (int j = 1; j <= count; ++j) c.vertex_list(s, j) = ZoneGeometryStore.vertex_list(z, s, j);
  }
  ZoneBaseAreas.source[z] = 0;
  ZoneBaseAreas.listed[z] = 1;
  ZoneBaseAreas.surfaces(z, 1) = n;
}

struct SavedAttributes {
  std::string name;
  std::string construction;
  std::string optics;
  std::string use_1;
  std::string use_2;
};

struct ZoneFlags {
  bool transparent = false;
  bool unmatched = false;
};

std::string use_or_dash(const std::string& use) { return is_blank(cut(use, 2)) ? "-" : use; }

void attribute_surface(int z, int s, int connection, const SavedAttributes& saved,
                       ZoneFlags& flags) {
  SurfaceAttributesType& a = SurfaceAttributes;
  const GbxmlSurfaceBoundariesType& b = GbxmlSurfaceBoundaries;
  SurfaceConnections.zone[connection] = z;
  SurfaceConnections.surface[connection] = s;
  SurfaceConnections.boundary_type[connection] = b.boundary_type(z, s);
  SurfaceConnections.data_1[connection] = b.data_1(z, s);
  SurfaceConnections.data_2[connection] = b.data_2(z, s);
  a.name(z, s) = saved.name;

  std::string construction = saved.construction;
  std::string optics = saved.optics;
  if (construction.empty()) {
    edisp(out(), ff("Possible null character."));
    construction = "UNKNOWN";
    optics = "OPAQUE";
    const std::string& type = GbxmlSurfaceTexts.gbxml_type(z, s);
    for (const TypeRule& rule : kTypeRules) {
      if (!matches(rule, type)) continue;
      optics = std::string(rule.optics);
      construction = default_construction(rule.entry);
    }
  }
  a.construction(z, s) = construction;
  a.optical(z, s) = optics;
  a.use_1(z, s) = use_or_dash(saved.use_1);
  a.use_2(z, s) = use_or_dash(saved.use_2);

  int k = 0;
  MLCINDEX(construction, k);
  SurfaceMlcIndex.index(z, s) = k;
  if (k == 0) {
    edisp(out(), ff("For zone") + ff(z) + ff(" surf") + ff(s) + ff(" no match for ") +
                     pad(construction, kConstructionNameWidth) + " " +
                     pad(construction, kConstructionNameWidth));
    flags.unmatched = true;
  }
  if (!optics.starts_with("OPAQ")) flags.transparent = true;

  a.parent(z, s) = "-";
  a.boundary(z, s) = boundary_tag(b.boundary_type(z, s));
  a.boundary_data_1(z, s) = fmt_I(b.data_1(z, s), 2, 2);
  a.boundary_data_2(z, s) = fmt_I(b.data_2(z, s), 3, 3);
  SurfaceConnectionIndex.index(z, s) = connection;
}

// How many of the surface's vertices lie within 0.02 m of height h.
int vertices_near(int s, float h) {
  int near = 0;
  for (int j = 1; j <= CurrentZoneGeometry.vertices_per_surface[s]; ++j) {
    bool close = false;
    CLOSETO(CurrentZoneGeometry.z[CurrentZoneGeometry.vertex_list(s, j)], h, 0.02f, close);
    if (close) ++near;
  }
  return near;
}

// Whether the first or the second vertex of a surface's list stands in it
// again further on: the outline runs out to a hole it leaves for an opening
// and back along a bridge from there.
bool bridges_from_its_start(int s) {
  const CurrentZoneGeometryType& g = CurrentZoneGeometry;
  const int n = g.vertices_per_surface[s];
  for (int j = 3; j <= n; ++j) {
    const int v = g.vertex_list(s, j);
    if (v == g.vertex_list(s, 1) || v == g.vertex_list(s, 2)) return true;
  }
  return false;
}

// Turns a surface's outline round. Where a vertex stands twice in the list
// (a bridge to a hole), the place after its last one leaves it along the
// outline, not along the bridge, as the file lays out a surface with holes;
// the vertex match check inserts a vertex lying on that edge there. Walking
// the list back from its end keeps that, and gives the list the file gives
// for the surface facing out; swapping the first two vertices, as any other
// surface is turned, would not where one of them stands twice.
void turn_outline(int s) {
  if (!bridges_from_its_start(s)) {
    reverse_outline(s);
    return;
  }
  CurrentZoneGeometryType& g = CurrentZoneGeometry;
  const int n = g.vertices_per_surface[s];
  for (int i = 1, j = n; i < j; ++i, --j) std::swap(g.vertex_list(s, i), g.vertex_list(s, j));
}

// The position a surface takes once turned round: a floor becomes a
// ceiling and a ceiling a floor, each with the construction of surfaces
// facing that way unless it is an opening (a skylight keeps its glazing); a
// wall stays upright and a slope sloping.
void turn_round(int z, int s, bool opening) {
  turn_outline(s);
  std::string& position = SurfaceAttributes.position(z, s);
  if (position != "FLOR" && position != "CEIL") return;
  const bool to_floor = position == "CEIL";
  position = to_floor ? "FLOR" : "CEIL";
  if (!opening) {
    SurfaceAttributes.construction(z, s) = default_construction(to_floor ? kFacingDown : kFacingUp);
  }
}

// The length and entries of a surface's vertex list in the zone in hand,
// in free form.
std::string current_list(int s) {
  std::string out = ff(CurrentZoneGeometry.vertices_per_surface[s]);
  for (int k = 1; k <= CurrentZoneGeometry.vertices_per_surface[s]; ++k)
    out += ff(CurrentZoneGeometry.vertex_list(s, k));
  return out;
}

// Turns a surface of the zone that faces into it, with a trace line before
// and after, and tells the judge its outline changed.
void face_out(int z, int s, ZoneSideJudge& judge) {
  const std::string name = trimmed(SurfaceAttributes.name(z, s));
  gbx_trace(ff("faces into its zone:") + ff(z) + ff(s) + " " + name + " " +
            SurfaceAttributes.position(z, s) + " edges&list" + current_list(s));
  turn_round(z, s, false);
  gbx_trace(ff("turned to face out:") + ff(z) + ff(s) + " " + name + " " +
            SurfaceAttributes.position(z, s) + " edges&list" + current_list(s));
  judge.outline_changed(s);
}

// The surface of the zone that the file sets surface s in; 0 for a surface
// that is no opening.
int file_parent(int z, int s, int n) {
  const int parent = GbxmlOpeningParents.parent(z, s);
  return parent >= 1 && parent <= n && parent != s ? parent : 0;
}

// Sets the position of surface s from its elevation, with the construction
// of a surface facing up or down for one that was not yet a ceiling or a
// floor.
void position_by_elevation(int z, int s) {
  SurfaceAttributesType& a = SurfaceAttributes;
  const float e = SurfaceDerivedGeometry.SURELV(z, s);
  std::string& position = a.position(z, s);
  if (e >= -1.5f && e <= 1.5f) {
    position = "VERT";
  } else if (e >= 88.5f && e <= 91.5f) {
    if (position != "CEIL") {
      position = "CEIL";
      a.construction(z, s) = default_construction(kFacingUp);
    }
  } else if (e >= -91.5f && e <= -88.5f) {
    if (position != "FLOR") {
      position = "FLOR";
      a.construction(z, s) = default_construction(kFacingDown);
    }
  } else {
    position = "SLOP";
  }
}

// How opening o runs round the hole its parent's outline leaves for it: +1
// the other way, as neighbours in a closed shell meet (the opening then
// runs as the parent's outer edge does), -1 the same way, 0 when they share
// no edge.
int winding_in_parent(int o, int parent) {
  const CurrentZoneGeometryType& g = CurrentZoneGeometry;
  std::set<std::pair<int, int>> edges;
  const int np = g.vertices_per_surface[parent];
  for (int k = 1; k <= np; ++k) {
    edges.emplace(g.vertex_list(parent, k), g.vertex_list(parent, k == np ? 1 : k + 1));
  }
  int with = 0;
  int against = 0;
  const int no = g.vertices_per_surface[o];
  for (int k = 1; k <= no; ++k) {
    const int a = g.vertex_list(o, k);
    const int b = g.vertex_list(o, k == no ? 1 : k + 1);
    if (edges.contains({b, a})) ++with;
    if (edges.contains({a, b})) ++against;
  }
  return with > against ? 1 : against > with ? -1 : 0;
}

// The unit normal of a surface's whole outline: its own area with that of
// each opening cut out of it added back, so that a wall or roof panel
// whose openings take nearly all of it still has the plane of its edge.
bool whole_normal(int z, int n, int s, std::array<double, 3>& normal) {
  std::array<double, 3> area = outline_area_vector(s);
  for (int o = 1; o <= n; ++o) {
    if (file_parent(z, o, n) != s) continue;
    const int w = winding_in_parent(o, s);
    const std::array<double, 3> hole = outline_area_vector(o);
    for (std::size_t k = 0; k < 3; ++k) area[k] += w * hole[k];
  }
  const double length = std::sqrt(area[0] * area[0] + area[1] * area[1] + area[2] * area[2]);
  if (length <= 0.0) return outline_normal(s, normal);
  for (std::size_t k = 0; k < 3; ++k) normal[k] = area[k] / length;
  return true;
}

// Whether opening o runs against the surface it is set in.
bool against_parent(int z, int n, int o, int parent) {
  const int w = winding_in_parent(o, parent);
  if (w != 0) return w < 0;
  std::array<double, 3> of_parent{};
  if (!whole_normal(z, n, parent, of_parent)) return false;
  const std::array<double, 3> own = outline_area_vector(o);
  return own[0] * of_parent[0] + own[1] * of_parent[1] + own[2] * of_parent[2] < 0.0;
}

// Surfaces that face into the zone are turned round, whatever their tilt.
// Which way the zone lies is told by the zone's own surfaces, so that a
// wall, a pitched roof, or a roof or a floor at any height of a stepped
// zone faces out. Where they cannot tell (the zone is open there), a
// partition floor or ceiling with another zone is judged by height, as for
// the ceiling of one space that is the floor of the space above it: a floor
// none of whose vertices lies at the zone's lowest point becomes a ceiling,
// a ceiling none of whose vertices lies at its highest a floor; any other
// surface keeps the facing the file gives it and is named. Openings then
// run as the surfaces they are set in.
void repair_facing(int z, int n, float lowest, float highest) {
  SurfaceAttributesType& a = SurfaceAttributes;
  ZoneSideJudge judge(
      [z, n](int s, std::array<double, 3>& normal) { return whole_normal(z, n, s, normal); });
  for (int s = 1; s <= n; ++s) {
    position_by_elevation(z, s);
    if (file_parent(z, s, n) != 0 || CurrentZoneGeometry.vertices_per_surface[s] <= 0) continue;
    const ZoneSide side = judge.side(s);
    if (side == ZoneSide::Back) continue;
    if (side == ZoneSide::Front) {
      face_out(z, s, judge);
      continue;
    }
    const std::string& position = a.position(z, s);
    const bool horizontal = position == "FLOR" || position == "CEIL";
    if (horizontal && GbxmlSurfaceBoundaries.boundary_type(z, s) == kGbxmlAnotherZone) {
      const bool turn =
          position == "FLOR" ? vertices_near(s, lowest) == 0 : vertices_near(s, highest) == 0;
      if (turn) face_out(z, s, judge);
      continue;
    }
    edisp248(out(),
             "Which way surface " + trimmed(a.name(z, s)) + " of zone " +
                 trimmed(ZoneNames.name[z]) +
                 " faces cannot be told from the zone's other surfaces: kept as the file gives it.",
             100);
  }
  for (int s = 1; s <= n; ++s) {
    const int parent = file_parent(z, s, n);
    if (parent == 0 || !against_parent(z, n, s, parent)) continue;
    gbx_trace(ff("opening wound against its parent, turned round:") + ff(z) + ff(s));
    turn_round(z, s, true);
  }
}

// An opening that shares too little of its outline with the surface the
// file sets it in to be found from the edges (one filling the whole end of
// a wall, one reaching past its parent) is still that surface's child.
void adopt_file_openings(int z, int n) {
  for (int s = 1; s <= n; ++s) {
    const int parent = file_parent(z, s, n);
    if (parent != 0) adopt_child(z, s, parent);
  }
}

// Parents and children of the zone's surfaces as the file gives them: its
// openings are the children of the surfaces they are set in, found also in
// a notch or a corner of their wall; a surface the file gives as a surface
// is set in none, however much of its outline it shares with a neighbour.
void find_families(int z, int n) {
  std::vector<ChildRule> rules(static_cast<std::size_t>(n) + 1, ChildRule::None);
  for (int s = 1; s <= n; ++s) {
    if (file_parent(z, s, n) != 0) rules[static_cast<std::size_t>(s)] = ChildRule::Opening;
  }
  int st = 0;
  SURFFAMILY("s", z, st, rules);
  adopt_file_openings(z, n);
}

bool write_geometry(int z, std::string& file, int& status) {
  GEOWRITE(zone_unit(), file, z, out(), 3, status);
  return status == 0;
}

bool read_back_geometry(int z, const std::string& file, int& status) {
  GEOREAD(zone_unit(), file, z, 1, out(), status);
  return status == 0;
}

void vertex_check(int z, int& status) {
  GeometryTolerances.value[1] = 1.0f;
  GeometryTolerances.value[2] = 0.002f;
  GeometryTolerances.value[3] = 1.0f;
  GeometryTolerances.value[4] = 0.1f;
  GeometryTolerances.value[5] = 0.1f;
  bool bound = false;
  int unbounded = 0;
  int reversed = 0;
  VERTMATCH(0, z, bound, unbounded, reversed, "r", status);
  if (status != 0 || reversed <= 0) return;
  VERTMATCH(0, z, bound, unbounded, reversed, "r", status);
  const std::string values = ff(z) + ff(bound) + ff(unbounded) + ff(reversed) + ff(status);
  edisp(out(), ff("icomp,bound,iub,inv,ier") + values);
  if (unbounded > 0) edisp(out(), ff("afer repair in z icomp,bound,iub,inv,ier") + values);
}

// The three comment lines that stand for the constructions until the
// construction manager writes them; false when they were not written.
bool write_constructions_placeholder(int z, const std::string& file) {
  const int unit = zone_unit();
  std::string name = file;
  int ier = 0;
  OPENSEQREPLACE(unit, name, 3, ier);
  if (ier != 0) return false;
  const std::array<std::string, 3> lines{
      "# thermophysical properties of " + ZoneNames.name[z] + " defined in " + trimmed(file),
      "# no of |air |surface(from geo)| multilayer construction",
      "# layers|gaps|  no.  name      | database name "};
  int io = 0;
  for (const std::string& line : lines) {
    if (io == 0) io = write_line(unit, line);
  }
  CLOSESEQREPLACE(unit, io == 0, ier);
  if (io != 0) {
    USRMSG(is_permission_status(io) ? " No permission to write constructions"
                                    : " File write error in constructions",
           " ", "W");
    return false;
  }
  return ier == 0;
}

int usage_template(int z) {
  const int choice = GbxmlImportSettings.zone_use_mode;
  if (choice != kZoneUseAsk) return choice + kFirstUsageTemplate - 1;
  edisp(out(), "In space " + ZoneNames.name[z] + " please specify its use.");
  std::vector<std::string> items;
  for (int t = kFirstUsageTemplate; t <= kLastUsageTemplate; ++t) {
    std::string key;
    int st = 0;
    EMKEY(t - kFirstUsageTemplate + 1, key, st);
    items.push_back(key + " " + std::string(usage_template_text(t)));
  }
  int pick = -3;
  EMENU("Usage pattern for room", items, static_cast<int>(items.size()), pick);
  return pick + kFirstUsageTemplate - 1;
}

void name_gain_types(int z) {
  struct GainType {
    std::string_view label;
    std::string_view keyword;
  };
  static constexpr std::array<GainType, kMaxGainTypes> kTypes{{{"Occupants", "people"},
                                                               {"Lights", "lighting"},
                                                               {"SmallPower", "equipment"},
                                                               {"Otherstuff", "other"},
                                                               {"Ann.El", "net_utilities"},
                                                               {"Metabolic", "dynamic_people"},
                                                               {"N/A", "-"}}};
  ZoneCasualGainTypesType& g = ZoneCasualGainTypes;
  for (int k = 1; k <= kMaxGainTypes; ++k) {
    g.label(z, k) = std::string(kTypes[static_cast<std::size_t>(k - 1)].label);
    g.keyword(z, k) = std::string(kTypes[static_cast<std::size_t>(k - 1)].keyword);
    g.slot(z, k) = k <= 3 ? k : 0;
    g.attribute_1(z, k) = 0;
    g.attribute_2(z, k) = 0;
  }
}

bool write_operations(int z, const std::string& file, int& status) {
  const int chosen = usage_template(z);
  for (int d = 1; d <= CalendarDayTypes.count; ++d) {
    AirFlowPeriods.count[d] = 0;
    CasualGainPeriods.count[d] = 0;
  }
  initcaspattern(z, chosen, status);
  name_gain_types(z);
  ZoneOperationsVersion.version[z] = kOperations21;
  ZoneFileNames.operations[z] = file;
  EMKOPER(zone_unit(), file, z, status);
  return status == 0;
}

}  // namespace

void GBXZONEGEN(int zone, int& status) {
  status = 0;
  const int z = zone;
  const int n = ZoneGeometryCounts.walls[z];
  if (ModelSize.connections + n > kMaxConnections) {
    edisp248(out(),
             "Zone " + std::to_string(z) + " is not made: its " + std::to_string(n) +
                 " surfaces would take the model past its " + std::to_string(kMaxConnections) +
                 " surface connections.",
             100);
    status = 1;
    return;
  }
  ZoneFlags flags;
  TSTAMP(">", "new zone");

  settle_zone_name(z);
  const std::string name = ZoneNames.name[z];
  std::string geometry = zone_file(name, ".geo");
  const std::string constructions = zone_file(name, ".con");
  const std::string transparent = zone_file(name, ".tmc");
  const std::string operations = zone_file(name, ".opr");
  ZoneFileNames.geometry[z] = geometry;
  // The reader gives the zone no shape text, hence the two blanks.
  ZoneNames.description[z] =
      cut(name + " auto-generated for shape  & attributes.", kZoneDescriptionWidth);
  ZoneNames.description_length[z] = static_cast<int>(ZoneNames.description[z].size());

  fill_current_zone(z, n);
  std::vector<SavedAttributes> saved(static_cast<std::size_t>(n) + 1);
  for (int s = 1; s <= n; ++s) {
    const SurfaceAttributesType& a = SurfaceAttributes;
    saved[static_cast<std::size_t>(s)] = {a.name(z, s), a.construction(z, s), a.optical(z, s),
                                          a.use_1(z, s), a.use_2(z, s)};
  }
  SURFDEFATT(z, 0);
  int connection = ModelSize.connections;
  for (int s = 1; s <= n; ++s)
    attribute_surface(z, s, ++connection, saved[static_cast<std::size_t>(s)], flags);
  ModelSize.connections = connection;
  ZoneShapeTypes.shape[z] = "GEN";
  ZoneInsolationDefaults.default_index[z] = 3;
  for (int k = 1; k <= kInsolationItems; ++k) ZoneInsolationDefaults.items(z, k) = 0;
  ZoneGeometryCounts.surfaces[z] = CurrentZoneGeometry.surface_count;
  ZoneGeometryCounts.vertices[z] = CurrentZoneGeometry.vertex_count;

  int st = 0;
  ZSURFPROP(0, z, st);
  float lowest = 10000000.0f;
  float highest = -10000000.0f;
  for (int v = 1; v <= CurrentZoneGeometry.vertex_count; ++v) {
    lowest = std::min(lowest, CurrentZoneGeometry.z[v]);
    highest = std::max(highest, CurrentZoneGeometry.z[v]);
  }
  float area = 0.0f;
  float volume = 0.0f;
  ZGEOMVOL(z, area, volume, "q");
  repair_facing(z, n, lowest, highest);
  for (int s = 1; s <= n; ++s) {
    if (SurfaceAttributes.position(z, s) != "FLOR") continue;
    ZoneBaseAreas.surfaces(z, 1) = s;
    ZoneBaseAreas.area[z] = SurfaceDerivedGeometry.SURAREA(z, s);
  }

  if (!base_area_fits(z)) {
    status = 1;
    return;
  }

  if (GeometryFileVersions.write_form <= 1)
    GeometryFileVersions.write_form = kTaggedGeometryWriteForm;
  if (!write_geometry(z, geometry, status)) {
    USRMSG("Problem creating geometry file.", "giving up", "W");
    return;
  }
  ZoneFileFlags.flags(z, kZoneFlagIndex) = z;
  ZSURFPROP(0, z, st);
  EMKCFG("s", status);
  if (status != 0) return;
  vertex_check(z, status);
  if (status != 0) return;
  find_families(z, n);
  if (!write_geometry(z, geometry, status)) return;
  EMKCFG("-", status);
  if (status != 0) return;

  if (!flags.unmatched) {
    ZoneFileNames.constructions[z] = constructions;
    if (!write_constructions_placeholder(z, constructions)) {
      status = 1;
      return;
    }
    // Only a zone whose constructions are composed gets the file of its
    // transparent constructions named.
    if (flags.transparent) {
      ZoneFileFlags.flags(z, kZoneFlagTransparent) = 1;
      ZoneFileNames.transparent[z] = transparent;
    }
    ZCONMANAGE(0, out(), z, 1, status);
    if (status != 0) {
      USRMSG("Problem autogenerating zone construction", "files. Please check", "W");
      return;
    }
  } else {
    USRMSG("Problem autogenerating zone construction", "files. A surface construction was unknown.",
           "W");
    // The construction manager reads the geometry back; without it the
    // zone's file is read back here, so that none is left unreadable.
    if (!read_back_geometry(z, geometry, status)) return;
  }

  if (!write_operations(z, operations, status)) return;
  EMKCFG("-", status);
}

}  // namespace halv
