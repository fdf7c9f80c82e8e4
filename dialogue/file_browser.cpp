/*
 * Lists one kind of file in a folder chosen by keyword, then prints, counts or offers the entries
 * for picking. Both browsers first call list_for_browser, which turns the keyword into a full path
 * for the listing and a relative path for the names handed back. The entries are then read from
 * the shared BrowseList, so a new listing must not come between the listing and its use. Printing
 * and counting end in show_or_count; picking goes through pick_texts, and picked_path builds each
 * result.
 */
#include "dialogue/file_browser.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "common/environment.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/list_writers.h"
#include "common/messages.h"
#include "common/run_stores.h"
#include "common/sorting.h"
#include "dialogue/help_texts.h"
#include "dialogue/pick_lists.h"
#include "model/model_description.h"

namespace halv {

namespace {

constexpr int kHeadingWrap = 90;
constexpr int kPackedLineWidth = 96;
// Lower limit for the width of the pick list, so that short names do not make it narrower.
constexpr int kMinPickWidth = 15;

// Folders of the model that the browser can list, by keyword.
struct ModelFolderKey {
  std::string_view where;
  // A pointer to the member and not the text itself, so the table can be constant while the folder
  // is read from ModelFolders at each call.
  std::string ModelFoldersType::*folder;  // null: the model's own folder
  // Left off the relative path because picked_path puts its own separator before the file name.
  bool trailing_separator;                // on the full path only
};

constexpr ModelFolderKey kModelFolderKeys[] = {
    {"cfg", nullptr, false},
    {"dbs", &ModelFoldersType::databases, true},
    {"tmp", &ModelFoldersType::temporary, false},
    {"zon", &ModelFoldersType::zones, false},
    {"net", &ModelFoldersType::networks, false},
    {"ctl", &ModelFoldersType::controls, false},
    {"msc", &ModelFoldersType::misc, false},
    {"img", &ModelFoldersType::images, false},
    {"rad", &ModelFoldersType::radiance, false},
    {"doc", &ModelFoldersType::documents, false},
};

// Folders of the installation, by keyword.
struct InstallFolderKey {
  std::string_view where;
  // Ends with a separator, unlike the model's folders above.
  std::string_view subfolder;
};

constexpr InstallFolderKey kInstallFolderKeys[] = {
    {"pat", "training/pattern/"},
    {"clm", "climate/"},
    {"dbm", "databases/"},
};

struct KindHeading {
  std::string_view what;
  // Ends with a blank, since the folder follows directly.
  std::string_view heading;
};

constexpr KindHeading kKindHeadings[] = {
    {"dir", "folders in "},
    {"fil", "files in "},
    {"cfg", "models in "},
    {"ctl", "control files in "},
    {"msc", "miscel. files in "},
    {"hva", "hvac models in "},
    {"afn", "network files in "},
    {"gnf", "network files in "},
    {"res", "results files in "},
    {"mfr", "flow results files in "},
    {"geo", "geometry files in "},
    {"opr", "operation files in "},
    {"con", "construction files in "},
    {"obs", "obstruction files in "},
    {"vwf", "viewfactor files in "},
    {"tmc", "zone optics files in "},
    {"shd", "zone shading files in "},
    {"cgc", "zone casual control files in "},
    {"bsm", "zone BASESIMP files in "},
    {"htc", "zone convection regime files in "},
    {"gdb", "generic database files in "},
    {"gda", "ascii generic database files in "},
    {"dba", "ascii database files in "},
    {"dbb", "binary database files in "},
    {"xbm", "X bitmap files in "},
    {"gif", "gif image files in "},
    {"ipv", "IPV definition files in "},
    {"rep", "IPV report files in "},
    {"qac", "QA contents files in "},
    {"zip", "ZIP/cflo3 files in "},
    {"jsn", ".json files in "},
};

// This build runs on Unix-like systems.
constexpr std::string_view kSeparator = "/";

std::string trimmed(std::string_view s) { return std::string(trim_right(s)); }

void show(std::string_view line) { edisp(TerminalChannels.output, line); }

// The folder to list and its path relative to the model, for the keyword.
// A model folder given as an absolute path is used as it is; a relative one
// is taken from the current folder, whole. False, after usrdir's message,
// when the current folder cannot be had.
bool compose_paths(std::string_view where, std::string& full, std::string& relative) {
  full.clear();
  relative.clear();
  const std::string sep(kSeparator);
  const std::string model = trimmed(ModelFolder.folder);
  for (const ModelFolderKey& key : kModelFolderKeys) {
    if (key.where != where) continue;
    relative = model;
    // No separator is put between the two parts, so one of them has to bring it. With model folder
    // "cfg/", zones folder "zones" and current folder "/home/ann", relative is "cfg/zones" and
    // full is "/home/ann/cfg/zones".
    if (key.folder != nullptr) relative += trimmed(ModelFolders.*key.folder);
    if (model.starts_with('/')) {
      full = relative;
    } else {
      const std::string current = current_folder();
      // The caller turns this into status 2 without a message of its own.
      if (current.empty()) return false;
      full = current + sep + relative;
    }
    if (key.trailing_separator) full += sep;
    return true;
  }
  if (where == "usr") {
    // Here and for the installation folders below both paths are the same, because these folders
    // do not depend on where the model lies.
    full = relative = trimmed(HomeFolder.folder) + sep;
    return true;
  }
  for (const InstallFolderKey& key : kInstallFolderKeys) {
    if (key.where != where) continue;
    full = relative = trimmed(InstallFolder.folder) + sep + std::string(key.subfolder);
    return true;
  }
  // A keyword found in none of the tables is not a failure: both paths stay empty.
  return true;
}

std::string heading_line(std::string_view what, const std::string& full) {
  for (const KindHeading& kind : kKindHeadings) {
    if (kind.what == what) return cut(" " + std::string(kind.heading) + full, kBrowseHeadingWidth);
  }
  // An unknown kind gives an empty heading, and the listing still goes ahead.
  return {};
}

// The steps that both browsers share: compose the paths, show the heading
// and list the folder. False (status 2) when a path does not fit.
bool list_for_browser(std::string_view where, std::string_view what, std::string& relative,
                      std::string& heading, int& status) {
  std::string full;
  if (!compose_paths(where, full, relative)) {
    status = 2;
    return false;
  }
  // A path that is too long is refused and not cut, since a cut path would name another folder. A
  // full path of 84 characters still passes, one of 85 gives status 2.
  if (full.size() > static_cast<std::size_t>(kBrowseFullPathWidth)) {
    show(" browsefilelist: error creating subpath: " + full);
    status = 2;
    return false;
  }
  if (relative.size() > static_cast<std::size_t>(kBrowseRelativePathWidth)) {
    show(" browsefilelist: error creating relative path: " + relative);
    status = 2;
    return false;
  }
  heading = heading_line(what, full);
  show(" ");
  edisp248(TerminalChannels.output, heading, kHeadingWrap);
  int listed = 0;
  // The count returned here is not used; the callers take it from BrowseList.
  getfileslist(full, what, listed);
  return true;
}

// The entries of BrowseList, sorted by name, as display texts and names.
struct PickTexts {
  std::vector<std::string> display;
  std::vector<std::string> names;
  int width = kMinPickWidth;
};

// A pick number is used as an index into display and names alike, so the two must stay in the same
// order. That is why every entry gets a display text, even an empty one.
PickTexts pick_texts() {
  const int count = BrowseList.count;
  PickTexts texts;
  std::vector<int> order(static_cast<std::size_t>(count));
  // The numbers start at 1 because BrowseList counts from 1. For the entries "b" and "a" the
  // sorted order is 2, 1, and the display texts are built in that order.
  std::iota(order.begin(), order.end(), 1);
  for (int i = 1; i <= count; ++i) texts.names.push_back(BrowseList.name[i]);
  SORTSTRX(texts.names, order, count);
  for (int i : order) {
    // An entry of one character or none is shown as an empty line but keeps its place, so the
    // entries after it keep their numbers.
    std::string display =
        BrowseList.length[i] <= 1 ? std::string() : cut(BrowseList.name[i], kBrowseDisplayWidth);
    // The width grows from 15 to the longest display text; names of 9 and 22 characters give 22.
    texts.width = std::max(texts.width, static_cast<int>(trimmed_length(display)));
    texts.display.push_back(std::move(display));
  }
  return texts;
}

// Actions "l" and "p" show the listing, "?" only counts it; listed is the
// number of entries. False for any other action.
bool show_or_count(char how, const std::string& heading, int& listed) {
  // A false result leaves listed unchanged, and the browsers then go on only for "b".
  if (how != 'l' && how != 'p' && how != '?') return false;
  if (how != '?') SHOWFILELIST(heading, std::string_view(&how, 1));
  listed = BrowseList.count;
  return true;
}

void warn_no_files(const std::string& relative, int& status) {
  USRMSG("There are no files matching the criteria in", std::string_view(relative), "W");
  status = 2;
}

std::string picked_path(const std::string& relative, const std::string& name) {
  // Relative path "cfg/zones" and name "hall.geo" give "cfg/zones/hall.geo". Trailing blanks have
  // to go first, or they would end up inside the path.
  return cut(trimmed(relative) + std::string(kSeparator) + trimmed(name), kFileNameWidth);
}

}  // namespace

void SHOWFILELIST(std::string_view heading, std::string_view layout) {
  if (BrowseList.count < 1) return;
  std::vector<std::string> names;
  // The sort works on a copy, so BrowseList keeps its own order.
  for (int i = 1; i <= BrowseList.count; ++i) names.push_back(BrowseList.name[i]);
  SORTSTR(names, static_cast<int>(names.size()));
  show(" ");
  edisp248(TerminalChannels.output, heading, kHeadingWrap);
  const char how = layout.empty() ? ' ' : layout.front();
  if (how == 'l') {
    for (const std::string& name : names) {
      if (trimmed_length(name) > 1) show(name);
    }
  } else if (how == 'p') {
    const int count = static_cast<int>(names.size());
    int first = 1;
    for (;;) {
      std::string line;
      int length = 0;
      int next = 0;
      // Packs as many names as fit from first onwards. next is the last name packed, or 0 when the
      // list is used up: after a line that ends with name 12, the following one starts at 13.
      SLIST48(first, count, names, 'S', line, kPackedLineWidth, length, next);
      show(line);
      if (next == 0) break;
      first = next + 1;
    }
  }
}

void browsefilelist(std::string_view action, std::string_view where, std::string_view what,
                    std::string& name, std::string& file, int& found, int& status) {
  int help_lines = 0;
  gethelptext("filelist", "browse_file_list", help_lines);
  status = 0;
  // Kept for the cases without a pick, where both name and file are set to the name that came in.
  const std::string kept = name;
  std::string relative;
  std::string heading;
  if (!list_for_browser(where, what, relative, heading, status)) return;

  const char how = action.empty() ? ' ' : action.front();
  // The show or count is done within this test. Any action but "b" ends here, with name and file
  // unchanged; found is set for "l", "p" and "?" alone.
  if (show_or_count(how, heading, found) || how != 'b') return;
  if (BrowseList.count < 1) {
    show(trimmed(relative) + ". Reverting.");
    warn_no_files(relative, status);
    name = kept;
    file = kept;
    return;
  }
  const PickTexts texts = pick_texts();
  // Goes in as the largest number of picks allowed and comes back as the number made.
  int picks = 1;
  std::vector<int> picked(texts.display.size(), 0);
  EPICKS(picks, picked, heading, " ", texts.width, static_cast<int>(texts.display.size()),
         texts.display, "Available files", status, help_lines);
  if (picks == 1) {
    // Picks count from 1 and the vector from 0. With picked[0] equal to 3, the name is
    // texts.names[2].
    const std::string& chosen = texts.names[static_cast<std::size_t>(picked[0] - 1)];
    name = picked_path(relative, chosen);
    file = chosen;
  } else {
    // No pick is not an error by itself: status stays as EPICKS left it.
    name = kept;
    file = kept;
  }
}

void browsefilelistmul(std::string_view action, std::string_view where, std::string_view what,
                       Array1<std::string, kBrowseListSize>& paths,
                       Array1<std::string, kBrowseListSize>& files, int& count, int& status) {
  int help_lines = 0;
  gethelptext("filelist", "browse_file_list_mul", help_lines);
  status = 0;
  // Results are cleared before anything can fail, so every early return leaves empty texts and,
  // unless entries were listed or counted, a count of 0.
  paths.fill(std::string());
  files.fill(std::string());
  count = 0;
  std::string relative;
  std::string heading;
  if (!list_for_browser(where, what, relative, heading, status)) return;

  const char how = action.empty() ? ' ' : action.front();
  if (show_or_count(how, heading, count) || how != 'b') return;
  const int entries = BrowseList.count;
  if (entries < 1) {
    warn_no_files(relative, status);
    return;
  }
  // The number is written two characters wide up to 99 entries and three from 100 on.
  show("Select up to " + fmt_I(entries, entries > 99 ? 3 : 2) + " files.");
  const PickTexts texts = pick_texts();
  // Every entry may be picked, so the limit is the length of the list.
  int picks = entries;
  std::vector<int> picked(texts.display.size(), 0);
  EPICKS(picks, picked, heading, " ", texts.width, entries, texts.display, "Available json files",
         status, help_lines);
  // The picks are stored in the order EPICKS returns them. With no picks the loop does not run,
  // and count becomes 0 with both arrays still empty.
  for (int j = 1; j <= picks; ++j) {
    const std::string& chosen = texts.names[static_cast<std::size_t>(picked[j - 1] - 1)];
    paths[j] = picked_path(relative, chosen);
    files[j] = chosen;
  }
  count = picks;
}

}  // namespace halv
