#include <functional>

#include "common/store_reset.h"
#include "reporting_test.h"

namespace halv::test {
namespace {

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

class Csv : public ReportingTest {
 protected:
  // Reports hourly values of two variables from the start and of two more from
  // a later step; with chunks of 100 the late columns go into the saved rows.
  std::string longRun(const std::string& options, int lateFrom, int steps,
                      const std::function<void(int)>& midRun = {}) {
    std::filesystem::remove_all(tmp.path() / "run");
    std::filesystem::create_directory(tmp.path() / "run");
    std::filesystem::current_path(tmp.path() / "run");
    write_file("input.xml",
               "<configuration><dump_all_data>true</dump_all_data>" + options + "</configuration>");
    const std::int32_t a = addDefinition("zone/*/a", "(W)");
    const std::int32_t b = addDefinition("zone/*/b", "(W)");
    setPeriod(1, 30, 1);
    for (int n = 1; n <= steps; ++n) {
      report(a, static_cast<float>(n), "x");
      report(b, static_cast<float>(n % 7), "x");
      if (n >= lateFrom) {
        report(a, static_cast<float>(2 * n), "late");
        report(b, static_cast<float>(n % 3), "c_late");
      }
      if (midRun) midRun(n);
      step(n, 1 + (n - 1) / 24);
    }
    REPFINISH(0);
    const std::string csv = read_file("out.csv");
    const std::string summary = read_file("out.summary");
    std::filesystem::current_path(tmp.path());
    reset_all_stores();
    return csv + summary;
  }
};

TEST_F(Csv, NumbersHaveEightSignificantDigits) {
  configure("<step_variable>climate/dry_bulb_temperature</step_variable>\n");
  const std::int32_t id = addDefinition("climate/dry_bulb_temperature", "(oC)");
  const float values[] = {0.0f,   21.5f,        -3.0f, 0.0001220703125f, 7.62939453125e-06f,
                          1.5e9f, 12.345678912f};
  setPeriod(1, 1, 24);
  std::int32_t n = 1;
  for (float v : values) {
    report(id, v);
    step(n++, 1);
  }
  rep_write_outputs(nullptr);
  const auto rows = lines(read("out.csv"));
  const std::vector<std::string> expected = {"climate:dry bulb temperature (oC), ",
                                             "0.0000000, ",
                                             "21.500000, ",
                                             "-3.0000000, ",
                                             "0.00012207031, ",
                                             "7.6293945e-06, ",
                                             "1.5000000e+09, ",
                                             "12.345679, "};
  EXPECT_EQ(rows, expected);
}

TEST_F(Csv, WithoutStepVariablesTheFileHoldsOneEmptyLine) {
  configure("<log_variable>a</log_variable>\n");
  report(addDefinition("a", "(-)"), 1.0f);
  rep_write_outputs(nullptr);
  EXPECT_EQ(read("out.csv"), "\n");
}

TEST_F(Csv, SortedColumnsFollowThePathsByteByByte) {
  configure("<dump_all_data>true</dump_all_data>\n");
  for (const char* path : {"a_b", "a/b", "B", "b"}) report(addDefinition(path, "(-)"), 1.0f);
  rep_write_outputs(nullptr);
  EXPECT_EQ(lines(read("out.csv"))[0], "B (-), a:b (-), a b (-), b (-), ");
}

// A field that holds a separator, a quote or a line end is quoted whole,
// the blank after its separator inside the quotes, so every line has as
// many fields as the header; other fields are written as they are.
TEST_F(Csv, FieldsThatHoldSeparatorsAreQuoted) {
  configure("<dump_all_data>true</dump_all_data>\n");
  const std::int32_t id = addDefinition("zone/*/t", "(W)");
  report(id, 1.0f, "a,b");
  report(id, 2.0f, "plain");
  report(id, 3.0f, "q\"x");
  report(id, 4.0f, "r\ns");
  step(1, 1);
  rep_write_outputs(nullptr);
  EXPECT_EQ(read("out.csv"),
            "\"zone:a,b:t (W)\", zone:plain:t (W),\" zone:q\"\"x:t (W)\",\" zone:r\ns:t (W)\", \n"
            "1.0000000, 2.0000000, 3.0000000, 4.0000000, \n");
}

TEST_F(Csv, SavedChunksGiveTheSameFileAsOneWrite) {
  for (const char* averaging : {"false", "true"}) {
    SCOPED_TRACE(averaging);
    const std::string avg =
        std::string("<time_step_averaging>") + averaging + "</time_step_averaging>";
    const std::string plain = longRun(avg, 230, 450);
    const std::string saved =
        longRun(avg + "<save_to_disk every=\"100\">true</save_to_disk>", 230, 450);
    EXPECT_EQ(saved, plain);
    const auto rows = lines(plain);
    EXPECT_EQ(rows[0], "zone:c late:b (W), zone:late:a (W), zone:x:a (W), zone:x:b (W), ");
    EXPECT_EQ(rows[228].substr(0, 22), "0.0000000, 0.0000000, ");
  }
  for (const auto& entry : std::filesystem::directory_iterator(tmp.path()))
    EXPECT_EQ(entry.path().filename().string().find("out.csv."), std::string::npos);
}

TEST_F(Csv, ChangingTheChunkMidRunWritesNoRowTwice) {
  const std::string plain = longRun("", 1000, 450);
  // The chunk grows from 100 to 300 after step 150, and saving stops after
  // step 350: every saved row stays, none comes twice.
  auto change = [](int n) {
    if (n == 150) {
      REPSETOPTION("save_to_disk_every", "300");
      REPSTYLESHEET("hierarchy", "flat");
    }
    if (n == 350) {
      REPSETOPTION("save_to_disk", "false");
      REPSTYLESHEET("hierarchy", "flat");
    }
  };
  const std::string changed =
      longRun("<save_to_disk every=\"100\">true</save_to_disk>", 1000, 450, change);
  EXPECT_EQ(changed, plain);
  EXPECT_EQ(lines(plain).size(), 451u + 10u);  // rows and the summary lines
}

TEST_F(Csv, NamedCsvWithSavedChunksSurvivesSavingSwitchedOff) {
  configure(
      "<use_resfilenameroot>true</use_resfilenameroot><dump_all_data>true</dump_all_data>"
      "<save_to_disk every=\"100\">true</save_to_disk>");
  write_file(tmp.file("res.csv"), "stale\n");
  const std::int32_t id = addDefinition("a", "(-)");
  REPSETCSVNAME("res");
  for (int n = 1; n <= 150; ++n) {
    report(id, static_cast<float>(n));
    step(n, 1);
    if (n == 120) {
      REPSETOPTION("save_to_disk", "false");
      REPSTYLESHEET("hierarchy", "flat");
    }
  }
  REPFINISH(0);
  const auto rows = lines(read("res.csv"));
  ASSERT_EQ(rows.size(), 151u);
  EXPECT_EQ(rows[0], "a (-), ");
  EXPECT_EQ(rows[100], "100.00000, ");
  EXPECT_EQ(rows[150], "150.00000, ");
}

TEST_F(Csv, HeaderIsWrittenOnceForEachFile) {
  configure("<dump_all_data>true</dump_all_data>");
  ReportManager& m = manager();
  const std::int32_t id = addDefinition("a", "(-)");
  report(id, 1.0f);
  step(1, 1);
  report(id, 2.0f);
  m.variables.begin()->second.finish(1, 0, 0);
  std::filesystem::create_directory(tmp.file("locked"));
  ReportVariable& v = m.variables.begin()->second;
  m.writeCsv("locked/sub/x.csv", m.sortList());  // cannot be opened: nothing is marked
  m.writeCsv("x.csv", m.sortList());
  v.auxFlag = true;  // as a save marks the columns on disk
  m.writeCsv("x.csv", m.sortList());
  EXPECT_EQ(read("x.csv"), "a (-), \n1.0000000, \n1.0000000, \n");
  write_file(tmp.file("y.csv"), "left by an earlier run\n");
  m.writeCsv("y.csv", m.sortList());
  EXPECT_EQ(read("y.csv"), "a (-), \n1.0000000, \n");
}

TEST_F(Csv, ColumnInsertionKeepsTheFileWhenItCannotCopy) {
  configure("");
  ReportManager& m = manager();
  write_file(tmp.file("c.csv"), "a, b, \n1, 2, \n3, 4");
  m.insertCsvColumn("c.csv", "new", 2);
  EXPECT_EQ(read("c.csv"), "a, new, b, \n1, 0.0000000, 2, \n3, 0.0000000, 4\n");
  m.insertCsvColumn("c.csv", "end", 9);  // fewer separators: at the end of the line
  EXPECT_EQ(lines(read("c.csv"))[0], "a, new, b, end, ");
  // Separators inside quotes are not counted, a quoted field may run over
  // a line end, and a header that needs quotes gets them.
  write_file(tmp.file("q.csv"), "\"x,y (W)\",\" l1\nl2 (W)\", c (-), \n1.0, 2.0, 3.0, \n");
  m.insertCsvColumn("q.csv", "new", 3);
  m.insertCsvColumn("q.csv", "p,q", 1);
  EXPECT_EQ(read("q.csv"),
            "\"p,q\",\" x,y (W)\",\" l1\nl2 (W)\", new, c (-), \n"
            "0.0000000, 1.0, 2.0, 0.0000000, 3.0, \n");
  m.insertCsvColumn("missing.csv", "x", 1);
  EXPECT_FALSE(exists("missing.csv"));
  for (const auto& entry : std::filesystem::directory_iterator(tmp.path()))
    EXPECT_EQ(entry.path().filename().string().rfind("c.csv.", 0), std::string::npos);
}

// With use_resfilenameroot on and no name ever set, the step output goes to
// out.csv, and standard error says so once in the run.
TEST_F(Csv, UnnamedCsvGoesToOutCsv) {
  configure(
      "<use_resfilenameroot>true</use_resfilenameroot><dump_all_data>true</dump_all_data>"
      "<save_to_disk every=\"100\">true</save_to_disk>");
  const std::int32_t id = addDefinition("a", "(-)");
  testing::internal::CaptureStderr();
  for (int n = 1; n <= 250; ++n) {
    report(id, static_cast<float>(n));
    step(n, 1 + (n - 1) / 24);
  }
  REPFINISH(0);
  const std::string err = testing::internal::GetCapturedStderr();
  const auto rows = lines(read("out.csv"));
  ASSERT_EQ(rows.size(), 251u);
  EXPECT_EQ(rows[0], "a (-), ");
  EXPECT_EQ(rows[250], "250.00000, ");
  EXPECT_EQ(err, "Reporting: no CSV file name was set; the step output goes to out.csv.\n");
}

}  // namespace
}  // namespace halv::test
