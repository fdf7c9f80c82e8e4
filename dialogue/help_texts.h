// Help texts: the lines of help of the current question live in HelpBuffer;
// every prompt, menu and pick list takes the number of lines its caller filled
// and shows them on request. gethelptext loads a topic from the
// installation's help files; EHELPD pages the lines on the terminal, or in
// the window's help box in graphic mode.
#pragma once

#include <string>
#include <string_view>

#include "common/arrays.h"
#include "x11/callbacks.h"  // showlicense, which the graphic window's licence button calls

namespace halv {

inline constexpr int kHelpLines = 60;
inline constexpr int kHelpLineWidth = 72;

struct HelpBufferType {
  Array1<std::string, kHelpLines> line;  // 72 characters each
};
extern HelpBufferType HelpBuffer;

// Loads the help of topic of subroutine from the application's help files.
// help_lines: lines loaded (0..60), 2 when no file holds the topic (two lines
// saying so are loaded), -1 when a help file could not be opened.
void gethelptext(std::string_view subroutine, std::string_view topic, int& help_lines);

// Shows help_lines lines of HelpBuffer page by page under heading. letter,
// number1 and number2 are not used. status is set to 0. In graphic mode the
// lines (or, for 0 lines, the no-help line, which becomes line 1) are shown
// in the window's help box until the user dismisses it.
void EHELPD(std::string_view heading, int help_lines, std::string_view letter, int number1,
            int number2, int& status);

// new_count = help_lines when above 0; else 1, line 1 becoming
// "No help available for <subject>!".
void helpwithblank(std::string_view subject, int help_lines, int& new_count, int& status);

// Adds a line naming the current and the default value after the help lines
// (or after a no-help line). With all 60 lines in use the count stays 60 and
// the line is not added.
void helpcurrentint(int default_value, int current, std::string_view subject, int help_lines,
                    int& new_count, int& status);
void helpcurrentreal(float default_value, float current, std::string_view subject, int help_lines,
                     int& new_count, int& status);

// width: the widest trimmed help line (at least 1) of lines 1..help_lines
// (count taken as at most 60), 0 for a count below 1. status 0.
void HELPSIZE(int help_lines, int& width, int& status);

// Copies every line of HelpBuffer into copy, each trimmed (at least one
// character).
void dupphelp(Array1<std::string, kHelpLines>& copy);

// Loads (load_only not 0) or shows (0) an application's opening help.
void modulehelp(std::string_view application_code, int load_only);

}  // namespace halv
