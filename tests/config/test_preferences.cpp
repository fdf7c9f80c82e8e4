/*
 * Writes small preferences files, has SCANPREFS read them and checks the global stores it fills,
 * its status and its messages. A scan first puts the built-in values in place and then lets the
 * lines of the file replace them, up to "*end". Built-in commands that hold a path depend on the
 * home folder, which therefore has to be set before the scan. The last tests read the staged copy
 * of the installation's preferences and the file of a test home.
 */
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/run_stores.h"
#include "common/units.h"
#include "config/preferences.h"
#include "model/model_description.h"
#include "halv_test.h"
#include "test_home.h"
#include "model/preference_stores.h"
#include "x11/x11_state.h"

namespace halv {
namespace {

// SCANPREFS opens its file on this unit, and scan() checks after each reading that it was closed
// again, whatever the status.
constexpr int kUnit = 20;

class Preferences : public test::HalvTest {
 protected:
  // The built-in screen dump and text print commands are made from this folder, so a fixed name
  // gives them a fixed expected text.
  Preferences() { HomeFolder.folder = "/home/ann"; }
  // Scans a preferences file holding lines after its first line "*HALVRC".
  int scan(const std::string& body, int verbosity = 0, const std::string& first = "*HALVRC\n") {
    // The same file is rewritten by each call, so a test can scan several times without an earlier
    // body showing through.
    test::write_file(tmp.file("prefs"), first + body);
    std::string name = tmp.file("prefs");
    int status = -1;
    SCANPREFS(name, kUnit, verbosity, status);
    EXPECT_FALSE(unit_is_open(kUnit));
    return status;
  }
};

TEST_F(Preferences, NoFileAnywhereKeepsTheBuiltInValues) {
  // With the named file absent, a halvrc in the installation could be found instead, and the
  // status and built-in values expected below would no longer hold.
  if (std::filesystem::exists(HALV_INSTALL_DIR "/halvrc")) GTEST_SKIP() << "an installation exists";
  // A value other than the built-in one shows that the scan resets the editor to nano and does not
  // just leave it alone.
  PreferenceTools.editor.command = "vi";
  std::string name = tmp.file("missing");
  int status = -1;
  SCANPREFS(name, kUnit, 0, status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(term.output(),
            "No preferences (halvrc or .halvrc) file found so setting\n"
            "default exemplars, CAD, report & print links.\n");
  // A reference, not a copy, so it shows what the scan has just stored.
  const PreferenceToolsType& t = PreferenceTools;
  EXPECT_EQ(t.editor.command, "nano");
  EXPECT_EQ(t.previewer.command, "GROFF -p");
  EXPECT_EQ(t.cad.command, "vexcad");
  EXPECT_EQ(t.cad_format, "UNKN");
  EXPECT_EQ(t.report.label, "No report generator");
  EXPECT_EQ(t.image_count, 1);
  EXPECT_EQ(t.image_format[1], "GIF");
  EXPECT_EQ(t.image_viewer[1], "display");
  EXPECT_EQ(GrabCommand.command, "UNKNOWN");
  EXPECT_EQ(t.screen_dump.command, "xwud -out /home/ann/gxwd.xwd");
  EXPECT_EQ(t.text_print.command, "/home/ann/tx_dump");
  EXPECT_EQ(PreferenceLists.defaults.file, HALV_INSTALL_DIR "/default");
  EXPECT_EQ(PreferenceLists.validation.file, HALV_INSTALL_DIR "/validation/stds_list");
  EXPECT_EQ(StandardFolders.databases, HALV_INSTALL_DIR "/databases");
  EXPECT_EQ(StandardFolders.climate, HALV_INSTALL_DIR "/climate");
  // Nothing handed to the graphics library for the built-in commands.
  EXPECT_EQ(X11InterfaceState.dumpCommand, "");
}

TEST_F(Preferences, EmptyFileEmptiesTheImageViewers) {
  // With a file the viewer list starts at 0, whereas without one a single GIF viewer is built in.
  // The first "*image_display" line therefore lands in entry 1. The editor has no such rule and
  // keeps its built-in value.
  EXPECT_EQ(scan("*end\n"), 0);
  EXPECT_EQ(PreferenceTools.image_count, 0);
  EXPECT_EQ(PreferenceTools.editor.command, "nano");
  EXPECT_EQ(term.output(), "");
}

// One line of a file and the value it should leave. The field is a function because it has to be
// read after the scan, not when the table is built, and the line is a string because some rows are
// put together at run time.
struct KeywordCase {
  std::string line;
  std::function<std::string()> field;
  const char* expected;
};

TEST_F(Preferences, EachKeyword) {
  const PreferenceToolsType& t = PreferenceTools;
  const PreferenceListsType& l = PreferenceLists;
  // A line holds the keyword, a label and a value, parted by commas. The last value runs to the
  // end of the line, so it may hold blanks and even a comma, as in "nautilus, --new-window". The
  // "*cad" line has a format after its command, so there the command stops at the comma. Some
  // lines appear twice because their command is stored in two places.
  const std::vector<KeywordCase> cases = {
      {"*gprn,Area grab,import -window root", [] { return GrabCommand.command; },
       "import -window root"},
      {"*gprn,Area grab,import -window root", [] { return X11InterfaceState.grabCommand; },
       "import -window root"},
      {"*gxwd,Screen grab,xwd -root -out s.xwd", [&] { return t.screen_dump.command; },
       "xwd -root -out s.xwd"},
      {"*gxwd,Screen grab,xwd -root -out s.xwd", [] { return X11InterfaceState.dumpCommand; },
       "xwd -root -out s.xwd"},
      {"*tprn,Print,/tmp/print file", [&] { return t.text_print.command; }, "/tmp/print file"},
      {"*tprn,Print,/tmp/print file", [] { return X11InterfaceState.textPrintCommand; },
       "/tmp/print file"},
      {"*cad,My CAD,freecad,DXF",
       [&] { return t.cad.label + "|" + t.cad.command + "|" + t.cad_format; },
       "My CAD|freecad|DXF"},
      {"*image_display,PNG,eog viewer", [&] { return t.image_format[1] + "|" + t.image_viewer[1]; },
       "PNG|eog viewer"},
      {"*editor,text editor,emacs -nw", [&] { return t.editor.label + "|" + t.editor.command; },
       "text editor|emacs -nw"},
      {"*docpreview,viewer,evince", [&] { return t.previewer.command; }, "evince"},
      {"*figure,drawing,inkscape", [&] { return t.figure.command; }, "inkscape"},
      {"*graphing,plots,gnuplot", [&] { return t.graphing.command; }, "gnuplot"},
      {"*folderbr,files,nautilus, --new-window", [&] { return t.folder_browser.command; },
       "nautilus, --new-window"},
      {"*exemplars,models,/srv/ex list", [&] { return l.exemplars.label + "|" + l.exemplars.file; },
       "models|/srv/ex list"},
      {"*db_defaults,defaults,/srv/default", [&] { return l.defaults.file; }, "/srv/default"},
      {"*validation_stds,stds,/srv/stds", [&] { return l.validation.file; }, "/srv/stds"},
      {"*db_climates,weather,/srv/clm", [&] { return l.weather.file; }, "/srv/clm"},
      {"*report_gen,reports,genrep -a", [&] { return t.report.command; }, "genrep -a"},
      {"*year 2024", [&] { return t.editor.command; }, "nano"},
      // A word that begins with a keyword selects it.
      {"*editorial,ed,vim", [&] { return t.editor.command; }, "vim"},
      {"*cadx,c,qcad,DWG", [&] { return t.cad_format; }, "DWG"},
      // Fields cut to their width: 20 characters of the editor command.
      {"*editor,e,abcdefghijklmnopqrstuvwxyz", [&] { return t.editor.command; },
       "abcdefghijklmnopqrst"},
      // The lists' file names are only opened: kept whole, past their field
      // (144, 96 for the validation list) and past a model line's 124.
      {"*db_defaults,defaults,/" + std::string(200, 'd'),
       [&] { return std::to_string(l.defaults.file.size()); }, "201"},
      {"*validation_stds,stds,/" + std::string(100, 'v'),
       [&] { return std::to_string(l.validation.file.size()); }, "101"},
  };
  for (const KeywordCase& c : cases) {
    // Cleared for each row, so that a command handed over by an earlier row cannot satisfy a later
    // one.
    X11InterfaceState = {};
    EXPECT_EQ(scan(std::string(c.line) + "\n*end\n"), 0) << c.line << "\n" << term.output();
    // The rows also lean on each scan starting afresh: the "*year" row expects nano although an
    // earlier row set the editor to "emacs -nw".
    EXPECT_EQ(c.field(), c.expected) << c.line;
  }
}

TEST_F(Preferences, JournalWord) {
  // The beginning of the word decides: "only" starts with "on" and switches the journal on, while
  // "yes" leaves it off.
  const std::vector<std::pair<const char*, int>> cases = {{"ON", 1},  {"on", 1},  {"only", 1},
                                                          {"off", 0}, {"OFF", 0}, {"yes", 0}};
  for (const auto& [word, on] : cases) {
    EXPECT_EQ(scan(std::string("*journal ") + word + "\n*end\n"), 0) << word;
    EXPECT_EQ(JournalSettings.on, on) << word;
    // The label keeps the word as typed, capitals included, even when it is not one of on and off.
    EXPECT_EQ(JournalSettings.label, word);
    EXPECT_EQ(JournalSettings.file, "");
  }
}

TEST_F(Preferences, Problems) {
  // A missing value: warned, the field blank, status 1, the scan goes on.
  EXPECT_EQ(scan("*editor\n*figure,f,xfig2\n*end\n"), 1);
  EXPECT_EQ(PreferenceTools.editor.label, "");
  EXPECT_EQ(PreferenceTools.figure.command, "xfig2");
  // An unknown keyword: warned, the scan goes on.
  term.clear_output();
  // Unlike the missing value above, an unknown keyword does not raise the status: it stays 0 and
  // just the warning tells of it.
  EXPECT_EQ(scan("*colour red\n*figure,f,xfig3\n*end\n"), 0);
  EXPECT_EQ(term.output(), " Warning: Unknown dot command in\n*colour red\n");
  EXPECT_EQ(PreferenceTools.figure.command, "xfig3");
  // The end of the file before "*end": the line reader's status.
  EXPECT_EQ(scan("*figure,f,xfig4\n"), 2);
  // The line read before the file ran out still counts, in spite of the status.
  EXPECT_EQ(PreferenceTools.figure.command, "xfig4");
  // Not a preferences file.
  term.clear_output();
  // The first line decides whether the file is taken at all, so another heading gives status 1
  // although the body is a valid one.
  EXPECT_EQ(scan("*end\n", 1, "*Halvetra Defaults\n"), 1);
  EXPECT_NE(term.output().find("prefs not an .halvrc file!"), std::string::npos) << term.output();
  // A sixth image viewer does not fit: reported and left out.
  std::string six;
  // Six viewers, A to F, are one more than the store takes. Entries count from 1, so E ends in
  // entry 5 and the line for F is the one quoted in the message.
  for (const char* f : {"A", "B", "C", "D", "E", "F"})
    six += std::string("*image_display,") + f + ",v\n";
  term.clear_output();
  EXPECT_EQ(scan(six + "*end\n"), 1);
  EXPECT_EQ(PreferenceTools.image_count, 5);
  EXPECT_EQ(PreferenceTools.image_format[5], "E");
  EXPECT_NE(term.output().find("*image_display,F,v"), std::string::npos);
}

TEST_F(Preferences, VerboseEcho) {
  EXPECT_EQ(scan("*editor,ed,vim\n*db_defaults,defs,/srv/default\n*end\n", 2), 0);
  const std::string out = term.output();
  EXPECT_NE(out.find("User preferences (.halvrc) file loaded.\n"), std::string::npos);
  // The label is padded before "via", so the number of blanks is part of the expected text.
  EXPECT_NE(out.find("Editor: ed                   via vim\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Default file - /srv/default\n"), std::string::npos);
  EXPECT_NE(out.find("Scanning " + tmp.file("prefs") + " definitions.\n"), std::string::npos);
}

// The built-in screen dump and text print keep the home folder as one
// argument of their own, whatever characters it holds.
TEST_F(Preferences, HomeFolderIsOneArgument) {
  HomeFolder.folder = "/home/a b;rm -rf x";
  EXPECT_EQ(scan("*end\n"), 0);
  const PreferenceToolsType& t = PreferenceTools;
  // The folder holds blanks and a semicolon. Comparing the list of words, not the joined command,
  // shows that it was not split at them.
  EXPECT_EQ(t.screen_dump_words,
            (std::vector<std::string>{"xwud", "-out", "/home/a b;rm -rf x/gxwd.xwd"}));
  EXPECT_EQ(t.text_print_words, (std::vector<std::string>{"/home/a b;rm -rf x/tx_dump"}));
  // A home folder too long for the field leaves the command unset rather
  // than cut to a path that names another place.
  HomeFolder.folder = "/" + std::string(60, 'h');
  // The folder is 61 characters long, a slash and sixty letters. The scan itself still succeeds
  // with status 0; just the command is given up.
  EXPECT_EQ(scan("*end\n"), 0);
  EXPECT_EQ(t.screen_dump.command, "UNKNOWN");
  EXPECT_TRUE(t.screen_dump_words.empty());
}

// The installation's standard copy sets the built-in links.
TEST_F(Preferences, StandardCopyOfTheInstallation) {
  std::string name = test::TestHome::stage_folder() + "/halvrc";
  int status = -1;
  SCANPREFS(name, kUnit, 0, status);
  EXPECT_EQ(status, 0) << term.output();
  EXPECT_EQ(term.output(), "");
  EXPECT_EQ(PreferenceTools.editor.command, "nano");
  EXPECT_EQ(PreferenceTools.cad_format, "UNKN");
  // Five is also the most the store takes, so the staged file fills the viewer list completely.
  EXPECT_EQ(PreferenceTools.image_count, 5);
  EXPECT_EQ(JournalSettings.on, 0);
}

TEST_F(Preferences, TestHomeNamesTheStagedDefaults) {
  test::TestHome home;
  std::string name = home.preferences_file();
  int status = -1;
  SCANPREFS(name, kUnit, 0, status);
  EXPECT_EQ(status, 0);
  // The built-in defaults list lies under HALV_INSTALL_DIR. Here it has to be the one in the
  // staging folder, as named by the test home's own preferences file.
  EXPECT_EQ(PreferenceLists.defaults.file, test::TestHome::stage_folder() + "/default");
}

}  // namespace
}  // namespace halv
