// The processing order of plant networks with components of types 139 and
// 140: the other components first, then chains (type 140, each continuing
// the previous member's second parameter) and junctions (type 139, placed
// once both their inputs have been produced).
#include <cmath>
#include <vector>

#include "common/fast_paths.h"
#include "common/messages.h"
#include "model/network_stores.h"
#include "networks/plant_network.h"

namespace halv {

namespace {

constexpr int kJunction = 139;
constexpr int kChainMember = 140;
constexpr float kChainStart = 99.0f;
constexpr float kInputPresent = 999.0f;
constexpr std::size_t kMaxNumbers = kMaxPlantComponents;

int type_of(int c) { return PlantNetwork.plant_component_data(c, kPlantTypeColumn); }
float parameter(int c, int k) { return PlantNetwork.plant_modified_data(c, k); }
float whole(float v) { return std::trunc(v); }

class Ordering {
 public:
  Ordering() {
    const PlantNetworkType& p = PlantNetwork;
    n_ = std::min(p.plant_component_count, kMaxPlantComponents);
    partition_.assign(static_cast<std::size_t>(kMaxPlantComponents) + 1, 0);
    placed_.assign(static_cast<std::size_t>(kMaxPlantComponents) + 1, false);
    int front = 0;
    int back = n_ + 1;
    for (int i = 1; i <= n_; ++i) {
      const int t = type_of(i);
      if (t == kJunction || t == kChainMember) {
        partition_[static_cast<std::size_t>(--back)] = i;
      } else {
        partition_[static_cast<std::size_t>(++front)] = i;
      }
    }
    first_ = front + 1;
    chained_ = n_ - front;
    for (int k = 1; k <= kMaxPlantComponents; ++k) {
      PlantNetwork.plant_processing_order[k] = static_cast<float>(at(k));
    }
    next_ = first_;
  }

  void run() {
    if (chained_ == 0) return;
    chain_starts();
    if (static_cast<int>(numbers_.size()) != chained_) junctions();
    if (next_ <= n_) cannot_order();
  }

 private:
  int at(int position) const { return partition_[static_cast<std::size_t>(position)]; }
  bool placed(int c) const { return placed_[static_cast<std::size_t>(c)]; }
  void place(int c) {
    HALV_CHECK(!placed(c) && next_ <= n_, "a plant component is ordered once");
    PlantNetwork.plant_processing_order[next_++] = static_cast<float>(c);
    placed_[static_cast<std::size_t>(c)] = true;
  }
  // Whether the number changes the part of the list that the junctions
  // count (its first S entries).
  bool append(float v) {
    const bool counted = static_cast<int>(numbers_.size()) < chained_;
    if (numbers_.size() < kMaxNumbers) numbers_.push_back(whole(v));
    return counted;
  }
  float number(int k) const {
    return k < static_cast<int>(numbers_.size()) ? numbers_[static_cast<std::size_t>(k)] : 0.0f;
  }

  // Follows a chain on from the value v: the unplaced chain member whose
  // first parameter is v comes next, wherever it stands, and its second
  // parameter leads on (its whole part, with whole_values). True when a
  // member was placed.
  bool follow(float v, bool whole_values) {
    bool followed = false;
    int j = first_;
    while (j <= n_) {
      const int c = at(j);
      if (type_of(c) != kChainMember || placed(c) || parameter(c, 1) != v) {
        ++j;
        continue;
      }
      place(c);
      const float next = parameter(c, 2);
      append(next);
      v = whole_values ? whole(next) : next;
      followed = true;
      j = first_;
    }
    return followed;
  }

  void chain_starts() {
    for (int position = first_; position <= n_; ++position) {
      const int c = at(position);
      if (placed(c) || parameter(c, 1) != kChainStart) continue;
      place(c);
      const float v = whole(parameter(c, 2));
      append(v);
      follow(v, true);
    }
  }

  // Examines the unplaced junction c; true when something changed.
  bool examine(int c) {
    bool changed = false;
    int count = parameter(c, 1) == kInputPresent ? 1 : 0;
    for (int k = 0; k < chained_; ++k) {
      if (number(k) == parameter(c, 1) || number(k) == parameter(c, 2)) ++count;
    }
    if (count == 2) {
      place(c);
      changed = true;
    }
    const float f = parameter(c, 3);
    if (f > 0.0f && append(f)) changed = true;
    if (follow(f, false)) changed = true;
    return changed;
  }

  // After a change every junction is looked at again; one that changes
  // nothing is passed over, so the step ends once nothing changes.
  void junctions() {
    int m = 1;
    while (m <= chained_) {
      const int c = at(first_ + m - 1);
      m = type_of(c) == kJunction && !placed(c) && examine(c) ? 1 : m + 1;
    }
  }

  // What the chains and junctions cannot place (a junction whose inputs
  // never both appear, a chain member no chain reaches) follows in index
  // order.
  void cannot_order() {
    USRMSG("PLTORDER: the plant components of types 139 and 140 cannot all be ordered;",
           "the components not ordered follow in index order.", "W");
    for (int c = 1; c <= n_; ++c) {
      const int t = type_of(c);
      if ((t == kJunction || t == kChainMember) && !placed(c)) place(c);
    }
  }

  int n_ = 0;
  int first_ = 1;
  int chained_ = 0;  // components of types 139 and 140
  int next_ = 1;
  std::vector<int> partition_;
  std::vector<bool> placed_;
  std::vector<float> numbers_;
};

}  // namespace

void PLTORDER() { Ordering().run(); }

}  // namespace halv
