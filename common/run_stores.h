// Run-wide stores: filled at start-up by the driver and read by every
// subsystem (terminal channels, folders, database flags and units, the
// overwrite setting, the terminal mode).
#pragma once

#include <string>

#include "common/arrays.h"

namespace halv {

inline constexpr int kSessionLogOffset = 927;  // session log at base unit + 927

struct TerminalChannelsType {
  int output = 6;                    // every feedback line, message, prompt and menu
  int input = 5;                     // every answer, one line at a time
  int log = 15 + kSessionLogOffset;  // the session log
};
extern TerminalChannelsType TerminalChannels;

struct BaseFileUnitType {
  int unit = 15;  // model files are opened at fixed offsets above it
};
extern BaseFileUnitType BaseFileUnit;

struct ApplicationCodeType {
  std::string code = "morphel";  // 12 characters
};
extern ApplicationCodeType ApplicationCode;

// The code by which the help-text loader chooses its help file.
struct HelpApplicationNameType {
  std::string name = "morphel";  // 24 characters
};
extern HelpApplicationNameType HelpApplicationName;

struct HomeFolderType {
  std::string folder = "./";  // 72 characters; then HOME
};
extern HomeFolderType HomeFolder;

// Folder of the model configuration file, with its trailing separator.
struct ModelFolderType {
  std::string folder = "./";  // 72 characters
};
extern ModelFolderType ModelFolder;

struct ReportPrecisionType {
  int digits = 3;  // significant figures of the geometry summaries
};
extern ReportPrecisionType ReportPrecision;

// Which model data and databases have been loaded.
struct DatabaseStatusFlagsType {
  int configDefined = 0;
  int mlcLoaded = 0;
  int materialsLoaded = 0;
  int fourth = 0;  // cleared by the driver, read by nothing
  int opticsLoaded = 0;
  int cfcLoaded = 0;
};
extern DatabaseStatusFlagsType DatabaseStatusFlags;

struct DatabaseUnitsType {
  int optics = 17;
  int plant_components = 0;
  int zone_files = 0;
  int materials = 16;
  int mlc = 15;
  int climate = 0;
  int cfc = 0;
};
extern DatabaseUnitsType DatabaseUnits;

// 1: writers replace their file without asking; 0: they ask first.
struct OverwriteSilentlyType {
  int flag = 0;
};
extern OverwriteSilentlyType OverwriteSilently;

// The journal of the session, as the preferences set it.
struct JournalSettingsType {
  int on = 0;         // 1 when the preferences turn the journal on
  int unit = 0;       // no operation sets it
  std::string label;  // the journal word of the preferences, 20 characters
  std::string file;   // 72 characters
};
extern JournalSettingsType JournalSettings;

// 1 when the reporting extensions were requested on the suite's command line.
struct QuorvActiveFlagType {
  int flag = 0;
};
extern QuorvActiveFlagType QuorvActiveFlag;

int QUORVACT();

inline constexpr int kScriptMode = -6;
inline constexpr int kPagedTextMode = -2;
inline constexpr int kTextMode = -1;
inline constexpr int kGraphicMode = 8;
inline constexpr int kTextPageLength = 30;  // page length after SETTERM

// mode: 0 until SETTERM sets it, then -6 script, -2 text with page control,
// -1 text (8 graphic, which this build does not offer). The driver starts
// the page at 20 lines.
struct TerminalModeType {
  int mode = 0;
  int lines_left = 20;
  int page_length = 20;
};
extern TerminalModeType TerminalMode;

}  // namespace halv
