// The checks of the fast paths: a difference from the general path stops
// the program with both results, and the read-ahead of a unit refuses
// records that a reader could not have read.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <type_traits>

#include "common/fast_paths.h"
#include "common/getters.h"
#include "common/units.h"
#include "halv_test.h"

namespace halv {
namespace {

using test::HalvTest;

TEST(FastPaths, ADifferenceStopsWithBothResults) {
  EXPECT_DEATH(fast_path_differs("number read in place", "1.5", "1.25"),
               "fast path number read in place gave \"1.5\" where the general path gave \"1.25\"");
}

// A check names what must hold and where; a build without the checks
// never evaluates the condition.
TEST(FastPaths, AFailedCheckStopsWithItsReason) {
  EXPECT_DEATH(check_failed("records end at their newlines", "units.cpp", 12),
               "morphel: check failed at units.cpp:12: records end at their newlines");
  int evaluated = 0;
  HALV_CHECK(++evaluated == 1, "the condition is evaluated once");
  EXPECT_EQ(evaluated, kCheckFastPaths ? 1 : 0);
  if constexpr (kCheckFastPaths) {
    EXPECT_DEATH(HALV_CHECK(evaluated == 0, "nothing was evaluated"),
                 "test_fast_paths.cpp:[0-9]+: nothing was evaluated");
  }
}

// Numbers at the edges of the forms read in place (digits that make 2^53,
// 19 digits, powers of ten beyond 22, D exponents, signs and points), each
// followed by a bar: the getter gives the value, status and position that
// the word and its full conversion give (the checked build also compares
// the two roads inside the getter).
TEST(FastPaths, NumbersReadInPlaceAsTheirWords) {
  const char* const reals[] = {"9007199254740991",
                               "9007199254740993",
                               "1234567890123456789",
                               "1e22",
                               "1e23",
                               "1E-22",
                               "1D-23",
                               "-0",
                               "+.5",
                               "5.",
                               "-.5e+3",
                               "123.4567890123456789",
                               "3.4028235E38",
                               "3.4028236E38",
                               "1d"};
  // Each word read by get from the word and what follows it, as convert
  // reads the word alone: the same status, the same value bit for bit, and
  // the position just past the word.
  const auto read_alike = [](const auto& words, const std::string& after, auto get, auto convert) {
    for (const char* word : words) {
      const std::string text(word);
      int pos = 0;
      int status = 9;
      std::invoke_result_t<decltype(convert), const std::string&, int&> value = -7;
      test::TerminalSession term;
      get(text + after, pos, value, status);
      int failure = 9;
      const auto general = convert(text, failure);
      EXPECT_EQ(status, failure == 0 ? 0 : 2) << word;
      if (failure == 0) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(value), std::bit_cast<std::uint32_t>(general))
            << word;
      }
      EXPECT_EQ(pos, static_cast<int>(text.size()) + 1) << word;
    }
  };
  read_alike(
      reals, "|1",
      [](const std::string& line, int& pos, float& value, int& status) {
        EGETWR(line, pos, value, 0.f, 0.f, "-", "x", status);
      },
      RDREAL);
  const char* const integers[] = {
      "999999999999999999", "-2147483648", "2147483648", "+0", "-", "0012"};
  read_alike(
      integers, ",1",
      [](const std::string& line, int& pos, int& value, int& status) {
        EGETWI(line, pos, value, 0, 0, "-", "n", status);
      },
      RDINT);
}

class FastPathUnits : public HalvTest {};

// Records taken from the bytes held must be whole records: each up to and
// with its newline, the last one of the file without. A reader that counts
// otherwise stops the checked build rather than move the unit astray.
TEST_F(FastPathUnits, RecordsTakenMustEndAtTheirNewlines) {
  if constexpr (!kCheckFastPaths) GTEST_SKIP() << "the checks are built with HALV_CHECK_FAST_PATHS";
  test::write_file("r.txt", "first\nr1\nr22\nlast");
  ASSERT_EQ(open_unit(29, "r.txt", {.status = UnitStatus::Old}), 0);
  std::string line;
  ASSERT_EQ(read_line(29, line), 0);
  ASSERT_EQ(read_ahead_bytes(29), "r1\nr22\nlast");
  const std::size_t short_of_newline[] = {2};
  EXPECT_DEATH(take_read_ahead(29, short_of_newline), "records taken end at their newlines");
  const std::size_t over_two[] = {7};
  EXPECT_DEATH(take_read_ahead(29, over_two), "records taken end at their newlines");
  const std::size_t none[] = {3, 0};
  EXPECT_DEATH(take_read_ahead(29, none), "no record taken is empty");
  // Passed over in all, the records before the last must end at a newline.
  const std::size_t last_one[] = {4};
  EXPECT_DEATH(take_read_ahead(29, 6, last_one), "the records passed over end at a newline");
  // The whole records, and the file's last one without its newline, are
  // taken; the unit reads on after them.
  const std::size_t whole[] = {3, 4};
  take_read_ahead(29, whole);
  EXPECT_EQ(read_ahead_bytes(29), "last");
  const std::size_t end[] = {4};
  take_read_ahead(29, end);
  EXPECT_EQ(read_line(29, line), kIoEnd);
  EXPECT_EQ(close_unit(29), 0);
}

}  // namespace
}  // namespace halv
