// File units, paths and the openers.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <utility>

#include "common/files.h"
#include "common/program_stop.h"
#include "common/run_files.h"
#include "common/run_stores.h"
#include "common/units.h"
#include "halv_test.h"

namespace halv {
namespace {

namespace fs = std::filesystem;
using test::HalvTest;
using test::read_file;
using test::write_file;

class Files : public HalvTest {};

TEST_F(Files, AddpathByModelFolder) {
  struct Case {
    const char* folder;
    const char* name;
    const char* full;
    int status;
  };
  const Case cases[] = {
      {"/home/u/model/cfg/", "zone1.geo", "/home/u/model/cfg/zone1.geo", 1},
      {"/home/u/model/cfg/", "/tmp/x", "/tmp/x", 0},
      {"./", "zone1.geo", "zone1.geo", 0},
      {"", "zone1.geo", "zone1.geo", 0},
      {"/home/u/model/cfg/", "../zones/a.geo   ", "/home/u/model/cfg/../zones/a.geo", 1},
  };
  for (const Case& c : cases) {
    ModelFolder.folder = c.folder;
    std::string name = c.name;
    std::string full;
    int ier = -9;
    addpath(name, full, ier);
    EXPECT_EQ(full, c.full) << c.folder << " + " << c.name;
    EXPECT_EQ(ier, c.status) << c.folder << " + " << c.name;
  }
  EXPECT_EQ(term.output(), "");
}

TEST_F(Files, AddpathTurnsADriveNameIntoAUnixName) {
  ModelFolder.folder = "/home/u/model/cfg/";
  std::string name = "C:\\models\\zone.geo";
  std::string full;
  int ier = -9;
  addpath(name, full, ier);
  EXPECT_EQ(full, "/usr/models/zone.geo");
  EXPECT_EQ(name, "/usr/models/zone.geo");
  EXPECT_EQ(ier, 0);
  EXPECT_EQ(term.output(),
            " addpath: warning found windows path changing to unix.\n"
            " addpath: /usr/models/zone.geo\n");
}

// A long name is shown whole, in lines that end after a folder's name;
// only a part longer than a line is cut within.
TEST_F(Files, WholeNamesWrapAfterTheirFolders) {
  const std::string a(60, 'a'), b(50, 'b'), c(120, 'c');
  struct Case {
    std::string name;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"", ""},
      {std::string(100, 'x'), std::string(100, 'x') + "\n"},
      {"/" + a + "/" + b + "/material.db", "/" + a + "/\n" + b + "/material.db\n"},
      {"/" + c + "/f", "/" + c.substr(0, 99) + "\n" + c.substr(99) + "/f\n"},
      {"d/" + c, "d/\n" + c.substr(0, 100) + "\n" + c.substr(100) + "\n"},
  };
  for (const Case& k : cases) {
    term.clear_output();
    show_whole_name(TerminalChannels.output, k.name);
    EXPECT_EQ(term.output(), k.shown) << k.name;
  }
}

TEST_F(Files, AddpathKeepsAFullNameLongerThanItsFieldWhole) {
  ModelFolder.folder = "/" + std::string(71, 'f') + "/";
  std::string name = std::string(80, 'n');
  std::string full = "old";
  int ier = 0;
  addpath(name, full, ier);
  EXPECT_EQ(full, ModelFolder.folder + name);
  EXPECT_EQ(ier, 1);
  EXPECT_EQ(term.output(), "");
}

// The existence modes of both openers, on a missing and an existing file.
struct ModeCase {
  int mode;
  bool exists;
  int status;        // after a call with status 0 on entry
  bool open;         // the unit is open afterwards
  const char* said;  // the terminal output; %s stands for the full name
};

const ModeCase kModeCases[] = {
    {0, false, -301, false, ""},
    {0, true, 0, true, ""},
    {1, false, -301, false, " Warning: Could not find\n%s\n"},
    {1, true, 0, true, ""},
    {2, false, 0, true, ""},
    {2, true, -300, false, " Warning: %s\nalready exists (and should not)!\n"},
    {3, false, 0, true, ""},
    {3, true, 0, true, ""},
    {4, false, 0, true, ""},
    {7, false, 1, false, ""},
    {7, true, 1, false, ""},
    {-1, true, 1, false, ""},
};

std::string with_name(const char* pattern, const std::string& full) {
  std::string s = pattern;
  for (std::size_t at; (at = s.find("%s")) != std::string::npos;) s.replace(at, 2, full);
  return s;
}

TEST_F(Files, OpenersByExistenceMode) {
  // A model folder relative to the current one (tmp), so that the warnings,
  // which hold a line each, show the whole name whatever TMPDIR's length.
  fs::create_directory("model");
  ModelFolder.folder = "model/";
  const std::string full = "model/data.txt";
  for (const bool direct : {false, true}) {
    for (const ModeCase& c : kModeCases) {
      fs::remove(full);
      if (c.exists) write_file(full, "first line\n");
      term.clear_output();
      std::string name = "data.txt";
      int ier = 0;
      if (direct) {
        OPENDAF(21, name, 10, c.mode, ier);
      } else {
        OPENSEQ(21, name, c.mode, ier);
      }
      const std::string what = std::string(direct ? "OPENDAF" : "OPENSEQ") + " mode " +
                               std::to_string(c.mode) + (c.exists ? " exists" : " missing");
      EXPECT_EQ(ier, c.status) << what;
      EXPECT_EQ(unit_is_open(21), c.open) << what;
      EXPECT_EQ(term.output(), with_name(c.said, full)) << what;
      if (c.open) {
        EXPECT_EQ(unit_is_direct(21), direct) << what;
        if (direct) {
          EXPECT_EQ(unit_record_length(21), 40u) << what;
        }
        std::string line;
        if (!direct && c.exists) {
          EXPECT_EQ(read_line(21, line), 0) << what;
          EXPECT_EQ(line, "first line") << what;
        }
      }
      EXPECT_EQ(fs::exists(full), c.exists || c.open) << what;
      close_unit(21);
    }
  }
}

TEST_F(Files, OpenersLeaveTheStatusAsTheCallerSetItOnSuccess) {
  write_file("a.txt", "x\n");
  std::string name = "a.txt";
  int ier = 5;
  OPENSEQ(20, name, 0, ier);
  EXPECT_TRUE(unit_is_open(20));
  EXPECT_EQ(ier, 5);
  ier = 7;
  OPENDAF(21, name, 1, 3, ier);
  EXPECT_TRUE(unit_is_open(21));
  EXPECT_EQ(ier, 7);
}

TEST_F(Files, UnsetNamesAreNeverOpenedAndLeaveTheUnitAlone) {
  write_file("keep.txt", "k\n");
  std::string keep = "keep.txt";
  int ier = 0;
  OPENSEQ(20, keep, 0, ier);
  ASSERT_TRUE(unit_is_open(20));
  for (const char* unset : {"UNKNOWN", "unknown.geo", "  x", "", "UNKN"}) {
    std::string name = unset;
    ier = 0;
    OPENSEQ(20, name, 3, ier);
    EXPECT_EQ(ier, -301) << unset;
    ier = 0;
    OPENDAF(20, name, 4, 3, ier);
    EXPECT_EQ(ier, -301) << unset;
    EXPECT_TRUE(unit_is_open(20)) << unset;
    EXPECT_EQ(unit_file_name(20), "keep.txt") << unset;
  }
  EXPECT_FALSE(fs::exists("UNKNOWN"));
  EXPECT_EQ(term.output(), "");
}

TEST_F(Files, FailedOpensAreReportedWithTheirStatus) {
  std::string name = "no_such_folder/f.txt";
  int ier = 0;
  OPENSEQ(20, name, 3, ier);
  EXPECT_EQ(ier, 2);  // ENOENT
  EXPECT_EQ(term.output(),
            " Warning: Error (    2) opening the file (No such file or directory)\n"
            "no_such_folder/f.txt\n");
  term.clear_output();
  ier = 0;
  OPENDAF(21, name, 10, 2, ier);
  EXPECT_EQ(ier, 2);
  EXPECT_EQ(term.output(),
            " Warning: Error opening file (No such file or directory)\nno_such_folder/f.txt\n");
  // A folder is there, but is no file to read.
  fs::create_directory("folder");
  std::string folder = "folder";
  term.clear_output();
  ier = 0;
  OPENSEQ(20, folder, 1, ier);
  EXPECT_EQ(ier, EISDIR);
  EXPECT_FALSE(unit_is_open(20));
  EXPECT_EQ(term.output(), " Warning: Error (   21) opening the file (Is a directory)\nfolder\n");
}

// The overwrite dialogue of mode 4 on an existing file, answered from the
// terminal input.
TEST_F(Files, OpenseqModeFourAsksBeforeOverwriting) {
  struct Case {
    const char* answers;
    const char* name_after;   // the caller's name afterwards
    const char* opened;       // the file opened, empty
    const char* model_after;  // what is left of the first file
    const char* asked;
  };
  const Case cases[] = {
      // Yes: the old file is replaced by an empty one.
      {"y\n", "model.cfg", "model.cfg", "", "model.cfg\nOverwrite file? [Y]es [N]o ?"},
      // No, another name, kept: it exists too, so it is asked about again.
      {"n\nother.cfg\ny\ny\n", "other.cfg", "other.cfg", "old contents\n",
       "Preserve this revised file name? [Y]es [N]o ?"},
      // No, a new name, not kept: the new file is opened all the same.
      {"n\nnew.cfg\nn\n", "model.cfg", "new.cfg", "old contents\n", "Revised file name?"},
  };
  for (const Case& c : cases) {
    write_file("model.cfg", "old contents\n");
    write_file("other.cfg", "other contents\n");
    term.clear_output();
    term.set_input(c.answers);
    std::string name = "model.cfg";
    int ier = 0;
    OPENSEQ(20, name, 4, ier);
    EXPECT_EQ(ier, 0) << c.answers;
    EXPECT_EQ(name, c.name_after) << c.answers;
    EXPECT_EQ(unit_file_name(20), c.opened) << c.answers;
    close_unit(20);
    EXPECT_EQ(read_file(c.opened), "") << c.answers;
    EXPECT_EQ(read_file("model.cfg"), c.model_after) << c.answers;
    EXPECT_NE(term.output().find(c.asked), std::string::npos) << c.answers;
  }
}

TEST_F(Files, OpendafModeFourNoOpensTheNewNameAndNeverReplacesTheCallers) {
  write_file("db.bin", std::string(8, 'x'));
  term.set_input("n\nfresh.bin\n");
  std::string name = "db.bin";
  int ier = 0;
  OPENDAF(22, name, 2, 4, ier);
  EXPECT_EQ(ier, 0);
  EXPECT_EQ(name, "db.bin");
  EXPECT_EQ(unit_file_name(22), "fresh.bin");
  EXPECT_EQ(unit_record_length(22), 8u);
  const std::string out = term.output();
  EXPECT_NE(out.find("db.bin\nOverwrite this file? [Y]es [N]o ?"), std::string::npos);
  EXPECT_NE(out.find("File name?"), std::string::npos);
  EXPECT_EQ(out.find("Preserve"), std::string::npos);
}

TEST_F(Files, EndOfInputAtTheOverwriteQuestionStopsWithStatusOne) {
  write_file("model.cfg", "old\n");
  term.set_input("");
  std::string name = "model.cfg";
  int ier = 0;
  HALV_EXPECT_STOP(OPENSEQ(20, name, 4, ier), 1);
  EXPECT_TRUE(
      term.output().ends_with("Overwrite file? [Y]es [N]o ?\n"
                              "No answer came to \"Overwrite file?\" before the end of "
                              "input:\nmodel.cfg\nis kept as it is, and the run stops.\n"))
      << term.output();
  EXPECT_EQ(read_file("model.cfg"), "old\n");
}

TEST_F(Files, OpengenByAccessCode) {
  struct Case {
    int code;
    int code_after;
    bool direct;
    std::size_t record;
  };
  const Case cases[] = {{1, 1, false, 0}, {6, 6, false, 0}, {13, 3, true, 12}, {-5, 5, true, 20}};
  for (const Case& c : cases) {
    fs::remove("g.dat");
    int ier = -9;
    int code = c.code;
    OPENGEN(23, ier, code, 3, "g.dat");
    EXPECT_EQ(ier, 1) << c.code;  // created
    EXPECT_EQ(code, c.code_after) << c.code;
    EXPECT_EQ(unit_is_direct(23), c.direct) << c.code;
    EXPECT_EQ(unit_record_length(23), c.record) << c.code;
    close_unit(23);
    code = c.code;
    OPENGEN(23, ier, code, 0, "g.dat");
    EXPECT_EQ(ier, 0) << c.code;  // opened as it was
    close_unit(23);
  }
  int ier = 0;
  OPENGENR(23, ier, 0, 3, "r.dat");
  EXPECT_EQ(unit_record_length(23), 512u);
  close_unit(23);
  int width = -3;
  OPENGENR(23, ier, width, 3, "r.dat");
  EXPECT_TRUE(unit_is_direct(23));
  EXPECT_EQ(unit_record_length(23), 12u);
  EXPECT_EQ(width, -3);
  EXPECT_EQ(term.output(), "");
}

TEST_F(Files, OpengenRefusals) {
  write_file("there.dat", "x\n");
  int code = 1;
  int ier = 0;
  OPENGEN(23, ier, code, 0, "UNKNOWN");
  EXPECT_EQ(ier, -400);
  OPENGENR(23, ier, 4, 0, "UNKNOWN");
  EXPECT_EQ(ier, -400);
  OPENGEN(23, ier, code, 2, "there.dat");
  EXPECT_EQ(ier, -300);
  OPENGEN(23, ier, code, 1, "gone.dat");
  EXPECT_EQ(ier, -301);
  OPENGEN(23, ier, code, 0, "gone.dat");
  EXPECT_EQ(ier, -301);
  EXPECT_FALSE(unit_is_open(23));
  EXPECT_EQ(term.output(),
            "  !+Files named UNKNOWN cannot be opened\n"
            "  !+Files named UNKNOWN cannot be opened\n"
            "  !+File already existsthere.dat\n"
            " File doesn`t exist:\n"
            "gone.dat\n");
}

TEST_F(Files, OpengenWithCodesNineAndTenOpensNothing) {
  int code = 9;
  int ier = 0;
  OPENGEN(23, ier, code, 3, "none.dat");
  EXPECT_EQ(ier, 1);
  EXPECT_FALSE(unit_is_open(23));
  EXPECT_FALSE(fs::exists("none.dat"));
}

TEST_F(Files, FreeunitAndDelunit) {
  write_file("x.txt", "x\n");
  std::string name = "x.txt";
  int ier = 0;
  OPENSEQ(20, name, 0, ier);
  FREEUNIT(20, ier);
  EXPECT_EQ(ier, 0);
  EXPECT_FALSE(unit_is_open(20));
  EXPECT_TRUE(fs::exists("x.txt"));
  FREEUNIT(20, ier);  // not open: nothing to do
  EXPECT_EQ(ier, 0);
  OPENSEQ(20, name, 0, ier);
  DELUNIT(20, ier);
  EXPECT_EQ(ier, 0);
  EXPECT_FALSE(fs::exists("x.txt"));
  EXPECT_EQ(term.output(), "");

  FREEUNIT(0, ier);
  EXPECT_EQ(ier, 1);
  DELUNIT(0, ier);
  EXPECT_EQ(ier, 1);
  EXPECT_EQ(term.output(),
            " Warning:\n Unable to free error channel!\n"
            " Warning:\n Unable to delete error channel!\n");
}

TEST_F(Files, Fexists) {
  write_file("here.geo", "x\n");
  bool exists = false;
  FEXISTS("here.geo", exists);
  EXPECT_TRUE(exists);
  FEXISTS("gone.geo", exists);
  EXPECT_FALSE(exists);
  write_file("UNKNOWN", "x\n");
  FEXISTS("UNKNOWN", exists);
  EXPECT_FALSE(exists);
  ModelFolder.folder = tmp.path().string() + "/";
  fs::current_path("/");
  FEXISTS("here.geo", exists);
  EXPECT_TRUE(exists);
  // A name past 72 and past 144 characters is looked at whole: its first 72
  // characters name a folder that exists, not the file.
  const std::string folder = tmp.path().string() + "/" + std::string(80, 'd');
  fs::create_directories(folder);
  const std::string deep = folder + "/" + std::string(90, 'e') + ".db";
  std::ofstream(deep) << "x\n";
  FEXISTS(deep, exists);
  EXPECT_TRUE(exists);
  FEXISTS(deep + "x", exists);
  EXPECT_FALSE(exists);
}

// A target the run is to write outside the model: the tree is the parent of
// the configuration's folder; a name that leaves it, by its own words or
// through a folder that is a link out of it, is outside, and a link or
// something other than a plain file at the name is refused for what it is.
// The caller's step runs only for a name inside the tree by its words.
TEST_F(Files, OutsideModelReason) {
  fs::create_directories("model/cfg");
  fs::create_directories("model/tmp");
  fs::create_directories("elsewhere");
  fs::create_directory_symlink("../../elsewhere", "model/cfg/away");
  fs::create_directory_symlink("../tmp", "model/cfg/near");
  fs::create_symlink("../tmp/a.shd", "model/cfg/link.shd");
  fs::create_symlink("../tmp/none.shd", "model/cfg/dangling.shd");
  write_file("model/tmp/a.shd", "x\n");
  const std::string absolute = (fs::current_path() / "model/cfg/").string();
  const std::string absolute_outside = (fs::current_path() / "elsewhere/b.shd").string();
  struct Case {
    const char* folder;  // ModelFolder
    const char* name;
    const char* why;
    bool inside;  // the caller's step ran
  };
  const Case cases[] = {
      {"model/cfg/", "model/cfg/../tmp/a.shd", "", true},
      {"model/cfg/", "model/cfg/new.shd", "", true},
      {"model/cfg", "model/cfg/near/a.shd", "", true},
      {absolute.c_str(), "model/tmp/a.shd", "", true},
      {"model/cfg/", "model/cfg/../../elsewhere/b.shd", "outside the model", false},
      {"model/cfg/", "model", "outside the model", false},
      {"model/cfg/", absolute_outside.c_str(), "outside the model", false},
      {"model/cfg/", "model/cfg/away/b.shd", "outside the model", true},
      {"model/cfg/", "model/cfg/link.shd", "a link", true},
      {"model/cfg/", "model/cfg/dangling.shd", "a link", true},
      {"model/cfg/", "model/tmp", "not a plain file", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + " " + c.name);
    ModelFolder.folder = c.folder;
    bool ran = false;
    EXPECT_EQ(outside_model_reason(c.name, [&] { ran = true; }), c.why);
    EXPECT_EQ(ran, c.inside);
    EXPECT_EQ(outside_model_reason(c.name), c.why);
  }
  EXPECT_EQ(term.output(), "");
}

TEST(FilesPaths, FdrootAndFilepart) {
  struct Case {
    const char* full;
    const char* folder;
    const char* file;
    const char* part;
  };
  const Case cases[] = {
      {"/a/b/c.cfg", "/a/b/", "c.cfg", "/c.cfg"},
      {"c.cfg", "./", "c.cfg", "c.cfg"},
      {"/a/b/", "/a/", "b/", "/"},
      {"../cfg/m.cfg   ", "../cfg/", "m.cfg", "/m.cfg"},
  };
  for (const Case& c : cases) {
    std::string folder, file, part;
    fdroot(c.full, folder, file);
    EXPECT_EQ(folder, c.folder) << c.full;
    EXPECT_EQ(file, c.file) << c.full;
    FILEPART(c.full, part);
    EXPECT_EQ(part, c.part) << c.full;
  }
}

TEST_F(Files, FdrootCutsAndReportsAFilePartTooLong) {
  std::string folder, file;
  const std::string full = "/m/" + std::string(20, 'f');
  fdroot(full, folder, file, 72, 12);
  EXPECT_EQ(folder, "/m/");
  EXPECT_EQ(file, std::string(12, 'f'));
  EXPECT_EQ(term.output(), "fdroot: error composing path or file from string.\n" + full + "\n");
}

TEST_F(Files, ListasShowsTheFileAndFreesTheUnit) {
  write_file("notes.txt", "one\ntwo\nthree\n");
  int ier = 0;
  LISTAS(24, "notes.txt", ier);
  EXPECT_EQ(ier, 0);
  EXPECT_FALSE(unit_is_open(24));
  EXPECT_EQ(term.output(), "one\ntwo\nthree\n \nLISTAS: end of file reached!\n");
}

TEST_F(Files, ListasOnMissingFiles) {
  int ier = 0;
  LISTAS(24, "/no/such/file", ier);
  EXPECT_EQ(term.output(), " Warning: LISTAS: problem opening file!\n/no/such/file\n");
  term.clear_output();
  LISTAS(24, "nofile.txt", ier);
  EXPECT_EQ(ier, -301);
  EXPECT_EQ(term.output(),
            " Warning: Could not find\nnofile.txt\n"
            " Warning:  Problem detected while trying to open\nnofile.txt\n");
}

// A file written to replace another takes its place whole, with the old
// file's permissions, and only when the unit is closed after every write.
TEST_F(Files, ReplacementTakesThePlaceOfTheOldFileWhenClosedWhole) {
  write_file("zone.opr", "old\n");
  fs::permissions("zone.opr", fs::perms(0640));
  std::string name = "zone.opr";
  int ier = 0;
  OPENSEQREPLACE(31, name, 3, ier);
  ASSERT_EQ(ier, 0);
  EXPECT_EQ(write_line(31, "new"), 0);
  EXPECT_EQ(read_file("zone.opr"), "old\n");
  CLOSESEQREPLACE(31, true, ier);
  EXPECT_EQ(ier, 0);
  EXPECT_EQ(read_file("zone.opr"), "new\n");
  EXPECT_EQ(fs::status("zone.opr").permissions() & fs::perms::all, fs::perms(0640));
  EXPECT_EQ(test::folder_entries(tmp.path()), std::set<std::string>{"zone.opr"});
}

// Every way a replacement can end unfinished leaves the old file byte for
// byte and no new file beside it.
TEST_F(Files, UnfinishedReplacementLeavesTheOldFile) {
  const std::string old(3000, 'o');
  const auto begin = [](int mode) {
    std::string name = "zone.geo";
    int ier = 0;
    OPENSEQREPLACE(31, name, mode, ier);
    EXPECT_EQ(ier, 0);
    return write_line(31, std::string(2500, 'n'));
  };
  const std::pair<const char*, std::function<void()>> endings[] = {
      {"closed without keep",
       [&] {
         begin(3);
         int ier = 0;
         CLOSESEQREPLACE(31, false, ier);
       }},
      {"abandoned",
       [&] {
         begin(3);
         abandon_unit(31);
       }},
      {"failed stop",
       [&] {
         begin(3);
         HALV_EXPECT_STOP(stop_program(1), 1);
       }},
      {"write past the size limit",
       [&] {
         EXPECT_EQ(test::with_file_size_limit(1024,
                                              [&] {
                                                begin(3);
                                                int ier = 0;
                                                CLOSESEQREPLACE(31, true, ier);
                                                return ier;
                                              }),
                   1);
       }},
  };
  for (const auto& [what, end] : endings) {
    write_file("zone.geo", old);
    end();
    EXPECT_EQ(read_file("zone.geo"), old) << what;
    EXPECT_EQ(test::folder_entries(tmp.path()), std::set<std::string>{"zone.geo"}) << what;
  }
}

// Replaces file (or makes it) with one line of text through unit 31; the
// closing status.
int replace_with(const char* file, const char* text) {
  std::string name = file;
  int ier = 0;
  OPENSEQREPLACE(31, name, 3, ier);
  write_line(31, text);
  CLOSESEQREPLACE(31, true, ier);
  return ier;
}

// A failed run takes away the files it made, never one that was there.
TEST_F(Files, FailedStopRemovesOnlyTheFilesTheRunMade) {
  write_file("kept.cfg", "old\n");
  for (const char* file : {"kept.cfg", "made.geo"}) ASSERT_EQ(replace_with(file, "new"), 0) << file;
  // A file the run made and writes again is replaced as well, and is still
  // the run's own.
  std::string made = "made.geo";
  int ier = 0;
  OPENSEQREPLACE(31, made, 3, ier);
  write_line(31, "newer");
  CLOSESEQREPLACE(31, true, ier);
  ASSERT_EQ(ier, 0);
  EXPECT_EQ(read_file("made.geo"), "newer\n");
  EXPECT_EQ(test::folder_entries(tmp.path()), (std::set<std::string>{"kept.cfg", "made.geo"}));
  HALV_EXPECT_STOP(stop_program(1), 1);
  EXPECT_EQ(test::folder_entries(tmp.path()), std::set<std::string>{"kept.cfg"});
  EXPECT_EQ(read_file("kept.cfg"), "new\n");
}

// A run that keeps the files it replaces puts each back, the same file,
// when it fails, however often it replaced it; the folders it made go once
// they are empty. A run that ends well drops the kept copies.
TEST_F(Files, FailedStopPutsBackTheFilesTheRunReplaced) {
  write_file("user.cfg", "old\n");
  const auto inode = [] {
    struct stat st {};
    return ::stat("user.cfg", &st) == 0 ? st.st_ino : 0;
  };
  const auto before = inode();
  keep_replaced_files(true);
  fs::create_directory("made");
  remove_folder_on_failed_stop("made");
  ASSERT_EQ(replace_with("user.cfg", "new"), 0);
  ASSERT_EQ(replace_with("user.cfg", "newer"), 0);
  ASSERT_EQ(replace_with("made/zone.geo", "made"), 0);
  EXPECT_EQ(read_file("user.cfg"), "newer\n");
  EXPECT_EQ(test::folder_entries(tmp.path()).size(), 3u);  // the run's kept folder beside
  HALV_EXPECT_STOP(stop_program(1), 1);
  EXPECT_EQ(test::folder_entries(tmp.path()), std::set<std::string>{"user.cfg"});
  EXPECT_EQ(read_file("user.cfg"), "old\n");
  EXPECT_EQ(inode(), before);

  keep_replaced_files(true);
  ASSERT_EQ(replace_with("user.cfg", "new"), 0);
  HALV_EXPECT_STOP(stop_program(0), 0);
  EXPECT_EQ(test::folder_entries(tmp.path()), std::set<std::string>{"user.cfg"});
  EXPECT_EQ(read_file("user.cfg"), "new\n");
}

// What a failed stop cannot put back (the run's file gave way to a link) is
// said before the run's token line and left as it is, its earlier content
// kept in the run's kept folder beside it.
TEST_F(Files, FailedStopSaysWhatItCannotPutBack) {
  write_file("user.cfg", "old\n");
  write_file("private", "mine\n");
  keep_replaced_files(true);
  ASSERT_EQ(replace_with("user.cfg", "new"), 0);
  fs::rename("user.cfg", "moved.cfg");
  fs::create_symlink("private", "user.cfg");
  set_failed_stop("morphel_error model_not_made", "morphel aborted.");
  term.clear_output();
  HALV_EXPECT_STOP(stop_program(1), 1);
  std::string kept;
  for (const std::string& name : test::folder_entries(tmp.path()))
    if (name.starts_with(".halvetra-kept.")) kept = name + "/user.cfg";
  EXPECT_EQ(term.output(),
            "user.cfg could not be put back (it is no longer the file this run left there): its "
            "earlier content is in " +
                kept + ".\nmorphel_error model_not_made\n");
  EXPECT_EQ(read_file("private"), "mine\n");
  EXPECT_EQ(read_file("moved.cfg"), "new\n");
  EXPECT_EQ(read_file(kept), "old\n");
}

// Asked to, the replacing openers ask before the first replacement of a file
// that was there before the run, whatever the mode; a no leaves it.
TEST_F(Files, ReplacingAnEarlierFileAsksFirst) {
  ask_before_replacing_earlier_files(true);
  write_file("zone.con", "old\n");
  for (const int mode : {1, 3}) {
    term.clear_output();
    term.set_input("n\n");
    std::string name = "zone.con";
    int ier = 0;
    OPENSEQREPLACE(31, name, mode, ier);
    EXPECT_EQ(ier, -300) << mode;
    EXPECT_FALSE(unit_is_open(31));
    EXPECT_EQ(term.output(),
              "zone.con\nOverwrite file? [Y]es [N]o ?\n Warning: zone.con\n"
              "is left as it is: it is not replaced.\n")
        << mode;
    EXPECT_EQ(read_file("zone.con"), "old\n");
  }
  // Once replaced, and for a file the run made, nothing more is asked.
  term.clear_output();
  term.set_input("y\n");
  for (const char* file : {"zone.con", "zone.con", "new.geo", "new.geo"}) {
    EXPECT_EQ(replace_with(file, "new"), 0) << file;
  }
  EXPECT_EQ(term.output(), "zone.con\nOverwrite file? [Y]es [N]o ?\n");
  EXPECT_EQ(read_file("zone.con"), "new\n");
}

// What is no plain file (a device) is written as it is, never replaced.
TEST_F(Files, ReplacementWritesADeviceAsItIs) {
  std::string name = "/dev/null";
  int ier = 0;
  OPENSEQREPLACE(31, name, 3, ier);
  ASSERT_EQ(ier, 0);
  EXPECT_FALSE(unit_replaces_file(31));
  write_line(31, "gone");
  CLOSESEQREPLACE(31, true, ier);
  EXPECT_EQ(ier, 0);
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST_F(Files, ReplacementByExistenceMode) {
  std::string name = "missing.con";
  int ier = 0;
  OPENSEQREPLACE(31, name, 1, ier);
  EXPECT_EQ(ier, -301);
  EXPECT_EQ(term.output(), " Warning: Could not find\nmissing.con\n");
  name = "UNKNOWN";
  OPENSEQREPLACE(31, name, 3, ier);
  EXPECT_EQ(ier, -301);
  // A folder that cannot be written refuses the new file: reported, and the
  // old file is left.
  name = "nofolder/x.con";
  ier = 0;
  OPENSEQREPLACE(31, name, 3, ier);
  EXPECT_NE(ier, 0);
  EXPECT_FALSE(unit_is_open(31));
}

TEST(FilesBuild, UnixQueries) {
  int flag = -1;
  ONUNIX(flag);
  EXPECT_EQ(flag, 1);
  ONWINDOWS(flag);
  EXPECT_EQ(flag, 0);
}

}  // namespace
}  // namespace halv
