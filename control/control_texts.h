// Words for the codes of a control loop: what a sensor senses, what an
// actuator acts on, and the controller type of a period. Domain codes: 0
// building, 1 plant, 2 mass flow, 3 global, 4 power, 5 optical, 6 complex
// fenestration.
#pragma once

#include <array>
#include <string>

namespace halv {

inline constexpr int kItemTextWidth = 96;
inline constexpr int kShortSensorTextWidth = 48;

// Describes the sensor of sensor items 1..5 (the fifth is read by plant
// loops only): long text (96 characters) and short text (48), blank when a
// case has none. Global, power and unknown domains give two blank texts.
// status receives the status of the integer texts of two mass-flow cases.
void CTLSENSTX(int domain, const std::array<int, 5>& items, std::string& long_text,
               std::string& short_text, int& status);

// The 96-character text of one item of a loop: letter S the sensor, A the
// actuator, T the controller type of day type `day` and period `period`
// (either case). Domain codes outside 1..6 are the building domain, except
// that the sensor text is then blank. L gives no law text (EVCNTRLAW makes
// them) and warns, in most domains, that it was asked for.
void CTLITEMTX(int domain, int loop, int day, int period, char letter, std::string& text);

}  // namespace halv
