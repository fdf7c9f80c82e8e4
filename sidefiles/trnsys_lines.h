// Reading the lines of a TRNSYS component data file, shared by its readers.
#pragma once

#include <string>
#include <string_view>

namespace halv::trnsys {

// The output channel the readers write on.
int out();

// Shows "TRNSYS input file error: " with the file being read and then the
// reader's closing line; always false, so that a reader returns it.
bool file_error(std::string_view closing);

// The two letters a unit code must begin with, in capitals or in lower case.
bool unit_code_is(std::string_view code, std::string_view letters);

// One reading of a data file: the current line, read under a label, and its
// values one at a time. A value that cannot be taken shows its message and
// answers false.
class DataLines {
 public:
  DataLines(int unit, std::string_view label) : unit_(unit), label_(label) {}

  void set_label(std::string_view label) { label_ = label; }
  bool next();
  bool integer(int& value, int minimum, int maximum, std::string_view label,
               std::string_view failure);
  bool free_integer(int& value, std::string_view label, std::string_view failure);
  bool real(float& value, std::string_view label, std::string_view failure);
  // An item number: another number than expected is only warned about.
  bool id(int expected, std::string_view label, std::string_view failure);
  bool word(std::string& value, int width, std::string_view label, std::string_view failure);
  bool phrase(std::string& value, int width, std::string_view label, std::string_view failure);
  const std::string& line() const { return line_; }

 private:
  bool failed(std::string_view message);
  int unit_;
  std::string label_;
  std::string line_;
  int items_ = 0;
  int pos_ = 0;
};

// " Cannot read " and the item number in three columns, then the rest.
std::string cannot_read(int item, std::string_view rest);

}  // namespace halv::trnsys
