// The built-in item types of a temporal definitions file: climate data,
// casual gains, set points, observed values, electrical power and others.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace halv {

// Fills TemporalTypeCatalogue (the 35 type keys and menu labels) at every
// call. A key "ALL" ends there. Any other key (compared on the length of
// each type's own key) stores that type's definition in
// TemporalTypeDefinition, sets found to 1, and gives item `item` of
// TemporalItemDefinitions the type's field counts, kinds and columns. A key
// that names no type, with found 0, gives status 1; with found set, the
// definition looked up before is used. Otherwise status is 1 when a count or
// column lies outside its range (the caller sets it to 0 first).
void TDFITEMDEF(std::string_view key, int item, int& found, int& status);

// Offers the catalogue and returns the index of the type picked.
void TDFTYPEPICK(int& picked, int& status);

// Splits alternative text `index` of the catalogue into up to six choices.
void TDFALTSPLIT(int index, std::array<std::string, 6>& choices, int& status);

}  // namespace halv
