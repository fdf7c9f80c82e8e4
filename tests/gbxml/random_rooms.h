// Rooms of random shape and size written as gbXML files, with what the
// zone made of each must enclose: a rectangle or an L in plan, a roof in
// one panel or split in two across the room (the vertex between the panels
// in the walls' own lists or left for the vertex match to put in), windows
// and doors in the walls and a skylight in the roof, every surface and
// every opening wound one way or the other.
#pragma once

#include <map>
#include <random>
#include <string>

namespace halv::test {

struct RandomRoom {
  std::string space;                    // its Space element
  std::string surfaces;                 // its Surface elements
  double volume = 0.0;                  // m3
  std::map<std::string, double> areas;  // m2, by surface and opening id
};

// A room that is the space of the given id; every room stands on the same
// ground, each its own zone.
RandomRoom random_room(std::mt19937& random, const std::string& space_id);

}  // namespace halv::test
