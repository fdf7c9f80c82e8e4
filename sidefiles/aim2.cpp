/*
 * Holds the global stores of the AIM-2 model and the operations that return them to a starting
 * state at different depths. AIM2_dealloc releases only the zone lists; AIM2_reset goes on to the
 * input data and the house description but carries some values over; the reset object at the end
 * restores every store in full.
 */
#include "sidefiles/aim2.h"

#include "common/store_reset.h"

namespace halv {

Aim2HouseDescriptionType::Aim2HouseDescriptionType() {
  foundation_type[1] = kFoundationSlabOnGrade;
  foundation_area[1] = 80.0f;
}

void Aim2ZoneList::allocate(int count) {
  // A negative count is taken as 0, which leaves a list that is allocated but has no valid index.
  entries_.assign(static_cast<std::size_t>(count < 0 ? 0 : count), 0);
  allocated_ = true;
}

void Aim2ZoneList::release() {
  entries_.clear();
  entries_.shrink_to_fit();
  allocated_ = false;
}

int& Aim2ZoneList::operator[](int i) {
  // Indices run from 1 to size(), so entry i sits at i - 1 in the vector; on an empty or released
  // list every index is out of range.
  if (i < 1 || i > size()) index_fault(i, 1, size());
  return entries_[static_cast<std::size_t>(i - 1)];
}

int Aim2ZoneList::operator[](int i) const {
  if (i < 1 || i > size()) index_fault(i, 1, size());
  return entries_[static_cast<std::size_t>(i - 1)];
}

Aim2InputDataType Aim2InputData;
Aim2WindowControlType Aim2WindowControl;
Aim2HouseDescriptionType Aim2HouseDescription;
Aim2ResultsType Aim2Results;
HouseHeatingSystemType HouseHeatingSystem;
Aim2ZoneList AIM2_zone_infil;
Aim2ZoneList AIM2_infil_to_zones;

void AIM2_dealloc() {
  if (AIM2_zone_infil.allocated()) AIM2_zone_infil.release();
  if (AIM2_infil_to_zones.allocated()) AIM2_infil_to_zones.release();
}

void AIM2_clear() {
  AIM2_dealloc();
  // What a reader computes or takes from elsewhere outlives the clearing.
  const Aim2InputDataType& d = Aim2InputData;
  Aim2InputDataType cleared;
  cleared.flow_coefficient = d.flow_coefficient;
  cleared.flow_exponent = d.flow_exponent;
  cleared.ach_windows_open = d.ach_windows_open;
  Aim2InputData = cleared;
}

void AIM2_defaults() {
  // Foundations after the first keep what the reader or the user gave them.
  Aim2HouseDescriptionType house;
  const Aim2HouseDescriptionType& old = Aim2HouseDescription;
  // The foundations count itself goes back to 1, although the entries from 2 up are kept.
  for (int f = 2; f <= kMaxAim2Foundations; ++f) {
    house.foundation_type[f] = old.foundation_type[f];
    house.foundation_split[f] = old.foundation_split[f];
    house.foundation_area[f] = old.foundation_area[f];
  }
  Aim2HouseDescription = house;
}

void AIM2_reset() {
  AIM2_clear();
  AIM2_defaults();
}

namespace {
const StoreReset reset_aim2_stores{[] {
  Aim2InputData = {};
  Aim2WindowControl = {};
  Aim2HouseDescription = {};
  Aim2Results = {};
  HouseHeatingSystem = {};
  AIM2_zone_infil.release();
  AIM2_infil_to_zones.release();
}};
}  // namespace

}  // namespace halv
