#include "operations/operations_writer.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/comment_lines.h"
#include "common/common_stores.h"
#include "common/dates.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/messages.h"
#include "common/run_stores.h"
#include "common/units.h"
#include "common/written_numbers.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "model/operations_stores.h"
#include "operations/operations_reader.h"

namespace halv {

namespace {

constexpr int kCommentColumn = 46;

// A flow of the zone in m^3/s, for a comment: a large zone's flow is
// written whole.
std::string m3s(int zone, float air_changes) {
  return whole_F(cubic_metres_per_second(zone, air_changes), {7, 4});
}

std::string flow_comment(int zone, const AirFlowPeriod& a) {
  const std::string infil = "start, stop, infil ach (" + m3s(zone, a.infiltration);
  if (a.source_zone != 0) {
    return "start stop infil ach (" + m3s(zone, a.infiltration) + "m^3/s) vent ach (" +
           m3s(zone, a.ventilation) + "m^3/s) from " + pad(source_zone_name(a.source_zone), 10);
  }
  if (std::abs(a.ventilation) >= 0.01f || std::abs(a.source_temperature) >= 0.01f) {
    return infil + "m^3/s), vent ach (" + m3s(zone, a.ventilation) + "m^3/s), source, @C";
  }
  return infil + "m^3/s)";
}

// A number of a data line in its layout: an integer in Iw, a real in Fw.d.
struct Field {
  Field(int v, int w) : value(v), width(w) {}
  Field(float v, int w, int d) : value(v), width(w), decimals(d) {}
  double value;
  int width;
  int decimals = -1;
};

// Appends the numbers in their fields, `separator` between them. The reader
// takes words: a number too wide for its field is written whole, and one
// that fills its field is kept apart from the one before it, so that every
// value comes back whatever the stores hold.
void put_fields(std::string& line, std::initializer_list<Field> fields,
                std::string_view separator = "") {
  bool first = true;
  for (const Field& f : fields) {
    if (!first) line += separator;
    first = false;
    if (f.decimals < 0) {
      append_whole_I(line, static_cast<long long>(f.value), f.width);
    } else {
      append_whole_F(line, f.value, {f.width, f.decimals});
    }
  }
}

std::string range_line(const AirFlowRange& r) {
  std::string line;
  put_fields(line, {{r.infiltration, 10, 3},
                    {r.ventilation, 10, 3},
                    {r.source_zone, 5},
                    {r.source_temperature, 10, 2}});
  return line;
}

std::string flow_line(const AirFlowPeriod& f) {
  std::string line;
  put_fields(line, {{f.start, 4}, {f.end, 3}}, ",");
  line += ",";
  put_fields(line, {{f.infiltration, 9, 3},
                    {f.ventilation, 9, 3},
                    {f.source_zone, 5},
                    {f.source_temperature, 9, 2}});
  return line;
}

// The gain type and the period, each followed by a comma.
std::string gain_start(const CasualGainPeriod& g) {
  std::string line;
  put_fields(line, {{g.gain_type, 4}, {g.start, 4}, {g.end, 4}}, ",");
  return line + ",";
}

std::string plain_gain_line(const CasualGainPeriod& g) {
  std::string line = gain_start(g);
  put_fields(line,
             {{g.sensible, 9, 1},
              {g.latent, 9, 1},
              {g.radiant_fraction, 7, 2},
              {g.convective_fraction, 7, 2}},
             ",");
  return line;
}

std::string electrical_gain_line(const CasualGainPeriod& g) {
  std::string line = gain_start(g);
  put_fields(line,
             {{g.sensible, 9, 1},
              {g.latent, 9, 1},
              {g.radiant_fraction, 7, 2},
              {g.convective_fraction, 8, 2},
              {g.power_factor, 5, 2},
              {g.lag_lead, 2},
              {g.power, 7, 1},
              {g.voltage, 7, 1},
              {g.phase, 2}},
             ",");
  return line;
}

std::string occupant_gain_line(const CasualGainPeriod& g) {
  std::string line = gain_start(g);
  put_fields(line,
             {{g.men, 6, 2},
              {g.women, 6, 2},
              {g.children, 6, 2},
              {g.metabolic_rate, 6, 2},
              {g.clo, 6, 2},
              {g.air_velocity, 6, 2},
              {g.radiant_fraction, 7, 2},
              {g.convective_fraction, 7, 2}},
             ",");
  return line;
}

// The lines of one file; the first failed write is reported, and every
// write after it is left out.
class WrittenLines {
 public:
  explicit WrittenLines(int unit) : unit_(unit) {}
  bool ok() const { return ok_; }
  void put(std::string_view line) {
    if (!ok_) return;
    const int rc = write_line(unit_, line);
    if (rc != 0) fail(rc);
  }
  void put_commented(std::string_view data, std::string_view comment) {
    std::string line;
    CMTLINE(kCommentColumn, data, comment, line);
    put(trim_right(line));
  }
  // Buffered lines that could not reach the file show when it is flushed.
  void finish() {
    if (!ok_) return;
    const int rc = flush_unit(unit_);
    if (rc != 0) fail(rc);
  }

 private:
  void fail(int rc) {
    ok_ = false;
    USRMSG(is_permission_status(rc) ? " No permission to write operations file!"
                                    : " Operations file transfer error !",
           " returning to menu...", "W");
  }
  int unit_;
  bool ok_ = true;
};

void write_air_section(WrittenLines& out, int zone, int form, const std::string& stamp) {
  const ZoneAirFlowControlType& c = ZoneAirFlowControl;
  const ZoneOperationsTextsType& t = ZoneOperationsTexts;
  // Without a header line the file is of the oldest form, which has no date
  // line either: its first line is the notes.
  if (form == kOperations10 || form == kOperations20 || form == kOperations21) {
    const char* header = form == kOperations10   ? "*Operations 1.0"
                         : form == kOperations20 ? "*Operations 2.0"
                                                 : "*Operations 2.1";
    out.put_commented(
        header, "zone operation definiions for " + std::string(trim_right(ZoneNames.name[zone])));
    out.put_commented("*date " + stamp, "latest file modification");
  }
  out.put("# infiltration and ventilation notes:");
  out.put(trim_right(form < kOperations21 ? t.casual_notes[zone] : t.air_notes[zone]));
  out.put("# infiltration and ventilation controls:");
  std::string description;
  std::string text;
  OPCTLDESC(zone, "S", description, text);
  std::string control;
  put_fields(control, {{c.control_index[zone], 4},
                       {c.lower_setpoint[zone], 10, 2},
                       {c.middle_setpoint[zone], 10, 2},
                       {c.high_setpoint[zone], 10, 2}});
  out.put_commented(control, text);
  if (c.control_index[zone] != 0) {
    OPCTLDESC(zone, "L", description, text);
    out.put_commented(range_line(c.lower[zone]), text);
    OPCTLDESC(zone, "M", description, text);
    out.put_commented(range_line(c.middle[zone]), text);
    OPCTLDESC(zone, "H", description, text);
    out.put_commented(range_line(c.high[zone]), text);
  }
  const AirFlowPeriodsType& a = AirFlowPeriods;
  for (int d = 1; d <= CalendarDayTypes.count; ++d) {
    out.put_commented(whole_I(a.count[d], 5), "number of flow periods during " +
                                                  pad(CalendarNames.tag[d], kDayTypeTagWidth));
    for (int p = 1; p <= a.count[d]; ++p) {
      const AirFlowPeriod& f = a.period(d, p);
      out.put_commented(flow_line(f), flow_comment(zone, f));
    }
  }
}

// Lines 12 to 18: the gain type definitions. True when a type written has
// the keyword "dynamic_people".
bool write_gain_types(WrittenLines& out, int zone) {
  const ZoneCasualGainTypesType& t = ZoneCasualGainTypes;
  out.put("# casual gain type definitions:");
  out.put("*casual");
  out.put("# notes on casual gains:");
  out.put(trim_right(ZoneOperationsTexts.casual_notes[zone]));
  out.put("# casual label     type-key-word   slot index & attributes");
  bool dynamic = false;
  for (int k = 1; k <= kMaxGainTypes; ++k) {
    if (t.slot(zone, k) == 0) continue;
    std::string line = "*type " + pad(t.label(zone, k), kGainLabelWidth) + " " +
                       pad(t.keyword(zone, k), kGainKeywordWidth);
    put_fields(line,
               {{t.slot(zone, k), 4}, {t.attribute_1(zone, k), 4}, {t.attribute_2(zone, k), 4}});
    out.put(line);
    if (t.keyword(zone, k) == kDynamicPeople) dynamic = true;
  }
  out.put("*end_type ");
  return dynamic;
}

void write_gain_schedules(WrittenLines& out, int zone, int form, bool dynamic) {
  const CasualGainPeriodsType& g = CasualGainPeriods;
  const bool electrical = g.electrical[zone] == 1;
  const bool occupant_lines = form >= kOperations21 && dynamic;
  std::string heading = "# slot, period, sensible, latent, rad_frac, conv_frac";
  if (electrical) {
    heading = "# slot, period, sensible, latent, rad_frac, conv_frac, pf, +/-, power, volt, phase";
  } else if (occupant_lines) {
    heading =
        "# slot, period, nb men, nb women, nb child, metabolic clo, air vel, rad_frac, conv_frac";
  }
  out.put("# casual gain schedules:");
  for (int d = 1; d <= CalendarDayTypes.count; ++d) {
    out.put(" " + whole_I(g.count[d], 5) + "   # number of casual gains in day type: " +
            pad(CalendarNames.tag[d], kDayTypeTagWidth));
    if (g.count[d] > 0) out.put(heading);
    for (int p = 1; p <= g.count[d]; ++p) {
      const CasualGainPeriod& period = g.period(d, p);
      // An occupant period keeps its occupant form: the reader takes no
      // electrical fields for it.
      if (occupant_lines && gain_keyword(zone, period.gain_type) == kDynamicPeople) {
        out.put(occupant_gain_line(period));
      } else {
        out.put(electrical ? electrical_gain_line(period) : plain_gain_line(period));
      }
    }
  }
}

void write_labels(WrittenLines& out, int zone) {
  int used = 0;
  for (int d = 1; d <= CalendarDayTypes.count; ++d) {
    for (int p = 1; p <= CasualGainPeriods.count[d]; ++p) {
      used = std::max(used, std::abs(CasualGainPeriods.period(d, p).gain_type));
    }
  }
  used = std::clamp(used, 3, kMaxGainTypes);
  out.put("# Labels for gains ");
  std::string labels;
  for (int k = 1; k <= used; ++k)
    labels += " " + pad(ZoneCasualGainTypes.label(zone, k), kGainLabelWidth);
  out.put(labels);
}

}  // namespace

void EMKOPER(int unit, std::string name, int zone, int& status) {
  status = 0;
  int ier = 0;
  // The file is written beside the old one and takes its place only whole.
  OPENSEQREPLACE(unit, name, OverwriteSilently.flag == 0 ? 4 : 3, ier);
  CurrentFileName.name = name;
  if (ier != 0) {
    status = 1;
    return;
  }
  std::string stamp;
  dstamp(stamp);
  // Every form with tagged gain types is written as 2.1, and the zone's code
  // then says so.
  int& version = ZoneOperationsVersion.version[zone];
  if (version > kOperations21) version = kOperations21;
  const int form = version;
  WrittenLines out(unit);
  write_air_section(out, zone, form, stamp);
  bool dynamic = false;
  if (form == kOperations21) dynamic = write_gain_types(out, zone);
  write_gain_schedules(out, zone, form, dynamic);
  if (form < kOperations21) write_labels(out, zone);
  out.finish();
  int st = 0;
  CLOSESEQREPLACE(unit, out.ok(), st);
  if (!out.ok() || st != 0) status = 1;
}

}  // namespace halv
