/*
 * Lays out and paints the window's areas: the layout box, the graphic box with its view box and
 * scroll bars, text lines in the graphic box, and X bitmaps shown for good or for a moment. The
 * layout routines work out corners from the window size and the character sizes of the current
 * font, keep them in the shared window state and paint them, mostly through xbox. Later calls such
 * as win3dredraw, viewbars, viewtext and textpixpos read the graphic box from there, so win3d has
 * to run before them. All drawing goes through one graphics context, whose colours carry over from
 * one call to the next.
 */
#include "x11/boxes_layout.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>

#include "common/hooks.h"
#include "common/units.h"
#include "common/waits.h"
#include "x11/draw_records.h"
#include "x11/entry_points.h"
#include "x11/fonts_text.h"
#include "x11/lines.h"

namespace halv {

namespace {

// Either bit of a fill pair is enough to trigger that fill, since xbox tests the pair as a whole.
constexpr int kWholeFill = 1 | 4;
constexpr int kInsideFill = 2 | 8;
constexpr int kOutline = 16;
constexpr int kFlagBits = 31;
constexpr int kGraphicBoxCorner = 8;  // the graphic box's lower corner (8, 8)
constexpr int kBarWidth = 9;          // the view scroll bars
constexpr int kBitmapTopShown = 15;   // a bitmap too high for its place
constexpr int kBitmapTopFlashed = 10;
constexpr int kShortestFlash = 10;  // milliseconds; shorter flashes stay

X11InterfaceStateType& st() { return X11InterfaceState; }

// Clears an area to the window background, with exposure events. An area
// of no width or height clears nothing (X would clear to the window's edge).
void clear_area(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  XClearArea(st().display, st().window, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h),
             True);
}

void fill_rectangle(int x, int y, int w, int h) {
  // A negative size cast to unsigned would turn into a huge one, so it must be stopped here.
  if (w <= 0 || h <= 0) return;
  XFillRectangle(st().display, st().window, st().gc, x, y, static_cast<unsigned>(w),
                 static_cast<unsigned>(h));
}

void set_colours(unsigned long fg, unsigned long bg) {
  XSetForeground(st().display, st().gc, fg);
  XSetBackground(st().display, st().gc, bg);
}

// A filled rectangle in bg; the colours of gc are fg and bg afterwards.
void fill_box(int x, int y, int w, int h, unsigned long fg, unsigned long bg) {
  set_line(1, LineSolid);
  // XFillRectangle paints in the foreground colour, so bg has to stand in as the foreground for
  // the fill; the second set_colours makes fg current for what is drawn next.
  set_colours(bg, bg);
  fill_rectangle(x, y, w, h);
  set_colours(fg, bg);
}

// Reads an X bitmap file (the name without trailing blanks); false, after a
// message, when it cannot be opened or read.
bool read_bitmap(std::string_view file, Pixmap& bitmap, unsigned& width, unsigned& height) {
  // On true the caller owns `bitmap` and must free it with XFreePixmap. On false there is nothing
  // to free, and the callers return without touching their output corners.
  const std::string name = field_text(file);
  // Opened only to find out whether the file can be read at all, which gives that case its own
  // message; XReadBitmapFile opens it again by name.
  std::FILE* f = std::fopen(name.c_str(), "r");
  if (f == nullptr) {
    error_channel() << "could not open bitmap file " << name << '\n';
    return false;
  }
  int hot_x = 0;
  int hot_y = 0;
  const int status = XReadBitmapFile(st().display, st().window, name.c_str(), &width, &height,
                                     &bitmap, &hot_x, &hot_y);
  std::fclose(f);
  switch (status) {
    case BitmapSuccess:
      return true;
    case BitmapOpenFailed:
      error_channel() << "bitmap file " << name << " cannot be opened\n";
      return false;
    case BitmapFileInvalid:
      error_channel() << "bitmap file " << name << " invalid\n";
      return false;
    default:
      error_channel() << "not enough bitmap memory\n";
      return false;
  }
}

// Copies plane 1 of the bitmap from (sx, sy) to the window at (x, top), in
// the colours gc has.
void put_bitmap(Pixmap bitmap, int sx, int sy, unsigned w, unsigned h, int x, int top) {
  X11InterfaceStateType& s = st();
  const Pixmap pixmap = XCreatePixmap(s.display, s.window, w, h, static_cast<unsigned>(s.depth));
  // A bitmap is one bit deep and XCopyArea needs equal depths, so the plane is first expanded into
  // a pixmap of the window's depth: set bits take the foreground of gc, clear bits its background.
  // Width and height must not be 0, as X refuses an empty pixmap.
  XCopyPlane(s.display, bitmap, pixmap, s.gc, sx, sy, w, h, 0, 0, 1);
  XCopyArea(s.display, pixmap, s.window, s.gc, 0, 0, w, h, x, top);
  // Sends the picture out now; flashbitmap waits straight afterwards and needs it on the screen by
  // then.
  XFlush(s.display);
  XFreePixmap(s.display, pixmap);
}

}  // namespace

void xbox(PixelPoint lower, PixelPoint upper, unsigned long fg, unsigned long bg, int flags) {
  X11InterfaceStateType& s = st();
  // The message does not stop the drawing: the unknown bits are masked off and the known ones are
  // still carried out.
  if (flags >= 32) error_channel() << "unknown flag to xbox";
  const int bits = flags & kFlagBits;
  const int w = upper.x - lower.x;
  const int h = upper.y - lower.y;
  if (w < 0 || h < 0) return;
  // A box this thin has no inside worth filling, so it is dropped when an inside fill is all that
  // was asked for. With a whole fill or an outline among the flags it is still drawn.
  if ((w <= 2 || h <= 2) && (bits & ~kInsideFill) == 0) return;
  if ((bits & kWholeFill) != 0) {
    clear_area(lower.x, lower.y, w, h);
    fill_box(lower.x, lower.y, w, h, fg, bg);
  }
  if ((bits & kInsideFill) != 0) {
    clear_area(lower.x + 1, lower.y + 1, w - 1, h - 2);
    // XDrawRectangle covers one pixel more than w and h each way. For w 10 the outline lies on
    // columns 0 and 10 and this fill on 1 to 9, so the two meet without overlapping.
    fill_box(lower.x + 1, lower.y + 1, w - 1, h - 1, fg, bg);
  }
  // Drawn after the fills so that they cannot cover it. The line takes the foreground gc has at
  // this point, which is fg if one of the fills ran.
  if ((bits & kOutline) != 0) {
    set_line(1, LineSolid);
    XDrawRectangle(s.display, s.window, s.gc, lower.x, lower.y, static_cast<unsigned>(w),
                   static_cast<unsigned>(h));
  }
  XFlush(s.display);
}

int inbox(PixelPoint lower, PixelPoint upper, int x, int y) {
  // The lower edges belong to the box and the upper ones do not, so a point on the border of two
  // adjoining boxes hits only one. A box from 10 to 20 takes x 10 but not 20.
  return lower.x <= x && x < upper.x && lower.y <= y && y < upper.y ? 1 : 0;
}

void boxlayout(int menu_chars, int lines, int& width, int& height) {
  X11InterfaceStateType& s = st();
  const int noted = s.currentFontIndex;
  s.menuWidthChars = menu_chars;
  s.dialogueLines = lines;
  winfnt(s.dialogueFont);
  winfnt(s.menuFont);
  // Copied before the dialogue font comes back, because s.charWidth changes with the font; the
  // width below needs the menu's characters and the height the dialogue's lines.
  const int menu_char_width = s.charWidth;
  winfnt(s.dialogueFont);
  PixelBox& b = s.layoutBox;
  // Leaves the menu at the right and the dialogue lines at the bottom. A window of 800 by 600 with
  // 20 menu characters of 8 pixels and 3 lines of height 14 gives 800 - 160 - 8 = 632 and 600 - 5
  // - 54 = 541.
  b.lower = {2, 2};
  b.upper = {s.windowWidth - menu_char_width * menu_chars - 8,
             s.windowHeight - 5 - (s.lineHeight + 4) * lines};
  const int w = b.upper.x - b.lower.x;
  const int h = b.upper.y - b.lower.y;
  clear_area(2, 2, w, h);
  fill_box(2, 2, w, h, s.interfacePixel[kBlack], s.interfacePixel[kGrey86]);
  // fill_box leaves grey as the background of gc; this puts the window's own background back and
  // keeps black for the outline.
  set_colours(s.interfacePixel[kBlack], s.backgroundPixel);
  if (w >= 0 && h >= 0) {
    XDrawRectangle(s.display, s.window, s.gc, 2, 2, static_cast<unsigned>(w),
                   static_cast<unsigned>(h));
  }
  width = w;
  height = h;
  winfnt(noted);
}

// The font is not put back at the end: the dialogue font stays selected on return, unlike in
// boxlayout.
void win3d(int menu_chars, int left, int right, int top, int bottom, int& view_left,
           int& view_right, int& view_top, int& view_bottom, int& view_width, int& view_height) {
  X11InterfaceStateType& s = st();
  s.viewMargins = {left, right, top, bottom, 1};
  winfnt(s.dialogueFont);
  const int dialogue_line = s.lineHeight;
  winfnt(s.menuFont);
  const int menu_char_width = s.charWidth;
  winfnt(s.dialogueFont);

  PixelBox& g = s.graphicBox;
  g.lower = {kGraphicBoxCorner, kGraphicBoxCorner};
  g.upper.x = s.windowWidth - 16 - menu_char_width * menu_chars;
  // With dialogboxDone at 1 the box ends above the feedback box. Otherwise it leaves room for
  // promptShown + 1 dialogue lines: height 600, line height 14 and promptShown 1 give 600 - 36 - 5
  // = 559.
  g.upper.y = s.dialogboxDone == 1 ? s.feedbackBox.lower.y - dialogue_line - 6
                                   : s.windowHeight - (s.lineHeight + 4) * (s.promptShown + 1) - 5;
  const unsigned long white = s.interfacePixel[kWhite];
  xbox(g.lower, g.upper, s.foregroundPixel, white, kBoxPanel);

  PixelBox& v = s.viewBox;
  // The 9 pixels here and in the upper corner are the width of a scroll bar. They are set aside
  // even when no bars are drawn, so the view box does not depend on netMode. A left margin of 5
  // characters of 7 pixels starts the view at 8 + 9 + 35 = 52.
  v.lower = {kGraphicBoxCorner + 9 + s.charWidth * left, kGraphicBoxCorner + s.lineHeight * top};
  v.upper = {g.upper.x - s.charWidth * right, g.upper.y - 9 - s.lineHeight * bottom};
  view_left = v.lower.x;
  view_right = v.upper.x;
  view_top = v.lower.y;
  view_bottom = v.upper.y;
  xbox(v.lower, v.upper, s.foregroundPixel, white, kBoxInside);
  view_width = view_right - view_left;
  view_height = view_bottom - view_top;
  // The bars lie inside the graphic box, so they must follow the xbox call that paints it.
  if (s.netMode != 0) viewbars();
  win3dwwc(menu_chars, left, right, top, bottom, view_left, view_right, view_top, view_bottom,
           view_width, view_height);
}

// Repaints from the corners win3d stored, without a new layout and without a record; the view box
// is not painted separately here.
void win3dredraw() {
  X11InterfaceStateType& s = st();
  xbox(s.graphicBox.lower, s.graphicBox.upper, s.foregroundPixel, s.interfacePixel[kWhite],
       kBoxPanel);
  if (s.netMode != 0) viewbars();
}

namespace {

// The length of a thumb on a bar of s pixels, for a visible fraction of the
// limit.
int thumb_length(int s, float fraction, float limit) {
  // A fraction that is 0 or less, or that reaches the limit, gives a thumb as long as the bar. On
  // a bar of 200 pixels with limit 1, a fraction of 0.25 gives 50.
  int t = s > 4 ? s : 5;
  if (fraction > 0.0f && fraction < limit) t = static_cast<int>(fraction * static_cast<float>(t));
  return t;
}

}  // namespace

void viewbars() {
  X11InterfaceStateType& s = st();
  ViewBarBoxesType& b = s.viewBarBoxes;
  const PixelBox& g = s.graphicBox;
  const unsigned long white = s.interfacePixel[kWhite];
  // The vertical bar runs the full height and the horizontal one starts at its right edge, so the
  // corner belongs to the vertical bar alone.
  b.vertical = {g.lower, {g.lower.x + kBarWidth, g.upper.y}};
  b.horizontal = {{g.lower.x + kBarWidth, g.upper.y - kBarWidth}, g.upper};
  xbox(b.vertical.lower, b.vertical.upper, s.foregroundPixel, white, kBoxPanel);
  xbox(b.horizontal.lower, b.horizontal.upper, s.foregroundPixel, white, kBoxPanel);

  // References into the shared state: ends that are not set in this call keep their values from
  // the previous one. That applies to both thumbs when the query reports nothing active.
  PixelBox& vt = b.verticalThumb;
  PixelBox& ht = b.horizontalThumb;
  vt.lower.x = b.vertical.lower.x + 1;
  vt.upper.x = b.vertical.upper.x - 1;
  ht.lower.y = b.horizontal.lower.y + 1;
  ht.upper.y = b.horizontal.upper.y - 1;

  int active = 0;
  float v_fraction = 0.0f, v_limit = 0.0f, v_position = 0.0f;
  float h_fraction = 0.0f, h_limit = 0.0f, h_position = 0.0f;
  GNWKQUERY(active, v_fraction, v_limit, v_position, h_fraction, h_limit, h_position);
  if (active > 0) {
    const int vs = b.vertical.upper.y - b.vertical.lower.y - 2;
    const int vt_length = thumb_length(vs, v_fraction, v_limit);
    if (v_position > 0.0f) {
      // The position is the thumb's middle, measured upwards from the bar's bottom. With the bar
      // ending at y 500, vs 490, position 0.5 and length 100, the lower end is 500 - 1 - 245 + 50
      // = 304 and the upper one 204.
      vt.upper.y = b.vertical.upper.y - 1 - static_cast<int>(v_position * static_cast<float>(vs)) +
                   static_cast<int>(static_cast<float>(vt_length) * 0.5f);
    }
    vt.lower.y = vt.upper.y - vt_length;
    const int hs = b.horizontal.upper.x - b.horizontal.lower.x - 2;
    const int ht_length = thumb_length(hs, h_fraction, h_limit);
    if (h_position > 0.0f) {
      // Here the position counts from the left: a bar starting at x 17, hs 200, position 0.5 and
      // length 50 give 17 + 1 + 100 - 25 = 93, and the thumb ends at 143.
      ht.lower.x = b.horizontal.lower.x + 1 +
                   static_cast<int>(h_position * static_cast<float>(hs)) -
                   static_cast<int>(static_cast<float>(ht_length) * 0.5f);
    }
    ht.upper.x = ht.lower.x + ht_length;
  }
  xbox(vt.lower, vt.upper, s.foregroundPixel, s.interfacePixel[kGrey64], kBoxInside);
  xbox(ht.lower, ht.upper, s.foregroundPixel, s.interfacePixel[kGrey64], kBoxInside);
}

void viewtext(std::string_view text, int line, int alignment, int size_class) {
  X11InterfaceStateType& s = st();
  const std::string t = field_text(text);
  const int n = static_cast<int>(t.size());
  viewtextwwc(text, line, alignment, size_class);
  const int noted = s.currentFontIndex;
  // Must come before the position is worked out, because charWidth and lineHeight below are those
  // of the current font.
  winfnt(size_class_font(size_class));
  const PixelBox& g = s.graphicBox;
  int x = g.lower.x + 7;
  // Any alignment other than 1 or 2 starts 7 pixels inside the left edge. In a graphic box from x
  // 8 to 608, ten characters of 8 pixels start at 8 + 300 - 40 = 268 when centred and at 608 - 88
  // = 520 when set to the right.
  if (alignment == 1) {
    x = g.lower.x + (g.upper.x - g.lower.x) / 2 - (s.charWidth * n) / 2;
  } else if (alignment == 2) {
    x = g.upper.x - (n + 1) * s.charWidth;
  }
  const int y = g.lower.y + s.lineHeight * line + 3;
  // The ground goes down before the text, which it would otherwise cover; it reaches one line
  // height up from the text's y.
  xbox({x, y - s.lineHeight}, {x + text_ink_width(t), y}, s.foregroundPixel,
       s.interfacePixel[kWhite], kBoxInside);
  draw_text(x, y, t, s.textDefault);
  winfnt(noted);
}

void textpixpos(int column, int line, int size_class, int& x, int& y) {
  X11InterfaceStateType& s = st();
  const int noted = s.currentFontIndex;
  winfnt(size_class_font(size_class));
  // The offsets 7 and 3 are those of viewtext, so column 0 is where its left-aligned text starts.
  // Change them in both places together.
  x = column * s.charWidth + s.graphicBox.lower.x + 7;
  y = line * s.lineHeight + s.graphicBox.lower.y + 3;
  winfnt(noted);
}

void saveunder(Pixmap tile, PixelPoint lower, PixelPoint upper, Pixmap pixmap, int width,
               int height) {
  X11InterfaceStateType& s = st();
  // Both corners belong to the box, hence the 1: from 100 to 131 is 32 pixels.
  const int bw = upper.x - lower.x + 1;
  const int bh = upper.y - lower.y + 1;
  // A box at least as large as the pixmap is copied from the window, starting at its lower corner
  // and cut to the pixmap's size. A smaller one takes nothing from the window; the pixmap is
  // filled with `tile` instead.
  if (bw >= width && bh >= height) {
    XCopyArea(s.display, s.window, pixmap, s.gc, lower.x, lower.y, static_cast<unsigned>(width),
              static_cast<unsigned>(height), 0, 0);
    return;
  }
  XSetTile(s.display, s.gc, tile);
  XSetFillStyle(s.display, s.gc, FillTiled);
  if (bw > 0 && bh > 0) {
    XFillRectangle(s.display, pixmap, s.gc, 0, 0, static_cast<unsigned>(bw),
                   static_cast<unsigned>(bh));
  }
}

void restoreunder(Pixmap pixmap, int width, int height, PixelPoint lower, PixelPoint upper,
                  Drawable drawable) {
  X11InterfaceStateType& s = st();
  const int bw = upper.x - lower.x + 1;
  const int bh = upper.y - lower.y + 1;
  // The reverse test of saveunder: a box no larger than the pixmap gets the whole pixmap back, and
  // a larger one is covered by repeating it. When the sizes are equal both routines copy, which is
  // the case flashbitmap relies on.
  if (bw <= width && bh <= height) {
    XCopyArea(s.display, pixmap, drawable, s.gc, 0, 0, static_cast<unsigned>(width),
              static_cast<unsigned>(height), lower.x, lower.y);
    return;
  }
  XSetTile(s.display, s.gc, pixmap);
  XSetFillStyle(s.display, s.gc, FillTiled);
  XFillRectangle(s.display, drawable, s.gc, lower.x, lower.y, static_cast<unsigned>(bw),
                 static_cast<unsigned>(bh));
}

void showbitmap(std::string_view file, int sx, int sy, int max_width, int max_height, int x,
                int bottom, int& lower_x, int& lower_y, int& upper_x, int& upper_y) {
  X11InterfaceStateType& s = st();
  Pixmap bitmap = 0;
  unsigned width = 0;
  unsigned height = 0;
  if (!read_bitmap(file, bitmap, width, height)) return;
  set_colours(s.interfacePixel[kBlack], s.interfacePixel[kWhite]);
  const int w = std::min(static_cast<int>(width), max_width);
  const int h = std::min(static_cast<int>(height), max_height);
  // `bottom` is where the lower edge should be: 300 with a height of 64 gives a top of 236. If the
  // bitmap does not fit above it, the top is fixed and the lower edge passes `bottom`: at 50, the
  // box runs from 15 to 79.
  const int top = bottom > h ? bottom - h : kBitmapTopShown;
  if (w > 0 && h > 0) {
    put_bitmap(bitmap, sx, sy, static_cast<unsigned>(w), static_cast<unsigned>(h), x, top);
  }
  XFreePixmap(s.display, bitmap);
  lower_x = x;
  lower_y = top;
  // The upper corner lies one past the last pixel, which suits the test in inbox.
  upper_x = x + w;
  upper_y = top + h;
}

// Gives the corners showbitmap would give for the same arguments, without drawing; the size limits
// and the rule for the top must stay the same in both. The two unnamed arguments hold the place of
// the source offset, which has no effect on the box.
void bitmapbox(std::string_view file, int, int, int max_width, int max_height, int x, int bottom,
               int& lower_x, int& lower_y, int& upper_x, int& upper_y) {
  Pixmap bitmap = 0;
  unsigned width = 0;
  unsigned height = 0;
  if (!read_bitmap(file, bitmap, width, height)) return;
  XFreePixmap(st().display, bitmap);
  const int w = std::min(static_cast<int>(width), max_width);
  const int h = std::min(static_cast<int>(height), max_height);
  const int top = bottom > h ? bottom - h : kBitmapTopShown;
  lower_x = x;
  lower_y = top;
  upper_x = x + w;
  upper_y = top + h;
}

void flashbitmap(std::string_view file, int ms, int x, int bottom) {
  X11InterfaceStateType& s = st();
  Pixmap bitmap = 0;
  unsigned w = 0;
  unsigned h = 0;
  if (!read_bitmap(file, bitmap, w, h)) return;
  const int top = static_cast<int>(h) < bottom ? bottom - static_cast<int>(h) : kBitmapTopFlashed;
  // The area under the bitmap, corners included, saved and put back whole.
  const PixelPoint lower{x, top};
  // The 1 matters: for a width of 32 it makes the box exactly as wide as the pixmap, so saving and
  // restoring are both plain copies. One pixel more and restoreunder would tile instead.
  const PixelPoint upper{x + static_cast<int>(w) - 1, top + static_cast<int>(h) - 1};
  const Pixmap under = XCreatePixmap(s.display, s.window, w, h, static_cast<unsigned>(s.depth));
  // Passing `under` as its own tile does no harm, since equal sizes take the copying branch, where
  // the tile is not used.
  saveunder(under, lower, upper, under, static_cast<int>(w), static_cast<int>(h));
  // Drawn in whatever colours gc has at the time; unlike showbitmap, nothing is set here.
  put_bitmap(bitmap, 0, 0, w, h, x, top);
  // For a shorter time the bitmap stays on the window and the saved area is simply dropped.
  if (ms >= kShortestFlash) {
    waitms(ms);
    restoreunder(under, static_cast<int>(w), static_cast<int>(h), lower, upper, s.window);
    XFlush(s.display);
  }
  XFreePixmap(s.display, under);
  XFreePixmap(s.display, bitmap);
}

}  // namespace halv
