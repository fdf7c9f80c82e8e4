/*
 * Turns set letters and indexes into pixels for the window's gc and into Xft colours for text, and
 * allocates the colours behind them. The open routines and find_window_colours fill the pixel
 * tables, text tables and counts in X11InterfaceState; the lookups then read them and fall back to
 * the default foreground for an index outside a set's count. A window's colours must be found
 * first and the greys opened before the zone colours, because failed zone colours borrow from
 * both. The scale and greys also record each allocated pixel, so that they can be given back.
 */
#include "x11/colours.h"

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "common/units.h"
#include "x11/x11_state.h"

namespace halv {

namespace {

constexpr unsigned short kFull = 65535;
constexpr int kScaleFullMinimum = 46;  // fewer allocated: use the reduced scale
constexpr int kReducedScale = 24;      // entries 1, 3, ..., 47
constexpr int kReducedGreys = 40;      // entries 1, 3, ..., 79
constexpr int kZoneNames = 50;         // zone colours 50..98 repeat 0..48

// Runs from red to blue in 49 steps. Entries 40, 41 and 42 are the same blue, so three
// neighbouring indexes look alike.
constexpr std::array<const char*, kScaleColours> kScale = {
    "#FF0000", "#FF1500", "#FF2B00", "#FF4000", "#FF5500", "#FF6A00", "#FF8000",
    "#FF9500", "#FFAA00", "#FFBF00", "#FFD500", "#FFEA00", "#FFFF00", "#EAFF00",
    "#D5FF00", "#BFFF00", "#AAFF00", "#95FF00", "#80FF00", "#6AFF00", "#55FF00",
    "#40FF00", "#2AFF00", "#15FF00", "#00FF00", "#00FF15", "#00FF2B", "#00FF40",
    "#00FF55", "#00FF6A", "#00FF80", "#00FF95", "#00FFAA", "#00FFBF", "#00FFD4",
    "#00FFEA", "#00FFFF", "#00EAFF", "#00D4FF", "#00BFFF", "#00AAFF", "#00AAFF",
    "#00AAFF", "#006AFF", "#0055FF", "#0040FF", "#002BFF", "#0015FF", "#0000FF"};

constexpr std::array<const char*, kZoneNames> kZones = {
    "red",     "MidnightBlue", "peru",      "ForestGreen", "khaki",   "grey14",     "turquoise",
    "magenta", "gold4",        "firebrick", "DarkCyan",    "khaki3",  "grey25",     "RoyalBlue",
    "tomato",  "grey34",       "OliveDrab", "PaleGreen",   "orange",  "grey40",     "coral2",
    "tan4",    "SeaGreen",     "grey60",    "maroon4",     "gold3",   "grey46",     "PowderBlue",
    "sienna",  "azure4",       "grey20",    "burlywood2",  "grey50",  "khaki2",     "NavyBlue",
    "sienna3", "DarkGreen",    "gold",      "magenta3",    "grey80",  "turquoise2", "gold1",
    "tomato3", "grey70",       "orange3",   "grey37",      "maroon1", "grey19",     "tan2",
    "green3"};

// Interface colours 0..6: the name tried first and the one tried next.
struct InterfaceColour {
  const char* name;
  const char* second;
};
// The position in this table is the index in interfacePixel; black and white follow it at 7 and 8.
constexpr std::array<InterfaceColour, 7> kInterface = {{{"grey96", "grey95"},
                                                        {"grey94", "grey93"},
                                                        {"grey92", "grey91"},
                                                        {"grey86", "grey85"},
                                                        {"grey64", "grey63"},
                                                        {"grey50", "grey49"},
                                                        {"grey43", "grey49"}}};
constexpr int kInterfaceTextColoursBelow = 6;  // 0..5 have text colours
constexpr int kBlackIndex = 7;
constexpr int kWhiteIndex = 8;

// Counts down from grey96: index 0 is grey96, index 83 is grey13.
std::string grey_name(int i) { return "grey" + std::to_string(96 - i); }

// An empty text gives a character that matches no set, so the callers' default cases handle it.
char set_letter(std::string_view letter) { return letter.empty() ? '\0' : letter.front(); }

// Carries the pixel and the colour values over with full alpha, since Xft text needs both and an
// XColor has no alpha. Call it once c.pixel is final.
XftColor text_of(const XColor& c) {
  XftColor t{};
  t.pixel = c.pixel;
  t.color = XRenderColor{c.red, c.green, c.blue, kFull};
  return t;
}

// XParseColor takes both "#RRGGBB" and colour names. XAllocColor then overwrites c with the pixel
// and the values the screen really uses; a name that does not parse is not allocated.
bool allocate(const std::string& name, XColor& c) {
  const X11InterfaceStateType& s = X11InterfaceState;
  return XParseColor(s.display, s.colormap, name.c_str(), &c) != 0 &&
         XAllocColor(s.display, s.colormap, &c) != 0;
}

// Clearing the list makes a second call do nothing, so no pixel is freed twice.
void give_back(std::vector<unsigned long>& pixels) {
  const X11InterfaceStateType& s = X11InterfaceState;
  if (!pixels.empty()) {
    XFreeColors(s.display, s.colormap, pixels.data(), static_cast<int>(pixels.size()), 0);
  }
  pixels.clear();
}

// Allocates the named colours into positions 0, 1, ... of the set; an entry
// that fails gets pixel 0. Returns how many were allocated and adds their
// pixels to `held`.
template <class Pixels, class Texts>
int allocate_entries(const std::vector<std::string>& names, Pixels& pixels, Texts& texts,
                     std::vector<unsigned long>& held) {
  int count = 0;
  for (int i = 0; i < static_cast<int>(names.size()); ++i) {
    XColor c{};
    if (allocate(names[static_cast<std::size_t>(i)], c)) {
      pixels[i] = c.pixel;
      texts[i] = text_of(c);
      // One entry is kept per successful allocation, even when two names share a pixel: the server
      // counts each allocation of a shared cell, and each must be freed once.
      held.push_back(c.pixel);
      ++count;
    } else {
      pixels[i] = 0;
    }
  }
  return count;
}

// The full set, or its odd entries when fewer than `minimum` of the full
// set could be allocated.
template <class Pixels, class Texts>
int allocate_set(const std::vector<std::string>& full, int minimum, int reduced, Pixels& pixels,
                 Texts& texts, std::vector<unsigned long>& held, std::string_view retry_message) {
  // The first attempt goes into a list of its own, so that it can be given back whole without
  // touching pixels already in held.
  std::vector<unsigned long> got;
  const int count = allocate_entries(full, pixels, texts, got);
  if (count < minimum) {
    // Must come before the second attempt, which may need the very cells the first one took. With
    // a minimum of 46, 45 allocated colours lead here and 46 are kept as they are; the greys pass
    // their full number, so one failure is enough.
    give_back(got);
    error_channel() << retry_message;
    std::vector<std::string> odd;
    // Reduced position i takes full entry 2i + 1: position 0 gets entry 1 and position 23 gets
    // entry 47. An index therefore means another colour in the reduced set.
    for (int i = 0; i < reduced; ++i) odd.push_back(full[static_cast<std::size_t>(2 * i + 1)]);
    const int reduced_count = allocate_entries(odd, pixels, texts, held);
    return reduced_count;
  }
  held.insert(held.end(), got.begin(), got.end());
  return count;
}

// Set is the type of a pixel or text table, whose own range is checked as well as the number of
// colours allocated. Negative indexes are refused.
template <class Set>
bool in_set(int index, int count) {
  return index >= 0 && index < count && Set::in_range(index);
}

}  // namespace

// A known letter gives true even when its index is outside the set, with the foreground as the
// pixel. An unknown letter leaves pixel untouched.
bool drawing_pixel(std::string_view letter, int index, unsigned long& pixel) {
  const X11InterfaceStateType& s = X11InterfaceState;
  switch (set_letter(letter)) {
    case '-':
      pixel = s.foregroundPixel;
      return true;
    case 'c':
      pixel = in_set<decltype(s.scalePixel)>(index, s.scaleColourCount) ? s.scalePixel[index]
                                                                        : s.foregroundPixel;
      return true;
    case 'g':
      pixel = in_set<decltype(s.greyPixel)>(index, s.greyCount) ? s.greyPixel[index]
                                                                : s.foregroundPixel;
      return true;
    case 'z':
      pixel = in_set<decltype(s.zonePixel)>(index, s.zoneColourCount) ? s.zonePixel[index]
                                                                      : s.foregroundPixel;
      return true;
    case 'i':
      // Here the index is the table position, so 7 is black and 8 is white, one higher than in
      // colourpixel and text_colour.
      pixel = in_set<decltype(s.interfacePixel)>(index, s.interfaceColourCount)
                  ? s.interfacePixel[index]
                  : s.foregroundPixel;
      return true;
    default:
      return false;
  }
}

void setcolour(std::string_view letter, int index) {
  const X11InterfaceStateType& s = X11InterfaceState;
  unsigned long pixel = 0;
  // Leaves before the gc is touched, so an unknown letter keeps the colour set last.
  if (!drawing_pixel(letter, index, pixel)) return;
  XSetForeground(s.display, s.gc, pixel);
  if (set_letter(letter) == '-') XSetBackground(s.display, s.gc, s.backgroundPixel);
}

void colourpixel(std::string_view letter, int index, unsigned long& pixel) {
  const X11InterfaceStateType& s = X11InterfaceState;
  if (set_letter(letter) != 'i') {
    // The result can be ignored, because drawing_pixel leaves pixel as it was for an unknown
    // letter.
    drawing_pixel(letter, index, pixel);
    return;
  }
  if (!in_set<decltype(s.interfacePixel)>(index, s.interfaceColourCount)) {
    pixel = s.foregroundPixel;
  } else if (index < kInterfaceTextColoursBelow) {
    pixel = s.interfacePixel[index];
  } else if (index == 6) {
    // Index 6 skips the table's own entry 6 (grey43) and takes black from position 7; index 7
    // likewise takes white from position 8. Index 8 passes the range check but matches no branch,
    // so pixel stays unchanged.
    pixel = s.interfacePixel[kBlackIndex];
  } else if (index == 7) {
    pixel = s.interfacePixel[kWhiteIndex];
  }
}

// The pointer leads into X11InterfaceState: the caller does not own it, and what it shows changes
// when the colours are allocated again.
const XftColor* text_colour(std::string_view letter, int index) {
  const X11InterfaceStateType& s = X11InterfaceState;
  switch (set_letter(letter)) {
    case '-':
      return &s.textDefault;
    case 'c':
      return in_set<decltype(s.textScale)>(index, s.scaleColourCount) ? &s.textScale[index]
                                                                      : &s.textDefault;
    case 'g':
      return in_set<decltype(s.textGrey)>(index, s.greyCount) ? &s.textGrey[index] : &s.textDefault;
    case 'z':
      return in_set<decltype(s.textZone)>(index, s.zoneColourCount) ? &s.textZone[index]
                                                                    : &s.textDefault;
    case 'i':
      // The range is that of the pixel table, because indexes 6 and 7 are answered from textBlack
      // and textWhite and not from textInterface.
      if (!in_set<decltype(s.interfacePixel)>(index, s.interfaceColourCount)) {
        return &s.textDefault;
      }
      if (index < kInterfaceTextColoursBelow) return &s.textInterface[index];
      if (index == 6) return &s.textBlack;
      if (index == 7) return &s.textWhite;
      return nullptr;
    default:
      return nullptr;
  }
}

void colourinfo(int& depth, int& interface_count, int& scale_count, int& grey_count,
                int& zone_count) {
  const X11InterfaceStateType& s = X11InterfaceState;
  depth = s.depth;
  interface_count = s.interfaceColourCount;
  scale_count = s.scaleColourCount;
  grey_count = s.greyCount;
  zone_count = s.zoneColourCount;
}

// New pixels are added to scaleAllocated, so freescale also gives back those of an earlier call.
void openscale() {
  X11InterfaceStateType& s = X11InterfaceState;
  s.scaleColourCount = 0;
  const std::vector<std::string> names(kScale.begin(), kScale.end());
  s.scaleColourCount = allocate_set(names, kScaleFullMinimum, kReducedScale, s.scalePixel,
                                    s.textScale, s.scaleAllocated, "Trying reduced colour set\n");
}

// The minimum equals the whole set, so a single grey that fails brings in the 40 odd entries:
// position 0 is then grey95 and position 39 is grey17.
void opengreys() {
  X11InterfaceStateType& s = X11InterfaceState;
  s.greyCount = 0;
  std::vector<std::string> names;
  for (int i = 0; i < kGreyColours; ++i) names.push_back(grey_name(i));
  s.greyCount = allocate_set(names, kGreyColours, kReducedGreys, s.greyPixel, s.textGrey,
                             s.greyAllocated, "Trying reduced grey set\n");
}

// Needs the interface black, and the greys if they are to serve as substitutes. With no greys
// open, a zone colour that fails becomes black.
void openzonecolours() {
  X11InterfaceStateType& s = X11InterfaceState;
  for (int i = 0; i < kZoneColours; ++i) {
    // Zone 50 is red again like zone 0, and zone 98 takes name 48, tan2.
    const char* name = kZones[static_cast<std::size_t>(i % kZoneNames)];
    XColor exact{};
    XColor screen{};
    // The exact values of the name are what is allocated; XAllocColor then replaces them with the
    // nearest the screen can give.
    if (XLookupColor(s.display, s.colormap, name, &exact, &screen) != 0 &&
        XAllocColor(s.display, s.colormap, &exact) != 0) {
      s.zonePixel[i] = exact.pixel;
      s.textZone[i] = text_of(exact);
    } else {
      error_channel() << "Unable to create colour " << name << '\n';
      // Pixel 0 marks a grey that failed, so it is not borrowed. With the reduced 40 greys, a
      // failing zone 45 becomes black.
      const bool grey = i < s.greyCount && s.greyPixel[i] != 0;
      s.zonePixel[i] = grey ? s.greyPixel[i] : s.interfacePixel[kBlackIndex];
    }
  }
  // The full number holds even after failures, since each position received some pixel.
  s.zoneColourCount = kZoneColours;
}

// With the count at 0, later 'c' lookups give the foreground and do not use pixels already given
// back.
void freescale() {
  X11InterfaceStateType& s = X11InterfaceState;
  give_back(s.scaleAllocated);
  s.scaleColourCount = 0;
}

void freegreys() {
  X11InterfaceStateType& s = X11InterfaceState;
  give_back(s.greyAllocated);
  s.greyCount = 0;
}

void find_window_colours(bool default_visual_is_root) {
  X11InterfaceStateType& s = X11InterfaceState;
  unsigned long black = 0;
  unsigned long white = 0;
  // The screen's ready-made black and white belong to its default colormap. A window with another
  // visual has its own colormap, so both must be allocated there.
  if (default_visual_is_root) {
    white = WhitePixel(s.display, s.screen);
    black = BlackPixel(s.display, s.screen);
    s.textWhite = XftColor{white, XRenderColor{kFull, kFull, kFull, kFull}};
    s.textBlack = XftColor{black, XRenderColor{0, 0, 0, kFull}};
  } else {
    XColor w{};
    w.red = w.green = w.blue = kFull;
    w.flags = DoRed | DoGreen | DoBlue;
    white = XAllocColor(s.display, s.colormap, &w) != 0 ? w.pixel : 4294967295UL;
    // Set before text_of, so that text uses the same pixel as the drawing even when the allocation
    // failed and a fixed value stands in.
    w.pixel = white;
    s.textWhite = text_of(w);
    XColor b{};
    b.flags = DoRed | DoGreen | DoBlue;
    black = XAllocColor(s.display, s.colormap, &b) != 0 ? b.pixel : 0UL;
    b.pixel = black;
    s.textBlack = text_of(b);
  }
  s.interfacePixel[kBlackIndex] = black;
  s.interfacePixel[kWhiteIndex] = white;
  s.foregroundPixel = black;
  s.backgroundPixel = white;
  s.borderPixel = WhitePixel(s.display, s.screen);

  XColor background{};
  // The default background becomes this blue-grey when it can be allocated and stays white
  // otherwise. The interface white at position 8 is not affected.
  if (allocate("#B2C0DC", background)) {
    s.backgroundPixel = background.pixel;
    s.textBackground = text_of(background);
  }

  s.interfaceColourCount = 0;
  // On a single-plane screen the count stays 0, so 'i' lookups give the foreground.
  if (s.depth <= 1) return;
  // Must run upwards, because an entry that fails may copy the one before it: if both names of
  // entry 2 fail, it repeats entry 1.
  for (int i = 0; i < static_cast<int>(kInterface.size()); ++i) {
    const InterfaceColour& entry = kInterface[static_cast<std::size_t>(i)];
    XColor c{};
    if (allocate(entry.name, c)) {
      s.interfacePixel[i] = c.pixel;
      if (i < kInterfaceTextColoursBelow) s.textInterface[i] = text_of(c);
    } else {
      error_channel() << "Problem colour " << entry.name << '\n';
      if (allocate(entry.second, c)) {
        s.interfacePixel[i] = c.pixel;
      } else {
        // White for the lightest grey, the grey before for the next three,
        // black for the dark ones.
        s.interfacePixel[i] = i == 0 ? white : i <= 3 ? s.interfacePixel[i - 1] : black;
      }
    }
    ++s.interfaceColourCount;
  }
  // Adds black and white, which were stored above, making nine.
  s.interfaceColourCount += 2;
}

}  // namespace halv
