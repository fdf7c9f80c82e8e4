// The scratch file that holds a text temporal file in its binary form while
// the program runs: made with mkstemp (mode 0600, never through a link) in
// the model's temporary folder, else in TMPDIR or /tmp, and removed when the
// program ends or a new one is made.
#pragma once

#include <string>
#include <string_view>

namespace halv {

// Makes a new scratch file and gives its name, whole however long its
// folder's; false, after a message, when none could be made.
bool make_temporal_scratch(std::string& name);

// Whether the name is the scratch file made last.
bool is_temporal_scratch(std::string_view name);

// Removes the scratch file made last, if any.
void remove_temporal_scratch();

}  // namespace halv
