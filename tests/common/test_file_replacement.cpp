// Files that replace other files: in place with a kept copy, the exchange
// and the checks before a final copy or a put-back, the run's kept folder,
// links in folders others may write, what new files are born with,
// attributes, and the stop signals held while a whole file is replaced.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <pwd.h>

#include <fcntl.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "common/file_replacement.h"
#include "common/paths.h"
#include "halv_test.h"

namespace halv {
namespace {

namespace fs = std::filesystem;
using test::HalvTest;
using test::read_file;
using test::write_file;

class FileReplacement : public HalvTest {};

constexpr uid_t kOtherUser = 65534;

ino_t inode_of(const char* name) {
  struct stat st {};
  return ::lstat(name, &st) == 0 ? st.st_ino : 0;
}

// The new file for name, holding text; the caller puts it in place.
NewFile new_file_for(const std::string& name, const std::string& text) {
  NewFile n;
  EXPECT_EQ(make_new_file(follow_links(name), n), 0) << name;
  EXPECT_EQ(::write(n.fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  return n;
}

// The two questions about a name: something_at looks at the name itself, so
// a link counts whatever it leads to; reachable_file follows the links.
TEST_F(FileReplacement, SomethingAtAndReachableFile) {
  write_file("plain", "x\n");
  fs::create_directory("folder");
  fs::create_symlink("plain", "to_plain");
  fs::create_symlink("folder", "to_folder");
  fs::create_symlink("none", "dangling");
  fs::create_symlink("loop", "loop");
  ASSERT_EQ(::mkfifo("fifo", 0600), 0);
  struct Case {
    const char* name;
    bool something;
    bool reachable;
  };
  const Case cases[] = {
      {"plain", true, true},
      {"folder", true, true},
      {"fifo", true, true},
      {"to_plain", true, true},
      {"to_folder", true, true},
      {"dangling", true, false},
      {"loop", true, false},
      {"none", false, false},
      {"plain/under", false, false},
      {"dangling/under", false, false},
      {"", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(something_at(c.name), c.something) << c.name;
    EXPECT_EQ(reachable_file(c.name), c.reachable) << c.name;
  }
}

// A file with a second name is written in place: both names share the new
// content, and neither the kept copy nor the new file is left.
TEST_F(FileReplacement, AFileWithOtherNamesIsWrittenInPlace) {
  write_file("a.dxf", std::string(5000, 'o'));
  ASSERT_EQ(::link("a.dxf", "b.dxf"), 0);
  const ino_t inode = inode_of("a.dxf");
  NewFile n = new_file_for("a.dxf", "new\n");
  EXPECT_TRUE(n.in_place);
  std::string trouble;
  EXPECT_EQ(put_new_file_in_place(n, trouble), 0);
  close_new_file(n, true);
  EXPECT_EQ(trouble, "");
  EXPECT_EQ(read_file("a.dxf"), "new\n");
  EXPECT_EQ(read_file("b.dxf"), "new\n");
  EXPECT_EQ(inode_of("a.dxf"), inode);
  EXPECT_EQ(test::folder_entries(tmp.path()), (std::set<std::string>{"a.dxf", "b.dxf"}));
}

// The file written in place is opened again only while it is the file
// found: a link put in its place is never followed.
TEST_F(FileReplacement, AFinalCopyLeavesALinkPutInTheFilesPlace) {
  write_file("a.dxf", "old\n");
  ASSERT_EQ(::link("a.dxf", "b.dxf"), 0);
  write_file("private", "the runner's own\n");
  NewFile n = new_file_for("a.dxf", "new\n");
  fs::rename("a.dxf", "moved.dxf");
  fs::create_symlink("private", "a.dxf");
  std::string trouble;
  EXPECT_EQ(put_new_file_in_place(n, trouble), ESTALE);
  close_new_file(n, true);
  EXPECT_EQ(trouble,
            "a.dxf is no longer the file this run set out to replace: it is left as it is.");
  EXPECT_EQ(read_file("private"), "the runner's own\n");
  EXPECT_EQ(read_file("moved.dxf"), "old\n");
  EXPECT_EQ(test::folder_entries(tmp.path()),
            (std::set<std::string>{"a.dxf", "b.dxf", "moved.dxf", "private"}));
}

// A put-back writes the kept content back only into the file the run left
// there, as the run left it; else the file stays, the line names it and
// where its content is, and the kept copy stays in the run's kept folder.
TEST_F(FileReplacement, APutBackGoesOnlyIntoTheFileTheRunLeftAsItLeftIt) {
  struct Case {
    const char* what;
    void (*meanwhile)();
    const char* left;  // what a.geo holds after the put-back
    const char* why;   // why it is not put back, or "" when it is
  };
  const Case cases[] = {
      {"a link put in its place",
       [] {
         fs::rename("a.geo", "moved.geo");
         fs::create_symlink("private", "a.geo");
       },
       "the runner's own\n", "it is no longer the file this run left there"},
      {"rewritten in place by another program", [] { write_file("a.geo", "another program's\n"); },
       "another program's\n", "it was changed after this run wrote it"},
      {"untouched", [] {}, "old\n", ""},
  };
  for (const Case& c : cases) {
    for (const auto& entry : fs::directory_iterator(tmp.path())) fs::remove_all(entry.path());
    write_file("a.geo", "old\n");
    ASSERT_EQ(::link("a.geo", "b.geo"), 0);
    write_file("private", "the runner's own\n");
    NewFile n = new_file_for("a.geo", "new\n");
    KeptFile kept;
    std::string trouble;
    ASSERT_EQ(write_in_place(n, kept, trouble), 0) << c.what;
    close_new_file(n, true);
    EXPECT_TRUE(kept.aside.starts_with(kKeptFolderPrefix)) << kept.aside;
    EXPECT_EQ(read_file(kept.aside), "old\n") << c.what;
    c.meanwhile();
    EXPECT_EQ(put_back_kept(kept, trouble) != 0, c.why[0] != '\0') << c.what;
    EXPECT_EQ(trouble, c.why[0] == '\0' ? std::string()
                                        : "a.geo could not be put back (" + std::string(c.why) +
                                              "): its earlier content is in " + kept.aside + ".")
        << c.what;
    EXPECT_EQ(read_file("a.geo"), c.left) << c.what;
    EXPECT_EQ(fs::exists(kept.aside), c.why[0] != '\0') << c.what;
    EXPECT_EQ(read_file("private"), "the runner's own\n") << c.what;
    close_kept_folders();
  }
  // The kept folder of a put-back that went is gone with it.
  EXPECT_EQ(test::folder_entries(tmp.path()), (std::set<std::string>{"a.geo", "b.geo", "private"}));
}

// A file renamed into its target's place goes only into a free place, or
// takes the place of the very file the run set out to replace: a file put
// there meanwhile (another member's) stays, and so does the earlier file
// the run keeps; a put-back exchanges the earlier file with the run's own
// only, and gives back anything else it met.
TEST_F(FileReplacement, AFileSwappedInMeanwhileIsNeverLost) {
  std::string trouble;
  FileState placed;
  NewFile fresh = new_file_for("fresh.dxf", "new\n");
  write_file("fresh.dxf", "theirs\n");
  EXPECT_EQ(rename_into_place(fresh, nullptr, placed, trouble), EEXIST);
  close_new_file(fresh, true);
  EXPECT_EQ(read_file("fresh.dxf"), "theirs\n");

  write_file("a.dxf", "old\n");
  NewFile swapped = new_file_for("a.dxf", "new\n");
  fs::rename("a.dxf", "away.dxf");
  write_file("a.dxf", "theirs\n");
  EXPECT_EQ(rename_into_place(swapped, nullptr, placed, trouble), ESTALE);
  close_new_file(swapped, true);
  EXPECT_EQ(trouble,
            "a.dxf is no longer the file this run set out to replace: it is left as it is.");
  EXPECT_EQ(read_file("a.dxf"), "theirs\n");

  NewFile n = new_file_for("a.dxf", "new\n");
  KeptFile kept;
  ASSERT_EQ(rename_into_place(n, &kept, placed, trouble), 0);
  close_new_file(n, false);
  EXPECT_EQ(read_file("a.dxf"), "new\n");
  EXPECT_EQ(read_file(kept.aside), "theirs\n");
  EXPECT_EQ(kept.at_path, placed);
  // Another member's file renamed onto the name before the put-back.
  write_file("member.dxf", "the member's\n");
  fs::rename("member.dxf", "a.dxf");
  trouble.clear();
  EXPECT_EQ(put_back_kept(kept, trouble), ESTALE);
  EXPECT_EQ(read_file("a.dxf"), "the member's\n");
  EXPECT_EQ(read_file(kept.aside), "theirs\n");
  close_kept_folders();
  EXPECT_EQ(test::folder_entries(tmp.path()),
            (std::set<std::string>{"a.dxf", "away.dxf", "fresh.dxf",
                                   fs::path(kept.aside).parent_path().string()}));
}

// A file the run may not grow enough fails before its first byte is
// touched: its kept copy and the new file go, the file stays as it was.
TEST_F(FileReplacement, AWriteInPlaceThatCannotHaveItsSpaceLeavesTheFile) {
  const std::string old(6000, 'o');
  write_file("a.geo", old);
  ASSERT_EQ(::link("a.geo", "b.geo"), 0);
  EXPECT_EQ(test::with_file_size_limit(5000,
                                       [] {
                                         NewFile n = new_file_for("a.geo", "new\n");
                                         KeptFile kept;
                                         std::string trouble;
                                         const int rc = write_in_place(n, kept, trouble);
                                         close_new_file(n, true);
                                         return rc == EFBIG ? 0 : 1;
                                       }),
            0);
  EXPECT_EQ(read_file("a.geo"), old);
  EXPECT_EQ(test::folder_entries(tmp.path()), (std::set<std::string>{"a.geo", "b.geo"}));
}

// Nothing planted beside a file blocks its replacement, and an earlier copy
// a killed run left in its kept folder is named, not waited on.
TEST_F(FileReplacement, NamesBesideAFileBlockNothingAndLeftCopiesAreNamed) {
  write_file("a.geo", "old\n");
  ASSERT_EQ(::link("a.geo", "b.geo"), 0);
  write_file("a.geo.halvetra-kept", "planted\n");
  fs::create_directory(".halvetra-kept.killed");
  write_file(".halvetra-kept.killed/a.geo", "the earlier content\n");
  WriteTarget target;
  std::string trouble;
  EXPECT_EQ(target_to_replace("a.geo", target, trouble), 0);
  EXPECT_EQ(target.leftovers,
            ".halvetra-kept.killed/a.geo holds the earlier content of a.geo, kept by a run that "
            "did not end: look at it, then remove it.");
  EXPECT_EQ(target_to_replace("b.geo", target, trouble), 0);
  EXPECT_EQ(target.leftovers, "");
  NewFile n = new_file_for("a.geo", "new\n");
  EXPECT_EQ(put_new_file_in_place(n, trouble), 0);
  close_new_file(n, true);
  EXPECT_EQ(read_file("a.geo"), "new\n");
  EXPECT_EQ(read_file("a.geo.halvetra-kept"), "planted\n");
  EXPECT_EQ(read_file(".halvetra-kept.killed/a.geo"), "the earlier content\n");
  EXPECT_EQ(
      test::folder_entries(tmp.path()),
      (std::set<std::string>{"a.geo", "b.geo", "a.geo.halvetra-kept", ".halvetra-kept.killed"}));
}

// A file the run made goes at a failed stop only while it is as the run
// left it: one rewritten in place stays and is named, one put at its name
// stays without a word.
TEST_F(FileReplacement, ARunsFileGoesOnlyAsTheRunLeftIt) {
  struct stat st {};
  const auto made = [&](const char* name) {
    write_file(name, "the run's\n");
    EXPECT_EQ(::lstat(name, &st), 0);
    return state_of(st);
  };
  std::string trouble;
  EXPECT_EQ(remove_run_file("mine", made("mine"), trouble), 0);
  EXPECT_FALSE(fs::exists("mine"));
  const FileState rewritten = made("rewritten");
  write_file("rewritten", "another program's\n");
  EXPECT_EQ(remove_run_file("rewritten", rewritten, trouble), ESTALE);
  EXPECT_EQ(trouble,
            "rewritten was made by this run but was changed after it: it is left as it is.");
  const FileState taken = made("taken");
  write_file("theirs", "theirs\n");
  fs::rename("theirs", "taken");
  trouble.clear();
  EXPECT_EQ(remove_run_file("taken", taken, trouble), 0);
  EXPECT_EQ(trouble, "");
  EXPECT_EQ(test::folder_entries(tmp.path()), (std::set<std::string>{"rewritten", "taken"}));
}

// The bytes of an extended attribute of name, or "" when it has none.
std::string attribute(const char* name, const char* attribute_name) {
  std::string value(4096, '\0');
  const ssize_t n = ::lgetxattr(name, attribute_name, value.data(), value.size());
  value.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  return value;
}

// An ACL in the system's form from its entries (tag, permission, id).
std::string acl_bytes(std::initializer_list<std::array<std::uint32_t, 3>> entries) {
  std::string bytes;
  auto put = [&](std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
  };
  put(2, 4);  // the format's version
  for (const auto& e : entries) {
    put(e[0], 2);
    put(e[1], 2);
    put(e[2], 4);
  }
  return bytes;
}

constexpr std::uint32_t kNoId = 0xffffffff;

// An access ACL: user::rw- user:<other>:rw- group::r-- mask::rw- other::---,
// under which ls shows 0660 though the group only reads.
std::string shared_acl() {
  return acl_bytes({{0x01, 6, kNoId},
                    {0x02, 6, kOtherUser},
                    {0x04, 4, kNoId},
                    {0x10, 6, kNoId},
                    {0x20, 0, kNoId}});
}

// The new file takes the earlier one's ACL and other extended attributes
// (the mask never becomes the group's permission) and its mode.
TEST_F(FileReplacement, ANewFileKeepsTheEarlierFilesAclAndAttributes) {
  write_file("shared.dxf", "old\n");
  const std::string acl = shared_acl();
  if (::setxattr("shared.dxf", "system.posix_acl_access", acl.data(), acl.size(), 0) != 0 ||
      ::setxattr("shared.dxf", "user.origin", "cad", 3, 0) != 0) {
    GTEST_SKIP() << "no ACLs or user attributes here: " << std::strerror(errno);
  }
  const std::string held = attribute("shared.dxf", "system.posix_acl_access");
  NewFile n = new_file_for("shared.dxf", "new\n");
  EXPECT_FALSE(n.in_place);
  std::string trouble;
  ASSERT_EQ(give_new_file_its_mode(n), 0);
  ASSERT_EQ(put_new_file_in_place(n, trouble), 0);
  close_new_file(n, false);
  EXPECT_EQ(read_file("shared.dxf"), "new\n");
  EXPECT_EQ(attribute("shared.dxf", "system.posix_acl_access"), held);
  EXPECT_EQ(attribute("shared.dxf", "user.origin"), "cad");
  struct stat st {};
  ASSERT_EQ(::stat("shared.dxf", &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0660u);
}

// In a folder whose default ACL names another user and gives others
// nothing, a new file is born as open(name, O_CREAT, 0666) makes one there;
// a replaced file without an ACL gains none of the folder's entries, and
// the earlier file's set-id bits do not pass to the new content.
TEST_F(FileReplacement, NewFilesGetWhatTheFolderGivesAndReplacedOnesNoMore) {
  fs::create_directory("shared");
  write_file("shared/old.dxf", "old\n");
  ::chmod("shared/old.dxf", 04754);
  const std::string folder_acl = acl_bytes({{0x01, 7, kNoId},
                                            {0x02, 6, kOtherUser},
                                            {0x04, 7, kNoId},
                                            {0x10, 7, kNoId},
                                            {0x20, 0, kNoId}});
  if (::setxattr("shared", "system.posix_acl_default", folder_acl.data(), folder_acl.size(), 0) !=
      0) {
    GTEST_SKIP() << "no ACLs here: " << std::strerror(errno);
  }
  const int probe = ::open("shared/probe", O_WRONLY | O_CREAT | O_EXCL, 0666);
  ASSERT_GE(probe, 0);
  ::close(probe);
  std::string trouble;
  for (const char* name : {"shared/new.dxf", "shared/old.dxf"}) {
    NewFile n = new_file_for(name, "new\n");
    ASSERT_EQ(give_new_file_its_mode(n), 0) << name;
    ASSERT_EQ(put_new_file_in_place(n, trouble), 0) << name;
    close_new_file(n, false);
  }
  struct stat made {};
  struct stat born {};
  struct stat replaced {};
  ASSERT_EQ(::stat("shared/new.dxf", &made), 0);
  ASSERT_EQ(::stat("shared/probe", &born), 0);
  ASSERT_EQ(::stat("shared/old.dxf", &replaced), 0);
  EXPECT_EQ(made.st_mode & 07777, born.st_mode & 07777);
  EXPECT_EQ(made.st_mode & 07, 0u);
  EXPECT_EQ(attribute("shared/new.dxf", "system.posix_acl_access"),
            attribute("shared/probe", "system.posix_acl_access"));
  EXPECT_NE(attribute("shared/probe", "system.posix_acl_access"), "");
  EXPECT_EQ(replaced.st_mode & 07777, 0754u);
  EXPECT_EQ(attribute("shared/old.dxf", "system.posix_acl_access"), "");
}

// A kept copy is read-only and may be read by whoever could read the file:
// its owner through a named entry where the copy cannot be theirs, its
// group only where the copy has that group, and never one the file's mask
// kept out.
TEST_F(FileReplacement, AKeptCopyMayBeReadByWhoeverCouldReadTheFile) {
  constexpr uid_t kOwner = 1234;
  struct stat st {};
  st.st_uid = kOwner;
  struct Case {
    mode_t mode;
    std::string acl;  // the file's
    bool owner_given;
    bool group_given;
    Permissions copy;
  };
  const std::string masked_out = acl_bytes({{0x01, 6, kNoId},
                                            {0x02, 6, kOtherUser},
                                            {0x04, 4, kNoId},
                                            {0x10, 0, kNoId},
                                            {0x20, 0, kNoId}});
  const Case cases[] = {
      {0100664, "", true, true, {0444, ""}},
      {0100664,
       "",
       false,
       true,
       {0444, acl_bytes({{0x01, 4, kNoId},
                         {0x02, 4, kOwner},
                         {0x04, 4, kNoId},
                         {0x10, 4, kNoId},
                         {0x20, 4, kNoId}})}},
      {0100640,
       "",
       false,
       false,
       {0440, acl_bytes({{0x01, 4, kNoId},
                         {0x02, 4, kOwner},
                         {0x04, 0, kNoId},
                         {0x10, 4, kNoId},
                         {0x20, 0, kNoId}})}},
      {0100600,
       masked_out,
       true,
       true,
       {0400, acl_bytes({{0x01, 4, kNoId},
                         {0x02, 0, kOtherUser},
                         {0x04, 0, kNoId},
                         {0x10, 0, kNoId},
                         {0x20, 0, kNoId}})}},
  };
  for (const Case& c : cases) {
    st.st_mode = c.mode;
    const Permissions copy = kept_copy_permissions(st, c.acl, c.owner_given, c.group_given);
    EXPECT_EQ(copy.mode, c.copy.mode) << std::oct << c.mode;
    EXPECT_EQ(copy.acl, c.copy.acl) << std::oct << c.mode;
  }
}

// A model's lock file is made for whoever may write its folder: the
// folder's owner, its group where the group writes (as the file's group,
// else named) and the writers the folder's ACL names, as its mask lets
// them; nobody else.
TEST_F(FileReplacement, ALockFileIsMadeForTheFoldersWriters) {
  const uid_t owner = ::geteuid() + 1;  // the folder's, another than the runner
  constexpr uid_t kNamed = 2000;
  constexpr gid_t kGroup = 3000;
  struct stat st {};
  st.st_uid = owner;
  st.st_gid = 100;
  const auto folder_acl = [&](std::uint16_t group, std::uint16_t mask) {
    return acl_bytes({{0x01, 7, kNoId},
                      {0x02, 7, kNamed},
                      {0x04, group, kNoId},
                      {0x08, 7, kGroup},
                      {0x10, mask, kNoId},
                      {0x20, 5, kNoId}});
  };
  struct Case {
    mode_t mode;
    std::string acl;
    bool group_given;
    Permissions lock;
  };
  const Case cases[] = {
      // No ACL: the group writes, or not; the owner is named either way.
      {040775,
       "",
       true,
       {0660, acl_bytes({{0x01, 6, kNoId},
                         {0x02, 6, owner},
                         {0x04, 6, kNoId},
                         {0x10, 6, kNoId},
                         {0x20, 0, kNoId}})}},
      {040755,
       "",
       true,
       {0660, acl_bytes({{0x01, 6, kNoId},
                         {0x02, 6, owner},
                         {0x04, 0, kNoId},
                         {0x10, 6, kNoId},
                         {0x20, 0, kNoId}})}},
      // Named writers; the folder's group named where it is not the file's.
      {040775,
       folder_acl(7, 7),
       false,
       {0660, acl_bytes({{0x01, 6, kNoId},
                         {0x02, 6, owner},
                         {0x02, 6, kNamed},
                         {0x04, 0, kNoId},
                         {0x08, 6, 100},
                         {0x08, 6, kGroup},
                         {0x10, 6, kNoId},
                         {0x20, 0, kNoId}})}},
      // A mask without write: none of the group class writes.
      {040755,
       folder_acl(7, 5),
       true,
       {0660, acl_bytes({{0x01, 6, kNoId},
                         {0x02, 6, owner},
                         {0x04, 0, kNoId},
                         {0x10, 6, kNoId},
                         {0x20, 0, kNoId}})}},
  };
  for (const Case& c : cases) {
    st.st_mode = c.mode;
    const Permissions lock = lock_file_permissions(st, folder_writers(st, c.acl), c.group_given);
    EXPECT_EQ(lock.mode, c.lock.mode) << std::oct << c.mode;
    EXPECT_EQ(lock.acl, c.lock.acl) << std::oct << c.mode;
  }
  // The runner's own folder, no other writer: the runner's alone.
  st.st_uid = ::geteuid();
  st.st_mode = 040755;
  EXPECT_EQ(lock_file_permissions(st, folder_writers(st, ""), true).acl, "");
  EXPECT_EQ(lock_file_permissions(st, folder_writers(st, ""), true).mode, 0600u);
}

std::string user_name(uid_t uid) {
  const passwd* entry = ::getpwuid(uid);
  return entry != nullptr ? entry->pw_name : "user " + std::to_string(uid);
}

// In a folder others may write (sticky or not, anyone's or a group's), a
// link is followed only when the runner or the folder's owner owns it, as
// the system follows links in a sticky folder anyone may write to.
TEST_F(FileReplacement, ALinkInAFolderOthersMayWriteIsFollowedOnlyForItsOwnerOrTheFoldersOwner) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs to give links to other owners";
  const uid_t runner = ::geteuid();
  struct Case {
    uid_t folder_owner;
    uid_t link_owner;
    bool followed;
  };
  const Case cases[] = {{runner, kOtherUser, false},
                        {runner, runner, true},
                        {kOtherUser, kOtherUser, true},
                        {kOtherUser, kOtherUser - 1, false}};
  fs::create_directory("open");
  ::chmod("open", 01777);
  fs::create_symlink("../secret", "open/out.dxf");
  for (const Case& c : cases) {
    ASSERT_EQ(::chown("open", c.folder_owner, 0), 0);
    ::chmod("open", 01777);
    ASSERT_EQ(::lchown("open/out.dxf", c.link_owner, 0), 0);
    const WriteTarget t = follow_links("open/out.dxf");
    const std::string who = std::to_string(c.folder_owner) + "/" + std::to_string(c.link_owner);
    if (c.followed) {
      EXPECT_EQ(t.refusal, "") << who;
      EXPECT_EQ(t.file, "open/../secret") << who;
    } else {
      EXPECT_EQ(t.refusal, "The link open/out.dxf, owned by " + user_name(c.link_owner) +
                               ", lies in a folder others may write to: it is not followed.")
          << who;
    }
  }
  // Only the folder's owner may write: the link is followed whoever owns it.
  ASSERT_EQ(::lchown("open/out.dxf", kOtherUser - 1, 0), 0);
  for (const mode_t mode : {0777, 0775, 0755}) {
    ::chmod("open", mode);
    EXPECT_EQ(follow_links("open/out.dxf").refusal.empty(), mode == 0755) << mode;
  }
}

// A whole file keeps a link at its name (the file it leads to is written)
// and the earlier file's permissions.
TEST_F(FileReplacement, AWholeFileKeepsTheLinkAndThePermissions) {
  fs::create_directory("sets");
  write_file("sets/qlx.cpdb", "old\n");
  ::chmod("sets/qlx.cpdb", 0600);
  fs::create_symlink("sets/qlx.cpdb", "qlx.cpdb");
  std::string trouble;
  EXPECT_EQ(replace_whole_file("qlx.cpdb", "new\n", trouble), 0);
  EXPECT_EQ(trouble, "");
  EXPECT_TRUE(fs::is_symlink("qlx.cpdb"));
  EXPECT_EQ(read_file("sets/qlx.cpdb"), "new\n");
  struct stat st {};
  ASSERT_EQ(::stat("sets/qlx.cpdb", &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(test::folder_entries("sets"), std::set<std::string>{"qlx.cpdb"});
}

// A stop signal that comes while a whole file is replaced, before the new
// file is in its place, drops the new file: the earlier one stays.
TEST_F(FileReplacement, AStopSignalBeforeTheWholeFileIsInPlaceDropsIt) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
    write_file("qlx.cpdb", "old\n");
    sigset_t one;
    sigset_t before;
    sigemptyset(&one);
    sigaddset(&one, signal);
    // Held here too, so that it waits to be taken back below.
    ASSERT_EQ(::sigprocmask(SIG_BLOCK, &one, &before), 0);
    ::raise(signal);
    std::string trouble;
    EXPECT_EQ(replace_whole_file("qlx.cpdb", "new\n", trouble), EINTR) << signal;
    const timespec now{};
    EXPECT_EQ(::sigtimedwait(&one, nullptr, &now), signal);
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    EXPECT_EQ(read_file("qlx.cpdb"), "old\n") << signal;
    EXPECT_EQ(test::folder_entries(tmp.path()), std::set<std::string>{"qlx.cpdb"}) << signal;
  }
  std::string trouble;
  EXPECT_EQ(replace_whole_file("qlx.cpdb", "new\n", trouble), 0);
  EXPECT_EQ(read_file("qlx.cpdb"), "new\n");
}

}  // namespace
}  // namespace halv
