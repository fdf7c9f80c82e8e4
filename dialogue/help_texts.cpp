#include "dialogue/help_texts.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/environment.h"
#include "common/fast_paths.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/getters.h"
#include "common/messages.h"
#include "common/number_text.h"
#include "common/run_stores.h"
#include "common/store_reset.h"
#include "common/units.h"
#include "dialogue/menus.h"
#include "dialogue/window_dialogue.h"
#include "model/model_description.h"
#include "x11/help_box.h"

namespace halv {

HelpBufferType HelpBuffer;

namespace {

const StoreReset reset_help_buffer{[] { HelpBuffer = {}; }};

constexpr std::size_t kHelpRecordWidth = 124;  // help files are read in lines of 124
constexpr int kHelpNameWidth = 24;             // subroutine, topic and application names
constexpr int kHelpUnitOffset = 2;             // help files are read two units above the base
constexpr std::string_view kNoStem = "UNKNOWN";
constexpr int kNoMoreButton = 2;  // the help box without its "more" button

// The help files an application reads, tried in order.
struct HelpFileStems {
  std::string_view application;
  std::array<std::string_view, 4> stems;
};
constexpr std::array<HelpFileStems, 1> kHelpFileStems = {{
    {"morphel", {"tavnmrf", "common", kNoStem, kNoStem}},
}};
constexpr std::array<std::string_view, 4> kUnknownStems = {kNoStem, kNoStem, kNoStem, kNoStem};

const std::array<std::string_view, 4>& stems_of(std::string_view application) {
  for (const HelpFileStems& row : kHelpFileStems) {
    if (same_text(row.application, application)) return row.stems;
  }
  return kUnknownStems;
}

// A word of a help file matches a wanted name when it begins with it.
bool matches(std::string_view word, std::string_view wanted) {
  const std::size_t n = trimmed_length(wanted);
  return columns(word, 1, n) == columns(wanted, 1, n);
}

int read_help_record(int unit, std::string& line) {
  std::string record;
  const int status = read_line(unit, record);
  if (status == 0) line = pad(record, kHelpRecordWidth);
  return status;
}

void set_help_line(int i, std::string_view text) {
  HelpBuffer.line[i] = std::string(trim_right(cut(text, kHelpLineWidth)));
}

// How the reading of one help file ended.
enum class HelpFileRead {
  Found,        // the subroutine and the topic were both found
  NotFound,     // the whole file was read without finding them
  NotHelpFile,  // another kind of file, or another program's: said so
  Failed,       // a record could not be read
};

// What one help file holds of the wanted topic; the help lines found are
// loaded into HelpBuffer. warned: a word or phrase ran past the end of its
// line and the getter warned about it on the terminal.
HelpFileRead read_help_file(int unit, const std::string& file_name, bool own_file,
                            std::string_view subroutine, std::string_view topic, int& count,
                            bool& warned) {
  warned = false;
  const int out = TerminalChannels.output;
  const std::string_view application = trim_right(HelpApplicationName.name);
  std::string line;
  std::string word;
  if (const int rc = read_help_record(unit, line); rc != 0) {
    return rc == kIoEnd ? HelpFileRead::NotFound : HelpFileRead::Failed;
  }
  int pos = 0;
  int status = 0;
  EGETW(line, pos, word, kHelpNameWidth, "W", "*help_text", status);
  if (!matches(word, "*help_text")) {
    USRMSG("Not a help text file.", std::string_view(file_name), "W");
    return HelpFileRead::NotHelpFile;
  }
  EGETW(line, pos, word, kHelpNameWidth, "W", "application", status);
  warned = status != 0;
  if (own_file && !matches(word, application)) {
    edisp(out, columns(word, 1, application.size()) + " is not a help text file for " +
                   std::string(application));
    return HelpFileRead::NotHelpFile;
  }

  bool subroutine_found = false;
  bool topic_found = false;
  int rc = 0;
  while ((rc = read_help_record(unit, line)) == 0) {
    if (trimmed_length(line) < 2) continue;
    pos = 0;
    status = 0;
    if (line[0] == '*') {
      EGETW(line, pos, word, kHelpNameWidth, "-", "keyword", status);
      if (matches(word, "*item")) {
        EGETW(line, pos, word, kHelpNameWidth, "-", "subroutine", status);
        if (!matches(word, subroutine)) continue;
        subroutine_found = true;
        EGETW(line, pos, word, kHelpNameWidth, "-", "topic", status);
        if (!is_blank(word) && matches(word, topic)) topic_found = true;
      } else if (matches(word, "*topic")) {
        if (trimmed_length(line) < 8) continue;
        pos = 7;
        EGETW(line, pos, word, kHelpNameWidth, "-", "topic", status);
        if (matches(word, topic)) topic_found = true;
      } else if (matches(word, "*enditem")) {
        if (subroutine_found && topic_found) return HelpFileRead::Found;
      }
    } else if (line[0] == '\'' && subroutine_found && topic_found) {
      std::string phrase;
      EGETDQ(line, pos, phrase, kHelpLineWidth, "W", "phrase", status);
      if (status != 0) warned = true;
      if (count >= kHelpLines) continue;
      ++count;
      set_help_line(count,
                    trimmed_length(phrase) < 2 ? std::string_view{} : std::string_view(phrase));
    }
  }
  if (rc != kIoEnd) return HelpFileRead::Failed;
  return subroutine_found && topic_found ? HelpFileRead::Found : HelpFileRead::NotFound;
}

// What a help file gave for a topic, kept for the file as it was then: the
// model writers ask for the same topics again and again (every configuration
// file written asks for one), and each would read the whole file anew.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  std::int64_t modified = 0;  // ns
  std::int64_t changed = 0;   // ns
  bool operator==(const FileIdentity&) const = default;
};

bool identify(const std::string& file_name, FileIdentity& id) {
  struct stat st {};
  if (::stat(file_name.c_str(), &st) != 0) return false;
  constexpr std::int64_t kNs = 1000000000;
  id = {st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec * kNs + st.st_mtim.tv_nsec,
        st.st_ctim.tv_sec * kNs + st.st_ctim.tv_nsec};
  return true;
}

struct KeptTopic {
  FileIdentity file;
  bool found = false;
  std::vector<std::string> lines;  // the help lines it loaded, from line 1
};

std::map<std::string, KeptTopic> kept_topics;
const StoreReset reset_kept_topics{[] { kept_topics.clear(); }};

std::string topic_key(const std::string& file_name, bool own_file, std::string_view subroutine,
                      std::string_view topic) {
  std::string key = file_name;
  for (std::string_view part : {std::string_view(own_file ? "own" : "other"),
                                std::string_view(HelpApplicationName.name), subroutine, topic}) {
    key += '\n';
    key += part;
  }
  return key;
}

// The kept result of a topic in a file that has not changed since: its
// lines loaded and counted as read_help_file would.
const KeptTopic* kept_topic(const std::string& key, const std::string& file_name) {
  const auto it = kept_topics.find(key);
  FileIdentity now;
  if (it == kept_topics.end() || !identify(file_name, now) || !(now == it->second.file))
    return nullptr;
  return &it->second;
}

// Reads the topic from the open help file, keeping what a complete reading
// gave without a warning (one that warned warns again when asked again).
HelpFileRead read_and_keep(int unit, const std::string& key, const std::string& file_name,
                           bool own_file, std::string_view subroutine, std::string_view topic,
                           int& count) {
  FileIdentity before;
  const bool known = identify(file_name, before);
  bool warned = false;
  const HelpFileRead read =
      read_help_file(unit, file_name, own_file, subroutine, topic, count, warned);
  if (known && !warned && (read == HelpFileRead::Found || read == HelpFileRead::NotFound)) {
    KeptTopic& kept = kept_topics[key];
    kept.file = before;
    kept.found = read == HelpFileRead::Found;
    kept.lines.clear();
    for (int i = 1; i <= count; ++i) kept.lines.push_back(HelpBuffer.line[i]);
  }
  return read;
}

// The help lines and the outcome, for a report.
std::string reading_text(bool found, const std::vector<std::string>& lines) {
  std::string text = found ? "found" : "not found";
  for (const std::string& line : lines) text += " | " + line;
  return text;
}

// The lines the feedback history holds, oldest first.
std::vector<std::string> feedback_lines() {
  std::vector<std::string> lines;
  for (int i = 1; i <= FeedbackHistory.count; ++i) lines.push_back(FeedbackHistory.line[i]);
  return lines;
}

// Checks a kept topic against a fresh reading of its help file on the
// (free) unit, which leaves the kept topics, the help lines and the unit as
// they were: the reading must find what was kept, line for line, and show
// nothing, as the kept topic is served without a word on the terminal.
[[maybe_unused]] void check_kept_topic(int unit, const std::string& file_name, bool own_file,
                                       std::string_view subroutine, std::string_view topic,
                                       const KeptTopic& kept) {
  const std::string kept_text = reading_text(kept.found, kept.lines);
  const Array1<std::string, kHelpLines> help_lines = HelpBuffer.line;
  const std::vector<std::string> feedback = feedback_lines();
  std::string name = file_name;
  int status = 0;
  OPENSEQ(unit, name, 0, status);
  if (status != 0)
    fast_path_differs("help cache", kept_text, "not opened, status " + std::to_string(status));
  int count = 0;
  bool warned = false;
  const HelpFileRead read =
      read_help_file(unit, file_name, own_file, subroutine, topic, count, warned);
  FREEUNIT(unit, status);
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) lines.push_back(HelpBuffer.line[i]);
  HelpBuffer.line = help_lines;
  if (read != HelpFileRead::Found && read != HelpFileRead::NotFound) {
    fast_path_differs("help cache", kept_text, "an incomplete reading");
  }
  const std::string fresh_text = reading_text(read == HelpFileRead::Found, lines);
  if (fresh_text != kept_text) fast_path_differs("help cache", kept_text, fresh_text);
  if (warned || feedback_lines() != feedback) {
    fast_path_differs("help cache", kept_text + " with nothing shown",
                      fresh_text + " with lines shown");
  }
}

// The two lines that tell the user that no help file holds the topic.
void explain_missing_topic(int files_tried, std::string_view subroutine, std::string_view topic,
                           int& help_lines) {
  std::string_view message = "No help found for this topic!";
  if (files_tried == 1) {
    message = "No contextual help text was found for the topic";
  } else if (files_tried <= 3) {
    message = "No alt contextual help text was found for the topic";
  }
  set_help_line(1, message);
  set_help_line(2, std::string(trim_right(topic)) + " in " + std::string(trim_right(subroutine)) +
                       " of application " + std::string(trim_right(HelpApplicationName.name)));
  help_lines = 2;
}

// Keeps the caller's help lines while a fixed topic is shown.
class KeptHelpLines {
 public:
  KeptHelpLines() : kept_(HelpBuffer.line) {}
  void restore() const { HelpBuffer.line = kept_; }

 private:
  Array1<std::string, kHelpLines> kept_;
};

// Composes "No help available for <subject>!" into help line 1.
void no_help_line(int i, std::string_view subject) {
  set_help_line(i, "No help available for " + std::string(trim_right(subject)) + "!");
}

// Adds the current-and-default line after the caller's help lines (or after
// a no-help line), the values written by to_text. With every help line in
// use there is no room for it: the count stays at the last line.
template <class T>
void add_current_line(void (*to_text)(T, std::string&, int&, int&), T default_value, T current,
                      std::string_view subject, int help_lines, int& new_count, int& status) {
  std::string current_text;
  std::string default_text;
  int length = 0;
  int default_status = 0;
  to_text(current, current_text, length, status);
  to_text(default_value, default_text, length, default_status);
  if (status == 0) status = default_status;
  const std::string line =
      "Current value is (" + current_text + "); Default value is (" + default_text + ").";
  if (help_lines >= kHelpLines) {
    new_count = kHelpLines;
  } else if (help_lines > 0) {
    new_count = help_lines + 1;
    set_help_line(new_count, line);
  } else {
    new_count = 2;
    no_help_line(1, subject);
    set_help_line(2, line);
  }
}

// The window's help box with help_lines lines of HelpBuffer, paged when
// paging is 1, until the user dismisses it.
void show_help_box(int help_lines, int paging, int& status) {
  store_help_lines(help_lines, status);
  int answer = 0;
  helpbox(0, 0, paging, kNoMoreButton, answer);
}

void show_help_page(int first, int last) {
  for (int i = first; i <= last; ++i) {
    edisp(TerminalChannels.output, " " + std::string(trim_right(HelpBuffer.line[i])));
  }
}

std::string_view options_line(int page, int page_count) {
  if (page == 1) return " Options:  a) -, b) next, c) continue ";
  if (page == page_count) return " Options:  a) previous, b) -, c) continue ";
  return " Options:  a) previous, b) next, c) continue ";
}

}  // namespace

void gethelptext(std::string_view subroutine, std::string_view topic, int& help_lines) {
  const int out = TerminalChannels.output;
  const int unit = BaseFileUnit.unit + kHelpUnitOffset;
  const std::array<std::string_view, 4>& stems = stems_of(HelpApplicationName.name);
  int k = 1;
  for (;;) {
    // Only opened: the whole name, however long the installation folder.
    std::string file_name = std::string(trim_right(InstallFolder.folder)) + "/lib/" +
                            std::string(stems[static_cast<std::size_t>(k - 1)]) + ".help";
    int status = 0;
    FREEUNIT(unit, status);
    const std::string key = topic_key(file_name, k == 1, subroutine, topic);
    int count = 0;
    bool found = false;
    if (const KeptTopic* kept = kept_topic(key, file_name); kept != nullptr) {
      if constexpr (kCheckFastPaths) {
        check_kept_topic(unit, file_name, k == 1, subroutine, topic, *kept);
      }
      for (const std::string& line : kept->lines) HelpBuffer.line[++count] = line;
      found = kept->found;
    } else {
      status = 0;
      OPENSEQ(unit, file_name, 1, status);
      if (status != 0) {
        edisp(out, " ");
        edisp(out, " Could not find help text file: " + file_name);
        help_lines = -1;
        return;
      }
      found = read_and_keep(unit, key, file_name, k == 1, subroutine, topic, count) ==
              HelpFileRead::Found;
    }
    FREEUNIT(unit, status);
    if (found) {
      help_lines = count;
      return;
    }
    if (k == 4 || stems[static_cast<std::size_t>(k)] == kNoStem) {
      explain_missing_topic(k, subroutine, topic, help_lines);
      return;
    }
    ++k;
  }
}

void EHELPD(std::string_view heading, int help_lines, std::string_view /*letter*/, int /*number1*/,
            int /*number2*/, int& status) {
  const int out = TerminalChannels.output;
  status = 0;
  const std::string no_help = "No help available for " + cut(trim_right(heading), 50) + ".";
  if (help_lines == 0) {
    if (in_window()) {
      // The window's help box shows the no-help line.
      set_help_line(1, no_help);
      show_help_box(1, 0, status);
      return;
    }
    edisp(out, " ");
    edisp(out, no_help);
    edisp(out, " ");
    return;
  }
  TSTAMP(">", "HELP: " + cut(trim_right(heading), 67));
  int per_page = 0;
  int screen_lines = 0;
  int first = 0;
  int page = 0;
  int page_count = 0;
  int more = 0;
  PAGEMENU("create", help_lines, per_page, screen_lines, first, page, page_count, more);
  if (in_window()) return show_help_box(help_lines, more, status);
  // Consecutive pages share a line: a page ends where the next one begins.
  const int last = std::min(help_lines, kHelpLines);
  for (;;) {
    show_help_page(first, std::min(first + per_page, last));
    if (more == 0) return;
    edisp(out, " ___________________________");
    edisp(out, " Page --- Part: " + fmt_I(page, 2) + " of " + fmt_I(page_count, 2) + " ---");
    std::string_view word;
    while (word.empty()) {
      edisp(out, options_line(page, page_count));
      std::string answer;
      const int read_status = read_answer_line("EHELPD", answer);
      if (read_status != 0) {
        edisp(out, is_permission_status(read_status)
                       ? " EHELPD: permission error writing help message"
                       : " EHELPD: error writing help message");
        return;
      }
      // Only a, b or c answer the options line; anything else asks again.
      switch (column(answer, 1)) {
        case 'a':
        case 'A':
          word = "prev";
          break;
        case 'b':
        case 'B':
          word = "next";
          break;
        case 'c':
        case 'C':
          edisp(out, "  ");
          return;
        default:
          break;
      }
    }
    PAGEMENU(word, help_lines, per_page, screen_lines, first, page, page_count, more);
    edisp(out, "  ");
  }
}

void helpwithblank(std::string_view subject, int help_lines, int& new_count, int& /*status*/) {
  if (help_lines > 0) {
    new_count = help_lines;
    return;
  }
  new_count = 1;
  no_help_line(1, subject);
}

void helpcurrentint(int default_value, int current, std::string_view subject, int help_lines,
                    int& new_count, int& status) {
  add_current_line(INTSTR, default_value, current, subject, help_lines, new_count, status);
}

void helpcurrentreal(float default_value, float current, std::string_view subject, int help_lines,
                     int& new_count, int& status) {
  add_current_line(REL16STR, default_value, current, subject, help_lines, new_count, status);
}

void HELPSIZE(int help_lines, int& width, int& status) {
  status = 0;
  width = 0;
  for (int i = 1; i <= std::min(help_lines, kHelpLines); ++i) {
    width = std::max(width, static_cast<int>(trimmed_length1(HelpBuffer.line[i])));
  }
}

void dupphelp(Array1<std::string, kHelpLines>& copy) {
  for (int i = 1; i <= kHelpLines; ++i) copy[i] = std::string(trim_right(HelpBuffer.line[i]));
}

void showlicense() {
  const KeptHelpLines kept;
  int help_lines = 0;
  int status = 0;
  gethelptext("lib", "GPL_license", help_lines);
  EHELPD("Halvetra license", help_lines, "-", 0, 0, status);
  kept.restore();
}

void modulehelp(std::string_view application_code, int load_only) {
  const KeptHelpLines kept;
  const bool ours = same_text(application_code, "morphel");
  int help_lines = 0;
  int status = 0;
  gethelptext("lib", ours ? "module_morphel" : "module_unknown", help_lines);
  if (load_only != 0) return;
  EHELPD(ours ? "morphel opening" : "ask about mismatch", help_lines, "-", 0, 0, status);
  kept.restore();
}

}  // namespace halv
