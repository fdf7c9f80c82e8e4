// One number as a short, left-justified text, for splicing numbers into
// messages, prompts and file lines without leading blanks.
//
// Each writer gives the text without trailing blanks and its length: the
// position of its last non-blank character, at least 1. The real writers
// choose their layout (see common/format.h) by the magnitude of the value;
// a value within 1.0E-6 of zero (strictly) is written "0.00" by every real
// writer except EXPSTR. A value too wide for its layout is a field of
// asterisks, not a failure. Status: 0 done; 1 when the value could not be
// written at all (REL12STR of a NaN): the message is shown on the output
// channel, the text is empty and the length 0.
#pragma once

#include <string>

namespace halv {

// I10; at most 10 characters.
void INTSTR(int value, std::string& text, int& length, int& status);
// At most 16 characters: 1PE14.6, G15.5, G14.5, F10.7 by magnitude.
void REL16STR(float value, std::string& text, int& length, int& status);
// At most 12 characters: 1PE12.6, G12.5, G12.4, F10.6 by magnitude.
void REL12STR(float value, std::string& text, int& length, int& status);
// At most 10 characters: 1PE10.4, G10.2, F10.3, 1PE10.3 by magnitude.
void REL10STR(float value, std::string& text, int& length, int& status);
// At most 12 characters: 1PE12.6, F12.3, F11.5, F12.10, F12.4 by magnitude.
void RELSTR(float value, std::string& text, int& length, int& status);
// At most 16 characters: E11.4, F8.0, F6.0, F7.3 by magnitude.
void RELESTR(float value, std::string& text, int& length, int& status);
// 1PE10.3, also for zero (0.000E+00). Leaves status as the caller set it.
void EXPSTR(float value, std::string& text, int& length, int& status);

// Rounds value to digits significant figures (values up to 1 in magnitude:
// to digits decimals) and writes the rounded value (at most 12 characters).
void SIGFIGSTR(float value, int digits, float& rounded, std::string& text, int& length);

// Writes value scaled by a power of 1000 through SIGFIGSTR and names the
// SI prefix of that power: word ("kilo", "milli", ...; at most 5 characters)
// and letter ("k", "m", ...). Values from 1 to 1000, above 1.0E21, below
// 1.0E-18, zero and negative values take no prefix (word and letter empty).
void SIPREFIX(float value, int digits, float& rounded, std::string& text, int& length,
              std::string& word, std::string& letter);

// Latitude and longitude as one 16-character text "F7.1 N|S F7.1 E|W", not
// left-justified: 55.9, -4.2 gives "   55.9N    4.2W".
void LATLONGSTR(float latitude, float longitude, std::string& text);

}  // namespace halv
