// Default attributes of a zone's surfaces.
#pragma once

#include <span>
#include <string>

#include "common/arrays.h"
#include "model/geometry_stores.h"

namespace halv {

// One zone's rows of SurfaceAttributes, each looked up once: reading or
// defaulting a zone sets the attributes of all its surfaces, and a row
// costs no more to find than one of its entries. Surfaces count from 1;
// an index beyond the rows is a fault, as in the store itself.
class ZoneSurfaceAttributes {
 public:
  explicit ZoneSurfaceAttributes(int zone);
  std::string& name(int s) { return name_[entry(s)]; }
  std::string& optical(int s) { return optical_[entry(s)]; }
  std::string& construction(int s) { return construction_[entry(s)]; }
  std::string& position(int s) { return position_[entry(s)]; }
  std::string& boundary(int s) { return boundary_[entry(s)]; }
  std::string& boundary_data_1(int s) { return boundary_data_1_[entry(s)]; }
  std::string& boundary_data_2(int s) { return boundary_data_2_[entry(s)]; }
  std::string& use_1(int s) { return use_1_[entry(s)]; }
  std::string& use_2(int s) { return use_2_[entry(s)]; }
  std::string& parent(int s) { return parent_[entry(s)]; }

 private:
  using Row = std::span<std::string, kMaxSurfaces>;
  static std::size_t entry(int s) {
    if (s < 1 || s > kMaxSurfaces) index_fault(s, 1, kMaxSurfaces);
    return static_cast<std::size_t>(s - 1);
  }
  Row name_, optical_, construction_, position_, boundary_, boundary_data_1_, boundary_data_2_,
      use_1_, use_2_, parent_;
};

// Gives surfaces of zone `zone` (1..82) of CurrentZoneGeometry the
// attributes they have before a geometry file names any: optical name
// "OPAQUE", construction "UNKNOWN", boundary "UNKNOWN" with data "0" and "0",
// use tags and parent "-", and a position and name from the elevation of the
// surface's outward normal ("VERT"/"Wall-n", "CEIL"/"Top-n", "FLOR"/"Base-n",
// otherwise "SLOP"/"Surf-n"). The surface orientations are recomputed first.
// choice 0: every surface of the zone in hand; above 0: that surface only;
// below 0: none.
void SURFDEFATT(int zone, int choice);
// The same, giving the zone's total surface area and volume as measured on
// the way (ZGEOMVOL with report "q"); true when that measuring warned.
bool SURFDEFATT(int zone, int choice, float& total_area, float& volume);

}  // namespace halv
