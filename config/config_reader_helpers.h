// Small helpers that dialogues and writers use around the model
// configuration: zone file name questions, surface and zone labels, zone
// lists and the splitting of a configuration path.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "sidefiles/hooks.h"

namespace halv {

// The folder in which the user started work (84 characters) with its
// trimmed length; nothing in this program sets it.
struct WorkingFolderType {
  std::string folder;
  int length = 0;
};
extern WorkingFolderType WorkingFolder;

// The configuration folder relative to WorkingFolder (72 characters), "!"
// when the two are the same, with its trimmed length.
struct ConfigFolderFromWorkingType {
  std::string folder;
  int length = 0;
};
extern ConfigFolderFromWorkingType ConfigFolderFromWorking;

// Asks for one of a zone's files, proposing "../zones/<zone name><ext>"
// (zone -1: "../zones/ground<ext>"; no zone: "file_name") when the name is
// blank, full or unset.
void ZONEFILEASK(int zone, std::string& file_name, std::string_view description,
                 std::string_view extension, int help_lines, int& status);

// Three labels "surface:zone" of at most 28, 20 and 16 characters.
void SURFZONELABEL(int zone, int surface, std::string& label28, std::string& label20,
                   std::string& label16);

// ZARLIST, the zone list line of the listings, is declared in
// sidefiles/hooks.h (included here), beside the listings that call it.

// Shows the layers of the construction of surface `surface` of zone `zone`
// and asks at which node a special material sits: layer j offers the nodes
// 2j-1 to 2j+1. status 1 when the surface has no known construction or the
// node question is cancelled; leaving the menu changes nothing.
void LAYERNODEPICK(int zone, int surface, int& layer, int& node, int& status);

// Lists the configuration files of folder (84 characters) and lets the user
// pick one: file_name receives it with its path (144 characters). status 0,
// 1 when the path does not fit, -1 when nothing was picked, -2 when the
// folder holds no configuration file (file_name "UNKNOWN" for -1 and -2).
void MODELPICK(std::string_view folder, std::string& file_name, int& status);

// Splits a path into its folder (with its trailing separator, or "./") and
// its file, and records where the folder lies relative to WorkingFolder.
void fdpwdtocfg(std::string_view text, std::string& folder, std::string& file,
                int folder_width = 72, int file_width = 72);

}  // namespace halv
