// The lock a run that makes or upgrades a model holds on the model's folders
// for the whole run: a second run into the same model is refused at once,
// instead of writing over the first one's files and taking them away when
// it fails.
#pragma once

#include <string>

namespace halv {

enum class FolderLock {
  Held,         // the run holds the folder's lock (it may have held it already)
  Busy,         // another run holds it
  Unavailable,  // no folder there, or a file system without such locks
};

// Takes the lock on folder for the rest of the run, without waiting (flock,
// exclusive, on the folder itself; no file is added to it). With make, a
// folder that is not there is made first, and a failed stop removes it
// again. A run that cannot lock the folder (Unavailable) goes on as it
// would without the lock.
FolderLock lock_model_folder(const std::string& folder, bool make);

}  // namespace halv
