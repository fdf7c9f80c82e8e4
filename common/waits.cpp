/*
 * Blocks the caller through select() time-outs behind one shared switch; every wait ends in
 * wait_for, so turning the switch off makes all of them return at once.
 */
#include "common/waits.h"

#include <sys/select.h>
#include <unistd.h>

#include <iostream>

#include "common/run_stores.h"
#include "common/units.h"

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
  // The microsecond part has to stay below one million, hence the split: 2500 ms becomes 2 s and
  // 500000 microseconds.
  wait_for(ms / 1000, (ms % 1000) * 1000L);
}

void pausems(int ms) { waitms(ms); }

void pausesec(int s) {
  if (s <= 0) return;
  wait_for(s, 0);
}

void pause_after_message(int s) {
  const bool attached = &terminal_in() == &std::cin && ::isatty(STDIN_FILENO) == 1;
  if (!attached || TerminalMode.mode == kScriptMode) return;
  pausesec(s);
}

}  // namespace halv
