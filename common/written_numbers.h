// The numbers a program writes into fixed-width fields of its files. A value
// too wide for its field would be written as asterisks, or would fill its
// field and run into the one before it, and leave a file that cannot be
// read back. Every writer goes through one check: where the file's readers
// take fixed columns (the model's files, the viewer and THF files) the value
// is refused before it is written (the imports refuse their input, the
// exports the model); where they take numbers as text (VRML, DXF, comments)
// the value is written whole.
#pragma once

#include <string>
#include <string_view>

#include "common/format.h"

namespace halv {

// One number of a file as the file holds it.
struct WrittenNumber {
  std::string_view name;  // what the value is, such as "Y co-ordinate"
  std::string_view file;  // the file that holds it, such as "zone geometry file"
  FixedField field;       // Fw.d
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

// A number of a file whose readers take numbers as text: fmt_F's field when
// the value fits it, so that such files stay as they always were; a value
// too wide for it with the field's decimals, as wide as it needs, after one
// blank that keeps it apart from the text before it.
std::string whole_F(double value, FixedField field);
void append_whole_F(std::string& line, double value, FixedField field);

}  // namespace halv
