// The complex-fenestration (CFC) layers database: gas gaps, glazings,
// venetian blinds, pleated drapes, roller blinds and insect screens, grouped
// into classes, in a text file beginning with "*CFClayers". Its layer arrays
// are sized at run time by a first pass over the file.
//
// Texts are held trimmed, at most their field width; a blank field is empty.
#pragma once

#include <string>
#include <vector>

#include "common/arrays.h"
#include "model/construction_stores.h"

namespace halv {

inline constexpr int kCfcClassNameWidth = 124;
inline constexpr int kCfcDocWidth = 248;
inline constexpr int kCfcNameWidth = 32;
inline constexpr int kCfcDateWidth = 24;
inline constexpr int kCfcOrientWidth = 4;
inline constexpr int kCfcIgdbWidth = 6;

// Layer types.
inline constexpr int kCfcGasGap = 0;
inline constexpr int kCfcGlazing = 1;
inline constexpr int kCfcVenetian = 2;
inline constexpr int kCfcDrape = 3;
inline constexpr int kCfcRoller = 4;
inline constexpr int kCfcScreen = 5;

// A run-time sized array indexed from 1; every index is checked.
template <class T>
class CfcArray {
 public:
  bool allocated() const { return allocated_; }
  int extent() const { return static_cast<int>(v_.size()); }
  void allocate(int n) {
    v_.assign(static_cast<std::size_t>(n < 0 ? 0 : n), T{});
    allocated_ = true;
  }
  void release() {
    v_.clear();
    v_.shrink_to_fit();
    allocated_ = false;
  }
  T& operator[](int i) {
    if (i < 1 || i > extent()) index_fault(i, 1, extent());
    return v_[static_cast<std::size_t>(i - 1)];
  }
  const T& operator[](int i) const {
    if (i < 1 || i > extent()) index_fault(i, 1, extent());
    return v_[static_cast<std::size_t>(i - 1)];
  }

 private:
  std::vector<T> v_;
  bool allocated_ = false;
};

struct CFC_ModuleType {
  float cfcdbversion = 0.0f;
  std::string cfcdbdate;  // 24
  std::string cfcdbdoc;   // 248
  int cfcdbnclass = 0;    // classes the file declares after "*doc"
  int ncfccat = 0;        // "*class" lines counted: extent of the class arrays
  int ncfcitems = 0;      // "*item" lines counted: extent of the layer arrays
  int ncfcread = 0;       // layers read

  // Classes.
  CfcArray<int> cfccatitems;
  CfcArray<std::string> cfccatname;  // 124
  CfcArray<std::string> cfccatdoc;   // 248
  // Layer identity.
  CfcArray<std::string> cfcname;  // 32
  CfcArray<std::string> cfcdoc;   // 248
  CfcArray<int> cfccatindex;
  CfcArray<int> cfcitmindex;
  CfcArray<int> cfcshdtp;  // layer type 0..5
  // Thermophysical: W/(m K), kg/m3, J/(kg K), mm.
  CfcArray<float> cfcdbcon, cfcdbden, cfcdbsht, cfcdbthick;
  // Solar, longwave and visible optics.
  CfcArray<float> cfcsolreflout, cfcsolreflin, cfcsoltrandir, cfcsoltrantotout, cfcsoltrantotin;
  CfcArray<float> cfcemissout, cfcemissin, cfclwtran;
  CfcArray<float> cfcvisreflout, cfcvisreflin, cfcvistrandir, cfcvistrantotout, cfcvistrantotin;
  // Drape, insect screen and venetian blind geometry.
  CfcArray<float> cfcdrpwidth, cfcdrpspacing;
  CfcArray<float> cfcwireemiss, cfcwirediam, cfcwirespace;
  CfcArray<float> cfcslattran, cfcslatwidth, cfcslatspacing, cfcslatangle;
  CfcArray<std::string> cfcslatorient;  // "HORZ" or "VERT"
  CfcArray<float> cfcslatcrown, cfcslatwr, cfcslatthk;
  // Gas fill mole fractions, percent.
  CfcArray<int> cfcfillair, cfcfillar, cfcfillkr, cfcfillxe, cfcfillsf6;
  CfcArray<std::string> cfc_igdb_id;  // 6, blank when not given

  // Filled by the multilayer construction readers, per construction and
  // layer: the CFC layer index of a "CFC2" construction's layer (-1 none),
  // and 1 for a layer used flipped.
  Array2<int, kMaxMlcConstructions, kMaxMlcLayers> mlccfcindex{-1};
  Array2<int, kMaxMlcConstructions, kMaxMlcLayers> mlccfcflipped;
};
extern CFC_ModuleType CFC_Module;

// Loads the CFC layers database that ModelDatabases names and sets
// DatabaseStatusFlags.cfcLoaded (1 only for a complete read of version 1.1 or
// 1.2). Status is the reader's.
void SCANCFCDB(int& ier);

// Reads the file on unit into CFC_Module. Status 0 read; -2 not a
// "*CFClayers" file or an unknown keyword; 1 an item beyond the counted
// layers; else the opening or line reader's status.
void RDCFCDB(int unit, const std::string& file, int& ier);

// Writes CFC_Module to file. Status 0, or the opening status.
void WRCFCDB(int unit, const std::string& file, int& ier);

// Allocates (releases) the 44 layer and class arrays; an array that is
// already allocated (not allocated) ends the program.
void CFCALLOC();
void CFCDEALLOC();

}  // namespace halv
