// Model-wide stores of the model configuration and the installation
// defaults. The configuration reader, the preferences reader and the defaults
// reader fill them; the rest of the program reads them.
#pragma once

#include <string>

#include "common/arrays.h"
#include "common/model_limits.h"

namespace halv {

inline constexpr int kMaxZoneGroups = 32;
inline constexpr int kMaxGroupMembers = 40;

struct ModelSizeType {
  int zones = 0;        // 0..82
  int connections = 0;  // 0..3300
};
extern ModelSizeType ModelSize;

struct ZoneGroupsType {
  int count = 0;                                  // 0..32
  Array1<std::string, kMaxZoneGroups> name;       // 16 characters
  Array1<int, kMaxZoneGroups> members;            // member count
  Array2<int, kMaxZoneGroups, kMaxGroupMembers> zone;  // member zone indices
};
extern ZoneGroupsType ZoneGroups;

// The model's nine folders, relative to the model's folder (24 characters).
struct ModelFoldersType {
  std::string zones = "./";
  std::string networks = "./";
  std::string controls = "./";
  std::string images = "./";
  std::string radiance = "./";
  std::string documents = "./";
  std::string databases = "./";
  std::string misc = "./";
  std::string temporary = "./";
};
extern ModelFoldersType ModelFolders;

// The installation folder (60 characters).
struct InstallFolderType {
  std::string folder = HALV_INSTALL_DIR;
};
extern InstallFolderType InstallFolder;

struct ModelConfigFileType {
  int unit = 0;          // unit of the configuration writer
  std::string root;      // model root name, 32 characters
  std::string name;      // configuration file name without its folder, 72
};
extern ModelConfigFileType ModelConfigFile;

// Not 0: exports propose their file in the home folder. Nothing sets it.
struct ModelReadOnlyFlagType {
  int flag = 0;
};
extern ModelReadOnlyFlagType ModelReadOnlyFlag;

// The rectangular screen-area grab command of the preferences.
struct GrabCommandType {
  std::string label;              // 20 characters
  std::string command = "UNKNOWN";  // 48 characters
};
extern GrabCommandType GrabCommand;

struct JournalSettingsType {
  int on = 0;          // 1 when the preferences turn the journal on
  int unit = 0;        // no operation sets it
  std::string label;   // 20 characters
  std::string file;    // 72 characters
};
extern JournalSettingsType JournalSettings;

}  // namespace halv
