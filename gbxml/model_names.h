// Names from an imported file made safe as the names of the new model's
// files and folders.
#pragma once

#include <string>
#include <string_view>

namespace halv {

// The root name a new model takes when its own cleans to nothing.
inline constexpr std::string_view kFallbackRootName = "gbxml_model";

// The name with only letters, digits, '_', '-' and '.' left: blanks, tabs
// and other control characters are dropped, every other character becomes
// '_'; at most width characters. A result made only of dots ("." or "..")
// names no file of its own and is given as empty, as is a blank name.
std::string clean_file_name(std::string_view name, int width);

}  // namespace halv
