#include "windcp/fortran_format.h"

#include <charconv>
#include <cmath>
#include <string>

namespace ventora {
namespace {

std::string fit(std::string text, int w) {
  if (static_cast<int>(text.size()) > w) return std::string(w, '*');
  return std::string(w - text.size(), ' ') + text;
}

}  // namespace

std::string fmt_I(long long v, int w) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  return fit(std::string(buffer, result.ptr), w);
}

std::string fmt_F(float v, int w, int d) {
  if (!std::isfinite(v)) return std::string(w, '*');
  // The float converts to double exactly; to_chars then rounds the exact
  // binary value to d decimals, ties to even.
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(v),
                              std::chars_format::fixed, d);
  if (result.ec != std::errc()) return std::string(w, '*');
  std::string text(buffer, result.ptr);
  if (v == 0.0f && text.front() == '-') text.erase(0, 1);  // -0 is not negative
  if (d == 0) text += '.';
  if (static_cast<int>(text.size()) > w) {
    const std::size_t zero = text.front() == '-' ? 1 : 0;
    if (text.compare(zero, 2, "0.") == 0) text.erase(zero, 1);
  }
  return fit(text, w);
}

std::string whole_F(float v, int w, int d) {
  const std::string field = fmt_F(v, w, d);
  if (field.find('*') == std::string::npos) return field;
  // Room for the widest float with the decimals of any field.
  char buffer[128];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(v),
                              std::chars_format::fixed, d);
  return " " + std::string(buffer, result.ptr);
}

std::string whole_I(long long v, int w) {
  const std::string field = fmt_I(v, w);
  return field.find('*') == std::string::npos ? field : " " + std::to_string(v);
}

}  // namespace ventora
