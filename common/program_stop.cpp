#include "common/program_stop.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <vector>

#include "common/feedback.h"
#include "common/run_stores.h"
#include "common/store_reset.h"
#include "common/units.h"

namespace halv {

namespace {
bool g_stop_throws = false;
bool g_stopping = false;  // stop_program is ending the run
volatile std::sig_atomic_t g_signal = 0;  // the signal that ends the run, or 0
std::string g_interrupted_token;
std::string g_interrupted_text;
std::string g_failed_token;
std::string g_failed_text;
std::vector<std::string> g_unfinished;

const StoreReset reset_failed_stop{[] {
  g_failed_token.clear();
  g_failed_text.clear();
  g_unfinished.clear();
}};

// Newest first: the files a run made go before the folders it made them in.
void remove_unfinished() {
  for (auto file = g_unfinished.rbegin(); file != g_unfinished.rend(); ++file) {
    std::error_code ec;
    std::filesystem::remove(*file, ec);
  }
}

// Only notes the signal, for the run to stop at its next step. A prompt
// waiting for an answer is woken (the wait is not restarted) and finds its
// input ended: standard input is put on the null device.
extern "C" void note_stop_signal(int signal) {
  if (g_signal == 0) g_signal = signal;
  const int saved = errno;
  const int null = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (null > 0) {
    ::dup2(null, 0);
    ::close(null);
  }
  errno = saved;
}

// A write to a reader that went away fails, and the run reports it.
extern "C" void note_broken_pipe(int) {}
}  // namespace

void set_stop_throws(bool on) { g_stop_throws = on; }
bool stop_throws() { return g_stop_throws; }

void set_failed_stop(std::string_view token, std::string_view stop_text) {
  g_failed_token = token;
  g_failed_text = stop_text;
}

void remove_on_failed_stop(std::string_view file) {
  if (std::find(g_unfinished.begin(), g_unfinished.end(), file) == g_unfinished.end()) {
    g_unfinished.emplace_back(file);
  }
}

bool made_by_run(std::string_view file) {
  return std::find(g_unfinished.begin(), g_unfinished.end(), file) != g_unfinished.end();
}

void stop_on_signals(std::string_view token, std::string_view stop_text) {
  g_interrupted_token = token;
  g_interrupted_text = stop_text;
  struct sigaction on_stop {};
  on_stop.sa_handler = note_stop_signal;
  sigemptyset(&on_stop.sa_mask);
  on_stop.sa_flags = 0;  // a wait is ended by the signal, not restarted
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    struct sigaction before {};
    // A signal ignored by whoever started the run (nohup) stays ignored.
    if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    ::sigaction(signal, &on_stop, nullptr);
  }
  struct sigaction on_pipe {};
  on_pipe.sa_handler = note_broken_pipe;
  sigemptyset(&on_pipe.sa_mask);
  on_pipe.sa_flags = SA_RESTART;
  ::sigaction(SIGPIPE, &on_pipe, nullptr);
}

bool run_interrupted() { return g_signal != 0; }

bool stopping_program() { return g_stopping; }

void stop_if_interrupted() {
  if (g_signal != 0 && !g_stopping) stop_program(kFailureStatus);
}

void stop_program(int code, std::string_view stop_text) {
  g_stopping = true;
  std::string text(stop_text);
  const int signal = g_signal;
  if (signal != 0) {
    // Ended by a signal: as a failed run, with the signal's status.
    code = 128 + signal;
    drop_unwritten_output();
    if (!g_interrupted_token.empty()) edisp(TerminalChannels.output, g_interrupted_token);
    text = g_interrupted_text;
  } else if (code != 0 && text.empty() && !g_failed_text.empty()) {
    if (!g_failed_token.empty()) edisp(TerminalChannels.output, g_failed_token);
    text = g_failed_text;
  }
  // A failed run replaces no file: what it was writing beside one is
  // dropped, and the file stays as it was.
  if (code != 0) abandon_replacements();
  close_all_units();
  flush_terminal();
  if (code != 0) remove_unfinished();
  g_unfinished.clear();
  if (!text.empty()) {
    error_channel() << text << '\n';
    error_channel().flush();
  }
  g_stopping = false;
  if (g_stop_throws) throw ProgramStop{code, text};
  std::exit(code);
}

}  // namespace halv
