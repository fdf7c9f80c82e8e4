// The bidirectional optical data file ("*BIDIRECTIONAL"): transparent systems
// whose solar properties depend on a horizontal and a vertical angle of
// incidence, on a 5-degree grid from -90 to 90 degrees. Up to 20 system
// types, each with up to 40 sets of scalar properties and angle tables.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "common/arrays.h"

namespace halv {

inline constexpr int kMaxBioptTypes = 20;
inline constexpr int kMaxBioptSets = 40;
inline constexpr int kMaxBioptLayers = 16;
inline constexpr int kBioptAngles = 37;     // -90, -85 .. 90 degrees
inline constexpr int kBioptAngleStep = 5;   // degrees
inline constexpr int kBioptZeroAngle = 19;  // index of 0 degrees
inline constexpr int kBioptNameWidth = 12;
inline constexpr int kBioptResultTables = 10;

// Data formats of the file.
inline constexpr int kBioptAbsAndDiffuse = 1;  // "Te_abs_n_diffuse"
inline constexpr int kBioptGAndRho = 2;        // "Te_g_rho"
inline constexpr int kBioptGOnly = 3;          // "Te_g_only"

// The derived results, by table: averages over the positive vertical angles,
// over the negative ones, and the split of the absorbed energy.
enum BioptResult : int {
  kTransPositive = 1,
  kGPositive,
  kReflPositive,
  kTransNegative,
  kGNegative,
  kReflNegative,
  kInnerAbsPositive,
  kInnerAbsNegative,
  kOuterAbsPositive,
  kOuterAbsNegative,
};

// A table of reals indexed from 1 in every dimension (each index checked),
// held on the heap only once something is stored in it; unstored values
// read as 0.
template <int... Extents>
class BioptTable {
 public:
  static constexpr std::size_t size() { return (static_cast<std::size_t>(Extents) * ...); }
  template <class... I>
  float operator()(I... i) const {
    const std::size_t at = offset(i...);
    return v_.empty() ? 0.0f : v_[at];
  }
  // The element for writing.
  template <class... I>
  float& at(I... i) {
    const std::size_t o = offset(i...);
    if (v_.empty()) v_.assign(size(), 0.0f);
    return v_[o];
  }
  bool allocated() const { return !v_.empty(); }
  void release() {
    v_.clear();
    v_.shrink_to_fit();
  }

 private:
  template <class... I>
  static std::size_t offset(I... i) {
    static_assert(sizeof...(I) == sizeof...(Extents), "wrong number of indices");
    constexpr std::array<int, sizeof...(Extents)> extent{Extents...};
    const std::array<int, sizeof...(I)> index{static_cast<int>(i)...};
    std::size_t o = 0;
    for (std::size_t d = 0; d < index.size(); ++d) {
      if (index[d] < 1 || index[d] > extent[d]) index_fault(index[d], 1, extent[d]);
      o = o * static_cast<std::size_t>(extent[d]) + static_cast<std::size_t>(index[d] - 1);
    }
    return o;
  }
  std::vector<float> v_;
};

struct BidirectionalOpticsType {
  Array1<std::string, kMaxBioptTypes> type_name;  // 12 characters
  int type_count = 0;
  int declared_types = 0;  // as given after "*types"; kept only
  int data_format = kBioptAbsAndDiffuse;
  Array1<int, kMaxBioptTypes> sets;
  Array1<int, kMaxBioptTypes> layers;
  Array1<int, kMaxBioptTypes> direct_angles;
  // Per type and set.
  Array2<float, kMaxBioptTypes, kMaxBioptSets> u_value;
  Array2<float, kMaxBioptTypes, kMaxBioptSets> r_external;
  Array2<float, kMaxBioptTypes, kMaxBioptSets> r_internal;
  Array2<float, kMaxBioptTypes, kMaxBioptSets> visible_trans;
  Array2<float, kMaxBioptTypes, kMaxBioptSets> diffuse_trans;
  Array3<float, kMaxBioptTypes, kMaxBioptSets, kMaxBioptLayers> diffuse_abs;
  // Per type, set, horizontal angle and vertical angle.
  BioptTable<kMaxBioptTypes, kMaxBioptSets, kBioptAngles, kBioptAngles> total_trans;
  BioptTable<kMaxBioptTypes, kMaxBioptSets, kBioptAngles, kBioptAngles> diffuse_part_trans;
  BioptTable<kMaxBioptTypes, kMaxBioptSets, kBioptAngles, kBioptAngles> g_value;
  BioptTable<kMaxBioptTypes, kMaxBioptSets, kBioptAngles, kBioptAngles> reflectance;
  // Per type, set, layer, horizontal angle and vertical angle.
  BioptTable<kMaxBioptTypes, kMaxBioptSets, kMaxBioptLayers, kBioptAngles, kBioptAngles> direct_abs;
  // (table, type, set), tables as BioptResult.
  Array3<float, kBioptResultTables, kMaxBioptTypes, kMaxBioptSets> results;
};
extern BidirectionalOpticsType BidirectionalOptics;

// Index of an angle in degrees on the 5-degree grid (the quotient cut toward
// zero): -90 is 1, 0 is 19, 90 is 37.
int biopt_angle_index(int degrees);

// Reads file (relative to the model folder) on unit into
// BidirectionalOptics, reporting on unit out; for the formats with a g value
// the results are derived at "*end_file". Comment and blank lines are passed
// over. Status 0 read; 1 not opened, not a bidirectional file, or more
// types, sets or layers than the store holds.
void BIOPTREAD(int out, int unit, const std::string& file, int& ier);

}  // namespace halv
