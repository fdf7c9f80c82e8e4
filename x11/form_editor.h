// A form over the window: a framed panel of up to 40 lines, each plain text,
// a label, a separator, a toggle, a command line or a label with an
// editable field, with "ok" and "?" buttons and a title along its bottom.
// The area under the panel is put back when the form closes.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace halv {

// Line kinds, one letter per line: 't' toggle, 'e' label and editable
// field, '-' separator, 'l' label, 'c' command, anything else plain text.
//
// fields: the texts of the 'e' lines in their order, each field_width
// characters (rewritten at the end); lines: the line texts (up to 124
// characters); left and bottom: the panel's lower left corner, left 0 for
// the default place; width: the panel's text width in characters;
// field_lengths: the most characters each field may hold; states: each
// toggle's state (0 or 1, another value counts as 0), 2 for the command
// line picked. result: the number (from 0) of the toggle or command line
// that ended the form, line count + 1 after "ok". help_count: the lines of
// the help store that "?" shows. A form of no lines returns at once.
void fprofma(std::vector<std::string>& fields, int field_count, int field_width,
             std::string_view title, std::span<const std::string> lines, int line_count,
             std::string_view kinds, int left, int bottom, int width,
             std::span<const long> field_lengths, std::span<long> states, long& result,
             int help_count);

}  // namespace halv
