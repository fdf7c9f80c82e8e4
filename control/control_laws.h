// Words for the control law of one period of one control loop: a short text
// (96 characters) that names the law and a long text (248 characters) that
// names its variant and lists its data items with labels and units.
#pragma once

#include <string>

namespace halv {

inline constexpr int kShortLawTextWidth = 96;
inline constexpr int kLongLawTextWidth = 248;

// domain: 0 building, 1 plant, 2 mass flow, 3 global, 4 power, 5 optical,
// 6 complex fenestration; any other value gives two blank texts. Texts are
// held without trailing blanks.
void EVCNTRLAW(int domain, int loop, int day, int period, std::string& short_text,
               std::string& long_text);

}  // namespace halv
