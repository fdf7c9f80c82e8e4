/*
 * Reads another operations file into ImportedOperations in file order: header, air-flow part,
 * casual gain types, gain periods and, in versions up to 20, the gain labels last. ERZSCHED makes
 * one ImportReading per attempt; an attempt opens the file from its start with an assumed number
 * of day types, and one that seems to have run past the file's day types asks for another with one
 * fewer. Gain types are read ahead of the gain periods in the newer versions because a keyword
 * decides how a period line is taken. Occupant values go into the shared CasualGainPeriods instead
 * of the import copy. Listing a file and picking a gain type use none of this reading.
 */
#include "operations/schedule_import.h"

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
#include "common/store_reset.h"
#include "dialogue/ask_choice.h"
#include "dialogue/ask_number.h"
#include "dialogue/help_texts.h"
#include "operations/operations_file.h"
#include "operations/operations_reader.h"

namespace halv {

ImportedOperationsType ImportedOperations;

namespace {

// An import overwrites just what it reads, so without this reset values of an earlier import would
// outlive a reset of the stores.
const StoreReset reset_imported_operations{[] { ImportedOperations = {}; }};

constexpr int kWrapWidth = 100;
constexpr int kMaxSourceZone = 100;

int out() { return TerminalChannels.output; }

// The keyword of an imported gain type, empty for a gain type that names none.
std::string imported_keyword(int gain_type) {
  // A period line may give a negative gain type; the keyword is stored under its magnitude, so -2
  // looks up entry 2. Type 0 and magnitudes above kMaxGainTypes give an empty keyword and are not
  // used as an index.
  const int k = std::abs(gain_type);
  if (k < 1 || k > kMaxGainTypes) return {};
  return ImportedOperations.keyword[k];
}

// Retry means the unit has been freed and the file should be read again with one day type fewer;
// Failed means the reason has been shown and no other attempt is worth making.
enum class Pass { Done, Retry, Failed };

// One attempt at the file with a fixed number of day types. What it reads goes straight into the
// stores, so an attempt that ends early leaves the values it had already taken.
class ImportReading {
 public:
  ImportReading(int unit, std::string_view file, int day_types)
      : file_(file), days_(day_types), lines_(unit) {}

  Pass run();
  int status() const { return lines_.last_value_status(); }

 private:
  // Returns Failed so that a reading step can report and leave in one statement. Steps that return
  // bool leave this to run(), which calls it once for them.
  Pass fail() {
    lines_.conversion_error("ERZSCHED");
    return Pass::Failed;
  }
  void more_day_types() const;
  bool read_header();
  Pass read_air_part();
  bool store_type(int k, const GainTypeLine& type);
  bool read_gain_part();
  void read_gain_period(int day, int p);
  void read_labels();

  std::string file_;
  int days_;
  OperationsLines lines_;
};

void ImportReading::more_day_types() const {
  edisp(out(), "The source operation file may");
  edisp(out(), " assume more calendar day types " + fmt_I(days_, 2) + " than is used in the model" +
                   fmt_I(CalendarDayTypes.count, 2) + " please check.");
}

Pass ImportReading::run() {
  ImportedOperationsType& m = ImportedOperations;
  int ier = 0;
  std::string name = file_;
  OPENSEQ(lines_.unit(), name, 1, ier);
  if (ier != 0) {
    edisp248(out(), "Operations file " + std::string(trim(file_)) + " could not be opened.",
             kWrapWidth);
    return Pass::Failed;
  }
  CurrentFileName.name = file_;
  // The version starts at the oldest form until the header has been read. Period lines without
  // electrical values carry no phase, so each period starts at phase 1, inside the range 1 to 4,
  // and not at what an earlier import left.
  m.version = kOperationsOldest;
  for (int d = 1; d <= days_; ++d) {
    for (int p = 1; p <= kMaxGainPeriods; ++p) m.gain(d, p).phase = 1;
  }
  if (!read_header()) return fail();
  // Files newer than 2.1 have no air part at this point. A Retry from the air part is handed on
  // unchanged, since ERZSCHED does the counting down.
  if (m.version <= kOperations21) {
    const Pass air = read_air_part();
    if (air != Pass::Done) return air;
  }
  // The gain types come before the periods here because read_gain_period looks up their keywords.
  // The notes are stored once the whole section has been read, so a failure keeps the earlier
  // notes.
  if (m.version == kOperations21 || m.version == kOperations30) {
    std::string notes;
    if (!read_casual_section(lines_, notes,
                             [this](int k, const GainTypeLine& t) { return store_type(k, t); })) {
      return fail();
    }
    m.casual_notes = notes;
  }
  if (!read_gain_part()) return fail();
  if (m.version <= 20) read_labels();
  return Pass::Done;
}

// Files up to version 20 have one set of notes: with a header it serves both air and casual notes,
// without one it goes to the casual notes. In later versions the header notes belong to the air
// part and the casual notes come with their own section.
bool ImportReading::read_header() {
  ImportedOperationsType& m = ImportedOperations;
  OperationsHeader header;
  if (!read_operations_header(lines_, header)) return false;
  m.version = header.version;
  if (!header.headed) {
    m.casual_notes = header.notes;
  } else if (m.version <= 20) {
    m.casual_notes = header.notes;
    m.air_notes = header.notes;
  } else {
    m.air_notes = header.notes;
  }
  return true;
}

// Reads the control line, the flow ranges and the flow periods of each assumed day type. This is
// the one step that can return Retry, because a wrong number of day types shows up here as period
// lines of the wrong length.
Pass ImportReading::read_air_part() {
  ImportedOperationsType& m = ImportedOperations;
  OperationsLines& l = lines_;
  if (!l.read_line("Thmst control")) return fail();
  l.get_int(m.control_type, -14, 4, "W", "opr cntl");
  l.get_real(m.lower_setpoint, 0.0f, 0.0f, "-", "lower temp");
  l.get_real(m.middle_setpoint, 0.0f, 0.0f, "-", "mid temp");
  // A fourth item is the upper setpoint. A line of three items, say 1 18 24, has none, and
  // kNoHighSetpoint is stored in its place.
  const bool upper = l.items() == 4;
  if (upper) {
    l.get_real(m.upper_setpoint, 0.0f, 0.0f, "-", "hi temp");
  } else {
    m.upper_setpoint = kNoHighSetpoint;
  }
  if (!l.values_read()) return fail();
  m.control_description = std::string(control_description(m.control_type));
  // This failure has its own message and does not go through fail(), so the unit is freed here.
  if (!control_index_known(m.control_type)) {
    edisp(out(), " Scheduled infiltration control unknown in" + l.quoted());
    int st = 0;
    FREEUNIT(l.unit(), st);
    return Pass::Failed;
  }
  // Control type 0 has no range lines in the file; reading them anyway would swallow the period
  // counts that follow.
  if (m.control_type != 0) {
    if (!read_air_range(l, m.lower, "Lower flow details",
                        {"l infil", "l vent", "l vent zn", "l vent tmp"}) ||
        !read_air_range(l, m.middle, "Mid flow details",
                        {"m infil", "m vent", "m vent zn", "m vent tmp"})) {
      return fail();
    }
    // Without an upper setpoint the file has no line for the high range, so it is cleared to keep
    // an earlier import from showing through.
    if (!upper) {
      m.upper = {};
    } else if (!read_air_range(l, m.upper, "High flow details",
                               {"h inf", "h vent", "h vent zn", "h vent tmp"})) {
      return fail();
    }
  }
  for (int d = 1; d <= days_; ++d) {
    if (!l.read_line("flow periods")) return fail();
    if (l.items() != 1) {
      more_day_types();
      return fail();
    }
    int count = 0;
    l.get_int(count, 0, kMaxFlowPeriods, "W", "periods");
    // The count is checked on both sides before it is stored, since it then bounds the index into
    // the period array.
    if (!l.values_read() || count < 0) return fail();
    if (count > kMaxFlowPeriods) {
      l.store_full("air-flow periods in a day type", kMaxFlowPeriods);
      return fail();
    }
    m.air_count[d] = count;
    for (int p = 1; p <= count; ++p) {
      if (!l.read_line("Period flow details")) return fail();
      // A flow period has six items. Take a version 20 file with two day types, read as if it had
      // three: the third count line is really the first gain count, and the line after it is a
      // gain period of, say, seven items. That mismatch leads to a retry with two.
      if (l.items() != 6) {
        edisp(out(), "The source operation file may");
        edisp(out(), " assume fewer calendar day types " + fmt_I(days_, 2));
        if (days_ <= 1) return fail();  // no fewer day types to try
        edisp(out(), "than is used in the model" + fmt_I(CalendarDayTypes.count, 2) + " trying" +
                         fmt_I(days_ - 1, 2) + "....");
        // The unit has to be free again because the next attempt opens the same file on it from
        // the first line.
        int st = 0;
        FREEUNIT(l.unit(), st);
        return Pass::Retry;
      }
      get_flow_period(l, m.air(d, p),
                      {"flow start", "flow end", "infil", "vent", "vent z", "vent tmp"},
                      kMaxSourceZone);
      if (!l.values_read()) return fail();
    }
  }
  return Pass::Done;
}

// Called by read_casual_section for gain type k as it is read. A number beyond the store is
// reported and refused before any array is touched.
bool ImportReading::store_type(int k, const GainTypeLine& type) {
  if (k > kMaxGainTypes) return lines_.store_full("casual gain types", kMaxGainTypes);
  ImportedOperationsType& m = ImportedOperations;
  m.label[k] = type.label;
  m.keyword[k] = type.keyword;
  m.slot[k] = type.slot;
  m.attribute_1[k] = type.attribute_1;
  m.attribute_2[k] = type.attribute_2;
  return true;
}

// One casual gain period; a value that cannot be read is reported by the
// getters and does not end the import.
void ImportReading::read_gain_period(int day, int p) {
  ImportedOperationsType& m = ImportedOperations;
  OperationsLines& l = lines_;
  ImportedGainPeriod& g = m.gain(day, p);
  // Occupant values bypass the import copy: they replace those of the same day and period in the
  // shared store as soon as the line is read.
  CasualGainPeriod& occupants = CasualGainPeriods.period(day, p);
  // Seven items are type, start, end, sensible, latent, radiant and convective fraction. Twelve
  // add five electrical values. Eleven have six occupant values in place of the two gains: 1 + 2 +
  // 6 + 2.
  const int items = l.items();
  // The occupant form of 11 items begins with its gain type as well.
  const bool typed = items == 7 || items == 11 || items == 12;
  bool dynamic = false;
  if (typed) {
    l.get_int(g.gain_type, -3, 5, "W", "overloaded type");
    const std::string keyword = imported_keyword(g.gain_type);
    // The keyword of the type decides between occupants and plain gains, not the number of items.
    dynamic = keyword == kDynamicPeople;
    if (m.version <= 20) {
      g.unit_code = older_unit_code(g.gain_type);
    } else if (m.version == kOperations21 && g.gain_type != 0) {
      g.unit_code = tagged_unit_code(g.gain_type, keyword);
    }
  } else {
    // A line that does not begin with a gain type counts as type 1, given per area.
    g.gain_type = 1;
    g.unit_code = kGainPerArea;
  }
  l.get_int(g.start, 0, 24, "W", " gain st");
  l.get_int(g.end, 0, 24, "W", " gain fn");
  if (dynamic) {
    // The line gives people, clothing and air speed instead of gains, so both gains are set to
    // zero and not left from an earlier import.
    g.sensible = 0.0f;
    g.latent = 0.0f;
    l.get_real(occupants.men, 0.0f, 0.0f, "-", " tot men");
    l.get_real(occupants.women, 0.0f, 0.0f, "-", " tot women");
    l.get_real(occupants.children, 0.0f, 0.0f, "-", " tot child");
    l.get_real(occupants.metabolic_rate, 0.0f, 0.0f, "-", " metabolic");
    l.get_real(occupants.clo, 0.0f, 0.0f, "-", " clo value");
    l.get_real(occupants.air_velocity, 0.0f, 0.0f, "-", " air veloc");
  } else {
    l.get_real(g.sensible, 0.0f, 0.0f, "-", " sens");
    l.get_real(g.latent, 0.0f, 0.0f, "-", " latent");
    // Clears occupants that an earlier dynamic period may have left in this place.
    occupants.men = occupants.women = occupants.children = 0.0f;
    occupants.metabolic_rate = occupants.clo = occupants.air_velocity = 0.0f;
  }
  l.get_real(g.radiant_fraction, 0.0f, 1.0f, "W", " rad fr");
  l.get_real(g.convective_fraction, 0.0f, 1.0f, "W", " conv fr");
  if (items == 12 || items == 15) {
    l.get_real(g.power_factor, 0.0f, 1.0f, "W", " pf");
    l.get_int(g.lag_lead, -1, 1, "W", " lag lead");
    l.get_real(g.power, 0.0f, 1000.0f, "-", " power");
    l.get_real(g.voltage, 0.0f, 1000.0f, "-", " vlt");
    l.get_int(g.phase, 1, 4, "W", " phase");
    m.electrical = 1;
  }
}

// Has the same shape as the flow periods, but a mismatch here ends the import without trying fewer
// day types. The count is checked before it is stored or used as an index.
bool ImportReading::read_gain_part() {
  ImportedOperationsType& m = ImportedOperations;
  OperationsLines& l = lines_;
  for (int d = 1; d <= days_; ++d) {
    if (!l.read_line("gain periods")) return false;
    if (l.items() != 1) {
      more_day_types();
      return false;
    }
    int count = 0;
    l.get_int(count, 0, kMaxGainPeriods, "W", "periods");
    if (!l.values_read() || count < 0) return false;
    if (count > kMaxGainPeriods) {
      return l.store_full("casual gain periods in a day type", kMaxGainPeriods);
    }
    m.gain_count[d] = count;
    for (int p = 1; p <= count; ++p) {
      if (!l.read_line("Period gain detail")) return false;
      read_gain_period(d, p);
    }
  }
  return true;
}

// Older files keep the labels on one line after the gain periods. A missing line is no failure:
// the default labels and keywords are used and the import goes on.
void ImportReading::read_labels() {
  ImportedOperationsType& m = ImportedOperations;
  std::string line;
  int items = 0;
  int st = 0;
  STRIPC(lines_.unit(), line, 99, items, 1, "gain labels", st);
  if (st != 0) {
    USRMSG(" No casual gains labels found ...supplying defaults.", "", "-");
    static constexpr std::array<std::array<std::string_view, 2>, kMaxGainTypes> kDefaults = {{
        {"Occupants", "people"},
        {"Lights", "lighting"},
        {"SmallPower", "equipment"},
        {"Otherstuff", "other"},
        {"Ann.El", "net_utilities"},
        {"Metabolic", kDynamicPeople},
        {"NA", "-"},
    }};
    // The table counts from 0 and gain types from 1, so type 6 takes entry 5, Metabolic, whose
    // keyword marks dynamic occupants.
    for (int k = 1; k <= kMaxGainTypes; ++k) {
      m.label[k] = std::string(kDefaults[static_cast<std::size_t>(k - 1)][0]);
      m.keyword[k] = std::string(kDefaults[static_cast<std::size_t>(k - 1)][1]);
    }
    return;
  }
  int pos = 0;
  // Labels beyond kMaxGainTypes are ignored, and types without a label on the line keep what they
  // had. The line holds labels alone, so the slot is the type's own number and the keyword is
  // derived from label and position.
  for (int k = 1; k <= std::min(items, kMaxGainTypes); ++k) {
    int wst = 0;
    EGETW(line, pos, m.label[k], kGainLabelWidth, "W", "gain label", wst);
    m.slot[k] = k;
    m.attribute_1[k] = 0;
    m.attribute_2[k] = 0;
    m.keyword[k] = label_keyword(m.label[k], k, true);
  }
}

}  // namespace

void ERZSCHED(int unit, std::string_view file, std::string_view action, int& status) {
  int help_lines = 0;
  gethelptext("eroper", "read_opr_schedules", help_lines);
  // An empty action becomes a blank, which imports nothing like any other unknown letter.
  const char letter = action.empty() ? ' ' : action[0];
  if (letter == 'W') {
    int st = 0;
    EHELPD("Warning", std::max(help_lines, 0), "-", 0, 0, st);
    int ok = 0;
    EASKOK(" ", "Import data?", ok, help_lines);
    if (ok == 0) return;
  } else if (letter != '-') {
    return;
  }
  bool retried = false;
  // The loop needs no end test: a retry is asked for only while more than one day type is assumed,
  // so the attempt with one either succeeds or fails.
  for (int days = CalendarDayTypes.count;; --days) {
    ImportReading reading(unit, file, days);
    const Pass pass = reading.run();
    if (pass == Pass::Retry) {
      retried = true;
      continue;
    }
    if (pass == Pass::Failed) {
      status = 1;
      return;
    }
    status = reading.status();
    break;
  }
  const int last = CalendarDayTypes.count;
  if (retried && last >= 1 && last <= kMaxDayTypes) {
    ImportedOperations.air_count[last] = 0;
    ImportedOperations.gain_count[last] = 0;
  }
  // The result of freeing the unit goes into its own variable so that it cannot replace the status
  // of the import.
  int st = 0;
  FREEUNIT(unit, st);
}

void OPRDAYLIST(int unit, std::string_view file, int& status) {
  status = 0;
  int help_lines = 0;
  gethelptext("eroper", "list_schedules", help_lines);
  std::string name(file);
  int ier = 0;
  OPENSEQ(unit, name, 1, ier);
  if (ier != 0) {
    edisp248(out(), "Operations file " + std::string(trim(file)) + " could not be opened.",
             kWrapWidth);
    status = 1;
    return;
  }
  edisp(out(), "---start of file-------------------------------------");
  CurrentFileName.name = name;
  LISTAS(unit, name, ier);
  edisp(out(), "---end of file------------------------------------- ");
  edisp(out(), " ");
  edisp(out(), "PLEASE NOTE: the current model assumes" + fmt_I(CalendarDayTypes.count, 2) +
                   " day types in the year.");
  edisp(out(), "Review the contents listed to see if it matches. You will");
  edisp(out(), "be asked for the day types in the file.");
  int ok = 0;
  EASKOK(" ", "Continue with import?", ok, help_lines);
  // Declining is not an error: the question about day types is skipped, the unit is freed as usual
  // and status stays 0.
  if (ok == 1) {
    int days = CalendarDayTypes.count;
    int st = 0;
    EASKI(days, "Number of calendar day types:", "Confirm:", 0, "F", kMaxDayTypes, "F", 4,
          "day types", st, help_lines);
  }
  int st = 0;
  FREEUNIT(unit, st);
}

void CASTYPEASK(int zone, int& gain_type, int help_lines) {
  std::array<std::string, 4> choices;
  bool any = false;
  // A type without a slot still takes up its place as "-", so the number picked is the gain type
  // itself. With slots for 1 and 3 the choices are label 1, "-", label 3, "-", and picking the
  // third returns 3.
  for (int k = 1; k <= 4; ++k) {
    const bool slotted = ZoneCasualGainTypes.slot(zone, k) >= 1;
    choices[static_cast<std::size_t>(k - 1)] = slotted ? ZoneCasualGainTypes.label(zone, k) : "-";
    any = any || slotted;
  }
  if (!any) {
    edisp(out(), "No casual gain types defined for this zone.");
    gain_type = 0;
    return;
  }
  int pick = gain_type;
  EASKATOG("Casual gain type?", " ", choices[0], choices[1], choices[2], choices[3], "cancel", "",
           "", pick, help_lines);
  // Cancel is the fifth choice, after the four types, and becomes 0.
  gain_type = pick == 5 ? 0 : pick;
}

}  // namespace halv
