// The working state of one reading of a model configuration file, shared by
// the reader's frame (header, site, databases and the model-wide keyword
// loop) and its building part (ground, building, zones, connections,
// networks, plant, side files and the end of reading).
#pragma once

#include <string>
#include <string_view>

namespace halv {

// Width of a configuration line as the reader holds it.
constexpr int kConfigLineWidth = 248;

struct ConfigReading {
  // The six arguments of the reader and its strictness flag.
  std::string file_name;  // configuration file name (72 characters)
  int unit = 0;           // unit the configuration is read on
  int aux_unit = 0;       // unit for the defaults file and the files it names
  std::string mode;       // reading mode ("ALL ")
  int trace = 0;          // 0 silent, 1 to 3 reports
  int strict = 0;         // 0 asks on an unknown keyword, else refuses it

  // The current line (248 characters as LSTRIPC delivers it), its item
  // count, the tag word (20 characters) and the running word position.
  std::string line;
  int items = 0;
  std::string tag;
  int pos = 0;

  int status = 0;    // status of the last read / of the whole reading
  int out_unit = 6;  // copy of the output channel taken at the start
  // A value that did not convert, or a zone's obstruction file its reader
  // refused, was met: the getter or reader has said so and the reading went
  // on, but it does not end with success.
  bool value_failed = false;

  // Flags of this call (cleared by the frame's reset).
  bool title_seen = false;
  bool mould_db_named = false;
  bool compliance_db_named = false;
  bool compliance_db_to_read = false;
  bool compliance_file_named = false;
  int ground3d_flags[4] = {0, 0, 0, 0};
  int day_type_tags = 0;  // "*calentag" lines read so far
};

// Reads the next line of the configuration with LSTRIPC (comments skipped,
// messages on, no item-count check unless expected_items is not 0) under
// the given description, resets the word position and takes the tag word.
// On a read failure the reader's status is set (1 read error, 2 end of
// file) and false is returned; the caller then takes the failure exit.
bool next_config_line(ConfigReading& r, std::string_view description, int expected_items = 0);

// As next_config_line, with a description of its own for the tag word.
bool next_config_line(ConfigReading& r, std::string_view description,
                      std::string_view tag_description, int expected_items);

// The number getters EGETWR and EGETWI on the current line. A word there
// that is not a number marks the reading (value_failed); a value missing
// at the end of the line is left to the getter's rules.
void config_real(ConfigReading& r, float& value, float minimum, float maximum, std::string_view act,
                 std::string_view description, int& status);
void config_int(ConfigReading& r, int& value, int minimum, int maximum, std::string_view act,
                std::string_view description, int& status);

// A value met that did not convert makes a reading that would end with
// status 0 end with 1.
void settle_failed_values(ConfigReading& r);

// The failure exit: the warning "Problem with configuration line:" with the
// current line, "Check the system  configuration file." on the output
// channel, then the closing steps; the status becomes 1.
void config_failure_exit(ConfigReading& r);

// The closing steps of a reading: frees the configuration unit and passes
// the model's identity to setmodelids.
void config_closing_steps(ConfigReading& r);

// A count read from the configuration that exceeds its store: a warning
// naming the configuration file, what overflowed and the limit, then the
// failure exit; status 1.
void config_store_full(ConfigReading& r, std::string_view what, int limit);

// The defaults of the two optional databases, applied after the building
// title line: the default mould database when no mould keyword was read,
// the default compliance database (indicator 1, to be read at the end) when
// no compliance database keyword was read.
void apply_optional_database_defaults(ConfigReading& r);

// The building part of the configuration: everything after the keyword
// loop's "* PROJ LOG" / "*notes" block up to the end of reading. The
// current line on entry is the first line after that block: the frame reads
// it with next_config_line (description "building data"; a read failure
// there takes the failure exit before this is called). Ends through
// the closing steps (normal end) or the failure exit; leaves r.status.
void read_building_part(ConfigReading& r);

}  // namespace halv
