#include "common/getters.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "common/fast_paths.h"
#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/free_form.h"
#include "common/line_readers.h"
#include "common/number_text.h"
#include "common/run_stores.h"
#include "common/separators.h"
#include "common/store_reset.h"

namespace halv {

GetterFailuresType GetterFailures;
const StoreReset reset_getter_failures{[] { GetterFailures = {}; }};

namespace {

void count_failure() { GetterFailures.files.emplace_back(current_file_trimmed()); }

constexpr std::size_t kReportWidth = 248;
constexpr std::size_t kQuotedPhraseReportWidth = 124;
constexpr int kNumberWordWidth = 20;
constexpr int kMaxQuotedPhrase = 248;
constexpr std::size_t kMaxConversionDescription = 80;

// The last report of each text getter: an unrecognised action letter at the
// end of a line shows it again.
struct GetterReportsType {
  std::string egetw;
  std::string egetp;
  std::string egetrm;
  std::string egetdq;
};
GetterReportsType GetterReports;
const StoreReset reset_getter_reports{[] { GetterReports = {}; }};

int output_channel() { return TerminalChannels.output; }

char letter_of(std::string_view act) { return act.empty() ? ' ' : act.front(); }

// A description as reports quote it: without trailing blanks, a blank one as
// one blank.
std::string quoted_description(std::string_view description) {
  return trimmed_or_blank(description);
}

std::string end_of_line_report(getter_parts::EndOfLineKind kind, bool warning,
                               std::string_view description) {
  using getter_parts::EndOfLineKind;
  const std::string d = quoted_description(description);
  const bool known = current_file_known();
  const std::string file(current_file_trimmed());
  if (kind == EndOfLineKind::Rest) {
    if (known) {
      return (warning ? "WARNING in " : "FAILURE in ") + file + ": no chars found for " + d +
             " string in:";
    }
    return (warning ? "WARNING: no characters found for " : "FAILURE: no characters found for ") +
           d + " string in:";
  }
  const std::string tail = kind == EndOfLineKind::Word ? " (word) in..." : " (phrase) in...";
  if (known) {
    return (warning ? "WARNING: in " : "FAILURE: in ") + file + " past end of line for " + d +
           (kind == EndOfLineKind::Word ? " in..." : tail);
  }
  return (warning ? "WARNING: Past end of line for " : "FAILURE: Past end of line for ") + d + tail;
}

// Shows the line after a report, wrapped when it is long.
void show_line(std::string_view line) {
  if (trimmed_length(line) >= 124) {
    edisp248(output_channel(), line, 100);
  } else {
    edisp(output_channel(), line);
  }
}

void conversion_report(std::string_view description, std::string_view word) {
  const std::string d = quoted_description(description);
  const std::string w = pad(word, kNumberWordWidth);
  std::string report;
  if (current_file_known()) {
    report = "Failed in " + std::string(current_file_trimmed()) + ": conversion of " + d +
             " value in " + w;
  } else {
    report = " Failed: conversion of " + d + " value in " + w;
  }
  edisp248(output_channel(), cut(report, kReportWidth), 100);
}

// The comparison words of a range report.
struct RangeWords {
  const char* warning_below;
  const char* warning_above;
  const char* failure_below;
  const char* failure_above;
};
constexpr RangeWords kRealRangeWords{") < normal minimum ", ") > normal  maximum ",
                                     ") < allowable minumum ", ") > allowable maximum "};
constexpr RangeWords kIntRangeWords{") < normal minimum ", ") > normal maximum ",
                                    ") < allowable minimum ", ") > allowable maximum "};

// The three lines of a range report: a blank line, the line that holds the
// value (quoted up to quote_width characters) and the value against its limit.
void range_report(std::string_view line, std::size_t quote_width, bool warning, bool below,
                  const RangeWords& words, std::string_view description,
                  std::string_view value_text, std::string_view limit_text) {
  const std::string quoted = cut(trimmed_or_blank(line), quote_width);
  std::string where;
  if (current_file_known()) {
    where = (warning ? "WARNING: in " : "FAILURE: in ") + std::string(current_file_trimmed()) +
            ": " + quoted;
  } else {
    where = (warning ? " WARNING in: " : " FAILURE in: ") + quoted;
  }
  const char* comparison = warning ? (below ? words.warning_below : words.warning_above)
                                   : (below ? words.failure_below : words.failure_above);
  const std::string what = " the " + quoted_description(description) + " value (" +
                           std::string(value_text) + comparison + std::string(limit_text) + "!";
  edisp(output_channel(), " ");
  edisp248(output_channel(), cut(where, kReportWidth), 100);
  edisp248(output_channel(), cut(what, kReportWidth), 100);
}

// The range check shared by the real and the integer getters. to_text writes
// a value as REL16STR or INTSTR does, with the getter's status.
template <class T, class ToText>
void check_range(T value, T minimum, T maximum, std::string_view line, std::size_t quote_width,
                 const RangeWords& words, std::string_view act, std::string_view description,
                 int& status, ToText to_text) {
  if constexpr (std::is_same_v<T, int>) {
    // The integer text (INTSTR) does nothing but set the status to 0, and
    // only a report shows it.
    if (!(value < minimum) && !(value > maximum)) {
      status = 0;
      return;
    }
  }
  const std::string value_text = to_text(value, status);
  const bool below = value < minimum;
  if (!below && !(value > maximum)) return;
  const std::string limit_text = to_text(below ? minimum : maximum, status);
  const char letter = letter_of(act);
  if (letter != 'W' && letter != 'F') return;
  range_report(line, quote_width, letter == 'W', below, words, description, value_text, limit_text);
  if (letter == 'F') {
    status = 1;
    count_failure();
  }
}

std::string real_text(float value, int& status) {
  std::string text;
  int length = 0;
  REL16STR(value, text, length, status);
  return cut(text, static_cast<std::size_t>(length));
}

std::string int_text(int value, int& status) {
  std::string text;
  int length = 0;
  INTSTR(value, text, length, status);
  return cut(text, static_cast<std::size_t>(length));
}

// The nearest float: beyond the largest float by less than half its last
// unit still rounds to it (as a written FLT_MAX reads back); from there on
// there is none.
bool to_float(double v, float& value) {
  constexpr double kRoundsToLargest = static_cast<double>(FLT_MAX) + 0x1p103;
  const double magnitude = std::fabs(v);
  if (!(magnitude < kRoundsToLargest)) return false;
  if (magnitude > static_cast<double>(FLT_MAX)) {
    value = v < 0 ? -FLT_MAX : FLT_MAX;
  } else {
    value = static_cast<float>(v);
  }
  return true;
}

bool to_int(long long v, int& value) {
  if (v < INT_MIN || v > INT_MAX) return false;
  value = static_cast<int>(v);
  return true;
}

// A field as the getters return it: without trailing blanks, at most width
// characters.
void finish_field(std::string& field, int width) {
  const std::size_t kept = trim_right(field).size();
  field.resize(std::min(kept, static_cast<std::size_t>(width < 0 ? 0 : width)));
}

bool full(const std::string& field, int width) { return static_cast<int>(field.size()) >= width; }

// Removes the quotes of a quoted phrase: the text between the opening quote
// and a closing one, or everything after an opening quote left unclosed.
void unquote(std::string& phrase) {
  if (phrase.empty() || !getter_parts::is_quote(phrase.front())) return;
  if (phrase.size() >= 2 && getter_parts::is_quote(phrase.back())) {
    phrase = phrase.substr(1, phrase.size() - 2);
  } else {
    phrase.erase(0, 1);
  }
}

// The column (from 1) of the first character of the word after pos, or
// false when the line ends first. Mostly the word begins right after the
// separator that ended the word before it; pass_separators finds it
// otherwise.
bool word_start(std::string_view line, int pos, int& column) {
  const int length = static_cast<int>(line.size());
  column = pos + 1;
  if (pos >= 0 && pos < length && !WordEnds::kTable[line[pos]]) return true;
  column = pos;
  return getter_parts::pass_separators(line, column, true);
}

// The word that take_word takes, as a view into line (without trailing
// blanks and NULs), pos moved on as take_word moves it. line_ended: the line
// ended before a character that ends the word.
std::string_view scan_word(std::string_view line, int& pos, int width, bool xml, bool& line_ended) {
  const int length = static_cast<int>(line.size());
  int start = 0;  // the column of the word's first character
  line_ended = !word_start(line, pos, start);
  if (line_ended) {
    pos = length + 1;
    return {};
  }
  // The word runs from column start up to the column that ends it (its
  // first character ends no word); an over-long word is cut at its field
  // and the rest of it passed over, so that it does not come back as the
  // next word.
  const std::size_t after_first = static_cast<std::size_t>(start);
  const std::size_t stop =
      xml ? XmlWordEnds::find(line, after_first) : WordEnds::find(line, after_first);
  const int end = static_cast<int>(stop) + 1;
  line_ended = end > length;
  pos = line_ended ? length + 1 : end;
  std::size_t taken = static_cast<std::size_t>(std::min(end - start, std::max(width, 0)));
  const char* word = line.data() + (start - 1);
  // Without trailing NULs (a blank would have ended the word).
  while (taken > 0 && (word[taken - 1] == ' ' || word[taken - 1] == '\0')) --taken;
  return {word, taken};
}

// What the real and the integer getters do differently.
template <class T>
struct NumberKind {
  std::size_t quote_width;  // how much of the line a range report quotes
  bool silent_end_of_line;  // the end of the line: status 1, no report
  const RangeWords& words;
  T (*convert)(std::string_view text, int& failure);
  std::string (*to_text)(T value, int& status);
};

// Most numbers of a model file are plain (free_form_detail) and followed by
// a separator: such a number, where scan_word would begin its word, is the
// whole word and is read in the one pass that finds its end. True, with pos
// moved on as scan_word moves it, when the number is read so; false, pos
// unchanged, for everything else, which the word and the full conversion
// take as before (an over-long word, the end of the line, any other form,
// a value beyond the type).
template <class T>
bool plain_number_in_place(std::string_view line, int& pos, T& value, bool xml) {
  // The word's first character, as scan_word finds it.
  int column = 0;
  if (!word_start(line, pos, column)) return false;
  const char* first = line.data() + column - 1;
  const char* end = line.data() + line.size();
  const char* after = nullptr;
  if constexpr (std::is_same_v<T, float>) {
    double read = 0.0;
    after = free_form_detail::plain_real_at(first, end, read);
    if (after == nullptr || !to_float(read, value)) return false;
  } else {
    long long read = 0;
    after = free_form_detail::plain_int_at(first, end, read);
    if (after == nullptr || !to_int(read, value)) return false;
  }
  if (after == end || after - first > kNumberWordWidth) return false;
  if (!(xml ? XmlWordEnds::kTable[*after] : WordEnds::kTable[*after])) return false;
  pos = static_cast<int>(after - line.data()) + 1;
  return true;
}

// The getters' general reading of a number: the word as take_word takes it
// with the action "-" (which reports nothing at the end of the line) and
// the full conversion. The status: 0 with the value read, 1 at the end of a
// line where that ends the reading silently, 2 otherwise.
template <class T>
int number_by_word(const NumberKind<T>& kind, std::string_view line, int& pos, bool xml, T& read,
                   std::string_view& word) {
  bool line_ended = false;
  // A number is its whole word: the writers write a value too wide for its
  // usual field whole, and its first 20 characters would be another number.
  word = scan_word(line, pos, static_cast<int>(line.size()), xml, line_ended);
  if (line_ended && kind.silent_end_of_line) return 1;
  int failure = 0;
  read = kind.convert(word, failure);
  return line_ended || failure != 0 ? 2 : 0;
}

template <class T>
std::string number_reading_text(T value, int status, int pos) {
  char text[96];
  if (status != 0) {
    std::snprintf(text, sizeof text, "no number, status %d, position %d", status, pos);
  } else if constexpr (std::is_same_v<T, float>) {
    std::snprintf(text, sizeof text, "%.9g (%a), status %d, position %d",
                  static_cast<double>(value), static_cast<double>(value), status, pos);
  } else {
    std::snprintf(text, sizeof text, "%d, status %d, position %d", value, status, pos);
  }
  return text;
}

// The checked build: a number read in place from position start (leaving
// the position at pos) is read again by the general reading, which must
// give the same value (to the bit), the status 0 and the same position
// after the word.
template <class T>
void check_number_in_place(const NumberKind<T>& kind, std::string_view line, int start, int pos,
                           T value, bool xml) {
  int general_pos = start;
  T general{};
  std::string_view word;
  const int general_status = number_by_word(kind, line, general_pos, xml, general, word);
  bool same = general_status == 0 && general_pos == pos;
  if constexpr (std::is_same_v<T, float>) {
    same = same && std::bit_cast<std::uint32_t>(general) == std::bit_cast<std::uint32_t>(value);
  } else {
    same = same && general == value;
  }
  if (same) return;
  fast_path_differs("number read in place in \"" + std::string(line) + "\"",
                    number_reading_text(value, 0, pos),
                    number_reading_text(general, general_status, general_pos));
}

template <class T>
void get_number(const NumberKind<T>& kind, std::string_view line, int& pos, T& value, T minimum,
                T maximum, std::string_view act, std::string_view description, int& status,
                bool xml) {
  status = 0;
  T read{};
  [[maybe_unused]] const int start = pos;
  if (plain_number_in_place(line, pos, read, xml)) {
    if constexpr (kCheckFastPaths) check_number_in_place(kind, line, start, pos, read, xml);
  } else {
    std::string_view word;
    status = number_by_word(kind, line, pos, xml, read, word);
    if (status == 2) conversion_report(description, word);
    if (status != 0) return;
  }
  value = read;
  if (letter_of(act) == '-') return;
  check_range(value, minimum, maximum, line, kind.quote_width, kind.words, act, description, status,
              kind.to_text);
}

const NumberKind<float> kRealNumbers{230, false, kRealRangeWords, RDREAL, real_text};
const NumberKind<int> kIntNumbers{105, true, kIntRangeWords, RDINT, int_text};

}  // namespace

namespace getter_parts {

char at(std::string_view line, int pos) {
  return (pos >= 1 && pos <= static_cast<int>(line.size())) ? line[pos - 1] : ' ';
}

bool pass_separators(std::string_view line, int& pos, bool bar) {
  const int length = static_cast<int>(line.size());
  if (pos < 0) pos = 0;
  int at = pos + 1;  // the column looked at
  if (at <= length) {
    // Mostly the next item follows its separator at once.
    const char c = line[at - 1];
    if (!(bar ? WordEnds::has(c) : LineSeparators::has(c))) {
      pos = at;
      return true;
    }
  }
  while (true) {
    // The blanks that pad a line to its field are passed 8 at a time.
    while (at + 7 <= length && std::memcmp(line.data() + at - 1, "        ", 8) == 0) at += 8;
    if (at > length) {
      pos = length + 1;
      return false;
    }
    const char c = line[at - 1];
    if (!(bar ? WordEnds::has(c) : LineSeparators::has(c))) {
      pos = at;
      return true;
    }
    ++at;
  }
}

bool is_quote(char c) { return c == '"' || c == '\'' || c == '`'; }

char end_of_line(EndOfLineKind kind, std::string_view line, std::string_view act,
                 std::string_view description, std::string& last_report, std::size_t report_width) {
  const char letter = letter_of(act);
  if (letter == '-') return '-';
  if (letter == 'W' || letter == 'F') {
    last_report = cut(end_of_line_report(kind, letter == 'W', description), report_width);
  }
  if (letter == 'F') count_failure();
  edisp248(output_channel(), last_report, 100);
  show_line(line);
  return letter == 'W' ? 'W' : 'F';
}

namespace {

template <class Word>
void take_word_as(std::string_view line, int& pos, Word& word, int width, std::string_view act,
                  std::string_view description, int& status, bool xml, std::string& last_report) {
  bool line_ended = false;
  word = scan_word(line, pos, width, xml, line_ended);
  if (!line_ended) return;
  status = 1;
  end_of_line(EndOfLineKind::Word, line, act, description, last_report, kReportWidth);
}

}  // namespace

void take_word(std::string_view line, int& pos, std::string& word, int width, std::string_view act,
               std::string_view description, int& status, bool xml, std::string& last_report) {
  take_word_as(line, pos, word, width, act, description, status, xml, last_report);
}

void take_word(std::string_view line, int& pos, std::string_view& word, int width,
               std::string_view act, std::string_view description, int& status, bool xml,
               std::string& last_report) {
  take_word_as(line, pos, word, width, act, description, status, xml, last_report);
}

void get_real(std::string_view line, int& pos, float& value, float minimum, float maximum,
              std::string_view act, std::string_view description, int& status, bool xml) {
  get_number(kRealNumbers, line, pos, value, minimum, maximum, act, description, status, xml);
}

void get_int(std::string_view line, int& pos, int& value, int minimum, int maximum,
             std::string_view act, std::string_view description, int& status, bool xml) {
  get_number(kIntNumbers, line, pos, value, minimum, maximum, act, description, status, xml);
}

}  // namespace getter_parts

using getter_parts::EndOfLineKind;

void EGETW(std::string_view line, int& pos, std::string& word, int width, std::string_view act,
           std::string_view description, int& status) {
  getter_parts::take_word(line, pos, word, width, act, description, status, false,
                          GetterReports.egetw);
}

void EGETW(std::string_view line, int& pos, std::string_view& word, int width, std::string_view act,
           std::string_view description, int& status) {
  getter_parts::take_word(line, pos, word, width, act, description, status, false,
                          GetterReports.egetw);
}

void EGETP(std::string_view line, int& pos, std::string& phrase, int width, std::string_view act,
           std::string_view description, int& status) {
  const int length = static_cast<int>(line.size());
  status = 0;
  bool line_ended = !getter_parts::pass_separators(line, pos, false);
  std::string_view taken_text;
  if (!line_ended && width > 0) {
    // The phrase runs from its first character up to the next comma or tab
    // (or the end of the line), at most width characters of it.
    const int end = static_cast<int>(PhraseEnds::find(line, static_cast<std::size_t>(pos))) + 1;
    const int taken = std::min(end - pos, width);
    taken_text = line.substr(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(taken));
    pos += taken;
    line_ended = pos > length;
  }
  // As finish_field leaves a field: the phrase holds at most width characters.
  phrase.assign(trim_right(taken_text));
  if (!line_ended) return;
  pos = length + 1;
  if (getter_parts::end_of_line(EndOfLineKind::Phrase, line, act, description, GetterReports.egetp,
                                kReportWidth) == 'W') {
    status = 1;
  }
}

void EGETRM(std::string_view line, int& pos, std::string& rest, int width, std::string_view act,
            std::string_view description, int& status) {
  const int length = static_cast<int>(line.size());
  rest.clear();
  if (!getter_parts::pass_separators(line, pos, false)) {
    if (getter_parts::end_of_line(EndOfLineKind::Rest, line, act, description, GetterReports.egetrm,
                                  kReportWidth) == 'W') {
      status = 1;
    }
    return;
  }
  while (pos <= length && !full(rest, width)) {
    rest += line[pos - 1];
    ++pos;
  }
  finish_field(rest, width);
}

void EGETDQ(std::string_view line, int& pos, std::string& phrase, int width, std::string_view act,
            std::string_view description, int& status) {
  const int length = static_cast<int>(line.size());
  status = 0;
  phrase.clear();
  bool line_ended = !getter_parts::pass_separators(line, pos, false);
  if (!line_ended) {
    // The first character is kept whatever it is (normally the opening
    // quote); any quote after it closes the phrase.
    phrase += line[pos - 1];
    while (static_cast<int>(phrase.size()) < width - 1) {
      ++pos;
      if (pos > length) {
        line_ended = true;
        break;
      }
      const char c = line[pos - 1];
      if (c == '\t') break;
      phrase += c;
      if (getter_parts::is_quote(c)) break;
    }
  }
  if (line_ended) {
    pos = length + 1;
    const char counts_as =
        getter_parts::end_of_line(EndOfLineKind::Phrase, line, act, description,
                                  GetterReports.egetdq, kQuotedPhraseReportWidth);
    if (counts_as == 'W') status = 1;
    if (counts_as != '-') unquote(phrase);
  } else {
    unquote(phrase);
  }
  finish_field(phrase, std::min(width, kMaxQuotedPhrase));
}

void EGETWR(std::string_view line, int& pos, float& value, float minimum, float maximum,
            std::string_view act, std::string_view description, int& status) {
  getter_parts::get_real(line, pos, value, minimum, maximum, act, description, status, false);
}

void EGETWI(std::string_view line, int& pos, int& value, int minimum, int maximum,
            std::string_view act, std::string_view description, int& status) {
  getter_parts::get_int(line, pos, value, minimum, maximum, act, description, status, false);
}

float RDREAL(std::string_view text, int& failure) {
  double read = 0;
  float value = 0;
  failure = (free_form_real(text, read) && to_float(read, value)) ? 0 : 1;
  return value;
}

int RDINT(std::string_view text, int& failure) {
  long long read = 0;
  int value = 0;
  failure = (free_form_int(text, read) && to_int(read, value)) ? 0 : 1;
  return value;
}

namespace {

void conversion_error(std::string_view text, std::string_view description, std::string_view target,
                      std::size_t width) {
  const std::string message = "Error converting " +
                              cut(quoted_description(description), kMaxConversionDescription) +
                              " (" + trimmed_or_blank(text) + ") to " + std::string(target) + ".";
  edisp248(output_channel(), cut(message, width), 80);
}

}  // namespace

float STR2REAL(std::string_view text, std::string_view description, int& failure) {
  const float value = RDREAL(text, failure);
  if (failure != 0) conversion_error(text, description, "real", 248);
  return value;
}

int STR2INT(std::string_view text, std::string_view description, int& failure) {
  const int value = RDINT(text, failure);
  if (failure != 0) conversion_error(text, description, "integer", 124);
  return value;
}

}  // namespace halv
