#include "common/program_stop.h"

#include <algorithm>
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
std::string g_failed_token;
std::string g_failed_text;
std::vector<std::string> g_unfinished;
void (*g_failed_note)() = nullptr;
bool g_failed_note_shown = false;

const StoreReset reset_failed_stop{[] {
  g_failed_token.clear();
  g_failed_text.clear();
  g_unfinished.clear();
  g_failed_note = nullptr;
  g_failed_note_shown = false;
}};

void remove_unfinished() {
  for (const std::string& file : g_unfinished) {
    std::error_code ec;
    std::filesystem::remove(file, ec);
  }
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

void stop_failed(std::string_view token) {
  show_failed_note();
  edisp(TerminalChannels.output, token);
  stop_program(kFailureStatus, g_failed_text);
}

void remove_on_failed_stop(std::string_view file) {
  if (std::find(g_unfinished.begin(), g_unfinished.end(), file) == g_unfinished.end()) {
    g_unfinished.emplace_back(file);
  }
}

bool made_by_run(std::string_view file) {
  return std::find(g_unfinished.begin(), g_unfinished.end(), file) != g_unfinished.end();
}

void stop_program(int code, std::string_view stop_text) {
  std::string text(stop_text);
  if (code != 0 && text.empty() && !g_failed_text.empty()) {
    if (!g_failed_token.empty()) {
      show_failed_note();
      edisp(TerminalChannels.output, g_failed_token);
    }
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
  if (g_stop_throws) throw ProgramStop{code, text};
  std::exit(code);
}

}  // namespace halv
