// The Features box: a column of model-category items at the top right of
// the 3-D view area, each enabled (black label, clickable) or greyed by a
// flag of the model code; clicking an enabled item shows the category's
// help (CATPOPUP).
#pragma once

#include <array>

#include "x11/x11_state.h"

namespace halv {

// Keeps the show value and the ten flags and draws the box; the window's
// redraw draws it again while show is 0 or more. Flags 2 to 10 enable the
// items Context, Fluid flow, Control, HVAC, Electrical, Renewables,
// Enhanced fabric (never clickable), Behaviour and Automation when above 0;
// flag 1 has no item.
void featuresbox(int show, const std::array<int, kFeatureFlags>& flags);

// Inside the library: the box drawn with the flags kept, and a press on it
// (true when it was on an enabled item, which then showed its help).
void draw_features_box();
bool press_features_box(int x, int y);

}  // namespace halv
