/*
 * Checks a data line's length against the width its reader takes, and on the writing path drops
 * the new file instead of sending out a line that would be read cut.
 */
#include "constructions/written_lines.h"

#include <string>

#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/run_stores.h"
#include "common/units.h"

namespace halv {

namespace {

constexpr std::size_t kShownStart = 40;
constexpr int kWrapWidth = 100;

}  // namespace

bool read_whole(std::string_view data, std::size_t width, std::string_view file) {
  if (data.size() <= width) return true;
  // The start shown is trimmed and cut to 40 characters, while the length reported counts the
  // untrimmed data.
  edisp248(TerminalChannels.output,
           std::string(trim(file)) + " is not written: its line " + cut(trim(data), kShownStart) +
               "... would be " + std::to_string(data.size()) + " characters long, more than the " +
               std::to_string(width) + " its reader takes.",
           kWrapWidth);
  return false;
}

bool put_whole_line(int unit, std::string_view data, std::size_t width, std::string_view file) {
  if (!read_whole(data, width, file)) {
    int st = 0;
    CLOSESEQREPLACE(unit, false, st);
    return false;
  }
  write_line(unit, data);
  return true;
}

}  // namespace halv
