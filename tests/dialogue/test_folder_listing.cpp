// The folder listing: name tests of the kinds, the 400-entry list, long
// names, folders that cannot be listed, and write permission.
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialogue/folder_listing.h"
#include "halv_test.h"

namespace halv {
namespace {

namespace fs = std::filesystem;
using test::HalvTest;
using test::write_file;

// Fills a scratch folder with named files, runs the listing routines on it and compares the shared
// BrowseList, the returned count and the error text with what is expected. BrowseList is global
// and counted from 1; several tests plant a left-over entry or an odd start value first, so that a
// zero afterwards shows that the call set it. Root is not held back by mode bits, so the
// permission checks run in a forked child that gives up its rights and answers through its exit
// code.
constexpr uid_t kNobody = 65534;
constexpr gid_t kExtraGroup = 12345;

// The set drops the order of the entries, which follows the folder and is not fixed. It would also
// hide a name listed twice, so the caller compares the count as well.
std::set<std::string> listed_names() {
  std::set<std::string> names;
  for (int i = 1; i <= BrowseList.count; ++i) names.insert(BrowseList.name[i]);
  return names;
}

// Runs check in a child process as an unprivileged user whose only extra
// group is kExtraGroup; returns the child's exit code (0 when all held).
int run_unprivileged(const std::function<int()>& check) {
  const pid_t pid = fork();
  if (pid == 0) {
    const gid_t groups[] = {kExtraGroup};
    // The order matters: after setuid the process may no longer change its groups. Code 99 marks a
    // failed switch, apart from the codes that the checks return.
    if (setgroups(1, groups) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(99);
    // _exit ends the child without running the exit handlers and buffered output it copied from
    // the test program.
    _exit(check());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal has no exit code; 98 keeps that from passing as 0.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
}

class FolderListing : public HalvTest {
 protected:
  // A folder of its own, so that the current folder (tmp) is elsewhere.
  fs::path listed = tmp.path() / "listed";
  void SetUp() override { fs::create_directory(listed); }
};

TEST_F(FolderListing, EachKindListsTheNamesItTestsFor) {
  // The names probe the edges of the tests: "x.cfg.bak" has its mark in the middle, "a.gdba"
  // answers to two keywords, and "image.Gif" is in mixed case.
  for (const char* name : {"x.cfg.bak", "model.cfg", "a.gdba", "b.gdb", "profiles.db2.a", "mat.dba",
                           "Image.GIF", "image.Gif", "pic.gif", "zone.hcc", "zone.htc", "old.bsm",
                           "set.json", "arch.zip", "notes.txt"}) {
    write_file(listed / name, "x\n");
  }
  fs::create_directory(listed / "sub");
  fs::create_directory(listed / "sub2");
  const std::set<std::string> all_files = {"x.cfg.bak",      "model.cfg", "a.gdba",    "b.gdb",
                                           "profiles.db2.a", "mat.dba",   "Image.GIF", "image.Gif",
                                           "pic.gif",        "zone.hcc",  "zone.htc",  "old.bsm",
                                           "set.json",       "arch.zip",  "notes.txt"};
  struct Case {
    const char* keyword;
    std::set<std::string> names;
    int kind;
  };
  // "gdb" takes both a.gdba and b.gdb, but "gda" only the first. "gif" accepts all capitals or all
  // small letters, so image.Gif appears under "fil" alone. "fil" leaves out the two folders, and
  // "dir" gives nothing else.
  const Case cases[] = {
      {"cfg", {"model.cfg", "x.cfg.bak"}, kBrowseLink},
      {"gdb", {"a.gdba", "b.gdb"}, kBrowseLink},
      {"gda", {"a.gdba"}, kBrowseLink},
      {"dba", {"mat.dba", "profiles.db2.a"}, kBrowseLink},
      {"gif", {"Image.GIF", "pic.gif"}, kBrowseLink},
      {"htc", {"zone.hcc", "zone.htc"}, kBrowseLink},
      {"bsm", {"old.bsm"}, kBrowseLink},
      {"jsn", {"set.json"}, kBrowseLink},
      {"zip", {"arch.zip"}, kBrowseLink},
      {"dir", {"sub", "sub2"}, kBrowseFolder},
      {"fil", all_files, kBrowseLink},
      {"msc", {}, kBrowseLink},
      {"xyz", {}, kBrowseLink},
  };
  for (const Case& c : cases) {
    int count = -1;
    getfileslist(listed.string(), c.keyword, count);
    EXPECT_EQ(listed_names(), c.names) << c.keyword;
    EXPECT_EQ(count, static_cast<int>(c.names.size())) << c.keyword;
    for (int i = 1; i <= BrowseList.count; ++i) EXPECT_EQ(BrowseList.kind[i], c.kind) << c.keyword;
  }
  // The error text is not cleared between cases, so this covers them all: even the unknown keyword
  // "xyz" gives an empty list without a message.
  EXPECT_EQ(term.errors(), "");
}

TEST_F(FolderListing, KeepsAtMost400EntriesAndTheWholeLengthOfLongNames) {
  // 50 files more than the list holds. Which 400 are kept depends on the folder's order, so only
  // the counts are checked.
  for (int i = 0; i < 450; ++i) write_file(listed / ("z" + std::to_string(i) + ".geo"), "");
  int count = 0;
  getfileslist(listed.string(), "geo", count);
  EXPECT_EQ(count, 400);
  EXPECT_EQ(BrowseList.count, 400);

  fs::remove_all(listed);
  fs::create_directory(listed);
  const std::string long_name = std::string(76, 'n') + ".geo";  // 80 characters
  write_file(listed / long_name, "");
  // Trailing blanks on the folder and on the keyword must not count as part of either.
  getfileslist(listed.string() + "   ", "geo  ", count);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(BrowseList.name[1], long_name.substr(0, 72));
  // The length is that of the whole name, 76 + 4 = 80, although only 72 characters are stored; it
  // can therefore exceed the size of the stored name.
  EXPECT_EQ(BrowseList.length[1], 80);
}

TEST_F(FolderListing, AFolderThatCannotBeListedGivesAnEmptyList) {
  write_file(listed / "plain.geo", "");
  const std::string plain = (listed / "plain.geo").string();
  const std::string missing = (listed / "missing").string();
  const std::string formats = (listed / "%s%n%d").string();  // shown as it stands
  for (const std::string& folder : {plain, missing, formats}) {
    // Together with count = 7 this makes sure that a failed call empties the list instead of
    // leaving the earlier one.
    BRWADD("L", "left.geo");
    int count = 7;
    term.clear_output();
    getfileslist(folder, "geo", count);
    EXPECT_EQ(BrowseList.count, 0) << folder;
    EXPECT_EQ(count, 0) << folder;
    EXPECT_EQ(term.errors(),
              "getfileslist folder name passed " + folder + " is not recognized as a folder.\n");
  }

  term.clear_output();
  int count = 7;
  // A blank keyword is reported with its own message, even though the folder itself can be listed.
  getfileslist(listed.string(), "", count);
  EXPECT_EQ(term.errors(), "requested file or folder listing action was blank.\n");
  EXPECT_EQ(count, 0);
}

TEST_F(FolderListing, AFolderWithoutReadPermissionGivesAnEmptyList) {
  if (geteuid() != 0) GTEST_SKIP() << "needs to switch to an unprivileged user";
  HALV_SKIP_UNLESS_OTHERS_REACH(tmp.path());
  fs::permissions(tmp.path(), fs::perms(0755));
  write_file(listed / "a.geo", "");
  // Others keep only the execute bit: the child can enter the folder but not read its names.
  fs::permissions(listed, fs::perms(0311));
  const std::string folder = listed.string();
  // An EXPECT that failed in the child would not reach the parent's test result, so each condition
  // has its own exit code.
  const int result = run_unprivileged([&] {
    BRWADD("L", "left.geo");
    int count = 7;
    getfileslist(folder, "geo", count);
    if (BrowseList.count != 0) return 1;
    if (count != 0) return 2;
    if (term.errors() != folder + ": cannot read.\n") return 3;
    return 0;
  });
  EXPECT_EQ(result, 0);
}

TEST_F(FolderListing, ArrayFormReturnsNamesLengthsAndReportsEach) {
  const std::string long_name = std::string(76, 'n') + ".geo";
  write_file(listed / "alpha.geo", "");
  write_file(listed / long_name, "");
  write_file(listed / "other.txt", "");
  Array1<std::string, kBrowseListSize> names;
  Array1<int, kBrowseListSize> lengths;
  // Entry 3 lies beyond the two names found; the call must blank it as well.
  names[3] = "stale";
  lengths[3] = 9;
  int count = 0;
  // The 6 is the width to which returned names are cut: "alpha.geo" becomes "alpha.", while its
  // length stays 9.
  getfilesarray(listed.string(), "geo", names, 6, lengths, count);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(names[3], "");
  EXPECT_EQ(lengths[3], 0);
  EXPECT_EQ(BrowseList.count, 2);

  // The folder may give the two files in either order, so the expected places and messages are
  // worked out from the first name.
  const bool alpha_first = names[1] == "alpha.";
  const int alpha = alpha_first ? 1 : 2;
  const int other = alpha_first ? 2 : 1;
  EXPECT_EQ(names[alpha], "alpha.");
  EXPECT_EQ(lengths[alpha], 9);
  EXPECT_EQ(names[other], "nnnnnn");
  EXPECT_EQ(lengths[other], 80);
  // The reported number counts from 0: the name at index 1 is reported with 0. The message shows
  // the name as BrowseList holds it, not cut to 6.
  const std::string alpha_line = "alpha.geo has width 9 " + std::to_string(alpha - 1) + "\n";
  const std::string long_line =
      long_name.substr(0, 72) + " has width 80 " + std::to_string(other - 1) + "\n";
  EXPECT_EQ(term.errors(), alpha_first ? alpha_line + long_line : long_line + alpha_line);
}

TEST(BrowseListEntries, AddedNamesAreLeftJustifiedAndCutAtAControlCharacter) {
  test::TerminalSession session;
  // The two leading blanks go and the tab ends the name, leaving "name" with length 4.
  BRWADD("D", "  name\tmore");
  BRWADD("x", "plain");
  BRWADD("L", "l");
  ASSERT_EQ(BrowseList.count, 3);
  EXPECT_EQ(BrowseList.name[1], "name");
  EXPECT_EQ(BrowseList.length[1], 4);
  EXPECT_EQ(BrowseList.kind[1], kBrowseFolder);
  EXPECT_EQ(BrowseList.kind[2], kBrowseOther);
  EXPECT_EQ(BrowseList.kind[3], kBrowseLink);
  // Clearing resets the entries themselves, not only the count.
  BRWCLEAR();
  EXPECT_EQ(BrowseList.count, 0);
  EXPECT_EQ(BrowseList.name[1], "");
  EXPECT_EQ(BrowseList.length[1], 0);
}

TEST_F(FolderListing, PathAccessTellsFoldersAndMissingPaths) {
  fs::permissions(listed, fs::perms(0755));
  int is_folder = 9, not_writable = 9, status = 9;
  pathaccess(is_folder, not_writable, status, listed.string() + "  ");
  EXPECT_EQ(is_folder, 1);
  EXPECT_EQ(not_writable, 0);
  EXPECT_EQ(status, 0);

  write_file(listed / "f.txt", "");
  pathaccess(is_folder, not_writable, status, (listed / "f.txt").string());
  EXPECT_EQ(is_folder, 0);
  EXPECT_EQ(status, 0);

  const std::string missing = (listed / "missing").string();
  pathaccess(is_folder, not_writable, status, missing);
  // A path without stats differs from a plain file, which gives 0 here; it also counts as not
  // writable.
  EXPECT_EQ(is_folder, -1);
  EXPECT_EQ(not_writable, 1);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(term.errors(), "unable to get stats on " + missing + "\n");
}

// Write permission as the system grants it: through any group of the user,
// not only its first one; never through a mode that denies it.
TEST_F(FolderListing, PathAccessJudgesWritePermissionAsTheSystemDoes) {
  if (geteuid() != 0) GTEST_SKIP() << "needs to switch to an unprivileged user";
  HALV_SKIP_UNLESS_OTHERS_REACH(tmp.path());
  fs::permissions(tmp.path(), fs::perms(0755));
  fs::permissions(listed, fs::perms(0755));
  struct Case {
    const char* name;
    uid_t owner;
    gid_t group;
    unsigned mode;
    int not_writable;
  };
  // In own_444 the owner is denied by the mode. In extra_group_464 the owner is root and others
  // may only read, so the write bit can reach the child only through its extra group.
  const Case cases[] = {
      {"own_444", kNobody, kNobody, 0444, 1},
      {"own_644", kNobody, kNobody, 0644, 0},
      {"extra_group_464", 0, kExtraGroup, 0464, 0},
      {"others_644", 0, 0, 0644, 1},
      {"others_666", 0, 0, 0666, 0},
  };
  for (const Case& c : cases) {
    const fs::path p = listed / c.name;
    write_file(p, "");
    ASSERT_EQ(chown(p.c_str(), c.owner, c.group), 0);
    // The mode is set outright, since the one a new file gets depends on the umask.
    ASSERT_EQ(chmod(p.c_str(), c.mode), 0);
  }
  const fs::path folder = listed;
  const int result = run_unprivileged([&] {
    int code = 10;
    for (const Case& c : cases) {
      // Cases answer with 11 to 15, so the exit code names the one that failed: 13 is
      // extra_group_464.
      ++code;
      int is_folder = 9, not_writable = 9, status = 9;
      pathaccess(is_folder, not_writable, status, (folder / c.name).string());
      if (status != 0 || is_folder != 0 || not_writable != c.not_writable) return code;
    }
    return 0;
  });
  EXPECT_EQ(result, 0);
}

}  // namespace
}  // namespace halv
