// Who may read or write the files the run makes: their mode bits and their
// access ACL (the POSIX ACL the system keeps in the attribute
// system.posix_acl_access), read and written here without a library, for
// both programs (ventora compiles this file with its own).
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace halv {

// A file's permissions: its mode bits (rwx for owner, group and others) and,
// where it has one, its access ACL in the system's form (empty: none).
struct Permissions {
  mode_t mode = 0;
  std::string acl;
};

// What open(name, O_CREAT, 0666) gives a new file in folder ("" for the
// working folder): the folder's default ACL as the system applies it, or
// without one the process's umask.
Permissions born_permissions(const std::string& folder);

// The access ACL of the file at path (a link is not followed); empty when
// it has none.
std::string access_acl_of(const std::string& path);

// Gives the file open on fd the permissions: the ACL (an ACL it has is
// taken away where the permissions have none) and the mode. 0, or the
// failure.
int give_permissions(int fd, const Permissions& permissions);

// The permissions of a read-only copy kept of a file (whose stat is st and
// access ACL acl) by a run that could give the copy the file's owner
// (owner_given) or at least its group (group_given), or neither: whoever
// could read the file may read the copy and nobody else, nobody may write
// it, and a file's owner who is not the copy's owner reads it through the
// ACL.
Permissions kept_copy_permissions(const struct stat& st, const std::string& acl, bool owner_given,
                                  bool group_given);

// Lets the user search the folder open on fd (open a name in it they know),
// not list or change it, through the folder's ACL; false where the file
// system keeps no ACLs.
bool let_search(int fd, uid_t user);

// Who may write a folder besides its owner (others at large aside): its
// group, where the group may write it, and the users and groups its access
// ACL names with write (as its mask lets them).
struct FolderWriters {
  bool group = false;
  std::vector<uid_t> users;
  std::vector<gid_t> groups;
};
// The writers of the folder whose stat is st and access ACL acl.
FolderWriters folder_writers(const struct stat& st, const std::string& acl);

// The permissions of a lock file made in the folder (whose stat is st) for
// those who may write it: read and write for its maker, for the folder's
// owner, for the folder's group where it writes (as the file's own group
// when group_given, else named) and for each named writer; nothing for
// others.
Permissions lock_file_permissions(const struct stat& st, const FolderWriters& writers,
                                  bool group_given);

// Leaves the folder open on fd to its owner alone: whatever ACL it took
// from the folder it was made in goes, and its mode is 0700. 0, or the
// failure.
int keep_folder_to_owner(int fd);

}  // namespace halv
