/*
 * Writes IpvDefinition as the tagged text that IPVREAD takes in again. IPVWRITE chooses between an
 * own file, a configuration section and the bare body, puts out the header where there is one and
 * leaves the rest to write_body. The lines go through one IpvLines object, which keeps the first
 * failure and drops what follows, so write_body checks nothing itself. Counts are brought within
 * the stores first, so each count written matches the entries after it. For an own file the final
 * status also decides whether the old file is replaced.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "common/comment_lines.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/list_writers.h"
#include "common/messages.h"
#include "common/string_utils.h"
#include "common/units.h"
#include "common/written_numbers.h"
#include "model/sidefiles_stores.h"
#include "sidefiles/ipv_definition.h"

namespace halv {

namespace {

constexpr int kHeaderCommentColumn = 32;
constexpr int kZoneListWidth = 248;
// The reader takes the numbers of a line as words: a value too wide for its
// field is written whole, and one that fills it is kept apart from the one
// before.
constexpr FixedField kFloorAreaField{8, 1};
constexpr FixedField kFactorField{7, 3};

// Descriptions of the assessment words, tried in this order. A six-letter
// code is compared on six characters, a three-letter one on three; the
// first letter may be "i" or "I".
struct AssessmentText {
  const char* code;
  const char* text;
};
constexpr AssessmentText kAssessmentTexts[] = {
    {"icwint", "winter typical week"},
    {"icwinf", "winter typical fortnight"},
    {"icwins", "winter full season"},
    {"icsprt", "spring typical week"},
    {"icsprf", "spring typical fortnight"},
    {"icsprs", "spring full season"},
    {"icsumt", "summer typical week"},
    {"icsumf", "summer typical fortnight"},
    {"icsums", "summer full season"},
    {"icautt", "autumn typical week"},
    {"icautf", "autumn typical fortnight"},
    {"icauts", "autumn full season"},
    {"ias", "annual run"},
    {"i1d", "single default"},
    {"i3s", "three full seasons"},
    {"i3t", "three seasons (typical weeks)"},
    {"i5s", "five full seasons"},
    {"i5t", "five seasons (typical weeks)"},
};

constexpr const char* kReportFormatTexts[] = {" undefined report format ",
                                              " readable report format ", " tabbed report format "};

// The word is padded so that a short one can still be compared on six characters. Only the first
// letter may be in either case: "I3t" and "i3t" both give "three seasons (typical weeks)", while
// "i3T" and unknown words give an empty text.
std::string assessment_text(std::string_view word) {
  const std::string padded = pad(word, kIpvAssessmentWidth);
  for (const AssessmentText& a : kAssessmentTexts) {
    const std::string_view code(a.code);
    const std::string head = padded.substr(0, code.size());
    if ((head[0] == 'i' || head[0] == 'I') && head.substr(1) == code.substr(1)) return a.text;
  }
  return "";
}

// The lines of one writing. After the first failed write the failure is
// reported once and later lines are dropped.
class IpvLines {
 public:
  explicit IpvLines(int unit) : unit_(unit) {}
  int status() const { return status_; }
  void put(std::string_view text) {
    if (status_ == 0) fail_on(write_line(unit_, text));
  }
  // Writes out what is still buffered.
  void flush() {
    if (status_ == 0) fail_on(flush_unit(unit_));
  }
  // Called with the result of every write, 0 included. put and flush come here only while the
  // status is still 0, which is why the message appears once.
  void fail_on(int status) {
    status_ = status;
    if (status_ == 0) return;
    if (is_permission_status(status_)) {
      USRMSG("No permission to write IPV data.", " ", "W");
    } else {
      USRMSG("Problem writing IPV data.", " ", "W");
    }
  }
  void trimmed(std::string_view text) { put(trim_right(text)); }
  void commented(std::string_view data, std::string_view comment) {
    std::string line;
    CMTLINE(kHeaderCommentColumn, data, comment, line);
    trimmed(line);
  }
  // The words of text joined by single commas.
  void comma_joined(std::string_view text) {
    // Turns "*images 2" into "*images,2".
    std::string joined;
    int st = 0;
    SEPSTR(text, joined, 'C', st);
    trimmed(joined);
  }
  // Zone indices 1..count, as many lines of comma-separated numbers as
  // they need, each after one blank.
  void zones(const Array1<int, kMaxZones>& zones, int count) {
    std::vector<int> values(zones.begin(), zones.end());
    int first = 1;
    // ILIST reports in next the last position it placed, and the following line starts one further
    // on: after next = 40 it begins with entry 41. A next of 0 or less ends the list. With a count
    // of 0 no line is written, as the reader expects.
    while (status_ == 0 && first <= count) {
      std::string text;
      int length = 0;
      int next = 0;
      ILIST(first, count, values, 'C', text, kZoneListWidth, length, next);
      put(" " + text.substr(0, static_cast<std::size_t>(std::max(length, 0))));
      if (next <= 0) break;
      first = next + 1;
    }
  }

 private:
  int unit_;
  int status_ = 0;
};

// A negative count becomes 0 and one above the limit becomes the limit, so the loops stay inside
// the stores.
int within(int count, int limit) { return std::clamp(count, 0, limit); }

// Count lines come before their entries, because the reader starts its numbering again when it
// meets "*simulations", "*metrics" or "*demand_sets".
void write_body(IpvLines& out) {
  const IpvDefinitionType& d = IpvDefinition;
  out.put("*title," + pad(d.title, kIpvTitleWidth));
  out.trimmed("*synop," + d.synopsis);

  const int images = within(d.image_count, kMaxIpvImages);
  out.comma_joined("*images" + fmt_I(images, 2));
  // Exactly as many lines as the count says: the reader takes that many as names without looking
  // for a tag.
  for (int i = 1; i <= images; ++i) out.put(pad(d.image[i], kFileNameWidth));

  const int periods = within(d.assessment_count, kMaxIpvPeriods);
  out.commented("*simulations" + fmt_I(periods, 4), "assessments to run");
  out.put("# tag start doy finish doy description");
  for (int i = 1; i <= periods; ++i) {
    std::string line = "*period";
    append_whole_I(line, d.period_start[i], 8);
    append_whole_I(line, d.period_finish[i], 8);
    out.put(line + "    " + pad(d.period_description[i], kIpvPeriodWidth));
  }

  const int displays = within(d.display_count, kMaxIpvDisplayDays);
  std::string days = "*display_days" + fmt_I(displays, 3);
  for (int i = 1; i <= displays; ++i) append_whole_I(days, d.display_day[i], 4);
  // The padded numbers are closed up, so three days are written as "*display_days,3,11,67,186".
  out.comma_joined(days);

  out.put("# season multipliers");
  out.put("# name |heating |cooling|lights |fans  |smallpwr|DWH");
  // Season 2 is written as "*spr" even if it was read from "*trn"; the reader puts both in the
  // same slot.
  static constexpr const char* kSeasonTags[kIpvSeasons] = {"*win1", "*spr", "*sum", "*aut",
                                                           "*win2"};
  // Has to stay in the order of kSeasonValues in the reader, which assigns the numbers by
  // position.
  static constexpr int kWrittenOrder[kIpvEndUses] = {kIpvHeating, kIpvCooling,    kIpvLighting,
                                                     kIpvFans,    kIpvSmallPower, kIpvDhw};
  // All five seasons are written whatever the number of assessments, so no multiplier is lost.
  for (int s = 1; s <= kIpvSeasons; ++s) {
    std::string text = pad(kSeasonTags[s - 1], 7);
    for (int use : kWrittenOrder) append_whole_F(text, d.multiplier(use, s), {8, 3});
    out.trimmed(text);
  }

  const int metrics = within(d.metric_count, kMaxIpvMetrics);
  out.commented("*metrics" + fmt_I(metrics, 4), "metrics to report");
  if (metrics > 0) {
    out.put("# metric results miscelaneous number floor scal- weigh- topic");
    out.put("# name   index   data  data   zones  area  ing   ting");
  }
  for (int i = 1; i <= metrics; ++i) {
    const IpvMetricSet& m = d.metric[i];
    const int zones = within(m.zone_count, kMaxZones);
    std::string text = "*metric_" + std::to_string(i);
    // The limited zone count is written and not the stored one, since the reader goes on taking
    // zone numbers until it has as many as this says.
    for (int value : {m.results_index, m.misc_1, m.misc_2, zones}) append_whole_I(text, value, 6);
    append_whole_F(text, m.floor_area, kFloorAreaField);
    append_whole_F(text, m.scaling, kFactorField);
    append_whole_F(text, m.weighting, kFactorField);
    // Commas separate the three texts, and the title stands last. The name in the middle belongs
    // to the version 4 layout.
    text += "," + std::string(trim_right(m.type)) + "," + std::string(trim_right(m.name));
    out.trimmed(std::string(trim_right(text)) + "," + std::string(trim_right(m.title)));
    out.zones(m.zones, zones);
  }

  const int demands = within(d.demand_count, kMaxIpvDemandSets);
  // Without demand sets the count line is left out as well; the reader has already reset the count
  // to 0.
  if (demands > 0) {
    out.commented("*demand_sets" + fmt_I(demands, 4), "energy demands to report");
    out.put("# tag     number miscelaneous aggreg floor scal- description");
    out.put("#         zones  data  data   toggle area  ing");
  }
  for (int i = 1; i <= demands; ++i) {
    const IpvDemandSet& e = d.demand[i];
    const int zones = within(e.zone_count, kMaxZones);
    std::string text = "*energy_" + std::to_string(i);
    // The single aggregate toggle is repeated on each line, where the reader looks for it.
    for (int value : {zones, e.misc_1, e.misc_2, d.aggregate}) append_whole_I(text, value, 6);
    append_whole_F(text, e.floor_area, kFloorAreaField);
    append_whole_F(text, e.scaling, kFactorField);
    out.trimmed(text + "," + std::string(trim_right(e.description)));
    out.zones(e.zones, zones);
  }

  out.put("# non-specific demands");
  out.put("# tag occup/light/sm pwr/fans/pumps/lifts/dhw");
  std::string flags = "*dmds";
  // Flags of 0 are written too, because the reader tells the demands apart by position.
  for (int i = 1; i <= kIpvDispersedDemands; ++i) append_whole_I(flags, d.dispersed[i], 6);
  out.put(flags);
}

}  // namespace

void IPVWRITE(int unit, std::string_view file, std::string_view mode, int& status) {
  IpvDefinitionType& d = IpvDefinition;
  const bool own_file = mode == "ipv";
  const bool section = mode == "cfg";
  status = 0;
  if (own_file) {
    int ier = 0;
    FREEUNIT(unit, ier);
    // Written beside the old file, which it replaces only whole; the name
    // is only opened, so it is kept whole.
    std::string name(trim_right(file));
    OPENSEQREPLACE(unit, name, 3, status);
    // Nothing in the definition has changed at this point; the version is raised only once the
    // file is open.
    if (status != 0) return;
  }
  IpvLines out(unit);
  if (own_file || section) {
    // The comment tells what the definition was before this writing.
    std::string comment;
    // kReportFormatTexts has entries for 0 to 2 only. With any other format the header goes out
    // without a comment.
    if (d.report_format >= 0 && d.report_format <= 2) {
      comment = "IPV V" + whole_I(d.version, 1) + kReportFormatTexts[d.report_format] +
                assessment_text(d.assessment);
    }
    // write_body always includes the metric names, which the reader looks for only in version 4,
    // so the stored version has to follow.
    d.version = 4;
    // Gives a header such as "*IPV  4 1 i3t". Even with a blank assessment word it has the three
    // items below which read_header would fall back to version 3.
    std::string data = std::string(own_file ? "*IPV" : "*ipv") + "  4 ";
    append_whole_I(data, d.report_format, 1);
    data += " " + pad(d.assessment, kIpvAssessmentWidth);
    if (comment.empty()) {
      out.trimmed(data);
    } else {
      out.commented(data, comment);
    }
  }
  write_body(out);
  if (own_file) {
    out.put("*end");
    // A failure may show only when the buffer is written out, so this comes before the status
    // decides the fate of the old file.
    out.flush();
    int ier = 0;
    // The new file takes the old one's place only when every line and the flush succeeded.
    CLOSESEQREPLACE(unit, out.status() == 0, ier);
    // A failed write takes precedence over the status of the closing.
    status = out.status() != 0 ? out.status() : ier;
    return;
  }
  // The other modes get neither header nor end line; the caller has to supply both.
  if (section) out.put("*end_ipv");
  status = out.status();
}

}  // namespace halv
