// The file browser on a temporary model: listing, counting, packing and
// picking the files of a kind, and the paths it composes.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "common/run_stores.h"
#include "dialogue/file_browser.h"
#include "model/model_description.h"
#include "halv_test.h"

namespace halv {
namespace {

namespace fs = std::filesystem;
using test::HalvTest;
using test::write_file;

// A model whose configuration folder is the current folder "cfg" and whose
// zones lie in the sibling folder "zones" ("../zones"); the installation
// (with the browser's help texts) is the staged one. The folders it lists
// must fit the browser's names of folders.
class FileBrowser : public HalvTest {
 protected:
  // The temporary folder belongs to the base class, which is constructed first, so it can be used
  // in these initialisers.
  fs::path model = tmp.path() / "cfg";
  fs::path zones = tmp.path() / "zones";
  std::string zones_heading;

  void SetUp() override {
    // The set-up of the model is a separate method so that the refusal tests below can use it
    // without the length check that follows.
    make_model();
    HALV_SKIP_UNLESS_FITS(model.string() + "/./../zones/", kBrowseFullPathWidth,
                          "the browser's folder name");
  }
  void make_model() {
    fs::create_directory(model);
    fs::create_directory(zones);
    // The browser builds its full folder names from the current folder, so this has to be the
    // model's folder before a listing is asked for.
    fs::current_path(model);
    ModelFolders.zones = "../zones";
    InstallFolder.folder = HALV_STAGE_DIR;
    // The expected path joins the current folder, "/./" and "../zones" as they stand. The browser
    // does not shorten it, so the text must not be normalised here either.
    zones_heading = " geometry files in " + model.string() + "/./../zones";
  }

  void add_files(const fs::path& folder, std::initializer_list<const char*> names) {
    for (const char* name : names) write_file(folder / name, "x\n");
  }
};

TEST_F(FileBrowser, ListOneALineShowsTheHeadingTwiceAndTheSortedNames) {
  add_files(zones, {"office.geo", "hall.geo", "notes.txt"});
  // Starting at -1 shows that the call sets both numbers, since 0 would be a valid result for
  // either.
  std::string name = "old.geo", file;
  int found = -1, status = -1;
  browsefilelist("l", "zon", "geo", name, file, found, status);
  // The heading holds the temporary folder's path, whose length differs between machines, so the
  // whole output is compared folded. The lines with the names do not depend on it and are checked
  // exactly below.
  EXPECT_EQ(test::folded(term.output()), test::folded(" \n" + zones_heading + "\n \n" +
                                                      zones_heading + "\nhall.geo\noffice.geo\n"));
  EXPECT_TRUE(term.output().ends_with("\nhall.geo\noffice.geo\n")) << term.output();
  EXPECT_EQ(found, 2);
  EXPECT_EQ(status, 0);
  // Listing does not choose anything, so the current name must come back unchanged.
  EXPECT_EQ(name, "old.geo");
}

TEST_F(FileBrowser, PackedListFillsLinesOfAtMost96Characters) {
  for (int i = 1; i <= 12; ++i) {
    // The zero in front of single digits makes the sorted order the same as the numeric one.
    write_file(zones / ((i < 10 ? "zone0" : "zone") + std::to_string(i) + ".geo"), "");
  }
  std::string name, file;
  int found = 0, status = 0;
  browsefilelist("p", "zon", "geo", name, file, found, status);
  // A name has 10 characters, so eight with their blanks take 87. A ninth would make 98 and pass
  // the limit of 96, so it starts the second line.
  const std::string packed =
      "\nzone01.geo zone02.geo zone03.geo zone04.geo zone05.geo zone06.geo"
      " zone07.geo zone08.geo\nzone09.geo zone10.geo zone11.geo zone12.geo\n";
  EXPECT_EQ(test::folded(term.output()),
            test::folded(" \n" + zones_heading + "\n \n" + zones_heading + packed));
  EXPECT_TRUE(term.output().ends_with(packed)) << term.output();
  EXPECT_EQ(found, 12);
}

TEST_F(FileBrowser, CountOnlyShowsTheHeading) {
  add_files(zones, {"office.geo", "hall.geo"});
  std::string name, file;
  int found = 0, status = 0;
  browsefilelist("?", "zon", "geo", name, file, found, status);
  EXPECT_EQ(test::folded(term.output()), test::folded(zones_heading));
  EXPECT_EQ(found, 2);
}

TEST_F(FileBrowser, PickReturnsTheRelativePathAndTheName) {
  add_files(zones, {"office.geo", "hall.geo"});
  term.set_input("b\n-\n");  // hall.geo is row a, office.geo row b
  std::string name = "old.geo", file;
  int found = -1, status = -1;
  // The "b" passed here asks for the pick list, while the "b" in the input is the letter of a row.
  browsefilelist("b", "zon", "geo", name, file, found, status);
  EXPECT_EQ(name, "./../zones/office.geo");
  EXPECT_EQ(file, "office.geo");
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(test::folded(term.output()).starts_with(test::folded(zones_heading)))
      << term.output();
}

TEST_F(FileBrowser, LeavingThePickListKeepsTheCurrentName) {
  add_files(zones, {"office.geo"});
  term.set_input("-\n");
  std::string name = "old.geo", file = "x";
  int found = -1, status = -1;
  browsefilelist("b", "zon", "geo", name, file, found, status);
  EXPECT_EQ(name, "old.geo");
  // Without a pick, the file name also receives the current name, replacing the "x" it held.
  EXPECT_EQ(file, "old.geo");
  EXPECT_EQ(status, 0);
}

TEST_F(FileBrowser, NoMatchingFileRevertsWithAWarning) {
  add_files(zones, {"office.geo"});
  std::string name = "old.obs", file = "x";
  int found = -1, status = -1;
  browsefilelist("b", "zon", "obs", name, file, found, status);
  const std::string reverting =
      "\n./../zones. Reverting.\n"
      " Warning: There are no files matching the criteria in\n"
      "./../zones\n";
  EXPECT_EQ(test::folded(term.output()),
            test::folded(" obstruction files in " + model.string() + "/./../zones" + reverting));
  EXPECT_TRUE(term.output().ends_with(reverting)) << term.output();
  // Status 2 marks that nothing matched, unlike leaving the list without a pick, which gives 0.
  // Both name variables hold the old name afterwards.
  EXPECT_EQ(status, 2);
  EXPECT_EQ(name, "old.obs");
  EXPECT_EQ(file, "old.obs");
}

TEST_F(FileBrowser, AOneCharacterEntryIsABlankRowAndIsNotListed) {
  fs::create_directory(model / "a");
  fs::create_directory(model / "bb");
  std::string name, file;
  int found = 0, status = 0;
  // The folder "a" is counted but not printed, so the count of 2 is larger than the number of
  // names shown.
  browsefilelist("l", "cfg", "dir", name, file, found, status);
  const std::string heading = " folders in " + model.string() + "/./";
  EXPECT_EQ(test::folded(term.output()), test::folded(heading + heading + "\nbb\n"));
  EXPECT_TRUE(term.output().ends_with("\nbb\n")) << term.output();
  EXPECT_EQ(found, 2);

  term.clear_output();
  // The blank row still holds its place: row a is the folder "a", and picking it returns the name
  // in full.
  term.set_input("a\n-\n");
  browsefilelist("b", "cfg", "dir", name, file, found, status);
  EXPECT_EQ(file, "a");
  // The model folder's own slash and the joining slash both stay in the path.
  EXPECT_EQ(name, ".//a");
}

TEST_F(FileBrowser, MultiplePicksReturnPathsAndNamesInPickOrder) {
  fs::create_directory(tmp.path() / "doc");
  ModelFolders.documents = "../doc";
  add_files(tmp.path() / "doc", {"c.json", "a.json", "b.json"});
  // The rows are sorted, so c.json is row c and a.json row a. Picking c first must put it first in
  // the results, whatever its place in the list.
  term.set_input("c\na\n-\n");
  Array1<std::string, kBrowseListSize> paths, files;
  // An entry beyond the number of picks, which must come back empty instead of keeping old text.
  paths[5] = "stale";
  int count = -1, status = -1;
  browsefilelistmul("b", "doc", "jsn", paths, files, count, status);
  EXPECT_NE(term.output().find("\nSelect up to  3 files.\n"), std::string::npos);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(paths[1], "./../doc/c.json");
  EXPECT_EQ(files[1], "c.json");
  EXPECT_EQ(paths[2], "./../doc/a.json");
  EXPECT_EQ(files[2], "a.json");
  EXPECT_EQ(paths[5], "");
}

TEST_F(FileBrowser, MultiplePicksOfAHundredAndTwentyEntries) {
  // Names from z100 to z219 give 120 entries, more than one letter per row could tell apart.
  for (int i = 100; i < 220; ++i) write_file(zones / ("z" + std::to_string(i) + ".json"), "");
  term.set_input("-\n");
  Array1<std::string, kBrowseListSize> paths, files;
  int count = -1, status = -1;
  browsefilelistmul("b", "zon", "jsn", paths, files, count, status);
  EXPECT_NE(term.output().find("\nSelect up to 120 files.\n"), std::string::npos);
  // Leaving without a pick is a valid outcome with no files, and the status stays 0.
  EXPECT_EQ(count, 0);
  EXPECT_EQ(status, 0);

  term.clear_output();
  // No new input is set, because with no matching file there is nothing to pick. The arrays carry
  // no current name, and the word "Reverting" of the single pick must not appear.
  browsefilelistmul("b", "zon", "obs", paths, files, count, status);
  EXPECT_EQ(status, 2);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(term.output().find("Reverting"), std::string::npos);
  EXPECT_NE(term.output().find(" Warning: There are no files matching the criteria in\n"),
            std::string::npos);
}

// Names too long for the browser, whatever the temporary folder's length.
class FileBrowserRefusal : public FileBrowser {
 protected:
  // Replaces the base set-up and so leaves out its skip: these paths are meant to be too long.
  void SetUp() override { make_model(); }
};

TEST_F(FileBrowserRefusal, PathsThatDoNotFitAreRefused) {
  struct Case {
    fs::path current;
    std::string install;
    std::string zones_folder;
    const char* where;
    std::string message;
  };
  // 51 characters, a folder that is never created. The refusal depends on the length of the
  // composed path, not on the folder being there.
  const std::string inst = "/" + std::string(50, 'i');
  const std::string long_zones = "../" + std::string(70, 'z');
  // A current folder too long for the browser is named whole too.
  const fs::path deep = model / std::string(90, 'd');
  fs::create_directory(deep);
  const Case cases[] = {
      {model, inst, "../zones", "pat",
       " browsefilelist: error creating relative path: " + inst + "/training/pattern/"},
      {model, HALV_STAGE_DIR, long_zones, "zon",
       " browsefilelist: error creating subpath: " + model.string() + "/./" + long_zones},
      {deep, HALV_STAGE_DIR, "../zones", "zon",
       " browsefilelist: error creating subpath: " + deep.string() + "/./../zones"},
  };
  for (const Case& c : cases) {
    // The refusal names the current folder in full, so this has to change together with the
    // expected message.
    fs::current_path(c.current);
    InstallFolder.folder = c.install;
    ModelFolders.zones = c.zones_folder;
    term.clear_output();
    std::string name = "kept", file;
    int found = -1, status = -1;
    browsefilelist("?", c.where, "geo", name, file, found, status);
    // (An installation folder that does not exist also lacks the help texts.)
    EXPECT_TRUE(term.output().ends_with(c.message + "\n")) << term.output();
    // The path is refused before the heading is written, and found and name keep what the caller
    // put in them.
    EXPECT_EQ(term.output().find(" files in "), std::string::npos) << c.where;
    EXPECT_EQ(status, 2) << c.where;
    EXPECT_EQ(found, -1) << c.where;
    EXPECT_EQ(name, "kept") << c.where;
  }
}

TEST_F(FileBrowser, FoldersOfTheHomeTheInstallationAndAnAbsoluteModelFolder) {
  const fs::path home = tmp.path() / "home";
  const fs::path install = tmp.path() / "inst";
  const fs::path absolute = tmp.path() / "abs";
  // These folders are their own paths relative to the model too.
  HALV_SKIP_UNLESS_FITS((install / "databases/").string(), kBrowseRelativePathWidth,
                        "the browser's relative path");
  fs::create_directories(install / "databases");
  // The installation folder is moved to the temporary one below, so the help texts have to be
  // copied there for the browser to find them.
  fs::copy(fs::path(HALV_STAGE_DIR) / "lib", install / "lib", fs::copy_options::recursive);
  fs::create_directories(install / "climate");
  fs::create_directory(home);
  fs::create_directory(absolute);
  fs::create_directory(tmp.path() / "dbs");
  add_files(install / "databases", {"mat.a", "cons.a"});
  add_files(install / "climate", {"clm.a"});
  add_files(home, {"home.cfg"});
  // The text file does not match the kind "cfg", so the expected count for this folder is 2.
  add_files(absolute, {"one.cfg", "two.cfg", "note.txt"});
  add_files(tmp.path() / "dbs", {"x.gdb"});
  HomeFolder.folder = home.string();
  InstallFolder.folder = install.string();
  ModelFolders.databases = "../dbs";

  struct Case {
    std::string model_folder;
    const char* where;
    const char* what;
    std::string heading;
    int found;
  };
  const Case cases[] = {
      {"./", "usr", "cfg", " models in " + home.string() + "/", 1},
      {"./", "dbm", "dba", " ascii database files in " + install.string() + "/databases/", 2},
      {"./", "clm", "dba", " ascii database files in " + install.string() + "/climate/", 1},
      {"./", "dbs", "gdb", " generic database files in " + model.string() + "/./../dbs/", 1},
      // A model folder given with its whole path is listed as it stands.
      {absolute.string() + "/", "cfg", "cfg", " models in " + absolute.string() + "/", 2},
  };
  for (const Case& c : cases) {
    // Set anew for each row, because the last one uses a whole path in place of "./".
    ModelFolder.folder = c.model_folder;
    term.clear_output();
    std::string name, file;
    int found = -1, status = -1;
    browsefilelist("?", c.where, c.what, name, file, found, status);
    EXPECT_EQ(test::folded(term.output()), test::folded(c.heading)) << c.where;
    EXPECT_EQ(found, c.found) << c.where;
    EXPECT_EQ(status, 0) << c.where;
  }

  term.clear_output();
  // Row b is two.cfg, after one.cfg, and the dash leaves the list.
  term.set_input("b\n-\n");
  ModelFolder.folder = absolute.string() + "/";
  std::string name, file;
  int found = 0, status = 0;
  browsefilelist("b", "cfg", "cfg", name, file, found, status);
  // A whole model path is not put behind the current folder. It ends in a slash already, so
  // joining the file name gives two.
  EXPECT_EQ(name, absolute.string() + "//two.cfg");
  EXPECT_EQ(file, "two.cfg");
}

}  // namespace
}  // namespace halv
