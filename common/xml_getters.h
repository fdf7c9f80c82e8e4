// Getters of the pieces of one line of an XML-like file (gbXML), read with
// the line readers. No XML parsing: every piece is found by scanning from the
// caller's position, which each call moves on, as the word getters do (the
// rules for the position, result fields, action letter, description and
// reports are those of common/getters.h).
//
// Status:
//   getter       on entry  piece taken  line ended                 not a number
//   EGETWXML     kept      kept         1                          -
//   EGETXMLTAG   0         0            1 with "W", else 0         -
//   EGETEQDQXML  0         0            1 with "W", else 0         -
//   EGETRMXML    kept      kept         1 with "W" (nothing found) -
//   EGETWIXML    0         0 (1: "F"    1, no report               2 and a report
//                          range fail)
//   EGETWRXML    0         as EGETWIXML 2 and a conversion report  2 and a report
#pragma once

#include <string>
#include <string_view>

namespace halv {

// The next word, as EGETW, also ended by "<" (which is not passed over before
// a word, so a word may begin with it).
void EGETWXML(std::string_view line, int& pos, std::string& word, int width, std::string_view act,
              std::string_view description, int& status);

// The text of the next tag: after one "<", up to ">" (a tab or a comma also
// ends it after its first character): the element name with its attributes
// as written; a closing tag keeps its "/"; "<>" gives a blank tag.
void EGETXMLTAG(std::string_view line, int& pos, std::string& tag, int width, std::string_view act,
                std::string_view description, int& status);

// The next word as an integer or a real (its first 20 characters), with the
// range check of EGETWI and EGETWR.
void EGETWIXML(std::string_view line, int& pos, int& value, int minimum, int maximum,
               std::string_view act, std::string_view description, int& status);
void EGETWRXML(std::string_view line, int& pos, float& value, float minimum, float maximum,
               std::string_view act, std::string_view description, int& status);

// An attribute's name and value (quotes removed). Blanks end neither: start
// just after the element name. Name and value each take at most
// value_width - 1 characters, the name no more than name_width. A value field
// of one character or less takes nothing.
void EGETEQDQXML(std::string_view line, int& pos, std::string& name, int name_width,
                 std::string& value, int value_width, std::string_view act,
                 std::string_view description, int& status);

// The rest of the text up to the next "<" (blanks, commas and tabs passed
// over first), as EGETRM.
void EGETRMXML(std::string_view line, int& pos, std::string& rest, int width, std::string_view act,
               std::string_view description, int& status);

}  // namespace halv
