// Period and time prompts: ask for a period within a year (start and end
// dates) or for one day and time of day, in the calendar of 365 days without
// leap years. Each routine asks until it has answers it accepts; a refused
// value is reported and the question is put again.
#pragma once

#include <string_view>

namespace halv {

// Asks for a period. mode 0: days of the year; 1 or 2: day and month; any
// other mode returns at once without asking. With year flag not 0 the years
// are asked too (1900 to 2100); then, in the day-and-month modes, the end day
// counts on from the start year (day in the end year + 365 per year between).
// ier: 0 on return.
void ASKPERIOD(std::string_view prompt, int& ifday, int& ilday, int& ifyear, int& ilyear, int mode,
               int iyflag, int& ier);
// ASKPERIOD without years.
void ASKPERNY(std::string_view prompt, int& ifday, int& ilday, int mode, int& ier);
// ASKPERIOD with years.
void ASKPERY(std::string_view prompt, int& ifday, int& ilday, int& ifyear, int& ilyear, int mode,
             int& ier);

// Asks for a day (mode 0: day of year; else day of month and month) and a time
// of day in hours (0 to 24). month, day, doy and time are in and out;
// timestep receives the number of the time step of the day (1 to 24 * nsteps,
// steps counted by their end) that holds the time.
void ASKDOYTIME(int mode, int nsteps, int& month, int& day, int& doy, float& time, int& timestep,
                int& ier);

}  // namespace halv
