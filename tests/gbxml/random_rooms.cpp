#include "random_rooms.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "gbxml_test_support.h"
#include "zone_shells.h"

namespace halv::test {

namespace {

using Plan = std::vector<std::array<double, 2>>;  // anticlockwise from above

// To the millimetre, as exports give their points.
double mm(double v) { return std::round(v * 1000.0) / 1000.0; }

double plan_area(const Plan& p) {
  double twice = 0.0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const auto& a = p[i];
    const auto& b = p[(i + 1) % p.size()];
    twice += a[0] * b[1] - b[0] * a[1];
  }
  return 0.5 * twice;
}

// The part of the plan west (or east) of the line x = at. The plans here
// meet every line x = constant along one stretch, so the part is one
// polygon.
Plan part_of(const Plan& plan, double at, bool west) {
  const auto keep = [&](const std::array<double, 2>& p) { return west ? p[0] <= at : p[0] >= at; };
  Plan out;
  for (std::size_t i = 0; i < plan.size(); ++i) {
    const auto& a = plan[i];
    const auto& b = plan[(i + 1) % plan.size()];
    if (keep(a)) out.push_back(a);
    if (keep(a) != keep(b)) out.push_back({at, a[1] + (at - a[0]) * (b[1] - a[1]) / (b[0] - a[0])});
  }
  return out;
}

struct Opening {
  std::string id;
  std::string type;
  Polygon points;
};

class Builder {
 public:
  Builder(std::mt19937& random, const std::string& space_id) : random_(random), space_(space_id) {}

  // Drawn from the generator's own numbers, so that a seed gives the same
  // rooms with any library.
  double uniform(double low, double high) {
    return low + (high - low) * (random_() / 4294967296.0);
  }
  bool chance(double p) { return uniform(0.0, 1.0) < p; }
  int pick(int low, int high) {
    return low + static_cast<int>(random_() % static_cast<unsigned>(high - low + 1));
  }

  // A surface with its openings, each wound as it faces out or the other
  // way at random; its area and theirs are what the model must keep. The
  // ids, which name the model's surfaces, begin with the space's.
  void add(const std::string& name, const std::string& type, const Polygon& points,
           const std::vector<Opening>& openings = {}) {
    double area = polygon_area(points);
    std::string set_in;
    for (const Opening& o : openings) {
      const std::string id = space_ + "_" + o.id;
      set_in += opening(id, o.type, wound(o.points));
      room.areas[id] = polygon_area(o.points);
      area -= room.areas[id];
    }
    const std::string id = space_ + "_" + name;
    room.surfaces += surface(id, type, {space_}, wound(points), set_in);
    room.areas[id] = area;
  }

  RandomRoom finish() {
    room.space = space(space_);
    return room;
  }

  RandomRoom room;

 private:
  Polygon wound(Polygon p) {
    if (chance(0.5)) std::reverse(p.begin(), p.end());
    return p;
  }

  std::mt19937& random_;
  std::string space_;
};

// A rectangle in the wall from a to b (plan points) seen from outside: from
// u0 to u1 along it, z0 to z1 up.
Polygon in_wall(const std::array<double, 2>& a, const std::array<double, 2>& b, double u0,
                double u1, double z0, double z1) {
  const double length = std::hypot(b[0] - a[0], b[1] - a[1]);
  const auto at = [&](double u, double z) {
    return P{mm(a[0] + (b[0] - a[0]) * u / length), mm(a[1] + (b[1] - a[1]) * u / length), mm(z)};
  };
  return {at(u0, z0), at(u1, z0), at(u1, z1), at(u0, z1)};
}

// A door at the wall's foot, perhaps, and up to two windows, one in each
// half of it, none meeting another.
std::vector<Opening> openings_of(Builder& b, int wall, const std::array<double, 2>& from,
                                 const std::array<double, 2>& to, double height) {
  std::vector<Opening> openings;
  const double length = std::hypot(to[0] - from[0], to[1] - from[1]);
  double door_from = -1.0, door_to = -1.0;
  if (length > 2.5 && b.chance(0.3)) {
    door_from = b.uniform(0.2, length - 1.2);
    door_to = door_from + 0.9;
    openings.push_back({"door" + std::to_string(wall), "NonSlidingDoor",
                        in_wall(from, to, door_from, door_to, 0, 2.1)});
  }
  const int windows = b.pick(0, 2);
  const int only_half = b.pick(0, 1);
  for (int half = 0; half < 2; ++half) {
    if (windows == 0 || (windows == 1 && half != only_half) || length < 2.0) continue;
    const double low = half * length / 2, high = low + length / 2;
    const double across = b.uniform(0.3, 0.7) * (high - low - 0.2);
    const double u0 = b.uniform(low + 0.1, high - 0.1 - across);
    const double u1 = u0 + across;
    if (u1 > door_from - 0.1 && u0 < door_to + 0.1) continue;
    const double z0 = b.uniform(0.3, 1.0);
    const double z1 = std::min(height - 0.1, z0 + b.uniform(0.6, 1.4));
    openings.push_back({"win" + std::to_string(wall) + "_" + std::to_string(half), "FixedWindow",
                        in_wall(from, to, u0, u1, z0, z1)});
  }
  return openings;
}

}  // namespace

RandomRoom random_room(std::mt19937& random, const std::string& space_id) {
  Builder b(random, space_id);
  const double width = mm(b.uniform(3, 9));
  const double depth = mm(b.uniform(3, 7));
  const double height = mm(b.uniform(2.5, 4));
  Plan plan{{0, 0}, {width, 0}, {width, depth}, {0, depth}};
  double step_x = -1.0;
  double open_depth = depth;  // every line x = constant runs inside from y = 0 to here
  if (b.chance(0.5)) {
    step_x = mm(b.uniform(0.3, 0.7) * width);
    const double step_y = mm(b.uniform(0.3, 0.7) * depth);
    plan = {{0, 0}, {width, 0}, {width, step_y}, {step_x, step_y}, {step_x, depth}, {0, depth}};
    open_depth = step_y;
  }
  double split = -1.0;
  if (b.chance(0.7)) {
    do {
      split = mm(b.uniform(0.2, 0.8) * width);
    } while (std::fabs(split - step_x) < 0.1);
  }
  b.room.volume = plan_area(plan) * height;

  Polygon floor;
  for (const auto& [x, y] : plan) floor.insert(floor.begin(), {x, y, 0});
  b.add("floor", "SlabOnGrade", floor);

  std::vector<std::array<double, 2>> spans{{0, width}};
  if (split > 0) spans = {{0, split}, {split, width}};
  const bool skylit = b.chance(0.3);
  const std::size_t skylit_panel = spans.size() == 2 && b.chance(0.5) ? 1 : 0;
  for (std::size_t k = 0; k < spans.size(); ++k) {
    const Plan panel = split > 0 ? part_of(plan, split, k == 0) : plan;
    Polygon roof;
    for (const auto& [x, y] : panel) roof.push_back({x, y, height});
    std::vector<Opening> skylight;
    const double span = spans[k][1] - spans[k][0];
    if (skylit && k == skylit_panel && span > 1.2 && open_depth > 1.2) {
      const double x0 = mm(b.uniform(spans[k][0] + 0.3, spans[k][1] - 0.9));
      const double x1 = mm(std::min(spans[k][1] - 0.3, x0 + b.uniform(0.4, 1.5)));
      const double y0 = mm(b.uniform(0.3, open_depth - 0.9));
      const double y1 = mm(std::min(open_depth - 0.3, y0 + b.uniform(0.4, 1.5)));
      skylight.push_back(
          {"sky",
           "FixedSkylight",
           {{x0, y0, height}, {x1, y0, height}, {x1, y1, height}, {x0, y1, height}}});
    }
    b.add("roof" + std::to_string(k), "Roof", roof, skylight);
  }

  for (std::size_t k = 0; k < plan.size(); ++k) {
    const auto& from = plan[k];
    const auto& to = plan[(k + 1) % plan.size()];
    Polygon wall{{from[0], from[1], 0}, {to[0], to[1], 0}, {to[0], to[1], height}};
    const bool under_split =
        from[1] == to[1] && split > std::min(from[0], to[0]) && split < std::max(from[0], to[0]);
    if (under_split && b.chance(0.5)) wall.push_back({split, from[1], height});
    wall.push_back({from[0], from[1], height});
    b.add("wall" + std::to_string(k), "ExteriorWall", wall,
          openings_of(b, static_cast<int>(k), from, to, height));
  }
  return b.finish();
}

}  // namespace halv::test
