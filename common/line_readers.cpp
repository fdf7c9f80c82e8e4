#include "common/line_readers.h"

#include <algorithm>
#include <cstring>

#include "common/common_stores.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/messages.h"
#include "common/store_reset.h"
#include "common/string_utils.h"
#include "common/units.h"

namespace halv {

namespace {

constexpr std::size_t kMessageWidth = 248;
// The long members quote the first 247 characters of a line in their
// messages, as a 248-character text.
constexpr std::size_t kQuotedLineWidth = 247;

// What the members do differently.
struct LineReader {
  std::size_t width;
  // The item-count message with a known file begins "In " instead of " In ".
  bool short_in;
  // Messages quote the first 247 characters of the line instead of all of it.
  bool quote_start_of_line;
  // The read-error warning quotes the member's own read buffer (the last
  // record it read) instead of the caller's line.
  bool warn_with_buffer;
  std::string* buffer;  // the member's read buffer (static storage), unpadded
};

std::string quoted_start(std::string_view text) {
  return pad(cut(text, kQuotedLineWidth), kMessageWidth);
}

std::string description_text(std::string_view description) { return trimmed_or_blank(description); }

void report_read_error(const LineReader& r, const std::string& line, std::string_view description) {
  const std::string d = description_text(description);
  std::string message;
  if (current_file_known()) {
    message = " In " + std::string(current_file_trimmed()) + " error reading (" + d + ") in...";
  } else {
    message = " Error reading: " + d;
  }
  const std::string second = r.warn_with_buffer ? quoted_start(*r.buffer) : line;
  LUSRMSG(cut(message, kMessageWidth), second, "W");
}

void report_end_of_file(std::string_view description) {
  const std::string d = description_text(description);
  std::string message;
  if (current_file_known()) {
    message =
        " In " + std::string(current_file_trimmed()) + " error reading (" + d + ") EOF sensed.";
  } else {
    message = " Error reading " + d + " EOF sensed.";
  }
  LUSRMSG(" ", cut(message, kMessageWidth), "-");
}

// A line without the number of items its format fixes: a fatal message,
// which ends the program.
void report_item_count(const LineReader& r, const std::string& line, int expected,
                       std::string_view description) {
  const std::string d = description_text(description);
  const std::string count = fmt_I(expected, 3);
  std::string message;
  if (current_file_known()) {
    message = std::string(r.short_in ? "In " : " In ") + std::string(current_file_trimmed()) +
              " expecting" + count + " items (" + d + ") in...";
  } else {
    message = " Expecting" + count + " items (" + d + ") in...";
  }
  const std::string second = r.quote_start_of_line ? quoted_start(line) : line;
  LUSRMSG(cut(message, kMessageWidth), second, "F");
}

// field = pad(text, width), in the storage field already has: the text and
// the blanks written over it in place once it has the width (as it has from
// the second line read into it on).
void assign_padded(std::string& field, std::string_view text, std::size_t width) {
  const std::size_t n = std::min(text.size(), width);
  if (field.size() != width) field.resize(width);
  char* p = field.data();
  if (n > 0) std::memcpy(p, text.data(), n);
  std::memset(p + n, ' ', width - n);
}

void read_model_line(const LineReader& r, int unit, std::string& line, int expected, int& items,
                     int report, std::string_view description, int& status) {
  status = 0;
  // The record as the unit holds it, good until its next read.
  std::string_view record;
  while (true) {
    const int rc = read_line_view(unit, record);
    if (rc == kIoEnd) {
      status = 2;
      if (report == 1) report_end_of_file(description);
      return;
    }
    if (rc != 0) {
      status = 1;
      if (report == 1) report_read_error(r, line, description);
      return;
    }
    record = record.substr(0, r.width);
    const std::size_t hash = record.find('#');
    // Only the start of the buffer is ever quoted, blank-padded: the padding
    // to the member's width is left out.
    r.buffer->assign(record);
    if (hash == 0) continue;  // a comment line
    if (hash != std::string_view::npos) record = record.substr(0, hash);
    assign_padded(line, record, r.width);
    break;
  }
  if (expected < 0) return;
  if (expected == 0) {
    items = 0;
    return;
  }
  // The words are counted on the text itself: the blanks that pad it to
  // the reader's width hold none.
  items = NWORDS(record);
  if (expected != 99 && items != expected) report_item_count(r, line, expected, description);
}

std::string stripc_buffer, lstripc_buffer, lstripc4_buffer, stripc1k_buffer, stripc2500_buffer;

const StoreReset reset_read_buffers{[] {
  stripc_buffer.clear();
  lstripc_buffer.clear();
  lstripc4_buffer.clear();
  stripc1k_buffer.clear();
  stripc2500_buffer.clear();
}};

const LineReader kStripc{kStripcWidth, true, false, false, &stripc_buffer};
const LineReader kLstripc{kLstripcWidth, false, false, false, &lstripc_buffer};
const LineReader kLstripc4{kLstripc4Width, false, true, false, &lstripc4_buffer};
const LineReader kStripc1k{kStripc1kWidth, false, true, true, &stripc1k_buffer};
const LineReader kStripc2500{kStripc2500Width, false, true, true, &stripc2500_buffer};

}  // namespace

bool current_file_known() {
  return column(CurrentFileName.name, 1) != ' ' || column(CurrentFileName.name, 2) != ' ';
}

std::string_view current_file_trimmed() { return trim_right(CurrentFileName.name); }

void STRIPC(int unit, std::string& line, int expected, int& items, int report,
            std::string_view description, int& status) {
  read_model_line(kStripc, unit, line, expected, items, report, description, status);
}

void LSTRIPC(int unit, std::string& line, int expected, int& items, int report,
             std::string_view description, int& status) {
  read_model_line(kLstripc, unit, line, expected, items, report, description, status);
}

void LSTRIPC4(int unit, std::string& line, int expected, int& items, int report,
              std::string_view description, int& status) {
  read_model_line(kLstripc4, unit, line, expected, items, report, description, status);
}

void STRIPC1K(int unit, std::string& line, int expected, int& items, int report,
              std::string_view description, int& status) {
  read_model_line(kStripc1k, unit, line, expected, items, report, description, status);
}

void STRIPC2500(int unit, std::string& line, int expected, int& items, int report,
                std::string_view description, int& status) {
  read_model_line(kStripc2500, unit, line, expected, items, report, description, status);
}

}  // namespace halv
