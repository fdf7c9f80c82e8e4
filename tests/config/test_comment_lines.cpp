/*
 * Checks how CMTLINE joins data and a comment into one configuration line: where the "#" lands,
 * which blanks survive and what is cut when the line is too long. Each case passes a column, data
 * and a comment and compares the whole line.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/comment_lines.h"

namespace halv {
namespace {

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

struct CommentCase {
  const char* what;
  int column;
  std::string data;
  std::string comment;
  std::string expected;
};

TEST(CommentLines, AlignsTheCommentAtTheColumnOrAfterTwoBlanks) {
  const std::string d25(25, 'd');
  const std::string d40(40, 'e');
  const CommentCase cases[] = {
      {"short data padded to the column", 28, "abcd", "note", "abcd" + blanks(24) + "# note"},
      {"data ending three columns before", 28, d25, "note", d25 + "  # note"},
      {"long data", 28, d40, "note", d40 + "  # note"},
      {"data of K - 4 characters", 28, std::string(24, 'x'), "c",
       std::string(24, 'x') + blanks(4) + "# c"},
      {"data of K - 3 characters", 28, std::string(25, 'x'), "c", std::string(25, 'x') + "  # c"},
      {"blank comment", 32, "*radcore  1", "", "*radcore  1" + blanks(21) + "# "},
      {"blank data", 28, "", "comment", blanks(28) + "# comment"},
      {"trailing blanks dropped, leading kept", 10, "  ab   ", " cm   ",
       "  ab" + blanks(6) + "#  cm"},
      {"column of 3 or less", 3, "", "c", "  # c"},
      {"column 48", 48, "*year 2013", "assessment year",
       "*year 2013" + blanks(38) + "# assessment year"},
  };
  // The line starts with old content, which must be replaced and not added to.
  for (const CommentCase& c : cases) {
    std::string line = "old content";
    CMTLINE(c.column, c.data, c.comment, line);
    EXPECT_EQ(line, c.expected) << c.what;
  }
}

// With column 28, data of up to 24 characters puts the "#" in column 29. At 25 characters two
// blanks follow the data instead, which gives column 28.
TEST(CommentLines, HashStandsInTheColumnAfterTheGivenOne) {
  std::string line;
  CMTLINE(28, "abcd", "x", line);
  EXPECT_EQ(line.find('#'), 28u);  // column 29
  CMTLINE(28, std::string(25, 'd'), "x", line);
  EXPECT_EQ(line.find('#'), 27u);  // column 28
  CMTLINE(28, std::string(40, 'd'), "x", line);
  EXPECT_EQ(line.find('#'), 42u);  // column 43
}

TEST(CommentLines, ALineLongerThanItsFieldLosesTheEndOfItsComment) {
  const std::string data = "*bcd " + std::string(144, 'b');
  std::string line;
  // The 149 characters of data, two blanks and "# BCD" make 156; the rest is lost.
  CMTLINE(48, data, "BCD file name", line);
  EXPECT_EQ(line, data + "  # BCD");
  // In a field of 20 the comment's column lies past the end, so blanks fill it.
  CMTLINE(48, "*ctl x", "a comment", line, 20);
  EXPECT_EQ(line, "*ctl x" + blanks(14));
}

}  // namespace
}  // namespace halv
