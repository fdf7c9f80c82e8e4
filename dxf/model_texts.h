// The places in a model's text files where an upgrade adds what a drawing
// gives, found as the files' readers read them: the building part of the
// configuration (the zone count, the zone blocks, the connections and the
// zones' flow nodes), the rows of a connections file, the blocks of an
// obstruction file and the zone links of a control file. Every other line
// stays as it is.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace halv::dxf {

using TextLines = std::vector<std::string>;

// A line the model files' line readers take: every line but a comment line
// (one whose first character is "#").
bool is_data_line(const std::string& line);

// The line with its first word (a number) replaced by value, right-aligned
// to end where the word ended, or, where it has no room there, written
// whole after the blanks before it.
std::string with_first_number(const std::string& line, long long value);

// The line with each of `words` put after the word that ends at column
// `end` (0-based, one past its last character): after a comma where the
// word ends one, or where the line's words are apart by commas, else after
// a blank.
std::string with_words_after(const std::string& line, std::size_t end,
                             const std::vector<std::string>& words);

// The building part of a configuration as its reader read it, with
// `zones` zones and `connections` surface connections. Line numbers count
// from 0.
struct BuildingPart {
  std::size_t zone_count = 0;           // the zone count line
  std::vector<std::size_t> zone_end;    // per zone, the last line of its block
  std::vector<bool> ends_with_zend;     // whether that line is its "*zend"
  std::size_t new_zones_at = 0;         // the blocks of new zones go before it
  bool connections_in_file = false;     // a "*cnn" line names the connections file
  std::size_t connection_count = 0;     // otherwise: the count line of the rows
  std::size_t connection_rows_end = 0;  // and the line after the last row
  bool node_list = false;               // the zones are linked to flow nodes
  std::size_t node_line = 0;            // the line of the last zone's node
  std::size_t node_end = 0;             // where that node's word ends
};
// Empty when found; otherwise what was not found where the reader reads it.
std::string find_building_part(const TextLines& lines, int zones, int connections,
                               BuildingPart& part);

// The rows of a connections file with `count` rows.
struct ConnectionRows {
  std::size_t date_line = 0;
  std::size_t count_line = 0;
  std::size_t rows_end = 0;  // the line after the last row
};
std::string find_connection_rows(const TextLines& lines, int count, ConnectionRows& rows);

// The blocks of an obstruction file.
struct ObstructionLines {
  std::size_t count_line = 0;
  std::size_t blocks_end = 0;  // the line after the last block line
  int count = 0;
};
std::string find_obstruction_blocks(const TextLines& lines, ObstructionLines& blocks);

// The zone links of a control file whose model has `zones` zones: the line
// that holds the last link and where that link ends. `found` is false for
// a file that links no zone (no building loops, or no sections read).
std::string find_zone_links(const TextLines& lines, int zones, bool& found, std::size_t& line,
                            std::size_t& end);

}  // namespace halv::dxf
