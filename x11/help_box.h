// The help box: the lines of the help store in a framed box over the window
// until the user dismisses it, twenty lines at a time, with "<" and ">" (or
// two arrow buttons) paging through longer texts when paging is asked for.
// What was under the box is put back when it closes.
#pragma once

namespace halv {

// (x, y): the lower left corner of the text area, x 0 for the place next to
// the dialogue strip. more 1 adds a "more" button. result: 0 when the box
// was dismissed ("dismiss", Return, line feed or space), 1 after "more".
// Without help lines it returns at once, leaving result as it was.
void helpbox(int x, int y, int paging, int more, int& result);

}  // namespace halv
