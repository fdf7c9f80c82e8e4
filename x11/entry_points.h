// Entry points of the graphics library that the conversion program calls
// outside the graphic mode. None of them opens the display or draws: they
// keep values for the graphic mode, answer build questions and measure text.
#pragma once

#include <string>
#include <string_view>

namespace halv {

// Keeps the program's short name (at most 7 characters; longer names are cut).
void setappname(std::string_view name);
// Keep the preferences' external commands, without trailing blanks (a blank
// command as one blank): rectangular-area grab, text print, screen dump.
void setgrabcmd(std::string_view command);
void settextprintcmd(std::string_view command);
void setdumpcmd(std::string_view command);

// Build questions: the graphic interface is part of this build (1); the kind
// of file browser this build offers (1).
int graphicsavail();
int browseavail();

// Trimmed length of a field of width characters (ended early by a zero
// byte): stores the length without trailing blanks in length (1 for a blank
// or empty field) and returns length - 1 (1 for a blank or empty field).
int ftrimlen(std::string_view text, int width, int& length);

// A text argument as the library draws and measures it: up to a zero byte,
// without trailing blanks, a blank or empty field as one blank.
std::string field_text(std::string_view field);

// Does nothing.
void nullentry();

}  // namespace halv
