/*
 * Prints the performance-indicator definition in IpvDefinition as lines of text on a channel.
 * IPVLIST turns its letter into calls of general_part, metric_sets and demand_sets, and
 * general_part goes on through assessment_rows, model_seasons and multipliers. The table flag,
 * taken once from ReportTraceFlag, is handed down so that the parts agree on one layout. The
 * definition is only read; loops over images, display days and sets stop at the size of their
 * store even when the stored count is larger. Status travels by reference down to the zone lists,
 * the one place where it can change.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "common/common_stores.h"
#include "common/dates.h"
#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "model/model_description.h"
#include "model/sidefiles_stores.h"
#include "sidefiles/hooks.h"
#include "sidefiles/ipv_definition.h"

namespace halv {

namespace {

// STDATE fills three forms of a day of the year; this one hands back the second, for the year in
// SimulationOptions, and drops the others.
std::string long_date(int doy) {
  std::string short_date, named, numeric;
  STDATE(SimulationOptions.year, doy, short_date, named, numeric);
  return named;
}

// Takes the first of the three STDATE forms, which model_seasons sets side by side in its columns.
std::string short_date(int doy) {
  std::string short_text, named, numeric;
  STDATE(SimulationOptions.year, doy, short_text, named, numeric);
  return short_text;
}

std::string trimmed(std::string_view s) { return std::string(trim_right(s)); }

// A text padded to at least width characters.
std::string at_least(std::string_view s, std::size_t width) {
  // Trailing blanks are dropped before the width is measured. A text longer than width comes back
  // whole, so it moves the later columns of its row instead of losing letters.
  const std::string t = trimmed(s);
  return t.size() >= width ? t : pad(t, width);
}

// The zone-name text of a set (only indices of the zone store are listed).
std::string zone_text(int count, const Array1<int, kMaxZones>& zones, int& status) {
  // Indices outside 1..kMaxZones are left out before the zone names are looked up. The line can
  // therefore name fewer zones than the count printed beside it: with count 3 and indices 4, 0, 7
  // only 4 and 7 are passed on.
  std::vector<int> listed;
  for (int i = 1; i <= std::min(count, kMaxZones); ++i) {
    if (zones[i] >= 1 && zones[i] <= kMaxZones) listed.push_back(zones[i]);
  }
  std::string text;
  int length = 0;
  // The composer is called for an empty list too, and its text is used whatever status it sets;
  // the caller of IPVLIST learns of an overflow through status alone.
  ZARLIST(static_cast<int>(listed.size()), listed, '-', text, length, status);
  return text;
}

// The zone-name text from its seventh character to its last non-blank one.
std::string zone_text_tail(const std::string& text) {
  // Cuts off the leading "Zones:" for table rows, whose heading already says it: "Zones: a bb"
  // becomes " a bb". A text of six characters or fewer gives an empty one.
  return text.size() > 6 ? trimmed(text.substr(6)) : "";
}

// One row label in two widths. The table form carries one or two more blanks, so that the figures
// after it fall under the ruled headings.
struct PeriodLabels {
  const char* plain;
  const char* table;
};

// Only the counts 0, 1, 3 and 5 have a layout. Zero says that nothing is defined, and another
// count, such as 2 or 4, prints no rows at all.
void assessment_rows(int channel, bool table) {
  const IpvDefinitionType& d = IpvDefinition;
  static constexpr PeriodLabels kAnnual[] = {{"annual ", "annual  "}};
  static constexpr PeriodLabels kThree[] = {
      {"winter ", "winter  "}, {"trans  ", "trans   "}, {"summer ", "summer  "}};
  static constexpr PeriodLabels kFive[] = {{"1st win ", "1st win  "},
                                           {"spring  ", "spring   "},
                                           {"summer  ", "summer   "},
                                           {"autumn  ", "autumn   "},
                                           {"2nd win ", "2nd win  "}};
  const PeriodLabels* labels = nullptr;
  int rows = 0;
  switch (d.assessment_count) {
    case 0:
      edisp(channel, "Simulations not yet defined.");
      return;
    case 1:
      labels = kAnnual;
      rows = 1;
      break;
    case 3:
      labels = kThree;
      rows = 3;
      break;
    case 5:
      labels = kFive;
      rows = 5;
      break;
    default:
      return;
  }
  // The store counts periods from 1 and the label arrays from 0, hence labels[i - 1]. rows equals
  // assessment_count here, so the labels and the periods stay in step.
  for (int i = 1; i <= rows; ++i) {
    const std::string spacer = !table ? " " : (rows == 1 ? "      " : "     ");
    // Both end days belong to the period, so one is added to the difference: days 11 to 17 give 7.
    edisp(channel, std::string(table ? labels[i - 1].table : labels[i - 1].plain) +
                       long_date(d.period_start[i]) + " to " + long_date(d.period_finish[i]) +
                       fmt_I(d.period_finish[i] - d.period_start[i] + 1, 4) + spacer +
                       pad(d.period_description[i], kIpvPeriodWidth));
  }
}

// These dates come from the model's SeasonDefinitions and not from the performance-indicator
// definition, so they can differ from the assessment periods listed just before them.
void model_seasons(int channel, bool table) {
  const SeasonDefinitionsType& s = SeasonDefinitions;
  if (table) {
    edisppad(channel, "Seasons (as found in climatelist)  ");
    edisp(channel, " ");
    edisp(channel, "         winter  spring  summer  autumn  winter");
    edisp(channel, "-------  ------- ------  ------  ------  ------");
  } else {
    edisp(channel, "Seasons (as found in climatelist file):");
    edisp(channel, "         winter  spring  summer  autumn  winter");
  }
  // The columns follow the calendar, from the winter at the start of the year to the one at its
  // end. The array names the season for each column, so the order of the season store does not
  // matter here.
  static constexpr int kOrder[] = {kEarlyWinterSeason, kSpringSeason, kSummerSeason, kAutumnSeason,
                                   kLateWinterSeason};
  std::string start = "  start  ";
  std::string finish = "  finish ";
  std::string days = "  days   ";
  for (int k = 0; k < 5; ++k) {
    // A season constant points at the start day, and the entry right after it holds the finish
    // day.
    const int first = s.season[kOrder[k]];
    const int last = s.season[kOrder[k] + 1];
    start += (k == 0 ? "" : " ") + short_date(first);
    finish += (k == 0 ? "" : " ") + short_date(last);
    // Counts both end days, as the assessment rows do: days 60 to 90 give 31. The first figure
    // takes 4 columns and a blank and the later ones 8, to stay below the dates.
    days += k == 0 ? fmt_I(last - first + 1, 4) + " " : fmt_I(last - first + 1, 8);
  }
  edisp(channel, start);
  edisp(channel, finish);
  edisp(channel, days);
  edisp(channel, " ");
}

// One row for each end use, with as many columns as there are assessments. With three of them the
// transition column is season 2, the slot in which the reader stores both "*spr" and "*trn".
// Counts other than 1, 3 and 5 print nothing.
void multipliers(int channel, bool table) {
  const IpvDefinitionType& d = IpvDefinition;
  int seasons = 0;
  switch (d.assessment_count) {
    case 1:
      seasons = 1;
      if (table) {
        edisp(channel, "Ratios between assessments & all seasons");
        edisp(channel, " ");
        edisp(channel, "-------------  ---------  ");
      } else {
        edisp(channel, "Ratios between assessments & all seasons:");
      }
      break;
    case 3:
      seasons = 3;
      if (table) {
        edisp(channel, "Ratios between assessments");
        edisp(channel, " ");
        edisp(channel, "              winter  transition  summer");
        edisp(channel, "------------  ------  ----------  ------");
      } else {
        edisp(channel, "Ratios between assessments and winter transition summer:");
      }
      break;
    case 5:
      seasons = 5;
      if (table) {
        edisp(channel, "Ratios for:   winter  spring summer autumn winter ");
        edisp(channel, "------------  ------- ------ ------ ------ -------");
      } else {
        edisp(channel, " Ratios for:  winter spring summer autumn winter");
      }
      break;
    default:
      return;
  }
  static constexpr PeriodLabels kUses[kIpvEndUses] = {
      {" heating    ", " heating      "}, {" cooling    ", " cooling      "},
      {" lighting   ", " lighting     "}, {" small power", " small power  "},
      {" fans&pumps ", " fans&pumps   "}, {" DHW        ", " DHW          "}};
  for (int use = 1; use <= kIpvEndUses; ++use) {
    // The three-season rows are 8 columns wide in the table, and so is the
    // fans row of the plain layout.
    const int width = seasons == 3 && (table || use == kIpvFans) ? 8 : 7;
    std::string row = table ? kUses[use - 1].table : kUses[use - 1].plain;
    // The end use is the first index of multiplier and the season the second. The labels in kUses
    // are taken by end-use number, so their order has to follow the end-use constants.
    for (int s = 1; s <= seasons; ++s) row += fmt_F(d.multiplier(use, s), width, 2);
    edisp(channel, row);
  }
}

void general_part(int channel, bool table) {
  const IpvDefinitionType& d = IpvDefinition;
  if (table) {
    edisppad(channel, "Title " + pad(d.title, kIpvTitleWidth));
    edisp(channel, "synopsis ");
    edisp248(channel, d.synopsis, 120);
    edisppad(channel, "Images  " + fmt_I(d.image_count, 3));
  } else {
    edisp(channel, " Title :" + pad(d.title, kIpvTitleWidth));
    edisp(channel, "synopsis:");
    edisp248(channel, d.synopsis, 80);
    edisp(channel, "Images    : " + fmt_I(d.image_count, 3));
  }
  // The count printed above is the stored one, while this loop stops at the store's limit.
  for (int i = 1; i <= std::min(d.image_count, kMaxIpvImages); ++i) {
    edisp(channel, pad(d.image[i], kFileNameWidth));
  }
  edisp(channel, " ");
  if (table) {
    edisppad(channel, "Simulations to be undertaken  ");
    edisp(channel, " ");
    edisp(channel, "name    simulations                days  descripion");
    edisp(channel, "------  -------------------------  ----  ----------");
  } else {
    edisp(channel, "Simulations to be undertaken:");
    edisp(channel,
          "____simulations (" + fmt_I(d.assessment_count, 2) + ")____________days descrip___");
  }
  assessment_rows(channel, table);
  // With no display days the separating blank line is left out as well.
  if (d.display_count > 0) {
    edisp(channel, " ");
    for (int i = 1; i <= std::min(d.display_count, kMaxIpvDisplayDays); ++i) {
      edisp(channel, "display day " + long_date(d.display_day[i]) + ".");
    }
  }
  edisp(channel, " ");
  model_seasons(channel, table);
  multipliers(channel, table);
}

// Without metrics a single line is printed and the headings are skipped.
void metric_sets(int channel, bool table, int& status) {
  const IpvDefinitionType& d = IpvDefinition;
  if (d.metric_count < 1) {
    edisp(channel, "No metrics have been defined.");
    return;
  }
  edisp(channel, " ");
  if (table) {
    edisp(channel,
          "ID  Metric                zones  area    scale weight type      name          zones");
    edisp(channel,
          "--  --------------------  -----  ------  ----- ------ --------- ------------  "
          "------------------------");
  } else {
    edisp(channel, "Metric                    zones area scaling weight  type name");
  }
  for (int i = 1; i <= std::min(d.metric_count, kMaxIpvMetrics); ++i) {
    const IpvMetricSet& m = d.metric[i];
    // Composed before the layout is chosen because both need it: the table puts the names at the
    // end of the row, the plain layout on lines of their own.
    const std::string zones = zone_text(m.zone_count, m.zones, status);
    if (table) {
      // The zone names come last, so when a row outgrows kFeedbackLongWidth it is they that lose
      // their end, and the figures survive.
      edisp(channel,
            cut(fmt_I(i, 2) + "  " + pad(m.title, kIpvMetricTitleWidth) + " " +
                    fmt_I(m.zone_count, 5) + fmt_F(m.floor_area, 9, 2) + fmt_F(m.scaling, 7, 2) +
                    fmt_F(m.weighting, 7, 2) + "  " + at_least(m.type, 8) + "  " +
                    at_least(m.name, 10) + "  " + zone_text_tail(zones),
                kFeedbackLongWidth));
    } else {
      // Titles are trimmed here, so the figures do not line up from row to row; the factors show
      // three decimals against two in the table.
      edisp(channel, fmt_I(i, 2) + " " + trimmed(m.title) + " " + fmt_I(m.zone_count, 4) +
                         fmt_F(m.floor_area, 8, 2) + fmt_F(m.scaling, 6, 3) +
                         fmt_F(m.weighting, 6, 3) + " " + trimmed(m.type) + " " + trimmed(m.name));
      edisp248(channel, zones, 100);
    }
  }
}

void demand_sets(int channel, bool table, int& status) {
  const IpvDefinitionType& d = IpvDefinition;
  // Unlike metric_sets, this does not return when there are no sets, because the dispersed demands
  // below are listed in either case.
  if (d.demand_count < 1) {
    edisp(channel, "No demand sets have been defined.");
  } else {
    edisp(channel, " ");
    if (table) {
      edisp(channel, " ");
      edisp(channel, "ID Name          Zones  Area     Scale   Notes   ");
      edisp(channel, "-- ------------  ------ -------  ------  --------");
    } else {
      edisp(channel, "Demand set,  nb zones, floor area, scaling factor");
    }
    for (int i = 1; i <= std::min(d.demand_count, kMaxIpvDemandSets); ++i) {
      const IpvDemandSet& e = d.demand[i];
      const std::string zones = zone_text(e.zone_count, e.zones, status);
      const std::string head = fmt_I(i, 2) + " " + pad(e.description, kIpvSetWordWidth);
      if (table) {
        edisp(channel, head + fmt_I(e.zone_count, 8) + fmt_F(e.floor_area, 8, 2) +
                           fmt_F(e.scaling, 8, 3) + "  " + zone_text_tail(zones));
      } else {
        edisp(channel,
              head + fmt_I(e.zone_count, 4) + fmt_F(e.floor_area, 8, 2) + fmt_F(e.scaling, 6, 3));
        edisp248(channel, zones, 100);
      }
    }
  }
  edisp(channel, " ");
  static constexpr const char* kDispersed[kIpvDispersedDemands] = {
      "Dispersed occupant demands included.",    "Dispersed lighting demands included.",
      "Dispersed small power demands included.", "Dispersed fan demands included.",
      "Dispersed pump demands included.",        "Dispersed lift demands included.",
      "Dispersed DHW demands included."};
  // A demand is named only when its flag is exactly 1. The texts stand in the order of the flags
  // in the store, which is also the order of kDispersedLabels in the reader.
  for (int i = 1; i <= kIpvDispersedDemands; ++i) {
    if (d.dispersed[i] == 1) edisp(channel, kDispersed[i - 1]);
  }
}

}  // namespace

void IPVLIST(int channel, std::string_view what, int& status) {
  // An empty text counts as a blank and lists nothing. The letters are compared in lower case
  // only, so "A" lists nothing either.
  const char letter = what.empty() ? ' ' : what.front();
  const bool table = ReportTraceFlag.flag != 0;
  if (letter == 'a') general_part(channel, table);
  if (letter == 'a' || letter == 'm') metric_sets(channel, table, status);
  if (letter == 'a' || letter == 'd') demand_sets(channel, table, status);
}

}  // namespace halv
