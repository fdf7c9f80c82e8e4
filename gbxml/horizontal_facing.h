// Which side of a horizontal surface an imported zone lies on, told from
// the zone's own surfaces rather than from its highest and lowest points,
// so that a roof or floor at any height of a stepped zone is judged right.
#pragma once

#include <memory>

namespace halv {

enum class ZoneSide { Unknown, Above, Below };

// For surface `surface` of the zone in CurrentZoneGeometry: a vertical line
// through a point inside the surface is followed up and down, and the
// zone's other surfaces it crosses are counted (walls, which it cannot
// cross, are left out). The zone lies above when the line crosses an odd
// number of them above and an even number below, or none below but some
// above; below in the opposite cases. Several points are tried, each clear
// of the other surfaces' edges, and the side most of them give wins;
// Unknown when none of them tells (an open zone, a tie, a sliver).
ZoneSide zone_side(int surface);

// zone_side for the surfaces of one zone in turn: each surface's plan and
// plane are worked out once for all of them, until outline_changed tells
// that its vertex list changed.
class ZoneSideJudge {
 public:
  ZoneSideJudge();
  ~ZoneSideJudge();
  ZoneSideJudge(const ZoneSideJudge&) = delete;
  ZoneSideJudge& operator=(const ZoneSideJudge&) = delete;
  ZoneSide side(int surface);
  void outline_changed(int surface);

 private:
  struct Kept;
  std::unique_ptr<Kept> kept_;
};

}  // namespace halv
