#include "dialogue/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "common/fixed_text.h"
#include "common/store_reset.h"
#include "common/string_utils.h"
#include "common/units.h"

namespace halv {

BrowseListType BrowseList;

namespace {

const StoreReset reset_browse_list{[] { BrowseList = {}; }};

// Name tests of the extension keywords: an entry is listed when its name
// holds one of the texts anywhere, case as written.
struct KindTest {
  std::string_view keyword;
  std::string_view text1;
  std::string_view text2;
};

constexpr KindTest kKindTests[] = {
    {"cfg", ".cfg", {}},     {"ctl", ".ctl", {}},     {"afn", ".afn", {}},
    {"gnf", ".gnf", {}},     {"res", ".res", {}},     {"mfr", ".mfr", {}},
    {"geo", ".geo", {}},     {"opr", ".opr", {}},     {"obs", ".obs", {}},
    {"vwf", ".vwf", {}},     {"tmc", ".tmc", {}},     {"shd", ".shd", {}},
    {"cgc", ".cgc", {}},     {"bsm", ".bsm", {}},     {"htc", ".hcc", ".htc"},
    {"con", ".con", {}},     {"gdb", ".gdb", {}},     {"gda", ".gdba", {}},
    {"dba", ".a", ".dba"},   {"xbm", ".XBM", ".xbm"}, {"gif", ".GIF", ".gif"},
    {"ipv", ".IPV", ".ipv"}, {"rep", ".rep", {}},     {"qac", ".contents", {}},
    {"jsn", ".json", {}},    {"zip", ".zip", {}},
};

bool holds(std::string_view name, std::string_view text) {
  return !text.empty() && name.find(text) != std::string_view::npos;
}

// Whether the entry of the listed folder belongs to the kind. Folders and
// non-folders are told apart inside the listed folder, wherever the
// process's current folder is.
bool entry_matches(int folder_fd, const char* entry, std::string_view keyword) {
  if (keyword == "dir" || keyword == "fil") {
    struct stat st {};
    const bool is_folder = fstatat(folder_fd, entry, &st, 0) == 0 && S_ISDIR(st.st_mode);
    return keyword == "dir" ? is_folder : !is_folder;
  }
  for (const KindTest& test : kKindTests) {
    if (test.keyword == keyword) return holds(entry, test.text1) || holds(entry, test.text2);
  }
  return false;
}

void error_line(const std::string& text) { write_line(kErrorUnit, text); }

// Lists the folder's entries of the kind into BrowseList and returns their
// names (at most 400), or reports why the folder cannot be listed and
// returns false with BrowseList empty. not_folder_prefix begins the message
// for a path that is not a folder.
bool list_folder(std::string_view folder_in, std::string_view keyword_in,
                 std::string_view not_folder_prefix, std::vector<std::string>& taken) {
  BRWCLEAR();
  taken.clear();
  const std::string folder = trimmed_or_blank(folder_in);

  struct stat st {};
  if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    error_line(std::string(not_folder_prefix) + "folder name passed " + folder +
               " is not recognized as a folder.");
    return false;
  }
  if (keyword_in.empty()) {
    error_line("requested file or folder listing action was blank.");
    return false;
  }
  const std::string keyword = trimmed_or_blank(keyword_in);

  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) {
    error_line(folder + ": cannot read.");
    return false;
  }
  const char letter = keyword == "dir" ? 'D' : 'L';
  bool read_failed = false;
  while (static_cast<int>(taken.size()) < kBrowseListSize) {
    errno = 0;
    const dirent* entry = readdir(dir);
    if (entry == nullptr) {
      read_failed = errno != 0;
      break;
    }
    const std::string_view entry_name = entry->d_name;
    if (entry_name == "." || entry_name == "..") continue;
    if (!entry_matches(dirfd(dir), entry->d_name, keyword)) continue;
    BRWADD(std::string_view(&letter, 1), entry_name);
    taken.emplace_back(entry_name);
  }
  closedir(dir);
  if (read_failed) {
    // A listing that breaks off half-way is no listing of the folder.
    BRWCLEAR();
    taken.clear();
    error_line(folder + ": cannot read.");
    return false;
  }
  return true;
}

}  // namespace

void BRWCLEAR() { BrowseList = {}; }

void BRWADD(std::string_view letter, std::string_view name) {
  std::string work;
  LJUSTIFY(name, work, kBrowseWorkWidth);
  const int slot = BrowseList.count + 1;
  BrowseList.name[slot] = cut(trim_right(work), kBrowseNameWidth);
  BrowseList.length[slot] = static_cast<int>(trimmed_length(work));
  const char code = letter.empty() ? ' ' : letter.front();
  BrowseList.kind[slot] = code == 'D' ? kBrowseFolder : code == 'L' ? kBrowseLink : kBrowseOther;
  BrowseList.count = slot;
}

void getfileslist(std::string_view folder, std::string_view keyword, int& count) {
  std::vector<std::string> taken;
  list_folder(folder, keyword, "getfileslist ", taken);
  count = static_cast<int>(taken.size());
}

void getfilesarray(std::string_view folder, std::string_view keyword,
                   Array1<std::string, kBrowseListSize>& names, int width,
                   Array1<int, kBrowseListSize>& lengths, int& count) {
  names.fill(std::string());
  lengths.fill(0);
  std::vector<std::string> taken;
  list_folder(folder, keyword, "", taken);
  count = static_cast<int>(taken.size());
  for (int i = 1; i <= count; ++i) {
    const std::string& whole = taken[static_cast<std::size_t>(i - 1)];
    const std::string held = cut(whole, kBrowseNameWidth);
    lengths[i] = static_cast<int>(whole.size());
    error_line(held + " has width " + std::to_string(whole.size()) + " " + std::to_string(i - 1));
    names[i] = cut(held, static_cast<std::size_t>(width < 0 ? 0 : width));
  }
}

void pathaccess(int& is_folder, int& not_writable, int& status, std::string_view path_in) {
  const std::string path(trim_right(path_in));
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    error_line("unable to get stats on " + path);
    is_folder = -1;
    not_writable = 1;
    status = 1;
    return;
  }
  status = 0;
  is_folder = S_ISDIR(st.st_mode) ? 1 : 0;
  // The system judges write permission for the real user and all its
  // groups (and a privileged user), as the file system itself will.
  not_writable = access(path.c_str(), W_OK) == 0 ? 0 : 1;
}

}  // namespace halv
