// Recorded drawing commands as an xfig 3.1 figure: polylines and segments
// become polyline objects, texts become text objects. The record file is
// read twice: the first pass collects the drawing area and the scales, the
// second converts the drawing records of the first set with them.
#include "convert/xfig_writer.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "common/common_stores.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/getters.h"
#include "common/line_readers.h"
#include "common/model_limits.h"
#include "common/run_stores.h"
#include "common/store_reset.h"
#include "common/units.h"
#include "common/written_numbers.h"
#include "convert/converters.h"
#include "dialogue/exports.h"
#include "model/conversion_stores.h"

namespace halv {

XfigScalingType XfigScaling;

namespace {

const StoreReset reset_xfig_scaling{[] { XfigScaling = {}; }};

constexpr int kPointPairsPerLine = 6;
constexpr std::string_view kSolidThin = "2 1 0 1 -1 7 0 0 -1 0.000 0 0 -1 0 0";
constexpr std::string_view kSolidThick = "2 1 0 2 -1 7 0 0 -1 0.000 0 0 -1 0 0";
constexpr std::string_view kDashedHead = "2 1 1 1 -1 7 0 0 -1";
constexpr std::string_view kDottedHead = "2 1 2 1 -1 7 0 0 -1";
constexpr std::string_view kStyleTail = " 0 0 -1 0 0";

// xfig reads its numbers as words: each in its field (integers Iw, style
// values f6.3), a number that fills its field or is too wide for it
// written whole, apart from the text before it.
constexpr FixedField kStyleField{6, 3};

// The text followed by the integers, each in its field of w characters.
std::string with_numbers(std::string_view text, std::initializer_list<long long> values, int w) {
  std::string line(text);
  for (const long long v : values) append_whole_I(line, v, w);
  return line;
}

// A user value in pixels, truncated toward zero; a value far off any drawing
// is held at a bound so that the xfig co-ordinates stay integers.
int pixels(float v) {
  constexpr float kBound = 1.0e7f;
  if (!(v > -kBound)) return -static_cast<int>(kBound);
  if (!(v < kBound)) return static_cast<int>(kBound);
  return static_cast<int>(std::trunc(v));
}

// The record file, read with the comment-skipping reader. The end of the
// file ends a pass; a line that cannot be read, or a number on a data line
// that does not convert or lies beyond any drawing, fails the conversion.
struct RecordReader {
  int unit;
  int& status;
  std::string line;
  bool failed = false;

  bool next(std::string_view description) {
    if (failed) return false;
    int items = 0;
    STRIPC(unit, line, 0, items, 1, description, status);
    if (status == 1) failed = true;
    return status == 0;
  }
};

// Pixel values and codes of a record: beyond this they are no drawing's, and
// the xfig co-ordinates made from them would not be integers.
constexpr int kMostPixels = 10000000;

// The numbers of one data line, taken in order. An item missing at the end
// of the line leaves its value as it was; a word that is not a number, or an
// integer beyond kMostPixels, is reported by the getter and fails the read.
struct Numbers {
  RecordReader& in;
  int pos = 0;
  bool present() {
    int at = pos;
    return getter_parts::pass_separators(in.line, at, true);
  }
  void get(int& v, std::string_view description) {
    if (in.failed || !present()) return;
    int ist = 0;
    EGETWI(in.line, pos, v, -kMostPixels, kMostPixels, "F", description, ist);
    if (ist != 0) in.failed = true;
  }
  void get(float& v, std::string_view description) {
    if (in.failed || !present()) return;
    int ist = 0;
    EGETWR(in.line, pos, v, 0.0f, 0.0f, "-", description, ist);
    if (ist != 0) in.failed = true;
  }
};

// ---------------------------------------------------------------------------
// First pass: the drawing area and the scales.

void win3d(RecordReader& in) {
  Numbers n{in};
  GraphicViewportType& g = GraphicViewport;
  int margin = 0;
  int bottom = 0;
  n.get(g.menu_width, "win3d menu");
  n.get(margin, "win3d icl");
  n.get(margin, "win3d icr");
  n.get(margin, "win3d ict");
  n.get(margin, "win3d icb");
  n.get(g.left_x, "win3d igl");
  n.get(g.right_x, "win3d igr");
  n.get(g.top_y, "win3d igt");
  n.get(bottom, "win3d igb");
  n.get(g.width, "win3d igw");
  n.get(g.height, "win3d igwh");
}

void axiscale(RecordReader& in) {
  Numbers n{in};
  float unused = 0.0f;
  n.get(GraphicViewport.width, "ax igw");
  n.get(GraphicViewport.height, "ax igwh");
  n.get(unused, "site xmin");
  n.get(unused, "site xmax");
  n.get(unused, "site ymin");
  n.get(unused, "site ymax");
  n.get(unused, "xsc");
  n.get(unused, "ysc");
  n.get(XfigScaling.scale, "sca");
  n.get(XfigScaling.x_offset, "Xadd");
  n.get(XfigScaling.y_offset, "Yadd");
}

void linescale(RecordReader& in) {
  Numbers n{in};
  n.get(GraphicViewport.left_x, "lnsc loff");
  n.get(XfigScaling.x_offset, "Xadd");
  n.get(XfigScaling.scale, "sca");
  n.get(GraphicViewport.bottom_y, "lnsc iboff");
  n.get(XfigScaling.y_offset, "Yadd");
  // The y scale is the one scale of both axes.
  n.get(XfigScaling.scale, "sca");
}

void settings_pass(RecordReader& in) {
  struct Setting {
    std::string_view keyword;
    std::string_view description;
    void (*take)(RecordReader&);
  };
  static constexpr Setting kSettings[] = {{"*win3d", "win3d cmds", win3d},
                                          {"*axiscale", "axiscale cmds", axiscale},
                                          {"*linescale", "linescale cmds", linescale}};
  while (in.next("ww cmds")) {
    if (in.line.starts_with("*end_set")) return;
    for (const Setting& s : kSettings) {
      if (!in.line.starts_with(s.keyword)) continue;
      if (!in.next(s.description)) return;
      s.take(in);
      break;
    }
  }
}

// ---------------------------------------------------------------------------
// Second pass: the drawing.

class Drawing {
 public:
  Drawing(int out, RecordReader& in) : out_(out), in_(in) {}
  void run();

 private:
  void flush();
  void plot_point();
  void segment(std::string_view head, bool with_spacing, float spacing_extra);
  void text(bool in_text_column);
  void point(int x, int y, int pen, int symbol);

  int out_;
  RecordReader& in_;
  int font_index_ = 0;
  int size_ = 0;
  int count_ = 0;
  XfigPointList x_{0}, y_{0}, pen_{0}, symbol_{0};
};

void Drawing::flush() {
  if (count_ < 2) return;
  XFIGPOLY(count_, x_, y_, pen_, symbol_);
  count_ = 0;
}

void Drawing::point(int x, int y, int pen, int symbol) {
  ++count_;
  x_[count_] = x;
  y_[count_] = y;
  pen_[count_] = pen;
  symbol_[count_] = symbol;
}

void Drawing::plot_point() {
  Numbers n{in_};
  float x = 0.0f;
  float y = 0.0f;
  int pen = 0;
  int symbol = 0;
  n.get(x, "Xadd");
  n.get(y, "Xadd");
  n.get(pen, "etplot iud");
  n.get(symbol, "etplot isym");
  if (in_.failed) return;
  const XfigScalingType& s = XfigScaling;
  const int px = (pixels((x + s.x_offset) * s.scale) + GraphicViewport.left_x) * kXfigUnitsPerPixel;
  const int py =
      (GraphicViewport.bottom_y - pixels((y + s.y_offset) * s.scale)) * kXfigUnitsPerPixel;
  if (pen == 0) {
    // A move: the line drawn so far is written (also one drawn without a
    // move before it), and a new one starts here.
    flush();
    count_ = 0;
    point(px, py, 0, symbol);
    return;
  }
  if (count_ == kMaxXfigPoints) {
    // A full line is written and goes on from its last point.
    const int lx = x_[count_], ly = y_[count_], lp = pen_[count_], ls = symbol_[count_];
    flush();
    point(lx, ly, lp, ls);
  }
  point(px, py, pen, symbol);
}

void Drawing::segment(std::string_view head, bool with_spacing, float spacing_extra) {
  Numbers n{in_};
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0, spacing = 0;
  n.get(x1, "edline ix1");
  n.get(y1, "edline iy1");
  n.get(x2, "edline ix2");
  n.get(y2, "edline iy2");
  if (with_spacing) n.get(spacing, "edline ipd");
  if (in_.failed) return;
  if (with_spacing) {
    std::string line(head);
    append_whole_F(line, static_cast<float>(spacing) + spacing_extra, kStyleField);
    write_line(out_, line + " 0 0 -1 0 0 2");
  } else {
    write_line(out_, head);
  }
  const long long u = kXfigUnitsPerPixel;
  write_line(out_, with_numbers("", {x1 * u, y1 * u, x2 * u, y2 * u}, 6));
}

// The text of the following line, with its backslashes doubled: xfig reads a
// backslash as the start of an escape, and "\001" ends the string.
std::string xfig_string(std::string_view text) {
  std::string s;
  for (char c : text) {
    if (c == '\\') s += '\\';
    s += c;
  }
  return s;
}

void Drawing::text(bool in_text_column) {
  Numbers n{in_};
  int a = 0, b = 0, size_code = 0;
  if (in_text_column) {
    n.get(a, "vtxt linep");
    n.get(b, "vtxt lside");
    n.get(size_code, "vtxt lsize");
    if (in_.failed || !in_.next("viewtext phrase")) return;
  } else {
    n.get(a, "wstxt xp");
    n.get(b, "wstxt yp");
    size_code = font_index_;
    if (in_.failed || !in_.next("wstxpt phrase")) return;
  }
  static constexpr int kSizes[] = {10, 12, 14, 18};
  if (size_code >= 0 && size_code <= 3) size_ = kSizes[size_code];
  const std::string_view phrase = trim_right(in_.line);
  const int length = static_cast<int>(phrase.size());
  const int height = size_ * kXfigUnitsPerPixel;
  const long long u = kXfigUnitsPerPixel;
  const long long x = in_text_column ? GraphicViewport.left_x : a * u;
  const long long y = in_text_column ? a * static_cast<long long>(height) : b * u;
  const std::string head = with_numbers("4 0 -1 0 0 0 ", {size_}, 3) + " 0.000 4 ";
  write_line(out_, with_numbers(head, {height, size_ * length * 8, x, y}, 6) + "  " +
                       xfig_string(phrase) + "\\001");
}

void Drawing::run() {
  while (in_.next("ww cmds")) {
    const std::string_view line = in_.line;
    if (line.starts_with("*end_set")) {
      flush();
      return;
    }
    if (line.starts_with("*winfnt")) {
      if (!in_.next("etplot cmds")) return;
      Numbers n{in_};
      n.get(font_index_, "gfx font");
    } else if (line.starts_with("*etplot")) {
      if (!in_.next("etplot cmds")) return;
      plot_point();
    } else if (line.starts_with("*edline")) {
      flush();
      if (!in_.next("edline cmds")) return;
      segment(kDottedHead, true, 0.0f);
    } else if (line.starts_with("*echain")) {
      flush();
      if (!in_.next("echain cmds")) return;
      segment(kDashedHead, true, 1.0f);
    } else if (line.starts_with("*edwline")) {
      flush();
      if (!in_.next("edwline cmds")) return;
      segment(std::string(kSolidThick) + " 2", false, 0.0f);
    } else if (line.starts_with("*eswline")) {
      flush();
      if (!in_.next("eswline cmds")) return;
      segment(std::string(kSolidThin) + " 2", false, 0.0f);
    } else if (line.starts_with("*viewtext")) {
      flush();
      if (!in_.next("viewtext cmds")) return;
      text(true);
    } else if (line.starts_with("*wstxpt")) {
      flush();
      if (!in_.next("wstxpt cmds")) return;
      text(false);
    }
  }
}

}  // namespace

void XFIGPOLY(int count, const XfigPointList& x, const XfigPointList& y, const XfigPointList& pen,
              const XfigPointList& symbol) {
  (void)symbol;
  const int out = ConverterUnits.output;
  const int c = count >= 2 ? pen[2] : 0;
  std::string head;
  if (c <= -1 && c >= -200) {
    head = std::string(kDashedHead);
    append_whole_F(head, static_cast<float>(c >= -100 ? -c : -c - 100), kStyleField);
    head += kStyleTail;
  } else if (c <= -201 && c >= -300) {
    head = std::string(kDottedHead);
    append_whole_F(head, static_cast<float>(-c - 200), kStyleField);
    head += kStyleTail;
  } else if (c <= -301 && c >= -400) {
    head = std::string(kSolidThick);
  } else {
    head = std::string(kSolidThin);
  }
  write_line(out, with_numbers(head, {count}, 5));
  std::string line;
  for (int i = 1; i <= count; ++i) {
    append_whole_I(line, x[i], 6);
    append_whole_I(line, y[i], 6);
    if (i % kPointPairsPerLine == 0 || i == count) {
      write_line(out, line);
      line.clear();
    }
  }
}

void WW2XFIG(const std::string& input_file, int& status) {
  const int in_unit = ConverterUnits.input;
  const int out = ConverterUnits.output;
  for (std::string_view line : {"#FIG 3.1", "Portrait", "Center", "Metric", "1200 2"}) {
    write_line(out, line);
  }
  status = 0;
  // The line readers' and getters' messages name the record file.
  CurrentFileName.name = std::string(trim(input_file));
  RecordReader in{in_unit, status, {}};
  settings_pass(in);
  close_unit(in_unit);
  UnitOpen how;
  how.status = UnitStatus::Old;
  if (!in.failed && open_unit(in_unit, std::string(trim(input_file)), how) == 0) {
    Drawing(out, in).run();
    close_unit(in_unit);
  }
  status = in.failed ? 1 : 0;
}

}  // namespace halv
