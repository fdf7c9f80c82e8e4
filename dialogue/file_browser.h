// File browser: the files of one model-file kind in one of the model's
// folders or a folder of the installation, listed, counted or offered for
// picking.
//
// Folder keywords (where): "cfg" the model's folder; "dbs", "tmp", "zon",
// "net", "ctl", "msc", "img", "rad", "doc" the model's folders; "usr" the
// home folder; "pat", "clm", "dbm" the installation's training patterns,
// climate and databases folders. Kinds (what) are the folder listing's
// keywords, plus "msc", "hva" and "dbb", which have headings but list
// nothing.
#pragma once

#include <string>
#include <string_view>

#include "common/arrays.h"
#include "dialogue/folder_listing.h"

namespace halv {

inline constexpr int kBrowseFullPathWidth = 84;
inline constexpr int kBrowseRelativePathWidth = 60;
inline constexpr int kBrowseHeadingWidth = 248;
inline constexpr int kBrowseDisplayWidth = 70;

// Shows the names of BrowseList, sorted, after a blank line and the heading:
// layout "l" one name a line (names of one character or none left out), "p"
// packed into lines of at most 96 characters. Nothing with an empty list.
void SHOWFILELIST(std::string_view heading, std::string_view layout);

// action (first character): "b" pick one, "l" list one a line, "p" list
// packed, "?" count only; any other character shows only the heading.
// name: in, the current file name; out after a pick, the relative path, the
// separator and the picked name (72 characters); file: the picked name.
// found: the number of entries listed ("l", "p", "?"). status 0, or 2 when a
// path does not fit or, for "b", when no entry matches.
void browsefilelist(std::string_view action, std::string_view where, std::string_view what,
                    std::string& name, std::string& file, int& found, int& status);

// As browsefilelist, with several picks: paths(j) and files(j) for pick j,
// count the number listed or picked.
void browsefilelistmul(std::string_view action, std::string_view where, std::string_view what,
                       Array1<std::string, kBrowseListSize>& paths,
                       Array1<std::string, kBrowseListSize>& files, int& count, int& status);

}  // namespace halv
