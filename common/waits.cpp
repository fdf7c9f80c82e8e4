#include "common/waits.h"

#include <sys/select.h>

namespace halv {

namespace {

bool g_waits_enabled = true;

// A select() with no descriptors is a wait with a time-out.
void wait_for(long seconds, long microseconds) {
  if (!g_waits_enabled) return;
  timeval tv{};
  tv.tv_sec = seconds;
  tv.tv_usec = microseconds;
  select(0, nullptr, nullptr, nullptr, &tv);
}

}  // namespace

void set_waits_enabled(bool on) { g_waits_enabled = on; }

void waitms(int ms) {
  if (ms <= 0) return;
  wait_for(ms / 1000, (ms % 1000) * 1000L);
}

void pausems(int ms) { waitms(ms); }

void pausesec(int s) {
  if (s <= 0) return;
  wait_for(s, 0);
}

}  // namespace halv
