// Rate units whose recorded values add up to a quantity: watts to
// gigajoules, kilograms per second to kilograms, and so on.
#pragma once

#include <string>

namespace halv {

struct IntegratedUnit {
  const char* rateUnits;        // "(W)"
  const char* integratedUnits;  // "GJ"
  bool toGiga;                  // joules are given in gigajoules
};

// The table entry for a units text (exact, case-sensitive); null for none.
const IntegratedUnit* integratedUnitOf(const std::string& units);
// (minutesPerStep × sum) × 60 × scale, then ÷ 10^9 for watts.
double integratedValue(const IntegratedUnit& unit, float minutesPerStep, double sum,
                       double scale = 1.0);

}  // namespace halv
