// In-place sorts of integers, reals and fixed-length texts (optionally
// carrying a second integer array along with the keys), and a frequency
// distribution of integer data.
//
// The sorts order the first n keys; every exchange of two keys exchanges the
// carried elements at the same positions. Nothing happens when n is below 2
// or the flag is not one of 1, 2 (ascending), -1, -2 (descending); |flag| 2
// carries the second array. n beyond an array's size is a program fault
// (std::out_of_range). Texts compare by character codes, trailing blanks not
// counting.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace halv {

void SORTINT(std::span<int> keys, std::span<int> carried, int n, int flag);
void SORTREAL(std::span<float> keys, std::span<int> carried, int n, int flag);
void SORTSTR(std::span<std::string> texts, int n);
void SORTSTRX(std::span<std::string> texts, std::span<int> carried, int n);

// Counts data[0..n-1] into bins of equal width (1 to 12) between the lowest
// and the highest datum, so that there are fewer bins than max_bins where a
// width of 12 or less allows it. counts and cumulative are resized to the
// number of bins plus one and counted from 1 (element 0 unused). The mode is
// the first bin with the largest count; mode_value (its lower value) is left
// as it was when there are no data. When trace is above 0 the range and the
// table are shown on channel.
void DISTRIB(int trace, int channel, std::span<const int> data, int n, std::vector<int>& counts,
             std::vector<int>& cumulative, int max_bins, int& lowest, int& highest, int& mode_count,
             int& mode_bin, int& mode_value);

}  // namespace halv
