// Getters of lists of numbers, words or phrases that may run over several
// lines of a model file.
//
// Items are taken one at a time with EGETWR, EGETWI, EGETW or EGETP (with the
// caller's limits, action letter and description, so their own reports
// appear). When the current line has no more items, the next line of the
// unit is read (comment lines are passed over, an end of file is silent) and
// the list goes on there. A value that the item getter refuses (not a number,
// or out of range with "F") ends the list with a problem report and status 1;
// the following line is then not read, so the file stays where the bad list
// is. An item that cannot be taken from a freshly read line does the same.
//
// EGETWRA, EGETWIA and EGETWIA1K start by reading the next line of the unit
// (STRIPC1K, the end of the file reported); the AG members go on from the
// caller's line after the caller's position, and set the position to 0 on
// every continuation line (it then refers to a line kept inside the member;
// the caller's line is not changed).
//
// Values: the caller's elements, element 1 first (values[0] is element 1);
// elements past the last item taken keep their values. A count larger than the
// elements given is refused with a message and status 1, nothing read.
//
// Status: 0 all items taken; 1 read error or a problem report; 2 end of file
// on a needed line. With a count below 1 only a message is shown and the
// status is not touched.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace halv {

void EGETWRA(int unit, std::span<float> values, int count, float minimum, float maximum,
             std::string_view act, std::string_view description, int& status);
void EGETWIA(int unit, std::span<int> values, int count, int minimum, int maximum,
             std::string_view act, std::string_view description, int& status);
void EGETWIA1K(int unit, std::span<int> values, int count, int minimum, int maximum,
               std::string_view act, std::string_view description, int& status);

// Continuation lines: LSTRIPC (248 characters); EGETAGWRA1K: STRIPC1K.
void EGETAGWIA(std::string_view line, int& pos, int unit, int count, std::span<int> values,
               int minimum, int maximum, std::string_view act, std::string_view description,
               int& status);
void EGETAGWRA(std::string_view line, int& pos, int unit, int count, std::span<float> values,
               float minimum, float maximum, std::string_view act, std::string_view description,
               int& status);
void EGETAGWRA1K(std::string_view line, int& pos, int unit, int count, std::span<float> values,
                 float minimum, float maximum, std::string_view act, std::string_view description,
                 int& status);

// Words (EGETW) and phrases (EGETP), each taken into a 32-character text and
// stored without trailing blanks, cut at element_width (the caller's element
// length).
void EGETAGWSA(std::string_view line, int& pos, int unit, int count, std::span<std::string> texts,
               int element_width, std::string_view act, std::string_view description, int& status);
void EGETAGWPA(std::string_view line, int& pos, int unit, int count, std::span<std::string> texts,
               int element_width, std::string_view act, std::string_view description, int& status);

}  // namespace halv
