// The numbers an import takes from its input and writes into fixed-width
// fields of the new model's files. A value too wide for its field would be
// written as asterisks, or would fill its field and run into the one before
// it, and leave a model that cannot be read back: each import checks its
// values against their fields with the writers' own formatter and refuses
// the input instead.
#pragma once

#include <string>
#include <string_view>

#include "common/format.h"

namespace halv {

// One number of an import as a file holds it.
struct WrittenNumber {
  std::string_view name;  // what the value is, such as "Y co-ordinate"
  std::string_view file;  // the file that holds it, such as "zone geometry file"
  FixedField field;
  // The field follows another one with nothing between them: a value that
  // fills its field would be read as part of the number before it, so it
  // fits only when it leaves the field's first column blank.
  bool follows_field = false;
};

// True when `value` is written in the number's field as a number of its own.
bool written_number_fits(const WrittenNumber& number, double value);

// For a value that does not fit: "the <name> <value> <owner> does not fit its
// field F<w>.<d> in the <file> (limits <lowest> and <highest>)", `owner`
// (may be empty) telling whose value it is.
std::string written_number_misfit(const WrittenNumber& number, double value,
                                  std::string_view owner);

}  // namespace halv
