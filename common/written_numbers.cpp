#include "common/written_numbers.h"

#include <string>
#include <string_view>

#include "common/fixed_text.h"
#include "common/format.h"

namespace halv {

namespace {

// Wide enough for any single precision value with its decimals.
constexpr int kValueWidth = 64;

// The part of the field a value may fill.
FixedField usable(const WrittenNumber& n) {
  return n.follows_field ? FixedField{n.field.width - 1, n.field.decimals} : n.field;
}

std::string nines(int count) {
  return std::string(static_cast<std::size_t>(count > 0 ? count : 0), '9');
}

// The lowest and highest values the field can show.
std::string limits(FixedField f) {
  const std::string decimals = "." + nines(f.decimals);
  return "-" + nines(f.width - f.decimals - 2) + decimals + " and " +
         nines(f.width - f.decimals - 1) + decimals;
}

}  // namespace

bool written_number_fits(const WrittenNumber& number, double value) {
  // A value that leaves the first column blank is one that fits the field
  // one column narrower.
  return fits_field(value, usable(number));
}

std::string written_number_misfit(const WrittenNumber& number, double value,
                                  std::string_view owner) {
  std::string whose = std::string(trim(fmt_F(value, kValueWidth, number.field.decimals)));
  if (!owner.empty()) whose += " " + std::string(owner);
  return "the " + std::string(number.name) + " " + whose + " does not fit its field F" +
         std::to_string(number.field.width) + "." + std::to_string(number.field.decimals) +
         " in the " + std::string(number.file) + " (limits " + limits(usable(number)) + ")";
}

bool ends_at_separator(std::string_view line) {
  return line.empty() || line.back() == ' ' || line.back() == ',' || line.back() == '\t' ||
         line.back() == '\n';
}

namespace {

// Appends a field as the words' reader must see it: `field` as written when
// it begins with a blank; else, after a separator where the line needs one,
// the value's own text (`whole`, asterisks replaced by the value in full).
void append_word(std::string& line, std::string_view field, std::string_view whole) {
  if (!field.empty() && field.front() == ' ') {
    line += field;
    return;
  }
  const bool wide = field.find('*') != std::string_view::npos;
  // A wide value always had its blank, whatever came before it.
  if (wide || !ends_at_separator(line)) line.push_back(' ');
  line += wide ? whole : field;
}

}  // namespace

void append_whole_F(std::string& line, double value, FixedField field) {
  const std::string text = fmt_F(value, field);
  const bool wide = text.find('*') != std::string::npos;
  append_word(line, text,
              wide ? std::string(trim(fmt_F(value, kValueWidth, field.decimals))) : text);
}

std::string whole_F(double value, FixedField field) {
  const std::string text = fmt_F(value, field);
  if (text.find('*') == std::string::npos) return text;
  return " " + std::string(trim(fmt_F(value, kValueWidth, field.decimals)));
}

void append_whole_I(std::string& line, long long value, int width) {
  const std::string text = fmt_I(value, width);
  append_word(line, text, text.find('*') != std::string::npos ? std::to_string(value) : text);
}

std::string whole_I(long long value, int width) {
  const std::string text = fmt_I(value, width);
  if (text.find('*') == std::string::npos) return text;
  return " " + std::to_string(value);
}

}  // namespace halv

namespace halv {

// ---------------------------------------------------------------------------
// Integer fields of files read by columns.

bool written_integer_fits(const WrittenInteger& number, long long value) {
  return fmt_I(value, number.width).find('*') == std::string::npos;
}

std::string written_integer_misfit(const WrittenInteger& number, long long value,
                                   std::string_view owner) {
  std::string whose = std::to_string(value);
  if (!owner.empty()) whose += " " + std::string(owner);
  const std::string lowest = number.width > 1 ? "-" + nines(number.width - 1) : "0";
  return "the " + std::string(number.name) + " " + whose + " does not fit its field I" +
         std::to_string(number.width) + " in the " + std::string(number.file) + " (limits " +
         lowest + " and " + nines(number.width) + ")";
}

}  // namespace halv
