/*
 * Reads the fuzzy-logic section of the control file into FuzzyControlData. FZDATA first checks
 * that a building period uses the fuzzy law, then a FuzzyReader searches for the section header,
 * takes the number of sets and reads them one after another. Each step needs the unit to stand
 * just after the previous one, so the order of calls is the order of the file. The first failure
 * ends the reading, and FUZZYHOOK runs only after a complete one.
 */
#include "control/fuzzy_data.h"

#include <string>
#include <vector>

#include "common/array_getters.h"
#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/getters.h"
#include "common/hooks.h"
#include "common/line_readers.h"
#include "common/run_stores.h"
#include "model/control_stores.h"

namespace halv {

namespace {

constexpr int kHeaderSearchLines = 3000;
// Bounds the number of sets announced in the file, while kMaxFuzzySets bounds the number each set
// gives itself. A set number that comes twice overwrites the earlier data.
constexpr int kMaxFuzzyDataSets = 20;
constexpr std::size_t kFuzzyWordWidth = 6;

// Compares only the first five columns, in three spellings, so the header must start in column 1.
// The writer's heading matches through its first form.
bool is_fuzzy_header(const std::string& line) {
  const std::string start = columns(line, 1, 5);
  return start == "* FUZ" || start == "* Fuz" || start == "* fuz";
}

// A label or look-up entry: its first six characters and two blanks.
std::string fuzzy_word(const std::string& word) {
  // Labels that differ only after the sixth character become equal: medium1 and medium2 are both
  // stored as medium.
  return pad(cut(word, kFuzzyWordWidth), kFuzzyLabelWidth);
}

int fuzzy_periods() {
  const ControlLoopSet& b = BuildingControlLoops;
  int count = 0;
  for (int i = 1; i <= b.loop_count; ++i) {
    for (int d = 1; d <= b.day_types[i]; ++d) {
      for (int p = 1; p <= b.period_count(i, d); ++p) count += b.law(i, d, p) == kFuzzyLaw ? 1 : 0;
    }
  }
  return count;
}

// Reading methods return false after a failure and their callers return at once. They share line_,
// which each STRIPC call refills, so the words of a line must be taken before the next one is
// read.
class FuzzyReader {
 public:
  FuzzyReader(int unit, int& status) : unit_(unit), status_(status) {}

  // Reads one integer alone on its line.
  bool count_line(std::string_view line_description, int low, int high,
                  std::string_view description, int& value) {
    int items = 0;
    int st = 0;
    STRIPC(unit_, line_, 1, items, 0, line_description, st);
    status_ = st;
    if (st != 0) return fail("Error reading in No. of fuzzy membership sets");
    int pos = 0;
    EGETWI(line_, pos, value, low, high, "F", description, st);
    status_ = st;
    // The empty message prints nothing here, but fail still sets the status to 1.
    if (st != 0) return fail("");
    return true;
  }

  // The size of out decides how many words are taken; expected is only handed to STRIPC. A line
  // with too few words fails with the caller's message.
  bool words(int expected, std::string_view line_description, std::string_view message,
             std::vector<std::string>& out) {
    int items = 0;
    int st = 0;
    STRIPC(unit_, line_, expected, items, 0, line_description, st);
    status_ = st;
    if (st != 0) return fail(message);
    int pos = 0;
    for (std::string& word : out) {
      st = 0;
      EGETW(line_, pos, word, kStripcWidth, "F", "-", st);
      if (st != 0) return fail(message);
    }
    return true;
  }

  // Reads one set: its number, then for each variable the function count, labels and values, then
  // the look-up rows. The counts stored on the way size the later reads.
  bool read_set() {
    FuzzyControlDataType& f = FuzzyControlData;
    int s = 0;
    if (!count_line("Fz data set", 1, kMaxFuzzySets, "Fz data set", s)) return false;
    for (int v = 1; v <= kFuzzyVariables; ++v) {
      int n = 0;
      if (!count_line("No. fz mb", 1, kMaxMembershipFunctions, "No. fzy mbr", n)) return false;
      f.functions(s, v) = n;
      std::vector<std::string> labels(static_cast<std::size_t>(n));
      if (!words(n, "MF labels", "Error reading in fuzzy labels", labels)) return false;
      for (int m = 1; m <= n; ++m)
        f.label(s, v, m) = fuzzy_word(labels[static_cast<std::size_t>(m - 1)]);
      std::vector<float> values(static_cast<std::size_t>(kMembershipValues * n));
      int st = 0;
      EGETWRA(unit_, values, kMembershipValues * n, 0.0f, 0.0f, "-", "mem data", st);
      status_ = st;
      if (st != 0) return fail("Error reading in fuzzy membership data");
      for (int m = 1; m <= n; ++m) {
        for (int j = 1; j <= kMembershipValues; ++j) {
          // The values arrive function by function, so function 2 starts at index
          // kMembershipValues.
          f.data[s](v, m, j) =
              values[static_cast<std::size_t>(kMembershipValues * (m - 1) + j - 1)];
        }
      }
    }
    for (int i = 1; i <= f.functions(s, 1); ++i) {
      std::vector<std::string> entries(static_cast<std::size_t>(f.functions(s, 2)));
      if (!words(99, "Lookup vals", "Error reading in fuzzy look-up table", entries)) return false;
      for (int j = 1; j <= f.functions(s, 2); ++j)
        f.lookup(s, i, j) = fuzzy_word(entries[static_cast<std::size_t>(j - 1)]);
    }
    // Set last, so a set that breaks off halfway is not marked as read by this pass;
    // write_fuzzy_data writes only marked sets.
    f.set_read[s] = 1;
    return true;
  }

  // Reads on from where the unit stands and gives up at the first reader status other than 0 or
  // after kHeaderSearchLines lines.
  bool find_header() {
    for (int searched = 0; searched < kHeaderSearchLines; ++searched) {
      int items = 0;
      int st = 0;
      STRIPC(unit_, line_, 99, items, 0, "* CONTROL ", st);
      if (st != 0) break;
      if (is_fuzzy_header(line_)) return true;
    }
    return fail(" * FUZZY label not found");
  }

  void read() {
    if (!find_header()) return;
    int sets = 0;
    if (!count_line("No. fz data sets", 1, kMaxFuzzyDataSets, "No. of fzy data sets", sets)) return;
    for (int k = 1; k <= sets; ++k) {
      if (!read_set()) return;
    }
    FUZZYHOOK();
  }

 private:
  // Replaces whatever status the reader gave by 1, and returns false so that callers can pass it
  // straight on.
  bool fail(std::string_view message) {
    if (!message.empty()) edisp(TerminalChannels.output, message);
    status_ = 1;
    return false;
  }

  int unit_;
  // Refers to the caller's variable, so each assignment is seen by the caller of FZDATA.
  int& status_;
  std::string line_;
};

}  // namespace

// Both early returns come before any line is read, so they leave the unit's position as it was.
void FZDATA(int unit, int& status) {
  if (BuildingControlLoops.loop_count < 1) return;
  if (fuzzy_periods() == 0) return;
  FuzzyReader(unit, status).read();
}

}  // namespace halv
