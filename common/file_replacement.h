// Files that replace other files, for both programs: ventora compiles this
// file (with file_permissions, paths and stop_signals) with its own sources,
// so it needs nothing but the C++ and POSIX run time.
//
// A new file is written beside the file it replaces (a mkstemp name in the
// same folder, which only the runner may read or write) and takes its place
// whole, with the old file's owner, group, mode (set-id bits aside), ACL and
// other extended attributes; a file new at its name gets exactly what
// open(name, O_CREAT, 0666) would give it there. It takes the place by an
// atomic exchange with the file found there, which is then looked at: one
// that is not the file the run set out to replace (another member's, put
// there meanwhile) goes back at once. Where the new file may not have the
// old one's owner, group or attributes, or where the old file has other
// names (hard links, which all keep sharing one content), the old file
// itself is written: before its first byte is touched its content is kept
// and the space the new content needs is reserved, so that a full disk or a
// size limit fails with the file as it was, and a copy that fails puts the
// old content back.
//
// What the run keeps of an earlier file lies in a kept folder of the run's
// own beside it (kKeptFolderPrefix and six letters, on the file's file
// system), made anew for the run, which only the runner may enter (the
// owner of a kept file may also open it there by its name): no name another
// user can make, swap or link is ever read, written or waited on. A copy
// is named there only once it is whole. Whatever is put back, or removed, is
// moved by an exchange or into the kept folder first and looked at there,
// so that a file put at its name meanwhile is never lost. Where the file
// system cannot exchange two names, what stands at the name is moved into
// the kept folder first and looked at there, and the new file is then put
// at the free name only while it is free (RENAME_NOREPLACE, or a second
// name, which the system refuses where a name is taken).
//
// Every name is reached one name at a time (walk_path), and what is done to
// a file is done in the folder the walk reached, held open: a link renamed
// in on the way meanwhile changes nothing.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <string_view>

#include "common/file_permissions.h"
#include "common/paths.h"

namespace halv {

// The names of the run's kept folders begin so.
inline constexpr std::string_view kKeptFolderPrefix = ".halvetra-kept.";

// A file's identity: its device and inode.
struct FileId {
  dev_t dev = 0;
  ino_t ino = 0;
  bool operator==(const FileId&) const = default;
};
FileId id_of(const struct stat& st);

// A file as it stood when the run looked: its identity, its change and
// modification times and its size. A file rewritten in place keeps its
// identity but not its state.
struct FileState {
  FileId id;
  struct timespec changed {};
  struct timespec modified {};
  off_t size = 0;
  bool operator==(const FileState& other) const;
  // The same file with the same content (a rename changes only the change
  // time).
  bool same_content(const FileState& other) const;
};
FileState state_of(const struct stat& st);

// errno when a failed system call set it, else fallback: a failure always
// has a non-zero status.
int err_or(int fallback);

// Where a write to a name lands once every link on the way is followed.
struct WriteTarget {
  std::string file;       // the path with every link followed spelled out: for lines
  FolderHandle folder;    // the folder that holds the file's name
  std::string name;       // that name: a plain file, or none yet
  bool exists = false;    // a plain file is there
  bool direct = false;    // something to write to as it is (a device, a FIFO ...)
  struct stat st {};      // what is at the name
  std::string refusal;    // a link that is not followed: the line that says so
  std::string leftovers;  // lines naming earlier copies of file kept by runs that did not end
  int error = 0;          // the folder cannot be reached (errno), else 0
};
// Follows the links at path, on the way and at its last name, as the system
// does when it opens the name (walk_path): a link in a folder others may
// write, owned by neither the runner nor the folder's owner, is not followed
// (refusal then names it and its owner, and nothing is written). Names
// under /dev and /proc are written as they are (direct, no folder held).
WriteTarget follow_links(const std::string& path);

// The file a write to path replaces (follow_links), where it may be written:
// 0, with target.leftovers naming the earlier copies of it that runs which
// did not end (killed) left in their kept folders beside it. Else EACCES
// for a link that is not followed, with the line for the user in trouble. A
// target to write as it is (target.direct) has no copies.
int target_to_replace(const std::string& path, WriteTarget& target, std::string& trouble);

// A new file being written beside the file it is to replace.
struct NewFile {
  std::string target;        // the file replaced, or the name of one to be made
  std::string scratch;       // the new file beside it
  FolderHandle folder;       // the folder that holds both
  std::string name;          // the target's name there
  std::string scratch_name;  // the new file's name there
  int fd = -1;               // open on scratch, for reading and writing
  bool exists = false;       // an earlier file is at target
  bool in_place = false;     // the new content is to be copied into the earlier file
  Permissions permissions;   // what the new file gets once written
  FileId earlier;            // the earlier file
};
// Makes the new file for the target that follow_links found. An earlier file
// the user may not write is refused (EACCES). The new file gets the earlier
// one's owner, group and extended attributes now (its ACL and mode once
// written); where it may not, or where the earlier file has other names, it
// is to be written in place. 0, or the failure.
int make_new_file(const WriteTarget& target, NewFile& n);
// Gives the new file, written, its permissions; 0, or the failure.
int give_new_file_its_mode(const NewFile& n);
// Closes the new file, and removes it when it has not taken its target's
// place (while the scratch name still holds it).
void close_new_file(NewFile& n, bool remove);

// An earlier file's content kept aside while the run holds its replacement
// at its name.
struct KeptFile {
  std::string path;     // the file
  std::string aside;    // where its earlier content is, for the lines
  int folder = -1;      // the kept folder that holds it (an index of this run's)
  std::string name;     // its name there
  std::string at_name;  // the file's own name, in the folder the kept folder lies in
  FileState at_path;    // what the run left at path: its new file, or for a copy the file itself
  FileId aside_id;      // what the kept folder holds: the earlier file itself, or the copy
  bool copied = false;  // a copy of the bytes of a file that was written in place
};

// Puts the new file n, written whole, in its target's place by name: into a
// free place only while it is free, or by an exchange with the earlier file
// n.earlier, which is undone when what came out is not that file. With
// kept, the earlier file is first kept in the run's kept folder beside it
// (kept then describes it). placed is the new file as it stands in its
// place. 0, or the failure, with the line for the user in trouble.
int rename_into_place(const NewFile& n, KeptFile* kept, FileState& placed, std::string& trouble);
// Copies the new file's content into the earlier file (n.in_place), which
// keeps its owner, group, mode, ACL and links (its set-id bits go). When
// kept.name is empty on entry, the earlier content is first kept in a copy
// in the run's kept folder (whole before it is named there, readable by
// whoever could read the file), which kept then describes and which the
// caller drops or keeps; otherwise the copy kept describes serves. Then
// max(old size, new size) is reserved, the new content is copied, and the
// file is cut to its new length; kept.at_path is then the file as written.
// A copy that fails puts the kept content back. With open_fd, the file is
// left open there. 0, or the failure; trouble, when not empty, is a line
// for the user (a file that is no longer the one found, or one that could
// not be put back).
int write_in_place(const NewFile& n, KeptFile& kept, std::string& trouble, int* open_fd = nullptr);
// Puts the new file in its target's place (renamed into it, or copied into
// it), for a run that keeps nothing afterwards; 0, or the failure.
int put_new_file_in_place(const NewFile& n, std::string& trouble);
// Puts a kept earlier file back at its path, only while path still holds
// what the run left there, as it left it; 0, or the failure, with the line
// for the user in trouble (the file, why, and where its earlier content
// stays).
int put_back_kept(const KeptFile& kept, std::string& trouble);
// Removes the kept copy, while it is still the one the run kept.
void drop_kept(const KeptFile& kept);
// Removes the file at path while it is still as the run left it (state);
// a file put at the name since stays, and one changed meanwhile stays with
// a line for the user in trouble. 0, or the failure.
int remove_run_file(const std::string& path, const FileState& state, std::string& trouble);
// The run's kept folders as it ends: those it no longer needs are removed,
// and those that still hold earlier content stay where the lines said.
void close_kept_folders();

// Calls each(line) for every line of lines (lines for the user, joined by
// newlines, as trouble holds them).
template <class Each>
void for_each_line(std::string_view lines, Each each) {
  for (std::size_t from = 0; from < lines.size();) {
    const std::size_t end = std::min(lines.find('\n', from), lines.size());
    each(lines.substr(from, end - from));
    from = end + 1;
  }
}

// Writes content to path as one whole file, with the rules above: the new
// file takes the place of the earlier one only complete, a device or FIFO
// is written as it is (appended to), and a stop signal that comes before the
// new file is in its place drops it and then ends the process. 0, or the
// failure (EINTR for a stop signal); trouble, when not empty, holds lines
// for the user, one a line.
int replace_whole_file(const std::string& path, std::string_view content, std::string& trouble);

}  // namespace halv
