#include "dxf/model_texts.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/fixed_text.h"
#include "common/getters.h"
#include "common/separators.h"
#include "common/string_utils.h"
#include "control/control_reader.h"

namespace halv::dxf {

namespace {

struct WordSpan {
  std::size_t start = 0;
  std::size_t end = 0;  // one past the word's last character
};

// What ends a word, as the word getters take them.
bool separates(char c) { return WordEnds::has(c); }

// The data of a line: what comes before its first "#".
std::string_view data_of(const std::string& line) {
  return std::string_view(line).substr(0, line.find('#'));
}

// The words of a line's data, as the word getters split it.
std::vector<WordSpan> words_of(const std::string& line) {
  const std::string_view data = data_of(line);
  std::vector<WordSpan> words;
  std::size_t i = 0;
  while (i < data.size()) {
    while (i < data.size() && separates(data[i])) ++i;
    if (i == data.size()) break;
    const std::size_t start = i;
    while (i < data.size() && !separates(data[i])) ++i;
    words.push_back({start, i});
  }
  return words;
}

std::string_view word(const std::string& line, const WordSpan& w) {
  return std::string_view(line).substr(w.start, w.end - w.start);
}

std::string first_word(const std::string& line) {
  const std::vector<WordSpan> words = words_of(line);
  return words.empty() ? std::string() : std::string(word(line, words.front()));
}

bool integer_word(std::string_view text, long long& value) {
  int failure = 0;
  value = RDINT(text, failure);
  return failure == 0 && !text.empty();
}

bool first_integer(const std::string& line, long long& value) {
  return integer_word(first_word(line), value);
}

// The data lines of a file, in order.
class DataLines {
 public:
  explicit DataLines(const TextLines& lines) : lines_(lines) {}
  // The first data line at or after `from`.
  std::optional<std::size_t> from(std::size_t from) const {
    for (std::size_t i = from; i < lines_.size(); ++i) {
      if (is_data_line(lines_[i])) return i;
    }
    return std::nullopt;
  }
  std::optional<std::size_t> after(std::size_t line) const { return from(line + 1); }
  const std::string& operator[](std::size_t i) const { return lines_[i]; }

 private:
  const TextLines& lines_;
};

// The line after the `count` data lines that follow `line` (its rows);
// none when the file ends before them.
std::optional<std::size_t> after_rows(const DataLines& data, std::size_t line, long long count) {
  for (long long r = 0; r < count; ++r) {
    const auto row = data.after(line);
    if (!row) return std::nullopt;
    line = *row;
  }
  return line + 1;
}

// Whether the line is there and its first word is the count expected.
bool holds_count(const TextLines& lines, std::optional<std::size_t> line, long long expected) {
  long long given = 0;
  return line && first_integer(lines[*line], given) && given == expected;
}

// Takes `count` words as a list getter does, from column `pos` of line
// `line` on (or, with from_next, from the next data line on), going on to
// the lines that follow: false when the file ends before them. Leaves the
// line and the end of the last word taken.
bool take_words(const DataLines& data, std::size_t& line, std::size_t& pos, int count,
                bool from_next) {
  if (count < 1) return true;
  if (from_next) {
    const auto next = data.after(line);
    if (!next) return false;
    line = *next;
    pos = 0;
  }
  for (int taken = 0; taken < count;) {
    for (const WordSpan& w : words_of(data[line])) {
      if (w.start < pos) continue;
      pos = w.end;
      if (++taken == count) break;
    }
    if (taken == count) break;
    const auto next = data.after(line);
    if (!next) return false;
    line = *next;
    pos = 0;
  }
  return true;
}

bool building_line(const std::string& line) {
  const std::string ten = cut(line, 10);
  return ten == "* Building" || ten == "* BUILDING" || cut(line, 9) == "*building";
}

bool tag_is(const std::string& tag, std::string_view keyword) {
  return cut(tag, keyword.size()) == keyword;
}

// The number of the block's members on an anchor or group line: an
// anchor's after its name and, with three words or more, its type; a
// group's after its name, a phrase that ends at a comma or tab.
bool members_of(const std::string& line, bool anchor, long long& members) {
  const std::vector<WordSpan> words = words_of(line);
  if (anchor) {
    const std::size_t at = words.size() > 2 ? 2 : 1;
    return at < words.size() && integer_word(word(line, words[at]), members);
  }
  const std::string_view data = data_of(line);
  const std::size_t start = data.find_first_not_of(" ,\t");
  if (start == std::string_view::npos) return false;
  const std::size_t stop = data.find_first_of(",\t", start);
  if (stop == std::string_view::npos) return false;
  for (const WordSpan& w : words) {
    if (w.start > stop) return integer_word(word(line, w), members);
  }
  return false;
}

// Passes over a block of anchors or zone groups, entered on its first line:
// its lines, the member lists and the end line. False when it runs out.
bool pass_block(const DataLines& data, std::size_t& line, bool anchor) {
  const std::vector<WordSpan> words = words_of(data[line]);
  long long count = 0;
  if (words.size() < 2 || !integer_word(word(data[line], words[1]), count)) return false;
  for (long long k = 0; k < count; ++k) {
    const auto member_line = data.after(line);
    if (!member_line) return false;
    line = *member_line;
    long long members = 0;
    if (!members_of(data[line], anchor, members)) return false;
    std::size_t pos = 0;
    if (!take_words(data, line, pos, static_cast<int>(members), true)) return false;
  }
  const auto end = data.after(line);
  if (!end) return false;
  line = *end;
  return true;
}

// The zones' flow nodes after the connections, which end before `from`.
std::string find_node_list(const DataLines& data, std::size_t from, int zones, BuildingPart& part) {
  auto line = data.from(from);
  if (!line) return {};
  const std::string tag = first_word(data[*line]);
  if (tag_is(tag, "*Anchor") || tag_is(tag, "*Group")) {
    std::size_t at = *line;
    if (!pass_block(data, at, tag_is(tag, "*Anchor"))) return "its anchors or zone groups";
    line = data.after(at);
    if (!line) return {};
  }
  long long kind = 0;
  if (!first_integer(data[*line], kind)) return "its flow network line";
  if (kind <= 0) return {};
  if (zones < 1) return "the flow nodes of its zones";
  const auto file = data.after(*line);
  auto links = file ? data.after(*file) : std::nullopt;
  // The older layout gives the links a line or two of one item first.
  for (int k = 0; k < 2 && links && NWORDS(data_of(data[*links])) == 1 && zones != 1; ++k) {
    links = data.after(*links);
  }
  if (!links) return "the flow nodes of its zones";
  std::size_t at = *links;
  std::size_t pos = 0;
  if (!take_words(data, at, pos, zones, false)) return "the flow nodes of its zones";
  part.node_list = true;
  part.node_line = at;
  part.node_end = pos;
  return {};
}

}  // namespace

bool is_data_line(const std::string& line) { return line.empty() || line.front() != '#'; }

std::string with_first_number(const std::string& line, long long value) {
  const std::vector<WordSpan> words = words_of(line);
  const std::string number = std::to_string(value);
  if (words.empty()) return number + line;
  const WordSpan w = words.front();
  const std::string rest = line.substr(w.end);
  if (number.size() <= w.end) return std::string(w.end - number.size(), ' ') + number + rest;
  return line.substr(0, w.start) + number + rest;
}

std::string with_words_after(const std::string& line, std::size_t end,
                             const std::vector<std::string>& words) {
  const std::string_view data = data_of(line);
  const bool by_commas = data.find(',') != std::string_view::npos;
  std::string added;
  bool after_comma = end > 0 && end <= line.size() && line[end - 1] == ',';
  for (const std::string& w : words) {
    added += (after_comma ? "" : by_commas ? "," : " ") + w;
    after_comma = false;
  }
  return line.substr(0, end) + added + line.substr(end);
}

std::string find_building_part(const TextLines& lines, int zones, int connections,
                               BuildingPart& part) {
  part = {};
  const DataLines data(lines);
  std::optional<std::size_t> at = data.from(0);
  while (at && !building_line(lines[*at])) at = data.after(*at);
  if (!at) return "its \"* Building\" line";
  const auto title = data.after(*at);
  const auto count = title ? data.after(*title) : std::nullopt;
  if (!holds_count(lines, count, zones)) return "its zone count after the title";
  part.zone_count = *count;
  part.zone_end.assign(static_cast<std::size_t>(std::max(zones, 0)), 0);
  part.ends_with_zend.assign(part.zone_end.size(), false);
  // The zone blocks, as the reader takes them: each from its "*zon" line;
  // the last ends at the "*zend" of the last zone, or before a "*cnn" line.
  int counter = 0;
  std::optional<std::size_t> connections_line;
  for (std::optional<std::size_t> k = data.after(*count);; k = data.after(*k)) {
    if (!k) return "the end of its zone blocks";
    const std::string tag = first_word(lines[*k]);
    const auto z = static_cast<std::size_t>(counter - 1);
    if (tag_is(tag, "*zend")) {
      if (counter == 0) return "the zone block of its \"*zend\" line";
      part.zone_end[z] = *k;
      part.ends_with_zend[z] = true;
      if (counter == zones) {
        part.new_zones_at = *k + 1;
        connections_line = data.after(*k);
        break;
      }
      continue;
    }
    if (tag_is(tag, "*cnn")) {
      part.new_zones_at = *k;
      connections_line = *k;
      break;
    }
    if (tag_is(tag, "*zon")) {
      if (++counter > zones) return "its zone blocks: more than its zone count";
      part.zone_end[static_cast<std::size_t>(counter - 1)] = *k;
      continue;
    }
    if (counter == 0) return "the zone block of its line " + std::to_string(*k + 1);
    if (!part.ends_with_zend[z]) part.zone_end[z] = *k;
  }
  if (counter != zones) return "a zone block for each of its zones";
  if (!connections_line) return "its surface connections";
  std::size_t after_connections = 0;
  if (tag_is(first_word(lines[*connections_line]), "*cnn")) {
    part.connections_in_file = true;
    after_connections = *connections_line + 1;
  } else {
    if (!holds_count(lines, connections_line, connections)) {
      return "the count of its surface connections";
    }
    part.connection_count = *connections_line;
    const auto end = after_rows(data, *connections_line, connections);
    if (!end) return "its surface connections";
    part.connection_rows_end = *end;
    after_connections = *end;
  }
  return find_node_list(data, after_connections, zones, part);
}

std::string find_connection_rows(const TextLines& lines, int count, ConnectionRows& rows) {
  const DataLines data(lines);
  const auto head = data.from(0);
  if (!head || !lines[*head].starts_with("*connections")) return "its \"*connections\" line";
  const auto date = data.after(*head);
  const auto count_line = date ? data.after(*date) : std::nullopt;
  if (!holds_count(lines, count_line, count)) return "its count of connections";
  const auto end = after_rows(data, *count_line, count);
  if (!end) return "its rows";
  rows.date_line = *date;
  rows.count_line = *count_line;
  rows.rows_end = *end;
  return {};
}

std::string find_obstruction_blocks(const TextLines& lines, ObstructionLines& blocks) {
  const DataLines data(lines);
  const auto site = data.from(0);
  const auto count_line = site ? data.after(*site) : std::nullopt;
  long long count = 0;
  if (!count_line || !first_integer(lines[*count_line], count)) return "its count of blocks";
  const auto end = after_rows(data, *count_line, count);
  if (!end) return "its blocks";
  blocks.count_line = *count_line;
  blocks.count = static_cast<int>(count);
  blocks.blocks_end = *end;
  return {};
}

std::string find_zone_links(const TextLines& lines, int zones, bool& found, std::size_t& line,
                            std::size_t& end) {
  found = false;
  const DataLines data(lines);
  auto at = data.from(0);
  if (!at) return {};
  if (lines[*at].starts_with("*Control") || lines[*at].starts_with("*CONTROL")) {
    at = data.after(*at);
    if (!at) return {};
  }
  if (data_of(lines[*at]).starts_with("NONE") || data_of(lines[*at]).starts_with("none")) return {};
  for (at = data.after(*at); at;) {
    const ControlHeading heading = control_section_heading(lines[*at]);
    if (heading == ControlHeading::Fuzzy) return {};
    if (heading == ControlHeading::None) return "its section headings";
    const bool building = heading == ControlHeading::Building;
    // The documentation, then (building loops only) an optional scope
    // line, then the loop count: a section of no loops ends the reading.
    auto count = data.after(*at);
    if (count) count = data.after(*count);
    if (count && building && first_word(lines[*count]) == "*scope") count = data.after(*count);
    long long loops = 0;
    if (!count || !first_integer(lines[*count], loops)) return "the loop count of a section";
    if (loops < 1) return {};
    // The section runs to the next heading; the building section's zone
    // links end it.
    std::size_t last = *count;
    auto next = data.after(last);
    while (next && control_section_heading(lines[*next]) == ControlHeading::None) {
      last = *next;
      next = data.after(last);
    }
    if (building) {
      if (zones < 1) return "the zone links of its building loops";
      const std::vector<WordSpan> words = words_of(lines[last]);
      long long link = 0;
      const bool links = !words.empty() && std::ranges::all_of(words, [&](const WordSpan& w) {
        return integer_word(word(lines[last], w), link);
      });
      if (!links) return "the zone links of its building loops";
      found = true;
      line = last;
      end = words.back().end;
      return {};
    }
    at = next;
  }
  return {};
}

}  // namespace halv::dxf
