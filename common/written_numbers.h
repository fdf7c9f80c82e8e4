// The numbers a program writes into fixed-width fields of its files. A value
// too wide for its field would be written as asterisks, or would fill its
// field and run into the one before it, and leave a file that cannot be
// read back. Every writer goes through one check: where the file's readers
// take numbers as words (apart by blanks or commas: most of the suite's own
// files, VRML, DXF, comments) the value is written whole after a separator;
// where they take fixed columns the value is refused before the file is
// touched, naming the value, its field and its record.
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

// A number of a file whose readers take numbers as text (words apart by
// blanks or commas): fmt_F's field when the value fits it and the field
// begins with a blank, so that such files stay as they always were; a value
// too wide for its field with the field's decimals, as wide as it needs,
// after a blank. A value that fills its field exactly gets a blank before it
// unless the line is empty or already ends in a blank, a comma or a line
// end, so that two numbers never run together. whole_F is the value standing
// alone (a line of its own, or after a separator the caller writes).
std::string whole_F(double value, FixedField field);
void append_whole_F(std::string& line, double value, FixedField field);
// The same for an integer field Iw.
std::string whole_I(long long value, int width);
void append_whole_I(std::string& line, long long value, int width);

// True when `line` ends where a reader of words sees a separator.
bool ends_at_separator(std::string_view line);

}  // namespace halv

namespace halv {

// ---------------------------------------------------------------------------
// Integer fields Iw of files whose readers take fixed columns: a value too
// wide for its field cannot be written, and the write is refused.

struct WrittenInteger {
  std::string_view name;  // what the value is, such as "vertex count"
  std::string_view file;  // the file that holds it, such as "THF file"
  int width;              // Iw
};

// True when `value` is written in its field Iw.
bool written_integer_fits(const WrittenInteger& number, long long value);

// For a value that does not fit: "the <name> <value> <owner> does not fit
// its field I<w> in the <file> (limits <lowest> and <highest>)", `owner`
// (may be empty) telling whose value it is.
std::string written_integer_misfit(const WrittenInteger& number, long long value,
                                   std::string_view owner);

}  // namespace halv
