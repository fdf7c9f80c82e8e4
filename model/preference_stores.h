// The user's preferences: which external programs the suite uses (editor,
// previewers, CAD package, report generator, image viewers, screen and area
// grabs, text print) and where the installation keeps its lists (example
// models, the defaults file, validation standards, the weather list) and its
// standard database and climate folders. SCANPREFS (config/preferences.h)
// reads them from the user's ".halvrc" or the installation's standard
// "halvrc".
//
// Texts are held trimmed, at most their field width (given with each
// field); the lists' file names and the standard folders, which the run
// only opens, are held whole.
// The rectangular area grab lives in GrabCommand (model/model_description.h)
// and the journal in JournalSettings (common/run_stores.h).
#pragma once

#include <string>
#include <vector>

#include "common/arrays.h"
#include "common/model_limits.h"

namespace halv {

inline constexpr int kPreferenceLabelWidth = 20;
inline constexpr int kShortToolWidth = 20;  // editor, CAD package, report generator, image viewer
inline constexpr int kToolWidth = 48;  // previewer, figure editor, graphing tool, folder browser
inline constexpr int kScreenDumpWidth = 60;
inline constexpr int kTextPrintWidth = 48;
inline constexpr int kCadFormatWidth = 5;
inline constexpr int kImageFormatWidth = 4;
inline constexpr int kMaxImageViewers = 5;
inline constexpr int kListFileWidth = kLongFileNameWidth;  // example models, defaults, weather
inline constexpr int kValidationFileWidth = 96;

// A link to an external program: its label and its command (or file).
struct PreferenceLink {
  std::string label;
  std::string command;
};

struct PreferenceToolsType {
  PreferenceToolsType();
  PreferenceLink editor{"word processor", "nano"};             // command 20
  PreferenceLink previewer{"document previewer", "GROFF -p"};  // command 48
  PreferenceLink figure{"diagram editor", "xfig"};             // command 48
  PreferenceLink graphing{"graphing tool", "xvgr"};            // command 48
  PreferenceLink folder_browser{"folder browser", "xfs"};      // command 48
  PreferenceLink cad{"CAD package", "vexcad"};                 // command 20
  std::string cad_format = "UNKN";                             // 5 characters
  PreferenceLink report{"No report generator", "UNKNOWN"};     // command 20
  // The screen dump command (60) and the text print file (48); the scan
  // composes their built-in values from the home folder.
  PreferenceLink screen_dump{"Appl window dump", "UNKNOWN"};
  PreferenceLink text_print{"Text dump", "UNKNOWN"};
  // The same two commands as the argument vectors they run with
  // (common/environment.h): the built-in ones keep the home folder's path
  // as one argument whatever characters it holds; a command given in the
  // preferences file is split into words as a command line.
  std::vector<std::string> screen_dump_words;
  std::vector<std::string> text_print_words;
  // Image viewers: format (4) and viewer command (20).
  int image_count = 1;
  Array1<std::string, kMaxImageViewers> image_format;
  Array1<std::string, kMaxImageViewers> image_viewer;
};
extern PreferenceToolsType PreferenceTools;

// A list of the installation: its label and its file.
struct PreferenceList {
  std::string label;
  std::string file;
};

struct PreferenceListsType {
  PreferenceList exemplars{"Standard exemplars", HALV_INSTALL_DIR "/training/exemplars"};  // 144
  PreferenceList defaults{"Standard defaults", HALV_INSTALL_DIR "/default"};               // 144
  PreferenceList validation{"Validation standards",
                            HALV_INSTALL_DIR "/validation/stds_list"};                  // 96
  PreferenceList weather{"Standard weather", HALV_INSTALL_DIR "/climate/climatelist"};  // 144
};
extern PreferenceListsType PreferenceLists;

// The installation's standard databases and climate folders, held whole:
// the run opens databases under them.
struct StandardFoldersType {
  std::string databases = HALV_INSTALL_DIR "/databases";
  std::string climate = HALV_INSTALL_DIR "/climate";
};
extern StandardFoldersType StandardFolders;

}  // namespace halv
