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

std::string nines(int count) { return std::string(static_cast<std::size_t>(count > 0 ? count : 0), '9'); }

// The lowest and highest values the field can show.
std::string limits(FixedField f) {
  const std::string decimals = "." + nines(f.decimals);
  return "-" + nines(f.width - f.decimals - 2) + decimals + " and " + nines(f.width - f.decimals - 1) + decimals;
}

}  // namespace

bool written_number_fits(const WrittenNumber& number, double value) {
  // A value that leaves the first column blank is one that fits the field
  // one column narrower.
  return fits_field(value, usable(number));
}

std::string written_number_misfit(const WrittenNumber& number, double value, std::string_view owner) {
  std::string whose = std::string(trim(fmt_F(value, kValueWidth, number.field.decimals)));
  if (!owner.empty()) whose += " " + std::string(owner);
  return "the " + std::string(number.name) + " " + whose + " does not fit its field F" +
         std::to_string(number.field.width) + "." + std::to_string(number.field.decimals) + " in the " +
         std::string(number.file) + " (limits " + limits(usable(number)) + ")";
}

void append_whole_F(std::string& line, double value, FixedField field) {
  const std::size_t at = line.size();
  append_F(line, value, field.width, field.decimals);
  // A value too wide for its field fills it with asterisks, and only then
  // does the field begin with one.
  if (line.size() == at || line[at] != '*') return;
  line.resize(at);
  line.push_back(' ');
  line += trim(fmt_F(value, kValueWidth, field.decimals));
}

std::string whole_F(double value, FixedField field) {
  std::string text;
  append_whole_F(text, value, field);
  return text;
}

}  // namespace halv
