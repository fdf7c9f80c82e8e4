/*
 * Supplies callback bodies for a run without a picture. Outside the network group they do nothing,
 * or at most set their status argument to 0. The network callbacks that report hand their name and
 * arguments to network_line, which makes one terminal line of them. None changes an argument other
 * than a status.
 */
#include "common/hooks.h"

#include <initializer_list>

#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/units.h"

namespace halv {

namespace {

constexpr std::size_t kHookLineWidth = 124;

// One argument value of a network callback's line.
struct Value {
  // The constructors are implicit so that one braced list can mix int and float arguments, as
  // GNWKQUERY does.
  Value(int v) : text(ff(v)) {}
  Value(float v) : text(ff(v)) {}
  std::string text;
};

// Writes the callback's name and its argument values as one free-form line
// on the terminal.
void network_line(std::string_view name, std::initializer_list<Value> values) {
  // Nothing is added between the parts here: the gap after the name is the blank that ends each
  // caller's literal.
  std::string text(name);
  for (const Value& v : values) text += v.text;
  int on_unix = 0;
  ONUNIX(on_unix);
  // Written only when ONUNIX leaves on_unix at 1; otherwise the finished text is dropped.
  if (on_unix == 1) write_line(kOutputUnit, ff(std::string_view(pad(text, kHookLineWidth))));
}

}  // namespace

// The picture, view and pick routines: nothing to draw, turn or pick here.
void STATUSHOOK(int& status) { status = 0; }
void REDRAWHOOK(int& status) { status = 0; }
void VIEWAZIHOOK(int&, int&) {}
void VIEWELEVHOOK(int&, int&) {}
void VIEWPANHOOK(int&, int&) {}
void VIEWZOOMHOOK(int&) {}
void VIEWBTN2HOOK() {}
void SOLTIMEHOOK(int&) {}
void IDLEHOOK1() {}
void IDLEHOOK2() {}
void IDLEHOOK3() {}
void VIEWFILEHOOK(int&, int*, int& status) { status = 0; }
void PICKHOOK(int&, std::string_view, int*, int& status) { status = 0; }
void DRAWHOOK(int&) {}
void REGBUTHOOK(int&, std::string_view, int&) {}
void VIEWMODEHOOK(std::string_view) {}
void CFGHOOK() {}
void BSMHOOK(int&, int&) {}
void FUZZYHOOK() {}
void CONHOOK1(int&, int&) {}
void CONHOOK2(int&, int&) {}
void CONHOOK3(int&) {}
void CONHOOK4() {}

// Five of the seven arguments reach the line; the last two are unnamed and left out.
void NWKSLCTC(int& x, int& y, int& state1, int& selected, int& state3, int&, int&) {
  network_line("NWKSLCTC ", {x, y, state1, selected, state3});
}
void GNWKQUERY(int& item, float& v1, float& v2, float& v3, float& v4, float& v5, float& v6) {
  network_line("GNWKQUERY ", {item, v1, v2, v3, v4, v5, v6});
}
void NETWSNAP(float& v1, float& v2, float& v3, float& v4) {
  network_line("NETWSNAP ", {v1, v2, v3, v4});
}
void NETWMIC(int& i1, int& i2) { network_line("NETWMIC ", {i1, i2}); }
void GCONAD(int& i1, int& i2, int& i3, int& i4, int& i5) {
  network_line("GCONAD ", {i1, i2, i3, i4, i5});
}
void GRIDUPDT(int& i1, int& i2, int& i3, int& i4, int& i5, float& r1, float& r2) {
  network_line("GRIDUPDT ", {i1, i2, i3, i4, i5, r1, r2});
}
void NWKUPDTPOS(int& i1, int& i2, int& i3, int& i4, int& i5) {
  network_line("NWKUPDTPOS ", {i1, i2, i3, i4, i5});
}
void NETWMCO(int& i1, int& i2) { network_line("NETWMCO ", {i1, i2}); }
void NETHOOK(int&) {}
void NETIDLEHOOK() {}

}  // namespace halv
