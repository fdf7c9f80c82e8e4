// The array getters: lists that run over several lines, the end of a list,
// refused values and the problem report.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/array_getters.h"
#include "common/fixed_text.h"
#include "common/line_readers.h"
#include "common/units.h"
#include "halv_test.h"

namespace halv {
namespace {

using test::HalvTest;

constexpr int kUnit = 22;

class ArrayGetters : public HalvTest {
 protected:
  void open_text(const std::string& text) {
    test::write_file(tmp.file("list.txt"), text);
    ASSERT_EQ(open_unit(kUnit, tmp.file("list.txt"), {}), 0);
  }
  // The next line of the unit, to show where a getter left the file.
  std::string next_line() {
    std::string line;
    int items = 0;
    int status = 0;
    LSTRIPC(kUnit, line, 0, items, 0, "next", status);
    return status == 0 ? std::string(trim_right(line)) : "<end of file>";
  }
};

TEST_F(ArrayGetters, ListOverTwoLines) {
  open_text("# vertex heights\n1.5 2 3e0\n4,5D0\n6\n");
  std::array<float, 6> v{};
  v[5] = -1.f;
  int status = 9;
  EGETWRA(kUnit, v, 5, 0.f, 10.f, "F", "heights", status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(v, (std::array<float, 6>{1.5f, 2.f, 3.f, 4.f, 5.f, -1.f}));
  EXPECT_EQ(next_line(), "6");
  EXPECT_EQ(term.output(), "");
}

TEST_F(ArrayGetters, TrailingCommasBeforeTheNextLine) {
  // One comma after the last value: the line is used up, silently. Two
  // commas: the item getter meets the end of the line; the real getter says
  // so with a conversion report naming a blank word, the integer getter not.
  open_text("1 2,\n3 4,,\n5\n");
  std::array<int, 5> n{};
  int status = 9;
  EGETWIA(kUnit, n, 5, 0, 10, "F", "vertex list", status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(n, (std::array<int, 5>{1, 2, 3, 4, 5}));
  EXPECT_EQ(term.output(), "");

  open_text("1 2,\n3 4,,\n5\n");
  std::array<float, 5> v{};
  EGETWRA(kUnit, v, 5, 0.f, 10.f, "F", "heights", status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(v, (std::array<float, 5>{1.f, 2.f, 3.f, 4.f, 5.f}));
  EXPECT_EQ(term.output(), " Failed: conversion of heights value in\n");
}

TEST_F(ArrayGetters, ListEndsBeforeTheCount) {
  open_text("1 2\n");
  std::array<int, 4> n{9, 9, 9, 9};
  int status = 0;
  EGETWIA1K(kUnit, n, 4, 0, 10, "F", "vertex list", status);
  EXPECT_EQ(status, 2);
  EXPECT_EQ(n, (std::array<int, 4>{1, 2, 9, 9}));
  EXPECT_EQ(term.output(), "");
}

TEST_F(ArrayGetters, RefusedValueEndsTheListWithoutReadingOn) {
  // A word that is not a number, and a value out of range with "F": the list
  // stops at the bad value with status 1; the next line is not taken.
  const struct {
    const char* list;
    const char* act;
    int status;
    std::array<int, 3> values;
    const char* output;
    const char* next;
  } cases[] = {
      {"1 x 3\n4 5 6\n",
       "F",
       1,
       {1, 0, 0},
       " Failed: conversion of vertex list value in x\n"
       " Problem reading vertex list value=        1 @ pos   4 in the string:\n"
       "1 x 3\n",
       "4 5 6"},
      {"1 999 3\n4 5 6\n",
       "F",
       1,
       {1, 0, 0},
       " \n FAILURE in: 1 999 3\n the vertex list value (999) > allowable maximum 360!\n"
       " Problem reading vertex list value=      999 @ pos   6 in the string:\n"
       "1 999 3\n",
       "4 5 6"},
      {"1 999 3\n4 5 6\n",
       "W",
       0,
       {1, 999, 3},
       " \n WARNING in: 1 999 3\n the vertex list value (999) > normal maximum 360!\n",
       "4 5 6"},
  };
  for (const auto& c : cases) {
    term.clear_output();
    open_text(c.list);
    std::array<int, 3> n{};
    int status = 9;
    EGETWIA(kUnit, n, 3, 0, 360, c.act, "vertex list", status);
    EXPECT_EQ(status, c.status) << c.list;
    EXPECT_EQ(n, c.values) << c.list;
    EXPECT_EQ(term.output(), c.output) << c.list;
    EXPECT_EQ(next_line(), c.next) << c.list;
    close_unit(kUnit);
  }
}

TEST_F(ArrayGetters, ItemThatFailsOnAFreshLine) {
  // A word that is not a number first on a continuation line, and a blank
  // line inside the list.
  open_text("1 2\nx 4\n");
  std::array<int, 3> n{};
  int status = 0;
  EGETWIA(kUnit, n, 3, 0, 10, "-", "vertex list", status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(n, (std::array<int, 3>{1, 2, 0}));
  EXPECT_EQ(term.output(),
            " Failed: conversion of vertex list value in x\n"
            " Problem reading vertex list value=        2 @ pos   2 in the string:\n"
            "x 4\n");

  term.clear_output();
  open_text("1.5\n\n2.5\n");
  std::array<float, 2> v{};
  EGETWRA(kUnit, v, 2, 0.f, 10.f, "-", "heights", status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(term.output(),
            " Failed: conversion of heights value in\n"
            " Problem reading heights value=     1.500 @ pos *** in the string:\n"
            " \n");
}

TEST_F(ArrayGetters, CountBelowOneAndCountBeyondTheElements) {
  open_text("1 2 3\n");
  std::array<int, 2> n{};
  int status = 7;
  EGETWIA(kUnit, n, 0, 0, 10, "F", "vertex list", status);
  std::string line = "1 2 3";
  int pos = 0;
  EGETAGWSA(line, pos, kUnit, 0, std::span<std::string>(), 12, "-", "names", status);
  EXPECT_EQ(status, 7);
  EXPECT_EQ(term.output(),
            "EGETWIA: array size zero, skipping read.\n"
            "EGETAGWSA array size zero, skipping read.\n");
  term.clear_output();
  EGETWIA(kUnit, n, 3, 0, 10, "F", "vertex list", status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(term.output(), " vertex list holds at most 2 items, 3 asked.\n");
  EXPECT_EQ(next_line(), "1 2 3");
}

TEST_F(ArrayGetters, CallersLineThenContinuationLines) {
  open_text("3 4\n5 6 7\n8\n");
  const std::string line = pad("*surface wall 1 2", kLstripcWidth);
  int pos = 13;  // after "wall"
  std::array<int, 5> n{};
  int status = 9;
  EGETAGWIA(line, pos, kUnit, 5, n, 0, 10, "F", "vertex list", status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(n, (std::array<int, 5>{1, 2, 3, 4, 5}));
  EXPECT_EQ(pos, 2);  // in the last line read, "5 6 7"
  EXPECT_EQ(next_line(), "8");

  // From the end of the caller's line every item comes from the next lines.
  open_text("1.5 2.5\n");
  pos = 248;
  std::array<float, 2> v{};
  EGETAGWRA(line, pos, kUnit, 2, v, 0.f, 10.f, "F", "heights", status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(v, (std::array<float, 2>{1.5f, 2.5f}));
  EXPECT_EQ(pos, 8);
}

TEST_F(ArrayGetters, WordsAndPhrases) {
  open_text("kitchen_and_dining bath\n");
  std::vector<std::string> names(3);
  const std::string line = pad("names living|hall", kLstripcWidth);
  int pos = 5;
  int status = 9;
  EGETAGWSA(line, pos, kUnit, 4, std::span(names), 12, "-", "zone names", status);
  EXPECT_EQ(status, 1);  // three elements only
  EGETAGWSA(line, pos, kUnit, 3, std::span(names), 12, "-", "zone names", status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(names, (std::vector<std::string>{"living", "hall", "kitchen_and_"}));

  open_text("north wall, roof\n");
  const std::string phrases = pad("labels: main door|frame,", kLstripcWidth);
  pos = 7;
  EGETAGWPA(phrases, pos, kUnit, 3, std::span(names), 32, "-", "labels", status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(names, (std::vector<std::string>{"main door|frame", "north wall", "roof"}));
}

}  // namespace
}  // namespace halv
