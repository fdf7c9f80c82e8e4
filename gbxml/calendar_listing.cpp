/*
 * Lays out months of a 365-day year as weeks from Monday to Sunday and sends them out as text
 * lines or as coloured drawing records. CALLIST checks the form and the year and clamps the
 * months. Both forms then take the months in pairs, have month_cells place the days, and put out
 * six week rows for each pair. The day types and names come from the shared calendar stores, which
 * are only read here.
 */
#include "gbxml/calendar_listing.h"

#include <algorithm>
#include <array>
#include <string>

#include "common/dates.h"
#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "model/model_description.h"
#include "x11/boxes_layout.h"
#include "x11/draw_records.h"

namespace halv {

namespace {

constexpr std::array<std::string_view, kMonthsInYear> kMonthNames{
    "January  ", "February ", "March    ", "April    ", "May      ", "June     ",
    "July     ", "August   ", "September", "October  ", "November ", "December "};
// The day of the year on which each month starts, with February fixed at 28 days: March starts at
// 1 + 31 + 28 = 60. It must stay in step with kMonthLength.
constexpr std::array<int, kMonthsInYear> kMonthStart{1,   32,  60,  91,  121, 152,
                                                     182, 213, 244, 274, 305, 335};
constexpr std::array<int, kMonthsInYear> kMonthLength{31, 28, 31, 30, 31, 30,
                                                      31, 31, 30, 31, 30, 31};
constexpr std::string_view kHeadLine = " Mo Tu We Th Fr Sa Su  Mo Tu We Th Fr Sa Su ";
// One blank and seven names of three characters, 1 + 7 * 3 = 22, which is half of the pair's
// heading.
constexpr std::size_t kSingleHeadWidth = 22;
// Enough for the worst case: 31 days starting on a Sunday fill cells 6 to 36.
constexpr int kCells = 42;  // six weeks of seven days
constexpr int kWeeks = 6;

struct Cell {
  std::string text = "   ";
  int day_type = 0;  // 0 for an empty cell
};
using MonthCells = std::array<Cell, kCells>;

std::string_view month_name(int month) { return kMonthNames[static_cast<std::size_t>(month - 1)]; }

// The cells of a month: its days placed under their weekdays in the year.
MonthCells month_cells(int month, int year) {
  MonthCells cells;
  const int first = kMonthStart[static_cast<std::size_t>(month - 1)];
  int day = 0;
  int mon = 0;
  DOY2DM(first, day, mon);
  int weekday = 0;
  WEEKDAY(day, mon, year, weekday);
  const int length = kMonthLength[static_cast<std::size_t>(month - 1)];
  for (int d = 1; d <= length; ++d) {
    // With Monday as weekday 1, a month starting on a Wednesday (3) has day 1 in cell 2 and day 31
    // in cell 32, which is week 4, column 4, a Friday. Cells without a day keep their blanks and
    // day type 0.
    Cell& c = cells[static_cast<std::size_t>(weekday - 1 + d - 1)];
    c.text = fmt_I(d, 3);
    int doy = 0;
    DM2DOY(d, month, doy);
    c.day_type = CalendarDayTypes.day_type[doy];
  }
  return cells;
}

// The lines of one week row of a pair: the cells of week k of both months.
std::string week_line(const MonthCells& left, const MonthCells& right, int week) {
  std::string line;
  for (int i = 0; i < 7; ++i) line += left[static_cast<std::size_t>(week * 7 + i)].text;
  line += ' ';
  for (int i = 0; i < 7; ++i) line += right[static_cast<std::size_t>(week * 7 + i)].text;
  return line;
}

std::string names_line(int month, bool pair) {
  std::string line = std::string(8, ' ') + std::string(month_name(month));
  if (pair) line += std::string(17, ' ') + std::string(month_name(month + 1));
  return line;
}

std::string head_line(bool pair) {
  return pair ? std::string(kHeadLine) : std::string(kHeadLine.substr(0, kSingleHeadWidth));
}

void list_text(int channel, int year, int first_month, int last_month) {
  for (int m = first_month; m <= last_month; m += 2) {
    // January to March gives January with February, then March alone. A lone month is joined to a
    // blank right side, so week_line and draw_week need no second form.
    const bool pair = m < last_month;
    edisp(channel, names_line(m, pair));
    edisp(channel, head_line(pair));
    const MonthCells left = month_cells(m, year);
    const MonthCells right = pair ? month_cells(m + 1, year) : MonthCells{};
    for (int k = 0; k < kWeeks; ++k) edisp(channel, week_line(left, right, k));
  }
}

constexpr int kSizeClass = 1;

// One week row drawn cell by cell: each day in its day type's zone colour,
// empty cells in the default colour.
void draw_week(const MonthCells& left, const MonthCells& right, int week, int line) {
  for (int side = 0; side < 2; ++side) {
    const MonthCells& cells = side == 0 ? left : right;
    for (int i = 0; i < 7; ++i) {
      const Cell& c = cells[static_cast<std::size_t>(week * 7 + i)];
      int x = 0;
      int y = 0;
      // The second month starts 22 columns on, after seven days of three columns and a gap of one:
      // its Wednesday stands at 22 + 2 * 3 = 28.
      textpixpos(side * 22 + i * 3, line, kSizeClass, x, y);
      if (c.day_type > 0) {
        textatxywwc(x, y, c.text, "z", c.day_type);
      } else {
        textatxywwc(x, y, c.text, "-", 0);
      }
    }
  }
}

void draw_graphic(int year, int first_month, int last_month) {
  // Runs on through the whole drawing: a pair of months takes 8 lines (names, heading, six weeks),
  // and the legend follows wherever the months end.
  int line = 1;
  viewtextwwc(std::string(20, ' ') + fmt_I(year, 4), line++, 0, kSizeClass);
  for (int m = first_month; m <= last_month; m += 2) {
    const bool pair = m < last_month;
    viewtextwwc(names_line(m, pair), line++, 0, kSizeClass);
    viewtextwwc(head_line(pair), line++, 0, kSizeClass);
    const MonthCells left = month_cells(m, year);
    const MonthCells right = pair ? month_cells(m + 1, year) : MonthCells{};
    for (int k = 0; k < kWeeks; ++k) draw_week(left, right, k, line++);
  }
  viewtextwwc("Calendar: " + CalendarNames.name, line++, 0, kSizeClass);
  for (int t = 1; t <= CalendarDayTypes.count; ++t) {
    int x = 0;
    int y = 0;
    textpixpos(1, line++, kSizeClass, x, y);
    textatxywwc(x, y, CalendarNames.tag[t] + " " + CalendarNames.day_name[t], "z", t);
  }
}

}  // namespace

void CALLIST(int channel, std::string_view form, int year, int first_month, int months) {
  const bool text = form == "t";
  if (!text && form != "g") return;
  if (year < kFirstWeekdayYear || year > kLastWeekdayYear) {
    edisp(channel, "The calendar of " + std::to_string(year) +
                       " cannot be listed: weekdays are known for the years " +
                       std::to_string(kFirstWeekdayYear) + " to " +
                       std::to_string(kLastWeekdayYear) + ".");
    return;
  }
  const int first = std::max(first_month, 1);
  // The end is reckoned from the first month as given, before clamping: month 10 with 5 months
  // gives 14, cut to 12, and month 0 with 3 months lists 1 to 2.
  const int last = std::min(first_month + months - 1, kMonthsInYear);
  if (text) {
    edisp(channel, std::string(20, ' ') + fmt_I(year, 4));
    if (months >= 1) list_text(channel, year, first, last);
  } else {
    // With no months asked for, first - 1 makes the range empty, so the months are passed over
    // while the year, the name and the legend are still drawn.
    draw_graphic(year, first, months >= 1 ? last : first - 1);
  }
}

}  // namespace halv
