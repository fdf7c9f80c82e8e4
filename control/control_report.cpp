/*
 * Writes the period schedule of one day type of a control loop to a feedback channel. CTLPERRPT
 * puts out a validity line where the loop has day types, then a heading, then the periods in
 * order, each built from its start hour, the controller type that CTLITEMTX gives and the law that
 * EVCNTRLAW gives. ReportTraceFlag chooses between a layout with dashes and one with bars. The
 * loop store is only read.
 */
#include "control/control_report.h"

#include <string>

#include "common/common_stores.h"
#include "common/dates.h"
#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/units.h"
#include "control/control_laws.h"
#include "control/control_texts.h"
#include "model/control_stores.h"
#include "model/model_description.h"

namespace halv {

namespace {

constexpr int kRowWidth = 84;
constexpr int kShortRowWidth = 52;
constexpr int kRowHeadWidth = 32;  // period, start hour and controller type
constexpr int kReportWrap = 100;

// The validity of a day type: "Mon-01-Jan to Mon-31-Dec, 2001".
std::string validity_text(int first, int last) {
  std::string range, with_times, period;
  int ier = 0;
  EPERSTR(SimulationOptions.year, first, 1, last, 24, 1, 2, 0, range, with_times, period, ier);
  // The first eight columns of the text from EPERSTR are dropped, and the blanks around the rest
  // are trimmed.
  return std::string(trim(columns(period, 9, period.size())));
}

}  // namespace

void CTLPERRPT(int channel, int domain, int loop, int day) {
  // The range test must come before the cast and the store lookup. Loop and day are not tested, so
  // the caller has to pass valid ones.
  if (domain < 0 || domain >= kControlDomains) return;
  const auto d = static_cast<ControlDomain>(domain);
  const ControlLoopSet& set = control_loops(d);
  const bool trace = ReportTraceFlag.flag != 0;
  const int periods = set.period_count(loop, day);
  const std::string tag(trim_right(CalendarNames.tag[day]));

  if (set.day_types[loop] != 0) {
    const std::string valid =
        "Control is valid " +
        validity_text(set.validity(loop, day, 1), set.validity(loop, day, 2)) + " with " +
        fmt_I(periods, 2) + " periods.";
    if (trace) {
      edisp(channel, " ");
      edisp(channel, valid);
    } else {
      edisp(channel, " " + valid);
    }
  }
  edisp(channel, " ");
  if (trace) {
    edisp(channel, "Per  Start  Sensing   Actuating   " + tag + " control laws");
    edisp(channel, "---  -----  -------   ---------   -------------------------------------------");
  } else {
    edisp(channel, " Per|Start|Sensing  |Actuating  | " + tag + " control laws");
  }

  const int law_width = d == ControlDomain::Optical || d == ControlDomain::Cfc ? 21 : 20;
  for (int p = 1; p <= periods; ++p) {
    std::string type, short_law, long_law;
    CTLITEMTX(domain, loop, day, p, 'T', type);
    EVCNTRLAW(domain, loop, day, p, short_law, long_law);
    const std::string head = trace ? fmt_I(p, 3) + fmt_F(set.start_hour(loop, day, p), 7, 2) + "  "
                                   : fmt_I(p, 4) + fmt_F(set.start_hour(loop, day, p), 6, 2) + " ";
    const std::string row = cut(head + pad(type, 21) + " " + pad(short_law, law_width), kRowWidth);
    // Item 1 of the law data picks the form of the row: 0 gives the row with the short law, cut at
    // 52 columns, a positive value brings in the long law, and a negative one writes no row.
    const int items = static_cast<int>(set.law_data(loop, day, p, 1));
    if (items == 0) {
      edisp(channel, cut(row, kShortRowWidth));
    } else if (items > 0) {
      const std::string start = pad(row, kRowHeadWidth);
      if (trace) {
        write_line(channel, std::string(trim_right(start + "   " + long_law)) + "  ");
      } else {
        edisp248(channel, start + " " + long_law, kReportWrap);
      }
    }
  }
}

}  // namespace halv
