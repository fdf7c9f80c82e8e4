/*
 * Opens the eight Xft fonts, selects the current one and measures and draws text with it.
 * open_fonts must fill the font table before winfnt can select from it; winfnt then sets the line
 * height and character width in the shared X11 state that layouts elsewhere read. The public text
 * calls draw first and then pass the same arguments on to a matching wwc call, while draw_text and
 * the measuring helpers leave no such record.
 */
#include "x11/fonts_text.h"

#include <array>
#include <cstdlib>
#include <ostream>
#include <string>

#include "common/fixed_text.h"
#include "common/program_stop.h"
#include "common/units.h"
#include "x11/colours.h"
#include "x11/draw_records.h"
#include "x11/entry_points.h"
#include "x11/x11_state.h"

namespace halv {

namespace {

constexpr std::string_view kSample = "_AiV_";  // measures the average character
constexpr int kSampleLength = 5;
constexpr int kFontFitMinimumAdvance = 10;

struct FontChoice {
  const char* variable;
  const char* name;
  const char* second;  // none for the monospaced fonts
};
constexpr std::array<FontChoice, kLibraryFonts> kFonts = {{
    {"EFONT_0", "Ubuntu Mono,Monospace-8:medium", nullptr},
    {"EFONT_1", "Ubuntu Mono,Monospace-9:medium", nullptr},
    {"EFONT_2", "Ubuntu Mono,Monospace-10:medium", nullptr},
    {"EFONT_3", "Ubuntu Mono,Monospace-11:medium", nullptr},
    {"EFONT_4", "Ubuntu,Liberation Sans-8:medium", "DejaVu Sans-8:style=Book"},
    {"EFONT_5", "Ubuntu,Liberation Sans-9:medium", "DejaVu Sans-9:style=Book"},
    {"EFONT_6", "Ubuntu,Liberation Sans-10:medium", "DejaVu Sans-10:style=Book"},
    {"EFONT_7", "Ubuntu,Liberation Sans-11:medium", "DejaVu Sans-11:style=Book"},
}};

// The font name for font n: the variable's value when it is set and not
// empty (for EFONT_0 also not blank in its first four characters).
std::string font_name(int n) {
  const FontChoice& f = kFonts[static_cast<std::size_t>(n)];
  const char* value = std::getenv(f.variable);
  if (value == nullptr || *value == '\0') return f.name;
  const std::string v(value);
  // A value for EFONT_0 that starts with four blanks counts as unset; the other variables are
  // taken as they are once they are not empty.
  if (n == 0 && is_blank(v.substr(0, 4))) return f.name;
  return v;
}

XftFont* open_font(const std::string& name) {
  const X11InterfaceStateType& s = X11InterfaceState;
  return XftFontOpenName(s.display, 0, name.c_str());
}

int advance_in(XftFont* font, std::string_view text) {
  if (font == nullptr || text.empty()) return 0;
  XGlyphInfo extents{};
  // The 8-bit Xft calls take each byte as one character code, so a UTF-8 letter of two bytes would
  // be measured and drawn as two characters.
  XftTextExtents8(X11InterfaceState.display, font, reinterpret_cast<const FcChar8*>(text.data()),
                  static_cast<int>(text.size()), &extents);
  // xOff is how far the pen moves, blanks included; the ink width in text_ink_width leaves out the
  // space around the glyphs.
  return extents.xOff;
}

// Text in the colour of a set letter and index; the foreground goes back to
// the default afterwards.
void coloured_text(int x, int y, std::string_view text, std::string_view letter, int index) {
  const X11InterfaceStateType& s = X11InterfaceState;
  // A null colour means that this letter and index draw no text; the foreground below is reset in
  // either case.
  if (const XftColor* colour = text_colour(letter, index)) {
    draw_text(x, y, field_text(text), *colour);
  }
  XSetForeground(s.display, s.gc, s.foregroundPixel);
}

}  // namespace

void open_fonts() {
  X11InterfaceStateType& s = X11InterfaceState;
  const std::string display_name = DisplayString(s.display);
  for (int n = 0; n < kLibraryFonts; ++n) {
    s.fontName[n] = font_name(n);
    s.font[n] = open_font(s.fontName[n]);
    if (s.font[n] != nullptr) continue;
    const FontChoice& f = kFonts[static_cast<std::size_t>(n)];
    // Only fonts 4 to 7 have a second choice, so a name set in EFONT_0 to EFONT_3 that cannot be
    // opened ends the program, while one in EFONT_4 to EFONT_7 falls back.
    if (f.second == nullptr) {
      error_channel() << "display " << display_name << " doesn't know font " << s.fontName[n]
                      << '\n';
      stop_program(kFailureStatus);
    }
    error_channel() << "display " << display_name << " doesn't know font " << s.fontName[n]
                    << " ...\n";
    // The stored name is replaced too, so that it keeps matching the font that was opened.
    s.fontName[n] = f.second;
    s.font[n] = open_font(s.fontName[n]);
    if (s.font[n] == nullptr) {
      error_channel() << "2nd choice font " << f.second << " has not been found so quitting.\n";
      stop_program(kFailureStatus);
    }
  }
}

// Selects a font and recomputes the two layout metrics from it. Callers that change the font for a
// while have to select the earlier index again, or later layouts use the wrong sizes.
void winfnt(int index) {
  X11InterfaceStateType& s = X11InterfaceState;
  if (index == 1 || index > 9) {
    s.currentFont = s.font[1];
    s.currentFontIndex = 1;
  } else if (index >= 0 && index <= 7) {
    s.currentFont = s.font[index];
    s.currentFontIndex = index;
  } else {
    // For 8, 9 and negative indices only the number changes; the metrics below are taken again
    // from the font already current.
    s.currentFontIndex = index;
  }
  if (s.currentFont != nullptr) {
    s.lineHeight = s.currentFont->ascent + s.currentFont->descent;
    // An advance of 43 gives 43 / 5 = 8 pixels per character. An advance below 10 gives 0 or 1,
    // and then the earlier width stays if it is at least 1.
    const int width = advance_in(s.currentFont, kSample) / kSampleLength;
    if (width > 1) {
      s.charWidth = width;
    } else if (s.charWidth < 1) {
      // Layouts divide by the character width: a tiny font counts as one
      // pixel per character.
      s.charWidth = 1;
    }
  }
  wwc_winfnt(s.currentFontIndex);
}

// Only the indices are kept here; nothing is selected or redrawn until later code reads them.
void setfonts(int dialogue, int feedback, int menu) {
  X11InterfaceStateType& s = X11InterfaceState;
  s.dialogueFont = dialogue;
  s.feedbackFont = feedback;
  s.menuFont = menu;
}

void setdefaultfonts(int dialogue, int feedback, int menu) {
  X11InterfaceStateType& s = X11InterfaceState;
  s.defaultDialogueFont = dialogue;
  s.defaultFeedbackFont = feedback;
  s.defaultMenuFont = menu;
}

void fontfit(int index, int& chars, int& lines) {
  const X11InterfaceStateType& s = X11InterfaceState;
  XftFont* font = s.font[index >= 0 && index < kLibraryFonts ? index : 0];
  // Without a font both results keep the values the caller put in them.
  if (font == nullptr) return;
  const PixelBox& box = s.feedbackBox;
  // The extra pixel per line is the same spacing that feedredraw uses, so a box 150 high with a
  // font of 14 holds 150 / 15 = 10 lines.
  lines = (box.upper.y - box.lower.y) / (font->ascent + font->descent + 1);
  const int advance = advance_in(font, kSample);
  // Below an advance of 10 the division would give 0 or 1, so 1 is used and the division that
  // follows never meets 0. An advance of 35 gives 7, and a box 700 wide then holds 700 / 7 - 2 =
  // 98 characters.
  const int width = advance >= kFontFitMinimumAdvance ? advance / kSampleLength : 1;
  chars = (box.upper.x - box.lower.x) / width - 2;
}

int text_advance(std::string_view text) { return advance_in(X11InterfaceState.currentFont, text); }

int text_ink_width(std::string_view text) {
  const X11InterfaceStateType& s = X11InterfaceState;
  if (s.currentFont == nullptr || text.empty()) return 0;
  XGlyphInfo extents{};
  XftTextExtents8(s.display, s.currentFont, reinterpret_cast<const FcChar8*>(text.data()),
                  static_cast<int>(text.size()), &extents);
  return extents.width;
}

void textextent(std::string_view text, int& width, int& height) {
  const int advance = text_advance(field_text(text));
  // Empty or blank text ends here, so callers should give width and height a value beforehand.
  if (advance == 0 || advance == 1) return;
  width = advance;
  height = X11InterfaceState.lineHeight;
}

void draw_text(int x, int y, std::string_view text, const XftColor& colour) {
  const X11InterfaceStateType& s = X11InterfaceState;
  if (s.currentFont == nullptr || text.empty()) return;
  // The Xft drawing context lives for this one call and is destroyed below, so that repeated
  // drawing does not pile them up.
  XftDraw* draw = XftDrawCreate(s.display, s.window, s.visual, s.colormap);
  XftDrawString8(draw, &colour, s.currentFont, x, y, reinterpret_cast<const FcChar8*>(text.data()),
                 static_cast<int>(text.size()));
  XftDrawDestroy(draw);
}

int size_class_font(int size_class) {
  if (size_class <= 1) return 4;
  if (size_class == 2) return 5;
  return 6;
}

void wstxpt(int x, int y, std::string_view text) {
  draw_text(x, y, field_text(text), X11InterfaceState.textDefault);
  wstxptwwc(x, y, text);
}

void textatxy(int x, int y, std::string_view text, std::string_view letter, int index) {
  coloured_text(x, y, text, letter, index);
  textatxywwc(x, y, text, letter, index);
}

void textatxyfont(int x, int y, std::string_view text, int size_class, std::string_view letter,
                  int index) {
  // The index is noted before the switch because winfnt overwrites it. Both winfnt calls also
  // reach wwc_winfnt, so two font selections are recorded ahead of the text.
  const int noted = X11InterfaceState.currentFontIndex;
  winfnt(size_class_font(size_class));
  coloured_text(x, y, text, letter, index);
  winfnt(noted);
  textatxyfontwwc(x, y, text, size_class, letter, index);
}

}  // namespace halv
