/*
 * Turns a template number into a zone's air-flow and casual gain periods by parsing schedule
 * strings held in constant tables. The number picks a table entry, each day type of the calendar
 * picks one of that entry's schedules, and every period string in it is split into hours and gains
 * and written to the next free place of that day. The period stores carry no zone index, so a call
 * for another zone overwrites them, while the notes and control texts are kept by zone. Malformed
 * table text raises std::logic_error; an unknown number is quietly ignored.
 */
#include "gbxml/usage_templates.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "common/fixed_text.h"
#include "common/free_form.h"
#include "gbxml/usage_template_data.h"
#include "model/model_description.h"
#include "model/operations_stores.h"

namespace halv {

namespace usage {

// Templates 8 to 15, in menu order a to h.
const std::array<UsageTemplate, kTemplatesPerTable> kOfficeTemplates{{
    {"nothing happens in the zone",
     0.0f,
     {{{1, 0, {{{1, "0-24 0/0"}, {2, "0-24 0/0"}, {3, "0-24 0/0"}}}}}},
     "Nothing happens in this zone i.e. no occupants lights "
     "and small power. Initial period of 0-24 hour for each.",
     "It has no infiltration or ventilation from other "
     "zones and no control imposed on air movement."},
    {"cellular office (1 occ)",
     0.5f,
     {{{1,
        1,
        {{{1, "0-8 0/0; 8-9 30/15; 9-12 100/50; 12-13 60/30; 13-16 100/50; 16-18 80/40; 18-24 0/0"},
          {-2, "0-8 0/0; 8-12 7/0; 12-14 5/0; 14-18 7/0; 18-24 1/0"},
          {-3, "0-7 2/0; 7-17 11.7/0; 17-24 3/0"}}}},
       {2,
        2,
        {{{1, "0-8 0/0; 8-9 30/15; 9-12 100/50; 12-24 0/0"},
          {-2, "0-8 0/0; 8-12 7/0; 12-24 5/0"},
          {-3, "0-7 2/0; 7-14 11.7/0; 14-24 2/0"}}}},
       {3, 0, {{{1, "0-24 0/0"}, {-2, "0-24 1/0"}, {-3, "0-24 2/0"}}}}}},
     "Cellular office some diversity single occupant lights "
     "7W/m2 and small power 6W/m2. Reduced hours weekends.",
     kAirNotes05},
    {"open plan office (9 m2/occ)",
     0.5f,
     {{{1,
        1,
        {{{-1,
           "0-8 0/0; 8-9 30/30; 9-12 9/7; 12-13 15/15; 13-16 9/9; 16-18 11.25/11.25; 18-24 0/0"},
          {-2, "0-8 0/0; 8-12 7/0; 12-14 5/0; 14-18 7/0; 18-24 1/0"},
          {-3, "0-7 2/0; 7-17 11.7/0; 17-24 3/0"}}}},
       {2,
        2,
        {{{-1, "0-8 0/0; 8-9 30/30; 9-12 9/9; 12-24 0/0"},
          {-2, "0-8 0/0; 8-12 7/0; 12-24 5/0"},
          {-3, "0-7 2/0; 7-14 11.7/0; 14-24 2/0"}}}},
       {3, 0, {{{-1, "0-24 0/0"}, {-2, "0-24 1/0"}, {-3, "0-24 2/0"}}}}}},
     "Open plan office some diversity for occupant lights "
     "7W/m2 and small power 6W/m2. Reduced hours weekends.",
     kAirNotes05},
    {"office corridor:stair heavy",
     0.5f,
     {{{1,
        1,
        {{{1,
           "0-7 30/15; 7-8 200/100; 8-9 300/150; 9-12 100/50; 12-14 200/100; 14-17 150/80; "
           "17-18 350/170; 18-21 70/35; 21-24 30/15"},
          {-2, "0-7 1/0; 7-21 8/0; 21-24 1/0"},
          {-3, "0-7 0/0; 7-8 3/0; 8-24 0/0"}}}},
       {2,
        2,
        {{{1, "0-7 30/15; 7-8 100/50; 8-9 200/100; 9-12 80/40; 12-14 100/50; 14-24 30/15"},
          {-2, "0-8 1/0; 8-12 7/0; 12-24 5/0"},
          {-3, "0-7 0/0; 7-14 1/0; 14-24 0/0"}}}},
       {3, 0, {{{1, "0-24 6/3"}, {-2, "0-24 1/0"}, {-3, "0-24 1/0"}}}}}},
     "Office corridor diversity 0-3 people, lights emergency & "
     "7W/m2 and brief small power 2W/m2. Reduced hours weekends.",
     kAirNotes05},
    {"office corridor:stair lite",
     0.5f,
     {{{1,
        1,
        {{{1,
           "0-7 32/20; 7-8 75/45; 8-9 166/91; 9-12 75/45; 12-14 166/91; 14-17 32/20; "
           "17-18 166/91; 18-21 32/20; 21-24 16/11.6"},
          {-2, "0-7 1/0; 7-21 8/0; 21-24 1/0"},
          {-3, "0-7 0/0; 7-8 3/0; 8-24 0/0"}}}},
       {2,
        2,
        {{{1, "0-7 32/20; 7-8 75/45; 8-9 166/91; 9-12 75/45; 12-14 100/50; 14-24 32/11.6"},
          {-2, "0-8 1/0; 8-12 7/0; 12-24 5/0"},
          {-3, "0-7 0/0; 7-14 1/0; 14-24 0/0"}}}},
       {3, 0, {{{1, "0-24 8/4"}, {-2, "0-24 1/0"}, {-3, "0-24 1/0"}}}}}},
     "Office corridor with transient occupancy (1 2 & 2.5 minutes)"
     " 50 20 10 & 5 people per hour e.g. 50per @1m=83Wsen & 50Wlat"
     " lights emergency & 7W/m2 and brief small power 2W/m2. "
     "Reduced hours @ weekends.",
     kAirNotes05},
    {"meeting room (3-6 occ)",
     0.5f,
     {{{1,
        1,
        {{{1,
           "0-7 0/0; 7-8 50/25; 8-10 500/250; 10-11 100/50; 11-13 600/300; 13-14 0/0; "
           "14-16 500/250; 16-18 300/150; 18-24 0/0"},
          {-2, "0-8 0/0; 8-10 7/0; 10-11 2/0; 11-13 7/0; 13-18 6/0; 18-24 1/0"},
          {-3,
           "0-8 1/0; 8-10 11.7/0; 10-11 0/0; 11-12 11.7/0; 12-15 0/0; 15-17 11.7/0; 17-24 3/0"}}}},
       {2, 0, {{{1, "0-24 0/0"}, {-2, "0-24 1/0"}, {-3, "0-24 0/0"}}}}}},
     "Meeting room max 6 with diversity, lights emergency & "
     "7W/m2 with occassional projector use. Weekdays only.",
     kAirNotes05},
    {"office WC (5-10 uses/hr)",
     0.5f,
     {{{1,
        1,
        {{{1, "0-8 10/10; 8-9 66/40; 9-12 42/30; 12-14 66/40; 14-18 42/30; 18-24 10/10"},
          {-2, "0-7 1/0; 7-21 8/0; 21-24 1/0"},
          {3, "0-8 2/2; 8-9 95/90; 9-12 72/70; 12-14 95/90; 14-18 72/70; 18-24 10/10"}}}},
       {2,
        2,
        {{{1, "0-8 10/10; 8-9 100/60; 9-12 42/30; 12-24 10/10"},
          {-2, "0-8 1/0; 8-12 7/0; 12-24 5/0"},
          {3, "0-8 10/10; 8-12 72/70; 12-24 5/5"}}}},
       {3, 0, {{{1, "0-24 6/3"}, {-2, "0-24 1/0"}, {3, "0-24 10/10"}}}}}},
     "Office WC with peaks during office hours. Assumes 5min "
     "visits 10/hour peak 5/hour normal with hand dryer.",
     kAirNotes05},
    {"ceiling void recessed ltng",
     0.2f,
     {{{1, 1, {{{1, "0-24 0/10"}, {-2, "0-8 1/0; 8-21 4/0; 21-24 1/0"}, {-3, "0-24 1/0"}}}},
       {2, 2, {{{1, "0-24 0/0"}, {-2, "0-8 1/0; 8-13 3.5/0; 13-24 1/0"}, {-3, "0-24 1/0"}}}},
       {3, 0, {{{1, "0-24 0.5/0.5"}, {-2, "0-24 1/0"}, {-3, "0-24 1/1"}}}}}},
     "Ceiling void with heat gains from recessed lighting "
     "from below 38% of 8W/m2 equipment 1W/m2.",
     kAirNotes02,
     0.8f},
}};

}  // namespace usage

namespace {

using usage::DaySchedule;
using usage::SlotPeriods;
using usage::UsageTemplate;

// Slot numbers without their sign. The third gain type has no constant here and falls to the
// default branch where types are told apart.
constexpr int kOccupants = 1;
constexpr int kLights = 2;
constexpr int kAllDay = 24;

// Maps the number to an offset from the first template, whose lower half lies in one table and
// upper half in the other. Number 9 gives offset 1, entry 1 of the office table; number 18 gives
// offset 10, entry 10 % 8 = 2 of the dwelling table. Null for a number out of range, which callers
// must test for.
const UsageTemplate* template_of(int number) {
  if (number < kFirstUsageTemplate || number > kLastUsageTemplate) return nullptr;
  const int i = number - kFirstUsageTemplate;
  const auto& table =
      i < usage::kTemplatesPerTable ? usage::kOfficeTemplates : usage::kDwellingTemplates;
  return &table[static_cast<std::size_t>(i % usage::kTemplatesPerTable)];
}

// The first entry whose range holds the day type wins, so an open-ended entry has to come after
// the narrower ones. With the cellular office, day type 2 takes the second entry and day type 5
// the third, which starts at 3 and has no end. Null when no entry covers the day.
const DaySchedule* schedule_for(const UsageTemplate& t, int day_type) {
  for (const DaySchedule& d : t.days) {
    // Entries a template leaves out are value-initialised, so first is 0 and marks the end of
    // those in use.
    if (d.first == 0) break;
    if (day_type >= d.first && (d.last == 0 || day_type <= d.last)) return &d;
  }
  return nullptr;
}

// The sign of the slot chooses the unit: 1 is in watts, -1 is floor area per person, -2 and -3 are
// per square metre. Slot 0 must be skipped before this is called.
int unit_code(int slot) {
  if (slot > 0) return kGainWatts;
  return slot == -kOccupants ? kGainAreaPerPerson : kGainPerArea;
}

// The unit plays no part here, so the sign is dropped: 2 and -2 both take the template's own
// lights value, 0.3 unless its table entry sets another, as the ceiling void does with 0.8.
float radiant_fraction(const UsageTemplate& t, int slot) {
  switch (std::abs(slot)) {
    case kOccupants:
      return 0.6f;
    case kLights:
      return t.lights_radiant;
    default:
      return 0.4f;
  }
}

// The text comes from the program's own tables, so a value that cannot be read is a programming
// error and is thrown rather than reported through a status.
float number(std::string_view text) {
  double v = 0.0;
  if (!free_form_real(text, v)) throw std::logic_error("usage template value " + std::string(text));
  return static_cast<float>(v);
}

// Any fraction is dropped towards zero, so the tables can hold whole hours only.
int whole(std::string_view text) { return static_cast<int>(number(text)); }

// One period "start-end sensible/latent" of a template table.
CasualGainPeriod period_of(std::string_view text) {
  // Pieces after the first begin with the space that follows ';'. Left in place, it would be found
  // as the blank that parts the hours from the gains.
  text = trim(text);
  const std::size_t dash = text.find('-');
  const std::size_t blank = text.find(' ');
  const std::size_t slash = text.find('/');
  if (dash == std::string_view::npos || blank == std::string_view::npos ||
      slash == std::string_view::npos) {
    throw std::logic_error("usage template period " + std::string(text));
  }
  // In "8-9 30/15" the dash is at 1, the blank at 3 and the slash at 6, which gives start 8, end
  // 9, sensible 30 and latent 15.
  CasualGainPeriod p;
  p.start = whole(text.substr(0, dash));
  p.end = whole(text.substr(dash + 1, blank - dash - 1));
  p.sensible = number(text.substr(blank + 1, slash - blank - 1));
  p.latent = number(text.substr(slash + 1));
  return p;
}

// Fills day type d's casual gains from its schedule; returns the count.
int fill_gains(const UsageTemplate& t, const DaySchedule& schedule, int d) {
  // k runs on across the slots, so one day's periods are numbered without gaps. The cellular
  // office on day type 1 has 7, 5 and 3 periods: occupants take 1 to 7, lights 8 to 12, small
  // power 13 to 15. The caller must store the returned count.
  int k = 0;
  for (const SlotPeriods& slot : schedule.slots) {
    if (slot.slot == 0) continue;
    std::string_view rest = slot.periods;
    while (!rest.empty()) {
      const std::size_t end = rest.find(';');
      // For the last piece end is npos, and substr then takes all that remains.
      const CasualGainPeriod read = period_of(rest.substr(0, end));
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
      CasualGainPeriod& p = CasualGainPeriods.period(d, ++k);
      // The sign is kept in the stored gain type, in step with the unit code set from it.
      p.gain_type = slot.slot;
      p.unit_code = unit_code(slot.slot);
      p.start = read.start;
      p.end = read.end;
      p.sensible = read.sensible;
      p.latent = read.latent;
      p.radiant_fraction = radiant_fraction(t, slot.slot);
      // The two fractions always add up to 1, so a radiant 0.3 leaves 0.7 convective.
      p.convective_fraction = 1.0f - p.radiant_fraction;
    }
  }
  return k;
}

}  // namespace

// The view refers to the constant tables and owns no text.
std::string_view usage_template_text(int number) {
  const UsageTemplate* t = template_of(number);
  return t == nullptr ? std::string_view() : t->menu_text;
}

void initcaspattern(int zone, int number, int& /*status*/) {
  const UsageTemplate* t = template_of(number);
  // Leaves before anything is written, so an unknown number keeps the stores as they were.
  if (t == nullptr) return;
  const int n = CalendarDayTypes.count;
  for (int d = 1; d <= n; ++d) {
    // These texts depend on the zone and not on d, so each day type writes the same ones again.
    for (int i = 1; i <= kControlDescriptions; ++i) {
      ZoneOperationsTexts.control_description(zone, i) = "no control of air flow";
    }
    AirFlowPeriods.count[d] = 1;
    AirFlowPeriod& air = AirFlowPeriods.period(d, 1);
    // Resets the whole period first, so that fields not set below hold their defaults and nothing
    // from a zone handled earlier.
    air = AirFlowPeriod{};
    air.start = 0;
    air.end = kAllDay;
    air.infiltration = t->infiltration;
    const DaySchedule* schedule = schedule_for(*t, d);
    // A day type the template does not cover gets a count of 0, which also discards periods left
    // from an earlier zone.
    CasualGainPeriods.count[d] = schedule == nullptr ? 0 : fill_gains(*t, *schedule, d);
  }
  ZoneOperationsTexts.casual_notes[zone] = cut(t->casual_notes, kOperationsNotesWidth);
  ZoneOperationsTexts.air_notes[zone] = cut(t->air_notes, kOperationsNotesWidth);
}

}  // namespace halv
