/*
 * Copies one zone's geometry and surface attributes between the live stores and a single shared
 * slot, in either direction. Both entry points run the same field-by-field walk and differ only in
 * the assignment they pass in, so a field added to the walk is saved and restored alike. The
 * geometry comes from the zone currently loaded, whatever index is passed, so that index must
 * belong to the loaded zone when saving.
 */
#include "config/construction_scratch.h"

#include "common/store_reset.h"
#include "constructions/hooks.h"

namespace halv {

HALV_CONSTINIT ZoneScratchSlotType ZoneScratchSlot;

namespace {

const StoreReset reset_zone_scratch{[] { ZoneScratchSlot = {}; }};

// The zone-indexed stores of one zone and the slot, seen side by side, so
// that saving and restoring run the same steps in opposite directions.
struct ZoneSide {
  int zone;
  std::string& shape() { return ZoneShapeTypes.shape[zone]; }
  float& version() { return GeometryFileVersions.version[zone]; }
  // Slot item 1 is the default index and items 2 to 4 are store items 1 to 3, so i = 3 reaches
  // items(zone, 2).
  int& insolation(int i) {
    return i == 1 ? ZoneInsolationDefaults.default_index[zone]
                  : ZoneInsolationDefaults.items(zone, i - 1);
  }
};

template <class Copy>
void copy_zone(int zone, Copy copy, bool counts_from_slot) {
  ZoneSide side{zone};
  ZoneScratchSlotType& slot = ZoneScratchSlot;
  CurrentZoneGeometryType& current = CurrentZoneGeometry;
  SurfaceAttributesType& attr = SurfaceAttributes;

  copy(slot.shape, side.shape());
  copy(slot.version, side.version());
  copy(slot.geometry.surface_count, current.surface_count);
  for (int i = 1; i <= 4; ++i) copy(slot.insolation[i], side.insolation(i));
  copy(slot.geometry.vertex_count, current.vertex_count);
  // Loop bounds come from the side being read. Entries past them are not touched: restoring 6
  // surfaces over 10 leaves numbers 7 to 10 as they were.
  const int vertices = counts_from_slot ? slot.geometry.vertex_count : current.vertex_count;
  for (int v = 1; v <= vertices; ++v) {
    copy(slot.geometry.x[v], current.x[v]);
    copy(slot.geometry.y[v], current.y[v]);
    copy(slot.geometry.z[v], current.z[v]);
  }
  const int surfaces = counts_from_slot ? slot.geometry.surface_count : current.surface_count;
  for (int s = 1; s <= surfaces; ++s) {
    copy(slot.name[s], attr.name(zone, s));
    copy(slot.optical[s], attr.optical(zone, s));
    copy(slot.construction[s], attr.construction(zone, s));
    copy(slot.position[s], attr.position(zone, s));
    copy(slot.boundary[s], attr.boundary(zone, s));
    copy(slot.boundary_data_1[s], attr.boundary_data_1(zone, s));
    copy(slot.boundary_data_2[s], attr.boundary_data_2(zone, s));
    copy(slot.use_1[s], attr.use_1(zone, s));
    copy(slot.use_2[s], attr.use_2(zone, s));
    copy(slot.parent[s], attr.parent(zone, s));
    copy(slot.geometry.vertices_per_surface[s], current.vertices_per_surface[s]);
    const int count =
        counts_from_slot ? slot.geometry.vertices_per_surface[s] : current.vertices_per_surface[s];
    for (int k = 1; k <= count; ++k) {
      copy(slot.geometry.vertex_list(s, k), current.vertex_list(s, k));
    }
  }
}

}  // namespace

void ZONSAVE(int zone) {
  copy_zone(
      zone, [](auto& slot, auto& store) { slot = store; }, false);
}

// The slot is only read here, so its contents outlast the call.
void ZONRESTORE(int zone) {
  copy_zone(
      zone, [](auto& slot, auto& store) { store = slot; }, true);
}

}  // namespace halv
