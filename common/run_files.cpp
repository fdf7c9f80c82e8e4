#include "common/run_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "common/feedback.h"
#include "common/model_lock.h"
#include "common/paths.h"
#include "common/run_stores.h"
#include "common/store_reset.h"

namespace halv {

namespace {

// A file or folder the run made, as it stood when the run left it: a failed
// stop removes only what is still that one, as it was (a folder by its
// identity alone), never what another run has put at its name since.
struct MadeEntry {
  std::string path;
  FileState state;
};

// What the run has done to the files that a failed stop undoes, each list in
// the order it happened.
struct RunFiles {
  std::vector<MadeEntry> made;
  std::vector<MadeEntry> folders;
  std::vector<KeptFile> kept;
  bool keeping = false;
};
RunFiles g_run;

// Whether the openers ask before a file that was there before the run is
// replaced whatever the existence mode (an import into a folder that holds
// the user's files), and the files the user said yes to.
struct Asking {
  bool on = false;
  std::vector<std::string> agreed;
};
Asking g_asking;

const StoreReset reset_run_files{[] {
  g_run = {};
  g_asking = {};
  close_kept_folders();
}};

// Notes what is at path now as made by the run (again, when the run has
// put a new file of its own there); nothing when nothing is there.
void note_made(std::vector<MadeEntry>& list, std::string_view path) {
  struct stat st {};
  MadeEntry entry{std::string(path), {}};
  if (::lstat(entry.path.c_str(), &st) != 0) return;
  entry.state = state_of(st);
  const auto known = std::ranges::find(list, entry.path, &MadeEntry::path);
  if (known != list.end()) {
    *known = std::move(entry);
  } else {
    list.push_back(std::move(entry));
  }
}

// Whether what is at the entry's name is still what the run made there.
bool still_made(const MadeEntry& entry) {
  struct stat st {};
  return ::lstat(entry.path.c_str(), &st) == 0 && id_of(st) == entry.state.id;
}

// The identity of what is at path now; false when nothing is.
bool identity_at(const std::string& path, FileId& id) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return false;
  id = id_of(st);
  return true;
}

// An earlier file kept aside back in its place, while its place still holds
// what the run left there; what cannot be put back is said, and its kept
// copy stays.
void put_back(const KeptFile& k) {
  std::string trouble;
  if (put_back_kept(k, trouble) != 0) tell_file_trouble(trouble);
}

template <class T>
std::vector<T> take_since(std::vector<T>& list, std::size_t since) {
  std::vector<T> taken;
  if (since >= list.size()) return taken;
  taken.assign(list.begin() + static_cast<std::ptrdiff_t>(since), list.end());
  list.resize(since);
  return taken;
}

}  // namespace

void remove_on_failed_stop(std::string_view file) { note_made(g_run.made, file); }

bool made_by_run(std::string_view path) {
  for (const std::vector<MadeEntry>* list : {&g_run.made, &g_run.folders}) {
    const auto known = std::ranges::find(*list, path, &MadeEntry::path);
    if (known != list->end()) return still_made(*known);
  }
  return false;
}

void remove_folder_on_failed_stop(std::string_view folder) { note_made(g_run.folders, folder); }

std::string found_folder_refusal(const FolderHandle& folder, const std::string& name,
                                 const std::string& path) {
  struct stat st {};
  if (::fstatat(folder.fd(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
    return std::strerror(errno);
  if (S_ISLNK(st.st_mode)) {
    std::string above = path;
    while (above.size() > 1 && above.ends_with('/')) above.pop_back();
    const std::size_t slash = above.rfind('/');
    above = slash == std::string::npos ? "" : above.substr(0, slash);
    struct stat in {};
    if (!made_by_run(above) && (::fstat(folder.fd(), &in) != 0 || in.st_uid != ::geteuid()))
      return "it is a link in a folder this run did not make";
    // In a folder of the runner's own the link is followed as any other.
    const WalkedName to = walk_path(path, true);
    if (to.error != 0)
      return to.refusal.empty() ? std::strerror(to.error) : "a link on its way is not followed";
    if (::fstatat(to.folder.fd(), to.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
      return std::strerror(errno);
  }
  if (!S_ISDIR(st.st_mode)) return std::strerror(EEXIST);
  if (st.st_uid != ::geteuid() && st.st_uid != 0)
    return "it is there already, and belongs to " + owner_name(st.st_uid);
  return {};
}

void keep_replaced_files(bool on) { g_run.keeping = on; }

bool keeps_earlier_file(const std::string& path) {
  return g_run.keeping && !made_by_run(path) && !kept_by_run(path);
}

// By identity: one file has many names (a link, "cfg/../zones/a.geo").
bool kept_by_run(const std::string& path) {
  FileId id;
  if (!identity_at(path, id)) return false;
  return std::ranges::any_of(g_run.kept, [&](const KeptFile& k) { return k.at_path.id == id; });
}

bool kept_copy_of(const FileId& file, KeptFile& kept) {
  for (const KeptFile& k : g_run.kept) {
    if (k.at_path.id == file) {
      kept = k;
      return true;
    }
  }
  return false;
}

void keep_earlier_content(const KeptFile& kept) { g_run.kept.push_back(kept); }

void note_replaced(const FileId& before, const FileState& now) {
  for (KeptFile& k : g_run.kept)
    if (k.at_path.id == before) k.at_path = now;
  for (MadeEntry& m : g_run.made)
    if (m.state.id == before) m.state = now;
}

void note_written(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0) note_replaced(id_of(st), state_of(st));
}

void tell_file_trouble(std::string_view lines) {
  for_each_line(lines, [](std::string_view line) { edisp(TerminalChannels.output, line); });
}

RunFilesMark run_files_mark() {
  return {g_run.made.size(), g_run.folders.size(), g_run.kept.size(), model_locks_held()};
}

// The earlier files come back first (the last kept first, so that the
// oldest ends in its place), then the files the run made go while they are
// as it left them, then the model's locks, then the folders the run made
// that are empty again, the innermost first.
void undo_run_files(const RunFilesMark& mark) {
  const std::vector<KeptFile> kept = take_since(g_run.kept, mark.kept);
  for (auto k = kept.rbegin(); k != kept.rend(); ++k) put_back(*k);
  for (const MadeEntry& file : take_since(g_run.made, mark.made)) {
    std::string trouble;
    remove_run_file(file.path, file.state, trouble);
    if (!trouble.empty()) tell_file_trouble(trouble);
  }
  release_model_locks(mark.locks);
  const std::vector<MadeEntry> folders = take_since(g_run.folders, mark.folders);
  for (auto f = folders.rbegin(); f != folders.rend(); ++f) {
    if (still_made(*f)) ::rmdir(f->path.c_str());
  }
}

// A run that ended well no longer needs the earlier files it kept.
void close_run_files(bool ended_well) {
  if (ended_well) {
    for (const KeptFile& k : g_run.kept) drop_kept(k);
  }
  release_model_locks(0);
  close_kept_folders();
  g_run = {};
}

void ask_before_replacing_earlier_files(bool on) { g_asking.on = on; }

bool asks_before_replacing(const std::string& fullname) {
  return g_asking.on && !made_by_run(fullname) &&
         std::ranges::find(g_asking.agreed, fullname) == g_asking.agreed.end() &&
         something_at(fullname);
}

void agree_to_replace(const std::string& fullname) { g_asking.agreed.push_back(fullname); }

}  // namespace halv
