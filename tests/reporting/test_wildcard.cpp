/*
 * Checks wildcardMatch, which gives 1 when the whole name fits a pattern of ?, * and bracketed
 * sets and 0 otherwise, first with a table of small cases and then with patterns of many stars.
 */
#include <gtest/gtest.h>

#include <string>

#include "reporting/wildcard.h"

namespace halv {
namespace {

// Two rules the rows fix: a range counts when it ascends, so [c-a] matches the hyphen but not b;
// and a backslash is an ordinary character that does not escape the star.
TEST(Wildcard, ElementsAndSets) {
  struct Case {
    const char* pattern;
    const char* name;
    int match;
  } cases[] = {
      {"", "", 1},
      {"", "a", 0},
      {"?", "", 0},
      {"a?", "a", 0},
      {"a?c", "abc", 1},
      {"A", "a", 0},
      {"a[bc]d", "abd", 1},
      {"a[!bc]d", "abd", 0},
      {"a[!bc]d", "aed", 1},
      {"[a-c]", "b", 1},
      {"[c-a]", "b", 0},
      {"[c-a]", "-", 1},
      {"[a-]", "-", 1},
      {"[-a]", "-", 1},
      {"[]a]", "]", 1},
      {"[!]a]", "]", 0},
      {"[a-c-e]", "d", 1},
      {"[a-c-e]", "-", 0},
      {"[?]", "x", 0},
      {"!a", "!a", 1},
      {"*", "", 1},
      {"**", "", 1},
      {"a*", "a", 1},
      {"*c", "abc", 1},
      {"*/*/x", "a/b/x", 1},
      {"a*?", "a", 0},
      {"a*?", "ab", 1},
      {"\\*", "\\xyz", 1},
      {"\\*", "xyz", 0},
      {"building/*/air_point/*", "building/office/air_point/temperature", 1},
      {"b*x*y", "bxxaz", 0},
      {"*[0-9]", "node_7", 1},
      // A set that is never closed matches nothing, and nothing past the
      // pattern's end is read.
      {"[abc", "a", 0},
      {"a[", "a", 0},
      {"*[!", "x", 0},
      {"[a-", "a", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(wildcardMatch(c.pattern, c.name), c.match) << c.pattern << " / " << c.name;
}

TEST(Wildcard, ManyStarsDoNotBacktrackWithoutEnd) {
  // The 40 pairs can be laid over 255 letters in a vast number of ways, and with no b in the name
  // a matcher that tried them all would hardly end.
  const std::string name(255, 'a');
  std::string pattern;
  for (int i = 0; i < 40; ++i) pattern += "*a";
  EXPECT_EQ(wildcardMatch((pattern + "*b").c_str(), name.c_str()), 0);
  EXPECT_EQ(wildcardMatch((pattern + "*").c_str(), name.c_str()), 1);
}

}  // namespace
}  // namespace halv
