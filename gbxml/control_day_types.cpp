/*
 * Gives control loops an entry for a new calendar day type, and adds, copies or deletes the
 * entries of a single loop. DAYTYPECTL reads the control file into the shared loop stores, settles
 * which pattern the new entry takes and calls ADDCTLD for each loop that qualifies; ADDCTLD also
 * works alone, with a menu when its action is "--". A loop whose own day-type count is 0 takes its
 * length from CalendarDayTypes.count, so its new entry is written one place past the calendar's
 * present end. The calendar count must therefore still be the old one when these routines run, and
 * the caller raises it afterwards.
 */
#include "gbxml/control_day_types.h"

#include <string>

#include "common/feedback.h"
#include "common/files.h"
#include "common/run_stores.h"
#include "control/control_reader.h"
#include "dialogue/ask_choice.h"
#include "dialogue/ask_number.h"
#include "dialogue/help_texts.h"
#include "model/control_stores.h"
#include "model/model_description.h"

namespace halv {

namespace {

// Wider than a loop can hold, so an answer within this range may still name an entry that does not
// exist; the copy branch of ADDCTLD checks it against the loop's length.
constexpr int kMostDayTypeIndex = 200;  // what the index questions accept

// The periods a new entry gets in each domain: controller type, law and
// data (count, then the items; a negative count leaves the items alone).
struct EntryDefaults {
  int controller_type;
  int law;
  int count;
  float item_1;
  float item_2;
  // This flag alone decides whether add_entry writes item_1 and item_2 into slots 2 and 3. When it
  // is false those slots keep what they held, whatever the count says.
  bool set_items;
};

// Power has no defaults of its own and would get all zeros, but ADDCTLD returns for that domain
// before an entry is made.
EntryDefaults defaults_of(ControlDomain domain) {
  switch (domain) {
    case ControlDomain::Building:
    case ControlDomain::Plant:
      return {0, 2, 0, 0.0f, 0.0f, false};
    case ControlDomain::Flow:
    case ControlDomain::Global:
      return {1, 0, 2, 0.0f, 1.0f, true};
    case ControlDomain::Optical:
      return {0, 0, 0, 0.0f, 0.0f, false};
    case ControlDomain::Cfc:
      return {1, 1, 2, 0.0f, 0.0f, false};
    case ControlDomain::Power:
      break;
  }
  return {};
}

// Moves entry `from` of a loop into entry `to`: validity, periods and every
// period's start hour, controller type, law, data count and items.
void copy_entry(ControlLoopSet& c, int loop, int from, int to) {
  c.validity(loop, to, 1) = c.validity(loop, from, 1);
  c.validity(loop, to, 2) = c.validity(loop, from, 2);
  const int periods = c.period_count(loop, from);
  c.period_count(loop, to) = periods;
  for (int p = 1; p <= periods; ++p) {
    c.start_hour(loop, to, p) = c.start_hour(loop, from, p);
    c.controller_type(loop, to, p) = c.controller_type(loop, from, p);
    c.law(loop, to, p) = c.law(loop, from, p);
    // Slot 1 of the law data holds the item count as a float and the items follow from slot 2. A
    // count of 2 therefore copies slots 1 to 3, and a count of 0 copies slot 1 alone; the second
    // test in the loop keeps a large count inside the array.
    const int items = static_cast<int>(c.law_data(loop, from, p, 1));
    for (int slot = 1; slot <= items + 1 && slot <= kLawDataSlots; ++slot) {
      c.law_data(loop, to, p, slot) = c.law_data(loop, from, p, slot);
    }
  }
}

// Fills entry `entry` with `periods` identical default periods, valid from day 1 to kDaysInYear.
// It leaves the loop's day-type count alone, which ADDCTLD sets before calling.
void add_entry(ControlDomain domain, ControlLoopSet& c, int loop, int entry, int periods) {
  const EntryDefaults d = defaults_of(domain);
  c.validity(loop, entry, 1) = 1;
  c.validity(loop, entry, 2) = kDaysInYear;
  c.period_count(loop, entry) = periods;
  for (int p = 1; p <= periods; ++p) {
    // The first period has to begin at midnight; later ones start at the hour equal to their
    // number, so four periods start at 0, 2, 3 and 4.
    c.start_hour(loop, entry, p) = p == 1 ? 0.0f : static_cast<float>(p);
    c.controller_type(loop, entry, p) = d.controller_type;
    c.law(loop, entry, p) = d.law;
    c.law_data(loop, entry, p, 1) = static_cast<float>(d.count);
    if (d.set_items) {
      c.law_data(loop, entry, p, 2) = d.item_1;
      c.law_data(loop, entry, p, 3) = d.item_2;
    }
  }
}

// The number of periods of a new entry the user asks for ("--" only).
int asked_periods(ControlDomain domain, int help_lines, bool& cancelled) {
  int periods = 1;
  int ier = 0;
  if (domain == ControlDomain::Building) {
    EASKI(periods, " How many periods in this day type? ", "(default is 1 period free floating)", 1,
          "F", kMaxControlPeriods, "F", 1, "ctl periods", ier, help_lines);
  } else {
    EASKI(periods, " ", "How many periods in day type?", 1, "F", kMaxControlPeriods, "F", 1,
          "ctl periods", ier, help_lines);
  }
  // The caller must look at `cancelled` before using the result, since a number is returned either
  // way.
  cancelled = ENDSTATUS(ier);
  return periods;
}

enum class Action { Delete, Add, Copy, Ask, None };

// Three codes lead to the same copy, so "SC" and "EC" from DAYTYPECTL behave alike here. An
// unknown code becomes None, which makes ADDCTLD return without a change.
Action action_of(std::string_view code) {
  if (code == "SD" || code == "sd") return Action::Delete;
  if (code == "SA" || code == "sa") return Action::Add;
  if (code == "SC" || code == "sc" || code == "EC") return Action::Copy;
  if (code == "--") return Action::Ask;
  return Action::None;
}

}  // namespace

void ADDCTLD(int domain, int loop, int& day_type, std::string_view action) {
  // The range is tested before the cast, so the value is a real domain by the time it selects a
  // loop store.
  if (domain < 0 || domain >= kControlDomains) return;
  const auto d = static_cast<ControlDomain>(domain);
  if (d == ControlDomain::Power) return;
  ControlLoopSet& c = control_loops(d);
  // Taken once, before any change: a count of 0 must stay 0, because writing a number there would
  // detach the loop from the calendar.
  const bool follows = c.day_types[loop] == 0;
  for (;;) {  // a cancelled number question starts the call again
    // The working length: with a calendar of 4 day types a following loop has m = 4 and its new
    // entry becomes number 5, while a loop with its own count of 2 gets number 3.
    int m = follows ? CalendarDayTypes.count : c.day_types[loop];
    int help_lines = 0;
    gethelptext("ADDCTLD", "ctl_add_day_type", help_lines);
    const bool ask = action_of(action) == Action::Ask;
    Action what = action_of(action);
    if (ask) {
      int pick = 0;
      CHOOSE4("Options: ", " ", "delete day type", "add day type", "copy existing day type",
              "cancel", pick, help_lines);
      what = pick == 1   ? Action::Delete
             : pick == 2 ? Action::Add
             : pick == 3 ? Action::Copy
                         : Action::None;
    }
    int ier = 0;
    switch (what) {
      case Action::Delete: {
        if (ask) {
          EASKI(day_type, " ", " Which day type (index)?", 1, "F", kMostDayTypeIndex, "F", 1,
                "delete day type", ier, help_lines);
          if (ENDSTATUS(ier)) return;
        }
        if (m <= 1 || day_type < 1) return;
        // Moves later entries down one place, in ascending order so that each is read before it is
        // overwritten. Deleting 2 of 4 copies 3 to 2, then 4 to 3, and leaves m at 3; the old
        // entry 4 stays in the store beyond the new length.
        for (int e = day_type; e < m; ++e) copy_entry(c, loop, e + 1, e);
        --m;
        if (!follows) c.day_types[loop] = m;
        return;
      }
      case Action::Add: {
        if (m >= kMaxControlDayTypes) return;
        int periods = 1;
        // Global loops are not asked and keep one period, as do all calls with a direct action
        // code.
        if (ask && d != ControlDomain::Global) {
          bool cancelled = false;
          periods = asked_periods(d, help_lines, cancelled);
          if (cancelled) continue;
        }
        ++m;
        if (!follows) c.day_types[loop] = m;
        add_entry(d, c, loop, m, periods);
        return;
      }
      case Action::Copy: {
        if (ask) {
          EASKI(day_type, " ", "Day type to copy?", 1, "F", kMostDayTypeIndex, "F", 1,
                "copy day type", ier, help_lines);
          if (ENDSTATUS(ier)) continue;
        }
        // Checked before m grows, so the source is an existing entry and differs from the target.
        // A loop with fewer entries than the requested pattern is left unchanged.
        if (m >= kMaxControlDayTypes || day_type < 1 || day_type > m) return;
        ++m;
        if (!follows) c.day_types[loop] = m;
        copy_entry(c, loop, day_type, m);
        return;
      }
      case Action::Ask:
      case Action::None:
        return;
    }
  }
}

void DAYTYPECTL(int& controls_changed, int several_day_types, int pattern_source, int& status) {
  controls_changed = 0;
  status = 0;
  const int unit = BaseFileUnit.unit + 1;
  int ier = 0;
  FREEUNIT(unit, ier);
  bool exists = false;
  FEXISTS(ModelControlFile.file, exists);
  if (!exists) return;
  EZCTLR(unit, 0, TerminalChannels.output, status);
  // Loops read only in part are not to be changed and written back.
  if (status != 0) return;
  controls_changed = 1;

  const int n = CalendarDayTypes.count;
  std::string action = "SA";
  int source = pattern_source;
  // The question comes after the file has been read, so cancelling leaves the freshly read loops
  // in the stores and only withdraws the request to write them.
  if (pattern_source == -1) {
    int help_lines = 0;
    gethelptext("ADDCTLD", "ctl_add_day_type", help_lines);
    int pick = 0;
    CHOOSE3("Control pattern for new day type (see help)?", " ", "One period free floating",
            "Use pattern of last day type", "cancel", pick, help_lines);
    if (pick == 1) {
      source = 0;
    } else if (pick == 2) {
      source = n;
    } else {
      controls_changed = 0;
      return;
    }
  }
  // With an empty calendar n is 0 and so is a source of 0; the test on n keeps that case on "SA",
  // which adds a default entry instead of copying entry 0.
  if (source == n && n > 0) {
    action = "SC";
  } else if (source > 0 && source < n) {
    action = "EC";
  }
  struct DomainRule {
    ControlDomain domain;
    bool calendar_loops_only;  // with several day types, only loops that follow the calendar
  };
  static constexpr DomainRule kOrder[] = {
      {ControlDomain::Building, true}, {ControlDomain::Flow, true},
      {ControlDomain::Plant, true},    {ControlDomain::Global, false},
      {ControlDomain::Optical, false}, {ControlDomain::Cfc, false},
  };
  for (const DomainRule& rule : kOrder) {
    ControlLoopSet& c = control_loops(rule.domain);
    for (int loop = 1; loop <= c.loop_count; ++loop) {
      // Here a loop with day types of its own is passed over when several_day_types is set, as its
      // entries do not move with the calendar.
      if (rule.calendar_loops_only && several_day_types != 0 && c.day_types[loop] != 0) continue;
      // ADDCTLD takes the day type by reference and may overwrite it, so each loop gets its own
      // copy of the source.
      int entry = source;
      ADDCTLD(static_cast<int>(rule.domain), loop, entry, action);
    }
  }
}

}  // namespace halv
