// The ask dialogues of the dialogue strip: two prompt lines, a one-line edit
// field holding the current value, the buttons "ok", "?" (help) and "d"
// (default) and up to two command buttons with the caller's labels. Each
// member of the family has a layout routine, which draws the dialogue and
// keeps its geometry, and a modal loop, which lets the user edit the value
// until a button or Return ends it:
//   askstringbox / askstring        "ok", "?", "d"             ("d": status 1)
//   askstringcmdbox / askstringcmd  command, "ok", "?", "d"    (command: 2)
//   askintbox / askint              "ok", "?", "d", command    (command: 2)
//   askstring2cmdbox / askstring2cmd  command 1, command 2, "ok", "?", "d"
//                                   (command 1: 2, command 2: 3)
// "ok" and Return leave the status as the caller set it. "?" shows the help
// lines of helpstore and goes on; a press elsewhere in the window goes to
// the event dispatcher and the dialogue is drawn again.
#pragma once

#include <string>
#include <string_view>

namespace halv {

// Layouts: the prompts, the labels and the edit field's width in characters.
void askstringbox(std::string_view prompt1, std::string_view prompt2, int field_width);
void askstringcmdbox(std::string_view prompt1, std::string_view prompt2, std::string_view label,
                     int field_width);
void askintbox(std::string_view prompt1, std::string_view prompt2, std::string_view label,
               int field_width);
void askstring2cmdbox(std::string_view prompt1, std::string_view prompt2, std::string_view label1,
                      std::string_view label2, int field_width);

// Modal loops of the dialogue laid out last. The value (its first `width`
// characters) is edited and comes back blank-padded to `width` characters;
// status is set only by "d" and the command buttons.
void askstring(std::string& value, int& status, int width);
void askstringcmd(std::string& value, std::string_view label, int& status, int width);
void askint(std::string& value, std::string_view label, int& status, int width);
void askstring2cmd(std::string& value, std::string_view label1, std::string_view label2,
                   int& status, int width);

}  // namespace halv
