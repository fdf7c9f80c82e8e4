#include "common/stop_signals.h"

namespace halv {

namespace {

// The signals held while a file is replaced: the stop signals and SIGPIPE.
template <class Each>
void for_each_held_signal(Each each) {
  for_each_stop_signal(each);
  each(SIGPIPE);
}

}  // namespace

HeldStopSignals::HeldStopSignals() {
  sigset_t stop;
  sigemptyset(&stop);
  for_each_held_signal([&](int signal) { sigaddset(&stop, signal); });
  ::sigprocmask(SIG_BLOCK, &stop, &before_);
}

HeldStopSignals::~HeldStopSignals() { ::sigprocmask(SIG_SETMASK, &before_, nullptr); }

bool HeldStopSignals::came() const {
  sigset_t pending;
  if (::sigpending(&pending) != 0) return false;
  bool came = false;
  for_each_held_signal([&](int signal) {
    struct sigaction now {};
    // One that whoever started the run ignores (nohup) is dropped once let through.
    if (sigismember(&pending, signal) == 1 && ::sigaction(signal, nullptr, &now) == 0 &&
        now.sa_handler != SIG_IGN) {
      came = true;
    }
  });
  return came;
}

}  // namespace halv
