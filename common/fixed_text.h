// Fixed-width text helpers.
//
// Model texts are fixed-width, blank-padded fields. In this code base a field
// of N characters is a std::string that holds at most N characters; these
// helpers are the one place where texts are cut to a field, trimmed and padded.
// Columns are counted from 1, and a column past the end of a string reads as a
// blank, as if the string were padded out to its field width.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace halv {

// The first n characters of s (all of s when it is shorter).
std::string cut(std::string_view s, std::size_t n);

// s cut or blank-padded to exactly n characters.
std::string pad(std::string_view s, std::size_t n);

// s without trailing blanks (and trailing NULs).
std::string_view trim_right(std::string_view s);

// s without leading blanks.
std::string_view trim_left(std::string_view s);

// s without leading and trailing blanks.
std::string_view trim(std::string_view s);

// Length of s without trailing blanks; 0 for a blank or empty text.
std::size_t trimmed_length(std::string_view s);

// Length of s without trailing blanks, but at least 1: the length the model
// code uses when it writes a field "without its trailing blanks" and a blank
// field as one blank.
std::size_t trimmed_length1(std::string_view s);

// s without trailing blanks; a blank or empty text gives one blank.
std::string trimmed_or_blank(std::string_view s);

// True when s holds only blanks (or is empty).
bool is_blank(std::string_view s);

// The character in column i (1-based) of s; a blank past the end.
char column(std::string_view s, std::size_t i);

// Columns first..last (1-based, inclusive) of s, blank-padded where s is
// shorter; empty when last < first.
std::string columns(std::string_view s, std::size_t first, std::size_t last);

// Stores value into an n-character field (cuts it to n characters).
inline void store_field(std::string& field, std::string_view value, std::size_t n) {
  field = cut(value, n);
}

// Compares two fields as the model compares fixed-width texts: trailing
// blanks do not count.
bool same_text(std::string_view a, std::string_view b);

}  // namespace halv
