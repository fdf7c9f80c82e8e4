// Small geometry routines of the gbXML import, working on the model-wide
// geometry stores: the position of a name in a list, reuse of a zone vertex
// for a point seen before, the distance of a vertex from an edge, the
// corners of a surface as seen from in front of it, rotation of a cyclic
// vertex list, and a surface name unique within its zone.
//
// A vertex number is a row (1..360) of a zone's coordinate table; a position
// is a place (1..92) in one surface's cyclic vertex list.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "common/arrays.h"
#include "common/model_limits.h"

namespace halv {

// Two points are one vertex when each coordinate differs by less than this.
inline constexpr float kGbxmlSamePointTolerance = 0.001f;

// The index of the first of names 1..n of the list equal to name (trailing
// blanks do not count, letter case does); minus (n + 1) when none is, -1
// for an empty list.
void GBXNAMEIDX(std::string_view name, const Array1<std::string, kMaxZones>& list, int n,
                int& index);

// The first vertex of the zone within kGbxmlSamePointTolerance of the point
// on every axis: found 1 and its number, or found 0 and vertex 0.
void GBXVERTMATCH(float x, float y, float z, int zone, int& found, int& vertex);

// How far vertex v of the zone lies from the line through its vertices a and
// b. applies 1 when the foot of the perpendicular falls on the segment a-b
// (its ends included); then the result is the distance, or, when the
// squared distance is below 0.0003, that squared distance itself. applies 0
// with result 0 when the foot falls outside; v, a or b of 0 leaves the
// result as it was.
void PTLINEDIST(int v, int zone, int a, int b, float& result, int& applies);

// The width and height of the surface in its own plane, seen from in front
// of it (first coordinate to the right, second up), and the positions in its
// vertex list nearest its lower-left, lower-right, upper-left and
// upper-right corners. A surface without a plane gives width and height 0
// and positions 0.
void GBXSURFFRAME(int zone, int surface, float& width, float& height, int& lower_left,
                  int& lower_right, int& upper_left, int& upper_right);

// The list of n entries turned cyclically until the first occurrence of the
// value reached stands last (ROTLISTLAST) or first (ROTLISTFIRST), into out;
// a value not in the list, or already there, gives a copy. The input list is
// left one step short of the output (pass a copy to keep it). Both spans
// must hold n entries.
void ROTLISTLAST(std::span<int> list, int n, int value, std::span<int> out);
void ROTLISTFIRST(std::span<int> list, int n, int value, std::span<int> out);

// A surface name unique among the zone's surface names: the name itself
// (unique 1), else the name with its last character replaced by the first of
// the letters A to L that makes it unique (unique 0). When every letter
// clashes, or the name is blank, the name's first 9 characters ("Surf" for a
// blank name) followed by the first free number from 001.
void GBXUNIQNAME(std::string_view name, int zone, int& unique, std::string& result);

// Turns a vertex list of n entries a1..an into a2, a1, an, an-1, ..., a3:
// the same polygon walked the other way round.
void reverse_vertex_list(std::span<int> list, int n);

}  // namespace halv
