#include "common/xml_getters.h"

#include <algorithm>

#include "common/fixed_text.h"
#include "common/getters.h"
#include "common/separators.h"
#include "common/store_reset.h"

namespace halv {

namespace {

using getter_parts::at;
using getter_parts::EndOfLineKind;
using getter_parts::is_quote;
using getter_parts::pass_separators;

constexpr std::size_t kReportWidth = 248;
constexpr std::size_t kAttributeReportWidth = 124;

// The last report of each text getter, shown again for an unrecognised
// action letter.
struct XmlGetterReportsType {
  std::string word;
  std::string tag;
  std::string attribute;
  std::string rest;
};
XmlGetterReportsType XmlGetterReports;
const StoreReset reset_xml_getter_reports{[] { XmlGetterReports = {}; }};

bool full(const std::string& field, int width) { return static_cast<int>(field.size()) >= width; }

void finish_field(std::string& field, int width) {
  const std::size_t kept = trim_right(field).size();
  field.resize(std::min(kept, static_cast<std::size_t>(std::max(width, 0))));
}

// The end-of-line case of the getters whose status follows EGETP: 1 with
// "W", else 0.
void phrase_end_of_line(std::string_view line, int& pos, std::string_view act,
                        std::string_view description, std::string& last_report,
                        std::size_t report_width, int& status) {
  pos = static_cast<int>(line.size()) + 1;
  if (getter_parts::end_of_line(EndOfLineKind::Phrase, line, act, description, last_report,
                                report_width) == 'W') {
    status = 1;
  }
}

// Scans the value of an attribute into value (a field of cap characters),
// from the column after pos. An "=" in the value starts it again, written
// over what was there. False when the line ends.
bool scan_value(std::string_view line, int& pos, std::string& value, std::size_t cap) {
  const int length = static_cast<int>(line.size());
  std::size_t written = 0;
  while (true) {
    // pos is on an "=": step past it and past an opening quote.
    if (++pos > length) return false;
    if (is_quote(at(line, pos)) && ++pos > length) return false;
    std::size_t next = 0;
    while (true) {
      const char c = at(line, pos);
      if (c == '\t' || is_quote(c)) {
        value.resize(written);
        return true;
      }
      if (c == '=') break;
      if (next >= cap) {
        value.resize(written);
        return true;
      }
      if (next >= value.size()) value.resize(next + 1, ' ');
      value[next++] = c;
      written = std::max(written, next);
      if (++pos > length) {
        value.resize(written);
        return false;
      }
    }
  }
}

}  // namespace

void EGETWXML(std::string_view line, int& pos, std::string& word, int width, std::string_view act,
              std::string_view description, int& status) {
  getter_parts::take_word(line, pos, word, width, act, description, status, true,
                          XmlGetterReports.word);
}

void EGETXMLTAG(std::string_view line, int& pos, std::string& tag, int width, std::string_view act,
                std::string_view description, int& status) {
  const int length = static_cast<int>(line.size());
  status = 0;
  tag.clear();
  bool line_ended = !pass_separators(line, pos, false);
  if (!line_ended && at(line, pos) == '<') line_ended = ++pos > length;
  // The first character ends the tag only when it is ">"; the later ones
  // also where a phrase ends (a tab or a comma).
  for (bool first = true; !line_ended; first = false) {
    const char c = at(line, pos);
    if (c == '>' || (!first && PhraseEnds::has(c))) break;
    if (full(tag, width)) break;
    tag += c;
    line_ended = ++pos > length;
  }
  finish_field(tag, width);
  if (line_ended) {
    phrase_end_of_line(line, pos, act, description, XmlGetterReports.tag, kReportWidth, status);
  }
}

void EGETWIXML(std::string_view line, int& pos, int& value, int minimum, int maximum,
               std::string_view act, std::string_view description, int& status) {
  getter_parts::get_int(line, pos, value, minimum, maximum, act, description, status, true);
}

void EGETWRXML(std::string_view line, int& pos, float& value, float minimum, float maximum,
               std::string_view act, std::string_view description, int& status) {
  getter_parts::get_real(line, pos, value, minimum, maximum, act, description, status, true);
}

void EGETEQDQXML(std::string_view line, int& pos, std::string& name, int name_width,
                 std::string& value, int value_width, std::string_view act,
                 std::string_view description, int& status) {
  const int length = static_cast<int>(line.size());
  status = 0;
  name.clear();
  value.clear();
  bool line_ended = !pass_separators(line, pos, false);
  if (!line_ended && value_width <= 1) return;
  if (!line_ended) {
    // Name and value each take at most one character less than the value
    // field; the name no more than its own field.
    const std::size_t value_cap = static_cast<std::size_t>(value_width - 1);
    const std::size_t name_cap =
        std::min(value_cap, static_cast<std::size_t>(std::max(name_width, 0)));
    name += at(line, pos);
    while (true) {
      if (++pos > length) {
        line_ended = true;
        break;
      }
      const char c = at(line, pos);
      if (c == '\t' || is_quote(c)) break;
      if (c == '=') {
        line_ended = !scan_value(line, pos, value, value_cap);
        break;
      }
      if (name.size() >= name_cap) break;
      name += c;
    }
  }
  finish_field(name, name_width);
  finish_field(value, value_width);
  if (line_ended) {
    phrase_end_of_line(line, pos, act, description, XmlGetterReports.attribute,
                       kAttributeReportWidth, status);
  }
}

void EGETRMXML(std::string_view line, int& pos, std::string& rest, int width, std::string_view act,
               std::string_view description, int& status) {
  const int length = static_cast<int>(line.size());
  rest.clear();
  if (!pass_separators(line, pos, false)) {
    if (getter_parts::end_of_line(EndOfLineKind::Rest, line, act, description,
                                  XmlGetterReports.rest, kReportWidth) == 'W') {
      status = 1;
    }
    return;
  }
  while (pos <= length && at(line, pos) != '<' && !full(rest, width)) {
    rest += at(line, pos);
    ++pos;
  }
  finish_field(rest, width);
}

}  // namespace halv
