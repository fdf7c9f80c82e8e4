// The reading phase of the gbXML import: the element loop and the elements
// that carry no geometry (the gbXML header with its units, Location,
// Building, Space, Name, Volume and the blocks passed over).
#include "gbxml/gbxml_reader.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <unordered_map>

#include "common/common_stores.h"
#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/run_stores.h"
#include "common/string_utils.h"
#include "common/xml_getters.h"
#include "gbxml/gbxml_elements.h"
#include "gbxml/gbxml_reading.h"
#include "gbxml/gbxml_stores.h"
#include "gbxml/gbxml_trace.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"

namespace halv {

namespace {

// Pulls elements one at a time from a GbxmlElements source and sends each to a handler chosen by
// the beginning of its tag. The handlers share GbxmlReaderState: start tags raise flags such as
// in_space and in_surface, end tags lower them, and later handlers decide by those flags whether
// an element concerns them. Spaces claim zone numbers in file order, and the surface and polygon
// handlers in the sibling files are called from the same switch. start_gbxml_import must run
// before read_gbxml, because the reader relies on cleared counts and a zero status. A refusal only
// sets the status, which the loop tests before taking the next element.
GbxmlReaderStateType& state() { return GbxmlReaderState; }

int out() { return TerminalChannels.output; }

void message(std::string_view text) { gbxml_message(text); }

// Metres per unit of the gbXML lengthUnit values.
struct LengthUnit {
  std::string_view name;
  float metres;
};
// No name here begins another, so at most one row can match a value and the order of the rows is
// free.
constexpr std::array<LengthUnit, 8> kLengthUnits{{
    {"Kilometers", 1000.0f},
    {"Centimeters", 0.01f},
    {"Millimeters", 0.001f},
    {"Meters", 1.0f},
    {"Miles", 1609.344f},
    {"Yards", 0.9144f},
    {"Feet", 0.3048f},
    {"Inches", 0.0254f},
}};

constexpr int kLatitudeLimit = 90;    // degrees either side of the equator
constexpr int kLongitudeLimit = 180;  // degrees either side of Greenwich

// Used only for volumes; lengths have their own factor, so a file may mix feet with cubic metres.
constexpr float kCubicFeet = 0.0283168f;  // cubic metres per cubic foot

// The default constructions of each role: for a building type beginning
// "SingleFamily", and for any other.
constexpr std::array<std::array<std::string_view, 2>, kGbxmlConstructionRoles>
    kDefaultConstructions{{
        {"Brk_sip2013", "brk_blk_2012"},
        {"gyp_stud_acou_gyp_ptn", "partition"},
        {"door", "door"},
        {"dbl_glz", "dbl_glz"},
        {"Pitch_rf2013", "Pitch_rf2013"},
        {"cpt_cel2flr", "susp_floor"},
        {"grnd_floor", "grnd_floor"},
        {"fictitious", "fictitious"},
        {"cpt_flr2cel", "susp_flr_re"},
        {"earth_side", "earth_side"},
    }};

// ---------------------------------------------------------------------------
// The elements.

void header(const GbxmlElement& e) {
  // The factors are applied as each value is read, not afterwards, so the header has to come
  // before the geometry. With lengthUnit "Feet", a coordinate of 10 is stored by point_start as
  // 3.048 metres.
  GbxmlReaderStateType& st = state();
  for (const auto& [name, value] : e.attributes) {
    gbx_trace(ff("tag is ") + name + " id= " + value);
    if (name.starts_with("xsi:schemaLocation") || name.starts_with("xmlns")) continue;
    if (name.starts_with("temperatureUnit") || name.starts_with("areaUnit") ||
        name.starts_with("useSIUnitsForResults")) {
      continue;  // lengths follow the length unit alone
    }
    if (name.starts_with("lengthUnit")) {
      // A value that matches no row leaves length_factor as it was.
      for (const LengthUnit& u : kLengthUnits)
        if (value.starts_with(u.name)) st.length_factor = u.metres;
      continue;
    }
    if (name.starts_with("volumeUnit")) {
      st.volume_factor = value.starts_with("CubicFeet") ? kCubicFeet : 1.0f;
      continue;
    }
    message("The xml header tag " + padded(name, kGbxmlWordWidth) + " not recognized.");
    message(cut(value, 96));
  }
}

// Reads its own children up to /Location instead of leaving them to the main loop, so the Name of
// a site never reaches name().
void location(GbxmlElements& in, const GbxmlElement& start) {
  GbxmlReaderStateType& st = state();
  if (start.leaf) return;
  st.in_location = true;
  GbxmlElement e;
  while (in.next(e)) {
    if (e.tag.starts_with("/Location")) {
      st.in_location = false;
      return;
    }
    if (e.tag.starts_with("StationId")) {
      for (const auto& [name, value] : e.attributes)
        gbx_trace(ff("tag is ") + name + " IDType= " + value);
      int pos = 0, status = 0;
      EGETWXML(e.text + " ", pos, st.word, kGbxmlWordWidth, "W", "StationId", status);
      gbx_trace(ff("stationid: ") + st.word);
    } else if (e.tag.starts_with("Longitude") || e.tag.starts_with("Latitude")) {
      const bool longitude = e.tag.starts_with("Longitude");
      const std::string_view tag = longitude ? "Longitude" : "Latitude";
      float v = 0.0f;
      // An unreadable number changes nothing: the import settings keep what they had, which is
      // latitude 52 and longitude 0 from start_gbxml_import if nothing was read before.
      if (!element_real(e, tag, v)) continue;
      // A site off the globe is a fault of the file, not a place to model.
      const int limit = longitude ? kLongitudeLimit : kLatitudeLimit;
      // Written as a negated "within" test so that a NaN, for which every comparison is false, is
      // refused too. A latitude of exactly 90 passes and 90.5 does not.
      if (!(std::abs(v) <= static_cast<float>(limit))) {
        const std::string degrees = std::to_string(limit);
        gbxml_refuse("the site's " + std::string(tag) + " " + std::string(trim(element_text(e))) +
                     " lies outside -" + degrees + " to " + degrees + " degrees.");
        return;
      }
      if (longitude) {
        // The site is held in two stores, here and for the latitude below, and both must be given
        // the same value.
        SiteLocation.longitude = v;
        GbxmlImportSettings.longitude = v;
        gbx_trace("Longitude: " + fmt_F(v, 7, 2));
      } else {
        SiteLocation.latitude = v;
        GbxmlImportSettings.latitude = v;
        gbx_trace("Latitude: " + fmt_F(v, 7, 2));
      }
    } else if (e.tag.starts_with("Name")) {
      st.element_text = element_text(e);
      gbx_trace(ff("the campus id is ") + st.element_text);
    }
    // Passes over whatever the child still holds, so that nested elements are not taken for
    // children of Location.
    skip_element(in, e);
  }
}

void building(const GbxmlElement& e) {
  GbxmlReaderStateType& st = state();
  // A leaf element holds nothing that could belong to the building, so the flag is raised only
  // when there is content to follow.
  st.in_building = !e.leaf;
  // name() compares depths with this to tell the building's own Name from deeper ones.
  st.building_depth = e.depth;
  st.word.clear();
  for (const auto& [name, value] : e.attributes) {
    gbx_trace(ff("tag is ") + name + " Type= " + value);
    if (name == "buildingType") {
      GbxmlImportSettings.building_type = cut(value, kGbxmlBuildingTypeWidth);
    } else if (name == "id") {
      st.building_id = safe_name(value, kNameWidth);
      gbx_trace(ff("the building id is ") + st.building_id);
    }
  }
  // Chosen after the attribute loop because buildingType may stand anywhere among the attributes.
  // Without that attribute the type is still "UNKNOWN" from start_gbxml_import, which gives the
  // second column. Roles count from 1 and the table from 0: role 1 is "Brk_sip2013" for a type
  // beginning "SingleFamily" and "brk_blk_2012" otherwise.
  const int column = GbxmlImportSettings.building_type.starts_with("SingleFamily") ? 0 : 1;
  for (int role = 1; role <= kGbxmlConstructionRoles; ++role)
    st.default_construction_set[role] =
        std::string(kDefaultConstructions[static_cast<std::size_t>(role - 1)][column]);
}

void space(const GbxmlElement& e) {
  GbxmlReaderStateType& st = state();
  // Tested before the count is raised, so space_count never passes kMaxZones and stays a valid
  // index into the zone tables.
  if (st.space_count == kMaxZones) {
    gbxml_refuse_at_limit("the file has more than " + std::to_string(kMaxZones) +
                          " spaces, and a model holds at most " + std::to_string(kMaxZones) +
                          " zones.");
    return;
  }
  st.in_space = !e.leaf;
  st.space_depth = e.depth;
  // This number is the zone's index in all the lists below and in the geometry stores. It is given
  // in file order and is not taken back when the space ends.
  const int n = ++st.space_count;
  // Any schedule reference among the attributes, wherever it stands, keeps
  // the zone name made from the space's id.
  st.schedule_reference_seen = e.has_attribute("lightScheduleIdRef") ||
                               e.has_attribute("equipmentScheduleIdRef") ||
                               e.has_attribute("peopleScheduleIdRef");
  for (const auto& [name, value] : e.attributes) {
    gbx_trace(ff("tag is ") + name + " id= " + value);
    if (name.starts_with("buildingStoreyIdRef") || name.starts_with("lightScheduleIdRef") ||
        name.starts_with("equipmentScheduleIdRef") || name.starts_with("peopleScheduleIdRef")) {
      continue;
    }
    // Any other condition type leaves the zeros set by start_gbxml_import: not conditioned, with
    // both set points 0.
    if (name.starts_with("conditionType")) {
      if (value.starts_with("HeatedAndCooled")) {
        GbxmlImportSettings.conditioned[n] = 1;
        GbxmlImportSettings.heating_set_point[n] = kGbxmlHeatingSetPoint;
        GbxmlImportSettings.cooling_set_point[n] = kGbxmlCoolingSetPoint;
      } else if (value.starts_with("Unconditioned")) {
        GbxmlImportSettings.conditioned[n] = 0;
        GbxmlImportSettings.heating_set_point[n] = 0.0f;
        GbxmlImportSettings.cooling_set_point[n] = 0.0f;
      }
    } else if (name.starts_with("spaceType")) {
      gbx_trace(ff("spaceType is ") + value);
    } else if (name.starts_with("zoneIdRef")) {
      gbx_trace(ff("zoneIdRef is ") + value);
    } else if (name.starts_with("id")) {
      // The id is kept at two widths, the wider one holding what the cut for space_id_list would
      // lose.
      st.space_full_id[n] = safe_name(value, kGbxmlElementTextWidth);
      st.space_id_list[n] = cut(st.space_full_id[n], kNameWidth);
      const std::string& id = st.space_id_list[n];
      // The provisional zone name: nine characters of the id leave room for the number, which
      // keeps ids with the same beginning apart. An id beginning "LivingRoom" in space 3 gives
      // "LivingRoo_03". The space's own Name may replace it later, in name().
      st.zone_name_list[n] = cut(id, 9) + "_" + fmt_I(n, 2, 2);
      gbx_trace(ff("noticed zone ") + ff(n) + ff(padded(id, kNameWidth)) + st.zone_name_list[n]);
    } else {
      message("The space type tag " + padded(name, kGbxmlWordWidth) + " not recognized.");
      message(cut(value, 96));
    }
  }
}

void name(const GbxmlElement& e) {
  GbxmlReaderStateType& st = state();
  // Only the Building's and the Space's own Names count, not those of the
  // elements they hold (analysis parameters and the like).
  const bool own_space_name = st.in_space && e.depth == st.space_depth + 1;
  // Own means exactly one level down: for a Building at depth 3 a Name at depth 4 counts and one
  // at depth 5 does not.
  const bool own_building_name = !st.in_space && e.depth == st.building_depth + 1;
  if (st.in_building && (own_space_name || own_building_name)) {
    st.element_text = element_text(e);
    if (st.in_space) {
      if (!st.schedule_reference_seen) {
        gbx_trace(ff("the space id is ") + st.element_text);
        // This Name may equal that of another space; finish_gbxml_geometry makes the zone names
        // unique once all are known.
        st.zone_name_list[st.space_count] =
            safe_short_name(st.element_text, kGbxmlLongNameWidth, kNameWidth);
      }
    } else {
      // Replaces the id taken from the attribute in building(), since the Name child is read after
      // its parent's start tag.
      st.building_id = cut(st.element_text, kGbxmlBuildingIdWidth);
      gbx_trace(ff("the building id is ") + st.building_id);
    }
  }
  // Tested apart from the building and space cases, because surfaces and openings have Names of
  // their own whatever the depths above say.
  if (st.in_surface) surface_or_opening_name(e);
}

void description(const GbxmlElement& e) {
  state().element_text = element_text(e);
  gbx_trace(ff("description is ") + state().element_text);
}

void street_address(const GbxmlElement& e) { state().element_text = element_text(e); }

void volume(const GbxmlElement& e) {
  float v = 0.0f;
  // The value is converted to cubic metres for the trace and goes into no store.
  if (!element_real(e, "Volume", v)) return;
  v *= state().volume_factor;
  gbx_trace("Volume: " + fmt_F(v, 8, 2));
}

void planar_geometry(const GbxmlElement& e) {
  GbxmlReaderStateType& st = state();
  // Geometry outside a surface, such as a space's own outline, does not raise the flag, and
  // point_start passes over its points because it also asks for in_surface.
  if (!st.in_surface) return;
  st.in_planar_geometry = !e.leaf;
  st.point_count = 0;
}

void cad_object(const GbxmlElement& e) {
  if (!state().in_surface) return;
  state().element_text = element_text(e);
  gbx_trace(ff("the CAD obj is ") + state().element_text);
}

void adjacency(GbxmlElements& in, const GbxmlElement& e) {
  const GbxmlReaderStateType& st = state();
  // Shading surfaces are left out here, so an adjacent space named inside one has no effect.
  if (st.in_surface && !st.surface_type.starts_with("Shade")) adjacent_space(in, e);
}

// One row of the element table: the beginning of the tag, and what to do.
enum class Act {
  Header,
  Location,
  LocationOff,
  Skip,
  Building,
  BuildingOff,
  CampusEnd,
  Name,
  Description,
  StreetAddress,
  Space,
  SpaceOff,
  Volume,
  PlanarOn,
  PlanarOff,
  Nothing,
  PolygonEnd,
  Point,
  Surface,
  SurfaceEnd,
  Opening,
  OpeningEnd,
  Adjacency,
  CadObject,
};

// An empty keyword matches every tag, which is why the row that holds one must stay last in the
// table.
struct Row {
  std::string_view keyword;
  Act act;
};

// Tags are matched by their beginning, in this order, so longer keywords
// stand before the shorter ones they begin with.
constexpr std::array<Row, 31> kElementTable{{
    {"gbXML", Act::Header},
    {"Location", Act::Location},
    {"/Location", Act::LocationOff},
    {"BuildingStorey", Act::Skip},
    {"Building", Act::Building},
    {"/Building", Act::BuildingOff},
    {"/Campus", Act::CampusEnd},
    {"Name", Act::Name},
    {"Description", Act::Description},
    {"StreetAddress", Act::StreetAddress},
    {"SpaceBoundary", Act::Skip},
    {"Space", Act::Space},
    {"/Space", Act::SpaceOff},
    {"Volume", Act::Volume},
    {"PlanarGeometry", Act::PlanarOn},
    {"/PlanarGeometry", Act::PlanarOff},
    {"PolyLoop", Act::Nothing},
    {"/PolyLoop", Act::PolygonEnd},
    {"CartesianPoint", Act::Point},
    {"/CartesianPoint", Act::Nothing},
    {"Coordinate", Act::Nothing},
    {"/Coordinate", Act::Nothing},
    {"ShellGeometry", Act::Skip},
    {"Surface", Act::Surface},
    {"/Surface", Act::SurfaceEnd},
    {"Opening", Act::Opening},
    {"/Opening", Act::OpeningEnd},
    {"AdjacentSpaceId", Act::Adjacency},
    {"RectangularGeometry", Act::Skip},
    {"CADObjectId", Act::CadObject},
    {"", Act::Nothing},
}};

Act act_of(const GbxmlElement& e) {
  for (const Row& row : kElementTable) {
    // CADObjectId must match in full, while the other rows accept longer tags as well:
    // "SpaceBoundary" would match "Space" if its own row did not come first. Tags without a row,
    // such as the opening Campus, end at the empty keyword and do nothing.
    if (row.act == Act::CadObject ? e.tag == row.keyword : e.tag.starts_with(row.keyword))
      return row.act;
  }
  return Act::Nothing;
}

// The acts of the tags met so far: a file uses few tags, each many times,
// and the table is matched by beginnings, keyword after keyword. Bounded,
// so that a file of countless tags is matched by the table alone.
class ElementActs {
 public:
  Act of(const GbxmlElement& e) {
    if (const auto found = acts_.find(e.tag); found != acts_.end()) return found->second;
    const Act act = act_of(e);
    // Once the map is full, new tags are still matched correctly, only without being remembered.
    if (acts_.size() < kMostTags) acts_.emplace(e.tag, act);
    return act;
  }

 private:
  static constexpr std::size_t kMostTags = 256;
  std::unordered_map<std::string, Act> acts_;
};

// Handles one element; false at the end of the Campus.
bool handle(GbxmlElements& in, const GbxmlElement& e, ElementActs& acts) {
  GbxmlReaderStateType& st = state();
  // Handlers that receive the source may take further elements from it, so the next one the main
  // loop sees is the first they left. The others take none, and the children of their element come
  // through this switch in turn.
  switch (acts.of(e)) {
    case Act::Header:
      header(e);
      break;
    case Act::Location:
      location(in, e);
      break;
    case Act::LocationOff:
      st.in_location = false;
      break;
    case Act::Skip:
      skip_element(in, e);
      break;
    case Act::Building:
      building(e);
      break;
    case Act::BuildingOff:
      st.in_building = false;
      break;
    case Act::CampusEnd:
      // Ends the reading, so whatever follows the Campus in the file is not looked at.
      return false;
    case Act::Name:
      name(e);
      break;
    case Act::Description:
      description(e);
      break;
    case Act::StreetAddress:
      street_address(e);
      break;
    case Act::Space:
      space(e);
      break;
    case Act::SpaceOff:
      // Only the flag goes down; space_count and the lists stay, as later surfaces refer back to
      // the spaces.
      st.in_space = false;
      break;
    case Act::Volume:
      volume(e);
      break;
    case Act::PlanarOn:
      planar_geometry(e);
      break;
    case Act::PlanarOff:
      st.in_planar_geometry = false;
      break;
    case Act::PolygonEnd:
      polygon_end();
      break;
    case Act::Point:
      point_start(in, e);
      break;
    case Act::Surface:
      surface_start(in, e);
      break;
    case Act::SurfaceEnd:
      surface_end();
      break;
    case Act::Opening:
      opening_start(in, e);
      break;
    case Act::OpeningEnd:
      opening_end();
      break;
    case Act::Adjacency:
      adjacency(in, e);
      break;
    case Act::CadObject:
      cad_object(e);
      break;
    case Act::Nothing:
      break;
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Helpers shared by the reader's files.

void gbxml_message(std::string_view text) { edisp(out(), cut(text, kLineWidth)); }

std::string padded(std::string_view text, int width) {
  return pad(text, static_cast<std::size_t>(width));
}

std::string safe_name(std::string_view text, int width) {
  std::string r;
  SAFENAME(text, r, width);
  return r;
}

std::string safe_short_name(std::string_view text, int wide, int narrow) {
  // The text is made safe at the wide width first, so that the shortening has the long name to
  // work from and not one already cut to the narrow width.
  const std::string s = safe_name(text, wide);
  std::string r;
  int status = 0;
  SHORTNAME(static_cast<int>(s.size()), narrow, s, r, status);
  return r;
}

// Gives the short id from the file, not the final zone name, so a message names the space in a
// form the user can find there.
const std::string& space_of(int zone) { return GbxmlReaderState.space_id_list[zone]; }

void gbxml_refuse(std::string_view detail) {
  edisp248(out(), cut("gbXML import refused: " + std::string(detail), kLongLineWidth), 100);
  // Nothing is thrown: the caller must return by itself, and the main loop stops before its next
  // element.
  state().status = 1;
}

void gbxml_refuse_at_limit(std::string_view detail) {
  gbxml_refuse(detail);
  // Set on top of the status, so that a file too large for the stores can be told from one refused
  // for its content.
  state().past_limit = true;
}

bool gbxml_reading_stopped(const GbxmlElements& in) {
  return state().status != 0 || !in.error().empty();
}

void skip_element(GbxmlElements& in, const GbxmlElement& start) { in.skip_rest(start); }

void skip_until(GbxmlElements& in, std::string_view end_tag) {
  GbxmlElement e;
  while (in.next(e)) {
    // The end tag itself is consumed. If it never comes, the source is read to its end.
    if (e.tag.starts_with(end_tag)) return;
  }
}

bool element_real(const GbxmlElement& element, std::string_view description, float& value) {
  // The getters work on blank-padded lines.
  int pos = 0, status = 0;
  float v = 0.0f;
  EGETWRXML(element.text + " ", pos, v, 0.0f, 0.0f, "-", description, status);
  // On failure the caller's value is left untouched, so a default put there beforehand survives.
  if (status != 0) return false;
  value = v;
  return true;
}

std::string element_text(const GbxmlElement& element) {
  return cut(element.text, kGbxmlElementTextWidth);
}

std::string tag_text(const GbxmlElement& element) {
  // Puts the tag together again in XML form: an Opening whose id is o1 gives Opening id="o1".
  std::string t = element.tag;
  for (const auto& [name, value] : element.attributes) t += " " + name + "=\"" + value + "\"";
  return t;
}

// ---------------------------------------------------------------------------

void start_gbxml_import(int trace_level) {
  GbxmlReaderState = {};
  // Must follow the reset above, which would wipe it. Levels are held to 1 or 2, so 0 becomes 1
  // and 5 becomes 2.
  GbxmlReaderState.trace_level = trace_level >= 2 ? 2 : 1;
  GbxmlParentOutline = {};
  GbxmlImportSettingsType& s = GbxmlImportSettings;
  // These defaults stand wherever the file gives no value of its own, for instance when it has no
  // Location.
  s.building_type = "UNKNOWN";
  s.calendar_year = 2016;
  s.latitude = 52.0f;
  s.longitude = 0.0f;
  // Whole tables at once: a table no run has used yet stays untouched.
  s.conditioned.fill(0);
  s.heating_set_point.fill(0.0f);
  s.cooling_set_point.fill(0.0f);
  // The counts must start at zero because new vertices and list entries go to the slot after the
  // current count.
  ZoneGeometryCounts.surfaces.fill(0);
  ZoneGeometryCounts.vertices.fill(0);
  ZoneGeometryCounts.walls.fill(0);
  ZoneNames.name.fill(std::string());
  ZoneNames.name_length.fill(0);
  ZoneGeometryStore.x.fill(0.0f);
  ZoneGeometryStore.y.fill(0.0f);
  ZoneGeometryStore.z.fill(0.0f);
  clear_surface_slots();
  ZoneGeometryStore.vertex_list.fill(0);
}

void read_gbxml(const std::string& file_name, int& status) {
  status = 0;
  GbxmlElements in;
  if (!in.open(file_name)) {
    // The source's own reason, when it has one, is shown before the general message.
    if (!in.refusal().empty()) message(in.refusal());
    message("gbXML file " + std::string(trim_right(file_name)) + " could not be opened.");
    status = 1;
    return;
  }
  CurrentFileName.name = std::string(file_name);
  GbxmlElement e;
  ElementActs acts;
  // The stop test comes first, so no further element is taken after a refusal. A status left over
  // from an earlier import would end the loop at once.
  while (!gbxml_reading_stopped(in) && in.next(e)) {
    if (!handle(in, e, acts)) break;
  }
  // Also catches errors met inside handlers that read ahead, such as location(), whose loops
  // simply end when the source gives no more.
  if (!in.error().empty()) {
    message("gbXML file " + std::string(trim_right(file_name)) + " is not well-formed XML:");
    message(" line " + std::to_string(in.error_line()) + ": " + in.error());
    GbxmlReaderState.status = 1;
  }
  // On a nonzero status the stores may hold part of the file, up to the element where reading
  // stopped.
  status = GbxmlReaderState.status;
}

}  // namespace halv
