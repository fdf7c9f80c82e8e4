// The signals that end a run as a failure ends it, for both programs.
//
// Every signal whose default action ends the process is one, but those that
// report a fault of the program itself (SIGSEGV, SIGBUS, SIGFPE, SIGILL,
// SIGABRT, SIGSYS, SIGTRAP), which keep their default, and SIGPIPE and
// SIGXFSZ, which make the write that met them fail instead. A signal that
// whoever started the run ignores (nohup) stays ignored.
#pragma once

#include <csignal>

namespace halv {

inline constexpr int kNamedStopSignals[] = {SIGHUP,  SIGINT,    SIGQUIT, SIGTERM,   SIGUSR1,
                                            SIGUSR2, SIGALRM,   SIGXCPU, SIGVTALRM, SIGPROF,
                                            SIGPOLL, SIGSTKFLT, SIGPWR};

// Calls each(signal) for every stop signal: the named ones, then the
// real-time signals, whose default also ends the process.
template <class Each>
void for_each_stop_signal(Each each) {
  for (const int signal : kNamedStopSignals) each(signal);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) each(signal);
}

// Holds every stop signal (for_each_stop_signal), and SIGPIPE, while a file
// is replaced, so that a signal cannot end the process half-way (SIGPIPE
// ends a program that does not catch it, as another may send it); came()
// tells whether one that is not ignored waits. The signals are let through
// again at the end.
class HeldStopSignals {
 public:
  HeldStopSignals();
  ~HeldStopSignals();
  HeldStopSignals(const HeldStopSignals&) = delete;
  HeldStopSignals& operator=(const HeldStopSignals&) = delete;
  bool came() const;

 private:
  sigset_t before_{};
};

}  // namespace halv
