// Folder listing: the entries of one folder that belong to a model-file kind,
// kept in BrowseList for the file browser and the model picker. Messages of
// these routines go to the error channel (unit 0), not to the feedback.
//
// Kind keywords and the entries they list (the text anywhere in the name,
// case as written): "dir" folders; "fil" every entry that is not a folder;
// "cfg" ".cfg"; "ctl" ".ctl"; "afn" ".afn"; "gnf" ".gnf"; "res" ".res";
// "mfr" ".mfr"; "geo" ".geo"; "opr" ".opr"; "obs" ".obs"; "vwf" ".vwf";
// "tmc" ".tmc"; "shd" ".shd"; "cgc" ".cgc"; "bsm" ".bsm"; "htc" ".hcc" or
// ".htc"; "con" ".con"; "gdb" ".gdb"; "gda" ".gdba"; "dba" ".a" or ".dba";
// "xbm" ".XBM" or ".xbm"; "gif" ".GIF" or ".gif"; "ipv" ".IPV" or ".ipv";
// "rep" ".rep"; "qac" ".contents"; "jsn" ".json"; "zip" ".zip". Any other
// keyword lists nothing. "." and ".." are never listed.
#pragma once

#include <string>
#include <string_view>

#include "common/arrays.h"

namespace halv {

inline constexpr int kBrowseListSize = 400;  // entries of one listing
inline constexpr int kBrowseNameWidth = 72;  // name kept per entry
inline constexpr int kBrowseWorkWidth = 96;  // longest name length counted

// Kind codes of the entries.
inline constexpr int kBrowseOther = 0;
inline constexpr int kBrowseFolder = 1;  // added with the letter "D"
inline constexpr int kBrowseLink = 2;    // added with the letter "L"

// The latest listing: every listing empties it first.
struct BrowseListType {
  int count = 0;  // 0..400
  Array1<int, kBrowseListSize> kind;
  Array1<int, kBrowseListSize> length;        // trimmed length as added, up to 96
  Array1<std::string, kBrowseListSize> name;  // first 72 characters
};
extern BrowseListType BrowseList;

// Empties BrowseList.
void BRWCLEAR();

// Appends one entry: the name from its first non-blank character up to the
// first control character; kind from the letter ("D" folder, "L" link, else
// other). Callers add at most 400 entries after BRWCLEAR.
void BRWADD(std::string_view letter, std::string_view name);

// Lists the folder's entries of the kind into BrowseList (at most 400, later
// matches ignored); count is the number listed. A folder that is missing, is
// not a folder or cannot be read gives a message on the error channel, an
// empty list and count 0.
void getfileslist(std::string_view folder, std::string_view keyword, int& count);

// The same listing, also returned in names (each cut to its first 72
// characters and to width, the caller's name width) and lengths (each
// name's whole length), both cleared first. Writes one line per name
// ("NAME has width LENGTH POSITION", positions from 0) on the error channel.
void getfilesarray(std::string_view folder, std::string_view keyword,
                   Array1<std::string, kBrowseListSize>& names, int width,
                   Array1<int, kBrowseListSize>& lengths, int& count);

// Whether path is a folder (is_folder 1, else 0) and whether the user may not
// write to it (not_writable 1, else 0), as the system judges the process's
// real user and groups. A path that cannot be examined: a message on the
// error channel, is_folder -1, not_writable 1, status 1; else status 0.
void pathaccess(int& is_folder, int& not_writable, int& status, std::string_view path);

}  // namespace halv
