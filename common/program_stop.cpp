#include "common/program_stop.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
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
void (*g_failed_note)() = nullptr;
bool g_failed_note_shown = false;

// An earlier file moved aside under a scratch name beside it while a new
// file stands in its place.
struct KeptFile {
  std::string path;
  std::string aside;
};

// What the run has done to the files that a failed stop undoes, each list in
// the order it happened.
struct RunFiles {
  std::vector<std::string> made;
  std::vector<std::string> folders;
  std::vector<KeptFile> kept;
  bool keeping = false;
};
RunFiles g_run;

const StoreReset reset_failed_stop{[] {
  g_failed_token.clear();
  g_failed_text.clear();
  g_run = {};
  g_failed_note = nullptr;
  g_failed_note_shown = false;
}};

template <class T>
std::vector<T> take_since(std::vector<T>& list, std::size_t since) {
  std::vector<T> taken;
  if (since >= list.size()) return taken;
  taken.assign(list.begin() + static_cast<std::ptrdiff_t>(since), list.end());
  list.resize(since);
  return taken;
}

}  // namespace

// The files the run made go first, then the earlier files come back (the
// last moved aside first, so that the oldest ends in its place), then the
// folders the run made that are empty again, the innermost first.
void undo_run_files(const RunFilesMark& mark) {
  std::error_code ec;
  for (const std::string& file : take_since(g_run.made, mark.made)) std::filesystem::remove(file, ec);
  const std::vector<KeptFile> kept = take_since(g_run.kept, mark.kept);
  for (auto k = kept.rbegin(); k != kept.rend(); ++k) ::rename(k->aside.c_str(), k->path.c_str());
  const std::vector<std::string> folders = take_since(g_run.folders, mark.folders);
  for (auto f = folders.rbegin(); f != folders.rend(); ++f) ::rmdir(f->c_str());
}

namespace {

// A run that ended well no longer needs the earlier files it kept.
void drop_kept_files() {
  for (const KeptFile& k : g_run.kept) ::unlink(k.aside.c_str());
}

bool kept_already(std::string_view path) {
  return std::ranges::any_of(g_run.kept, [&](const KeptFile& k) { return k.path == path; });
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
  if (!made_by_run(file)) g_run.made.emplace_back(file);
}

bool made_by_run(std::string_view file) { return std::ranges::find(g_run.made, file) != g_run.made.end(); }

void remove_folder_on_failed_stop(std::string_view folder) { g_run.folders.emplace_back(folder); }

void keep_replaced_files(bool on) { g_run.keeping = on; }

int keep_earlier_file(const std::string& path, bool& kept) {
  kept = false;
  if (!g_run.keeping || made_by_run(path) || kept_already(path)) return 0;
  std::string aside = path + ".XXXXXX";
  errno = 0;
  const int fd = ::mkstemp(aside.data());
  if (fd < 0) return errno != 0 ? errno : EIO;
  ::close(fd);
  // A second name for the earlier file keeps it whole while the new one
  // takes its place; where the file system has no such names, it is moved.
  ::unlink(aside.c_str());
  errno = 0;
  if (::link(path.c_str(), aside.c_str()) != 0 && ::rename(path.c_str(), aside.c_str()) != 0) {
    const int err = errno != 0 ? errno : EIO;
    ::unlink(aside.c_str());
    return err;
  }
  g_run.kept.push_back({path, std::move(aside)});
  kept = true;
  return 0;
}

void put_back_earlier_file(const std::string& path) {
  if (g_run.kept.empty() || g_run.kept.back().path != path) return;
  ::rename(g_run.kept.back().aside.c_str(), path.c_str());
  g_run.kept.pop_back();
}

RunFilesMark run_files_mark() { return {g_run.made.size(), g_run.folders.size(), g_run.kept.size()}; }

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
  if (code != 0) {
    undo_run_files({});
  } else {
    drop_kept_files();
  }
  g_run = {};
  if (!text.empty()) {
    error_channel() << text << '\n';
    error_channel().flush();
  }
  if (g_stop_throws) throw ProgramStop{code, text};
  std::exit(code);
}

}  // namespace halv
