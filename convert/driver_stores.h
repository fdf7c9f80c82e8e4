// Stores that morphel's driver fills at start-up and the common layer reads.
#pragma once

#include <string>

#include "common/arrays.h"

namespace halv {

inline constexpr int kSessionLogOffset = 927;  // session log at base unit + 927

struct TerminalChannelsType {
  int output = 6;    // every feedback line, message, prompt and menu
  int input = 5;     // every answer, one line at a time
  int log = 15 + kSessionLogOffset;  // the session log
};
extern TerminalChannelsType TerminalChannels;

struct BaseFileUnitType {
  int unit = 15;  // model files are opened at fixed offsets above it
};
extern BaseFileUnitType BaseFileUnit;

struct ConverterUnitsType {
  int input = 1;
  int output = 2;
  int html = 3;
};
extern ConverterUnitsType ConverterUnits;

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

}  // namespace halv
