#include "common/written_numbers.h"

#include <cmath>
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
std::string limits(const WrittenNumber& n) {
  const FixedField f = usable(n);
  if (n.integer) return "-" + nines(f.width - 1) + " and " + nines(f.width);
  const std::string decimals = "." + nines(f.decimals);
  return "-" + nines(f.width - f.decimals - 2) + decimals + " and " + nines(f.width - f.decimals - 1) + decimals;
}

std::string descriptor(const WrittenNumber& n) {
  const std::string width = std::to_string(n.field.width);
  return n.integer ? "I" + width : "F" + width + "." + std::to_string(n.field.decimals);
}

std::string value_text(const WrittenNumber& n, double value) {
  if (n.integer && std::isfinite(value) && std::fabs(value) < 1e18) return fmt_I(static_cast<long long>(value), kValueWidth);
  return fmt_F(value, kValueWidth, n.field.decimals);
}

}  // namespace

bool written_number_fits(const WrittenNumber& number, double value) {
  // A value that leaves the first column blank is one that fits the field
  // one column narrower.
  const FixedField f = usable(number);
  if (!number.integer) return fits_field(value, f);
  return std::isfinite(value) && std::fabs(value) < 1e18 &&
         fmt_I(static_cast<long long>(value), f.width).find('*') == std::string::npos;
}

std::string written_number_misfit(const WrittenNumber& number, double value, std::string_view owner) {
  std::string whose = std::string(trim(value_text(number, value)));
  if (!owner.empty()) whose += " " + std::string(owner);
  return "the " + std::string(number.name) + " " + whose + " does not fit its field " + descriptor(number) +
         " in the " + std::string(number.file) + " (limits " + limits(number) + ")";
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
