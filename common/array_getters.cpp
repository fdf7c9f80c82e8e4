/*
 * Fills a caller's elements with items parsed one by one from text that may continue on further
 * lines. Each public getter picks a constant ArrayMember, which sets the line reader and the
 * message forms, and an item object, which parses, holds and stores one value; get_array drives
 * both. It checks the count first, then obtains a starting line, then for each element tries the
 * current line before it reads another. The item object keeps the last parsed value between take
 * and store, so a failure report can quote it.
 */
#include "common/array_getters.h"

#include <string>
#include <type_traits>

#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/getters.h"
#include "common/line_readers.h"
#include "common/run_stores.h"

namespace halv {

namespace {

constexpr std::size_t kProblemWidth = 124;
constexpr int kTextItemWidth = 32;

using LineReaderFn = void (*)(int, std::string&, int, int&, int, std::string_view, int&);

// How a member shows the line on which an item failed.
enum class FailedLine {
  // A description of 124 characters or more replaces this with the member's name and the line's
  // first 72 characters.
  Plain,    // the line itself
  Wrapped,  // the line itself; wrapped when the description is over-long
  Start200  // " <name>: error writing ", its first 200 characters and "..."
};

struct ArrayMember {
  const char* name;
  const char* size_message;
  bool whole_line;  // starts by reading the next line of the unit itself
  LineReaderFn continuation;
  FailedLine failed_line;
};

const ArrayMember kEgetwra{"EGETWRA", "EGETWRA array size zero, skipping read.", true, STRIPC1K,
                           FailedLine::Wrapped};
const ArrayMember kEgetwia{"EGETWIA", "EGETWIA: array size zero, skipping read.", true, STRIPC1K,
                           FailedLine::Plain};
const ArrayMember kEgetwia1k{"EGETWIA1K", "EGETWIA1K: array size zero, skipping read.", true,
                             STRIPC1K, FailedLine::Plain};
const ArrayMember kEgetagwia{"EGETAGWIA", "EGETAGWIA: array size zero, skipping read.", false,
                             LSTRIPC, FailedLine::Plain};
const ArrayMember kEgetagwra{"EGETAGWRA", "EGETAGWRA: array size zero, skipping read.", false,
                             LSTRIPC, FailedLine::Plain};
const ArrayMember kEgetagwra1k{"EGETAGWRA1K", "EGETAGWRA1K: array size zero, skipping read.", false,
                               STRIPC1K, FailedLine::Start200};
const ArrayMember kEgetagwsa{"EGETAGWSA", "EGETAGWSA array size zero, skipping read.", false,
                             LSTRIPC, FailedLine::Plain};
const ArrayMember kEgetagwpa{"EGETAGWPA", "EGETAGWPA: array size zero, skipping read.", false,
                             LSTRIPC, FailedLine::Plain};

int output_channel() { return TerminalChannels.output; }

// " Problem reading <description> <value> @ pos <pos> in the string:", then
// the line on which the item failed.
void problem_report(const ArrayMember& m, std::string_view description,
                    const std::string& value_text, int pos, const std::string& line) {
  const std::string d = trimmed_or_blank(description);
  edisp(output_channel(),
        cut(" Problem reading " + d + value_text + " @ pos " + fmt_I(pos, 3) + " in the string:",
            kProblemWidth));
  // Tested before the Start200 form, so with an over-long description that member too shows only
  // 72 characters. The limit applies to the description alone, without the heading's other words:
  // 123 characters still give the normal form.
  if (d.size() > kProblemWidth - 1) {
    if (m.failed_line == FailedLine::Wrapped) {
      edisp248(output_channel(), line, 100);
    } else {
      edisp(output_channel(),
            " " + std::string(m.name) + ": error writing " + cut(line, 72) + "...");
    }
  } else if (m.failed_line == FailedLine::Start200) {
    edisp(output_channel(),
          " " + std::string(m.name) + ": error writing " + cut(line, 200) + "...");
  } else {
    edisp(output_channel(), line);
  }
}

// A list longer than the caller's elements would be written past their end:
// refused, naming the file and the number of elements.
void too_many_items(std::string_view description, int count, std::size_t capacity) {
  std::string message;
  if (current_file_known()) message = " In " + std::string(current_file_trimmed()) + ":";
  message += " " + trimmed_or_blank(description) + " holds at most " + std::to_string(capacity) +
             " items, " + std::to_string(count) + " asked.";
  edisp248(output_channel(), message, 100);
}

// Whether an item follows the position on the line.
bool item_follows(std::string_view line, int pos, bool bar) {
  // pos is this function's own copy, so looking ahead past separators leaves the caller's position
  // where the item getter has to start.
  return getter_parts::pass_separators(line, pos, bar);
}

// Takes the items of a list through `item` (take, store, value_text, bar).
template <class Item>
void get_array(const ArrayMember& m, std::string_view caller_line, int& caller_pos, int unit,
               int count, std::size_t capacity, Item& item, std::string_view description,
               int& status) {
  if (count < 1) {
    edisp(output_channel(), m.size_message);
    return;
  }
  // The count is at least 1 here, so the cast cannot turn a negative number into a huge one.
  // Nothing has been read or stored yet.
  if (static_cast<std::size_t>(count) > capacity) {
    too_many_items(description, count, capacity);
    status = 1;
    return;
  }
  std::string current;
  int own_pos = 0;
  // Bound once for the whole list: whole-line members move a local position, the others move the
  // caller's, including the reset to 0 on a continuation line.
  int& pos = m.whole_line ? own_pos : caller_pos;
  if (m.whole_line) {
    int items = 0;
    STRIPC1K(unit, current, 0, items, 1, description, status);
    // Past this test status is 0, as in the other branch; item failures use a status of their own
    // and reach the caller only as 1.
    if (status != 0) return;
  } else {
    status = 0;
    current = caller_line;
  }
  int trimmed = static_cast<int>(trimmed_length1(current));
  // With count 5 and the lines "1 2 3" and "4 5", i = 4 finds nothing left, reads the second line
  // and stores 4 in the same pass, and i = 5 goes on there. With "1 2 x 4", i = 3 is refused:
  // elements 1 and 2 stay stored and no further line is read.
  for (int i = 1; i <= count; ++i) {
    if (pos < trimmed) {
      // Must be asked before take, which can move pos. It tells a refused value from a line that
      // has merely run out, where the next line is read.
      const bool had_item = item_follows(current, pos, Item::bar);
      if (item.take(current, pos)) {
        item.store(i);
        continue;
      }
      // A value refused where the line still held one ends the list here:
      // taking it from the next line would put the file out of step.
      if (had_item) {
        problem_report(m, description, item.value_text(), pos, current);
        status = 1;
        return;
      }
    }
    int items = 0;
    m.continuation(unit, current, 0, items, 0, description, status);
    if (status != 0) return;
    // Position and length belong to the old line and must both be renewed before the take.
    pos = 0;
    trimmed = static_cast<int>(trimmed_length1(current));
    // No look ahead here: a fresh line that yields no item is a failure, so one element never asks
    // for a second continuation line.
    if (!item.take(current, pos)) {
      problem_report(m, description, item.value_text(), pos, current);
      status = 1;
      return;
    }
    item.store(i);
  }
}

template <class T>
struct NumberItem {
  static constexpr bool bar = true;
  std::span<T> values;
  T minimum, maximum;
  std::string_view act, description;
  // Outlives a failed take so that value_text can quote what the getter left in it.
  T held = 0;

  bool take(std::string_view line, int& pos) {
    int st = 0;
    // Chosen at compile time, so each instantiation holds only the call that matches the type of
    // held.
    if constexpr (std::is_same_v<T, float>) {
      EGETWR(line, pos, held, minimum, maximum, act, description, st);
    } else {
      EGETWI(line, pos, held, minimum, maximum, act, description, st);
    }
    return st == 0;
  }
  // Element 1 goes to values[0]; get_array's capacity check keeps i within the span.
  void store(int i) { values[static_cast<std::size_t>(i - 1)] = held; }
  std::string value_text() const {
    if constexpr (std::is_same_v<T, float>) {
      return " value= " + fmt_F(held, 9, 3);
    } else {
      return " value= " + fmt_I(held, 8);
    }
  }
};

template <bool Phrase>
struct TextItem {
  static constexpr bool bar = !Phrase;  // "|" separates words, not phrases
  std::span<std::string> texts;
  int element_width;
  std::string_view act, description;
  std::string held = {};

  bool take(std::string_view line, int& pos) {
    int st = 0;
    if (Phrase) {
      EGETP(line, pos, held, kTextItemWidth, act, description, st);
    } else {
      EGETW(line, pos, held, kTextItemWidth, act, description, st);
    }
    return st == 0;
  }
  void store(int i) {
    // A negative width becomes 0 before the cast, which would otherwise make it a huge limit. With
    // element_width 8, "temperature" is stored as "temperat".
    texts[static_cast<std::size_t>(i - 1)] =
        cut(held, static_cast<std::size_t>(element_width < 0 ? 0 : element_width));
  }
  std::string value_text() const {
    return (Phrase ? " phrase= " : " word= ") + pad(held, kTextItemWidth);
  }
};

template <class T>
void number_array(const ArrayMember& m, std::string_view line, int& pos, int unit, int count,
                  std::span<T> values, T minimum, T maximum, std::string_view act,
                  std::string_view description, int& status) {
  NumberItem<T> item{values, minimum, maximum, act, description};
  get_array(m, line, pos, unit, count, values.size(), item, description, status);
}

}  // namespace

void EGETWRA(int unit, std::span<float> values, int count, float minimum, float maximum,
             std::string_view act, std::string_view description, int& status) {
  // Only fills the parameter: a whole-line member uses neither this position nor the empty line.
  int pos = 0;
  number_array(kEgetwra, {}, pos, unit, count, values, minimum, maximum, act, description, status);
}

void EGETWIA(int unit, std::span<int> values, int count, int minimum, int maximum,
             std::string_view act, std::string_view description, int& status) {
  int pos = 0;
  number_array(kEgetwia, {}, pos, unit, count, values, minimum, maximum, act, description, status);
}

// Differs from EGETWIA only in the name and the size message of its constant.
void EGETWIA1K(int unit, std::span<int> values, int count, int minimum, int maximum,
               std::string_view act, std::string_view description, int& status) {
  int pos = 0;
  number_array(kEgetwia1k, {}, pos, unit, count, values, minimum, maximum, act, description,
               status);
}

void EGETAGWIA(std::string_view line, int& pos, int unit, int count, std::span<int> values,
               int minimum, int maximum, std::string_view act, std::string_view description,
               int& status) {
  number_array(kEgetagwia, line, pos, unit, count, values, minimum, maximum, act, description,
               status);
}

void EGETAGWRA(std::string_view line, int& pos, int unit, int count, std::span<float> values,
               float minimum, float maximum, std::string_view act, std::string_view description,
               int& status) {
  number_array(kEgetagwra, line, pos, unit, count, values, minimum, maximum, act, description,
               status);
}

void EGETAGWRA1K(std::string_view line, int& pos, int unit, int count, std::span<float> values,
                 float minimum, float maximum, std::string_view act, std::string_view description,
                 int& status) {
  number_array(kEgetagwra1k, line, pos, unit, count, values, minimum, maximum, act, description,
               status);
}

void EGETAGWSA(std::string_view line, int& pos, int unit, int count, std::span<std::string> texts,
               int element_width, std::string_view act, std::string_view description, int& status) {
  TextItem<false> item{texts, element_width, act, description};
  get_array(kEgetagwsa, line, pos, unit, count, texts.size(), item, description, status);
}

// Phrase items do not count a bar as a separator when the line is searched for a further item.
void EGETAGWPA(std::string_view line, int& pos, int unit, int count, std::span<std::string> texts,
               int element_width, std::string_view act, std::string_view description, int& status) {
  TextItem<true> item{texts, element_width, act, description};
  get_array(kEgetagwpa, line, pos, unit, count, texts.size(), item, description, status);
}

}  // namespace halv
