// Surfaces, openings and adjacency of the gbXML reading phase: in which zone,
// or pair of zones, a gbXML surface becomes a model surface, with its
// number, attributes and boundary link; a model surface for each opening;
// the long names; and what is left out.
#include <array>
#include <string>
#include <string_view>

#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/model_limits.h"
#include "common/run_stores.h"
#include "common/string_utils.h"
#include "gbxml/gbxml_geometry.h"
#include "gbxml/gbxml_reading.h"
#include "gbxml/gbxml_stores.h"
#include "gbxml/gbxml_trace.h"
#include "model/gbxml_surface_boundaries.h"
#include "model/geometry_stores.h"

namespace halv {

namespace {

GbxmlReaderStateType& state() { return GbxmlReaderState; }

void message(std::string_view text) { gbxml_message(text); }

std::string three_digits(int n) { return fmt_I(n, 3, 3); }

// Tests beginnings, not whole words, so a type with a suffix still passes.
bool begins_any(std::string_view text, std::initializer_list<std::string_view> words) {
  for (std::string_view w : words)
    if (text.starts_with(w)) return true;
  return false;
}

// Decides whether adjacent_space looks for a second space. "UndergroundCeiling" does not begin
// with "Ceiling", so it is handled as an outside surface. Each word here needs a row in
// kPartitionRows, because make_partition uses the row it finds without a null test.
bool is_interior(std::string_view type) {
  return begins_any(type, {"InteriorFloor", "InteriorWall", "Air", "Ceiling"});
}

bool is_window_type(std::string_view type) {
  return begins_any(type, {"OperableWindow", "FixedWindow", "OperableSkylight", "FixedSkylight"});
}

// An opening of type "Air" counts as a door and takes the attributes of kDoor.
bool is_door_type(std::string_view type) {
  return begins_any(type, {"NonSlidingDoor", "SlidingDoor", "Air"});
}

constexpr std::array<std::string_view, 12> kSurfaceTypes{"Roof",
                                                         "ExteriorWall",
                                                         "UndergroundWall",
                                                         "UndergroundSlab",
                                                         "UndergroundCeiling",
                                                         "ExposedFloor",
                                                         "RaisedFloor",
                                                         "Air",
                                                         "InteriorWall",
                                                         "InteriorFloor",
                                                         "SlabOnGrade",
                                                         "Ceiling"};

// Compares whole words, unlike the table lookups, and only decides whether a message is shown.
// "RoofGarden" would be reported as not recognized, yet by_type still gives it the "Roof" row.
bool known_surface_type(std::string_view type) {
  for (std::string_view t : kSurfaceTypes)
    if (type == t) return true;
  return false;
}

// The attributes of a new surface. Null texts and a role of 0 leave the
// field as the import's start left it.
struct Attributes {
  // Must not be null, nor may data_1 and data_2: apply assigns these three without a test.
  const char* optics;
  int role;
  const char* use_1;
  const char* use_2;
  const char* boundary;
  const char* data_1;
  const char* data_2;
  int boundary_type;
  int boundary_data_1;
};

struct TypedAttributes {
  std::string_view type;
  Attributes attributes;
};

// by_type takes the first row whose type begins the surface's type. No type here is the beginning
// of another, so the order is free; a shorter type such as "Underground" would have to stand after
// the longer ones. The null use words of "UndergroundCeiling" leave both at "-".
constexpr std::array<TypedAttributes, 8> kOutsideRows{{
    {"Roof", {"OPAQUE", kRoleRoof, "ROOF", "-", "EXTERIOR", "000", "000", kGbxmlOutside, 0}},
    {"ExteriorWall",
     {"OPAQUE", kRoleExternalWall, "WALL", "-", "EXTERIOR", "000", "000", kGbxmlOutside, 0}},
    {"UndergroundWall",
     {"OPAQUE", kRoleEarthContact, "WALL", "-", "GROUND", "001", "000", kGbxmlGround, 1}},
    {"UndergroundSlab",
     {"OPAQUE", kRoleEarthContact, "FLOOR", "EXTGRND", "GROUND", "001", "000", kGbxmlGround, 1}},
    {"UndergroundCeiling",
     {"OPAQUE", kRoleEarthContact, nullptr, nullptr, "GROUND", "001", "000", kGbxmlGround, 1}},
    {"ExposedFloor",
     {"OPAQUE", kRoleExternalWall, "FLOOR", "EXTGRND", "EXTERIOR", "000", "000", kGbxmlOutside, 0}},
    {"RaisedFloor",
     {"OPAQUE", kRoleExternalWall, "FLOOR", "EXTGRND", "EXTERIOR", "000", "000", kGbxmlOutside, 0}},
    {"SlabOnGrade",
     {"OPAQUE", kRoleGroundFloor, "FLOOR", "EXTGRND", "GROUND", "001", "000", kGbxmlGround, 1}},
}};
// For an outside surface whose type is missing or matches no row. Construction and boundary word
// stay blank and the use words stay "-", as clear_surface_slot leaves them.
constexpr Attributes kOtherOutside{"OPAQUE", 0,     nullptr,       nullptr, nullptr,
                                   "000",    "000", kGbxmlOutside, 0};

// Partitions: construction role and trace by type; the other side is filled in.
struct PartitionRow {
  std::string_view type;
  int role;
  std::string_view trace;
};
// The roles differ from those of kOwnZoneRows: an "InteriorFloor" between two zones takes
// kRoleInteriorFloor, one facing its own zone takes kRoleCeiling.
constexpr std::array<PartitionRow, 4> kPartitionRows{{
    {"InteriorWall", kRolePartition, "Found partition match "},
    {"Ceiling", kRoleCeiling, "Found ceil partition match "},
    {"InteriorFloor", kRoleInteriorFloor, "Found int floor match "},
    {"Air", kRoleInteriorFloor, "Found int air match "},
}};

// make_own_zone names the last row by its index, 3, as its fallback, so a row inserted before it
// would change the fallback.
constexpr std::array<TypedAttributes, 4> kOwnZoneRows{{
    {"InteriorFloor",
     {"OPAQUE", kRoleCeiling, "PARTN", "-", nullptr, "000", "000", kGbxmlOwnZone, 0}},
    {"InteriorWall",
     {"OPAQUE", kRolePartition, "PARTN", "-", nullptr, "000", "000", kGbxmlOwnZone, 0}},
    {"Air", {"OPAQUE", kRoleFictitious, "FICT", "OPEN", "SIMILAR", "000", "000", kGbxmlOwnZone, 0}},
    {"Ceiling", {"OPAQUE", 0, nullptr, nullptr, nullptr, "000", "000", kGbxmlOwnZone, 0}},
}};

// The outside boundary is only a first value: for an opening in a partition, link overwrites it.
constexpr Attributes kWindow{"TRAN", kRoleWindow, "WINDOW",      "CRACK", "EXTERIOR",
                             "000",  "000",       kGbxmlOutside, 0};
constexpr Attributes kDoor{"OPAQUE", kRoleDoor, "DOOR",        "CRACK", "EXTERIOR",
                           "000",    "000",     kGbxmlOutside, 0};

// Overwrites the boundary type and data whatever they held, so link must run after it. Fields it
// skips keep their old content, which is why a slot has to be blank before its number is used
// again.
void apply(int z, int s, const Attributes& a) {
  SurfaceAttributesType& sa = SurfaceAttributes;
  sa.optical(z, s) = a.optics;
  if (a.role != 0) sa.construction(z, s) = state().default_construction_set[a.role];
  if (a.use_1 != nullptr) sa.use_1(z, s) = a.use_1;
  if (a.use_2 != nullptr) sa.use_2(z, s) = a.use_2;
  if (a.boundary != nullptr) sa.boundary(z, s) = a.boundary;
  sa.boundary_data_1(z, s) = a.data_1;
  sa.boundary_data_2(z, s) = a.data_2;
  GbxmlSurfaceBoundaries.boundary_type(z, s) = a.boundary_type;
  GbxmlSurfaceBoundaries.data_1(z, s) = a.boundary_data_1;
  GbxmlSurfaceBoundaries.data_2(z, s) = 0;
}

// The result refers to a table row or to the fallback passed in, so both must outlive its use. An
// empty type matches no row and gets the fallback.
const Attributes& by_type(std::string_view type, const TypedAttributes* first, std::size_t n,
                          const Attributes& otherwise) {
  for (std::size_t i = 0; i < n; ++i)
    if (type.starts_with(first[i].type)) return first[i].attributes;
  return otherwise;
}

// The other side of a partition or of an opening in one.
void link(int z, int s, std::string_view other_space, int other_zone, int other_surface) {
  // Writes one direction only, so callers use it twice with the sides exchanged. For surface 5 of
  // zone 2 facing surface 7 of zone 3, the first call stores "003" and "007" as texts and 3 and 7
  // as numbers on surface 5; the second points surface 7 back to 2 and 5.
  SurfaceAttributes.boundary(z, s) = cut(other_space, kBoundaryTagWidth);
  SurfaceAttributes.boundary_data_1(z, s) = three_digits(other_zone);
  SurfaceAttributes.boundary_data_2(z, s) = three_digits(other_surface);
  GbxmlSurfaceBoundaries.boundary_type(z, s) = kGbxmlAnotherZone;
  GbxmlSurfaceBoundaries.data_1(z, s) = other_zone;
  GbxmlSurfaceBoundaries.data_2(z, s) = other_surface;
}

// The next surface number of the zone, or 0 once the import is refused
// because the zone holds all the surfaces it can.
int new_surface(int z) {
  // Surfaces are numbered from 1 without gaps, so the count is also the last number. With the
  // limit of 120, a zone holding 119 gives out 120; the next call is refused and leaves the counts
  // unchanged.
  const int n = ZoneGeometryCounts.surfaces[z] + 1;
  if (n > kMaxSurfaces) {
    gbxml_refuse_at_limit("space " + space_of(z) + " has more than " +
                          std::to_string(kMaxSurfaces) +
                          " surfaces with its openings (the limit of a zone).");
    return 0;
  }
  ZoneGeometryCounts.surfaces[z] = n;
  ZoneGeometryCounts.walls[z] = n;
  ZoneGeometryStore.vertices_per_surface(z, n) = 0;
  return n;
}

// Takes surface s and every later one off zone z (they were made last).
void undo_from(int z, int s) {
  // A zone or surface of 0 means there is none to undo. Otherwise the zone is cut back to s - 1
  // surfaces: with 9 in the zone and s = 7, slots 7, 8 and 9 are cleared and 6 remain. Openings
  // are numbered after their parent, so undoing a parent takes them too.
  if (z < 1 || s < 1) return;
  for (int k = s; k <= ZoneGeometryCounts.surfaces[z]; ++k) clear_surface_slot(z, k);
  ZoneGeometryCounts.surfaces[z] = s - 1;
  ZoneGeometryCounts.walls[z] = s - 1;
}

// Looks a space id up among the spaces read so far: its zone, or 0.
int zone_of(std::string_view id_value) {
  const GbxmlReaderStateType& st = state();
  int index = 0;
  // Compares with the full ids, not the names of 12 characters, and takes an index that is not
  // positive as not found.
  GBXNAMEIDX(safe_name(id_value, kGbxmlElementTextWidth), st.space_full_id, st.space_count, index);
  return index > 0 ? index : 0;
}

void name_new_surface(int z, int s) {
  SurfaceAttributes.name(z, s) = state().surface_name;
  GbxmlSurfaceTexts.gbxml_type(z, s) = state().surface_type;
}

void make_outside(int z) {
  GbxmlReaderStateType& st = state();
  const int s = new_surface(z);
  // When the zone is full, current_surface stays 0, which place_surface reads as not placed.
  if (s == 0) return;
  st.current_surface = s;
  gbx_trace(ff("Checking match for ") + padded(st.surface_name, kNameWidth) + " in " +
            padded(space_of(z), kNameWidth) + " z " + ff(z) + ff(" s-in-z count ") +
            ff(ZoneGeometryCounts.surfaces[z]) + ff(s) + ff(" ") + st.surface_type);
  name_new_surface(z, s);
  apply(z, s, by_type(st.surface_type, kOutsideRows.data(), kOutsideRows.size(), kOtherOutside));
}

// Needs two different zones and a type that is_interior accepts. It takes a number in each zone,
// fills both surfaces alike and then links them. If the far zone is full, the near surface stays
// counted, but the import is refused by then.
void make_partition(int z, int f) {
  GbxmlReaderStateType& st = state();
  st.has_partition = true;
  gbx_trace(ff("true partition between ") + padded(st.near_space_name, kNameWidth) + ff(z) +
            ff(" & ") + padded(st.far_space_name, kNameWidth) + ff(f));
  const int s = new_surface(z);
  if (s == 0) return;
  const int t = new_surface(f);
  if (t == 0) return;
  st.current_surface = s;
  st.far_surface = t;
  gbx_trace(ff("Adj setting up ") + ff(z) + ff(s) + ff(t));
  const PartitionRow* row = nullptr;
  for (const PartitionRow& r : kPartitionRows)
    if (st.surface_type.starts_with(r.type)) row = &r;
  for (const auto& [zone, surface] : {std::pair{z, s}, std::pair{f, t}}) {
    name_new_surface(zone, surface);
    apply(zone, surface,
          {"OPAQUE", row->role, "PARTN", "-", nullptr, "000", "000", kGbxmlAnotherZone, 0});
  }
  gbx_trace(ff(row->trace) + padded(st.surface_name, kNameWidth) + ff(z) + ff(s));
  link(z, s, st.far_space_name, f, t);
  link(f, t, st.near_space_name, z, s);
}

// Reached with one adjacent space, the same space named twice, or two of which only one was found.
// has_partition stays false, so openings in this surface get no far copy either.
void make_own_zone(int z) {
  GbxmlReaderStateType& st = state();
  const int s = new_surface(z);
  if (s == 0) return;
  st.current_surface = s;
  gbx_trace(ff("Found similar-on-other-side match ") + padded(st.surface_name, kNameWidth) +
            padded(st.zone_name_list[z], kNameWidth) + ff(z) + ff(ZoneGeometryCounts.surfaces[z]));
  name_new_surface(z, s);
  apply(z, s,
        by_type(st.surface_type, kOwnZoneRows.data(), kOwnZoneRows.size(),
                kOwnZoneRows[3].attributes));
}

// The long name of the surface (and its far copy), from a Name text.
void give_surface_long_name(std::string_view text) {
  // Needs a placed surface, since the current zone and surface serve as indexes. The text is
  // cleaned to 24 characters, then shortened to 16.
  GbxmlReaderStateType& st = state();
  const std::string long_name = safe_short_name(text, 24, kGbxmlLongNameWidth);
  const int z = st.current_zone;
  const int s = st.current_surface;
  const auto trace_it = [&](std::string_view label, int zone, int surface) {
    gbx_trace(ff(label) + ff(zone) + ff(surface) + ff(" long name: ") +
              padded(long_name, kGbxmlLongNameWidth) +
              " short name: " + padded(st.surface_name, kNameWidth) +
              " type: " + GbxmlSurfaceTexts.gbxml_type(zone, surface));
  };
  GbxmlSurfaceTexts.long_name(z, s) = long_name;
  trace_it("1664 surface", z, s);
  gbx_trace("  ");
  if (st.has_partition && st.far_surface > 0) {
    GbxmlSurfaceTexts.long_name(st.far_zone, st.far_surface) = long_name;
    if (!GbxmlSurfaceTexts.gbxml_type(z, s).empty())
      GbxmlSurfaceTexts.gbxml_type(st.far_zone, st.far_surface) =
          GbxmlSurfaceTexts.gbxml_type(z, s);
    trace_it("1690 surface", st.far_zone, st.far_surface);
  }
}

void place_surface() {
  GbxmlReaderStateType& st = state();
  // current_surface is above 0 only if a number was given out. A Name standing before the
  // adjacency in the file has waited in pending_long_name; it is given here and cleared.
  st.surface_placed = st.current_surface > 0;
  if (st.surface_placed && !st.pending_long_name.empty()) {
    give_surface_long_name(st.pending_long_name);
    st.pending_long_name.clear();
  }
}

// Declared ahead for drop_surface, which passes false because it has already shown why the surface
// is left out.
void finish_surface(bool report_unplaced);

// The reader's state of the surface being read, back to none.
void clear_surface_state() {
  // Leaves the zones, type and name alone; surface_start resets those itself.
  GbxmlReaderStateType& st = state();
  st.in_surface = false;
  st.surface_placed = false;
  st.in_planar_geometry = false;
  st.in_opening = false;
  st.is_door = false;
  st.is_window = false;
  st.current_surface = 0;
  st.current_opening_surface = 0;
  st.far_surface = 0;
  st.far_opening_surface = 0;
  st.has_partition = false;
  st.partition_flipped = false;
  st.partition_opening_flipped = false;
  st.partition_opening_count = 0;
  st.pending_long_name.clear();
}

// Leaves the rest of the surface out.
void drop_surface(GbxmlElements& in, std::string_view why) {
  message("Surface " + state().surface_name + " " + std::string(why) + "; it is left out.");
  // This consumes the end of the surface, so the surface is finished here instead of through
  // surface_end. The caller has to return at once, as the reading has moved past its element.
  skip_until(in, "/Surface");
  finish_surface(false);
}

}  // namespace

void clear_surface_slot(int z, int s) {
  // Has to agree with clear_surface_slots, which sets the same start values in every slot. Since
  // apply skips null fields, anything left here would show in the next surface given this number.
  SurfaceAttributesType& sa = SurfaceAttributes;
  sa.name(z, s).clear();
  sa.optical(z, s).clear();
  sa.construction(z, s).clear();
  sa.position(z, s) = "UNKN";
  sa.boundary(z, s).clear();
  sa.boundary_data_1(z, s).clear();
  sa.boundary_data_2(z, s).clear();
  sa.use_1(z, s) = "-";
  sa.use_2(z, s) = "-";
  GbxmlSurfaceBoundaries.boundary_type(z, s) = 0;
  GbxmlSurfaceBoundaries.data_1(z, s) = 0;
  GbxmlSurfaceBoundaries.data_2(z, s) = 0;
  GbxmlOpeningParents.parent(z, s) = 0;
  GbxmlSurfaceTexts.long_name(z, s).clear();
  GbxmlSurfaceTexts.gbxml_type(z, s).clear();
  ZoneGeometryStore.vertices_per_surface(z, s) = 0;
}

void clear_surface_slots() {
  SurfaceAttributesType& sa = SurfaceAttributes;
  // One braced list needs one pointer type, so an array of another shape has to be filled
  // separately.
  for (auto* texts :
       {&sa.name, &sa.optical, &sa.construction, &sa.boundary, &sa.boundary_data_1,
        &sa.boundary_data_2, &GbxmlSurfaceTexts.long_name, &GbxmlSurfaceTexts.gbxml_type})
    texts->fill(std::string());
  sa.position.fill("UNKN");
  sa.use_1.fill("-");
  sa.use_2.fill("-");
  for (auto* numbers : {&GbxmlSurfaceBoundaries.boundary_type, &GbxmlSurfaceBoundaries.data_1,
                        &GbxmlSurfaceBoundaries.data_2, &GbxmlOpeningParents.parent,
                        &ZoneGeometryStore.vertices_per_surface})
    numbers->fill(0);
}

void surface_start(GbxmlElements& in, const GbxmlElement& e) {
  GbxmlReaderStateType& st = state();
  clear_surface_state();
  st.in_surface = true;
  st.surface_depth = e.depth;
  st.current_zone = 0;
  st.far_zone = 0;
  st.surface_type.clear();
  st.surface_name.clear();
  for (const auto& [name, value] : e.attributes) {
    if (st.trace_level >= 2) gbx_trace(ff("tag is ") + name + " id= " + value);
    if (name.starts_with("constructionIdRef")) {
      gbx_trace(ff("constructionIdRef is ") + value);
    } else if (name.starts_with("exposedToSun")) {
      // Passed over quietly; without this branch the last one would report it as not recognized.
      continue;
    } else if (name.starts_with("surfaceType")) {
      gbx_trace(ff("surfaceTyp is ") + value);
      st.surface_type = cut(value, kGbxmlTypeWidth);
      // Checks the whole value, not the cut one. The longest type listed, "UndergroundCeiling",
      // has exactly 18 characters, so the cut leaves it complete.
      if (!known_surface_type(value) && !value.starts_with("Shade")) {
        message("The surface type tag " + padded(st.surface_type, kGbxmlTypeWidth) +
                " NOT RECOGNIZED.");
        message(cut(tag_text(e), kLineWidth));
      }
    } else if (name.starts_with("id")) {
      // The short name comes from the id, cleaned to 16 characters and then shortened to 12; a
      // Name element gives only the long name.
      st.surface_name = safe_short_name(value, kGbxmlLongNameWidth, kNameWidth);
      gbx_trace(ff("current surfacename is ") + st.surface_name);
      GbxmlParentOutline = {};
    } else {
      message("The tag " + name + " NOT RECOGNIZED.");
      message(cut(tag_text(e), kLineWidth));
    }
  }
  if (st.surface_type.starts_with("Shade")) {
    // Cleared so that finish_surface would not report this surface as naming no adjacent space.
    st.in_surface = false;
    skip_element(in, e);
    return;
  }
  // A Surface without content cannot be placed any more, so it ends here with the message about
  // its missing adjacent space.
  if (e.leaf) surface_end();
}

void surface_end() { finish_surface(true); }

namespace {

void finish_surface(bool report_unplaced) {
  GbxmlReaderStateType& st = state();
  // No message for a Shade surface, where in_surface is false, nor after a refusal, which has
  // shown its own.
  if (report_unplaced && st.in_surface && !st.surface_placed && st.status == 0)
    message("Surface " + st.surface_name + " names no adjacent space; it is left out.");
  // A surface whose polygon gave it fewer than three points is no surface:
  // it is taken off its zone, and off the far zone too.
  if (st.surface_placed &&
      ZoneGeometryStore.vertices_per_surface(st.current_zone, st.current_surface) <
          kMinSurfaceVertices &&
      st.status == 0) {
    message("Surface " + st.surface_name + " has fewer than 3 points; it is left out.");
    // Only the near side's points were counted; the far copy goes with it. Openings already made
    // in the surface have later numbers and are taken off as well.
    undo_from(st.current_zone, st.current_surface);
    if (st.has_partition) undo_from(st.far_zone, st.far_surface);
  }
  clear_surface_state();
}

}  // namespace

// Gives an outside type one zone, and an interior type a pair of zones or one zone facing itself.
// The full id is used for the lookup, while the name of 12 characters serves messages and links.
void adjacent_space(GbxmlElements& in, const GbxmlElement& e) {
  GbxmlReaderStateType& st = state();
  if (st.surface_placed) return;  // a surface is placed by its first adjacency only
  const std::string near_id = e.attribute("spaceIdRef");
  st.near_space_name = safe_name(near_id, kNameWidth);
  gbx_trace(ff("tag is ") + "spaceIdRef" + " adj space " + st.near_space_name);
  int z = zone_of(near_id);
  gbx_trace(ff("near side zone index ") + padded(st.near_space_name, kNameWidth) +
            ff(st.space_count) + ff(z));

  if (!is_interior(st.surface_type)) {
    if (z == 0) {
      drop_surface(in, "names the space " + st.near_space_name + ", which the file does not hold");
      return;
    }
    st.current_zone = z;
    make_outside(z);
    place_surface();
    return;
  }

  // An interior surface names the spaces on its two sides, one after the other.
  int f = 0;
  bool second = false;
  GbxmlElement next;
  // Looks one element ahead. Only an AdjacentSpaceId that comes next counts as the second side;
  // any other element is put back so that the main reading still receives it.
  if (in.next(next)) {
    if (next.tag.starts_with("AdjacentSpaceId")) {
      second = true;
      const std::string far_id = next.attribute("spaceIdRef");
      st.far_space_name = safe_name(far_id, kNameWidth);
      gbx_trace(ff("tag is ") + "spaceIdRef" + " other space " + st.far_space_name);
      f = zone_of(far_id);
      gbx_trace(ff("other side zone index ") + padded(st.far_space_name, kNameWidth) +
                ff(st.space_count) + ff(f));
    } else {
      in.put_back(std::move(next));
    }
  }
  // With near zone 0 and far zone 4, the names are exchanged and z becomes 4; with near 4 and far
  // 0, f becomes 4. Either way z equals f, so make_own_zone is used. With both 0 neither branch
  // runs and the surface is dropped below.
  if (second && z == 0 && f != 0) {
    // Only the far space is known: the surface belongs to it alone.
    message("Surface " + st.surface_name + " names the space " + st.near_space_name +
            ", which the file does not hold; it is kept in space " + st.far_space_name + ".");
    std::swap(st.near_space_name, st.far_space_name);
    z = f;
  } else if (second && f == 0 && z != 0) {
    message("Surface " + st.surface_name + " names the space " + st.far_space_name +
            ", which the file does not hold; it is kept in space " + st.near_space_name + ".");
    f = z;
  }
  if (z == 0) {
    drop_surface(in, "names no space that the file holds");
    return;
  }
  st.current_zone = z;
  if (!second) f = z;  // one adjacent space: the surface is kept in it, facing its own zone
  if (f != z) {
    // Must be set before place_surface, which may write a waiting long name to the far copy
    // through it.
    st.far_zone = f;
    make_partition(z, f);
  } else {
    make_own_zone(z);
  }
  if (st.status == 0) place_surface();
}

// Reads the attributes, decides whether the opening is kept, then makes its surface in the
// parent's zone and, for a partition, a second one in the far zone. This happens before the
// polygon is read; if opening_fitted is still false at the end, opening_end takes it all back.
void opening_start(GbxmlElements& in, const GbxmlElement& e) {
  GbxmlReaderStateType& st = state();
  st.opening_type.clear();
  st.opening_name.clear();
  st.is_window = false;
  st.is_door = false;
  st.opening_fitted = false;
  st.partition_opening_flipped = false;
  bool typed = false;
  for (const auto& [name, value] : e.attributes) {
    gbx_trace(ff("tag is ") + name + " " + value);
    if (begins_any(name, {"interiorShadeType", "exteriorShadeType", "constructionIdRef",
                          "windowTypeIdRef"})) {
      gbx_trace(ff(name) + " is " + value);
    } else if (name.starts_with("openingType")) {
      gbx_trace(ff("openingType is ") + value);
      st.opening_type = cut(value, kGbxmlTypeWidth);
      st.is_window = is_window_type(value);
      st.is_door = is_door_type(value);
      // Stays false when there is no openingType at all, so such an opening is left out too.
      typed = st.is_window || st.is_door;
      if (!typed) gbx_trace(ff("Opening type: ") + cut(value, 96) + " NOT RECOGNIZED.");
    } else if (name.starts_with("id")) {
      st.opening_name = safe_name(value, kNameWidth);
      gbx_trace(ff("Opening name: ") + st.opening_name + " via id=.");
    } else {
      message("The opening tag " + padded(name, kGbxmlWordWidth) + " not recognized.");
      message(cut(value, 96));
    }
  }
  // An opening needs a parent that was placed, a type that says whether it
  // is a window or a door, and a polygon; otherwise it is left out whole.
  const char* why = nullptr;
  // The first reason that holds is the one shown.
  if (!st.surface_placed) {
    why = "belongs to no surface that was placed";
  } else if (!typed) {
    why = "has no window or door openingType";
  } else if (e.leaf) {
    why = "has no polygon";
  }
  if (why != nullptr) {
    if (st.in_surface) message("Opening " + st.opening_name + " " + why + "; it is left out.");
    st.is_window = false;
    st.is_door = false;
    skip_element(in, e);
    return;
  }

  const int z = st.current_zone;
  // Openings share the numbering and the limit of the zone's surfaces: a wall numbered 6 with two
  // windows uses 6, 7 and 8.
  const int o = new_surface(z);
  if (o == 0) return;
  // Set only once a number was given out, so a refused opening is not treated as one being read.
  st.in_opening = true;
  st.opening_depth = e.depth;
  st.current_opening_surface = o;
  if (st.has_partition) ++st.partition_opening_count;
  gbx_trace(ff("setting opening next type & name ") + padded(st.opening_type, kGbxmlTypeWidth) +
            padded(st.opening_name, kNameWidth) + ff(z) + ff(st.current_surface) + ff(o));
  SurfaceAttributes.name(z, o) = st.opening_name;
  GbxmlSurfaceTexts.gbxml_type(z, o) = st.opening_type;
  GbxmlOpeningParents.parent(z, o) = st.current_surface;
  const Attributes& row = st.is_window ? kWindow : kDoor;
  gbx_trace(ff(st.is_window ? "Found window match " : "Found door match ") +
            padded(st.surface_name, kNameWidth) + padded(st.zone_name_list[z], kNameWidth) + ff(z) +
            ff(ZoneGeometryCounts.surfaces[z]));
  apply(z, o, row);
  if (!st.has_partition) return;

  const int f = st.far_zone;
  // Each zone numbers for itself, so the same opening may be surface 7 here and 4 there; both
  // numbers are kept for the two links.
  const int u = new_surface(f);
  if (u == 0) return;
  st.far_opening_surface = u;
  gbx_trace(ff("opening in THIS & OTHER is") + ff(z) + ff(st.current_surface) + ff(o) + ff(f) +
            ff(u));
  link(z, o, space_of(f), f, u);
  gbx_trace(ff("Reset ptn opening ") + padded(st.opening_name, kNameWidth) +
            padded(st.zone_name_list[z], kNameWidth) + ff(z) + ff(ZoneGeometryCounts.surfaces[z]) +
            ff(" pt-to") + ff(f) + ff(u));
  SurfaceAttributes.name(f, u) = st.opening_name;
  GbxmlSurfaceTexts.gbxml_type(f, u) = st.opening_type;
  // A parent is a surface of the same zone, hence the far copy of the partition and not
  // current_surface.
  GbxmlOpeningParents.parent(f, u) = st.far_surface;
  gbx_trace(ff(st.is_window ? "Found ptn window match " : "Found ptn door match ") +
            padded(st.opening_name, kNameWidth) + padded(st.zone_name_list[f], kNameWidth) + ff(f) +
            ff(ZoneGeometryCounts.surfaces[f]) + ff(" pt-bk-to") + ff(z) + ff(o));
  apply(f, u, row);
  link(f, u, space_of(z), z, o);
}

void drop_opening(std::string_view why) {
  GbxmlReaderStateType& st = state();
  message(why);
  // Its points come off its parent again, and it comes off both zones.
  const int z = st.current_zone;
  // Read before undo_from, which sets this count to 0. With 4 points in the opening and 8 in the
  // parent's list, the parent goes back to 4; lowering the count is enough because an opening's
  // points are appended at the end. Without a polygon the count is 0 and the parent is unchanged.
  const int nc = ZoneGeometryStore.vertices_per_surface(z, st.current_opening_surface);
  ZoneGeometryStore.vertices_per_surface(z, st.current_surface) -= nc;
  // Takes off just this opening, because it is the last surface of its zone while it is being
  // read.
  undo_from(z, st.current_opening_surface);
  if (st.has_partition && st.far_opening_surface > 0) {
    const int f = st.far_zone;
    const int fnc = ZoneGeometryStore.vertices_per_surface(f, st.far_opening_surface);
    ZoneGeometryStore.vertices_per_surface(f, st.far_surface) -= fnc;
    undo_from(f, st.far_opening_surface);
  }
  if (st.has_partition) --st.partition_opening_count;
  // Keeps opening_end from dropping the same opening a second time.
  st.in_opening = false;
  st.current_opening_surface = 0;
  st.far_opening_surface = 0;
}

void opening_end() {
  GbxmlReaderStateType& st = state();
  // An opening already dropped, or passed over in opening_start, has in_opening false and only the
  // state below is cleared.
  if (st.in_opening && !st.opening_fitted && st.status == 0)
    drop_opening("Opening " + st.opening_name + " has no polygon to fit; it is left out.");
  st.current_opening_surface = 0;
  st.far_opening_surface = 0;
  st.in_opening = false;
  st.is_window = false;
  st.is_door = false;
  st.partition_opening_flipped = false;
}

void surface_or_opening_name(const GbxmlElement& e) {
  GbxmlReaderStateType& st = state();
  // Accepts a Name only directly inside the element being read: for a Surface at depth 3, a Name
  // at depth 4 is taken and one at depth 5, inside some other child, is ignored.
  if (e.depth != (st.in_opening ? st.opening_depth : st.surface_depth) + 1) return;
  if (!st.in_opening) {
    const std::string text = element_text(e);
    if (!st.surface_placed) {
      // A further Name met before the placing replaces this one; if the surface is never placed,
      // clear_surface_state discards it.
      st.pending_long_name = text;  // given to the surface once it is placed
      return;
    }
    give_surface_long_name(text);
    return;
  }
  const std::string long_name = safe_short_name(element_text(e), 24, kGbxmlLongNameWidth);
  const auto give = [&](std::string_view label, int zone, int surface) {
    GbxmlSurfaceTexts.long_name(zone, surface) = long_name;
    gbx_trace(ff(label) + ff(zone) + ff(surface) + ff(" long name: ") +
              padded(long_name, kGbxmlLongNameWidth) +
              " short name: " + padded(st.opening_name, kNameWidth) +
              " type: " + GbxmlSurfaceTexts.gbxml_type(zone, surface));
  };
  give("1713 opening ", st.current_zone, st.current_opening_surface);
  // Both sides of an opening in a partition bear the same long name.
  if (st.has_partition && st.far_opening_surface > 0)
    give("ptn open ", st.far_zone, st.far_opening_surface);
}

}  // namespace halv
