/*
 * Reads the text form of a temporal definitions file into the shared temporal stores and a binary
 * file, and writes that text form back from them. An import passes header, item and field lines
 * into the stores, opens the binary file once the pointers line is reached, then writes one record
 * per row, and commits at the end keyword. A scan and a later import are separate objects, so they
 * are joined only by the global stores, which the scan must have filled first. The writer goes the
 * other way and emits the lines in the order in which the scan expects them. Both directions take
 * a row's time from the same step function, and both make replacement files that are dropped on
 * failure.
 */
#include "operations/temporal_text.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "common/array_getters.h"
#include "common/common_stores.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/getters.h"
#include "common/line_readers.h"
#include "common/list_writers.h"
#include "common/messages.h"
#include "common/numeric.h"
#include "common/run_stores.h"
#include "common/units.h"
#include "common/written_numbers.h"
#include "model/model_description.h"
#include "operations/temporal_binary.h"
#include "operations/temporal_fields.h"
#include "operations/temporal_scratch.h"
#include "operations/temporal_stores.h"

namespace halv {

namespace {

// Must hold the longest keyword compared below, "*end_tabular_data" with its 17 characters.
constexpr int kWordWidth = 20;
// Longest row line written, prefix included; longer rows run on over further lines.
constexpr int kRowWidth = 2500;
constexpr int kPointerLineWidth = 124;
// Start of a column's minimum, and negated of its maximum, so that the first value replaces both:
// min(10000000, 5) and max(-10000000, 5) both give 5.
constexpr float kUnsetMinimum = 10000000.0f;

int out() { return TerminalChannels.output; }

// The buffers count columns from 1 and a span counts from 0, so the span starts at element 1: its
// entry 0 is column 1.
std::span<const float> row_values(const Array1<float, kMaxTemporalColumns>& row) {
  return {&row[1], static_cast<std::size_t>(kMaxTemporalColumns)};
}

// One object serves one import. Once the text file is open, each failing path ends in release,
// directly or through failure, so a caller that gets a non-zero status has nothing left to close.
class TemporalImport {
 public:
  TemporalImport(int trace, std::string_view file, int unit, char mode)
      : trace_(trace), file_(trim(file)), unit_(unit), mode_(mode) {}
  int run();

 private:
  bool read(std::string_view description);
  std::string first_word();
  bool whole(int& value, std::string_view description);
  int failure(std::string_view reason);
  int release(int status);
  bool counts_fit() const;
  int scan_header();
  int read_keywords();
  bool read_item(int item);
  bool read_field(int item, int field);
  int import();
  int read_rows();

  int trace_;
  std::string file_;
  int unit_;
  char mode_;
  std::string line_;
  // Number of items on the line last taken by read; scan_header uses it to tell a six number
  // header from a seven number one.
  int items_ = 0;
  // Place in line_ from which the next word or number is taken. The getters share it, so the calls
  // must follow the order of the values on the line.
  int pos_ = 0;
  // Sum of the time step fields over the items' *other lines, which read_keywords holds against
  // the header's used columns.
  int column_total_ = 0;
  // Number of the item last begun. It is raised before use, so items are stored from 1.
  int item_ = 0;
};

// Each new line starts again at position 0. False stands for the end of the file as well as for a
// read error, so the callers word their messages for a file that is too short.
bool TemporalImport::read(std::string_view description) {
  int st = 0;
  LSTRIPC(unit_, line_, 99, items_, 1, description, st);
  pos_ = 0;
  return st == 0;
}

// The status is dropped because the callers only compare the word: one that matches no keyword is
// passed over by read_keywords and ends the item in read_item.
std::string TemporalImport::first_word() {
  std::string word;
  int st = 0;
  EGETW(line_, pos_, word, kWordWidth, "-", "keyword", st);
  return word;
}

// The next number of the line; false when the line holds none there.
bool TemporalImport::whole(int& value, std::string_view description) {
  int st = 0;
  EGETWI(line_, pos_, value, 0, 0, "-", description, st);
  return st == 0;
}

// Ends the import: the reason and the last line read, then the warning.
int TemporalImport::failure(std::string_view reason) {
  edisp(out(), reason.empty() ? std::string_view(" ") : reason);
  edisp(out(), line_);
  LUSRMSG("Error in importing data", std::string_view(line_), "W");
  return release(1);
}

// Frees the text unit; a failed import also drops the binary file it was
// making, so that the one there before stays as it was.
int TemporalImport::release(int status) {
  int st = 0;
  FREEUNIT(unit_, st);
  // import sets scratch_open once the binary file is open, so the flag has to go back to 0
  // together with the abandoned file.
  if (status != 0 && unit_replaces_file(TemporalFiles.unit)) {
    abandon_unit(TemporalFiles.unit);
    TemporalFileState.scratch_open = 0;
  }
  return status;
}

// The upper limits keep later loops and spans inside the fixed arrays. At least one step per hour
// is needed because read_rows divides by 24 * ntsph. Zero items, columns or time steps are
// accepted.
bool TemporalImport::counts_fit() const {
  const TemporalFileHeaderType& h = TemporalFileHeader;
  return h.nwpr >= 0 && h.nwpr <= kMaxTemporalColumns && h.nitdf >= 0 &&
         h.nitdf <= kMaxTemporalItems && h.nuwpr >= 0 && h.nuwpr <= kMaxTemporalColumns &&
         h.ntsph >= 1 && h.ndbstp >= 0;
}

int TemporalImport::run() {
  int ier = 0;
  FREEUNIT(unit_, ier);
  std::string name = file_;
  OPENSEQ(unit_, name, 1, ier);
  if (ier != 0) {
    USRMSG(" ", "TDFAIMPT: Error opening " + file_, "W");
    // Nothing was opened, so this path returns without release, and CurrentFileName still holds
    // the earlier name.
    return 1;
  }
  CurrentFileName.name = file_;
  USRMSG(" ", " Scanning..." + file_, "-");
  if (!read("header")) return failure("");
  // Only the first nine characters count, so the blanks that the writer puts after the code do no
  // harm.
  if (line_.starts_with("ASCIITDF3")) {
    TemporalFiles.format = 3;
  } else if (line_.starts_with("ASCIITDF2")) {
    TemporalFiles.format = 2;
  } else {
    edisp(out(),
          "Not temporal file: HDR is " + pad(line_, 12) + " ( might be binary or old ascii)");
    if (mode_ == 'i') {
      edisp(out(), "If it is supposed to be an ASCII temporal file look for");
      edisp(out(), "ASCIITDF3 or ASCIITDF2 on the first line!");
      edisp(out(), "If it ia a binary temporal file it will be read now...");
    }
    return release(1);
  }
  if (mode_ == 'i' || mode_ == 'I') {
    // The lines before *pointers are skipped unparsed; the counts and items come from the stores.
    // The *pointers line itself is used up here, so that import can read the numbers after it and
    // read_keywords can go on at *tabular_data.
    for (;;) {
      if (!read("temporal header")) return failure(" The file ends before its *pointers line.");
      if (first_word().starts_with("*pointers")) break;
    }
    const int st = import();
    return st != 0 ? st : read_keywords();
  }
  const int st = scan_header();
  return st != 0 ? st : read_keywords();
}

// The numbers go straight into TemporalFileHeader, so a scan that fails midway leaves there what
// it had read so far.
int TemporalImport::scan_header() {
  TemporalFileHeaderType& h = TemporalFileHeader;
  if (!read("line 1")) {
    USRMSG(" ", " error on line 1 of " + file_, "W");
    return release(1);
  }
  // A count that is no number makes the header unreadable.
  bool counts = whole(h.nwpr, "columns") && whole(h.nitdf, "items") &&
                whole(h.ntsph, "time steps per hour") && whole(h.itdyear, "year") &&
                whole(h.itdbdoy, "first day") && whole(h.itdedoy, "last day");
  // The used columns are the optional seventh number. With six, each column counts as used: a
  // first number of 23 gives nuwpr 23 as well.
  if (items_ == 7) {
    counts = counts && whole(h.nuwpr, "used columns");
  } else {
    h.nuwpr = h.nwpr;
  }
  if (!counts) {
    USRMSG(" ", " error on line 1 of " + file_, "W");
    return release(1);
  }
  column_total_ = 0;
  // counts_fit has not run yet, so the count is clamped here: an nitdf far beyond the limit would
  // otherwise write past the end of ihrec.
  for (int i = 1; i <= std::clamp(h.nitdf, 0, kMaxTemporalItems); ++i) h.ihrec[i] = 0;
  item_ = 0;
  std::string line;
  int items = 0;
  int rs = 0;
  // Read into a string of its own, so if this line can't be had, failure still shows the counts
  // line, the last one that was read.
  LSTRIPC(unit_, line, 3, items, 1, "line 2", rs);
  if (rs != 0) return failure("");
  line_ = line;
  pos_ = 0;
  if (!whole(h.nextrc, "next record") || !whole(h.nextcl, "next column") ||
      !whole(h.ndbstp, "time steps")) {
    return failure("reading NEXTRC, NEXTCL and NDBSTP");
  }
  // Checked before the first item line is read, since from there on the counts index the stores
  // and size the records.
  if (!counts_fit()) {
    USRMSG(" The header of " + file_ + " holds counts", "beyond what the model can hold.", "W");
    return release(1);
  }
  return 0;
}

// Keyword lines, up to "*pointers" (mode "c") or "*end_tabular_data".
int TemporalImport::read_keywords() {
  TemporalFileHeaderType& h = TemporalFileHeader;
  for (;;) {
    if (!read("tags")) {
      return failure(mode_ == 'c' ? " The file ends before its *pointers line."
                                  : " The file ends before its *end_tabular_data line.");
    }
    const std::string word = first_word();
    if (word == "*tdaid1" || word == "*tdaid2") {
      // A blank description, as the writer writes one, stays blank.
      std::string& text = word == "*tdaid1" ? h.tdaid1 : h.tdaid2;
      int st = 0;
      text.clear();
      EGETRM(line_, pos_, text, kTemporalDescriptionWidth, "-", word, st);
    } else if (word == "*items") {
      // Checked before read_item stores anything, as the item number indexes the fixed arrays.
      if (++item_ > kMaxTemporalItems) {
        USRMSG(file_ + ": more than " + std::to_string(kMaxTemporalItems) + " items,",
               "which is all that the model can hold.", "W");
        return release(1);
      }
      // read_item has already reported and released, so only the status is passed on.
      if (!read_item(item_)) return 1;
    } else if (word == "*pointers") {
      // Returns without release, which leaves the unit open just behind the *pointers line.
      if (mode_ == 'c') return 0;
      // The items win over the header. If the header says 5 and two items bring 3 and 4 columns,
      // nuwpr becomes 7 before import sizes the records by it.
      if (column_total_ != h.nuwpr) {
        edisp(out(), "Found different number of columns" + fmt_I(h.nuwpr, 2) +
                         " from actual requirements " + fmt_I(column_total_, 2));
        edisp(out(), "Shifting to " + fmt_I(column_total_, 2) + " columns.");
        h.nuwpr = column_total_;
      }
      // The total just taken over was not covered by counts_fit, and read_rows makes a span of
      // nuwpr values in the row buffer.
      if (h.nuwpr > kMaxTemporalColumns) {
        USRMSG(file_ + ": more than " + std::to_string(kMaxTemporalColumns) + " columns,",
               "which is all that the model can hold.", "W");
        return release(1);
      }
      if (const int st = import(); st != 0) return st;
    } else if (word == "*tabular_data") {
      // The rows go to the binary file that import opens, so *pointers has to come before
      // *tabular_data.
      if (const int st = read_rows(); st != 0) return st;
    } else if (word == "*end_tabular_data") {
      // The new binary file takes its place only here, so a text file cut off before this keyword
      // leaves the old one standing. The commit comes before release(0), while a failure can still
      // drop the new file.
      if (commit_replacement(TemporalFiles.unit) != 0) {
        LUSRMSG("Error in writing importing data", std::string_view(line_), "W");
        return release(1);
      }
      release(0);
      edisp(out(), "Importing data finished.");
      return 0;
    }
  }
}

// The lines of one item, up to the first line of another keyword (which is
// consumed). False after the failure has been reported.
bool TemporalImport::read_item(int item) {
  // Lines may come in a free order, except that *other has to precede *fields: the field count is
  // compared with the two numbers that *other stores.
  TemporalItemDefinitionsType& d = TemporalItemDefinitions;
  for (;;) {
    if (!read("item data")) {
      failure(" The file ends inside an item.");
      return false;
    }
    const std::string word = first_word();
    // The four text keywords differ only in their target and width, so one loop serves them. A
    // keyword added here needs no further branch.
    const struct {
      const char* keyword;
      std::string* text;
      int width;
    } texts[] = {{"*tag", &d.tag[item], kTemporalTagWidth},
                 {"*type", &d.type[item], kTemporalTypeWidth},
                 {"*menu", &d.menu[item], kTemporalMenuWidth},
                 {"*aide", &d.aide[item], kTemporalAideWidth}};
    bool taken = false;
    for (const auto& t : texts) {
      if (word != t.keyword) continue;
      int st = 0;
      t.text->clear();
      EGETRM(line_, pos_, *t.text, t.width, "-", word, st);  // blank stays blank
      taken = true;
    }
    if (taken) continue;
    int st = 0;
    if (word == "*form") {
      float form = 0.0f;
      EGETWR(line_, pos_, form, 0.0f, 0.0f, "-", "form", st);
      if (st != 0) {
        failure("reading token after *form");
        return false;
      }
    } else if (word == "*other") {
      if (!whole(d.ntstat[item], "static fields") || !whole(d.ntbits[item], "time step fields")) {
        failure("reading token after *other");
        return false;
      }
      // Each time step field takes one column of the row.
      column_total_ += d.ntbits[item];
    } else if (word == "*fields") {
      int n = 0;
      if (!whole(n, "fields")) {
        failure("reading token after *fields");
        return false;
      }
      // A mismatch is only reported. The count on the *fields line decides how many lines are
      // read, since that many field lines are expected to follow.
      if (n != d.ntstat[item] + d.ntbits[item]) {
        edisp(out(), ff("mismatched ifield and ntstat ntbits ") + ff(n) + ff(d.ntstat[item]) +
                         ff(d.ntbits[item]));
      }
      if (n < 0 || n > kMaxTemporalFields) {
        USRMSG(file_ + ": an item of more than " + std::to_string(kMaxTemporalFields) + " fields,",
               "which is all that the model can hold.", "W");
        release(1);
        return false;
      }
      // The counts per kind start at 0, so that fields from an earlier scan of the same item are
      // not counted along.
      d.real_fields[item] = 0;
      d.text_fields[item] = 0;
      d.integer_fields[item] = 0;
      for (int j = 1; j <= n; ++j) {
        if (!read_field(item, j)) return false;
      }
    } else {
      return true;
    }
  }
}

// Takes one line per field. Just one outcome, Refused, ends the import, and it does so without the
// message and line that failure would show.
bool TemporalImport::read_field(int item, int j) {
  if (!read("field data")) {
    failure(" The file ends inside an item.");
    return false;
  }
  const std::string kind = first_word();
  if (take_temporal_field(line_, pos_, kind, item, j, file_) != FieldLine::Refused) return true;
  release(1);
  return false;
}

// The binary file: made anew, with the header and item records.
int TemporalImport::import() {
  // The order matters: the record width is settled before the file is opened, and the pointers are
  // read before the header is written, because TDFWRHDR is handed nothing but a status and works
  // from the stores.
  TemporalFileHeaderType& h = TemporalFileHeader;
  TemporalFileState.scratch_open = 0;
  const int binary = TemporalFiles.unit;
  int ier = 0;
  FREEUNIT(binary, ier);
  std::string name = TemporalFiles.database;
  bool exists = false;
  FEXISTS(name, exists);
  // The scratch file was made empty for this import and is written as it is;
  // any other file goes once the new one is complete.
  if (exists && !is_temporal_scratch(name)) edisp(out(), " Deleting existing " + name);
  // A record is one wider than its columns, and never less than 24 wide when columns are used:
  // nuwpr 7 gives nwpr 23 and width 24, nuwpr 30 gives 30 and 31. With nuwpr 0 the header's own
  // nwpr stays.
  int width = h.nwpr + 1;
  if (h.nuwpr >= 1 && h.nuwpr <= 23) {
    h.nwpr = 23;
    width = 24;
  } else if (h.nuwpr > 23) {
    h.nwpr = h.nuwpr;
    width = h.nuwpr + 1;
  }
  ier = 0;
  // The binary file is made beside the one it replaces, which it replaces
  // when the import is complete.
  if (is_temporal_scratch(name)) {
    OPENDAF(binary, name, width, 3, ier);
  } else {
    OPENDAFREPLACE(binary, name, width, 3, ier);
  }
  if (ier != 0) return release(1);
  TemporalFileState.scratch_open = 1;
  if (h.nitdf > 0) {
    int st = 0;
    // Taken from the unit rather than from line_, because the writer spreads a long list over
    // several lines.
    EGETWIA1K(unit_, std::span<int>(&h.ihrec[1], static_cast<std::size_t>(h.nitdf)), h.nitdf, 0, 0,
              "-", "pointers", st);
    if (st != 0) return failure("reading token after *pointers");
  }
  USRMSG(" ", "Updating the scratch file...", "-");
  int st = 0;
  TDFWRHDR(st);
  if (st != 0) return release(1);
  USRMSG(" ", "Updating the scratch file...done.", "-");
  return 0;
}

int TemporalImport::read_rows() {
  TemporalFileHeaderType& h = TemporalFileHeader;
  TemporalRowBuffersType& b = TemporalRowBuffers;
  for (int c = 1; c <= h.nwpr; ++c) {
    b.tabumn[c] = c <= h.nitdf ? kUnsetMinimum : 0.0f;
    b.tabumx[c] = c <= h.nitdf ? -kUnsetMinimum : 0.0f;
  }
  for (int s = 1; s <= h.ndbstp; ++s) {
    // Needed before each row: the line fills only columns 1 to nuwpr, while the ranges below are
    // taken over columns up to nwpr.
    TDCLR2();
    int items = 0;
    int st = 0;
    STRIPC2500(unit_, line_, 99, items, 1, "tabular data", st);
    if (st != 0) return failure(" The file holds fewer rows than its header says.");
    pos_ = 0;
    float timejd = 0.0f;
    EGETWR(line_, pos_, timejd, 0.0f, 0.0f, "-", "time", st);
    if (st == 0 && h.nuwpr >= 1) {
      // The unit is passed along with the line because a long row continues on the lines after it.
      EGETAGWRA1K(line_, pos_, unit_, h.nuwpr,
                  std::span<float>(&b.current[1], static_cast<std::size_t>(h.nuwpr)), 0.0f, 0.0f,
                  "-", "raw tabular data", st);
    }
    // A row read in part would be stored as if it were whole.
    if (st != 0) return failure(" A row holds a value that is no number, or too few values.");
    if (trace_ > 1) {
      std::string echo = ff("at time ") + ff(timejd) + ff("tabu is ");
      for (int c = 1; c <= kMaxTemporalColumns; ++c) echo += ff(b.current[c]);
      edisp(out(), echo);
    }
    for (int c = 1; c <= h.nwpr; ++c) {
      b.tabumn[c] = std::min(b.tabumn[c], b.current[c]);
      b.tabumx[c] = std::max(b.tabumx[c], b.current[c]);
    }
    const float rdoty = temporal_step_time(s);
    // Both limits are in days and stay below half a step up to 60 steps per hour. At 60 a step is
    // 1/1440 = 0.00069 and half of it 0.00035, just above 0.00034; at 6 half a step is 0.0035
    // against 0.0006.
    const float tolerance = h.ntsph > 6 ? 0.00034f : 0.0006f;
    bool close = false;
    CLOSETO(rdoty, timejd, tolerance, close);
    if (!close) {
      // The row is kept at the record of its own step.
      edisp(out(), ff("RDOTY ne TIMEJD @") + ff(s) + ff(rdoty) + ff(timejd) +
                       ff(0.5f / static_cast<float>(24 * h.ntsph)));
    }
    int wst = 0;
    TDWRSTEP(trace_, s + kFirstRowRecord - 1, wst);
  }
  // Written after the loop, as the minima and maxima are complete only once the last row has been
  // seen.
  if (!write_temporal_ranges()) {
    LUSRMSG("Error in writing importing data", std::string_view(line_), "W");
    return release(1);
  }
  return 0;
}

// `line` and the integers, each in `width` columns. The file's readers take
// words: a number too wide for its field is written whole, and one that
// fills it is kept apart from the text before it.
std::string with_integers(std::string line, std::initializer_list<int> values, int width) {
  for (const int v : values) append_whole_I(line, v, width);
  return line;
}

// The line holds the kind, the index ia within that kind's arrays, the column number, the values
// and the description. The tests on ia keep the lookups inside the arrays; a field that fails them
// is written as NONE.
std::string field_line(int item, int j) {
  const TemporalItemDefinitionsType& d = TemporalItemDefinitions;
  const int ia = d.ia(item, j);
  const auto head = [&](std::string_view kind) {
    std::string line(kind);
    append_whole_I(line, ia, 3);
    line += " ";
    append_whole_I(line, d.ic(item, j), 3);
    return line;
  };
  const std::string description = pad(d.tdfdes(item, j), kTemporalFieldTextWidth);
  const int kind = d.field_kind(item, j);
  if (kind == kTemporalReal && ia >= 1 && ia <= kMaxTemporalRealFields) {
    std::string line = head("REAL");
    for (const float v : {d.tmar(item, ia), d.tmin(item, ia), d.tmax(item, ia)}) {
      append_whole_F(line, v, {11, 3});
    }
    return line + "  " + description;
  }
  if (kind == kTemporalText && ia >= 1 && ia <= kMaxTemporalTextFields) {
    return head("TEXT") + "  " + pad(d.tmat(item, ia), kTemporalValueTextWidth) + "  " +
           description;
  }
  if (kind == kTemporalInteger && ia >= 1 && ia <= kMaxTemporalIntFields) {
    return with_integers(head("INTG"), {d.itmar(item, ia), d.itmin(item, ia), d.itmax(item, ia)},
                         10) +
           "  " + description;
  }
  // A field of no kind keeps its place: the reader passes over its line.
  return head("NONE") + "  " + description;
}

// Line 3 of the text form: the columns first and last by the extra columns.
std::string counts_line() {
  const TemporalFileHeaderType& h = TemporalFileHeader;
  // The first count is at least 20 where nwpr leaves room: with nwpr 23, a sum of 7 writes 20
  // first and 7 last, while a sum of 21 writes 21 for both. When the sum equals nwpr, the two are
  // nwpr and nuwpr.
  const int s = TemporalFileState.extra_columns + h.nuwpr;
  int first = s;
  int last = s;
  if (s == h.nwpr) {
    first = h.nwpr;
    last = h.nuwpr;
  }
  std::string line = s < h.nwpr && s < 20 ? "  20 " : "";
  if (line.empty()) append_whole_I(line, first, 5);
  return with_integers(line, {h.nitdf, h.ntsph, h.itdyear, h.itdbdoy, h.itdedoy, last}, 5);
}

}  // namespace

// Whole days are split off in integers before the fraction is formed. With first day 10 and 2
// steps per hour a day has 48 steps: step 1 gives 10 + 1/48 = 10.0208, and step 48 gives 11.0, the
// start of the next day. The max keeps a header with ntsph 0 from dividing by zero.
float temporal_step_time(int step) {
  const TemporalFileHeaderType& h = TemporalFileHeader;
  const int per_day = 24 * std::max(h.ntsph, 1);
  const int d = step / per_day;
  return static_cast<float>(h.itdbdoy) + static_cast<float>(d) +
         static_cast<float>(step - per_day * d) / static_cast<float>(per_day);
}

void TDFAIMPT(int trace, std::string_view file, int unit, std::string_view mode, int& status) {
  // An empty mode becomes a blank, which run treats like other unlisted letters: header, items and
  // rows in one pass.
  TemporalImport import(trace, file, unit, mode.empty() ? ' ' : mode[0]);
  status = import.run();
}

void TDFWRASC(int trace, std::string_view file, int unit, int extra_columns, int& status) {
  TemporalFileStateType& state = TemporalFileState;
  // Settled before any line is written, because counts_line and TDWRTAB both read the stored value
  // and must agree on it.
  if (extra_columns != 0 && extra_columns != state.extra_columns && state.extra_columns == 0) {
    state.extra_columns = extra_columns;
  }
  status = 0;
  int ier = 0;
  FREEUNIT(unit, ier);
  std::string name(trim(file));
  // Written beside the old file, which it replaces only whole.
  OPENSEQREPLACE(unit, name, 4, ier);
  if (ier != 0) {
    USRMSG("There was an error creating the file which holds the",
           "temporal information " + cut(name, 24) + ".", "W");
    status = 1;
    return;
  }
  const TemporalFileHeaderType& h = TemporalFileHeader;
  const TemporalItemDefinitionsType& d = TemporalItemDefinitions;
  // On failure this reports, sets the status and abandons the unit, so a caller has only to
  // return.
  const auto put = [&](std::string_view line, std::string_view failure) {
    if (write_line(unit, line) == 0) return true;
    USRMSG(failure, " ", "W");
    status = 1;
    abandon_unit(unit);
    return false;
  };
  // The file takes the old one's place only when every line reached it.
  const auto finish = [&] {
    CLOSESEQREPLACE(unit, status == 0, ier);
    if (ier != 0) status = 1;
  };
  const std::string header_lines[] = {
      "ASCIITDF3   ",
      "# NWPR NITDF NTSPH itdyear,itdbdoy,itdedoy,columns",
      counts_line(),
      "# NEXTRC,NEXTCL,NDBSTP",
      with_integers("", {h.nextrc, h.nextcl, h.ndbstp}, 7),
      "*tdaid1," + h.tdaid1,
      "*tdaid2," + h.tdaid2,
  };
  for (const std::string& line : header_lines) {
    if (!put(line, "Could not write TDF header")) return;
  }
  const int items = std::clamp(h.nitdf, 0, kMaxTemporalItems);
  for (int i = 1; i <= items; ++i) {
    if (!put("*items", "Could not write TDF header line 1")) return;
    // The clamped number is both written after *fields and used for the loop, so the count always
    // matches the field lines that follow.
    const int fields = std::clamp(d.ntstat[i] + d.ntbits[i], 0, kMaxTemporalFields);
    std::vector<std::string> block = {
        "*tag," + pad(d.tag[i], kTemporalTagWidth),
        "*type," + pad(d.type[i], kTemporalTypeWidth),
        "*menu," + pad(d.menu[i], kTemporalMenuWidth),
        "*aide," + pad(d.aide[i], kTemporalAideWidth),
        with_integers("*other,", {d.ntstat[i], d.ntbits[i]}, 4),
        "*fields," + whole_I(fields, 2),
    };
    for (int j = 1; j <= fields; ++j) block.push_back(field_line(i, j));
    // read_item uses up the line that ends an item. Without this one it would swallow the next
    // *items line, and that item would be lost.
    block.emplace_back("*end_item");
    for (const std::string& line : block) {
      if (!put(line, "Could not write TDF item data.")) return;
    }
  }
  if (!put("*pointers", "Could not write TDF header line 1")) return;
  if (items == 1) {
    if (!put(" " + whole_I(h.ihrec[1], 3), "Could not write TDF header line 1")) return;
  } else if (items == 0) {
    if (!put(" ", "Could not write TDF header line 1")) return;
  } else {
    const std::span<const int> pointers(&h.ihrec[1], static_cast<std::size_t>(items));
    for (int first = 1; first <= items;) {
      std::string text;
      int length = 0;
      int next = 0;
      // Packs as many numbers as fit, one column less than the line because of the leading blank.
      // The next line starts at next + 1; the test below ends the loop when no progress is made.
      ILIST(first, items, pointers, 'C', text, kPointerLineWidth - 1, length, next);
      if (!put(" " + std::string(trim_right(text.substr(0, static_cast<std::size_t>(length)))),
               "Could not write TDF header line 1")) {
        return;
      }
      if (next == 0 || next < first) break;
      first = next + 1;
    }
  }
  if (h.nitdf < 1) {
    finish();
    return;
  }
  for (int s = 1; s <= h.ndbstp; ++s) {
    const int record = s + kFirstRowRecord - 1;
    int st = 0;
    if (h.nuwpr != 0) {
      TDRDTAB(trace, record, st);
    } else {
      TDCLR2();
    }
    // status is 0 on entry to the loop and TDWRTAB only ever sets it to 1. It has reported the
    // failure by then, so what remains is to abandon the file.
    TDWRTAB(record, temporal_step_time(s), unit, status);
    if (status == 1) {
      abandon_unit(unit);
      return;
    }
  }
  if (!put("*end_tabular_data", "Could not write TDF header line 1")) return;
  finish();
}

void TDWRTAB(int record, float time, int unit, int& status) {
  const int n =
      std::min(TemporalFileState.extra_columns + TemporalFileHeader.nuwpr, kMaxTemporalColumns);
  // A row without columns counts as a failure, which makes TDFWRASC give up the whole file.
  if (n <= 0) {
    edisp(out(), ff("no colums to write at rec ") + ff(record) + ff(time));
    status = 1;
    return;
  }
  const auto put = [&](std::string_view line) {
    if (write_line(unit, line) == 0) return true;
    USRMSG(" could not write tabular data ", " ", "W");
    status = 1;
    return false;
  };
  // The heading depends on the record number alone, so rows must be written from the first record
  // on for the reader to find *tabular_data.
  if (record == kFirstRowRecord) {
    if (!put("*tabular_data") ||
        !put("# Time Col 1 Col 2 Col 3 Col 4 Col 5 Col 6 Col 7 Col 8...")) {
      return;
    }
  }
  // Six decimals keep the time well inside the tolerance that read_rows allows. Only the first
  // line of a row carries it; continuation lines start with a blank.
  std::string prefix = whole_F(time, {10, 6}) + ",";
  for (int first = 1; first <= n;) {
    std::string text;
    int length = 0;
    int next = 0;
    // The prefix counts towards the line width: an 11 character time prefix leaves 2489 for
    // values.
    RLIST16(first, n, row_values(TemporalRowBuffers.current), 'C', text,
            kRowWidth - static_cast<int>(prefix.size()), length, next);
    if (!put(prefix + std::string(trim_right(text.substr(0, static_cast<std::size_t>(length)))))) {
      return;
    }
    if (next == 0 || next < first) break;
    first = next + 1;
    prefix = " ";
  }
}

}  // namespace halv
