// The standard calendar of a new model and the calendar listing, whose
// weekdays are compared with those of the system's own calendar program.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "gbxml/calendar_listing.h"
#include "gbxml/calendar_manager.h"
#include "model/model_description.h"
#include "halv_test.h"

namespace halv {
namespace {

class CalendarListing : public test::HalvTest {
 protected:
  std::vector<std::string> listing(int year, int first, int months) {
    term.clear_output();
    CALLIST(6, "t", year, first, months);
    std::vector<std::string> lines;
    std::istringstream in(term.output());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

struct Place {
  int row;
  int weekday;  // 0 Monday .. 6 Sunday
  bool operator==(const Place&) const = default;
};

// Where each day of a month stands in our listing of that month alone.
std::map<int, Place> places_in_listing(const std::vector<std::string>& lines) {
  std::map<int, Place> places;
  for (int row = 0; row < 6; ++row) {
    const std::string& line = lines[static_cast<std::size_t>(3 + row)];
    for (int w = 0; w < 7; ++w) {
      const std::string cell = line.size() > static_cast<std::size_t>(3 * w)
                                   ? line.substr(static_cast<std::size_t>(3 * w), 3)
                                   : "";
      const int day = std::atoi(cell.c_str());
      if (day > 0) places[day] = {row, w};
    }
  }
  return places;
}

// The same from the system's calendar with Monday first: "ncal -M -b", or
// "cal -m" where cal is the one that takes -m for Monday.
std::string system_calendar(int month, int year) {
  const std::string m = std::to_string(month);
  const std::string y = std::to_string(year);
  for (const std::string& command : {"ncal -M -b " + m + " " + y, "cal -m " + m + " " + y}) {
    std::FILE* p = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (p == nullptr) continue;
    std::string text;
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), p) != nullptr)
      text += buffer.data();
    const int rc = ::pclose(p);
    if (rc == 0 && text.find("Mo Tu We Th Fr Sa Su") != std::string::npos) return text;
  }
  return {};
}

std::map<int, Place> places_in_system_calendar(const std::string& text, int days) {
  std::istringstream in(text);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::map<int, Place> places;
  for (std::size_t row = 2; row < lines.size(); ++row) {
    for (int w = 0; w < 7; ++w) {
      const std::size_t at = static_cast<std::size_t>(3 * w);
      if (lines[row].size() <= at) continue;
      const int day = std::atoi(lines[row].substr(at, 2).c_str());
      if (day > 0 && day <= days) places[day] = {static_cast<int>(row) - 2, w};
    }
  }
  return places;
}

TEST_F(CalendarListing, WeekdaysAgreeWithTheSystemCalendar) {
  if (system_calendar(1, 2024).empty())
    GTEST_SKIP() << "no calendar program with Monday first (ncal or cal -m)";
  constexpr std::array<int, 12> kLength{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int year : {1900, 2016, 2024, 2099}) {
    for (int month = 1; month <= 12; ++month) {
      SCOPED_TRACE(std::to_string(month) + "/" + std::to_string(year));
      const std::map<int, Place> ours = places_in_listing(listing(year, month, 1));
      EXPECT_EQ(ours.size(),
                static_cast<std::size_t>(kLength[static_cast<std::size_t>(month - 1)]));
      EXPECT_EQ(ours, places_in_system_calendar(system_calendar(month, year),
                                                kLength[static_cast<std::size_t>(month - 1)]));
    }
  }
}

// January to March 2024: a pair of months side by side, then March alone.
TEST_F(CalendarListing, LayoutOfPairsAndASingleMonth) {
  const std::vector<std::string> lines = listing(2024, 1, 3);
  ASSERT_EQ(lines.size(), 1u + 8u + 8u);
  EXPECT_EQ(lines[0], std::string(20, ' ') + "2024");
  EXPECT_EQ(lines[1], "        January" + std::string(19, ' ') + "February");
  EXPECT_EQ(lines[2], " Mo Tu We Th Fr Sa Su  Mo Tu We Th Fr Sa Su");
  EXPECT_EQ(lines[3], "  1  2  3  4  5  6  7            1  2  3  4");
  EXPECT_EQ(lines[7], " 29 30 31              26 27 28");  // no 29 February
  EXPECT_EQ(lines[8], " ");                                // a week row without days
  EXPECT_EQ(lines[9], "        March");
  EXPECT_EQ(lines[10], " Mo Tu We Th Fr Sa Su");
  EXPECT_EQ(lines[11], "              1  2  3");

  // A whole year: six pairs; no months: the year line only.
  EXPECT_EQ(listing(2024, 1, 12).size(), 1u + 6u * 8u);
  EXPECT_EQ(listing(2024, 1, 0).size(), 1u);
  // A year whose weekdays are not known is refused; other forms list nothing.
  EXPECT_EQ(listing(1599, 1, 3).size(), 1u);
  EXPECT_NE(term.output().find("cannot be listed"), std::string::npos);
  term.clear_output();
  CALLIST(6, "x", 2024, 1, 3);
  EXPECT_TRUE(term.output().empty());
}

TEST_F(CalendarListing, StandardCalendarFollowsTheRealWeekdays) {
  struct Case {
    int year;
    std::array<int, 4> days;  // weekdays, Saturdays, Sundays, holidays
  };
  for (const Case& c : {Case{2016, {259, 53, 52, 1}}, Case{2024, {260, 52, 52, 1}}}) {
    SimulationOptions.year = c.year;
    int status = -1;
    standard_calendar(status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(CalendarNames.name, "standard weekday Sat Sun hol");
    ASSERT_EQ(CalendarDayTypes.count, 4);
    for (int t = 1; t <= 4; ++t)
      EXPECT_EQ(CalendarDayTypes.days[t], c.days[static_cast<std::size_t>(t - 1)]) << c.year;
    EXPECT_EQ(CalendarDayTypes.day_type[1], 4);
  }
  // 2024: 6 January is a Saturday; 28 February a Wednesday, 1 March a Friday.
  EXPECT_EQ(CalendarDayTypes.day_type[6], 2);
  EXPECT_EQ(CalendarDayTypes.day_type[59], 1);
  EXPECT_EQ(CalendarDayTypes.day_type[60], 1);
  EXPECT_EQ(CalendarDayTypes.day_type[62], 3);
  EXPECT_EQ(CalendarNames.tag[3], "sunday");
  EXPECT_EQ(CalendarNames.day_name[2], "Saturdays (all year)");
  EXPECT_EQ(CalendarNames.tag[10], "-");

  // A year without known weekdays leaves the calendar as it was.
  const CalendarDayTypesType before = CalendarDayTypes;
  SimulationOptions.year = 2100;
  int status = 0;
  standard_calendar(status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(CalendarDayTypes.day_type, before.day_type);
  EXPECT_NE(term.output().find("weekdays are known for the years 1600 to 2099"), std::string::npos);
}

}  // namespace
}  // namespace halv
