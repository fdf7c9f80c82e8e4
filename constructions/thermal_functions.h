// The thermal functions file: temperature-dependent thermophysical
// properties of some constructions. Each function names where it acts (zone,
// surface and layer) and holds up to three equations, each giving one
// property over a temperature range by eleven coefficients.
#pragma once

#include <string>

#include "common/arrays.h"

namespace halv {

inline constexpr int kMaxThermalFunctions = 12;
inline constexpr int kMaxThermalEquations = 3;
inline constexpr int kMaxThermalLayer = 16;
inline constexpr int kMaxThermalPropertyType = 3;

// Index order (function, equation).
struct ThermalFunctionsType {
  int count = 0;                                // 0..12
  Array1<int, kMaxThermalFunctions> zone;       // actuator zone, 0 every zone
  Array1<int, kMaxThermalFunctions> surface;    // 0..120
  Array1<int, kMaxThermalFunctions> layer;      // 0..16
  Array1<int, kMaxThermalFunctions> equations;  // 0..3
  // The property each equation gives, 1..3 held as a real.
  Array2<float, kMaxThermalFunctions, kMaxThermalEquations> property;
  Array2<float, kMaxThermalFunctions, kMaxThermalEquations> t_min;  // deg C
  Array2<float, kMaxThermalFunctions, kMaxThermalEquations> t_max;  // deg C
  // Coefficients of the equation.
  Array2<float, kMaxThermalFunctions, kMaxThermalEquations> A, B, b, C, c, D, d, E, e;
};
extern ThermalFunctionsType ThermalFunctions;

// Writes ThermalFunctions to file (relative to the model folder) on unit,
// asking before an existing file is replaced (the dialogue may revise the
// name). feedback not 0: a confirmation line. Status 0, or the opening
// status (nothing written).
void TFUNCWRT(std::string& file, int unit, int feedback, int& ier);

// Reads file on unit into ThermalFunctions and marks the zones concerned in
// NonLinearThermalFlags. Comment and blank lines are passed over. Status:
// the opening status; the failing getter's or line reader's status when a
// count, number or index cannot be used; otherwise that of the last item
// read.
void TFUNCREAD(std::string& file, int unit, int feedback, int& ier);

}  // namespace halv
