#include "common/program_stop.h"

#include <fcntl.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ostream>

#include "common/feedback.h"
#include "common/run_files.h"
#include "common/run_stores.h"
#include "common/stop_signals.h"
#include "common/store_reset.h"
#include "common/units.h"

namespace halv {

namespace {
bool g_stop_throws = false;
bool g_stopping = false;                  // stop_program is ending the run
volatile std::sig_atomic_t g_signal = 0;  // the signal that ends the run, or 0
std::string g_interrupted_token;
std::string g_interrupted_text;
std::string g_failed_token;
std::string g_failed_text;
void (*g_failed_note)() = nullptr;
bool g_failed_note_shown = false;
bool g_token_shown = false;  // the run's one token line is out

// How often a wait is cut short once a stop signal has come.
constexpr suseconds_t kInterruptEvery = 20000;  // microseconds

extern "C" void note_stop_signal(int signal);

// A wait the run begins just after it last looked for a signal (a write to
// a pipe nobody reads, the open of a FIFO with nobody at its other end)
// would not see the signal that came meanwhile: from the signal on, a timer
// cuts every wait short until the run stops (SIGALRM, caught as the stop
// signals are, even where the caller ignored it: the run is ending).
void keep_interrupting_waits() {
  struct sigaction on_alarm {};
  on_alarm.sa_handler = note_stop_signal;
  sigemptyset(&on_alarm.sa_mask);
  on_alarm.sa_flags = 0;
  ::sigaction(SIGALRM, &on_alarm, nullptr);
  const itimerval every{{0, kInterruptEvery}, {0, kInterruptEvery}};
  ::setitimer(ITIMER_REAL, &every, nullptr);
}

void stop_interrupting_waits() {
  const itimerval none{};
  ::setitimer(ITIMER_REAL, &none, nullptr);
}

const StoreReset reset_failed_stop{[] {
  g_failed_token.clear();
  g_failed_text.clear();
  g_failed_note = nullptr;
  g_failed_note_shown = false;
  g_token_shown = false;
  g_signal = 0;
  stop_interrupting_waits();
}};

// Only notes the signal, for the run to stop at its next step. A prompt
// waiting for an answer is woken (the wait is not restarted) and finds its
// input ended: standard input is put on the null device.
extern "C" void note_stop_signal(int signal) {
  const int saved = errno;
  if (g_signal == 0) {
    g_signal = signal;
    keep_interrupting_waits();
  }
  const int null = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (null > 0) {
    ::dup2(null, 0);
    ::close(null);
  }
  errno = saved;
}

// A write to a reader that went away, or past the file size limit, fails,
// and the run reports it.
extern "C" {
static void note_failed_write(int) {}
}

// The token line of a run ended by a signal, on standard output where it
// takes it now, else on the error channel; where neither does (one pipe
// nobody reads), the exit status alone says it.
void show_interrupted_token() {
  if (!g_interrupted_token.empty() &&
      !write_terminal_line_without_waiting(kOutputUnit, g_interrupted_token)) {
    write_terminal_line_without_waiting(kErrorUnit, g_interrupted_token);
  }
  g_token_shown = true;
}

}  // namespace

void set_stop_throws(bool on) { g_stop_throws = on; }
bool stop_throws() { return g_stop_throws; }

void set_failed_stop(std::string_view token, std::string_view stop_text) {
  g_failed_token = token;
  g_failed_text = stop_text;
}

void set_failed_note(void (*note)()) {
  g_failed_note = note;
  g_failed_note_shown = false;
}

void show_failed_note() {
  if (g_failed_note == nullptr || g_failed_note_shown) return;
  g_failed_note_shown = true;
  g_failed_note();
}

void show_token_line(std::string_view token) {
  stop_if_interrupted();
  if (g_token_shown) return;
  edisp(TerminalChannels.output, token);
  g_token_shown = true;
}

void stop_failed(std::string_view token) { stop_failed(token, g_failed_text); }

void stop_failed(std::string_view token, std::string_view stop_text) {
  undo_failed_run();
  show_failed_note();
  show_token_line(token);
  stop_program(kFailureStatus, stop_text);
}

void undo_failed_run() {
  // A signal that came first ends the run as a signal does.
  stop_if_interrupted();
  // The run is ending: a signal that comes now starts no second stop.
  g_stopping = true;
  if (g_signal != 0) drop_unwritten_output();
  abandon_replacements();
  close_all_units();
  undo_run_files({});
}

void stop_on_signals(std::string_view token, std::string_view stop_text) {
  g_interrupted_token = token;
  g_interrupted_text = stop_text;
  struct sigaction on_stop {};
  on_stop.sa_handler = note_stop_signal;
  sigemptyset(&on_stop.sa_mask);
  on_stop.sa_flags = 0;  // a wait is ended by the signal, not restarted
  for_each_stop_signal([&](int signal) {
    struct sigaction before {};
    // A signal ignored by whoever started the run (nohup) stays ignored.
    if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) return;
    ::sigaction(signal, &on_stop, nullptr);
  });
  // Caught rather than ignored, so that the commands the run starts get
  // the system's default for both.
  struct sigaction on_write {};
  on_write.sa_handler = note_failed_write;
  sigemptyset(&on_write.sa_mask);
  on_write.sa_flags = SA_RESTART;
  for (const int signal : {SIGPIPE, SIGXFSZ}) ::sigaction(signal, &on_write, nullptr);
}

bool run_interrupted() { return g_signal != 0; }

bool stopping_program() { return g_stopping; }

void stop_if_interrupted() {
  if (g_signal != 0 && !g_stopping) stop_program(kFailureStatus);
}

void stop_program(int code, std::string_view stop_text) {
  g_stopping = true;
  // The stop itself waits for nobody.
  if (g_signal != 0) stop_interrupting_waits();
  std::string text(stop_text);
  int signal = g_signal;
  // What the run cannot put back is said before its token line. After a
  // signal nothing more goes to a FIFO or a device, and the terminal only
  // gets what it takes without waiting: the run ends now.
  if (code != 0 || signal != 0) undo_failed_run();
  if (signal != 0 && !g_token_shown) {
    code = 128 + signal;
    show_interrupted_token();
    text = g_interrupted_text;
  } else if (code != 0 && text.empty() && !g_failed_text.empty()) {
    if (!g_failed_token.empty()) {
      show_failed_note();
      show_token_line(g_failed_token);
    }
    text = g_failed_text;
  }
  close_all_units();
  if (signal != 0) {
    flush_terminal_without_waiting();
  } else {
    flush_terminal();
    // A signal that came while a run that ended well waited to show its
    // last lines (a pipe nobody reads) ends it as any signal does: what it
    // did is taken back, and the status says so where no line can.
    if (code == 0 && g_signal != 0) {
      signal = g_signal;
      stop_interrupting_waits();
      undo_failed_run();
      code = 128 + signal;
      show_interrupted_token();
      text = g_interrupted_text;
    }
  }
  close_run_files(code == 0);
  if (!text.empty()) {
    if (signal != 0) {
      write_terminal_line_without_waiting(kErrorUnit, text);
    } else {
      error_channel() << text << '\n';
      error_channel().flush();
    }
  }
  g_stopping = false;
  g_token_shown = false;
  if (g_stop_throws) throw ProgramStop{code, text};
  std::exit(code);
}

}  // namespace halv
