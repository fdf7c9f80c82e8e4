// Fixed-width number and text fields (edit descriptors) and free-form
// (list-directed) writing: the one place where a value becomes the text of a
// file line, a message or a prompt.
//
// Edit descriptors. Every field is exactly w characters, right-justified with
// blanks in front; a value whose text needs more than w characters fills the
// field with w asterisks. Digits are rounded to nearest on the exact stored
// binary value, a value exactly halfway going to the even last digit (0.125
// in F5.2 is " 0.12"). A negative value carries a minus sign, also when it
// rounds to zero ("-0.00"); negative zero is written as zero, without a sign.
// No plus sign is written. Exponents are the letter E, a sign and two digits
// (E+06, E-05); an exponent of three digits (double precision only) drops
// the letter (0.1000+100), as Fortran run times write it.
// Infinities are written "Infinity" (or "Inf" in a field of fewer than 8
// characters, "-Infinity" / "-Inf" when negative) and a NaN "NaN",
// right-justified; a field too narrow for them is asterisks.
// A width w below 1 gives an empty text; a digit count that the descriptor
// cannot take (d below 0, or below 1 for E and G) gives w asterisks.
//
//   fmt_I   Iw / Iw.m  the integer in decimal; with m > 0 at least m digits,
//                      leading zeros added (I2.2 writes 5 as 05).
//   fmt_F   Fw.d       fixed point, d digits after the point (F6.0: "12346.");
//                      a magnitude below 1 gets a 0 before the point when the
//                      field has room for it, else the point comes first; with
//                      d = 0 that 0 is required ("0.").
//   fmt_E   Ew.d       0.ddd...E+xx: d significant digits after the point; the
//                      0 before the point is written when there is room.
//   fmt_PE  1PEw.d     one non-zero digit, the point, d further digits and the
//                      exponent (1.234568E+06).
//   fmt_G   Gw.d       rounded to d significant digits; a rounded magnitude
//                      from 0.1 up to (not including) 10**d is written as
//                      F(w-4).(d-s) followed by four blanks, s being the number
//                      of digits before the point (0 below 1); any other value,
//                      zero included, as Ew.d.
//   fmt_A   Aw         the text; a longer text gives its first w characters,
//                      a shorter one is right-justified.
//   fmt_L   Lw         w-1 blanks and T or F.
//
// Free form. Each ff() call gives one item of a list-directed write in the
// layout of the GNU Fortran run time, with the blank that begins the line
// or separates the item from the one before it:
//   int        " " + I11      ("           42", 12 characters)
//   long long  " " + I20      (21 characters)
//   float      " " + 1PG16.9  9 significant digits: F form for rounded
//              magnitudes from 0.1 to below 1E9 ("   1.00000000    "), zero
//              as "   0.00000000    " (a negative zero with its sign, as
//              "  -0.00000000    ", in both kinds), else 1PE form
//              ("   1.00000000E+10");
//              17 characters
//   double     " " + 1PG25.17 with three exponent digits
//              ("   1.0000000000000000     ", "   1.0000000000000000E-005");
//              26 characters
//   bool       " T" or " F"
//   text       " " + the text as given (trailing blanks included).
// A text item that follows another text item on the same line is written
// without a blank between them (as the run time does): append the second
// text itself, not ff(text). A free-form line is therefore composed as e.g.
//   ff("EP is ") + ff(x) + ff(y) + ff("VP is ") + ff(z)
//   ff("Wrong value: ") + "abc"
#pragma once

#include <string>
#include <string_view>

namespace halv {

std::string fmt_I(long long v, int w, int m = 0);  // Iw, Iw.m
// fmt_I's field appended to a line being composed.
void append_I(std::string& line, long long v, int w, int m = 0);
std::string fmt_F(double v, int w, int d);  // Fw.d
// fmt_F's field appended to a line being composed.
void append_F(std::string& line, double v, int w, int d);
std::string fmt_E(double v, int w, int d);     // Ew.d  (0.ddddE+xx)
std::string fmt_PE(double v, int w, int d);    // 1PEw.d
std::string fmt_G(double v, int w, int d);     // Gw.d
std::string fmt_A(std::string_view s, int w);  // Aw
std::string fmt_L(bool v, int w);              // Lw

// A fixed-point field Fw.d of a written layout, so that a writer and a
// check of what it is to write share one width.
struct FixedField {
  int width;
  int decimals;
};
inline std::string fmt_F(double v, FixedField f) { return fmt_F(v, f.width, f.decimals); }
// True when v is written in the field as a number: finite, and not
// asterisks for a text that needs more than its width.
bool fits_field(double v, FixedField f);

// Free-form (list-directed) writing of one item, with its leading blank.
std::string ff(long long v);
std::string ff(int v);
std::string ff(float v);
std::string ff(double v);
std::string ff(bool v);
std::string ff(std::string_view text);
inline std::string ff(const char* text) { return ff(std::string_view(text)); }
inline std::string ff(const std::string& text) { return ff(std::string_view(text)); }

}  // namespace halv
