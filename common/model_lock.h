// The lock a run that makes or upgrades a model holds on the model's folders
// for the whole run: a second run into the same model is refused at once,
// instead of writing over the first one's files and taking them away when
// it fails. Those who may write the model, and only they, can hold it: it
// is a write lock on a lock file that the run opens for writing in the
// folder, and that is made for every writer of the folder.
#pragma once

#include <cstddef>
#include <string>

namespace halv {

enum class FolderLock {
  Held,         // the run holds the folder's lock (it may have held it already)
  Busy,         // another run holds it
  Refused,      // the run may not use the folder or its lock name: the line says why
  Unavailable,  // no folder there, one the run may not write, or no such locks there
};

// The lock file in a model's folder.
inline constexpr const char* kLockFileName = ".halvetra-lock";

// Takes the lock on folder for the rest of the run, without waiting: a write
// lock (fcntl, on the open file) on the folder's lock file. The folder is
// reached as every name the run opens (a link on the way not followed
// where the link rule says so: Refused). A lock file that is not there is
// made, for the runner, the folder's owner, its group where the group may
// write it, and the writers its ACL names; never for others. A lock name
// that is not a plain file of the runner's, of the folder's owner or of
// one of those writers, or that the run may not open for writing though it
// may write the folder, is Refused, and so is a lock file that cannot be
// made there; trouble then holds the line that names it, its owner and
// what to do. With make, a folder that is not there is made first (and a
// failed stop removes it again), and one that is there but is neither the
// runner's nor root's is Refused, as its making would have been. A run
// that may not write the folder (Unavailable) goes on as it would without
// the lock, and so does one on a file system that has no such locks.
FolderLock lock_model_folder(const std::string& folder, bool make, std::string& trouble);

// The locks the run holds, in the order taken.
std::size_t model_locks_held();
// Releases the locks taken after the first since: each lock file goes while
// it is the one locked, then its lock.
void release_model_locks(std::size_t since);

}  // namespace halv
