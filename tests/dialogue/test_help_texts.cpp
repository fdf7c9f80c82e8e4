// Help texts: loading topics from the help files, the help pager and the
// routines that settle the help lines of a question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/program_stop.h"
#include "common/run_stores.h"
#include "common/units.h"
#include "dialogue/help_texts.h"
#include "dialogue/terminal_mode.h"
#include "model/model_description.h"
#include "halv_test.h"

namespace halv {
namespace {

using test::HalvTest;

// Checks the path of a help text from file to screen: gethelptext finds a topic in the program's
// own help file or else the common one and puts its lines in the global HelpBuffer, EHELPD shows
// them in pages, and the helper routines add or measure lines. HelpBuffer is counted from 1 and
// keeps its contents between calls, so tests plant lines in it to see what a call overwrites.
// Expected screens are put together from the small text builders, and the terminal output is
// compared with them exactly.
std::string rule_and_page(int page, int pages) {
  return " ___________________________\n Page --- Part:  " + std::to_string(page) + " of  " +
         std::to_string(pages) + " ---\n";
}

// The text matches what fill_help stores, with the one blank that the pager puts before each line.
std::string shown_lines(int first, int last) {
  std::string text;
  for (int i = first; i <= last; ++i) text += " Line " + std::to_string(i) + "\n";
  return text;
}

// Lines after count keep what they held. The count must stay within the buffer's kHelpLines
// entries.
void fill_help(int count) {
  for (int i = 1; i <= count; ++i) HelpBuffer.line[i] = "Line " + std::to_string(i);
}

// Sets the install folder to the fixture files at the start; a test that needs other contents
// calls own_install or names the staged installation, before it asks for a topic.
class HelpFiles : public HalvTest {
 protected:
  HelpFiles() { InstallFolder.folder = test::fixture("dialogue/menus_help"); }

  // An installation folder of the test's own, with the given help files.
  void own_install(const std::string& own, const std::string& common) {
    std::filesystem::create_directories(tmp.path() / "lib");
    // An empty text writes no file, which is how a test leaves one out. A second call overwrites
    // the files it is given, in the same folder.
    if (!own.empty()) test::write_file(tmp.path() / "lib" / "tavnmrf.help", own);
    if (!common.empty()) test::write_file(tmp.path() / "lib" / "common.help", common);
    InstallFolder.folder = tmp.path().string();
  }
};

TEST_F(HelpFiles, TopicsFromTheHelpFiles) {
  struct Case {
    const char* subroutine;
    const char* topic;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      // An alias of the item; a one-character line is blank; a line in
      // double quotes is no help line.
      {"lib", "other_name", {"Alias line one.", ""}},
      // "libextra" begins with the wanted "lib".
      {"lib", "prefix_topic", {"Prefix matched."}},
      // Not in the program's own file: the common file has it.
      {"lib", "common_only", {"From the common file."}},
      {"lib",
       "nowhere",
       {"No alt contextual help text was found for the topic",
        "nowhere in lib of application morphel"}},
  };
  // The count is compared before the lines, since it bounds the index into c.lines.
  for (const Case& c : cases) {
    int help_lines = -5;
    gethelptext(c.subroutine, c.topic, help_lines);
    ASSERT_EQ(help_lines, static_cast<int>(c.lines.size())) << c.topic;
    for (int i = 1; i <= help_lines; ++i) EXPECT_EQ(HelpBuffer.line[i], c.lines[i - 1]) << c.topic;
  }
  // A topic found nowhere is answered in the help lines alone; nothing goes to the terminal.
  EXPECT_EQ(term.output(), "");
}

// The common file does hold the item, yet the lookup ends with -1 and never mentions that file.
// Only an own file that can be opened lets the search go on to the common one.
TEST_F(HelpFiles, MissingOwnFileIsNotPassedOver) {
  own_install("", "*help_text common\n*item lib x\n'common'\n*enditem\n");
  int help_lines = 0;
  gethelptext("lib", "x", help_lines);
  EXPECT_EQ(help_lines, -1);
  const std::string name = tmp.file("lib/tavnmrf.help");
  const std::string out = term.output();
  EXPECT_NE(out.find(" \n Could not find help text file: " + name + "\n"), std::string::npos)
      << out;
  EXPECT_EQ(out.find("common.help"), std::string::npos);
}

TEST_F(HelpFiles, AtMostSixtyLinesOfAnItem) {
  std::string own = "*help_text morphel\n*item lib many\n";
  // Five lines more than the buffer takes; the surplus is dropped and the first 60 stay in place.
  for (int i = 1; i <= 65; ++i) own += "'line " + std::to_string(i) + "'\n";
  own_install(own + "*enditem\n", "*help_text common\n");
  int help_lines = 0;
  gethelptext("lib", "many", help_lines);
  EXPECT_EQ(help_lines, 60);
  EXPECT_EQ(HelpBuffer.line[60], "line 60");
}

TEST_F(HelpFiles, FilesOfAnotherKindOrApplication) {
  // The first line names another application. The file's item is ignored, although it matches, and
  // the search goes on in the common file after a message.
  own_install("*help_text ventora\n*item lib x\n'wrong file'\n*enditem\n",
              "*help_text common\n*item lib x\n'from common'\n*enditem\n");
  int help_lines = 0;
  gethelptext("lib", "x", help_lines);
  EXPECT_EQ(term.output(), "ventora is not a help text file for morphel\n");
  ASSERT_EQ(help_lines, 1);
  EXPECT_EQ(HelpBuffer.line[1], "from common");

  term.clear_output();
  own_install("a plain text\n", "*help_text common\n");
  gethelptext("lib", "x", help_lines);
  EXPECT_EQ(term.output(),
            " Warning: Not a help text file.\n" + tmp.file("lib/tavnmrf.help") + "\n");
  // Neither file has the item now, so the two lines are the notice that no text was found.
  ASSERT_EQ(help_lines, 2);
  EXPECT_EQ(HelpBuffer.line[1], "No alt contextual help text was found for the topic");
}

// A topic asked for again gives what its file holds then: the same lines
// from an unchanged file, the new ones from a rewritten file, and the
// warning again for a file that is not a help file.
TEST_F(HelpFiles, TopicAskedForAgain) {
  // The common file holds the same item, so the answers below also show that the program's own
  // file comes first.
  const std::string common = "*help_text common\n*item lib x\n'from common'\n*enditem\n";
  own_install("*help_text morphel\n*item lib x\n'first'\n''\n*enditem\n", common);
  for (int round = 1; round <= 2; ++round) {
    int help_lines = 0;
    // The topic's second line is blank, and it must replace this text in both rounds, also when
    // the topic is already known.
    HelpBuffer.line[2] = "left over";
    gethelptext("lib", "x", help_lines);
    ASSERT_EQ(help_lines, 2) << round;
    EXPECT_EQ(HelpBuffer.line[1], "first") << round;
    EXPECT_EQ(HelpBuffer.line[2], "") << round;
  }
  // Same path and same topic, but new contents: an answer kept from the earlier file would show
  // "first" here.
  own_install("*help_text morphel\n*item lib x\n'the second text'\n*enditem\n", common);
  int help_lines = 0;
  gethelptext("lib", "x", help_lines);
  ASSERT_EQ(help_lines, 1);
  EXPECT_EQ(HelpBuffer.line[1], "the second text");
  gethelptext("lib", "y", help_lines);
  EXPECT_EQ(HelpBuffer.line[1], "No alt contextual help text was found for the topic");
  EXPECT_EQ(term.output(), "");

  own_install("a plain text\n", common);
  const std::string warning =
      " Warning: Not a help text file.\n" + tmp.file("lib/tavnmrf.help") + "\n";
  gethelptext("lib", "x", help_lines);
  gethelptext("lib", "x", help_lines);
  // The output was not cleared between the two calls, so the warning has to appear once for each.
  EXPECT_EQ(term.output(), warning + warning);
  EXPECT_EQ(HelpBuffer.line[1], "from common");
}

// A file whose reading warned is read again, and warns again, each time
// the topic is asked for.
TEST_F(HelpFiles, WarningFileIsReadAgain) {
  // The own file has a heading but no items, which sends the search to the common file. There the
  // heading lacks its application word: that brings the warning, but the item is still used.
  own_install("*help_text morphel\n", "*help_text\n*item lib x\n'from common'\n*enditem\n");
  const std::string warning =
      "WARNING: Past end of line for application (word) in...\n*help_text\n";
  for (int round = 1; round <= 2; ++round) {
    int help_lines = 0;
    gethelptext("lib", "x", help_lines);
    ASSERT_EQ(help_lines, 1) << round;
    EXPECT_EQ(HelpBuffer.line[1], "from common") << round;
    EXPECT_EQ(term.output(), warning) << round;
    term.clear_output();
  }
}

// Topics asked for again come from what was kept; in the checked build each
// is also read afresh, which leaves the help lines, the unit and the
// terminal as the kept answer leaves them.
TEST_F(HelpFiles, KeptTopicsAgreeWithTheirFiles) {
  InstallFolder.folder = HALV_STAGE_DIR;
  const std::vector<std::pair<std::string, std::string>> topics = {
      {"lib", "askmultizone"}, {"lib", "GPL_license"}, {"lib", "no_such_topic"}};
  for (const auto& [subroutine, topic] : topics) {
    int first = 0;
    gethelptext(subroutine, topic, first);
    // A copy of the whole buffer, taken before the second call, to compare all its lines
    // afterwards and not only those of the topic.
    Array1<std::string, kHelpLines> lines = HelpBuffer.line;
    if (first < kHelpLines) {
      // A mark just after the topic's last line, set in the buffer and the copy alike: the second
      // call must leave it alone. The test on first keeps the index within the buffer when a topic
      // fills it.
      HelpBuffer.line[first + 1] = "beyond the topic";
      lines[first + 1] = "beyond the topic";
    }
    int again = 0;
    gethelptext(subroutine, topic, again);
    EXPECT_EQ(again, first) << topic;
    for (int i = 1; i <= kHelpLines; ++i)
      EXPECT_EQ(HelpBuffer.line[i], lines[i]) << topic << " " << i;
    // The unit must be closed again after the call, whichever way the topic was answered.
    EXPECT_FALSE(unit_is_open(BaseFileUnit.unit + 2)) << topic;
  }
  EXPECT_EQ(term.output(), "");
}

// Every topic that the program's dialogues ask for is in the installation's
// help file.
TEST_F(HelpFiles, InstalledHelpFileHoldsTheProgramsTopics) {
  InstallFolder.folder = HALV_STAGE_DIR;
  const std::vector<std::pair<std::string, std::string>> topics = {
      {"lib", "askmultizone"},
      {"filelist", "browse_file_list"},
      {"filelist", "browse_file_list_mul"},
      {"lib", "mouse_controls"},
      {"lib", "lib_general"},
      {"lib", "GPL_license"},
      {"lib", "module_morphel"},
      {"lib", "module_unknown"},
      {"lib", "write_current_text"},
      {"lib", "invoke_proforma"}};
  for (const auto& [subroutine, topic] : topics) {
    int help_lines = 0;
    gethelptext(subroutine, topic, help_lines);
    EXPECT_GT(help_lines, 0) << topic;
    // The count alone proves nothing, since the notice for an unknown topic also fills two lines.
    // Its first line contains "contextual help", which tells it apart.
    EXPECT_EQ(HelpBuffer.line[1].find("contextual help"), std::string::npos) << topic;
  }
  EXPECT_EQ(term.output(), "");
}

TEST_F(HelpFiles, LicenceAndOpeningHelpKeepTheCallersLines) {
  InstallFolder.folder = HALV_STAGE_DIR;
  HelpBuffer.line[1] = "the caller's line";
  showlicense();
  // The licence goes through the same buffer, so showlicense has to put the caller's lines back
  // after showing it.
  EXPECT_EQ(HelpBuffer.line[1], "the caller's line");
  EXPECT_NE(term.output().find("GNU General Public License"), std::string::npos);

  modulehelp("morphel", 1);  // load only: the lines stay
  EXPECT_NE(HelpBuffer.line[1], "the caller's line");
}

using HelpPager = HalvTest;

TEST_F(HelpPager, NoHelpLines) {
  int status = 5;
  EHELPD("zone menu", 0, "-", 0, 0, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(term.output(), " \nNo help available for zone menu.\n \n");
}

// A page shows 19 lines and the next one starts with the last of them: 1 to 19, 19 to 37, then 37
// to 40. The repeated line lets the reader keep the thread.
TEST_F(HelpPager, ThreePagesShareTheirEndLines) {
  fill_help(40);
  // The first b turns to page 2; x is no option, so only the options line is repeated, without the
  // page; the next b turns to page 3 and c ends.
  term.set_input("b\nx\nb\nc\n");
  int status = 5;
  EHELPD("long help", 40, "-", 0, 0, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(term.output(),
            shown_lines(1, 19) + rule_and_page(1, 3) +
                " Options:  a) -, b) next, c) continue\n \n" + shown_lines(19, 37) +
                rule_and_page(2, 3) + " Options:  a) previous, b) next, c) continue\n" +
                " Options:  a) previous, b) next, c) continue\n \n" + shown_lines(37, 40) +
                rule_and_page(3, 3) + " Options:  a) previous, b) -, c) continue\n \n");
}

// 19 lines fit on one page but are counted as 2 pages, so the options still appear. Answering b
// then finds no further page and repeats the same one.
TEST_F(HelpPager, NextOnTheLastPageShowsItAgain) {
  fill_help(19);
  term.set_input("b\nc\n");
  int status = 0;
  EHELPD("h", 19, "-", 0, 0, status);
  const std::string page =
      shown_lines(1, 19) + rule_and_page(1, 2) + " Options:  a) -, b) next, c) continue\n \n";
  EXPECT_EQ(term.output(), page + page);
}

TEST_F(HelpPager, OnePageAndNegativeCounts) {
  fill_help(3);
  int status = 0;
  EHELPD("h", 3, "-", 0, 0, status);
  // Text that needs no paging is shown without the rule and the options, so no answer is read.
  EXPECT_EQ(term.output(), shown_lines(1, 3));
  term.clear_output();
  // A negative count shows nothing at all, unlike 0, which says that no help is available.
  EHELPD("h", -1, "-", 0, 0, status);
  EXPECT_EQ(term.output(), "");
}

TEST_F(HelpPager, EndOfInputAtTheOptions) {
  fill_help(30);
  int status = 0;
  // 30 lines need a second page, so the pager asks for an option; with no answers set, it meets
  // the end of input and stops the program with code 1.
  HALV_EXPECT_STOP(EHELPD("h", 30, "-", 0, 0, status), 1);
  const std::string out = term.output();
  // The message is 48 characters long with its leading blank and line end, so this compares the
  // very end of the output.
  EXPECT_EQ(out.substr(out.size() - 48), " EHELPD: EOF detected, error in input commands.\n");
}

using HelpLines = HalvTest;

TEST_F(HelpLines, BlankHelpIsExplained) {
  int count = 0;
  int status = 0;
  fill_help(3);
  helpwithblank("Ok dialog", 3, count, status);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(HelpBuffer.line[1], "Line 1");
  helpwithblank("Ok dialog", 0, count, status);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(HelpBuffer.line[1], "No help available for Ok dialog!");
}

TEST_F(HelpLines, CurrentAndDefaultLine) {
  int count = 0;
  int status = 9;
  helpcurrentint(7, 5, "count", 2, count, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(HelpBuffer.line[3], "Current value is (5); Default value is (7).");

  // With no help lines the explanation is put in first and the values follow it, which makes 2.
  helpcurrentint(7, 5, "count", 0, count, status);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(HelpBuffer.line[1], "No help available for count!");
  EXPECT_EQ(HelpBuffer.line[2], "Current value is (5); Default value is (7).");

  // With every help line in use the line is not added.
  fill_help(60);
  helpcurrentint(7, 5, "count", 60, count, status);
  EXPECT_EQ(count, 60);
  EXPECT_EQ(HelpBuffer.line[60], "Line 60");
  // The form for reals keeps to the same limit as the one for integers.
  helpcurrentreal(1.0f, 2.0f, "factor", 60, count, status);
  EXPECT_EQ(count, 60);
  EXPECT_EQ(HelpBuffer.line[60], "Line 60");
}

TEST_F(HelpLines, SizeAndCopy) {
  fill_help(60);
  HelpBuffer.line[2] = "a longer help line";
  int width = -1;
  int status = 9;
  HELPSIZE(70, width, status);  // the count is taken as at most 60
  EXPECT_EQ(width, 18);
  EXPECT_EQ(status, 0);
  // With a count of 0 no line is measured, although the buffer is still full.
  HELPSIZE(0, width, status);
  EXPECT_EQ(width, 0);
  Array1<std::string, kHelpLines> copy;
  dupphelp(copy);
  EXPECT_EQ(copy[2], "a longer help line");
}

}  // namespace
}  // namespace halv
