#include "common/feedback.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ostream>
#include <string>

#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/paths.h"
#include "common/run_stores.h"
#include "common/store_reset.h"
#include "common/string_utils.h"
#include "common/units.h"
#include "common/window_messages.h"

namespace halv {

FeedbackHistoryType FeedbackHistory;
FeedbackDelimiterType FeedbackDelimiter;

namespace {

const StoreReset reset_feedback{[] {
  FeedbackHistory = {};
  FeedbackDelimiter = {};
}};

constexpr char kConsoleEchoFile[] = "console_out.txt";
constexpr int kMinWrapWidth = 24;
constexpr int kMaxWrapWidth = kFeedbackHistoryWidth;
constexpr int kWrapLines = 6;

// Keeps a line in the history, dropping the oldest one when it is full.
void remember(std::string_view text, int used) {
  FeedbackHistoryType& h = FeedbackHistory;
  if (h.count < kFeedbackHistoryLines) {
    ++h.count;
  } else {
    h.line.rotate();
    h.length.rotate();
  }
  h.line[h.count].assign(text);
  h.length[h.count] = used;
}

// Tells the user, on the terminal, that a feedback line could not be written.
void report_write_failure(std::string_view routine, std::string_view text, int status) {
  int unix_like = 0;
  ONUNIX(unix_like);
  if (unix_like == 0) return;
  const std::string kind = is_permission_status(status) ? "permission error" : "error";
  std::string message = " " + std::string(routine) + kind;
  if (trimmed_length1(text) <= 1) {
    message += " writing blank/null!";
  } else {
    message += " writing text " + std::string(text) + "!";
  }
  write_line(kOutputUnit, message);
}

// Columns 1..n of text, for n up to its length; an empty text reads as one
// blank (n is then 1).
std::string_view first_columns(std::string_view text, std::size_t n) {
  return n <= text.size() ? text.substr(0, n) : std::string_view(" ");
}

// What edisp and its variants share: the history, the write by terminal mode
// and the console echo. record is what goes to the unit.
void write_feedback(int unit, std::string_view text, std::string_view record,
                    std::string_view routine) {
  const std::size_t n = trimmed_length1(text);
  const std::size_t h = std::min<std::size_t>(n, kFeedbackHistoryWidth);
  remember(first_columns(text, h), static_cast<int>(h));

  // In graphic mode the terminal's lines go to the window's feedback box,
  // which counts the page down for itself.
  if (TerminalMode.mode == kGraphicMode && unit == TerminalChannels.output) {
    TerminalModeType& t = TerminalMode;
    const int shown = t.page_length - t.lines_left;
    t.lines_left = std::max(t.lines_left - 1, 1);
    window_feedback(pad(first_columns(text, h), kFeedbackHistoryWidth), t.lines_left, t.page_length,
                    shown);
    return;
  }

  const int status = write_line(unit, record);
  if (status != 0) {
    report_write_failure(routine, text, status);
    return;
  }
  // Script mode writes to the unit only; the text modes echo the terminal's
  // lines to the console file while the reporting extensions are active.
  const bool text_mode = TerminalMode.mode != kScriptMode && TerminalMode.mode != kGraphicMode;
  if (text_mode && unit == kOutputUnit && QUORVACT() != 0) {
    consolelog(first_columns(text, n));
  }
}

}  // namespace

void edisp(int unit, std::string_view text) {
  write_feedback(unit, text, first_columns(text, trimmed_length1(text)), "edisp: ");
}

void edispxtr(int unit, std::string_view text) {
  // Script mode keeps the whole width of an error-channel line, and graphic
  // mode of a line for a file, trailing blanks included, for readers of fixed
  // columns.
  const bool whole = (TerminalMode.mode == kScriptMode && unit == kErrorUnit) ||
                     (TerminalMode.mode == kGraphicMode && unit != TerminalChannels.output);
  write_feedback(unit, text, whole ? text : first_columns(text, trimmed_length1(text)),
                 "edispxtr: ");
}

void edisppad(int unit, std::string_view text) {
  write_feedback(unit, text, std::string(first_columns(text, trimmed_length1(text))) + "  ",
                 "edisp: ");
}

int WRAPBACK(std::string_view text, int column) {
  const int declared = static_cast<int>(text.size());
  const int trimmed = static_cast<int>(trimmed_length(text));
  if (declared < column) return declared;
  if (trimmed < column) return trimmed;
  if (column - 1 <= 0) return 1;
  for (int i = column - 1; i >= 1; --i) {
    const unsigned char c = static_cast<unsigned char>(text[i - 1]);
    if (c == ' ' || c == '\t') {
      if (i == 1) return 1;
      const char before = text[i - 2];
      if (before != ' ' && before != '\t') return i;
    } else if (c <= 32) {
      return column;
    }
  }
  return 1;
}

int WRAPFWD(std::string_view text, int column) {
  const int declared = static_cast<int>(text.size());
  const int trimmed = static_cast<int>(trimmed_length(text));
  if (declared < column) return declared;
  if (trimmed < column) return trimmed;
  for (int i = column + 1; i < trimmed; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i - 1]);
    if (c == ' ' || c == '\t') {
      const char after = text[i];
      if (after != ' ' && after != '\t') return i;
    } else if (c <= 32) {
      return column;
    }
  }
  return trimmed;
}

void edisp248(int unit, std::string_view text, int width) {
  if (width < kMinWrapWidth || width > kMaxWrapWidth) {
    edisp(TerminalChannels.output,
          cut("edisp248 word warp width " + fmt_I(width, 3) + " is overly short or long.", 72));
    return;
  }
  const int w = width;
  const int half = w / 2;
  const int ln = static_cast<int>(trimmed_length1(text));
  auto back = [&](int col) { return WRAPBACK(text, col); };
  auto fwd = [&](int col) { return WRAPFWD(text, col); };

  int b[kWrapLines + 1] = {};
  b[1] = back(w);
  const int f1 = fwd(w);
  b[2] = back(b[1] + w);
  if (b[2] == b[1]) {
    if (f1 >= b[1] + w) {
      b[2] = f1;
    } else if (f1 == ln) {
      b[2] = ln;
    } else {
      b[2] = back(b[1] + w + half);
      if (b[2] == b[1]) b[2] = back(b[1] + 2 * w);
    }
  }
  for (int k = 3; k <= 5; ++k) {
    if (b[k - 1] + w < ln) {
      b[k] = back(b[k - 1] + w);
      if (b[k] == b[k - 1]) b[k] = fwd(b[k - 1] + w);
    } else {
      b[k] = ln;
    }
  }
  b[6] = b[5] + w < ln ? back(b[5] + w) : ln;

  // Each line is at most 144 characters; a longer word is cut there and the
  // text goes on after the whole word.
  edisp(unit, cut(columns(text, 1, b[1]), kFeedbackHistoryWidth));
  for (int k = 2; k <= kWrapLines; ++k) {
    if (b[k] > b[k - 1]) {
      edisp(unit, cut(columns(text, b[k - 1] + 1, b[k]), kFeedbackHistoryWidth));
    }
  }
}

namespace {

// Rewrites the separators of text with the feedback delimiter into a line of
// width characters.
std::string delimited(std::string_view text, std::size_t width) {
  const char letter = FeedbackDelimiter.letter == 'X' ? 'C' : FeedbackDelimiter.letter;
  std::string result;
  int status = 0;
  SEPSTR(text, result, letter, status);
  return cut(result, width);
}

}  // namespace

void EDISPD(int unit, std::string_view text) {
  if (FeedbackDelimiter.letter == '-') {
    edisp(unit, text);
  } else {
    edisp(unit, delimited(text, kFeedbackLineWidth));
  }
}

void EDISP248D(int unit, std::string_view text, int width) {
  if (FeedbackDelimiter.letter == '-') {
    edisp248(unit, text, width);
  } else {
    edisp248(unit, delimited(text, kFeedbackLongWidth), width);
  }
}

void LISTCLR() { FeedbackHistory = {}; }

bool ENDSTATUS(int status) { return status < 0 || status == 5002; }

int consolelog(std::string_view text) {
  // The echo file is opened and closed for every line, so that it can be
  // read or removed while the program runs; a file that cannot be opened
  // is passed over without a word.
  std::string_view shown = text.substr(0, text.find('\0'));
  if (shown.empty()) shown = " ";
  // Opened as every file the run opens: a link planted there is not followed.
  std::string refusal;
  const int fd = open_walked(kConsoleEchoFile, O_WRONLY | O_CREAT | O_APPEND, 0666, refusal);
  if (std::FILE* f = fd < 0 ? nullptr : ::fdopen(fd, "a")) {
    std::fprintf(f, " %.*s \n", static_cast<int>(shown.size()), shown.data());
    std::fclose(f);
  } else if (fd >= 0) {
    ::close(fd);
  }
  return 0;
}

int write_prompt(int unit, std::string_view text) {
  if (unit != kOutputUnit && unit != kErrorUnit) return write_line(unit, text);
  std::ostream& os = unit == kOutputUnit ? terminal_out() : error_channel();
  os << text;
  os.flush();
  return os ? 0 : EIO;
}

bool is_permission_status(int status) {
  return status == EACCES || status == EPERM || status == EROFS;
}

}  // namespace halv
