/*
 * Formats two fixed-width tables for one zone, its air-flow control with scheduled flows and its
 * casual gains, and sends them line by line to a channel. The values come from shared stores, and
 * only the air changes are converted, to m^3/s. The period stores are indexed by day type and not
 * by zone, so the zone passed in must be the one last loaded into them. ReportTraceFlag selects
 * the layout, which sets column widths as well as headings. Showing the control also changes a
 * store, as its description is saved for the zone.
 */
#include "operations/operations_reports.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "common/common_stores.h"
#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/units.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "model/operations_stores.h"
#include "operations/operations_reader.h"

namespace halv {

namespace {

bool trace_layout() { return ReportTraceFlag.flag != 0; }

std::string tag10(int day) { return pad(CalendarNames.tag[day], 10); }

// Gives a flow in the second unit, to stand beside the air changes: 0.5 ac/h in a zone of 144 m^3
// is 0.5 * 144 / 3600 = 0.02, shown with w 8 and d 4 as "  0.0200".
std::string m3s(int zone, float air_changes, int w, int d) {
  return fmt_F(cubic_metres_per_second(zone, air_changes), w, d);
}

// Infiltration, ventilation, source zone and temperature of a range row.
std::string range_values(int zone, const AirFlowRange& r) {
  return fmt_F(r.infiltration, 9, 3) + m3s(zone, r.infiltration, 8, 4) +
         fmt_F(r.ventilation, 10, 3) + m3s(zone, r.ventilation, 8, 4) + fmt_I(r.source_zone, 5) +
         fmt_F(r.source_temperature, 10, 3);
}

// The zone's control description, kept as its first one and shown behind
// the label of the layout.
void show_control(int zone, int channel, std::string_view plain, std::string_view other) {
  std::string description;
  std::string text;
  // Part "S" also fills text with the control line's comment, which is not used here. From version
  // 30 on the call itself shows the description on the output channel, in addition to the line
  // written below.
  OPCTLDESC(zone, "S", description, text);
  ZoneOperationsTexts.control_description(zone, 1) = description;
  if (trace_layout()) {
    edisppad(channel, std::string(other) + description);
  } else {
    edisp(channel, std::string(plain) + description);
  }
}

void tagged_control(int zone, int channel) {
  const ZoneAirFlowControlType& c = ZoneAirFlowControl;
  show_control(zone, channel, " Flow control: ", "Flow control ");
  // With index 0 only the description is shown; the file writer likewise leaves out the range
  // lines for that index.
  if (c.control_index[zone] == 0) return;
  edisp(channel, " Control Setpoint  Infiltration     Ventilation    Source  temp");
  edisp(channel, " range             ac/h   m^3/s     ac/h   m^3/s   index   degC");
  edisp(channel,
        " Lower  " + fmt_F(c.lower_setpoint[zone], 7, 2) + range_values(zone, c.lower[zone]));
  // The nominal band shows no flows because the scheduled periods supply them. With setpoints 20
  // and 24 the row reads "Nominal between 20.0 &  24.0".
  edisp(channel, " Nominal between" + fmt_F(c.lower_setpoint[zone], 5, 1) + " & " +
                     fmt_F(c.middle_setpoint[zone], 5, 1) + " based on period data.");
  edisp(channel,
        " Middle " + fmt_F(c.middle_setpoint[zone], 7, 2) + range_values(zone, c.middle[zone]));
  edisp(channel,
        " High   " + fmt_F(c.high_setpoint[zone], 7, 2) + range_values(zone, c.high[zone]));
}

// The three setpoints share one line, so the range rows hold only flows, source zone and
// temperature, unlike the rows of tagged_control.
void schedule_control(int zone, int channel) {
  const ZoneAirFlowControlType& c = ZoneAirFlowControl;
  show_control(zone, channel, " Control: ", "Control ");
  if (c.control_index[zone] == 0) return;
  edisp(channel, " Lower/Middle/High temp setpoints: " + fmt_F(c.lower_setpoint[zone], 7, 2) +
                     fmt_F(c.middle_setpoint[zone], 7, 2) + fmt_F(c.high_setpoint[zone], 7, 2));
  edisp(channel, std::string(20, ' ') + "Infil. ac/h m^3/s  Vent. ac/h m^3/s " + " from  data");
  edisp(channel, " Lower range data " + range_values(zone, c.lower[zone]));
  edisp(channel, " Middle range data" + range_values(zone, c.middle[zone]));
  edisp(channel, " High range data  " + range_values(zone, c.high[zone]));
}

// The 24-character gain text of a row (25 in the other layout): label,
// keyword and unit of the gain type.
std::string gain_text(int zone, int gain_type) {
  // The sign of a gain type tells only its unit; label and keyword are looked up under the
  // positive number. Type -2 takes the texts of type 2 and, unless that is dynamic people, the
  // unit Wm2.
  const int a = std::abs(gain_type);
  const ZoneCasualGainTypesType& t = ZoneCasualGainTypes;
  const bool other = trace_layout();
  std::string unit;
  // The keyword is tested before the sign, because dynamic people are counted in occupants whether
  // the type is positive or negative.
  if (gain_keyword(zone, a) == kDynamicPeople) {
    unit = "ocu";
  } else if (gain_type > 0) {
    unit = "W  ";
  } else if (gain_type == -1) {
    unit = "m2p";
  } else {
    unit = "Wm2";
  }
  return pad(t.label(zone, a), 10) + " " + pad(t.keyword(zone, a), 10) + (other ? " " : "") + unit;
}

// Six fields of 6 make 36 characters where sensible and latent take 18 or 19, so the fractions of
// an occupant row stand further right than those of other rows.
std::string occupant_values(const CasualGainPeriod& g) {
  return fmt_F(g.men, 6, 2) + fmt_F(g.women, 6, 2) + fmt_F(g.children, 6, 2) +
         fmt_F(g.metabolic_rate, 6, 2) + fmt_F(g.clo, 6, 2) + fmt_F(g.air_velocity, 6, 2);
}

std::string electrical_values(const CasualGainPeriod& g) {
  return " " + fmt_F(g.power_factor, 7, 2) + fmt_I(g.lag_lead, 3) + fmt_F(g.power, 7, 1) +
         fmt_F(g.voltage, 7, 1) + fmt_I(g.phase, 3);
}

// Callers vary the width of the start hour to line up their columns; with width 3 a period from 9
// to 17 gives "  9-17".
std::string hours(const CasualGainPeriod& g, int start_width) {
  return fmt_I(g.start, start_width) + "-" + fmt_I(g.end, 2);
}

// Electrical data takes precedence over the layout flag, so its heading is the same in both
// layouts.
void gain_headings(int channel, bool electrical) {
  if (electrical) {
    edisp(channel, std::string("Daytype   Gain Label    Type    Unit") +
                       " Period Sensible  Latent  Radiant  Convec   p.f +/- " +
                       " Power Voltage Phase");
    edisp(channel, std::string("          No.                       ") +
                       " Hours  Magn.(W) Magn.(W) Frac     Frac     (-) (-) " +
                       "   (W)    (V) (rgb)");
  } else if (!trace_layout()) {
    edisp(channel, std::string("Daytype   Gain Label     Type    Unit") +
                       " Period Sensible  Latent     Radiant    Convec");
    edisp(channel, std::string("          No.                        ") +
                       "  Hours Magn.(W)  Magn.(W)   Fraction   Fraction");
  } else {
    edisp(channel, std::string("Daytype   ID   Label      Type       Unit  Hours  Sens.(W)") +
                       "  Late.(W)   Rad. Frac   Con. Frac");
    edisp(channel, std::string("--------  ---  ---------  ---------  ----  -----  --------") +
                       "  --------   ---------   ---------");
  }
}

}  // namespace

void AIRREPORT(int zone, int channel) {
  const ZoneOperationsTextsType& t = ZoneOperationsTexts;
  const bool other = trace_layout();
  if (other) {
    edispxtr(channel, "Schedule notes ");
    edisp248(channel, t.air_notes[zone], 100);
    // The casual notes belong here in this layout because CASREPORT prints them only in the plain
    // one.
    edisp248(channel, t.casual_notes[zone], 100);
  } else {
    edisp(channel, " Air schedule notes:");
    edisp248(channel, t.air_notes[zone], 82);
  }
  // A version between the two limits gets no control lines; the schedule table follows for every
  // version.
  const int version = ZoneOperationsVersion.version[zone];
  if (version <= kOperations21) {
    tagged_control(zone, channel);
  } else if (version >= kOperations30) {
    schedule_control(zone, channel);
  }
  edisp(channel, " ");
  if (other) {
    edispxtr(channel, "Scheduled air infiltration and ventilation  ");
    edisp(channel, " ");
    edisp(channel,
          "Day type  ID  Hours   Infil. (ac/h)  Infil. (m^3^/s)  Vent. (ac/h)  Vent. (m^3^/s)  "
          "From zone  Source DegC");
    edisp(channel,
          "--------  --  ------  -------------  ---------------  ------------  --------------  "
          "---------  -----------");
  } else {
    edisp(channel, "Scheduled air infiltration and ventilation: ");
    edisp(channel, "Daytype    Period     Infiltration     Ventilation     From Source");
    edisp(channel, "           id Hours   Rate ac/h m3/s   Rate ac/h m3/s  Zone DegC");
  }
  // The second layout has longer headings, and eight blanks after each of the first three flow
  // values move the next one under its own.
  const std::string gap = other ? std::string(8, ' ') : std::string();
  for (int d = 1; d <= CalendarDayTypes.count; ++d) {
    for (int p = 1; p <= AirFlowPeriods.count[d]; ++p) {
      const AirFlowPeriod& a = AirFlowPeriods.period(d, p);
      edisp(channel, tag10(d) + fmt_I(p, 2) + fmt_I(a.start, 3) + " - " + fmt_I(a.end, 2) +
                         fmt_F(a.infiltration, 8, 2) + gap + m3s(zone, a.infiltration, 8, 4) + gap +
                         fmt_F(a.ventilation, 8, 2) + gap + m3s(zone, a.ventilation, 8, 4) +
                         fmt_I(a.source_zone, other ? 11 : 4) +
                         fmt_F(a.source_temperature, other ? 13 : 9, 2));
    }
  }
}

void CASREPORT(int zone, int channel) {
  const bool other = trace_layout();
  // The flag holds for the whole zone, so one heading fits every row of the table.
  const bool electrical = CasualGainPeriods.electrical[zone] == 1;
  edisp(channel, " ");
  if (!other) {
    edisp(channel, "Notes: ");
    edisp248(channel, ZoneOperationsTexts.casual_notes[zone], 72);
  }
  edisp(channel, " ");
  gain_headings(channel, electrical);
  // Declared outside both loops, so the text carried over can come from an earlier day type; until
  // a row has a type it is blank.
  std::string text(24, ' ');  // a flag-1 row of gain type 0 keeps the text before it
  for (int d = 1; d <= CalendarDayTypes.count; ++d) {
    const int count = CasualGainPeriods.count[d];
    for (int p = 1; p <= count; ++p) {
      const CasualGainPeriod& g = CasualGainPeriods.period(d, p);
      const bool occupants = gain_keyword(zone, g.gain_type) == kDynamicPeople;
      if (electrical) {
        if (g.gain_type != 0) text = gain_text(zone, g.gain_type);
        const std::string values =
            occupants ? occupant_values(g) : fmt_F(g.sensible, 9, 1) + fmt_F(g.latent, 9, 1);
        edisp(channel, tag10(d) + fmt_I(p, 3) + " " + text + hours(g, 3) + values +
                           fmt_F(g.radiant_fraction, 8, 2) + fmt_F(g.convective_fraction, 8, 2) +
                           electrical_values(g));
        continue;
      }
      // Without a type there is no label or unit to show. The message goes to the output unit
      // instead of the report's channel, and p still advances, so the numbering of later rows
      // keeps a gap.
      if (g.gain_type == 0) {
        edisp(kOutputUnit, ff("Error scanning caskeytype on idty ") + ff(d) + ff(" gain ") + ff(p) +
                               ff(" in zone ") + ff(zone));
        continue;
      }
      const std::string fractions =
          fmt_F(g.radiant_fraction, 11, 2) + fmt_F(g.convective_fraction, 11, 2);
      // The widths differ between the two kinds of row but add up alike, so the hours end in the
      // same column. After the day tag the second layout has 4+2+25+7 = 38 characters here and
      // 3+2+25+8 = 38 below.
      if (occupants) {
        edisp(channel, tag10(d) + (other ? fmt_I(p, 4) + "  " : fmt_I(p, 3) + " ") +
                           gain_text(zone, g.gain_type) + hours(g, other ? 4 : 3) +
                           occupant_values(g) + fractions);
      } else {
        edisp(channel, tag10(d) + fmt_I(p, 3) + (other ? "  " : " ") +
                           gain_text(zone, g.gain_type) + hours(g, other ? 5 : 3) +
                           fmt_F(g.sensible, other ? 10 : 9, 1) + fmt_F(g.latent, 9, 1) +
                           fractions);
      }
    }
    // Blank lines part the day types only when there are more than three; a day type without gains
    // adds none.
    if (!other && CalendarDayTypes.count > 3 && count > 0) edisp(channel, " ");
  }
}

}  // namespace halv
