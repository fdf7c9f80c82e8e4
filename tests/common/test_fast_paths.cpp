// The checks of the fast paths: a difference from the general path stops
// the program with both results, and the read-ahead of a unit refuses
// records that a reader could not have read.
#include <gtest/gtest.h>

#include <string>

#include "common/fast_paths.h"
#include "common/units.h"
#include "halv_test.h"

namespace halv {
namespace {

using test::HalvTest;

TEST(FastPaths, ADifferenceStopsWithBothResults) {
  EXPECT_DEATH(fast_path_differs("number read in place", "1.5", "1.25"),
               "fast path number read in place gave \"1.5\" where the general path gave \"1.25\"");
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
  EXPECT_DEATH(take_read_ahead(29, short_of_newline), "Assertion");
  const std::size_t over_two[] = {7};
  EXPECT_DEATH(take_read_ahead(29, over_two), "Assertion");
  const std::size_t none[] = {3, 0};
  EXPECT_DEATH(take_read_ahead(29, none), "length != 0");
  // Passed over in all, the records before the last must end at a newline.
  const std::size_t last_one[] = {4};
  EXPECT_DEATH(take_read_ahead(29, 6, last_one), "Assertion");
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
