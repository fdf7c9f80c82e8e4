// What is at a name, and names reached one name at a time, for both
// programs: ventora compiles this file with its own sources, so it needs
// nothing but the C++ and POSIX run time.
#pragma once

#include <sys/types.h>

#include <string>

namespace halv {

// Whether anything is at the name itself (lstat): a link counts, one that
// leads nowhere too. The question before a name is taken, removed or asked
// about as it stands.
bool something_at(const std::string& path);
// Whether what the name leads to, every link on the way followed, is there
// (stat): a file, a folder or anything else. The question before a name is
// read or opened. False for a link that leads nowhere and for a name that
// cannot be looked at.
bool reachable_file(const std::string& path);

// A folder held open (O_PATH) for the *at calls, so that what is done in it
// is done in that folder whatever is renamed or linked on the way to it
// meanwhile. A copy holds a descriptor of its own.
class FolderHandle {
 public:
  FolderHandle() = default;
  explicit FolderHandle(int fd) : fd_(fd) {}
  FolderHandle(const FolderHandle& other);
  FolderHandle(FolderHandle&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FolderHandle& operator=(FolderHandle other) noexcept;
  ~FolderHandle();
  int fd() const { return fd_; }
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// A name reached by walk_path: the folder that holds its last name, held
// open, and that name in it.
struct WalkedName {
  FolderHandle folder;  // held unless the walk failed or the name is the system's
  std::string name;     // the last name ("." when the path names a folder itself)
  std::string path;     // the path, each link followed spelled out in it: for lines
  std::string refusal;  // a link that is not followed: the line that says so
  int error = 0;        // why the folder could not be reached (errno), else 0
  bool system = false;  // under /dev (but /dev/shm) or /proc: opened by its name, as it stands
};

// Walks path one name at a time from the working folder (or the root), as
// the system does when it opens the name, following each link met on the
// way, the last name's too with follow_last. But in a folder others than
// its owner may write (its group or others, sticky or not), a link owned by
// neither the runner nor the folder's owner is not followed (the rule the
// system keeps for sticky folders anyone may write to, where it keeps it,
// here for every folder others may write and every link on the way):
// refusal then names that link and its owner, and error is EACCES. A name
// under /dev or /proc (a stream or handle of the system, such as
// /dev/stdout) is not walked: system is set. /dev/shm, a file system
// everyone may write, is walked as any other.
WalkedName walk_path(const std::string& path, bool follow_last);

// Opens path as open(2) does with flags (and mode where it creates), every
// link on the way walked by walk_path: the descriptor, or -1 with errno set
// (EACCES for a link not followed, which refusal then names).
int open_walked(const std::string& path, int flags, mode_t mode, std::string& refusal);

// The name of the file at name in the folder held, for the calls that take
// only a path (extended attributes): through the process's own descriptor
// of the folder, so that it is that folder's file; spelled (the path as the
// walk spelled it) where the system shows no descriptors (/proc).
std::string name_in(const FolderHandle& folder, const std::string& name,
                    const std::string& spelled);

// The user's login name, or "user N" for a number the system has no name for.
std::string owner_name(uid_t uid);

}  // namespace halv
