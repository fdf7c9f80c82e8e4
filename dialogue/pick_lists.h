// Pick lists: the user picks one or more entries of a list shown as a paged
// menu. Picks come back as 1-based list indices in the order picked; picking
// an entry a second time takes it back.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace halv {

// picks: in, the most entries the user may pick; out, the number picked.
// picked: at least count entries; picked[j-1] receives pick j. width: the
// characters of each item shown (at most 72). status 1 when count < 1.
void EPICKS(int& picks, std::span<int> picked, std::string_view prompt1, std::string_view prompt2,
            int width, int count, std::span<const std::string> items, std::string_view title,
            int& status, int help_lines);

// Picks zones of the model (one by one, all of them, or a zone group).
// picks: in, the caller's maximum (only decides whether "* All" is shown);
// out, the number picked. picked: at least as many entries as the model has
// zones; picked[j-1] receives zone j of the picks. mode has no effect.
void EPICKZ(int& picks, std::span<int> picked, std::string_view prompt, std::string_view title,
            std::string_view mode, int& status);

}  // namespace halv
