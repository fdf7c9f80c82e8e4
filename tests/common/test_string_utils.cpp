// Word counts, delimiters, name cleaning, shortening, cutting and tokens.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/arrays.h"
#include "common/string_utils.h"
#include "halv_test.h"

namespace halv {
namespace {

// Blanks, tabs and commas all separate words, and a run of them counts as one separator, so ",,"
// makes no empty word.
TEST(StringUtils, WordCounts) {
  EXPECT_EQ(NWORDS(""), 0);
  EXPECT_EQ(NWORDS("     "), 0);
  EXPECT_EQ(NWORDS("a"), 1);
  EXPECT_EQ(NWORDS("a\tb"), 2);
  EXPECT_EQ(NWORDS("a, b,,c"), 3);
  EXPECT_EQ(NWORDS(",,,"), 0);
  int count = 0;
  NWORDSA("  one two  ", count);
  EXPECT_EQ(count, 2);
}

// Lines of every length up to a few times 16 characters, words crossing
// each block of 16, against a count one character at a time.
TEST(StringUtils, WordCountsOfLongLines) {
  const auto counted = [](std::string_view text) {
    // Trailing blanks and NULs are cut before counting, while a NUL further in is part of a word.
    // For "a," followed by a NUL the count is 1; without the cut the NUL would count as a second
    // word.
    std::size_t n = text.size();
    while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\0')) --n;
    int count = 0;
    // Starting as if after a separator makes a word at the very first character count.
    bool after_separator = true;
    for (std::size_t i = 0; i < n; ++i) {
      const bool sep = text[i] == ' ' || text[i] == ',' || text[i] == '\t';
      if (!sep && after_separator) ++count;
      after_separator = sep;
    }
    return count;
  };
  // The length is given because the text holds a NUL, at which a plain literal would end.
  const std::string alphabet("a ,\t|\0x#", 8);
  unsigned seed = 7;
  for (int length = 0; length <= 70; ++length) {
    for (int round = 0; round < 40; ++round) {
      std::string text;
      for (int i = 0; i < length; ++i) {
        // Unsigned arithmetic wraps by definition, so the sequence is the same everywhere. The
        // upper bits pick the character because the lowest three bits of such a generator repeat
        // every eight steps.
        seed = seed * 1103515245u + 12345u;
        text.push_back(alphabet[(seed >> 16) % alphabet.size()]);
      }
      ASSERT_EQ(NWORDS(text), counted(text)) << '[' << text << ']';
    }
  }
  // The text before the padding is exactly 32 characters, two full blocks, and the 960 blanks add
  // 60 blocks that must add no word.
  EXPECT_EQ(NWORDS("*vertex,5.00000,0.00000,0.00000 " + std::string(960, ' ')), 4);
  // The run of a crosses from the first block into the second and the run of b from the second
  // into the third; neither may be counted twice.
  EXPECT_EQ(NWORDS(std::string(17, 'a') + "," + std::string(15, 'b') + " c"), 3);
}

// A run of separators becomes one separator of the kind the letter chooses, and those at either
// end are dropped. A letter that is not known, such as X, gives a blank like S.
TEST(StringUtils, Sepstr) {
  struct {
    const char* source;
    char letter;
    const char* result;
  } cases[] = {
      {"  alpha,, beta  gamma ", 'C', "alpha,beta,gamma"},
      {"  alpha,, beta  gamma ", 'S', "alpha beta gamma"},
      {"  alpha,, beta  gamma ", 'N', "alphabetagamma"},
      {"  alpha,, beta  gamma ", 'T', "alpha\tbeta\tgamma"},
      {"  alpha,, beta  gamma ", 'X', "alpha beta gamma"},
      {"a,b,", 'C', "a,b"},
      {"a\tb\tc", 'S', "a b c"},
      {"", 'C', ""},
  };
  for (const auto& c : cases) {
    // The old text shows that an empty source clears the result, and the 7 that the status is left
    // as it was.
    std::string result = "old";
    int status = 7;
    SEPSTR(c.source, result, c.letter, status);
    EXPECT_EQ(result, c.result) << c.source << " " << c.letter;
    EXPECT_EQ(status, 7);
  }
}

TEST(StringUtils, Ljustify) {
  std::string r;
  // The width counts from the first character that is not blank, so two characters of "abc"
  // remain, not two blanks.
  LJUSTIFY("   abc", r, 2);
  EXPECT_EQ(r, "ab");
  // The literal is split because b and c are hex digits and would be read into the \x01 escape.
  // The control character ends the text, so "bc" is lost.
  LJUSTIFY(
      "  a\x01"
      "bc",
      r, 10);
  EXPECT_EQ(r, "a");
  LJUSTIFY(
      "\x01"
      "abc",
      r, 10);
  EXPECT_EQ(r, "");
}

// Unsafe characters are replaced one for one, so the length stays until the width cuts it. In
// "../../etc/passwd" the second ".." may remain: its slashes are gone, so it is no longer a step
// in a path.
TEST(StringUtils, Safename) {
  struct {
    const char* source;
    int width;
    std::string result;
  } cases[] = {
      {"my zone (2)", 72, "my_zone__2_"},
      {"  a/b", 72, "a_b"},
      {"   ", 72, ""},
      {"a\tb", 72, "a"},  // a control character ends the name
      {"\"#&'()*,/<>[\\]^`~", 72, std::string(17, '_')},
      {"abcdef", 4, "abcd"},
      {"   abcdef", 4, "abcd"},  // leading blanks do not take room
      // The cleaned name never leaves its folder.
      {"..", 72, "__"},
      {"../../etc/passwd", 72, "___.._etc_passwd"},
      {"..x", 72, "__x"},
      {".hidden", 72, ".hidden"},
  };
  for (const auto& c : cases) {
    std::string r;
    SAFENAME(c.source, r, c.width);
    EXPECT_EQ(r, c.result) << c.source;
  }
}

// Blanks are dropped here, not replaced, and do not count toward the width: "a b c d" at width 3
// gives "abc". A tab or NUL is dropped too, while the control character \x01 ends the name. A part
// is changed only when it is exactly two dots, so "..b" and "c.." stay.
TEST(StringUtils, Nospname) {
  struct {
    std::string source;
    int width;
    const char* result;
  } cases[] = {
      {"my zone (2)", 124, "myzone_2_"},
      {"a/b c", 124, "a/bc"},
      {std::string("a\tb\0c", 5), 124, "abc"},
      {"a\x01"
       "b",
       124, "a"},
      {"/home/u/.guest   4711.log", 124, "/home/u/.guest4711.log"},
      {"a b c d", 3, "abc"},
      // Separators stay (whole paths are cleaned), but no part is "..".
      {"/home/u/.x/../../etc4711.log", 124, "/home/u/.x/__/__/etc4711.log"},
      {"..", 124, "__"},
      {"..\\up", 124, "__\\up"},
      {"a/..b/c..", 124, "a/..b/c.."},
  };
  for (const auto& c : cases) {
    std::string r;
    NOSPNAME(c.source, r, c.width);
    EXPECT_EQ(r, c.result) << c.source;
  }
}

// Leading blanks go, but those inside stay, since they may belong to a folder's name.
TEST(StringUtils, Towinpath) {
  std::string r;
  TOWINPATH("  a/b c/d", r, 144);
  EXPECT_EQ(r, "a\\b c\\d");
}

// A name that fits its target is not touched. A longer one first loses its separators, and only if
// that is not enough is it cut, with status 1: "first_floor-office" has 16 characters without them
// and is cut to 12.
TEST(StringUtils, Shortname) {
  struct {
    const char* source;
    int target;
    const char* result;
    int status;
  } cases[] = {
      {"first_floor-office", 12, "firstfloorof", 1},
      {"north-zone_a", 12, "north-zone_a", 0},
      {"north-zone_ab", 12, "northzoneab", 0},
      {"a_b", 3, "a_b", 0},
  };
  for (const auto& c : cases) {
    std::string r;
    // Starting at -1 shows that the status is set to 0 even when nothing had to be shortened.
    int status = -1;
    SHORTNAME(static_cast<int>(std::string(c.source).size()), c.target, c.source, r, status);
    EXPECT_EQ(r, c.result) << c.source;
    EXPECT_EQ(status, c.status) << c.source;
  }
}

// A name numbered apart from those taken stays within its width: the
// blanks its cut leaves before the number are dropped.
TEST(StringUtils, NumberedApart) {
  const std::set<std::string> taken{"office", "ground floor", "ground floo2", "ground floo3"};
  const auto is_taken = [&taken](const std::string& name) { return taken.contains(name); };
  EXPECT_EQ(numbered_apart("kitchen", 12, is_taken), "kitchen");
  EXPECT_EQ(numbered_apart("office", 12, is_taken), "office2");
  EXPECT_EQ(numbered_apart("office", 12, is_taken, "-"), "office-2");
  // The name fills its width, so it is cut to 11 characters to make room for the digit; numbers
  // start at 2, and 2 and 3 are taken.
  EXPECT_EQ(numbered_apart("ground floor", 12, is_taken), "ground floo4");
  EXPECT_EQ(numbered_apart("ground floor", 12, is_taken, "-"), "ground flo-2");
  // Seven characters are left before the digit, "ground" and a blank, and the blank is dropped.
  EXPECT_EQ(numbered_apart("ground floor", 8, is_taken), "ground2");
}

TEST(StringUtils, Cutstr) {
  std::string t = "abcdefg";
  EXPECT_EQ(CUTSTR(t, 10, 3, 1), 0);
  EXPECT_EQ(t, "abcdefg");
  // The text is kept up to character 3 and goes on at 3 + 3 = 6, so d and e go. A last argument of
  // 1, as above, goes on at the next character and removes nothing.
  EXPECT_EQ(CUTSTR(t, 10, 3, 3), 0);
  EXPECT_EQ(t, "abcfg");
  t = "abcdef";
  EXPECT_EQ(CUTSTR(t, 10, 5, 3), 0);  // past the trimmed length: cut after 5
  EXPECT_EQ(t, "abcde");
  t = "abcdef";
  // 5 + 6 = 11 is beyond the field of 10, while the 5 + 3 = 8 above was only beyond the text. A
  // refused cut leaves the text whole.
  EXPECT_EQ(CUTSTR(t, 10, 5, 6), 1);  // reaches past the field: refused
  EXPECT_EQ(t, "abcdef");
  EXPECT_EQ(CUTSTR(t, 10, 2, 0), 1);
  EXPECT_EQ(CUTSTR(t, 10, -1, 2), 1);
  EXPECT_EQ(t, "abcdef");
}

class Tokens : public test::HalvTest {};

TEST_F(Tokens, SplitsPaths) {
  Array1<std::string, kMaxTokens> tokens;
  int count = 0;
  GETTOKENS("../nets/air", count, tokens);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(tokens[1], "..");
  EXPECT_EQ(tokens[2], "nets");
  EXPECT_EQ(tokens[3], "air");
  EXPECT_EQ(tokens[4], "");
  // The slash at the start makes no empty token, so an absolute path has the same count as a
  // relative one.
  GETTOKENS("/usr/local", count, tokens);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(tokens[2], "local");
  GETTOKENS("a\\b c/d e f g h i j k l m n", count, tokens);
  // A loop over the tokens must stop at kMaxTokens, not at the count, which can be larger. No
  // message tells of the tokens left out.
  EXPECT_EQ(count, 14);  // all are counted, twelve are kept
  EXPECT_EQ(tokens[12], "l");
  EXPECT_EQ(term.output(), "");
}

TEST_F(Tokens, BlankTextRunsPastTheEnd) {
  Array1<std::string, kMaxTokens> tokens;
  int count = 0;
  GETTOKENS("   ", count, tokens);
  // Blank text counts as one empty token, not none, so a count of 1 does not prove there is a
  // token.
  EXPECT_EQ(count, 1);
  EXPECT_EQ(tokens[1], "");
  EXPECT_EQ(term.output(), " GETTOKENS: ran past end of internal 248 char buffer:\n");
}

TEST(StringUtils, Commasep) {
  std::string t = "a b c";
  int result = 0;
  COMMASEP(t, 2, result);
  EXPECT_EQ(t, "a,b,c");
  // The result is the place of the last comma asked for, with a minus sign: the second comma is
  // character 4.
  EXPECT_EQ(result, -4);
  // The comma already there counts as the first of the two, so one blank is changed and those
  // before d stay.
  t = "a,b c  d";
  COMMASEP(t, 2, result);
  EXPECT_EQ(t, "a,b,c  d");
  EXPECT_EQ(result, -4);
  t = "a b";
  COMMASEP(t, 5, result);
  // The text has just one separator for the five asked, and a result that is not negative tells
  // that they ran out.
  EXPECT_EQ(result, 1);
  COMMASEP(t, 0, result);
  EXPECT_EQ(result, 0);
}

TEST(StringUtils, FirstcodeAndSamestr) {
  EXPECT_EQ(FIRSTCODE(" x"), 32);
  // The byte E9 is negative where char is signed; the code must come out as 233 all the same.
  EXPECT_EQ(FIRSTCODE("\xE9t\xE9"), 233);
  // Trailing blanks do not count in the comparison, but leading blanks and case do.
  EXPECT_TRUE(SAMESTR("abc", "abc   "));
  EXPECT_FALSE(SAMESTR(" abc", "abc"));
  EXPECT_FALSE(SAMESTR("abc", "ABC"));
}

TEST(StringUtils, Splitwords) {
  Array1<std::string, kSplitWords> words;
  EXPECT_EQ(SPLITWORDS("one, two\tthree  ", words), 3);
  EXPECT_EQ(words[1], "one");
  EXPECT_EQ(words[3], "three");
  EXPECT_EQ(words[4], "");

  // The 250 blanks put the word beyond the first 248 characters, which is as far as SPLITWORDS
  // looks.
  const std::string past_248 = std::string(250, ' ') + "far";
  EXPECT_EQ(SPLITWORDS(past_248, words), 0);
  EXPECT_EQ(SPLITWORDS2500(past_248, words), 1);
  EXPECT_EQ(words[1], "far");

  std::string many;
  for (int i = 0; i < 130; ++i) many += "w ";
  // Unlike GETTOKENS, the count stops at the words kept, so it can be used as the bound of a loop
  // over the table.
  EXPECT_EQ(SPLITWORDS2500(many, words), kSplitWords);  // the table is full
  // A word that is too long is cut to its width and still counts once; the rest does not become a
  // second word.
  EXPECT_EQ(SPLITWORDS2500(std::string(300, 'x'), words), 1);
  EXPECT_EQ(words[1], std::string(kSplitWordWidth, 'x'));
}

}  // namespace
}  // namespace halv
