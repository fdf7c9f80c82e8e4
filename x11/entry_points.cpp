/*
 * Trims text fields and keeps the results in X11InterfaceState. The setters get their text from
 * field_text, which relies on ftrimlen for the length.
 */
#include "x11/entry_points.h"

#include <algorithm>
#include <string>

#include "common/fixed_text.h"
#include "x11/x11_state.h"

namespace halv {

std::string field_text(std::string_view field) {
  int length = 1;
  ftrimlen(field, static_cast<int>(field.size()), length);
  // The length is at least 1, so a blank field still asks for one column.
  return columns(field.substr(0, field.find('\0')), 1, static_cast<std::size_t>(length));
}

void setappname(std::string_view name) {
  X11InterfaceState.appName = cut(field_text(name), kAppNameWidth);
}

void setgrabcmd(std::string_view command) { X11InterfaceState.grabCommand = field_text(command); }

void settextprintcmd(std::string_view command) {
  X11InterfaceState.textPrintCommand = field_text(command);
}

void setdumpcmd(std::string_view command) { X11InterfaceState.dumpCommand = field_text(command); }

int graphicsavail() { return 1; }

int browseavail() { return 1; }

int ftrimlen(std::string_view text, int width, int& length) {
  // The field ends at its width, or earlier at a terminator; only the space
  // character counts as a trailing blank.
  std::size_t considered =
      std::min<std::size_t>(static_cast<std::size_t>(std::max(width, 0)), text.size());
  // Without a zero byte find returns npos, the largest size, and the minimum stays unchanged.
  considered = std::min(considered, text.find('\0'));
  for (std::size_t p = considered; p > 0; --p) {
    if (text[p - 1] != ' ') {
      // "ab  " with width 4 stops at p = 2: it stores 2 and returns 1.
      length = static_cast<int>(p);
      return length - 1;
    }
  }
  length = 1;
  return 1;
}

void nullentry() {}

}  // namespace halv
