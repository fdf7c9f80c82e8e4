// Files that replace other files, and the two questions about what is at a
// name, for both programs: ventora links this file alone, so it needs nothing
// but the C++ and POSIX run time.
//
// A new file is written beside the file it replaces (a mkstemp name in the
// same folder) and takes its place whole, with the old file's owner, group,
// mode, ACL and other extended attributes. Where the new file may not have
// them, or where the old file has other names (hard links, which all keep
// sharing one content), the old file itself is written: before its first
// byte is touched its content is kept beside it under its name followed by
// kKeptSuffix and the space the new content needs is reserved, so that a
// full disk or a size limit fails with the file as it was, and a copy that
// fails puts the old content back. A file copied into or put back last is
// opened without following links, and only while it is still the file the
// run found or wrote (device and inode).
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <csignal>
#include <string>
#include <string_view>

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

// A file's earlier content is kept under its name followed by this.
inline constexpr std::string_view kKeptSuffix = ".halvetra-kept";
std::string kept_name(std::string_view file);

// A file's identity: its device and inode.
struct FileId {
  dev_t dev = 0;
  ino_t ino = 0;
  bool operator==(const FileId&) const = default;
};
FileId id_of(const struct stat& st);

// errno when a failed system call set it, else fallback: a failure always
// has a non-zero status.
int err_or(int fallback);

// Where a write to a name lands once every link on the way is followed.
struct WriteTarget {
  std::string file;     // the last name of the chain: a plain file, or none yet
  bool exists = false;  // a plain file is there
  bool direct = false;  // something to write to as it is (a device, a FIFO ...)
  struct stat st {};    // what is at file
  std::string refusal;  // a link that is not followed: the line that says so
};
// Follows the links at path one by one, as the system does when it opens the
// name, with the system's rule for a sticky folder anyone may write to: a
// link there whose owner is neither the runner nor the folder's owner is not
// followed (refusal then names it and its owner, and nothing is written).
// Names under /dev and /proc are written as they are.
WriteTarget follow_links(const std::string& path);

// The line for the user when the kept copy of file is there, left by a run
// that did not end (it may hold the file's only whole copy, so the file is
// not replaced until the user has looked at it); else empty.
std::string kept_copy_left(const std::string& file);

// The file a write to path replaces (follow_links), where it may be written:
// 0. Else EACCES for a link that is not followed, or EEXIST for a kept copy
// left beside the file by a run that did not end (one that ours, when
// given, says is this run's own does not count), with the line for the user
// in trouble. A target to write as it is (target.direct) has no kept copy.
int target_to_replace(const std::string& path, WriteTarget& target, std::string& trouble,
                      bool (*ours)(const std::string&) = nullptr);

// A new file being written beside the file it is to replace.
struct NewFile {
  std::string target;     // the file replaced, or the name of one to be made
  std::string scratch;    // the new file beside it
  int fd = -1;            // open on scratch, for reading and writing
  bool exists = false;    // an earlier file is at target
  bool in_place = false;  // the new content is to be copied into the earlier file
  mode_t mode = 0;        // the permissions the new file gets once written
  FileId earlier;         // the earlier file
};
// Makes the new file for the target that follow_links found. An earlier file
// the user may not write is refused (EACCES). The new file gets the earlier
// one's owner, group, ACL and other extended attributes now; where it may
// not, or where the earlier file has other names, it is to be written in
// place. 0, or the failure.
int make_new_file(const WriteTarget& target, NewFile& n);
// Gives the new file, written, its permissions; 0, or the failure.
int give_new_file_its_mode(const NewFile& n);
// Closes the new file, and removes it when it has not taken its target's
// place (removed names the scratch name still there).
void close_new_file(NewFile& n, bool remove);

// An earlier file's content kept aside while the run holds its replacement
// at its name.
struct KeptFile {
  std::string path;     // the file
  std::string aside;    // kept_name(path)
  FileId at_path;       // what the run left at path: its new file, or for a copy the file itself
  FileId aside_id;      // what is at aside: the earlier file itself, or the copy
  bool copied = false;  // a copy of the bytes of a file that was written in place
};

// Keeps a second name for the earlier file at n.target (or moves it aside
// where the file system has no second names) before the new file, whose
// identity is incoming, is renamed over it. 0, or the failure (trouble then
// holds a line for the user when the errno alone does not say it).
int keep_second_name(const NewFile& n, const FileId& incoming, KeptFile& kept,
                     std::string& trouble);
// Copies the new file's content into the earlier file (n.in_place), which
// keeps its owner, group, mode, ACL and links. When kept.aside is empty on
// entry, the earlier content is first kept in a copy beside it (made with
// O_EXCL, given the file's group, mode and ACL), which kept then describes
// and which the caller removes or keeps; otherwise the copy kept describes
// serves. Then max(old size, new size) is reserved, the new content is
// copied, and the file is cut to its new length. A copy that fails puts the
// kept content back. With open_fd, the file is left open there. 0, or the
// failure; trouble, when not empty, is a line for the user (a file that is
// no longer the one found, or one that could not be put back).
int write_in_place(const NewFile& n, KeptFile& kept, std::string& trouble, int* open_fd = nullptr);
// Puts the new file in its target's place (renamed over it, or copied into
// it), for a run that keeps nothing afterwards; 0, or the failure.
int put_new_file_in_place(const NewFile& n, std::string& trouble);
// Puts a kept earlier file back at its path, only while path still holds
// what the run left there; 0, or the failure, with the line for the user in
// trouble (the file, why, and where its earlier content stays).
int put_back_kept(const KeptFile& kept, std::string& trouble);
// Removes the kept name, while it still holds what the run kept there.
void drop_kept(const KeptFile& kept);

// Holds every stop signal (for_each_stop_signal) while a file is replaced,
// so that a signal cannot end the process half-way; came() tells whether one
// that is not ignored waits. The signals are let through again at the end.
class HeldStopSignals {
 public:
  HeldStopSignals();
  ~HeldStopSignals();
  HeldStopSignals(const HeldStopSignals&) = delete;
  HeldStopSignals& operator=(const HeldStopSignals&) = delete;
  bool came() const;

 private:
  sigset_t before_{};
};

// Writes content to path as one whole file, with the rules above: the new
// file takes the place of the earlier one only complete, a device or FIFO
// is written as it is (appended to), and a stop signal that comes before the
// new file is in its place drops it and then ends the process. 0, or the
// failure (EINTR for a stop signal); trouble, when not empty, is a line for
// the user.
int replace_whole_file(const std::string& path, std::string_view content, std::string& trouble);

}  // namespace halv
