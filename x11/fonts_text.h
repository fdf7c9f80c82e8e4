// Fonts and text. The library draws all text with eight Xft fonts: 0 to 3
// monospaced at 8, 9, 10 and 11 points, 4 to 7 proportional at the same
// sizes; the environment variables EFONT_0 to EFONT_7 name others. One font
// is current; selecting it sets the two metrics every layout is computed
// from, the average character width and the line height.
//
// Texts are drawn and measured without their trailing blanks; a pixel point
// is where the text's baseline starts. Size classes 0 and 1 draw in font 4,
// 2 in font 5 and 3 in font 6 (below 0 as 0, above 3 as 3).
#pragma once

#include <X11/Xft/Xft.h>

#include <string_view>

namespace halv {

// Makes a font current: index 1 and any index above 9 select font 1, 0 and
// 2 to 7 that font; 8, 9 and negative indices keep the current font. The
// index (1 for those above 9) is recorded ("*winfnt") and kept as the
// current font index. The character width is the advance of "_AiV_" over 5
// when that is above 1, and is never left at 0.
void winfnt(int index);
// The fonts of the dialogue strip, the text-feedback box and the menus.
void setfonts(int dialogue, int feedback, int menu);
// The fonts the setup menu's reset restores.
void setdefaultfonts(int dialogue, int feedback, int menu);
// How many characters and lines of font index (0 to 7, else 0) fit the
// text-feedback box; the current font does not change.
void fontfit(int index, int& chars, int& lines);
// The advance width of the text in the current font and the line height;
// both are left unchanged for a text whose advance is 0 or 1.
void textextent(std::string_view text, int& width, int& height);

// Text at (x, y) in the current font: in black, or in the colour of a set
// letter and index (see colours.h; nothing is drawn where that colour draws
// no text); textatxyfont draws in the font of a size class and selects the
// current font again. Each records "*wstxpt" (textatxyfont after its two
// font selections).
void wstxpt(int x, int y, std::string_view text);
void textatxy(int x, int y, std::string_view text, std::string_view letter, int index);
void textatxyfont(int x, int y, std::string_view text, int size_class, std::string_view letter,
                  int index);

// Inside the library.
// Opens the eight fonts for a window being opened. A font that cannot be
// opened (for 4 to 7, nor its DejaVu Sans second choice) ends the program
// with status 1 after a message naming the display and the font.
void open_fonts();
// The font of a size class.
int size_class_font(int size_class);
// Draws the text as it stands in the current font and colour; no record.
void draw_text(int x, int y, std::string_view text, const XftColor& colour);
// The advance width and the ink width of a text in the current font.
int text_advance(std::string_view text);
int text_ink_width(std::string_view text);

}  // namespace halv
