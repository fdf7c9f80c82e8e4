// Data of the AIM-2 infiltration model: the values of the AIM-2 input file,
// the description of the house, the results of the pre-simulation
// calculation and the two zone lists that the input reader allocates; and
// the operations that release, clear, default and reset them. The model
// reset and the release of the model buffers call them whenever a model is
// cleared or freed.
#pragma once

#include <vector>

#include "common/arrays.h"

namespace halv {

// The values of the AIM-2 input file (Aim2InputFile names it).
struct Aim2InputDataType {
  float version = -1.0f;          // 0..100; -1 until a reader fills the data
  int air_tightness_type = 0;     // 1..6
  int blower_door_option = 0;     // 1..3
  float ach_50pa = 0.0f;          // air changes per hour at 50 Pa
  float ela_pressure = 0.0f;      // ELA pressure difference, Pa
  int ela_given = 0;              // files without a version line
  float ela = 0.0f;               // effective leakage area, cm2
  float ela_discharge = 0.0f;     // ELA discharge coefficient
  float flow_coefficient = 0.0f;  // C0
  float flow_exponent = 0.0f;     // n
  int user_leakage = 0;           // 1: the shares below are given
  float ceiling_share = 0.0f;
  float wall_share = 0.0f;
  float floor_share = 0.0f;
  int station_terrain = 0;          // terrain at the weather station, 1..8
  int site_terrain = 0;             // terrain at the building site, 1..8
  int wall_shielding = 0;           // 1..5
  int flue_shielding = 0;           // 1..5
  float anemometer_height = 10.0f;  // m
  float eaves_height = 0.0f;        // m
  float furnace_flue = 0.0f;        // flue diameters, mm
  float fireplace_1_flue = 0.0f;
  float fireplace_2_flue = 0.0f;
  float dhw_1_flue = 0.0f;
  float dhw_2_flue = 0.0f;
  int reference_zone = 0;      // zone of the indoor temperatures, 1..10
  int infiltration_zones = 0;  // zones receiving infiltration, 1..30
  int basement_zone = 0;       // 0 none
  int crawl_space_zone = 0;
  int attic_zone = 0;
  float ach_windows_open = 0.0f;  // air changes per hour with windows open
};
extern Aim2InputDataType Aim2InputData;

// Window operation of input files of versions 2.x.
struct Aim2WindowControlType {
  bool on = false;
  int sensor_zone = 0;  // zone of the cooling system's sensor, 1..82
  float high_setpoint = 0.0f;
  float low_setpoint = 0.0f;
  float delta_t = 0.0f;      // required indoor minus outdoor temperature
  float min_ambient = 0.0f;  // minimum ambient temperature
};
extern Aim2WindowControlType Aim2WindowControl;

inline constexpr int kMaxAim2Foundations = 6;

// Foundation types of the house.
inline constexpr int kFoundationNotApplicable = 1;
inline constexpr int kFoundationBasement = 2;
inline constexpr int kFoundationSlabOnGrade = 3;

// The house the infiltration applies to.
struct Aim2HouseDescriptionType {
  int building_type = 1;  // 1 single detached .. 8 row house middle unit
  int storeys = 1;        // 1 one storey .. 7 split entry/raised basement
  int foundations = 1;    // 0..6
  Array1<int, kMaxAim2Foundations> foundation_type;
  Array1<float, kMaxAim2Foundations> foundation_split;
  Array1<float, kMaxAim2Foundations> foundation_area;  // m2
  int fireplace_1 = 0;
  int fireplace_2 = 0;
  int dhw_1_present = 1;
  int dhw_1_shares_flue = 1;  // shares the furnace flue
  int dhw_1_inside = 1;
  int dhw_2_present = 0;
  int dhw_2_shares_flue = 1;
  int dhw_2_inside = 1;
  int solar_dhw = 0;  // a solar collector feeds the hot water
  Aim2HouseDescriptionType();
};
extern Aim2HouseDescriptionType Aim2HouseDescription;

// Results of the pre-simulation calculation (C0 and n are in Aim2InputData).
struct Aim2ResultsType {
  float flue_diameter_on = 0.0f;   // mm, while the heating system runs
  float flue_diameter_off = 0.0f;  // mm, while it is off
  float wall_shelter = 0.0f;
  float flue_shelter = 0.0f;
  float infiltration_volume = 0.0f;  // m3
  float stack_height = 0.0f;         // m
  float stack_ratio = 0.0f;          // stack height over eaves height
  float wind_multiplier = 0.0f;
};
extern Aim2ResultsType Aim2Results;

struct HouseHeatingSystemType {
  int type = 0;
  int fuel = 0;
};
extern HouseHeatingSystemType HouseHeatingSystem;

// A zone list that is allocated at run time, entries 1..size.
class Aim2ZoneList {
 public:
  bool allocated() const { return allocated_; }
  int size() const { return static_cast<int>(entries_.size()); }
  // Allocates count entries, each 0.
  void allocate(int count);
  void release();
  int& operator[](int i);
  int operator[](int i) const;

 private:
  bool allocated_ = false;
  std::vector<int> entries_;
};

// The zones that receive infiltration, one entry per counted zone.
extern Aim2ZoneList AIM2_zone_infil;
// One entry per zone of the model.
extern Aim2ZoneList AIM2_infil_to_zones;

// Releases both zone lists where they are allocated.
void AIM2_dealloc();
// AIM2_dealloc, then the input data to their cleared values; C0, n and the
// air change rate with windows open keep theirs.
void AIM2_clear();
// The house description to its defaults; foundations after the first keep
// their entries.
void AIM2_defaults();
// AIM2_clear, then AIM2_defaults.
void AIM2_reset();

// Reads the AIM-2 input file named in Aim2InputFile (on the base file unit
// + 10) into Aim2InputData and Aim2WindowControl, after AIM2_defaults, and
// allocates the two zone lists. A file that cannot be opened or read, or a
// value that is missing, not a number or out of range, ends the reading
// with its message and " AIM-2 input file error."; status is then non-zero
// (the open or line reader's status, or 1). The file is closed on every
// way out.
void AIM2_readin(int& status);

// The pre-simulation calculation, in this order: infiltration volume,
// leakage distribution, C0 and n, flue sizes, shelter of walls and flue,
// wind speed multiplier, stack height. Each step reports its own problems
// and leaves what it cannot work out as it was.
void AIM2_presim();
void AIM2_infil_volume();
void AIM2_leakage_dist();
void AIM2_COandN();
void AIM2_flue_size();
void AIM2_shelter_wall_flue();
void AIM2_wind_correct();
void AIM2_stack_height();
// The leakage class of foundation `foundation`; a foundation type without a
// class leaves `class_index` as it was.
void AIM2_foundation_class(int foundation, int& class_index);

// Describes the infiltration model of the house in sentences on channel.
void AIM2_report(int channel);

}  // namespace halv
