// The lock a run that makes or upgrades a model holds on the model's folders
// for the whole run: a second run into the same model is refused at once,
// instead of writing over the first one's files and taking them away when
// it fails. Only those who may write the model can hold it: it is a write
// lock on a lock file that the run opens for writing in the folder.
#pragma once

#include <cstddef>
#include <string>

namespace halv {

enum class FolderLock {
  Held,         // the run holds the folder's lock (it may have held it already)
  Busy,         // another run holds it
  Unavailable,  // no folder there, no lock file the run may write, or no such locks
};

// The lock file in a model's folder.
inline constexpr const char* kLockFileName = ".halvetra-lock";

// Takes the lock on folder for the rest of the run, without waiting: a write
// lock (fcntl, on the open file) on the folder's lock file, which the run
// makes when it is not there (with the folder's group, and for its group
// too only where the group may write the folder; never for others). With
// make, a folder that is not there is made first, and a failed stop removes
// it again. A run that cannot lock the folder (Unavailable) goes on as it
// would without the lock.
FolderLock lock_model_folder(const std::string& folder, bool make);

// The locks the run holds, in the order taken.
std::size_t model_locks_held();
// Releases the locks taken after the first since: each lock file goes while
// it is the one locked, then its lock.
void release_model_locks(std::size_t since);

}  // namespace halv
