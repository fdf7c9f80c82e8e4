/*
 * Composes one data line with its trailing comment, dropping the trailing blanks of both texts.
 */
#include "common/comment_lines.h"

#include "common/fixed_text.h"

namespace halv {

void CMTLINE(int column, std::string_view data, std::string_view comment, std::string& line,
             int width) {
  const std::string_view text = trim_right(data);
  const int length = static_cast<int>(text.size());
  line.assign(text);
  // With column 20, 16 characters get 4 blanks; 17 get the fixed separator.
  if (length < column - 3) {
    line.append(static_cast<std::size_t>(column - length), ' ');
    line += "# ";
  } else {
    line += "  # ";
  }
  line += trim_right(comment);
  if (width >= 0 && line.size() > static_cast<std::size_t>(width)) {
    line.resize(static_cast<std::size_t>(width));
  }
}

}  // namespace halv
