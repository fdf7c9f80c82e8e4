// What the two flow network file forms share: the temperature texts of the
// nodes, the checks made after reading, the solver preference lines that end
// both files and the report of a failed read. Only the flow network readers
// and writers use this header.
#pragma once

#include <string>
#include <string_view>

#include "common/arrays.h"
#include "model/network_stores.h"
#include "networks/network_files.h"

namespace halv::flow_reading {

// Each node's temperature text as read: another node's name or a number.
using TemperatureTexts = Array1<std::string, kMaxFlowNodes>;

// The counters of the report of a failed read: the node, component and
// connection reached, the last word taken and the last line read.
struct ReadPlace {
  int node = 0;
  int component = 0;
  int connection = 0;
  std::string word;
  std::string line;
};

// The report of a failed read: the title line, the place reached, the last
// word (20 characters wide) and the last line.
void error_report(std::string_view title, const ReadPlace& place);

// What the readers of both forms share while they take a file's lines.
class FileReader {
 protected:
  // title heads the error report, conversion the line that shows a record
  // with a value that is no number.
  FileReader(int unit, std::string_view title, std::string_view conversion)
      : unit_(unit), title_(title), conversion_(conversion) {}

  // The next word of the line (warning wording), kept as the last word.
  std::string word(int width, std::string_view description, int& st);
  // The next number of the line, as EGETWR and EGETWI take it; a word that
  // is no number is remembered, so that the read does not end as a
  // success with the field left as it was.
  int real(float& value, float minimum, float maximum, std::string_view act,
           std::string_view description);
  int integer(int& value, int minimum, int maximum, std::string_view act,
              std::string_view description);
  // True when a value of the record in hand could not be converted.
  bool unconverted() const { return unconverted_; }
  // The line of a record with a value that is no number, on the output
  // channel; status 1.
  int conversion_error();
  // The error report; status 1.
  int fail();
  // A finding on the output channel, then the error report; status 1.
  int fail(std::string_view finding);
  // A node named by the next word; false after the error report when no
  // node has that name.
  bool node_of(int& node, std::string_view label);
  // A linkage height; false after the failure line and the error report.
  bool height_of(float& height, std::string_view failure);
  // The data items of component c from the lines that follow; a component
  // without items has a data line only when it is empty, which is passed
  // over. False when the component has more items than the store holds
  // (reported, naming file); items that cannot be taken count as a value
  // that is no number.
  bool data_items(int c, std::string_view file);
  // The component's type among the catalogue's codes (the withdrawn 450
  // passes with a notice), then the check of its data. False when the type
  // is unknown.
  bool type_checked(int c);

  int unit_;
  int items_ = 0;
  int pos_ = 0;
  ReadPlace place_;
  TemperatureTexts texts_;
  bool unconverted_ = false;

 private:
  std::string_view title_;
  std::string_view conversion_;
};

// Gives every node 1..NodeCount the node its text names as reference, or the
// text read as a number as its own temperature. False when a text is
// neither (failed_node is that node).
bool resolve_temperatures(const TemperatureTexts& texts, int& failed_node);

// The first finding of the node checks (empty when there is none) and the
// node it was made at. The column form checks for duplicate names too;
// linked_message is the form's wording for a reference node that does not
// exist.
std::string node_finding(bool duplicates, std::string_view linked_message, int& node);

// The first finding of the connection checks (empty when there is none) and
// the connection it was made at.
std::string connection_finding(int& connection);

// Reads the solver preference lines up to the end of the file or a line
// without items. False when a value is no number; line is then that line.
bool read_preference_lines(int unit, std::string& line);

// Writes the four preference lines when PreferencesGiven is set, a stack
// calculation of 0 written (and kept) as 1 and a flow solution of 0 as 2.
void write_preference_lines(NetworkLines& lines);

// The writers of the two forms (MFWRIT, MF3DWRIT); false after a failed
// write, which they have reported.
bool write_column_form(int unit);
bool write_tagged_form(int unit);

// Items 1..ComponentItemCount of component c in free form, each with the
// blank before it.
std::string free_form_data(int c);

}  // namespace halv::flow_reading
