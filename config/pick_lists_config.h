// Pick lists of the model's zones and surfaces: paged menus built anew on
// every pass, whose answers come from the terminal. They read the model
// stores and change only their results (and ZONEGEOPICK, without a model
// configuration, the chosen zone's geometry file name).
#pragma once

#include <span>
#include <string_view>

#include "geometry/hooks.h"

namespace halv {

// Not 0: the model may only be browsed, so the menus leave out the entries
// that change it. Nothing in this program sets it.
struct BrowseOnlyFlagType {
  int flag = 0;
};
extern BrowseOnlyFlagType BrowseOnlyFlag;

// One surface of zone `zone`. mode '-' (name, construction), 'A' (and what
// the surface faces), 'U' (and its use tags), 'M' and 'V' (as A and U, with
// "* attribute many"). surface: the surface picked, 0 after "- exit menu",
// -2 for "* attribute many". status 1 (and no menu) for a zone outside
// 1..number of zones.
void SURFPICK(int zone, int& surface, char mode, std::string_view prompt1, std::string_view prompt2,
              int& status);

// ZONEGEOPICK, the pick of one zone, is declared in geometry/hooks.h
// (included here), beside ASKZONE, which calls it.

// One zone, each shown with the status of the mode's file ('-' none, c
// constructions, d domain flow, g casual gain control, h convection, o
// operations, s shading/insolation, v view factors). default_zone (0 none)
// is offered as "* default is"; modes o, s and v offer "* global tasks" (99).
// Mode '-' cannot be left without a pick; other modes leave zone unchanged
// on "- exit menu".
void ZONEPICK(int& zone, int default_zone, std::string_view title, char mode,
              std::string_view prompt, int width, int& status);

// Several zones, picked one at a time (a second pick takes a zone back) or
// all the members of a zone group. selected: one entry per zone of the
// model; its first `count` entries are the selection, the rest 0. Modes as
// ZONEPICK, and b for obstruction files.
void ZONESPICK(int& count, std::span<int> selected, std::string_view prompt, std::string_view title,
               char mode, int& status);

// Up to 8 surfaces of zone `zone`; selected: 120 entries, beyond the count 0.
// status 1 for a zone outside 1..number of zones.
void SURFSPICK(int zone, int& count, std::span<int> selected, std::string_view prompt1,
               std::string_view prompt2, int& status);

}  // namespace halv
