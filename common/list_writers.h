// List writers: a run of array elements as one text line, items separated by
// a delimiter, for model file writers and reports.
//
// Common arguments:
//   first, last  the element indices to list, counted from 1 (array[0] is
//                element 1); an index outside the array is a program fault
//                (std::out_of_range).
//   delimiter    'T' a tab, 'S' a blank, 'C' a comma; any other letter
//                writes nothing between items, leaving the blank of the
//                delimiter's place, so the items come out blank-separated.
//   text, width  the result and the room for it (the caller's field width,
//                at least the item width plus 2; callers give 80 or more).
//                text holds exactly the `length` characters the caller is to
//                use (trailing blanks included where they count).
//   length       the number of characters of the text to use.
//   next         0 when every item was written; otherwise the index of the
//                last item written, so the caller goes on from next + 1. A
//                stop leaves the delimiter after the last item written, and
//                length then covers it and one blank after it.
//                kListTextTooShort when not even the first item fits into an
//                empty text (length 0): the text is too short for one item.
//
// Number items are the texts of common/number_text.h without blanks; text
// items keep their leading blanks and lose their trailing ones, a blank
// element becoming one blank, cut to 32, 24 or 48 characters. A number whose
// writer fails (its message shown) leaves an empty place in the list.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "common/arrays.h"

namespace halv {

inline constexpr int kListTextTooShort = -1;

void RLIST16(int first, int last, std::span<const float> array, char delimiter, std::string& text,
             int width, int& length, int& next);
void RLIST12(int first, int last, std::span<const float> array, char delimiter, std::string& text,
             int width, int& length, int& next);
void RLIST10(int first, int last, std::span<const float> array, char delimiter, std::string& text,
             int width, int& length, int& next);
void RLISTE(int first, int last, std::span<const float> array, char delimiter, std::string& text,
            int width, int& length, int& next);
void ILIST(int first, int last, std::span<const int> array, char delimiter, std::string& text,
           int width, int& length, int& next);
void SLIST32(int first, int last, std::span<const std::string> array, char delimiter,
             std::string& text, int width, int& length, int& next);
void SLIST48(int first, int last, std::span<const std::string> array, char delimiter,
             std::string& text, int width, int& length, int& next);

// Rows first..last of one column of a two-dimensional array of texts, as
// SLIST32 with items cut to 24 characters.
void slist24_column(int first, int last, std::span<const std::string> column_items, char delimiter,
                    std::string& text, int width, int& length, int& next);
template <int N, int M>
void SLIST24(int first, int last, const Array2<std::string, N, M>& array, int column,
             char delimiter, std::string& text, int width, int& length, int& next) {
  std::vector<std::string> items;  // rows 1..last of the column
  for (int row = 1; row <= last && first <= last; ++row) items.push_back(array(row, column));
  slist24_column(first, last, items, delimiter, text, width, length, next);
}

}  // namespace halv
