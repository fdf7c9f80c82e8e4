// Free-form reading of one number, as the model files and the answers at the
// terminal write numbers: an optional sign, digits with or without a decimal
// point, and an optional exponent introduced by E or D (either case), e.g.
// "12", "-0.5", ".5", "3.", "1.5E3", "2d-4". Blanks around the item are
// passed over. Anything else is not a number: an empty or blank text, a text
// with more than one item, "inf", "nan", hexadecimal forms, a value beyond the
// range of double.
#pragma once

#include <string_view>

namespace halv {

// The item read as a real; false (value unchanged) when it is not a number.
bool free_form_real(std::string_view item, double& value);

// The item read as an integer (sign and digits only); false (value unchanged)
// when it is not an integer or lies beyond the range of long long.
bool free_form_int(std::string_view item, long long& value);

}  // namespace halv
