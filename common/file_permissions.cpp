#include "common/file_permissions.h"

#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <vector>

namespace halv {

namespace {

constexpr const char* kAccessAcl = "system.posix_acl_access";
constexpr const char* kDefaultAcl = "system.posix_acl_default";

// The system's form of an ACL: a version word, then entries of a tag, the
// permission bits and the user or group id (little-endian).
constexpr std::uint32_t kAclVersion = 2;
constexpr std::size_t kAclHeader = 4;
constexpr std::size_t kAclEntry = 8;
constexpr std::uint32_t kNoId = 0xffffffff;
enum AclTag : std::uint16_t {
  kUserObj = 0x01,
  kUser = 0x02,
  kGroupObj = 0x04,
  kGroup = 0x08,
  kMask = 0x10,
  kOther = 0x20,
};
constexpr std::uint16_t kRead = 4;
constexpr std::uint16_t kWrite = 2;
constexpr std::uint16_t kSearch = 1;

struct AclEntry {
  std::uint16_t tag = 0;
  std::uint16_t perm = 0;
  std::uint32_t id = kNoId;
};

// The process's file creation mask, read once: the programs never set it,
// and reading it means setting it twice.
mode_t process_umask() {
  static const mode_t mask = [] {
    const mode_t m = ::umask(0);
    ::umask(m);
    return m;
  }();
  return mask;
}

std::uint32_t little(const std::string& bytes, std::size_t at, int width) {
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i)
    value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

void put_little(std::string& bytes, std::uint32_t value, int width) {
  for (int i = 0; i < width; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// The entries of an ACL in the system's form; empty for one it cannot be.
std::vector<AclEntry> acl_entries(const std::string& bytes) {
  std::vector<AclEntry> entries;
  if (bytes.size() < kAclHeader || (bytes.size() - kAclHeader) % kAclEntry != 0 ||
      little(bytes, 0, 4) != kAclVersion) {
    return entries;
  }
  for (std::size_t at = kAclHeader; at < bytes.size(); at += kAclEntry) {
    entries.push_back({static_cast<std::uint16_t>(little(bytes, at, 2)),
                       static_cast<std::uint16_t>(little(bytes, at + 2, 2)),
                       little(bytes, at + 4, 4)});
  }
  return entries;
}

// The ACL that says what the mode alone says.
std::vector<AclEntry> mode_entries(mode_t mode) {
  return {{kUserObj, static_cast<std::uint16_t>(mode >> 6 & 7), kNoId},
          {kGroupObj, static_cast<std::uint16_t>(mode >> 3 & 7), kNoId},
          {kOther, static_cast<std::uint16_t>(mode & 7), kNoId}};
}

AclEntry* entry_of(std::vector<AclEntry>& entries, std::uint16_t tag) {
  const auto found = std::ranges::find(entries, tag, &AclEntry::tag);
  return found == entries.end() ? nullptr : &*found;
}

bool named(std::uint16_t tag) { return tag == kUser || tag == kGroup; }

// The entries in the system's form.
std::string acl_bytes(const std::vector<AclEntry>& entries) {
  std::string bytes;
  put_little(bytes, kAclVersion, 4);
  for (const AclEntry& e : entries) {
    put_little(bytes, e.tag, 2);
    put_little(bytes, e.perm, 2);
    put_little(bytes, e.id, 4);
  }
  return bytes;
}

// The entries in the system's order, with the mask the named ones need (the
// union of the group class), and the mode they give; the ACL's bytes, or
// none when the mode says it all.
Permissions permissions_of(std::vector<AclEntry> entries) {
  std::erase_if(entries, [](const AclEntry& e) { return e.tag == kMask; });
  const bool extended =
      std::ranges::any_of(entries, [](const AclEntry& e) { return named(e.tag); });
  std::uint16_t group_class = 0;
  for (const AclEntry& e : entries)
    if (named(e.tag) || e.tag == kGroupObj) group_class |= e.perm;
  if (extended) entries.push_back({kMask, group_class, kNoId});
  std::ranges::sort(entries, [](const AclEntry& a, const AclEntry& b) {
    return a.tag != b.tag ? a.tag < b.tag : a.id < b.id;
  });
  const AclEntry* user = entry_of(entries, kUserObj);
  const AclEntry* group = entry_of(entries, extended ? kMask : kGroupObj);
  const AclEntry* other = entry_of(entries, kOther);
  return {static_cast<mode_t>((user ? user->perm : 0) << 6 | (group ? group->perm : 0) << 3 |
                              (other ? other->perm : 0)),
          extended ? acl_bytes(entries) : std::string()};
}

// The bytes of an attribute, asked for with ask(buffer, size) until they
// fit; empty when there is none or asking fails.
template <class Ask>
std::string attribute(Ask ask) {
  std::string bytes;
  while (true) {
    const ssize_t size = ask(nullptr, 0);
    if (size <= 0) return {};
    bytes.resize(static_cast<std::size_t>(size));
    const ssize_t got = ask(bytes.data(), bytes.size());
    if (got >= 0) {
      bytes.resize(static_cast<std::size_t>(got));
      return bytes;
    }
    if (errno != ERANGE) return {};
  }
}

std::string acl_of_open(int fd, const char* which) {
  return attribute([&](char* b, std::size_t n) { return ::fgetxattr(fd, which, b, n); });
}

bool no_attribute(int err) { return err == ENODATA || err == ENOTSUP || err == EOPNOTSUPP; }

}  // namespace

Permissions born_permissions(const std::string& folder) {
  const std::string at = folder.empty() ? "." : folder;
  std::vector<AclEntry> entries = acl_entries(
      attribute([&](char* b, std::size_t n) { return ::getxattr(at.c_str(), kDefaultAcl, b, n); }));
  mode_t mode = 0666;
  if (entries.empty()) return {static_cast<mode_t>(mode & ~process_umask()), {}};
  // The folder's default ACL, each class given no more than the 0666 asked
  // for, as the system makes a file's ACL from it.
  bool extended = false;
  AclEntry* group = nullptr;
  AclEntry* mask = nullptr;
  for (AclEntry& e : entries) {
    switch (e.tag) {
      case kUserObj:
        e.perm &= (mode >> 6) & 7;
        mode &= static_cast<mode_t>(e.perm << 6) | ~0700u;
        break;
      case kOther:
        e.perm &= mode & 7;
        mode &= static_cast<mode_t>(e.perm) | ~07u;
        break;
      case kGroupObj:
        group = &e;
        break;
      case kMask:
        mask = &e;
        extended = true;
        break;
      default:
        extended = true;
    }
  }
  if (AclEntry* owning = mask != nullptr ? mask : group; owning != nullptr) {
    owning->perm &= (mode >> 3) & 7;
    mode &= static_cast<mode_t>(owning->perm << 3) | ~070u;
  }
  return {static_cast<mode_t>(mode & 0777), extended ? acl_bytes(entries) : std::string()};
}

std::string access_acl_of(const std::string& path) {
  return attribute(
      [&](char* b, std::size_t n) { return ::lgetxattr(path.c_str(), kAccessAcl, b, n); });
}

int give_permissions(int fd, const Permissions& permissions) {
  errno = 0;
  if (!permissions.acl.empty()) {
    if (::fsetxattr(fd, kAccessAcl, permissions.acl.data(), permissions.acl.size(), 0) != 0)
      return errno != 0 ? errno : EIO;
  } else if (::fremovexattr(fd, kAccessAcl) != 0 && !no_attribute(errno)) {
    return errno;
  }
  errno = 0;
  return ::fchmod(fd, permissions.mode & 0777) == 0 ? 0 : (errno != 0 ? errno : EIO);
}

Permissions kept_copy_permissions(const struct stat& st, const std::string& acl, bool owner_given,
                                  bool group_given) {
  std::vector<AclEntry> entries = acl_entries(acl);
  if (entries.empty()) entries = mode_entries(st.st_mode);
  // What the file's mask held back from its group class stays held back.
  if (const AclEntry* mask = entry_of(entries, kMask); mask != nullptr) {
    const std::uint16_t allowed = mask->perm;
    for (AclEntry& e : entries)
      if (named(e.tag) || e.tag == kGroupObj) e.perm &= allowed;
  }
  for (AclEntry& e : entries) {
    e.perm &= kRead;
    // The copy's owner is the file's, or the runner, who reads it to put it back.
    if (e.tag == kUserObj && !owner_given) e.perm = kRead;
    if (e.tag == kGroupObj && !group_given) e.perm = 0;
  }
  if (!owner_given) {
    std::erase_if(entries, [&](const AclEntry& e) { return e.tag == kUser && e.id == st.st_uid; });
    entries.push_back({kUser, kRead, static_cast<std::uint32_t>(st.st_uid)});
  }
  return permissions_of(std::move(entries));
}

FolderWriters folder_writers(const struct stat& st, const std::string& acl) {
  std::vector<AclEntry> entries = acl_entries(acl);
  if (entries.empty()) entries = mode_entries(st.st_mode);
  // The mask holds back what it does not hold from the group class.
  const AclEntry* mask = entry_of(entries, kMask);
  const auto writes = [&](const AclEntry& e) {
    return (e.perm & (mask != nullptr ? mask->perm : kWrite) & kWrite) != 0;
  };
  FolderWriters writers;
  for (const AclEntry& e : entries) {
    if (!writes(e)) continue;
    if (e.tag == kGroupObj) writers.group = true;
    if (e.tag == kUser) writers.users.push_back(static_cast<uid_t>(e.id));
    if (e.tag == kGroup) writers.groups.push_back(static_cast<gid_t>(e.id));
  }
  return writers;
}

Permissions lock_file_permissions(const struct stat& st, const FolderWriters& writers,
                                  bool group_given) {
  constexpr std::uint16_t kReadWrite = kRead | kWrite;
  std::vector<AclEntry> entries = {
      {kUserObj, kReadWrite, kNoId},
      {kGroupObj, static_cast<std::uint16_t>(writers.group && group_given ? kReadWrite : 0), kNoId},
      {kOther, 0, kNoId}};
  const auto named = [&](std::uint16_t tag, std::uint32_t id) {
    if (std::ranges::none_of(entries,
                             [&](const AclEntry& e) { return e.tag == tag && e.id == id; }))
      entries.push_back({tag, kReadWrite, id});
  };
  if (st.st_uid != ::geteuid()) named(kUser, static_cast<std::uint32_t>(st.st_uid));
  for (const uid_t user : writers.users)
    if (user != ::geteuid()) named(kUser, static_cast<std::uint32_t>(user));
  if (writers.group && !group_given) named(kGroup, static_cast<std::uint32_t>(st.st_gid));
  for (const gid_t group : writers.groups) named(kGroup, static_cast<std::uint32_t>(group));
  return permissions_of(std::move(entries));
}

bool let_search(int fd, uid_t user) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  std::vector<AclEntry> entries = acl_entries(acl_of_open(fd, kAccessAcl));
  if (entries.empty()) entries = mode_entries(st.st_mode);
  const auto found = std::ranges::find_if(
      entries, [&](const AclEntry& e) { return e.tag == kUser && e.id == user; });
  if (found != entries.end()) {
    found->perm |= kSearch;
  } else {
    entries.push_back({kUser, kSearch, static_cast<std::uint32_t>(user)});
  }
  const Permissions p = permissions_of(std::move(entries));
  return ::fsetxattr(fd, kAccessAcl, p.acl.data(), p.acl.size(), 0) == 0;
}

int keep_folder_to_owner(int fd) {
  for (const char* which : {kDefaultAcl, kAccessAcl}) {
    errno = 0;
    if (::fremovexattr(fd, which) != 0 && !no_attribute(errno)) return errno;
  }
  errno = 0;
  return ::fchmod(fd, 0700) == 0 ? 0 : (errno != 0 ? errno : EIO);
}

}  // namespace halv
