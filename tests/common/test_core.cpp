// The fixed-text helpers, the checked arrays, the unit table and the stop.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/arrays.h"
#include "common/fast_paths.h"
#include "common/fixed_text.h"
#include "common/program_stop.h"
#include "common/run_files.h"
#include "common/units.h"
#include "halv_test.h"

namespace halv {
namespace {

using test::HalvTest;

TEST(FixedText, CutPadTrim) {
  EXPECT_EQ(cut("abcdef", 3), "abc");
  EXPECT_EQ(cut("ab", 3), "ab");
  EXPECT_EQ(pad("ab", 4), "ab  ");
  EXPECT_EQ(pad("abcdef", 4), "abcd");
  EXPECT_EQ(trim_right("ab  "), "ab");
  EXPECT_EQ(trim("  a b  "), "a b");
  EXPECT_EQ(trimmed_length("   "), 0u);
  EXPECT_EQ(trimmed_length1("   "), 1u);
  EXPECT_EQ(trimmed_or_blank(""), " ");
  EXPECT_EQ(column("abc", 3), 'c');
  EXPECT_EQ(column("abc", 4), ' ');
  EXPECT_EQ(columns("abc", 2, 5), "bc  ");
  EXPECT_TRUE(same_text("ab", "ab   "));
}

TEST(Arrays, IndexIsChecked) {
  Array1<int, 3> a;
  a[1] = 4;
  a[3] = 6;
  EXPECT_EQ(a[1] + a[3], 10);
  EXPECT_THROW(a[0], std::out_of_range);
  EXPECT_THROW(a[4], std::out_of_range);
  Array2<int, 2, 3> b;
  b(2, 3) = 7;
  EXPECT_EQ(b(2, 3), 7);
  EXPECT_THROW(b(3, 1), std::out_of_range);
  Bounded<int, 0, 2> c;
  c[0] = 1;
  EXPECT_THROW(c[-1], std::out_of_range);
}

TEST(Arrays, NumbersStartAtZeroAndCopyMoveAndCompareByValue) {
  Array2<float, 300, 400> a;  // large enough to be mapped on its own
  EXPECT_EQ(a(1, 1), 0.0f);
  EXPECT_EQ(a(300, 400), 0.0f);
  a(300, 400) = 2.5f;
  Array2<float, 300, 400> b = a;
  EXPECT_TRUE(b == a);
  b(1, 1) = 1.0f;
  EXPECT_FALSE(b == a);
  EXPECT_EQ(a(1, 1), 0.0f);
  a = b;
  EXPECT_EQ(a(1, 1), 1.0f);
  Array2<float, 300, 400> c = std::move(b);
  EXPECT_EQ(c(300, 400), 2.5f);
  c = Array2<float, 300, 400>{};
  EXPECT_EQ(c(300, 400), 0.0f);
  c.fill(3.0f);
  EXPECT_EQ(c(17, 23), 3.0f);

  const Array1<int, 4> threes{3};
  EXPECT_EQ(threes[4], 3);
  const Array1<float, 2> minus_zero{-0.0f};
  EXPECT_TRUE(std::signbit(minus_zero[2]));
  EXPECT_TRUE((minus_zero == Array1<float, 2>{}));  // -0 equals 0, as the values compare
}

// A large table of numbers is made at its first use, holding its start
// values; a fresh value assigned puts it back unmade.
TEST(Arrays, LargeNumbersAreMadeAtFirstUseWithTheirStartValues) {
  Array1<float, 20000> a{-1.0f};
  const Array1<float, 20000> b = a;  // a copy of a table not made yet
  EXPECT_TRUE(a.untouched());
  EXPECT_TRUE(b.untouched());
  EXPECT_EQ(b[20000], -1.0f);
  EXPECT_FALSE(b.untouched());
  EXPECT_TRUE(a == b);
  a[7] = 2.0f;
  const Array1<float, 20000> c = a;
  EXPECT_EQ(c[7], 2.0f);
  EXPECT_EQ(c[8], -1.0f);
  a = Array1<float, 20000>{-1.0f};
  EXPECT_TRUE(a.untouched());
  EXPECT_EQ(a[7], -1.0f);
  a = c;
  EXPECT_EQ(a[7], 2.0f);

  Array3<int, 82, 120, 4> zeros;
  EXPECT_TRUE(zeros.untouched());
  EXPECT_EQ(zeros(82, 120, 4), 0);
  Array1<int, 4> small;  // small tables are held in place, not followed
  EXPECT_FALSE(small.untouched());
}

// Filling a table that was never used with its start value leaves it
// unmade; any other value, or a table in use, is written to every element.
TEST(Arrays, FillingAnUntouchedTableWithItsStartValueLeavesItUntouched) {
  Array2<float, 300, 400> zeros;
  zeros.fill(0.0f);
  EXPECT_TRUE(zeros.untouched());
  zeros.fill(-0.0f);  // equal to 0, but not the same bytes
  EXPECT_FALSE(zeros.untouched());
  EXPECT_TRUE(std::signbit(zeros(300, 400)));
  zeros(1, 1) = 5.0f;
  zeros.fill(0.0f);
  EXPECT_EQ(zeros(1, 1), 0.0f);
  EXPECT_FALSE(std::signbit(zeros(2, 2)));

  Array2<std::string, 82, 120> texts;
  texts.fill("");
  EXPECT_TRUE(texts.untouched());
  texts.fill("UNKN");
  EXPECT_EQ(texts(82, 120), "UNKN");
  texts(3, 4) = "VERT";
  texts.fill("-");
  EXPECT_EQ(texts(3, 4), "-");
  EXPECT_EQ(texts(1, 1), "-");

  Array1<int, 4> small{2};
  small.fill(7);
  EXPECT_EQ(small[1] + small[4], 14);
}

// A table laid out by column holds the same elements, checked the same way.
TEST(Arrays, TablesByColumnKeepEveryElementApart) {
  Array2<int, 3300, 92, Layout::ByColumn> a;
  Array2<int, 3, 4, Layout::ByColumn> b;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 4; ++j) b(i, j) = 10 * i + j;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 4; ++j) EXPECT_EQ(b(i, j), 10 * i + j);
  EXPECT_THROW(b(4, 1), std::out_of_range);
  EXPECT_THROW(b(1, 5), std::out_of_range);
  a(3300, 1) = 1;
  a(1, 92) = 2;
  EXPECT_EQ(a(3300, 1) + a(1, 92), 3);
  EXPECT_EQ(a(3299, 1) + a(1, 91) + a(2, 1), 0);
  const auto copy = a;
  EXPECT_TRUE(copy == a);
  a.fill(0);
  EXPECT_FALSE(copy == a);
}

TEST(Arrays, RowsAreTheLastIndexAndChecked) {
  Array3<int, 2, 3, 4> a;
  int n = 0;
  for (int& v : a.row(2, 3)) v = ++n;
  EXPECT_EQ(a(2, 3, 1), 1);
  EXPECT_EQ(a(2, 3, 4), 4);
  EXPECT_EQ(a(2, 2, 4), 0);
  EXPECT_THROW(a.row(3, 1), std::out_of_range);
  Array2<std::string, 2, 2> b;
  b.row(1)[1] = "x";
  EXPECT_EQ(b(1, 2), "x");
  EXPECT_THROW(b.row(0), std::out_of_range);
}

class Units : public HalvTest {};

TEST_F(Units, SequentialWriteReadRewindBackspace) {
  ASSERT_EQ(open_unit(20, "a.txt", {}), 0);
  EXPECT_EQ(write_line(20, "one"), 0);
  EXPECT_EQ(write_line(20, "two"), 0);
  EXPECT_EQ(rewind_unit(20), 0);
  std::string line;
  EXPECT_EQ(read_line(20, line), 0);
  EXPECT_EQ(line, "one");
  EXPECT_EQ(read_line(20, line), 0);
  EXPECT_EQ(line, "two");
  EXPECT_EQ(read_line(20, line), kIoEnd);
  EXPECT_EQ(line, "two");
  EXPECT_EQ(backspace_unit(20), 0);
  EXPECT_EQ(read_line(20, line), 0);
  EXPECT_EQ(line, "two");
  EXPECT_EQ(close_unit(20), 0);
  EXPECT_FALSE(unit_is_open(20));
}

TEST_F(Units, WriteEndsTheFileAtTheRecordWritten) {
  test::write_file("b.txt", "1\n2\n3\n");
  ASSERT_EQ(open_unit(21, "b.txt", {.status = UnitStatus::Old}), 0);
  std::string line;
  ASSERT_EQ(read_line(21, line), 0);
  ASSERT_EQ(write_line(21, "x"), 0);
  close_unit(21);
  EXPECT_EQ(test::read_file("b.txt"), "1\nx\n");
}

TEST_F(Units, CrLfAndLastLineWithoutEnd) {
  test::write_file("c.txt", "a\r\nb");
  ASSERT_EQ(open_unit(22, "c.txt", {.status = UnitStatus::Old}), 0);
  std::string line;
  EXPECT_EQ(read_line(22, line), 0);
  EXPECT_EQ(line, "a");
  EXPECT_EQ(read_line(22, line), 0);
  EXPECT_EQ(line, "b");
  EXPECT_EQ(read_line(22, line), kIoEnd);
}

// Writing after the last record of a file that has no final newline, read
// to its end or just up to it, starts a record of its own.
TEST_F(Units, ARecordWrittenAfterALastLineWithoutEndIsARecordOfItsOwn) {
  for (const bool to_the_end : {true, false}) {
    test::write_file("e.txt", "a\nb");
    ASSERT_EQ(open_unit(22, "e.txt", {.status = UnitStatus::Old}), 0);
    std::string line;
    EXPECT_EQ(read_line(22, line), 0);
    EXPECT_EQ(read_line(22, line), 0);
    if (to_the_end) {
      EXPECT_EQ(read_line(22, line), kIoEnd);
    }
    ASSERT_EQ(write_line(22, "c"), 0);
    EXPECT_EQ(close_unit(22), 0);
    EXPECT_EQ(test::read_file("e.txt"), "a\nb\nc\n") << to_the_end;
  }
}

TEST_F(Units, RecordsKeepNulsAndLoneCarriageReturnsEnd) {
  test::write_file("n.txt", std::string("a\0b\n\r\n\n", 7) + std::string(5000, 'x') + "\n");
  ASSERT_EQ(open_unit(25, "n.txt", {.status = UnitStatus::Old}), 0);
  std::string line;
  EXPECT_EQ(read_line(25, line), 0);
  EXPECT_EQ(line, std::string("a\0b", 3));
  EXPECT_EQ(read_line(25, line), 0);
  EXPECT_EQ(line, "");
  EXPECT_EQ(read_line(25, line), 0);
  EXPECT_EQ(line, "");
  EXPECT_EQ(read_line(25, line), 0);
  EXPECT_EQ(line, std::string(5000, 'x'));
  EXPECT_EQ(backspace_unit(25), 0);
  EXPECT_EQ(read_line(25, line), 0);
  EXPECT_EQ(line.size(), 5000u);
  EXPECT_EQ(read_line(25, line), kIoEnd);
  EXPECT_EQ(close_unit(25), 0);
}

// Records are read ahead in large blocks: stepping back, writing and
// rewinding still act at the record the reader stands at, also past the
// first block and on a record that a block boundary cuts.
TEST_F(Units, ReadingAheadKeepsTheRecordPosition) {
  std::string text;
  for (int i = 1; i <= 20000; ++i) text += "record " + std::to_string(i) + "\n";
  test::write_file("big.txt", text);
  ASSERT_EQ(open_unit(27, "big.txt", {.status = UnitStatus::Old}), 0);
  std::string line;
  for (int i = 1; i <= 12345; ++i) ASSERT_EQ(read_line(27, line), 0);
  EXPECT_EQ(line, "record 12345");
  EXPECT_EQ(backspace_unit(27), 0);
  EXPECT_EQ(backspace_unit(27), 0);
  EXPECT_EQ(read_line(27, line), 0);
  EXPECT_EQ(line, "record 12344");
  ASSERT_EQ(write_line(27, "new end"), 0);
  EXPECT_EQ(rewind_unit(27), 0);
  EXPECT_EQ(read_line(27, line), 0);
  EXPECT_EQ(line, "record 1");
  close_unit(27);
  const std::size_t kept = text.find("record 12345\n");
  EXPECT_EQ(test::read_file("big.txt"), text.substr(0, kept) + "new end\n");
}

// A reader that splits the records read ahead itself takes them as if it had
// read them one by one: reading on, stepping back and the end of the file
// find the records it left.
TEST_F(Units, RecordsReadAheadAreTakenInBulk) {
  test::write_file("h.txt", "one\ntwo\r\nthree\nfour");
  ASSERT_EQ(open_unit(29, "h.txt", {.status = UnitStatus::Old}), 0);
  EXPECT_EQ(read_ahead_bytes(29), "");  // nothing read yet
  std::string line;
  ASSERT_EQ(read_line(29, line), 0);
  ASSERT_EQ(read_ahead_bytes(29), "two\r\nthree\nfour");
  const std::size_t two[] = {5, 6};
  take_read_ahead(29, two);
  EXPECT_EQ(read_ahead_bytes(29), "four");
  EXPECT_EQ(backspace_unit(29), 0);
  EXPECT_EQ(read_line(29, line), 0);
  EXPECT_EQ(line, "three");
  const std::size_t last[] = {4};
  take_read_ahead(29, last);
  EXPECT_EQ(read_ahead_bytes(29), "");
  EXPECT_EQ(read_line(29, line), kIoEnd);
  EXPECT_EQ(backspace_unit(29), 0);
  EXPECT_EQ(read_line(29, line), 0);
  EXPECT_EQ(line, "four");
  EXPECT_EQ(rewind_unit(29), 0);
  EXPECT_EQ(read_ahead_bytes(29), "");
  EXPECT_EQ(read_line(29, line), 0);
  EXPECT_EQ(line, "one");
  EXPECT_EQ(close_unit(29), 0);
}

// More records taken at once than backspace keeps track of: stepping back
// still finds the last ones, and reading goes on after them.
TEST_F(Units, ManyRecordsTakenAtOnceCanBeSteppedBack) {
  std::string text;
  std::vector<std::size_t> lengths;
  for (int i = 1; i <= 300; ++i) {
    const std::string record = "r" + std::to_string(i) + "\n";
    text += record;
    lengths.push_back(record.size());
  }
  test::write_file("many.txt", "first\n" + text + "last\n");
  ASSERT_EQ(open_unit(29, "many.txt", {.status = UnitStatus::Old}), 0);
  std::string line;
  ASSERT_EQ(read_line(29, line), 0);
  ASSERT_EQ(read_ahead_bytes(29).substr(0, text.size()), text);
  take_read_ahead(29, lengths);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(backspace_unit(29), 0);
  EXPECT_EQ(read_line(29, line), 0);
  EXPECT_EQ(line, "r298");
  for (const char* expected : {"r299", "r300", "last"}) {
    EXPECT_EQ(read_line(29, line), 0);
    EXPECT_EQ(line, expected);
  }
  EXPECT_EQ(close_unit(29), 0);
}

// Records taken by their bytes in all, with the lengths of the last ones
// only: stepping back finds those, and a take whose lengths do not fit its
// bytes or the bytes held takes nothing (the checked build stops there: the
// reader lost count of what it read).
TEST_F(Units, RecordsTakenByTheirBytesKeepTheLastStarts) {
  test::write_file("b.txt", "first\nr1\nr2\nr3\nr4\nlast\n");
  ASSERT_EQ(open_unit(29, "b.txt", {.status = UnitStatus::Old}), 0);
  std::string line;
  ASSERT_EQ(read_line(29, line), 0);
  const std::size_t too_long[] = {3, 3, 3};
  const std::size_t one[] = {3};
  if constexpr (kCheckFastPaths) {
    EXPECT_DEATH(take_read_ahead(29, 6, too_long), "the last records lie within the bytes taken");
    EXPECT_DEATH(take_read_ahead(29, 100, one), "no more is taken than is held");
  } else {
    take_read_ahead(29, 6, too_long);
    take_read_ahead(29, 100, one);
  }
  ASSERT_EQ(read_ahead_bytes(29), "r1\nr2\nr3\nr4\nlast\n");
  const std::size_t last_two[] = {3, 3};
  take_read_ahead(29, 12, last_two);
  EXPECT_EQ(read_ahead_bytes(29), "last\n");
  for (int i = 0; i < 2; ++i) EXPECT_EQ(backspace_unit(29), 0);
  for (const char* expected : {"r3", "r4", "last"}) {
    EXPECT_EQ(read_line(29, line), 0);
    EXPECT_EQ(line, expected);
  }
  EXPECT_EQ(close_unit(29), 0);
}

// Records written are gathered before they reach the stream: a flush, a
// read on the same unit and a close each find all of them, in order, and a
// failed write still shows within a few records.
TEST_F(Units, RecordsWrittenReachTheFileInOrder) {
  ASSERT_EQ(open_unit(28, "w.txt", {}), 0);
  std::string expected;
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(write_line(28, "line " + std::to_string(i)), 0);
    expected += "line " + std::to_string(i) + "\n";
  }
  EXPECT_EQ(flush_unit(28), 0);
  EXPECT_EQ(test::read_file("w.txt"), expected);
  for (int i = 4; i <= 2000; ++i) {
    EXPECT_EQ(write_line(28, "line " + std::to_string(i)), 0);
    expected += "line " + std::to_string(i) + "\n";
  }
  EXPECT_EQ(rewind_unit(28), 0);
  std::string line;
  for (int i = 1; i <= 2000; ++i) ASSERT_EQ(read_line(28, line), 0);
  EXPECT_EQ(line, "line 2000");
  EXPECT_EQ(read_line(28, line), kIoEnd);
  EXPECT_EQ(close_unit(28), 0);
  EXPECT_EQ(test::read_file("w.txt"), expected);

  if (!std::filesystem::exists("/dev/full")) return;
  ASSERT_EQ(open_unit(29, "/dev/full", {}), 0);
  int failed_at = 0;
  for (int i = 1; i <= 20 && failed_at == 0; ++i) {
    if (write_line(29, std::string(1000, 'x')) != 0) failed_at = i;
  }
  EXPECT_GE(failed_at, 1);
  EXPECT_LE(failed_at, 9);
  close_unit(29);
}

TEST_F(Units, OpenStatusRules) {
  EXPECT_NE(open_unit(23, "missing.txt", {.status = UnitStatus::Old}), 0);
  test::write_file("here.txt", "x\n");
  EXPECT_NE(open_unit(23, "here.txt", {.status = UnitStatus::New}), 0);
  EXPECT_EQ(open_unit(23, "here.txt", {.status = UnitStatus::Replace}), 0);
  close_unit(23);
  EXPECT_EQ(test::read_file("here.txt"), "");
  EXPECT_EQ(open_unit(23, "here.txt", {}), 0);
  EXPECT_EQ(close_unit(23, true), 0);
  EXPECT_FALSE(std::filesystem::exists("here.txt"));
}

TEST_F(Units, AFolderIsNoFileToOpen) {
  std::filesystem::create_directory("dir");
  for (UnitStatus status : {UnitStatus::Old, UnitStatus::Unknown, UnitStatus::Replace}) {
    EXPECT_EQ(open_unit(24, "dir", {.status = status}), EISDIR);
    EXPECT_FALSE(unit_is_open(24));
  }
  EXPECT_TRUE(std::filesystem::is_directory("dir"));
}

// A name the system will not look at (a loop of links, a folder the user
// may not enter) fails the open; it never ends the program.
TEST_F(Units, ANameTheSystemCannotLookAtFailsTheOpen) {
  std::filesystem::create_symlink("loop.dxf", "loop.dxf");
  for (UnitStatus status : {UnitStatus::Old, UnitStatus::Unknown, UnitStatus::New}) {
    EXPECT_NE(open_unit(24, "loop.dxf", {.status = status}), 0);
    EXPECT_FALSE(unit_is_open(24));
  }
  EXPECT_TRUE(std::filesystem::is_symlink("loop.dxf"));
}

TEST_F(Units, DirectRecords) {
  UnitOpen how{.access = UnitAccess::Direct,
               .form = UnitForm::Unformatted,
               .status = UnitStatus::Replace,
               .record_length = 8};
  ASSERT_EQ(open_unit(25, "d.bin", how), 0);
  int v[2] = {7, 9};
  EXPECT_EQ(write_record(25, 2, v, sizeof v), 0);
  int w[2] = {0, 0};
  EXPECT_EQ(read_record(25, 1, w, sizeof w), 0);  // record 1 was padded
  EXPECT_EQ(w[0], 0);
  EXPECT_EQ(read_record(25, 2, w, sizeof w), 0);
  EXPECT_EQ(w[1], 9);
  EXPECT_EQ(read_record(25, 3, w, sizeof w), kIoEnd);
  close_unit(25);
  EXPECT_EQ(std::filesystem::file_size("d.bin"), 16u);
}

TEST_F(Units, TerminalIsBound) {
  term.set_input("answer\n");
  std::string line;
  EXPECT_EQ(read_line(kInputUnit, line), 0);
  EXPECT_EQ(line, "answer");
  EXPECT_EQ(read_line(kInputUnit, line), kIoEnd);
  write_line(kOutputUnit, " hello");
  EXPECT_EQ(term.output(), " hello\n");
}

TEST_F(Units, StopClosesUnitsAndCarriesItsText) {
  ASSERT_EQ(open_unit(26, "s.txt", {}), 0);
  write_line(26, "kept");
  HALV_EXPECT_STOP(stop_program(1, "morphel aborted."), 1);
  EXPECT_FALSE(unit_is_open(26));
  EXPECT_EQ(test::read_file("s.txt"), "kept\n");
  EXPECT_EQ(term.errors(), "morphel aborted.\n");
}

// A stop of a failed run without a text of its own (a fatal message, the end
// of input at a prompt) ends as the program says failed runs end, and removes
// the files the run made; a normal stop keeps them.
TEST_F(Units, FailedStopWritesTheTokenAndRemovesUnfinishedFiles) {
  set_failed_stop("morphel_error corrupt_input_file", "morphel aborted.");
  for (const char* name : {"out.a", "out.b"}) {
    test::write_file(name, "x");
    remove_on_failed_stop(name);
  }
  test::write_file("done.c", "x");
  HALV_EXPECT_STOP(stop_program(kFailureStatus), kFailureStatus);
  EXPECT_EQ(term.output(), "morphel_error corrupt_input_file\n");
  EXPECT_EQ(term.errors(), "morphel aborted.\n");
  EXPECT_FALSE(std::filesystem::exists("out.a"));
  EXPECT_FALSE(std::filesystem::exists("out.b"));
  EXPECT_TRUE(std::filesystem::exists("done.c"));

  // A stop with its own text says only that; a normal stop removes nothing.
  term.clear_output();
  test::write_file("out.d", "x");
  remove_on_failed_stop("out.d");
  HALV_EXPECT_STOP(stop_program(kFailureStatus, "readgc ABNORMAL END"), kFailureStatus);
  EXPECT_EQ(term.output(), "");
  EXPECT_EQ(term.errors(), "readgc ABNORMAL END\n");
  test::write_file("out.e", "x");
  remove_on_failed_stop("out.e");
  HALV_EXPECT_STOP(stop_program(0), 0);
  EXPECT_TRUE(std::filesystem::exists("out.e"));
}

}  // namespace
}  // namespace halv
