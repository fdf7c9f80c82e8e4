/*
 * Turns the AIM-2 input and house stores into the figures an infiltration run needs: zone volume,
 * leakage shares, flow coefficient and exponent, flue diameters, shelter, wind and stack factors.
 * Results go to Aim2Results, except the shares, the flow pair and the derived ELA, which are
 * written back over the input in Aim2InputData. AIM2_presim runs the steps, and the volume has to
 * come before the flow coefficient, which is scaled by it. A code that no case covers gives a
 * message and leaves the target as it was.
 */
#include <algorithm>
#include <cmath>

#include "common/feedback.h"
#include "common/run_stores.h"
#include "model/geometry_stores.h"
#include "sidefiles/aim2.h"

namespace halv {

namespace {

int out() { return TerminalChannels.output; }

struct Shares {
  float ceiling;
  float wall;
  float floor;
};

// Leakage shares by storey class (1..5), foundation class (1..4) and
// building class (1..2).
constexpr Shares kLeakageShares[5][4][2] = {
    {{{0.20f, 0.50f, 0.30f}, {0.30f, 0.40f, 0.30f}},
     {{0.30f, 0.50f, 0.20f}, {0.30f, 0.40f, 0.30f}},
     {{0.30f, 0.50f, 0.20f}, {0.30f, 0.50f, 0.20f}},
     {{0.30f, 0.50f, 0.20f}, {0.30f, 0.50f, 0.20f}}},
    {{{0.20f, 0.50f, 0.30f}, {0.30f, 0.40f, 0.30f}},
     {{0.30f, 0.50f, 0.20f}, {0.30f, 0.50f, 0.20f}},
     {{0.30f, 0.50f, 0.20f}, {0.30f, 0.55f, 0.15f}},
     {{0.20f, 0.60f, 0.20f}, {0.30f, 0.50f, 0.20f}}},
    {{{0.15f, 0.60f, 0.25f}, {0.20f, 0.50f, 0.30f}},
     {{0.20f, 0.60f, 0.20f}, {0.20f, 0.60f, 0.20f}},
     {{0.20f, 0.60f, 0.20f}, {0.25f, 0.60f, 0.15f}},
     {{0.20f, 0.65f, 0.15f}, {0.20f, 0.60f, 0.20f}}},
    {{{0.15f, 0.60f, 0.25f}, {0.20f, 0.60f, 0.20f}},
     {{0.20f, 0.65f, 0.15f}, {0.20f, 0.60f, 0.20f}},
     {{0.15f, 0.70f, 0.15f}, {0.20f, 0.70f, 0.10f}},
     {{0.20f, 0.70f, 0.10f}, {0.20f, 0.70f, 0.10f}}},
    {{{0.10f, 0.70f, 0.20f}, {0.20f, 0.60f, 0.20f}},
     {{0.15f, 0.70f, 0.15f}, {0.20f, 0.65f, 0.15f}},
     {{0.10f, 0.80f, 0.10f}, {0.20f, 0.70f, 0.10f}},
     {{0.10f, 0.80f, 0.10f}, {0.20f, 0.70f, 0.10f}}},
};

void set_shares(const Shares& s) {
  Aim2InputData.ceiling_share = s.ceiling;
  Aim2InputData.wall_share = s.wall;
  Aim2InputData.floor_share = s.floor;
}

// The foundation class of the house: 0 when it has none that the table
// knows.
int house_foundation_class() {
  const Aim2HouseDescriptionType& h = Aim2HouseDescription;
  int foundation_class = 0;
  // A house without foundations is rated as class 2, the class that foundation type 3 also gets,
  // so the table still applies.
  if (h.foundations == 0) return 2;
  if (h.foundations == 1) {
    AIM2_foundation_class(1, foundation_class);
    return foundation_class;
  }
  // The foundation with the largest floor area governs; the first of equal
  // areas wins.
  int governing = 0;
  // Starting from 0 with a strict comparison means a foundation of zero area never governs. With
  // areas 40, 60 and 60 the second governs; with all areas 0 none does, the class stays 0 and
  // AIM2_leakage_dist reports an error.
  float largest = 0.0f;
  for (int f = 1; f <= std::min(h.foundations, kMaxAim2Foundations); ++f) {
    if (h.foundation_area[f] > largest) {
      largest = h.foundation_area[f];
      governing = f;
    }
  }
  if (governing > 0) AIM2_foundation_class(governing, foundation_class);
  return foundation_class;
}

// Roughness length (m) of a terrain code; 0 for a code outside 1..8.
float roughness(int terrain) {
  static constexpr float kRoughness[8] = {0.0002f, 0.005f, 0.03f, 0.1f, 0.25f, 0.5f, 1.0f, 2.0f};
  return terrain >= 1 && terrain <= 8 ? kRoughness[terrain - 1] : 0.0f;
}

// Shelter coefficient of a shielding code; 0 for a code outside 1..5.
float shelter(int shielding) {
  static constexpr float kShelter[5] = {1.0f, 0.9f, 0.7f, 0.5f, 0.3f};
  return shielding >= 1 && shielding <= 5 ? kShelter[shielding - 1] : 0.0f;
}

}  // namespace

void AIM2_infil_volume() {
  const Aim2InputDataType& d = Aim2InputData;
  float volume = 0.0f;
  if (!AIM2_zone_infil.allocated()) {
    edisp(out(), " Warning: AIM2 arrays not allocated");
  } else {
    for (int i = 1; i <= AIM2_zone_infil.size(); ++i) {
      const int zone = AIM2_zone_infil[i];
      // Crawl space and attic do not count towards the infiltration volume. Their numbers are 0
      // when the house has none, which matches no zone from 1 up.
      if (zone == d.crawl_space_zone || zone == d.attic_zone) continue;
      if (zone >= 1 && zone <= kMaxZones) volume += ZoneVolumes.volume[zone];
    }
  }
  Aim2Results.infiltration_volume = volume;
}

void AIM2_foundation_class(int foundation, int& class_index) {
  // The class is passed by reference and left untouched for an unknown foundation or type, so the
  // caller must set it first; house_foundation_class starts it at 0.
  if (foundation < 1 || foundation > kMaxAim2Foundations) return;
  const Aim2HouseDescriptionType& h = Aim2HouseDescription;
  switch (h.foundation_type[foundation]) {
    case 2:
      class_index = h.foundation_split[foundation] >= 1.0f ? 4 : 3;
      break;
    case 3:
      class_index = 2;
      break;
    case 4:
    case 5:
    case 6:
      class_index = 1;
      break;
    case 7:
      class_index = 4;
      break;
    default:
      break;
  }
}

void AIM2_leakage_dist() {
  Aim2InputDataType& d = Aim2InputData;
  const Aim2HouseDescriptionType& h = Aim2HouseDescription;
  if (d.user_leakage == 1) {
    const float sum = d.ceiling_share + d.wall_share + d.floor_share;
    if (sum == 0.0f) {
      edisp(out(), " Error in AIM2_leakage_dist: the leakage shares sum to 0.");
      return;
    }
    // The shares only need to be in proportion: 0.4, 0.8 and 0.4 sum to 1.6 and become 0.25, 0.5
    // and 0.25.
    d.ceiling_share /= sum;
    d.wall_share /= sum;
    d.floor_share /= sum;
    return;
  }
  // Type 7 borrows the table column of type 1. The types with fixed shares leave next, so only 1,
  // 2 or an invalid number below 1 gets past them.
  const int type = h.building_type == 7 ? 1 : h.building_type;
  if (type == 3 || type == 4 || type == 5 || type == 6 || type >= 8) {
    set_shares({0.3f, 0.5f, 0.2f});
    return;
  }
  const int foundation_class = house_foundation_class();
  const int storey_class = h.storeys > 5 ? 2 : h.storeys;
  if (type < 1 || storey_class < 1 || foundation_class < 1) {
    edisp(out(), " Error in AIM2_leakage_dist: no leakage distribution for this house.");
    return;
  }
  // The classes count from 1 and the table from 0. Storey class 3, foundation class 3 and type 1
  // read [2][2][0]: 0.20 ceiling, 0.60 wall and 0.20 floor.
  set_shares(kLeakageShares[storey_class - 1][foundation_class - 1][type - 1]);
}

void AIM2_COandN() {
  Aim2InputDataType& d = Aim2InputData;
  const float volume = Aim2Results.infiltration_volume;
  switch (d.air_tightness_type) {
    case 1:
    case 2: {
      float k = 0.0f;
      if (d.blower_door_option == 2) {
        k = 12699.146f;
        d.flow_exponent = 0.68f;
        // The 0.18 here is the exponent 0.68 less 0.5, so the pressure term and k cancel again in
        // the coefficient below, which comes to ach_50pa * volume / 51475.684. With 5 air changes
        // and a volume of 500 that is about 0.0486. A change to the exponent has to be made in
        // both places.
        d.ela = k * d.ach_50pa * volume * std::pow(d.ela_pressure, 0.18f) / 51475.684f;
      } else if (d.blower_door_option == 3) {
        if (d.ela_discharge == 0.0f) {
          edisp(out(), " Error in AIM2_COandN: the ELA discharge coefficient is 0.");
          return;
        }
        k = 7759.178f / d.ela_discharge;
        // Solved so that the coefficient below, times 50 to the power n, equals ach_50pa * volume
        // / 3600, the flow per second at 50 Pa. A pressure of 50 would make the divisor log(1) =
        // 0; the reader asks for 4 to 10.
        d.flow_exponent =
            std::log(d.ach_50pa * volume * k / (std::sqrt(d.ela_pressure) * d.ela * 3600.0f)) /
            std::log(50.0f / d.ela_pressure);
      } else {
        return;  // C0 and n as read
      }
      d.flow_coefficient = d.ela / (std::pow(d.ela_pressure, d.flow_exponent - 0.5f) * k);
      return;
    }
    case 3:
      d.flow_coefficient = 0.0001686105f * volume;
      d.flow_exponent = 0.725f;
      return;
    case 4:
      d.flow_coefficient = 8.23811e-05f * volume;
      d.flow_exponent = 0.698f;
      return;
    case 5:
      d.flow_coefficient = 6.1073e-05f * volume;
      d.flow_exponent = 0.7125f;
      return;
    case 6:
      d.flow_coefficient = 2.66534e-05f * volume;
      d.flow_exponent = 0.7028f;
      return;
    default:
      edisp(out(), " Error in AIM2_COandN: incorrect airtight.");
  }
}

void AIM2_flue_size() {
  Aim2ResultsType& r = Aim2Results;
  const int type = HouseHeatingSystem.type;
  const int fuel = HouseHeatingSystem.fuel;
  const float flue = Aim2InputData.furnace_flue;
  auto set = [&](float on, float off) {
    r.flue_diameter_on = on;
    r.flue_diameter_off = off;
  };
  switch (type) {
    case 1:
      set(0.0f, 0.0f);
      return;
    case 2:
    case 4:
      if (fuel == 5 || fuel == 7) return set(flue, flue);
      // Here the diameter differs with the furnace off: a flue of 150 gives 150 on and 75 off. A
      // fuel that no line lists breaks out to the error at the end with both diameters unchanged.
      if (fuel == 6) return set(flue, 0.5f * flue);
      if (fuel == 8 || fuel == 10) return set(0.0f, 0.0f);
      break;
    case 3:
      if (fuel == 3 || fuel == 4) return set(flue, 0.74162f * flue);
      if (fuel == 8 || fuel == 9 || fuel == 11) return set(0.0f, 0.0f);
      if (fuel == 14) return set(flue, flue);
      break;
    case 5:
      set(flue, flue);
      return;
    default:
      edisp(out(), " Warning in AIM2_flue_size.");
      edisp(out(), "   AIM2_flue_size expects a .hvac file for flue on/off.");
      edisp(out(), "   This file was likely not supplied.");
      return;
  }
  edisp(out(), " Error in AIM2_flue_size.");
}

void AIM2_shelter_wall_flue() {
  const Aim2InputDataType& d = Aim2InputData;
  const float wall = shelter(d.wall_shielding);
  if (wall > 0.0f) {
    Aim2Results.wall_shelter = wall;
  } else {
    edisp(out(), " Error in AIM2_shelter_wall_flue.");
  }
  const float flue = shelter(d.flue_shielding);
  if (flue > 0.0f) {
    Aim2Results.flue_shelter = flue;
  } else {
    edisp(out(), " Error in AIM2_shelter_wall_flue.");
  }
}

void AIM2_wind_correct() {
  const Aim2InputDataType& d = Aim2InputData;
  const float station = roughness(d.station_terrain);
  const float site = roughness(d.site_terrain);
  if (station == 0.0f) {
    edisp(out(), " Error in AIM2_wind_correct:incorrect weather station terrain type.");
  }
  if (site == 0.0f) edisp(out(), " Error in AIM2_wind_correct:incorrect on-site terrain type.");
  // Without both roughness lengths the multiplier is left as it was.
  if (station == 0.0f || site == 0.0f) return;
  // Two logarithmic wind profiles matched at height 60: the station wind is carried up from the
  // anemometer and down to the eaves. With roughness 0.03 at both places, an anemometer at 10 and
  // eaves at 5, the result is ln(166.7) / ln(333.3), about 0.88.
  Aim2Results.wind_multiplier = std::log(60.0f / station) * std::log(d.eaves_height / site) /
                                (std::log(60.0f / site) * std::log(d.anemometer_height / station));
}

void AIM2_stack_height() {
  Aim2ResultsType& r = Aim2Results;
  r.stack_height = Aim2InputData.eaves_height + 1.5f;
  r.stack_ratio = r.stack_height / Aim2InputData.eaves_height;
}

// Expects the stores to be filled by AIM2_readin. A second pass over the same stores gives the
// same figures up to rounding, though two steps overwrite their input: shares that already sum to
// 1 are divided by 1, and option 2 derives the ELA afresh from ach_50pa.
void AIM2_presim() {
  AIM2_infil_volume();
  AIM2_leakage_dist();
  AIM2_COandN();
  AIM2_flue_size();
  AIM2_shelter_wall_flue();
  AIM2_wind_correct();
  AIM2_stack_height();
}

}  // namespace halv
