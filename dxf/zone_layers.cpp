/*
 * Turns the model's zone names into DXF layer names that differ from one another. Each name goes
 * through DXFUPNAME and is trimmed, then numbered_apart checks it against the names already taken.
 */
#include "dxf/zone_layers.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "common/fixed_text.h"
#include "common/string_utils.h"
#include "model/geometry_stores.h"

namespace halv {

namespace {

// Characters that a DXF symbol-table name cannot hold.
constexpr std::string_view kNotInLayerNames = "<>/\\\":;?*|=`,";

}  // namespace

void DXFUPNAME(std::string_view name, std::string& upper) {
  std::string text(cut(name, kLayerNameWidth));
  // Measured before the loop, so blanks inside the name become underscores while trailing ones
  // stay as padding: "Plan 1" gives "PLAN_1".
  const std::size_t used = trim_right(text).size();
  for (std::size_t i = 0; i < used; ++i) {
    char& c = text[i];
    // Unsigned, since bytes above 127 could otherwise be negative and pass for control characters.
    const auto code = static_cast<unsigned char>(c);
    if (c == '$' || code <= ' ' || code == 127 || kNotInLayerNames.find(c) != std::string::npos) {
      c = '_';
    } else if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    }
  }
  upper = pad(text, kLayerNameWidth);
}

std::vector<std::string> zone_layer_names(int zones) {
  std::vector<std::string> names;
  std::vector<std::string> taken{"0", "1"};
  const auto is_taken = [&taken](const std::string& name) {
    return std::ranges::find(taken, name) != taken.end();
  };
  for (int z = 1; z <= zones; ++z) {
    std::string upper;
    DXFUPNAME(ZoneNames.name[z], upper);
    const std::string name = numbered_apart(trim_right(upper), kLayerNameWidth, is_taken);
    // Added before the next zone is named, so earlier zones keep the plainer name.
    taken.push_back(name);
    names.push_back(name);
  }
  return names;
}

}  // namespace halv
