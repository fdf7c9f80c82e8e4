// The building description ENVBUILD: reading it, checking the building and
// its surroundings, and checking each element set before its coefficients
// are computed. Each step answers 0 to go on, or 1 when the run ends (the
// message is shown and RunStatus is 1).
#pragma once

#include <iosfwd>
#include <string_view>

namespace ventora {

// Reads ENVBUILD from the current folder as read_building_description does.
int read_envbuild();

// Record 1 (free format) and the facade blocks, into BuildingDescription and
// ElementSetTable, with the element positions turned into facade fractions.
int read_building_description(std::istream& in);

// The valid and confidence ranges of the building values and derived ratios,
// with the continue question, then the ratio table.
int check_building_description();

// RbH exactly 1, PAD exactly 0, and both aspect ratios of the facade exactly 1.
bool in_reference_configuration(int iface);

// The position checks of element set ielm; may ask the element question and
// set its refused mark, and moves a wall height that is out of range to its limit.
int check_element(int ielm);

// A fixed-column real field: blanks ignored, all blanks zero, and without a
// decimal point the last `decimals` digits are the decimals. False when the
// field is not a number.
bool fixed_field_real(std::string_view field, int decimals, float& value);
// A fixed-column integer field: blanks ignored, all blanks zero.
bool fixed_field_int(std::string_view field, int& value);

}  // namespace ventora
