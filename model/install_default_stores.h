// The installation's defaults: the standard databases, the example model
// files and the construction sets that new models are offered. READDEFLTS
// (config/install_defaults.h) sets them to their built-in names and then
// reads the defaults file over them.
//
// Names are held trimmed and whole, however long: the run opens the files by
// them, and the configuration writer refuses a database name longer than the
// model's 144-character field. The widths given with the fields are those
// of the installation's own names. The installation folder itself is
// InstallFolder (model/model_description.h).
#pragma once

#include <string>

#include "common/arrays.h"
#include "common/model_limits.h"

namespace halv {

// The installation's standard databases.
struct DefaultDatabaseNamesType {
  std::string climate = HALV_INSTALL_DIR "/climate/clm67";
  std::string pressure = HALV_INSTALL_DIR "/databases/pressc.db1";
  std::string materials = HALV_INSTALL_DIR "/databases/material.db";
  std::string multilayer = HALV_INSTALL_DIR "/databases/multicon.db";
  std::string optics = HALV_INSTALL_DIR "/databases/optics.db";
  std::string profiles = HALV_INSTALL_DIR "/databases/profiles.db2.a";
  std::string plant_components = HALV_INSTALL_DIR "/databases/plantc.db1";
  std::string sbem = HALV_INSTALL_DIR "/databases/SBEM.db1";
  std::string misc_components = HALV_INSTALL_DIR "/databases/mscomp.db1";
  std::string mould = HALV_INSTALL_DIR "/databases/mould.db1";
  std::string cfc_layers = HALV_INSTALL_DIR "/databases/cfclayers.db1.a";
  std::string predefined = HALV_INSTALL_DIR "/databases/predefined.db1";
};
extern DefaultDatabaseNamesType DefaultDatabaseNames;

// The installation's example files.
struct DefaultModelFilesType {
  std::string configuration = HALV_INSTALL_DIR "/training/basic/cfg/bld_basic.cfg";         // 96
  std::string control = HALV_INSTALL_DIR "/training/basic/ctl/bld_basic.ctl";               // 96
  std::string flow_network = HALV_INSTALL_DIR "/training/basic/nets/bld_basic_af1.afn";     // 96
  std::string plant_network = HALV_INSTALL_DIR "/training/plant/vent_simple/cfg/vent.cfg";  // 96
  std::string cfd_domain = HALV_INSTALL_DIR "/training/cfd/template.dfd";                   // 72
  std::string results = HALV_INSTALL_DIR "/databases/test.res";                             // 96
  std::string flow_results = HALV_INSTALL_DIR "/databases/test.mfr";                        // 96
  std::string electrical_components = HALV_INSTALL_DIR "/databases/elcomp.db1";             // 72
  std::string icons = HALV_INSTALL_DIR "/databases/icons.db1";                              // 72
};
extern DefaultModelFilesType DefaultModelFiles;

inline constexpr int kMaxConstructionSets = 5;
inline constexpr int kConstructionSetTags = 15;
inline constexpr int kConstructionSetTypeWidth = 8;
inline constexpr int kConstructionSetMenuWidth = 32;

// Constructions of a set, by tag.
inline constexpr int kSetExtWall = 1;
inline constexpr int kSetExtGlazing = 2;
inline constexpr int kSetExtFrame = 3;
inline constexpr int kSetExtDisplayGlazing = 4;
inline constexpr int kSetExtDoor = 5;
inline constexpr int kSetExtVehicleDoor = 6;
inline constexpr int kSetExtFlatRoof = 7;
inline constexpr int kSetExtSlopedRoof = 8;
inline constexpr int kSetExtSkylight = 9;
inline constexpr int kSetExtFoundation = 10;
inline constexpr int kSetIntFloor = 11;
inline constexpr int kSetIntCeiling = 12;
inline constexpr int kSetIntPartition = 13;
inline constexpr int kSetIntDoor = 14;
inline constexpr int kSetIntGlazing = 15;

// The installation's construction sets; only the defaults file sets them.
struct DefaultConstructionSetsType {
  int count = 0;                                   // 0..5
  Array1<std::string, kMaxConstructionSets> type;  // 8 characters
  Array1<std::string, kMaxConstructionSets> menu;  // 32 characters
  // (set, tag) construction names, 32 characters each.
  Array2<std::string, kMaxConstructionSets, kConstructionSetTags> construction;
};
extern DefaultConstructionSetsType DefaultConstructionSets;

}  // namespace halv
