/*
 * Filters a name byte by byte, then cuts it to the width.
 */
#include "gbxml/model_names.h"

#include "common/fixed_text.h"

namespace halv {

namespace {

bool kept(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-' || c == '.';
}

}  // namespace

std::string clean_file_name(std::string_view name, int width) {
  std::string r;
  for (char c : name) {
    // Uncast, a negative char would pass as a control character and vanish.
    const auto code = static_cast<unsigned char>(c);
    if (code <= ' ' || code == 127) continue;
    r += kept(c) ? c : '_';
  }
  r = cut(r, static_cast<std::size_t>(width));
  // Tested after the cut, as "..a" at width 2 becomes "..".
  if (r.find_first_not_of('.') == std::string::npos) r.clear();
  return r;
}

}  // namespace halv
