// What the stretches of the configuration writer share: the line sink that
// stops at the first failed write, the three tests for a given name, and the
// stretches themselves, in file order. Only the configuration writer uses
// this header.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "common/format.h"

namespace halv::config_writer {

// Comment columns of the configuration file.
inline constexpr int kNarrowComment = 32;
inline constexpr int kWideComment = 48;

// How a failed write is reported.
enum class Failure {
  Data,      // "Problem writing data!"
  Name,      // a name: the root name, luminaires, anchors and groups
  Bioptics,  // the bi-directional optics list
};

// The configuration file being written. After the first failed write the
// failure is reported once and every later line is dropped, so that the file
// ends at the failing line.
class ConfigLines {
 public:
  // discard: every line is composed and dropped, nothing is written.
  explicit ConfigLines(int unit, bool discard = false) : unit_(unit), discard_(discard) {}
  bool ok() const { return !failed_; }
  // Whether lines given now are dropped (discarded, or after a failure).
  bool drops_lines() const { return failed_ || discard_; }
  // Writes the line as given.
  void put(std::string_view line, Failure failure = Failure::Data);
  // Writes data with its comment aligned at column (trimmed).
  void commented(int column, std::string_view data, std::string_view comment,
                 Failure failure = Failure::Data);
  // Writes items first..last packed into lines of at most width characters
  // (ILIST or SLIST32 with the delimiter), each line after one blank.
  void packed(std::span<const int> items, char delimiter, int width,
              Failure failure = Failure::Data);
  void packed(std::span<const std::string> items, char delimiter, int width,
              Failure failure = Failure::Data);
  // Writes out what is still buffered and closes the file; a failure to do
  // so counts as a failed write of the data.
  void close();

 private:
  int unit_;
  bool discard_;
  bool failed_ = false;
};

// The three tests of a name that decide whether its line is written.
// set: not blank and not beginning "UNKNOWN".
bool name_set(std::string_view name);
// The first two characters are not both blank.
bool starts_filled(std::string_view name);
// The first four characters are not "UNKN".
bool not_unkn(std::string_view name);

// keyword + the name without trailing blanks.
std::string keyword_name(std::string_view keyword, std::string_view name);

// keyword + the values, each in a field of `width` columns as its reader
// takes numbers: as words, each apart from the text before it and written
// whole when it is too wide for its field.
std::string keyword_integers(std::string_view keyword, std::initializer_list<int> values,
                             int width);
std::string keyword_reals(std::string_view keyword, std::initializer_list<float> values,
                          FixedField field);

// Comment-written flags: the first line of these keywords in the file
// carries a comment, later ones do not.
struct FirstComments {
  bool opr = false;
  bool geo = false;
  bool con = false;
  bool tmc = false;
  bool ivf = false;
  bool shading = false;  // "*ise" and "*isi" together
};

// What the stretches need from the writer's flow.
struct WriteContext {
  std::string separator;  // the path separator
  int connections_unit = 0;
  FirstComments first;
};

// A model without an assessment year the reader takes (one read from a file
// without "*year") is given one before its file is written: the first year
// from that of a new model on whose weekdays agree with its calendar, so
// that its reader's check of the calendar against the year changes nothing.
void settle_assessment_year();

// The stretches of the file, in file order.
void write_header_to_databases(ConfigLines& out);  // header .. "*predef"
void write_options_to_seasons(ConfigLines& out);   // side files .. "*season_end"
void write_assessment_to_ground(ConfigLines& out,
                                const WriteContext& context);         // "*year" .. ground
void write_building_to_end(ConfigLines& out, WriteContext& context);  // title .. "*gremlin"

}  // namespace halv::config_writer
