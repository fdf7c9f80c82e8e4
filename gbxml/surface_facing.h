// Which side of a surface an imported zone lies on, told from the zone's
// own surfaces, so that a wall, a pitched roof, a floor or a roof at any
// height of a stepped zone is judged right whichever way the file winds it.
// The gbXML import's facing repair (`repair_facing`, zone_generation.cpp)
// asks it for each surface of a zone that is no opening.
#pragma once

#include <array>
#include <functional>
#include <memory>

namespace halv {

// Front: on the side the surface's normal (its winding) points to.
enum class ZoneSide { Unknown, Front, Back };

// The unit normal of a surface's plane, as the judge takes it; false when
// the surface has none.
using SurfaceNormal = std::function<bool(int surface, std::array<double, 3>& normal)>;

// Judges the surfaces of the zone in CurrentZoneGeometry in turn: each
// surface's outline and plane are worked out once for all of them, until
// outline_changed tells that its vertex list changed. The planes' normals
// are those `normal` gives.
class ZoneSideJudge {
 public:
  explicit ZoneSideJudge(SurfaceNormal normal);
  ~ZoneSideJudge();
  ZoneSideJudge(const ZoneSideJudge&) = delete;
  ZoneSideJudge& operator=(const ZoneSideJudge&) = delete;
  // For surface `surface`: a line through a point inside the surface, along
  // its normal, is followed both ways, and the places where it crosses the
  // zone's other surfaces are counted (those it runs along are left out;
  // surfaces it meets at one place, a wall given twice, are one crossing).
  // The zone lies in front when the line crosses at an odd number of places
  // in front and an even number behind, or none behind but some in front;
  // behind in the opposite cases; a line that meets the zone on both sides
  // or on neither tells nothing. Points spread over the surface, across it
  // and along it, are tried; one whose line meets a surface near its edge
  // is moved off it. The side most of them give wins; Unknown when none of
  // them tells (the zone open there, the zone on both sides of the surface,
  // a tie, a sliver too narrow for a point) or the surface is not flat.
  ZoneSide side(int surface);
  void outline_changed(int surface);

 private:
  struct Kept;
  std::unique_ptr<Kept> kept_;
};

}  // namespace halv
