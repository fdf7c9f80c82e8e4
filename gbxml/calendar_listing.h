// The model calendar listed month by month, two months side by side, with
// the weekdays of the calendar's year.
#pragma once

#include <string_view>

namespace halv {

// Lists months first_month to first_month + months - 1 (1..12) of the
// calendar. form "t": a text calendar on channel, each line through edisp;
// "g": the same calendar as drawing records of the graphic box, every day
// in the colour of its day type, then the calendar's name and one legend
// line per day type (this build draws no graphic box, so only the drawing
// records are made). Any other form does nothing. A year outside the years
// whose weekdays are known (1600 to 2099) is refused with a message;
// months outside the year are not listed.
void CALLIST(int channel, std::string_view form, int year, int first_month, int months);

}  // namespace halv
