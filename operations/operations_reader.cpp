/*
 * Reads the operations file of one zone into the shared stores of air-flow control, flow periods,
 * gain types and gain periods. The header comes first because its version decides which layout the
 * following lines are read as; each later step starts at the line where the one before stopped, so
 * the steps in run cannot change places. The steps share one line reader and report failure by
 * false, which run turns into a message, a closed unit and status 1. The functions at the end turn
 * indices, labels and signs into texts, keywords and unit codes, partly from the stores filled
 * here.
 */
#include "operations/operations_reader.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "common/common_stores.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/getters.h"
#include "common/line_readers.h"
#include "common/messages.h"
#include "common/run_stores.h"
#include "common/units.h"
#include "common/written_numbers.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "model/operations_stores.h"
#include "operations/operations_file.h"
#include "operations/operations_reports.h"

namespace halv {

namespace {

constexpr int kWrapWidth = 100;
constexpr int kQuoted = 50;  // characters of a line that messages quote
constexpr int kTagWordWidth = 20;
// A radiant and convective sum above this refuses the file: 0.7 + 0.5 = 1.2 fails, 0.6 + 0.45 =
// 1.05 is kept.
constexpr float kFractionsTooHigh = 1.1f;
// A sum below this is accepted and only mentioned when trace is above 1.
constexpr float kFractionsLow = 0.95f;

struct ControlText {
  int index;
  std::string_view description;
};
// The indices have a gap from -10 to -5. An index such as -7 lies within the bounds -14 to 4 used
// on reading, yet finds no entry here and gets kUnknownControl.
constexpr std::array<ControlText, 13> kControlTexts = {{
    {-14, "infil only: wind speed"},
    {-13, "infil only: ext db temp"},
    {-12, "infil only: adj zone tmp"},
    {-11, "infil only: zone temp"},
    {-4, "vent only: wind speed"},
    {-3, "vent only: ext db temp"},
    {-2, "vent only: adj zone temp"},
    {-1, "vent only: zone temp"},
    {0, "no control of air flow"},
    {1, "infil & vent: zone T"},
    {2, "infil & vent: adj zone T"},
    {3, "infil & vent: ext db T"},
    {4, "infil & vent: wind speed"},
}};
constexpr std::string_view kUnknownControl = "unknown flow control";

constexpr RangeNames kLowerNames = {"l infil", "l vent", "l vent zn", "l vent tmp"};
constexpr RangeNames kMiddleNames = {"m infil", "m vent", "m vent zn", "m vent tmp"};
constexpr RangeNames kHighNames = {"h inf", "h vent", "h vent zn", "h vent tmp"};

bool begins_either(std::string_view text, std::string_view lower, std::string_view upper) {
  return text.starts_with(lower) || text.starts_with(upper);
}

int out() { return TerminalChannels.output; }

// The three parts of a range comment that differ by range.
struct RangeOf {
  float setpoint;
  const AirFlowRange& range;
};

// Any part other than L or M gives the high range, so callers must first make sure that the letter
// is one of the three.
RangeOf range_of(int zone, char part) {
  const ZoneAirFlowControlType& c = ZoneAirFlowControl;
  if (part == 'L') return {c.lower_setpoint[zone], c.lower[zone]};
  if (part == 'M') return {c.middle_setpoint[zone], c.middle[zone]};
  return {c.high_setpoint[zone], c.high[zone]};
}

// The extra blank belongs to the infiltration comments; the middle label is the same in both
// styles.
std::string_view range_label(char part, bool two_blanks) {
  if (part == 'L') return two_blanks ? "lower  setpoint" : "lower setpoint";
  if (part == 'M') return "middle setpoint";
  return two_blanks ? "high  setpoint" : "high setpoint";
}

// The end of a ventilation comment: the source zone and its temperature.
std::string source_text(const AirFlowRange& r) {
  // Zone 0 stands for no source zone, so the number is written where a zone name would otherwise
  // be looked up.
  if (r.source_zone == 0) {
    return "m^3/s) " + whole_I(r.source_zone, 3) + " @" + whole_F(r.source_temperature, {7, 2});
  }
  return "m^3/s) from " + pad(source_zone_name(r.source_zone), 10) + " @" +
         whole_F(r.source_temperature, {7, 2});
}

std::string control_line_text(std::string_view description, bool mid) {
  return "control index (" + std::string(trim_right(description)) +
         (mid ? "), low mid high setpoints" : "), low middle high setpoints");
}

// ---------------------------------------------------------------------------

class OperationsReading {
 public:
  // The day type count is clamped to the array size here, so the loops up to ndt_ need no check of
  // their own.
  OperationsReading(int trace, int trace_channel, int unit, int zone)
      : trace_(trace),
        trace_channel_(trace_channel),
        zone_(zone),
        ndt_(std::clamp(CalendarDayTypes.count, 0, kMaxDayTypes)),
        lines_(unit) {}

  int run();

 private:
  // Closes the unit as well as reporting, so it must be the last step of a reading and must not
  // follow a path that has already closed it.
  int fail() {
    lines_.conversion_error("EROPER");
    return 1;
  }
  // Only writes the message; the caller still has to return false to end the reading.
  void mismatch(int day, std::string_view before, std::string_view what);

  bool read_header();
  bool read_control_lines();
  int read_flow_periods();  // 0 on, 1 fewer day types (already closed), -1 failed
  bool read_flow_period(int day, AirFlowPeriod& p);
  bool read_air_tags();
  bool store_type(int k, const GainTypeLine& type);
  bool read_gain_schedules();
  bool read_gain_period(int day, int p, int items);
  void read_labels();

  void default_air(int day);
  void default_gains(int day);
  int derived_unit_code(int gain_type) const;

  int trace_;
  int trace_channel_;
  int zone_;
  int ndt_;
  OperationsLines lines_;
  int version_ = kOperationsOldest;
  // Set from the header and used by read_labels, which then stores the zone's version as 2.1.
  bool conversion_mark_ = false;
  bool high_range_ = false;
  // Becomes 2 when the labels line does not match the gain types used; a failure returns 1 without
  // using it.
  int result_ = 0;
};

void OperationsReading::mismatch(int day, std::string_view before, std::string_view what) {
  edisp248(out(),
           std::string(before) + pad(CalendarNames.tag[day], kDayTypeTagWidth) + std::string(what) +
               lines_.quoted() + " of operation file " + std::string(current_file_trimmed()),
           kWrapWidth);
}

// Runs the steps in file order and gives the status: 0 when all went well, 1 when the reading
// ended early, 2 when it finished with a doubtful labels line.
int OperationsReading::run() {
  CasualGainPeriodsType& g = CasualGainPeriods;
  for (int d = 1; d <= ndt_; ++d) {
    // Covers the slots beyond the counts too; read_gain_period later resets each slot that it
    // fills.
    for (int p = 1; p <= kMaxGainPeriods; ++p) g.period(d, p).phase = 1;
  }
  // Nothing of the zone read before may reach this zone's schedules.
  AirFlowPeriods.count.fill(0);
  g.count.fill(0);

  std::string name = ZoneFileNames.operations[zone_];
  int ier = 0;
  OPENSEQ(lines_.unit(), name, 1, ier);
  // Nothing is open yet, so this path returns directly and does not go through fail. The counts
  // are already 0, which leaves the zone without periods.
  if (ier != 0) {
    edisp248(out(), "Operations file " + std::string(trim(name)) + " could not be opened.",
             kWrapWidth);
    return 1;
  }
  CurrentFileName.name = name;
  // A provisional version: if the header cannot be read, the store says the oldest form and not
  // what an earlier reading left.
  ZoneOperationsVersion.version[zone_] = kOperationsOldest;

  if (!read_header()) return fail();
  if (version_ == kOperations30) {
    if (!read_air_tags()) return fail();
  } else {
    if (!read_control_lines()) return fail();
    const int flow = read_flow_periods();
    // A positive result means that the message is written and the unit closed, so calling fail
    // here would report and close a second time.
    if (flow > 0) return 1;
    if (flow < 0) return fail();
  }
  if (version_ >= kOperations21) {
    std::string notes;
    if (!read_casual_section(lines_, notes,
                             [this](int k, const GainTypeLine& t) { return store_type(k, t); })) {
      return fail();
    }
    ZoneOperationsTexts.casual_notes[zone_] = notes;
  }
  if (!read_gain_schedules()) return fail();
  if (version_ < kOperations21) read_labels();
  // Made after the labels are read, so that for the older forms the gain types are already stored.
  if (trace_ > 0) CASREPORT(zone_, trace_channel_);
  int st = 0;
  FREEUNIT(lines_.unit(), st);
  return result_;
}

// The header line, the date line and the notes (or the oldest form's notes).
bool OperationsReading::read_header() {
  OperationsHeader header;
  if (!read_operations_header(lines_, header)) return false;
  version_ = header.version;
  // Marks 1.0 and 2.0 files, and files with an unknown version text when there are more than 3 day
  // types. For example "*Operations 1.5" is marked with 4 day types but not with 3, and a file
  // without a header never is.
  conversion_mark_ = version_ == kOperations10 || version_ == kOperations20 ||
                     (header.headed && !header.recognised && ndt_ > 3);
  ZoneOperationsVersion.version[zone_] = version_;
  ZoneOperationsTextsType& t = ZoneOperationsTexts;
  t.air_notes[zone_] = header.notes;
  // The forms before 2.1 have a single notes line, which serves for both the air flow and the
  // gains.
  if (version_ < kOperations21) t.casual_notes[zone_] = header.notes;
  return true;
}

// Form A: the control line and, for a controlled zone, its range lines.
bool OperationsReading::read_control_lines() {
  ZoneAirFlowControlType& c = ZoneAirFlowControl;
  if (!lines_.read_line("Thmst control")) return false;
  lines_.get_int(c.control_index[zone_], -14, 4, "W", "opr cntl");
  lines_.get_real(c.lower_setpoint[zone_], 0.0f, 0.0f, "-", "lower temp");
  lines_.get_real(c.middle_setpoint[zone_], 0.0f, 0.0f, "-", "mid temp");
  // The number of items tells whether there is a high range: four are the index and three
  // setpoints, any other number means that no high setpoint is taken and no high range line is
  // expected.
  high_range_ = lines_.items() == 4;
  if (high_range_) {
    lines_.get_real(c.high_setpoint[zone_], 0.0f, 0.0f, "-", "hi temp");
  } else {
    c.high_setpoint[zone_] = kNoHighSetpoint;
  }
  if (!lines_.values_read()) return false;

  std::string description;
  std::string text;
  // OPCTLDESC takes the version and the index from the stores, so both must be stored before this
  // call. Part "S" needs no range values, which are still unread, and the composed text is not
  // used here.
  OPCTLDESC(zone_, "S", description, text);
  for (int i = 1; i <= kControlDescriptions; ++i) {
    ZoneOperationsTexts.control_description(zone_, i) = description;
  }
  // An uncontrolled zone has no range lines; the next line already belongs to the flow periods and
  // must not be taken as a range.
  if (c.control_index[zone_] == 0) return true;
  if (!read_air_range(lines_, c.lower[zone_], "Lower flow details", kLowerNames) ||
      !read_air_range(lines_, c.middle[zone_], "Mid flow details", kMiddleNames)) {
    return false;
  }
  if (!high_range_) {
    // Clears the range, so that values of an earlier reading do not stay behind the missing
    // setpoint.
    c.high[zone_] = {};
    return true;
  }
  return read_air_range(lines_, c.high[zone_], "High flow details", kHighNames);
}

// One period over the whole day without any flow, so that a day type the file leaves out still has
// a schedule.
void OperationsReading::default_air(int day) {
  AirFlowPeriods.count[day] = 1;
  AirFlowPeriods.period(day, 1) = {0, 24, 0.0f, 0.0f, 0, 0.0f};
}

bool OperationsReading::read_flow_period(int day, AirFlowPeriod& p) {
  get_flow_period(lines_, p,
                  {"w flow start", "w flow end", "w infil", "w vent", "w vent z", "w vent tmp"},
                  ModelSize.zones);
  if (!lines_.values_read()) return false;
  // Equal start and end hours pass; only a period that runs backwards, such as 18 to 9, ends the
  // reading.
  if (p.end < p.start) {
    mismatch(day, " day type ", " vent start-end mismatch in...");
    return false;
  }
  // A source zone equal to the zone itself is reported, but the period is kept.
  if (p.source_zone == zone_) {
    edisp(out(), " Vent not from `another` zone in ..." + lines_.quoted());
  }
  return true;
}

// Form A: the flow periods of every day type.
int OperationsReading::read_flow_periods() {
  AirFlowPeriodsType& a = AirFlowPeriods;
  for (int d = 1; d <= ndt_; ++d) {
    if (!lines_.read_line("flow periods")) return -1;
    // The line is put back each time, so every remaining day type meets it again and gets the
    // default. With 5 day types and a file for 3, day types 4 and 5 are filled this way and the
    // casual section then starts at this same line.
    if (begins_either(lines_.line(), "*casual", "*Casual")) {
      // The file was written for fewer day types than the calendar has.
      default_air(d);
      lines_.step_back();
      continue;
    }
    int count = 0;
    lines_.get_int(count, 0, kMaxFlowPeriods, "W", "periods");
    // The bounds given to get_int are not relied on: the count is tested on both sides before it
    // is used for indexing.
    if (!lines_.values_read() || count < 0) return -1;
    if (count > kMaxFlowPeriods) {
      lines_.store_full("air-flow periods in a day type", kMaxFlowPeriods);
      return -1;
    }
    a.count[d] = count;
    for (int p = 1; p <= count; ++p) {
      if (!lines_.read_line("Period flow details")) return -1;
      // A flow period has six items. A longer line means that the gain periods have begun, so the
      // file holds fewer day types than the model; this is reported in its own words and not as a
      // conversion error.
      if (lines_.items() > 6) {
        edisp(out(), " ");
        edisp(out(), "This older format operation file has fewer day types");
        edisp(out(), "Than are included in the model. It should be updated");
        edisp(out(), "first.");
        int st = 0;
        FREEUNIT(lines_.unit(), st);
        return 1;
      }
      if (!read_flow_period(d, a.period(d, p))) return -1;
    }
  }
  return 0;
}

bool OperationsReading::store_type(int k, const GainTypeLine& type) {
  // k starts at 1, and it is tested before anything is written into the arrays.
  if (k > kMaxGainTypes) return lines_.store_full("casual gain types", kMaxGainTypes);
  ZoneCasualGainTypesType& t = ZoneCasualGainTypes;
  t.label(zone_, k) = type.label;
  t.keyword(zone_, k) = type.keyword;
  t.slot(zone_, k) = type.slot;
  t.attribute_1(zone_, k) = type.attribute_1;
  t.attribute_2(zone_, k) = type.attribute_2;
  return true;
}

// Form B: the tag lines of the air schedules, up to the first line whose
// first word is no tag.
bool OperationsReading::read_air_tags() {
  ZoneAirFlowControlType& c = ZoneAirFlowControl;
  AirFlowPeriodsType& a = AirFlowPeriods;
  OperationsLines& l = lines_;
  int day = 0;
  int types = 0;
  for (;;) {
    if (!l.read_line("*day definition")) return false;
    std::string tag;
    l.get_word(tag, kTagWordWidth, "air schedule tags");
    if (!l.values_read()) return false;
    if (begins_either(tag, "*day", "*Day")) {
      // The limit is the size of the store and not the calendar's count, so a file may fill more
      // day types than ndt_.
      if (++day > kMaxDayTypes) return l.store_full("day types", kMaxDayTypes);
      a.count[day] = 0;
      std::string label;
      l.get_word(label, kTagWordWidth, "air day label");
      // Both unit flags are read into the same variable and dropped; taking them moves the column
      // on to the control index.
      int flag = 0;
      l.get_int(flag, 0, 1, "W", "opr infil unit");
      l.get_int(flag, 0, 1, "W", "opr vent unit");
      // The index is held once per zone, so with several *day lines the last one decides.
      l.get_int(c.control_index[zone_], -14, 4, "W", "opr cntl");
    } else if (begins_either(tag, "*period", "*Period")) {
      if (day == 0) {
        USRMSG(std::string(current_file_trimmed()) + ": a *period line before the first *day line",
               "has no day type to go to.", "W");
        return false;
      }
      const int p = a.count[day] + 1;
      if (p > kMaxFlowPeriods)
        return l.store_full("air-flow periods in a day type", kMaxFlowPeriods);
      // The count is raised only after the slot is known to exist, so a refused period leaves it
      // at kMaxFlowPeriods.
      a.count[day] = p;
      get_flow_period(
          l, a.period(day, p),
          {"opr period start", "opr period finish", "w infil", "w vent", "w vent z", "w vent tmp"},
          ModelSize.zones);
    } else if (begins_either(tag, "*low", "*Low")) {
      l.get_real(c.lower_setpoint[zone_], 0.0f, 0.0f, "-", "lower temp");
      get_air_range(l, c.lower[zone_], kLowerNames);
    } else if (begins_either(tag, "*mid", "*Mid")) {
      l.get_real(c.middle_setpoint[zone_], 0.0f, 0.0f, "-", "mid temp");
      get_air_range(l, c.middle[zone_], kMiddleNames);
    } else if (begins_either(tag, "*hi", "*Hi")) {
      l.get_real(c.high_setpoint[zone_], 0.0f, 0.0f, "-", "hi temp");
      get_air_range(l, c.high[zone_], kHighNames);
    } else if (begins_either(tag, "*end_air", "*End_air")) {
      if (trace_ > 0) AIRREPORT(zone_, trace_channel_);
    } else if (begins_either(tag, "*casual", "*Casual")) {
      std::string notes;
      if (!l.read_notes("oper casual notes", notes)) return false;
      ZoneOperationsTexts.casual_notes[zone_] = notes;
    } else if (begins_either(tag, "*type", "*Type")) {
      GainTypeLine type;
      // The items start where the tag word ended. types is raised only when the line was read
      // well, because the second test is skipped otherwise.
      if (!read_gain_type_line(l, l.position(), type) || !store_type(++types, type)) return false;
    } else {
      return true;
    }
    // One check for all the branches above, which take their values without looking. It must come
    // before the next read_line, which clears the mark.
    if (!l.values_read()) return false;
  }
}

// Gives gain types 1 to 3 one period each over the whole day, and each pair of fractions adds up
// to 1. Fields not set here keep the defaults of CasualGainPeriod.
void OperationsReading::default_gains(int day) {
  static constexpr std::array<std::array<float, 2>, 3> kFractions = {
      {{0.6f, 0.4f}, {0.3f, 0.7f}, {0.4f, 0.6f}}};
  CasualGainPeriods.count[day] = 3;
  for (int p = 1; p <= 3; ++p) {
    CasualGainPeriod g;
    g.gain_type = p;
    g.start = 0;
    g.end = 24;
    g.radiant_fraction = kFractions[static_cast<std::size_t>(p - 1)][0];
    g.convective_fraction = kFractions[static_cast<std::size_t>(p - 1)][1];
    CasualGainPeriods.period(day, p) = g;
  }
}

// The sign alone decides in the forms before 2.1; later forms also look at the keyword of the
// type.
int OperationsReading::derived_unit_code(int gain_type) const {
  if (version_ < kOperations21) return older_unit_code(gain_type);
  return tagged_unit_code(gain_type, gain_keyword(zone_, gain_type));
}

// Takes one period line, whose columns depend on the unit code: the gain type must be read and
// resolved before the rest can be understood.
bool OperationsReading::read_gain_period(int day, int p, int items) {
  OperationsLines& l = lines_;
  CasualGainPeriod& g = CasualGainPeriods.period(day, p);
  // Starts from a fresh period, so items that the line does not give hold defaults and not values
  // of the zone read before.
  g = CasualGainPeriod{};
  // A line of fewer than 7 items has no gain type column. Type 1 is assumed and nothing is taken,
  // so the first item is read as the start hour.
  if (items < 7) {
    g.gain_type = 1;
  } else {
    l.get_int(g.gain_type, -3, kMaxGainTypes, "W", "overloaded gain type");
    // Checked early because the type chooses the unit code, and with it the meaning of the columns
    // that follow.
    if (!l.values_read()) return false;
    if (std::abs(g.gain_type) > kMaxGainTypes) return false;
  }
  g.unit_code = derived_unit_code(g.gain_type);
  const bool occupants = g.unit_code == kGainOccupants;
  l.get_int(g.start, 0, 24, "W", "gain st");
  l.get_int(g.end, 0, 24, "W", "gain fn");
  // Six items describe the people where other gains have two, so a full line has 11 items here and
  // 7 otherwise, before any electrical data.
  if (occupants) {
    l.get_real(g.men, 0.0f, 0.0f, "-", "nb men");
    l.get_real(g.women, 0.0f, 0.0f, "-", "nb women");
    l.get_real(g.children, 0.0f, 0.0f, "-", "nb children");
    l.get_real(g.metabolic_rate, 0.0f, 0.0f, "-", "metabolic");
    l.get_real(g.clo, 0.0f, 0.0f, "-", "clo");
    l.get_real(g.air_velocity, 0.0f, 0.0f, "-", "air velocity");
  } else {
    l.get_real(g.sensible, 0.0f, 0.0f, "-", "gain sens");
    l.get_real(g.latent, 0.0f, 0.0f, "-", "gain latent");
  }
  l.get_real(g.radiant_fraction, 0.0f, 1.0f, "W", "gain rad fr");
  l.get_real(g.convective_fraction, 0.0f, 1.0f, "W", "gain conv fr");
  if (!l.values_read()) return false;
  if (g.end < g.start) {
    mismatch(day, " daytype ", " gains start-end mismatch in...");
    return false;
  }
  const float sum = g.radiant_fraction + g.convective_fraction;
  if (sum > kFractionsTooHigh) {
    mismatch(day, " day type ", " rad & conv fractions > 1.0 in...");
    return false;
  }
  if (sum < kFractionsLow && trace_ > 1) edisp(out(), " Casual gain rad:con sum < 1.0");
  // More than 7 items mean electrical data after the fractions: 7 + 5 = 12 for a full line.
  // Occupant lines exceed 7 without having any, so they are excluded.
  if (!occupants && items > 7) {
    l.get_real(g.power_factor, 0.0f, 1.0f, "W", "wkd pf");
    l.get_int(g.lag_lead, -1, 1, "W", "wkd lag lead");
    l.get_real(g.power, 0.0f, 1000.0f, "-", "wkd power");
    l.get_real(g.voltage, 0.0f, 1000.0f, "-", "wkd vlt");
    l.get_int(g.phase, 1, 4, "W", "wkd phase");
    CasualGainPeriods.electrical[zone_] = 1;
  }
  return l.values_read();
}

// The gain schedule of every day type; a day type that the file does not
// give gets the default gains.
bool OperationsReading::read_gain_schedules() {
  CasualGainPeriodsType& g = CasualGainPeriods;
  for (int d = 1; d <= ndt_; ++d) {
    // A missing line is no error here: this day type gets default gains and the loop goes on to
    // the next one.
    if (!lines_.read_line("gain periods for day type")) {
      default_gains(d);
      continue;
    }
    int count = 0;
    lines_.get_int(count, 0, kMaxGainPeriods, "W", "gain periods");
    if (!lines_.values_read() || count < 0) return false;
    if (count > kMaxGainPeriods) {
      return lines_.store_full("casual gain periods in a day type", kMaxGainPeriods);
    }
    g.count[d] = count;
    for (int p = 1; p <= count; ++p) {
      if (!lines_.read_line("Period gain detail")) return false;
      const int items = lines_.items();
      // One item is the next count line and three are the labels line. If a day type announces 4
      // periods and the third line has one item, its count becomes 2 and that line is read again
      // as the next count.
      if (items == 1 || items == 3) {
        // The count line of a day type (or the labels line): the day type
        // holds fewer periods than its count said.
        lines_.step_back();
        // The last day type is treated differently: the periods read for it so far are replaced by
        // the three default ones.
        if (d == ndt_) {
          default_gains(d);
        } else {
          g.count[d] = p - 1;
        }
        break;
      }
      if (!read_gain_period(d, p, items)) return false;
    }
  }
  return true;
}

// The labels line of the older forms, which names the gain types used.
void OperationsReading::read_labels() {
  int used = 0;
  for (int d = 1; d <= ndt_; ++d) {
    for (int p = 1; p <= CasualGainPeriods.count[d]; ++p) {
      // Negative types count by magnitude: types 1, -2 and 5 give 5 labels to read.
      used = std::max(used, std::abs(CasualGainPeriods.period(d, p).gain_type));
    }
  }
  used = std::max(used, 3);
  ZoneCasualGainTypesType& t = ZoneCasualGainTypes;
  std::string line;
  int items = 0;
  int st = 0;
  STRIPC(lines_.unit(), line, 99, items, 1, "gain labels", st);
  // Without a labels line only the labels are filled in; slots, attributes, keywords and the
  // stored version stay as they are, and the status is not changed.
  if (st != 0) {
    USRMSG(" ", " No casual gains labels found ...supplying defaults.", "-");
    static constexpr std::array<std::string_view, kMaxGainTypes> kLabels = {
        "Occupants", "Lights", "SmallPower", "Other", "Ann.El", "Metabolic", "NA"};
    for (int k = 1; k <= kMaxGainTypes; ++k) {
      t.label(zone_, k) = std::string(kLabels[static_cast<std::size_t>(k - 1)]);
    }
    return;
  }
  // A differing number of labels is not fatal: the labels are still taken one by one up to used,
  // and only the final status becomes 2.
  if (items != used) {
    edisp248(out(),
             "The number of unique casual gain labels " + fmt_I(used, 2) +
                 " differs from tokens on the line..." + pad(line, kQuoted) +
                 " of operation file " + std::string(current_file_trimmed()),
             kWrapWidth);
    result_ = 2;
  }
  int pos = 0;
  for (int k = 1; k <= used; ++k) {
    int wst = 0;
    EGETW(line, pos, t.label(zone_, k), kGainLabelWidth, "W", "gain label", wst);
    t.slot(zone_, k) = k;
    t.attribute_1(zone_, k) = 0;
    t.attribute_2(zone_, k) = 0;
    // The older forms have no keyword column, so it is derived from the label. With false a
    // "Metabolic" label gives "-" and not the dynamic people keyword.
    t.keyword(zone_, k) = label_keyword(t.label(zone_, k), k, false);
  }
  // Changes only the store: version_ keeps the form that the file was read in. A later look at the
  // store sees 2.1.
  if (conversion_mark_) ZoneOperationsVersion.version[zone_] = kOperations21;
}

}  // namespace

std::string_view control_description(int control_index) {
  for (const ControlText& c : kControlTexts) {
    if (c.index == control_index) return c.description;
  }
  return kUnknownControl;
}

bool control_index_known(int control_index) {
  for (const ControlText& c : kControlTexts) {
    if (c.index == control_index) return true;
  }
  return false;
}

// Type 5 is settled by its number whatever its label says. The other types are matched by the
// beginning of the label, with case respected, and "-" means that no keyword fits.
std::string label_keyword(std::string_view label, int gain_type, bool metabolic) {
  if (gain_type == 5) return "net_utilities";
  const std::string l = pad(label, kGainLabelWidth);
  if (l.starts_with("Occupt")) return "people";
  if (l.starts_with("Lights")) return "lighting";
  if (l.starts_with("Equipt") || l.starts_with("Small")) return "equipment";
  if (metabolic && l.starts_with("Metabolic")) return kDynamicPeople;
  return "-";
}

// Type 0 falls under per area here, whereas tagged_unit_code counts it as W.
int older_unit_code(int gain_type) {
  if (gain_type >= 1) return kGainWatts;
  return gain_type == -1 ? kGainAreaPerPerson : kGainPerArea;
}

// The order of the tests matters: dynamic people count as occupants whatever the sign, and only
// then does a positive type mean W. For a negative type the keyword decides and not the number, so
// -2 with "people" is area per person and -2 with "lighting" is per area.
int tagged_unit_code(int gain_type, std::string_view keyword) {
  if (gain_type == 0) return kGainWatts;
  if (keyword == kDynamicPeople) return kGainOccupants;
  if (gain_type > 0) return kGainWatts;
  return keyword == "people" ? kGainAreaPerPerson : kGainPerArea;
}

// Joins two spellings under one, so that later comparisons with kDynamicPeople need to know only
// that one.
std::string stored_keyword(std::string_view keyword) {
  if (pad(keyword, kGainKeywordWidth).starts_with("dynamicpeople")) return kDynamicPeople;
  return std::string(trim_right(keyword));
}

void EROPER(int trace, int trace_channel, int unit, int zone, int& status) {
  OperationsReading reading(trace, trace_channel, unit, zone);
  status = reading.run();
}

void OPCTLDESC(int zone, std::string_view part, std::string& description, std::string& text) {
  const int version = ZoneOperationsVersion.version[zone];
  // Versions strictly between 2.1 and 3.0 leave both output arguments as the caller passed them.
  if (version > kOperations21 && version < kOperations30) return;
  const int index = ZoneAirFlowControl.control_index[zone];
  description = std::string(control_description(index));
  // The 3.0 form writes the description out itself and leaves text unchanged, because its control
  // is not given in comment lines.
  if (version >= kOperations30) {
    if (ReportTraceFlag.flag != 0) {
      edisppad(kOutputUnit, "Control " + pad(description, kControlDescriptionWidth));
    } else {
      edisp(kOutputUnit, " Control: " + description);
    }
    return;
  }
  const char p = part.empty() ? ' ' : part[0];
  const bool range_part = p == 'L' || p == 'M' || p == 'H';
  std::string composed;
  // The sign and size of the index choose which flows are quoted: -14 to -11 infiltration alone,
  // -4 to -1 ventilation with its source, 1 to 4 both.
  if (index >= -14 && index <= -11) {
    if (p == 'S') {
      composed = control_line_text(description, false);
    } else if (range_part) {
      const RangeOf r = range_of(zone, p);
      composed = std::string(range_label(p, true)) + whole_F(r.setpoint, {7, 2}) + " infil (" +
                 whole_F(cubic_metres_per_second(zone, r.range.infiltration), {7, 4}) + "m^3/s)";
    }
  } else if (index >= -4 && index <= -1) {
    if (p == 'S') {
      composed = control_line_text(description, false);
    } else if (range_part) {
      const RangeOf r = range_of(zone, p);
      composed = std::string(range_label(p, false)) + whole_F(r.setpoint, {7, 2}) + " ventil (" +
                 whole_F(cubic_metres_per_second(zone, r.range.ventilation), {7, 4}) +
                 source_text(r.range);
    }
  } else if (index >= 1 && index <= 4) {
    if (p == 'S') {
      composed = control_line_text(description, true);
    } else if (range_part) {
      const RangeOf r = range_of(zone, p);
      composed = std::string(range_label(p, false)) + whole_F(r.setpoint, {7, 2}) + " infil (" +
                 whole_F(cubic_metres_per_second(zone, r.range.infiltration), {8, 4}) +
                 "m^3/s) vent (" +
                 whole_F(cubic_metres_per_second(zone, r.range.ventilation), {8, 4}) +
                 source_text(r.range);
    }
  } else if (index == 0) {
    if (p == 'S') composed = control_line_text(description, false);
  } else if (p == 'S') {
    // An index that names no control still gets a comment of its own.
    composed = control_line_text(description, false);
  } else if (range_part) {
    composed = std::string(range_label(p, false)) + " of an unknown flow control";
  }
  // text keeps its old content when nothing was composed, for example for part L of index 0, which
  // has no ranges.
  if (!composed.empty()) text = cut(composed, kControlTextWidth);
}

// Air changes are per hour, hence the 3600 seconds: 150 m^3 at 2 changes is 300 m^3 per hour, or
// about 0.0833 m^3/s.
float cubic_metres_per_second(int zone, float air_changes) {
  return ZoneVolumes.volume[zone] * air_changes / 3600.0f;
}

}  // namespace halv
