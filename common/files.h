// File units, paths and opening.
//
// Every model file, database and report is read or written on a numbered unit
// (common/units.h) that its reader opens and closes through these routines.
// Model file names are relative to the folder of the model configuration file
// (`ModelFolder`) unless they begin with '/'. A name whose first two
// characters are blank, or which begins with "UNKN" or "unkn", is unset and is
// never opened.
//
// Statuses: -301 a missing, blank or unset name; -300 a file that exists where
// a new one is required; -400 an "UNKNOWN" name given to the general opener; 1
// a refused request; a positive input/output status (an errno value) for an
// open the system refused. `OPENSEQ` and `OPENDAF` write their status only when
// the open is refused or fails, so callers set it to 0 before the call.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "common/model_limits.h"

namespace halv {

// True for a name that must never be opened: blank in its first two
// characters, or beginning with "UNKN" or "unkn".
bool file_name_unset(std::string_view name);

// Closes the unit if it is open; status 0. Unit 0 (the error channel) is
// refused with a warning and status 1.
void FREEUNIT(int unit, int& ier);
// As FREEUNIT, and deletes the file of an open unit after closing it.
void DELUNIT(int unit, int& ier);

// Build queries: this build runs on a Unix-like system.
void ONUNIX(int& flag);     // sets flag to 1
void ONWINDOWS(int& flag);  // sets flag to 0

// Full name of a model file name, kept whole however long (it is only used
// to open the file): the trimmed `ModelFolder` put in front of a relative
// name (status 1), or the name itself (status 0) when the model folder is
// "./" or blank or the name begins with '/'. A Windows drive name
// ("C:\models\zone.geo") is turned into a Unix one ("/usr/models/zone.geo"),
// in the caller's name too, with two warning lines.
void addpath(std::string& name, std::string& fullname, int& ier);

// Existence modes of OPENSEQ and OPENDAF:
//   0 must exist (else -301, silently)   1 must exist (else warning, -301)
//   2 must not exist (else warning, -300; created)
//   3 opened when it exists, else created
//   4 created when missing; when it exists the user is asked whether to
//     overwrite it, or for another name
//   any other: status 1, nothing opened.

// Opens a sequential formatted text file. The mode-4 dialogue may replace the
// caller's name (when the user keeps a revised name), and addpath may convert
// a drive name in it.
void OPENSEQ(int unit, std::string& name, int mode, int& ier);

// Opens a sequential formatted text file that is to replace the file of that
// name, by the existence modes of OPENSEQ (0 and 1: only an existing file is
// replaced; 4 asks before an existing file is replaced): the unit is opened
// on a new file beside it (open_unit_replacing), so that the old file stays
// whole until CLOSESEQREPLACE puts the new one in its place. Status as
// OPENSEQ.
void OPENSEQREPLACE(int unit, std::string& name, int mode, int& ier);
// OPENSEQREPLACE for a direct-access unformatted file, records as OPENDAF.
// Both ask first before they replace a file that was there before the run
// where the run asks so (run_files.h: ask_before_replacing_earlier_files).
void OPENDAFREPLACE(int unit, std::string& name, int record_width, int mode, int& ier);
// Closes a unit opened by OPENSEQREPLACE or OPENDAFREPLACE. With keep the new
// file is put in place of the old one when every write to it succeeded;
// otherwise (status 1, with a warning naming the file) and without keep the
// new file is removed and the old one stays as it was. Any other unit is
// only closed (status 1 with the warning when a write to it failed).
void CLOSESEQREPLACE(int unit, bool keep, int& ier);
// The question of existence mode 4 without opening anything, for a writer
// that writes a new file beside the old one: when the file (completed with
// addpath) exists the user is asked whether to replace it, and otherwise for
// another name, which the user may keep as the caller's name. fullname is
// the full name chosen.
void choose_replaced_file(std::string& name, std::string& fullname, int& ier);

// Opens a direct-access unformatted file with records of 4 x record_width
// bytes (the width counts 4-byte words). The caller's name is changed only by
// addpath's drive-name conversion.
void OPENDAF(int unit, std::string& name, int record_width, int mode, int& ier);

// The general opener: the name is used unchanged (no model folder). Access
// codes: 0..4 sequential formatted; 5..8 sequential unformatted; 9, 10 nothing
// is opened; above 10 direct formatted with 4 x (code - 10) characters per
// record (code is reduced by 10); below 0 direct unformatted with 4 x (-code)
// bytes per record (code is made positive). Modes: 0 or less must exist
// silently, 1 must exist with a message, 2 must not exist, 3 and more either.
// Status 0 when an existing file was opened, 1 when it was created, -400 for a
// blank or "UNKNOWN" name, -301, -300, or the input/output status of a failed
// open.
void OPENGEN(int unit, int& ier, int& code, int mode, std::string_view name);
// The general opener for direct access by record width: 0 gives 512-byte
// unformatted records, w > 0 unformatted records of 4 x w bytes, w < 0
// formatted records of 4 x (-w) characters. The caller's width is not changed.
void OPENGENR(int unit, int& ier, int record_width, int mode, std::string_view name);

// Shows a name whole on the channel, in lines of at most 100 characters that
// join back to it, each ending after a '/' where it holds one.
void show_whole_name(int channel, std::string_view name);
// A name that must go into a field of `width` characters and does not fit
// (a name that is only opened never has to): shows the line naming what it
// is and the field's width, then the whole name (show_whole_name), and
// returns true. False, without a word, for a name that fits.
bool report_long_name(std::string_view what, std::string_view name, int width);
// report_long_name, and a name that does not fit ends the run: the token
// line "morphel_error file_name_too_long", then the program's stop for a
// failed run, or stop_text where one is given (a reader that may run before
// the program has set its stop for a failed run).
void refuse_long_file_name(std::string_view what, std::string_view name, int width,
                           std::string_view stop_text = {});

// Why a file the run is to write at full_name (a full name: absolute, or
// relative to the working folder) may not be written there, or empty when
// it may: "outside the model" for a name outside the model's folder tree
// (the parent of the configuration's folder, `ModelFolder`), by the name
// itself or through a link among its folders; "a link" for a link at the
// name; "not a plain file" for anything there but a plain file. inside, when
// given, runs once the name is found inside the tree, before its folders are
// followed.
std::string outside_model_reason(const std::string& full_name,
                                 const std::function<void()>& inside = {});

// The end a message about a file that could not be opened or written gives
// the system's reason for the failure (an errno status): " (Permission
// denied)", " (Read-only file system)". Empty for a status that is no system
// error, for a file that is missing or is a folder, which the messages say
// by themselves, and for one that is no longer the file the run set out to
// write (ESTALE), which the file layer has said.
std::string system_reason(int status);

// The end of a message about a file that could not be opened: the system's
// reason as system_reason gives it, and for a file or folder that is missing
// or a folder where a file is meant, the commonest first failures, their
// reason too: " (No such file or directory)", " (Is a directory)".
std::string open_failure_reason(int status);

// Whether the model file exists (false for an unset name); the whole name,
// completed with addpath, is looked at.
void FEXISTS(std::string_view name, bool& exists);

// Splits a full name at its last '/' (a '/' in the last position does not
// count): folder with its '/', cut to folder_width, and file name; a name
// without '/' gives folder "./". A file part longer than file_width is cut to
// it and reported.
void fdroot(std::string_view fullname, std::string& folder, std::string& file,
            int folder_width = kFileNameWidth, int file_width = kFileNameWidth);

// The part of the name from its last '/' on, the '/' included, cut to
// part_width; a name without '/' gives the whole trimmed name.
void FILEPART(std::string_view fullname, std::string& part, int part_width = kFileNameWidth);

// Shows a text file on the terminal, one line of at most 124 characters at a
// time, then "LISTAS: end of file reached!", and frees the unit.
void LISTAS(int unit, std::string_view name, int& ier);

}  // namespace halv
