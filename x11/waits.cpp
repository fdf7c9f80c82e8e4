#include "x11/waits.h"

#include <sys/select.h>

namespace halv {

namespace {
bool g_waits_enabled = true;
}

void set_waits_enabled(bool on) { g_waits_enabled = on; }

void waitms(int ms) {
  if (ms <= 0 || !g_waits_enabled) return;
  // A select() with no descriptors is a wait with a time-out.
  timeval tv{};
  tv.tv_sec = ms / 1000;
  tv.tv_usec = (ms % 1000) * 1000;
  select(0, nullptr, nullptr, nullptr, &tv);
}

void pausems(int& ms) { waitms(ms); }

void pausesec(int& s) {
  if (s <= 0) return;
  waitms(s * 1000);
}

}  // namespace halv
