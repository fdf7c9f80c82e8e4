/*
 * Lays out and draws a column of items, each black or grey by a stored flag, and answers presses
 * on them. featuresbox copies the flags into the shared X11 state and draws; draw_features_box
 * works out each item's rectangle from the view box and the feedback font and keeps it in that
 * state. press_features_box tests against the kept rectangles, so the column must have been drawn
 * before a press can match an item.
 */
#include "x11/features_box.h"

#include <string_view>

#include "x11/boxes_layout.h"
#include "x11/callbacks.h"
#include "x11/dialogue_kit.h"
#include "x11/fonts_text.h"

namespace halv {

namespace {

X11InterfaceStateType& st() { return X11InterfaceState; }

// The items from the top: the flag that enables each, its label and the
// category letter of its help ('\0': never clickable).
struct FeatureItem {
  int flag;
  std::string_view label;
  char letter;
};
constexpr std::array<FeatureItem, kFeatureItems> kItems = {{
    {2, "Context     ", 's'},
    {5, "HVAC        ", 'p'},
    {6, "Electrical  ", 'e'},
    {7, "Renewables  ", 't'},
    {3, "Fluid flow  ", 'n'},
    {4, "Control     ", 'c'},
    {8, "Enhanced fabric", '\0'},
    {9, "Behaviour   ", 'o'},
    {10, "Automation  ", 'a'},
}};

bool enabled(int k) { return st().featureFlags[kItems[static_cast<std::size_t>(k - 1)].flag] > 0; }

void draw_item(int k, unsigned long fill, int flags) {
  X11InterfaceStateType& s = st();
  const PixelBox& box = s.featureBoxes[k];
  const FeatureItem& item = kItems[static_cast<std::size_t>(k - 1)];
  draw_box(box, fill, flags);
  draw_text(box.lower.x + 3, box.upper.y - 2, item.label,
            enabled(k) ? s.textDefault : s.textInterface[kGrey50]);
}

}  // namespace

void draw_features_box() {
  X11InterfaceStateType& s = st();
  FontScope font(s.feedbackFont);
  const int row = s.lineHeight + 2;
  const int cw = s.charWidth;
  const PixelBox& v = s.viewBox;
  draw_label(v.upper.x - 16 * cw, v.lower.y + row - 1, "Features");
  for (int k = 1; k <= kFeatureItems; ++k) {
    // With a line height of 14, row is 16 and the step 19: item 1 runs from 18 to 34 pixels below
    // the view box's top and item 2 starts at 37.
    const int y1 = v.lower.y + k * (row + 3) - 1;
    s.featureBoxes[k] = make_box(v.upper.x - 2 - 16 * cw, y1, v.upper.x - 2, y1 + row);
    draw_item(k, s.interfacePixel[kWhite], kBoxPanel);
  }
}

void featuresbox(int show, const std::array<int, kFeatureFlags>& flags) {
  X11InterfaceStateType& s = st();
  s.featuresShown = show;
  // The state counts flags from 1 and the array from 0, so flag 2 comes from flags[1].
  for (int f = 1; f <= kFeatureFlags; ++f)
    s.featureFlags[f] = flags[static_cast<std::size_t>(f - 1)];
  draw_features_box();
}

bool press_features_box(int x, int y) {
  X11InterfaceStateType& s = st();
  for (int k = 1; k <= kFeatureItems; ++k) {
    const FeatureItem& item = kItems[static_cast<std::size_t>(k - 1)];
    if (item.letter == '\0' || !enabled(k) || !in_box(s.featureBoxes[k], x, y)) continue;
    {
      // This scope closes before CATPOPUP is called, so the callback does not run inside the
      // feedback font selected here.
      FontScope font(s.feedbackFont);
      draw_item(k, s.interfacePixel[kGrey64], kBoxPressed);
    }
    CATPOPUP(item.letter);
    FontScope font(s.feedbackFont);
    draw_item(k, s.interfacePixel[kWhite], kBoxPanel);
    return true;
  }
  return false;
}

}  // namespace halv
