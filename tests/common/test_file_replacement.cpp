// Files that replace other files: in place with a kept copy, the checks
// before a final copy or a put-back, links in sticky folders, attributes,
// and the stop signals held while a whole file is replaced.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <pwd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "common/file_replacement.h"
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
// there; else the file stays, the line names it and where its content is,
// and the kept copy stays.
TEST_F(FileReplacement, APutBackGoesOnlyIntoTheFileTheRunLeft) {
  struct Case {
    const char* what;
    void (*meanwhile)();
    const char* left;  // what a.geo holds after the put-back
    const char* trouble;
  };
  const Case cases[] = {
      {"untouched", [] {}, "old\n", ""},
      {"a link put in its place",
       [] {
         fs::rename("a.geo", "moved.geo");
         fs::create_symlink("private", "a.geo");
       },
       "the runner's own\n",
       "a.geo could not be put back (it is no longer the file this run left there): its "
       "earlier content is in a.geo.halvetra-kept."},
  };
  for (const Case& c : cases) {
    for (const auto& entry : fs::directory_iterator(tmp.path())) fs::remove(entry.path());
    write_file("a.geo", "old\n");
    ASSERT_EQ(::link("a.geo", "b.geo"), 0);
    write_file("private", "the runner's own\n");
    NewFile n = new_file_for("a.geo", "new\n");
    KeptFile kept;
    std::string trouble;
    ASSERT_EQ(write_in_place(n, kept, trouble), 0) << c.what;
    close_new_file(n, true);
    EXPECT_EQ(read_file("a.geo.halvetra-kept"), "old\n") << c.what;
    c.meanwhile();
    EXPECT_EQ(put_back_kept(kept, trouble) != 0, c.trouble[0] != '\0') << c.what;
    EXPECT_EQ(trouble, c.trouble) << c.what;
    EXPECT_EQ(read_file("a.geo"), c.left) << c.what;
    EXPECT_EQ(fs::exists("a.geo.halvetra-kept"), c.trouble[0] != '\0') << c.what;
    EXPECT_EQ(read_file("private"), "the runner's own\n") << c.what;
  }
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

// A kept copy left by a run that did not end is never written over: the
// file is not replaced until the user has looked at it.
TEST_F(FileReplacement, AKeptCopyLeftBehindIsNeverWrittenOver) {
  write_file("a.geo", "old\n");
  ASSERT_EQ(::link("a.geo", "b.geo"), 0);
  write_file("a.geo.halvetra-kept", "the only whole copy\n");
  const std::string said =
      "a.geo.halvetra-kept is left from a run that did not end and may hold the only whole copy "
      "of a.geo: look at it and remove it; until then a.geo is not replaced.";
  EXPECT_EQ(kept_copy_left("a.geo"), said);
  EXPECT_EQ(kept_copy_left("b.geo"), "");
  NewFile n = new_file_for("a.geo", "new\n");
  std::string trouble;
  EXPECT_EQ(put_new_file_in_place(n, trouble), EEXIST);
  EXPECT_EQ(trouble, said);
  trouble.clear();
  KeptFile kept;
  EXPECT_EQ(keep_second_name(n, FileId{}, kept, trouble), EEXIST);
  EXPECT_EQ(trouble, said);
  close_new_file(n, true);
  EXPECT_EQ(read_file("a.geo"), "old\n");
  EXPECT_EQ(read_file("a.geo.halvetra-kept"), "the only whole copy\n");
}

// The bytes of an extended attribute of name, or "" when it has none.
std::string attribute(const char* name, const char* attribute_name) {
  std::string value(4096, '\0');
  const ssize_t n = ::lgetxattr(name, attribute_name, value.data(), value.size());
  value.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  return value;
}

// An access ACL in the system's form: user::rw- user:<other>:rw- group::r--
// mask::rw- other::---, under which ls shows 0660 though the group only
// reads.
std::string shared_acl() {
  std::string bytes;
  auto put = [&](std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
  };
  put(2, 4);  // the format's version
  const std::uint32_t nobody = 0xffffffff;
  const std::uint32_t entries[][3] = {{0x01, 6, nobody},
                                      {0x02, 6, kOtherUser},
                                      {0x04, 4, nobody},
                                      {0x10, 6, nobody},
                                      {0x20, 0, nobody}};
  for (const auto& e : entries) {
    put(e[0], 2);
    put(e[1], 2);
    put(e[2], 4);
  }
  return bytes;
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

std::string user_name(uid_t uid) {
  const passwd* entry = ::getpwuid(uid);
  return entry != nullptr ? entry->pw_name : "user " + std::to_string(uid);
}

// In a sticky folder anyone may write to, a link is followed only when the
// runner or the folder's owner owns it, as the system follows links there.
TEST_F(FileReplacement, ALinkInAStickyFolderIsFollowedOnlyForItsOwnerOrTheFoldersOwner) {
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
                               ", lies in a folder anyone may write to: it is not followed.")
          << who;
    }
  }
  // Without the sticky bit the link is followed whoever owns it.
  ::chmod("open", 0777);
  EXPECT_EQ(follow_links("open/out.dxf").refusal, "");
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
