// DOS name and copy-command helpers, and the file deleter.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/dos_commands.h"
#include "common/run_stores.h"
#include "common/units.h"
#include "halv_test.h"

namespace halv {
namespace {

namespace fs = std::filesystem;
using test::HalvTest;
using test::read_file;
using test::write_file;

// cmdfiledosplain prints this same text, with the name cmdfiledos in it.
const std::string kNameWarning =
    " Warning: cmdfiledos is being called on a Unix/Linux/OSX\n"
    "computer environment - which could cause errors.\n";
const std::string kCopyWarning =
    " Warning: dbdoscopy is being called on a Unix/Linux/OSX\n"
    "computer environment - which could cause errors.\n";

class DosCommands : public HalvTest {};

TEST_F(DosCommands, DosNames) {
  struct Case {
    const char* name;
    const char* dos;
    const char* plain;
    const char* quoted_line;
  };
  // Blanks at the end are dropped before the name is judged, so "data/x.dat   " gets no quotes; a
  // blank inside it does call for them. A name of nothing but blanks becomes empty and still
  // counts as success.
  for (const Case& c :
       {Case{"a b/c.txt", "\"a b\\c.txt\"", "a b\\c.txt", "quoted is \"a b\\c.txt\"\n"},
        Case{"data/x.dat", "data\\x.dat", "data\\x.dat", ""},
        Case{"data/x.dat   ", "data\\x.dat", "data\\x.dat", ""}, Case{"", "", "", ""},
        Case{"   ", "", "", ""}}) {
    term.clear_output();
    std::string dos = "old";
    int ier = -1;
    cmdfiledos(c.name, dos, ier);
    EXPECT_EQ(dos, c.dos) << c.name;
    EXPECT_EQ(ier, 0) << c.name;
    EXPECT_EQ(term.output(), kNameWarning + c.quoted_line) << c.name;
    term.clear_output();
    // dos still holds the quoted name from the call above, so the plain form must replace it.
    cmdfiledosplain(c.name, dos, ier);
    EXPECT_EQ(dos, c.plain) << c.name;
    EXPECT_EQ(ier, 0) << c.name;
    EXPECT_EQ(term.output(), kNameWarning) << c.name;
  }
}

TEST_F(DosCommands, AQuotedNameThatDoesNotFitIsReported) {
  // The blank forces quotes, and 143 + 2 = 145 characters are more than the result may hold.
  const std::string name = "a " + std::string(141, 'b');  // 143 characters
  std::string dos;
  int ier = 0;
  cmdfiledos(name, dos, ier);
  EXPECT_EQ(ier, 1);
  EXPECT_EQ(dos, "");
  const std::string out = term.output();
  EXPECT_NE(out.find(" Warning: Error creating dos file name (might not work)\na bbb"),
            std::string::npos);
  // The line that shows the quoted name belongs to success and must not follow the warning.
  EXPECT_EQ(out.find("quoted is"), std::string::npos);
}

TEST_F(DosCommands, CopyCommands) {
  struct Case {
    const char *source, *destination, *command, *destination_line;
  };
  // The source gets backslashes in all four cases. The destination is converted and quoted when it
  // contains a blank; without one it keeps its forward slashes.
  for (const Case& c :
       {Case{"x/y.dat", "p/q.dat", "copy /y x\\y.dat p/q.dat", "p/q.dat"},
        Case{"x y/z.dat", "p/q.dat", "copy /y \"x y\\z.dat\" p/q.dat", "p/q.dat"},
        Case{"x/y.dat", "p q/r.dat", "copy /y x\\y.dat \"p q\\r.dat\"", "p q\\r.dat"},
        Case{"x y/z.dat", "p q/r.dat", "copy /y \"x y\\z.dat\" \"p q\\r.dat\"", "p q\\r.dat"}}) {
    term.clear_output();
    std::string command = "old";
    int ier = -1;
    dbdoscopy(c.source, c.destination, "Copying the database", command, ier);
    EXPECT_EQ(command, c.command);
    EXPECT_EQ(ier, 0);
    // The message shows the source with backslashes but without the quotes that the command
    // carries.
    std::string dos_source = c.source;
    for (char& ch : dos_source)
      if (ch == '/') ch = '\\';
    // The message is padded to 48 characters: 20 of text and 28 blanks.
    EXPECT_EQ(term.output(), kCopyWarning + "Copying the database" + std::string(28, ' ') + " " +
                                 dos_source + "\ndestination = " + c.destination_line + "\n");
    command = "old";
    // The command must match that of dbdoscopy. The terminal text is not compared here because its
    // destination line differs, as the next test shows.
    dbdoscopylong(c.source, c.destination, "Copying the database", command, ier);
    EXPECT_EQ(command, c.command);
    EXPECT_EQ(ier, 0);
  }
}

TEST_F(DosCommands, LongCopyShowsTheDestinationWithItsLengthAndBreak) {
  std::string command;
  int ier = -1;
  dbdoscopylong("x/y.dat", "p q/r.dat", "Copy", command, ier);
  // The 9 is the length of p q\r.dat and the 2 is the place of its blank, counted from 1. The
  // message is padded to 48 characters here too, 4 + 44.
  EXPECT_EQ(term.output(), kCopyWarning + "Copy" + std::string(44, ' ') +
                               " x\\y.dat\ndestination = p q\\r.dat  9  2\n");
}

TEST_F(DosCommands, ALongCopyCommandThatDoesNotFitIsReported) {
  // In quotes each name takes 146 characters, so the whole command would need 8 + 146 + 1 + 146 =
  // 301. It is emptied rather than cut, since a cut command would name another file.
  const std::string name = "a " + std::string(142, 'b');  // 144 characters
  std::string command = "old";
  int ier = 0;
  dbdoscopylong(name, name, "Copy", command, ier);
  EXPECT_EQ(ier, 1);
  EXPECT_EQ(command, "");
  EXPECT_NE(term.output().find(" Warning: Error creating the dos copy command (might not work)\n"
                               "copy /y \"a "),
            std::string::npos);
}

TEST_F(DosCommands, DelfilecmdRemovesTheFileWithoutAShell) {
  ASSERT_EQ(open_unit(TerminalChannels.log, tmp.file("session.log"), UnitOpen{}), 0);
  write_file("a b;touch x.txt", "data\n");
  write_file("keep.txt", "keep\n");
  int ier = -9;
  // Read by a shell, this name would remove "a" and "b" and then create x.txt. The whole text must
  // be taken as one file name, although the line printed for the user shows it without quotes.
  delfilecmd("a b;touch x.txt", ier);
  EXPECT_EQ(ier, 0);
  EXPECT_FALSE(fs::exists("a b;touch x.txt"));
  EXPECT_TRUE(fs::exists("keep.txt"));
  EXPECT_FALSE(fs::exists("x.txt"));
  EXPECT_EQ(term.output(), "deleting file via\nrm -f a b;touch x.txt\n");

  term.clear_output();
  // A file that is not there counts as deleted: the status is 0 and not even the "deleting file"
  // line appears.
  delfilecmd("never-there.txt", ier);
  EXPECT_EQ(ier, 0);
  EXPECT_EQ(term.output(), "");

  fs::create_directory("folder");
  // A folder is left in place. The terminal says that it still exists, and the log gets the status
  // with the command as it would be typed.
  delfilecmd("folder", ier);
  EXPECT_EQ(ier, -1);
  EXPECT_TRUE(fs::is_directory("folder"));
  EXPECT_EQ(term.output(), "deleting file via\nrm -f folder\nfile still exists!\nfolder\n");
  // Lines may still wait in the unit's buffer, so they are written out before the file is read.
  flush_unit(TerminalChannels.log);
  EXPECT_EQ(read_file(tmp.file("session.log")),
            "requested task returned an error state.\nstatus   1 rm -f folder\n");
}

TEST_F(DosCommands, DelfilecmdCompletesARelativeNameWithTheModelFolder) {
  fs::create_directory("model");
  // The same name exists in the model folder and in the current one, so the test shows which of
  // the two is removed.
  write_file("model/zone.geo", "x\n");
  write_file("zone.geo", "x\n");
  ModelFolder.folder = tmp.path().string() + "/model/";
  int ier = -9;
  delfilecmd("zone.geo", ier);
  EXPECT_EQ(ier, 0);
  EXPECT_FALSE(fs::exists("model/zone.geo"));
  EXPECT_TRUE(fs::exists("zone.geo"));
}

}  // namespace
}  // namespace halv
