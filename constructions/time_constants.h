// Time constants of the constructions a model uses: the largest thermal
// diffusivity of their solid layers, the largest time constant, and from it
// the start-up period a simulation needs before its results count.
#pragma once

namespace halv {

// Start-up period (days) that the last time-constant report suggested.
struct SimulationStartupDaysType {
  int days = 0;
};
extern SimulationStartupDaysType SimulationStartupDays;

// Looks at every construction of the database that some surface connection
// uses (through SurfaceMlcIndex), writes five lines on the terminal and
// returns the largest diffusivity (m2/s) and time constant (s) with the
// numbers of the constructions holding them (0 when no used construction
// gives one). With a materials database of unknown version only a warning
// is shown and the arguments are left alone.
void TIMECONST(float& max_diffusivity, int& diffusivity_mlc, float& max_time_constant,
               int& time_constant_mlc);

}  // namespace halv
