#include "dialogue/period_prompts.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "common/dates.h"
#include "common/feedback.h"
#include "common/format.h"
#include "common/getters.h"
#include "common/run_stores.h"
#include "dialogue/ask_text.h"
#include "dialogue/help_texts.h"

namespace halv {

namespace {

constexpr int kPeriodAnswerWidth = 16;
constexpr int kDayTimeAnswerWidth = 24;
constexpr int kDaysInYear = 365;
constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2100;
constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

constexpr std::string_view kWithinYear = "Period  must be within a calendar year.";
constexpr std::string_view kDayMonthRange = "( `1 1` to `31 12` )";

// Writes the help lines of the next question from line 1 of HelpBuffer.
void set_help(std::initializer_list<std::string_view> lines) {
  int i = 0;
  for (std::string_view line : lines) HelpBuffer.line[++i] = std::string(line);
}

// Takes the next integer of an answer; false when it is refused (reported by
// the getter).
bool take(const std::string& line, int& pos, int& value, int minimum, int maximum,
          std::string_view description) {
  int status = 0;
  EGETWI(line, pos, value, minimum, maximum, "F", description, status);
  return status == 0;
}

bool take(const std::string& line, int& pos, float& value, float minimum, float maximum,
          std::string_view description) {
  int status = 0;
  EGETWR(line, pos, value, minimum, maximum, "F", description, status);
  return status == 0;
}

// Puts one question with the current values in the answer and gives back the
// answer as its field, for the getters.
std::string ask(std::string& answer, std::string_view prompt, std::string_view question,
                std::string_view deflt, std::string_view label, int& status, int nhelp,
                int width = kPeriodAnswerWidth) {
  return ask_values(answer, prompt, question, width, deflt, label, status, nhelp);
}

std::string day_month_text(int day, int month) { return fmt_I(day, 2) + " " + fmt_I(month, 2); }

// Mode 0 without years: both days in one answer.
void ask_days(std::string_view prompt, int& ifday, int& ilday) {
  for (;;) {
    set_help({kWithinYear});
    std::string answer = fmt_I(ifday, 4) + fmt_I(ilday, 4);
    int status = 0;
    const std::string line = ask(answer, prompt, "Start and end year-day?", " 1  1 ",
                                 "start & end day of year", status, 1);
    int pos = 0;
    bool accepted = take(line, pos, ifday, 1, kDaysInYear, "start doy");
    accepted &= take(line, pos, ilday, 1, kDaysInYear, "end doy");
    if (accepted) return;
  }
}

// Mode 0 with years: day and year of the start, then of the end.
void ask_days_and_years(std::string_view prompt, int& ifday, int& ilday, int& ifyear, int& ilyear) {
  for (;;) {
    set_help({"Provide day-of-year and year for start", "and end dates."});
    std::string answer = fmt_I(ifday, 4) + fmt_I(ifyear, 5);
    int status = 0;
    std::string line = ask(answer, prompt, "Start year-day and year?", " 1  2000 ",
                           "start day and year", status, 2);
    int pos = 0;
    bool accepted = take(line, pos, ifday, 1, kDaysInYear, "start doy");
    accepted &= take(line, pos, ifyear, kFirstYear, kLastYear, "start year");

    answer = fmt_I(ilday, 4) + fmt_I(ilyear, 5);
    line =
        ask(answer, prompt, "End year-day and year?", " 365 2007 ", "end day and year", status, 2);
    pos = 0;
    accepted &= take(line, pos, ilday, 1, kDaysInYear, "end doy");
    accepted &= take(line, pos, ilyear, kFirstYear, kLastYear, "end year");
    if (accepted) return;
  }
}

// Takes day and month (and the year) of one answer; false when one is
// refused or the date does not exist.
bool take_date(const std::string& line, int ask_status, bool years, int& day, int& month, int& year,
               std::string_view which) {
  const std::string name(which);
  int pos = 0;
  bool accepted = ask_status == 0;
  accepted &= take(line, pos, day, 1, 31, name + " dom");
  accepted &= take(line, pos, month, 1, 12, name + " month");
  if (years) accepted &= take(line, pos, year, kFirstYear, kLastYear, name + " year");
  if (!accepted) return false;
  int status = 0;
  CHKDM(day, month, status);
  return status == 0;
}

// Modes 1 and 2: day and month of the start, then of the end. With years the
// end day counts on from the start year.
void ask_day_months(std::string_view prompt, int& ifday, int& ilday, int& ifyear, int& ilyear,
                    bool years) {
  // The caller's end day counts from the start year as it came in, whatever
  // the user makes of the start year before the end is settled.
  const int counted_from = ifyear;
  for (;;) {
    int day = 0;
    int month = 0;
    DOY2DM(ifday, day, month);
    std::string answer = day_month_text(day, month);
    std::string line;
    int status = 0;
    if (years) {
      answer += " " + fmt_I(ifyear, 4);
      set_help({"Specify simulation start day, month and year.", "Leap years are not supported."});
      line = ask(answer, prompt, "Start day, month & year?", " 1 1 2007",
                 "start day, month and year", status, 2);
    } else {
      set_help({"Period must be within a calendar year.", kDayMonthRange});
      line = ask(answer, prompt, "Start day & month?", " 1  1 ", "start day and month", status, 2);
    }
    if (!take_date(line, status, years, day, month, ifyear, "start")) continue;
    DM2DOY(day, month, ifday);

    // Propose an end that does not lie before the start.
    int end_year = years ? ilyear : ifyear;
    int end_day = years ? ilday - kDaysInYear * (ilyear - counted_from) : ilday;
    if (end_year < ifyear || (end_year == ifyear && end_day < ifday)) {
      end_day = ifday;
      end_year = ifyear;
    }
    DOY2DM(end_day, day, month);
    answer = day_month_text(day, month);
    if (years) {
      answer += " " + fmt_I(end_year, 4);
      set_help({"Specify simulation start day, month and year",
                "in `DD MM YYYY` format. Note: Leap years are", "not presently supported."});
      line = ask(answer, prompt, " End day, month & year?", " 31 12 2007",
                 "end day, month and year", status, 3);
    } else {
      set_help({kWithinYear, kDayMonthRange});
      line = ask(answer, prompt, "End day & month?", " 1  1 ", "start day and month", status, 2);
    }
    if (!take_date(line, status, years, day, month, end_year, "end")) continue;
    DM2DOY(day, month, end_day);
    if (years) {
      ilday = end_day + kDaysInYear * (end_year - ifyear);
      ilyear = end_year;
    } else {
      ilday = end_day;
    }
    return;
  }
}

// The time step of the day (steps counted by their end, as the time-step
// texts name them) that holds time: step i covers ((i - 1) / n, i / n] hours.
int time_step_of(float time, int steps_per_hour) {
  const int n = std::max(steps_per_hour, 1);
  constexpr double kSlack = 1.0e-4;  // absorbs the rounding of a typed decimal time
  const int step = static_cast<int>(std::ceil(static_cast<double>(time) * n - kSlack));
  return std::clamp(step, 1, 24 * n);
}

}  // namespace

void ASKPERIOD(std::string_view prompt, int& ifday, int& ilday, int& ifyear, int& ilyear, int mode,
               int iyflag, int& ier) {
  if (mode == 0 && iyflag == 0) {
    ask_days(prompt, ifday, ilday);
  } else if (mode == 0) {
    ask_days_and_years(prompt, ifday, ilday, ifyear, ilyear);
  } else if (mode == 1 || mode == 2) {
    ask_day_months(prompt, ifday, ilday, ifyear, ilyear, iyflag != 0);
  }
  ier = 0;
}

void ASKPERNY(std::string_view prompt, int& ifday, int& ilday, int mode, int& ier) {
  int ifyear = 2000;
  int ilyear = 2000;
  ASKPERIOD(prompt, ifday, ilday, ifyear, ilyear, mode, 0, ier);
}

void ASKPERY(std::string_view prompt, int& ifday, int& ilday, int& ifyear, int& ilyear, int mode,
             int& ier) {
  ASKPERIOD(prompt, ifday, ilday, ifyear, ilyear, mode, 1, ier);
}

void ASKDOYTIME(int mode, int nsteps, int& month, int& day, int& doy, float& time, int& timestep,
                int& ier) {
  ier = 0;
  set_help({"The output time defines the day, month and decimal",
            "hour at which the output is requested. This last",
            "value must be no earlier than 0.00 hours or later", "than 24.00 hours.", "",
            mode == 0 ? "Example: 6th March at 09h30 is returned as 64  9.5"
                      : "Example: 6th March at 09h30 is given as 6 3 9.5"});
  std::string answer;
  if (mode == 0) {
    DM2DOY(day, month, doy);
    answer = fmt_I(doy, 6) + fmt_F(time, 6, 1);
  } else {
    answer = fmt_I(day, 6) + fmt_I(month, 4) + fmt_F(time, 6, 1);
  }
  for (;;) {
    int pos = 0;
    int answer_day = day;
    int answer_month = month;
    bool accepted = true;
    if (mode == 0) {
      const std::string line = ask(answer, " ", "Day-of-year & time?", " 1  7.0 ", "doy and time",
                                   ier, 6, kDayTimeAnswerWidth);
      accepted &= take(line, pos, doy, 1, kDaysInYear, "day of year");
      accepted &= take(line, pos, time, 0.0f, 24.0f, "time");
      if (accepted) DOY2DM(doy, answer_day, answer_month);
    } else {
      const std::string line = ask(answer, " ", "Day-of-month, month & time?", " 1  1  7.0 ",
                                   "doy, month time", ier, 6, kDayTimeAnswerWidth);
      accepted &= take(line, pos, answer_day, 1, 31, "day of month");
      accepted &= take(line, pos, answer_month, 1, 12, "month");
      accepted &= take(line, pos, time, 0.0f, 24.0f, "time");
    }
    if (!accepted) continue;
    if (answer_day > kMonthDays[answer_month - 1]) {
      edisp(TerminalChannels.output, "Day past end of month!. Reenter.");
      continue;
    }
    day = answer_day;
    month = answer_month;
    DM2DOY(day, month, doy);
    timestep = time_step_of(time, nsteps);
    return;
  }
}

}  // namespace halv
