/*
 * Resets the performance-indicator definition and fills it from tagged text. IPVREAD opens and
 * checks an own file and lets read_header store its version, format and assessment word, or takes
 * the caller's unit as it stands; it then clears the sets with IPVINIT("b") and runs an IpvReading
 * over the body. That reading splits the tag off each line and passes the rest to the branch or
 * method for it, which reads on from the shared position pos_. Unreadable numbers and overfull
 * stores are gathered in worst_ while the reading goes on; a failure to get the next tag line ends
 * it. The header has to be stored before the body is read, because metric() and simulations()
 * depend on it.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "common/array_getters.h"
#include "common/common_stores.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/getters.h"
#include "common/line_readers.h"
#include "common/messages.h"
#include "common/read_status.h"
#include "model/model_description.h"
#include "model/sidefiles_stores.h"
#include "sidefiles/ipv_definition.h"

namespace halv {

namespace {

// Holds every tag compared here; the longest, "*display_days", has 13 characters.
constexpr int kTagWidth = 20;
constexpr int kMaxDay = 365;

// Only the first zone entry is cleared; the zone count of 0 already puts the others out of use.
// The texts and results_index are left to the caller.
void reset_metric_numbers(IpvMetricSet& m) {
  m.misc_1 = m.misc_2 = m.zone_count = 0;
  m.floor_area = m.scaling = m.weighting = 1.0f;
  m.zones[1] = 0;
}

void reset_demand_numbers(IpvDemandSet& d) {
  d.misc_1 = d.misc_2 = d.zone_count = 0;
  d.floor_area = d.scaling = 1.0f;
  d.zones[1] = 0;
}

// Season lines: the tag, its season and the first word of its read labels.
struct SeasonLine {
  const char* tag;
  int season;
  const char* label;
};
// "*spr" and "*trn" share season 2, so a three-season definition keeps its transition figures in
// the spring slot.
constexpr SeasonLine kSeasonLines[] = {
    {"*win1", 1, "win"}, {"*spr", 2, "spr"}, {"*trn", 2, "spr"},
    {"*sum", 3, "sum"},  {"*aut", 4, "aut"}, {"*win2", 5, "win2"},
};

// The six multipliers of a season line in the order they are written.
struct SeasonValue {
  int end_use;
  const char* label;
};
// The values on a season line are told apart by position alone, so this order has to match
// kWrittenOrder in the writer. Fans come before small power; swapping the two would exchange their
// figures without an error.
constexpr SeasonValue kSeasonValues[] = {
    {kIpvHeating, " h dd"}, {kIpvCooling, " c dd"},     {kIpvLighting, " lt dd"},
    {kIpvFans, " fn dd"},   {kIpvSmallPower, " sp dd"}, {kIpvDhw, " hw dd"},
};

constexpr const char* kDispersedLabels[kIpvDispersedDemands] = {
    "occup dmd", "light dmd", "smpwr dmd", "fans dmd", "pumps dmd", "lifts dmd", "DHW dmd"};

// One reading of the definition's body.
class IpvReading {
 public:
  IpvReading(int unit, bool own_file) : unit_(unit), own_file_(own_file) {}

  // Reads up to the end line; returns the status of the reading.
  int run() {
    // Left only through a return: a line that cannot be read, or one of the two end tags.
    for (;;) {
      int items = 0;
      int st = 0;
      LSTRIPC(unit_, line_, 0, items, 1, "IPV data", st);
      // The line reader's status is returned in place of the gathered one, so a file that stops
      // early reports that even after a store overflow.
      if (st != 0) {
        close_own();
        return st;
      }
      // The getters move pos_ along the line as they take words, so it starts again at 0 for each
      // new line.
      pos_ = 0;
      std::string tag;
      EGETW(line_, pos_, tag, kTagWidth, "-", "IPV tag", st);
      if (tag.starts_with("*end_ipv")) return worst_.worst();
      // Compared whole and not by its beginning, so a longer tag that merely starts with "*end"
      // goes to line(), where it changes nothing.
      if (tag == "*end") {
        close_own();
        return worst_.worst();
      }
      line(tag);
    }
  }

 private:
  void close_own() {
    // A unit opened by the caller, as for a section of the configuration file, has more to be read
    // after this section and must stay open.
    if (!own_file_) return;
    int ier = 0;
    FREEUNIT(unit_, ier);
  }

  // A count or an entry beyond the store: warned once per kind.
  void beyond(std::string_view what, int limit) {
    worst_.note(1);
    // The bars keep one kind from being found inside another: without them "sets" would count as
    // reported once "metric sets" had been.
    const std::string key = "|" + std::string(what) + "|";
    if (reported_.find(key) != std::string::npos) return;
    reported_ += key;
    report_store_limit(current_file_trimmed(), what, limit);
  }
  // A count as stored: at most limit.
  int count_within(int count, int limit, std::string_view what) {
    // Only the upper side is limited. With a limit of 10, a count of 12 is warned about and
    // becomes 10, and a count of 7 passes unchanged.
    if (count <= limit) return count;
    beyond(what, limit);
    return limit;
  }

  // Numbers; one that is no number is reported by its getter and fails the
  // reading, which goes on.
  int integer(int& field, int minimum, int maximum, std::string_view label) {
    int st = 0;
    EGETWI(line_, pos_, field, minimum, maximum, "W", label, st);
    // Only status 2 counts against the reading; any other goes back to the caller without failing
    // the definition.
    if (st == 2) worst_.note(st);
    return st;
  }
  void real(float& field, float minimum, float maximum, std::string_view label) {
    int st = 0;
    EGETWR(line_, pos_, field, minimum, maximum, "W", label, st);
    if (st == 2) worst_.note(st);
  }

  // Zone indices of a set from the following lines; a list longer than the
  // store is read whole and its first indices kept.
  void zones(int count, Array1<int, kMaxZones>& store, std::string_view label) {
    // No line is read for an empty set, which matches the writer: it puts out no zone line for a
    // count of 0.
    if (count < 1) return;
    // Sized by the count in the file and not by the store. The whole list has to be taken off the
    // unit, or its remaining lines would next be read as tags.
    std::vector<int> values(static_cast<std::size_t>(count), 0);
    // The present entries are filled in first, so a value the getter leaves alone keeps what the
    // set held.
    for (int i = 1; i <= std::min(count, kMaxZones); ++i) {
      values[static_cast<std::size_t>(i - 1)] = store[i];
    }
    int st = 0;
    EGETWIA(unit_, values, count, 1, kMaxZones, "W", label, st);
    worst_.note(st);
    if (count > kMaxZones) beyond("zones in a set", kMaxZones);
    for (int i = 1; i <= std::min(count, kMaxZones); ++i) {
      store[i] = values[static_cast<std::size_t>(i - 1)];
    }
  }

  void line(std::string_view tag);
  void images();
  void simulations();
  void period();
  void display_days();
  void metric();
  void demand();

  int unit_;
  bool own_file_;
  std::string line_;
  int pos_ = 0;
  // These count the lines met so far and decide where each entry is stored. The number inside a
  // tag is not looked at: "*metric_7" as the first metric line fills set 1.
  int periods_ = 0;
  int metrics_ = 0;
  int demands_ = 0;
  // The status of the reading is the worst of what it met: a count beyond
  // the store, a value that is no number.
  WorstStatus worst_;
  std::string reported_;
};

// Tags are matched by their beginning. "*metrics" and "*metric_" differ in the eighth character,
// so neither test catches the other's lines.
void IpvReading::line(std::string_view tag) {
  IpvDefinitionType& d = IpvDefinition;
  int st = 0;
  if (tag.starts_with("*title")) {
    EGETRM(line_, pos_, d.title, kIpvTitleWidth, "W", "title string", st);
  } else if (tag.starts_with("*synop")) {
    // Taken from the raw line and not word by word, so commas inside the synopsis survive.
    // "*synop," is 7 characters long, so "*synop,Two floors" gives "Two floors"; the minimum keeps
    // a line with no text from being read past its end.
    const std::string_view text(line_);
    d.synopsis =
        cut(trim_right(text.substr(std::min<std::size_t>(7, text.size()))), kIpvSynopsisWidth);
  } else if (tag.starts_with("*images")) {
    images();
  } else if (tag.starts_with("*simulations")) {
    simulations();
  } else if (tag.starts_with("*period")) {
    period();
  } else if (tag.starts_with("*display_days")) {
    display_days();
  } else if (tag.starts_with("*metrics")) {
    integer(d.metric_count, 0, kMaxIpvMetrics, "nb of metric sets");
    d.metric_count = count_within(d.metric_count, kMaxIpvMetrics, "metric sets");
    // A count line starts the filling again at set 1, so it has to come before the sets it
    // announces.
    metrics_ = 0;
  } else if (tag.starts_with("*metric_")) {
    metric();
  } else if (tag.starts_with("*demand_sets")) {
    integer(d.demand_count, 0, kMaxIpvDemandSets, "no of demand sets");
    d.demand_count = count_within(d.demand_count, kMaxIpvDemandSets, "demand sets");
    demands_ = 0;
  } else if (tag.starts_with("*energy_")) {
    demand();
  } else if (tag.starts_with("*dmds")) {
    for (int i = 1; i <= kIpvDispersedDemands; ++i) {
      integer(d.dispersed[i], 0, 1, kDispersedLabels[i - 1]);
    }
  } else {
    for (const SeasonLine& s : kSeasonLines) {
      // "*win1" and "*win2" differ only in their last letter.
      if (!tag.starts_with(s.tag)) continue;
      // All six values are taken in file order; the second number of a "*trn" line, for example,
      // goes to cooling in season 2.
      for (const SeasonValue& v : kSeasonValues) {
        real(d.multiplier(v.end_use, s.season), 0.0f, 100.0f, std::string(s.label) + v.label);
      }
      return;
    }
    // "*version", "*date" and unknown tags change nothing.
  }
}

void IpvReading::images() {
  IpvDefinitionType& d = IpvDefinition;
  // The local count keeps the number given in the file while the store gets the limited one. The
  // loop runs over the file's number, so that surplus names are consumed and not mistaken for
  // tags.
  int count = d.image_count;
  integer(count, 0, kMaxIpvImages, "no of images");
  d.image_count = count_within(count, kMaxIpvImages, "images");
  for (int i = 1; i <= count; ++i) {
    std::string text;
    int items = 0;
    int st = 0;
    LSTRIPC(unit_, text, 0, items, 1, "IPV data", st);
    if (st != 0) return;
    if (i <= kMaxIpvImages) d.image[i] = std::string(trim_right(cut(text, kFileNameWidth)));
  }
}

void IpvReading::simulations() {
  IpvDefinitionType& d = IpvDefinition;
  integer(d.assessment_count, 1, 5, "simulations");
  d.assessment_count = count_within(d.assessment_count, kMaxIpvPeriods, "assessment periods");
  periods_ = 0;
  // "------" is what read_header stores for a header too short to hold an assessment word. The
  // word is then derived from the number of periods: 3 gives "i3t", and 2 or 4 give "i--". A word
  // that was read is kept.
  if (d.assessment != "------") return;
  switch (d.assessment_count) {
    case 1:
      d.assessment = "ias";
      break;
    case 3:
      d.assessment = "i3t";
      break;
    case 5:
      d.assessment = "i5t";
      break;
    default:
      d.assessment = "i--";
      break;
  }
}

void IpvReading::period() {
  IpvDefinitionType& d = IpvDefinition;
  ++periods_;
  // A surplus period can be left unread, because it has no lines beyond this one.
  if (periods_ > kMaxIpvPeriods) {
    beyond("assessment periods", kMaxIpvPeriods);
    return;
  }
  integer(d.period_start[periods_], 1, kMaxDay, "assmt st");
  integer(d.period_finish[periods_], 1, kMaxDay, "assmt fn");
  std::string text;
  int st = 0;
  EGETRM(line_, pos_, text, kIpvPeriodWidth, "W", "assmt descr", st);
  // A description that begins with the model's root name is kept without it.
  const std::string_view root = trim_right(ModelConfigFile.root);
  // With the root name "house", "house_win" is stored as "_win".
  if (!root.empty() && text.starts_with(root) && text.size() >= root.size()) {
    text.erase(0, root.size());
  }
  d.period_description[periods_] = std::string(trim_right(text));
}

void IpvReading::display_days() {
  IpvDefinitionType& d = IpvDefinition;
  int count = d.display_count;
  integer(count, 1, kMaxIpvDisplayDays, "displays");
  d.display_count = count_within(count, kMaxIpvDisplayDays, "display days");
  for (int i = 1; i <= count; ++i) {
    // Days beyond the store go through the same range check but end in this local value only.
    int day = i <= kMaxIpvDisplayDays ? d.display_day[i] : 0;
    integer(day, 1, kMaxDay, "display");
    if (i <= kMaxIpvDisplayDays) d.display_day[i] = day;
  }
}

void IpvReading::metric() {
  IpvDefinitionType& d = IpvDefinition;
  ++metrics_;
  // A set beyond the store is read into this scratch one, because its zone list follows on further
  // lines that must be consumed as well.
  IpvMetricSet scratch;
  const bool kept = metrics_ <= kMaxIpvMetrics;
  if (!kept) beyond("metric sets", kMaxIpvMetrics);
  IpvMetricSet& m = kept ? d.metric[metrics_] : scratch;
  integer(m.results_index, 0, 99, "metric iget");
  integer(m.misc_1, 0, 32, "metric msc 1");
  integer(m.misc_2, 0, 32, "metric msc 2");
  // count stays as the file gives it, since zones() needs the true length of the list; the set
  // stores no more than kMaxZones.
  int count = m.zone_count;
  integer(count, 0, kMaxZones, "nb of zones");
  m.zone_count = std::min(count, kMaxZones);
  real(m.floor_area, 1.0f, 9999.0f, "metric flr");
  real(m.scaling, 1.0f, 9999.0f, "metric scale");
  real(m.weighting, 0.0f, 99.0f, "metric wtg");
  int st = 0;
  EGETP(line_, pos_, m.type, kIpvSetWordWidth, "W", "metric set descr", st);
  // Only version 4 lines carry a name between type and title. Read from an older line, the title
  // would be taken for the name; there the name stays "-" from the reset.
  if (d.version == 4) EGETP(line_, pos_, m.name, kIpvSetWordWidth, "W", "metric group", st);
  EGETP(line_, pos_, m.title, kIpvMetricTitleWidth, "W", "metric 20 descr", st);
  zones(count, m.zones, "IPV metrics associated zones");
}

void IpvReading::demand() {
  IpvDefinitionType& d = IpvDefinition;
  ++demands_;
  IpvDemandSet scratch;
  const bool kept = demands_ <= kMaxIpvDemandSets;
  if (!kept) beyond("demand sets", kMaxIpvDemandSets);
  IpvDemandSet& e = kept ? d.demand[demands_] : scratch;
  // The zone count comes first here, whereas a metric line has the results index and two other
  // numbers ahead of it.
  int count = e.zone_count;
  integer(count, 0, kMaxZones, "nb of zones");
  e.zone_count = std::min(count, kMaxZones);
  integer(e.misc_1, 0, 32, "demand msc");
  integer(e.misc_2, 0, 32, "demand msc");
  // One toggle serves the whole definition although each demand line carries it, so the last line
  // read decides.
  integer(d.aggregate, 0, 1, "aggregate toggle");
  real(e.floor_area, 1.0f, 9999.0f, "enrg flr");
  real(e.scaling, 0.0f, 99.0f, "enrg wtg");
  int st = 0;
  EGETRM(line_, pos_, e.description, kIpvSetWordWidth, "W", "enrg descr", st);
  zones(count, e.zones, "IPV dmds associated zones");
}

// The header line of an own file: "*IPV" (or "* IPV"), version, report
// format and assessment word.
void read_header(std::string_view line, int items) {
  IpvDefinitionType& d = IpvDefinition;
  int pos = 0;
  int st = 0;
  // Written with a blank, the tag makes two items. Reading then starts after its five characters
  // and the count drops by one, so "* IPV 4 1 i3t" has 4 items, as "*IPV 4 1 i3t" does.
  if (line.starts_with("* IPV")) {
    pos = 5;
    --items;  // "* IPV" counts as one item
  } else {
    std::string tag;
    EGETW(line, pos, tag, kTagWidth, "-", "*IPV tag", st);
  }
  // A header this short is treated as version 3, so its metric lines are read without names, and
  // "------" asks simulations() to derive the assessment word.
  if (items < 3) {
    d.version = 3;
    d.report_format = 0;
    d.assessment = "------";
    return;
  }
  EGETWI(line, pos, d.version, 0, 4, "W", "version index", st);
  EGETWI(line, pos, d.report_format, 0, 2, "W", "ipv rep format", st);
  if (items >= 4) EGETW(line, pos, d.assessment, kIpvAssessmentWidth, "W", "*IPV assessment", st);
}

}  // namespace

// The title, version, report format, assessment word, period days and dispersed demands are not
// touched by mode "b"; IPVREAD relies on this, as it stores the header before it resets.
void IPVINIT(std::string_view mode) {
  IpvDefinitionType& d = IpvDefinition;
  d.display_count = 3;
  d.display_day[1] = 11;
  d.display_day[2] = 67;
  d.display_day[3] = 186;
  d.multiplier.fill(1.0f);
  d.period_description.fill("");
  d.image_count = 0;
  d.image.fill("UNKNOWN");
  for (IpvMetricSet& m : d.metric) reset_metric_numbers(m);
  for (IpvDemandSet& e : d.demand) reset_demand_numbers(e);

  const char letter = mode.empty() ? ' ' : mode.front();
  if (letter == 'b') {
    d.synopsis.clear();
    d.metric_count = 0;
    for (IpvMetricSet& m : d.metric) {
      m.results_index = 0;
      m.type.clear();
      m.name = "-";
      m.title = "-";
    }
    d.demand_count = 0;
    d.aggregate = 0;
    for (IpvDemandSet& e : d.demand) e.description = "-";
  } else if (letter == 'i' || letter == 'I') {
    d.assessment.clear();
    d.title = std::string(trim_right(cut(ModelTitle.title, kIpvTitleWidth)));
    d.synopsis = cut(":The " + std::string(trim_right(ModelConfigFile.root)), kIpvSynopsisWidth);
    d.metric_count = 1;
    // Goes over the whole store, so the sets after the starter one lose their old texts too.
    for (int i = 1; i <= kMaxIpvMetrics; ++i) {
      IpvMetricSet& m = d.metric[i];
      m.results_index = i == 1 ? 6 : 0;
      m.type = i == 1 ? "zones" : "";
      m.name = i == 1 ? "ocup_zones" : "-";
      m.title = i == 1 ? "Resultant T (degC)" : "-";
    }
    d.demand_count = 1;
    for (int i = 1; i <= kMaxIpvDemandSets; ++i) d.demand[i].description = i == 1 ? "zones" : "-";
  }
}

void IPVREAD(int unit, std::string_view file, std::string_view mode, int& status) {
  const bool own_file = mode == "ipv";
  if (own_file) {
    // Only opened: the whole name, however long.
    std::string name(trim_right(file));
    int ier = 0;
    OPENSEQ(unit, name, 1, ier);
    if (ier != 0) {
      status = 1;
      return;
    }
    // Set once the file is open, for the store-limit warnings that name the current file.
    CurrentFileName.name = name;
    std::string line;
    int items = 0;
    status = 0;
    STRIPC(unit, line, 99, items, 1, "line 1", status);
    if (status == 0 && !line.starts_with("* IPV") && !line.starts_with("*IPV")) {
      USRMSG("Is not an IPV description file.", " ", "W");
      status = 1;
    }
    // A file turned away here has changed nothing in the definition, since the header is stored
    // and the sets are reset only afterwards.
    if (status != 0) {
      FREEUNIT(unit, ier);
      return;
    }
    read_header(line, items);
  }
  IPVINIT("b");
  IpvReading reading(unit, own_file);
  status = reading.run();
}

}  // namespace halv
