// The field lines of a temporal item, shared by the text form and the field
// records of the binary form's version 2: the kind word ("REAL", "TEXT" or
// "INTG"), IA, IC, the value (or value and bounds) and the description.
#pragma once

#include <string_view>

namespace halv {

enum class FieldLine { Stored, PassedOver, Refused };

// Takes the field after its kind word (line from pos on) into field `field`
// of item `item`, and counts it with its kind. A line of another kind is
// passed over. An IA beyond the slots of its kind, and a value that is no
// number, are refused, with a message naming `where`.
FieldLine take_temporal_field(std::string_view line, int& pos, std::string_view kind, int item,
                              int field, std::string_view where);

}  // namespace halv
