// The run's ledger: the files and folders it made, the earlier files it keeps
// while their replacements stand, and whether it asks before it replaces a
// file that was there before it.
//
// A failed run takes its files back by this ledger (program_stop.h:
// undo_failed_run): what it made is removed, what it kept is put back. A run
// that ends well drops the files it kept. Only what is still the run's own,
// as the run left it (the same device and inode, change time and size), is
// ever removed or put back.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/file_replacement.h"

namespace halv {

// A file the run has made, the one at that name now (its device and inode
// are noted; called again once the run has put a new file of its own
// there): a failed stop removes it, so that nothing is left to look like a
// result of the run (files it was writing to replace others are dropped,
// the others left as they were). What another run has put at that name
// since is not the run's and stays.
void remove_on_failed_stop(std::string_view file);
// Whether the file or folder at path is one the run has made and is still
// the one it made (a failed stop would remove it).
bool made_by_run(std::string_view path);
// A folder the run has made, noted as a file is: a failed stop removes it
// once the files the run made in it are gone (a folder that still holds
// anything stays).
void remove_folder_on_failed_stop(std::string_view folder);
// Why what was found at path (name in the folder held), where the run set
// out to make a folder, may not serve as that folder, as its making would
// have been refused: it is another user's (neither the runner's nor
// root's), or no folder, or a link in a folder the run did not make and
// the runner does not own. Empty when it serves.
std::string found_folder_refusal(const FolderHandle& folder, const std::string& name,
                                 const std::string& path);

// While on, a file that was there before the run and that a new file
// replaces is kept in the run's kept folder beside it (file_replacement.h)
// until the run ends: a failed stop puts it back as it was, a normal stop
// drops it. Off until a road turns it on.
void keep_replaced_files(bool on);
// Whether the run is to keep the earlier file at path when it is replaced
// (it keeps files, did not make that one and has not kept it already).
bool keeps_earlier_file(const std::string& path);
// Whether the file at path is one the run left where it keeps the earlier
// file of that name.
bool kept_by_run(const std::string& path);
// The earlier content the run keeps of the file it left where file (an
// identity) stands; false when it keeps none.
bool kept_copy_of(const FileId& file, KeptFile& kept);
// Takes an earlier file (its second name, or the copy write_in_place made
// of a file's earlier content) into the files the run keeps.
void keep_earlier_content(const KeptFile& kept);
// Notes that the file the run left where before stood is now as now (a
// new file of its own in its place, or the same file written again): a
// failed stop takes that one for the run's own.
void note_replaced(const FileId& before, const FileState& now);
// Notes that the run has written the file at path again itself (a unit
// opened on it is closed).
void note_written(const std::string& path);
// Says the lines (one a line) about a file the run could not replace or
// put back, or about earlier copies left beside it, on the output channel,
// where they come before the run's token line.
void tell_file_trouble(std::string_view line);

// Where the run's files stand; undo_run_files takes the run back there (the
// files kept since put back, the files made since removed while they are as
// the run left them, the model locks taken since released, then the folders
// made since), as a failed stop takes it back to its start.
struct RunFilesMark {
  std::size_t made = 0;
  std::size_t folders = 0;
  std::size_t kept = 0;
  std::size_t locks = 0;
};
RunFilesMark run_files_mark();
void undo_run_files(const RunFilesMark& since);
// The ledger's end with the run's: a run that ended well drops the earlier
// files it kept; either way its model locks are released, its kept folders
// closed, and the ledger starts empty again.
void close_run_files(bool ended_well);

// While on, the openers that write a new file beside an old one
// (files.h: OPENSEQREPLACE, OPENDAFREPLACE) ask before they replace a file
// that was there before the run, whatever the existence mode, the first time
// the run would replace it; a no leaves the file as it is and fails the open
// (status -300). Off until a road turns it on.
void ask_before_replacing_earlier_files(bool on);
// Whether the user is to be asked before the file at fullname is replaced:
// the run asks, did not make the file, has not been told yes for it, and
// something is at the name.
bool asks_before_replacing(const std::string& fullname);
// Notes the user's yes to replacing fullname: the run does not ask again.
void agree_to_replace(const std::string& fullname);

}  // namespace halv
