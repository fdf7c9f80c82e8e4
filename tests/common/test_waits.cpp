// The waits: a time in seconds or milliseconds, none for no time.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

#include "common/run_stores.h"
#include "common/units.h"
#include "common/waits.h"

namespace halv {
namespace {

using Clock = std::chrono::steady_clock;

// A call that does not wait returns well under the shortest wait these
// calls would make if they did (one second), however loaded the machine.
constexpr long kNoWaitMs = 500;

long elapsed_ms(Clock::time_point since) {
  return static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

TEST(Waits, WaitTheirTimeAndReturnAtOnceForNoTime) {
  set_waits_enabled(true);
  auto start = Clock::now();
  pausems(0);
  pausems(-5);
  pausesec(0);
  pausesec(-1);
  waitms(-1);
  EXPECT_LT(elapsed_ms(start), kNoWaitMs);
  start = Clock::now();
  pausems(150);
  EXPECT_GE(elapsed_ms(start), 150);
  start = Clock::now();
  pausesec(1);
  EXPECT_GE(elapsed_ms(start), 1000);
  set_waits_enabled(false);
  start = Clock::now();
  pausesec(2);
  EXPECT_LT(elapsed_ms(start), kNoWaitMs);
  set_waits_enabled(true);
}

// The pause after a message waits only for a reader at a terminal: not when
// the terminal is bound elsewhere (a pipe, a script, a test) nor in script
// mode, whatever the terminal.
TEST(Waits, PauseAfterAMessageOnlyWhenSomeoneReads) {
  set_waits_enabled(true);
  std::istringstream in;
  std::ostringstream out;
  bind_terminal(in, out);
  auto start = Clock::now();
  pause_after_message(2);
  EXPECT_LT(elapsed_ms(start), kNoWaitMs);
  bind_terminal_to_standard_streams();
  TerminalMode.mode = kScriptMode;
  start = Clock::now();
  pause_after_message(2);
  EXPECT_LT(elapsed_ms(start), kNoWaitMs);
  TerminalMode = {};
}

}  // namespace
}  // namespace halv
