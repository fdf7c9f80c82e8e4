#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/run_stores.h"
#include "common/units.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "halv_test.h"
#include "model/network_stores.h"
#include "operations/temporal_open.h"
#include "operations/temporal_scratch.h"
#include "operations/temporal_stores.h"

namespace halv {
namespace {

using test::fixture;

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// A model of two zones, a flow node and the links of its "*tdf" section.
class TemporalOpen : public test::HalvTest {
 protected:
  TemporalOpen() {
    if (const char* t = std::getenv("TMPDIR")) old_tmpdir_ = t;
    setenv("TMPDIR", tmp.path().c_str(), 1);
    TemporalFiles.unit = BaseFileUnit.unit + 7;
    TemporalFiles.text_unit = BaseFileUnit.unit + 8;
    OverwriteSilently.flag = 1;
    ModelSize.zones = 2;
    ZoneNames.name[1] = "office";
    ZoneNames.name[2] = "hall";
    ZoneGeometryCounts.surfaces[1] = 2;
    SurfaceAttributes.name(1, 1) = "south";
    SurfaceAttributes.name(1, 2) = "north";
    FlowNetwork.node_count = 1;
    FlowNetwork.node_name[1] = "N1";
    link("item10", "CASUALT", "office");
    link("item09", "VERTSOL", "office", "north");
    link("item23", "NODPRESS", "N1");
    link("item14", "SETPTT", "loop_03");
    link("item33", "SUPPLWT", "plantCom_005");
    link("item02", "DBTEXT");
    link("item26", "CTRLCAP", "office");
    link("item20", "NODPRESS", "N1X");  // names the node only by its first characters
  }
  ~TemporalOpen() override {
    remove_temporal_scratch();
    if (old_tmpdir_.empty()) {
      unsetenv("TMPDIR");
    } else {
      setenv("TMPDIR", old_tmpdir_.c_str(), 1);
    }
  }
  void link(const std::string& id, const std::string& type, const std::string& zone = "-",
            const std::string& surface = "-") {
    TemporalItemLinksType& l = TemporalItemLinks;
    ++l.count;
    l.id[l.count] = id;
    l.type[l.count] = type;
    l.zone[l.count] = zone;
    l.surface[l.count] = surface;
  }
  int open(const std::string& file, const std::string& mode) {
    int status = -1;
    TDFOPEN(file, mode, status);
    return status;
  }

 private:
  std::string old_tmpdir_;
};

TEST_F(TemporalOpen, TextFileIsTiedToTheModelAndImportedIntoAScratchFile) {
  ASSERT_EQ(open(fixture("operations/every_type.tdf"), "S"), 0) << term.output();
  const TemporalSimulationIndicesType& x = TemporalSimulationIndices;
  EXPECT_EQ(x.casualt[1], 10);
  EXPECT_EQ(x.casualt[2], 0);
  EXPECT_EQ(x.vertsol(1, 2), 9);
  EXPECT_EQ(x.vertsol(1, 1), 0);
  EXPECT_EQ(x.nodpress[1], 23);  // "N1X" names no node
  EXPECT_EQ(x.flow_node_flag, 1);
  EXPECT_EQ(x.setptt[3], 14);
  EXPECT_EQ(x.supplwt[5], 33);
  EXPECT_EQ(x.ctrlcap[1], 26);
  EXPECT_EQ(x.dbtext, 2);
  EXPECT_EQ(TemporalFiles.file, fixture("operations/every_type.tdf"));

  // The scratch file: made for this run only, readable by its owner alone,
  // in TMPDIR, and gone when the run ends.
  const std::string scratch = TemporalFiles.database;
  EXPECT_TRUE(scratch.starts_with(tmp.path().string() + "/")) << scratch;
  EXPECT_TRUE(has(scratch, ".temporalscratch")) << scratch;
  struct stat st {};
  ASSERT_EQ(lstat(scratch.c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(TemporalFileState.scratch_open, 1);
  EXPECT_GT(std::filesystem::file_size(scratch), 0u);
  EXPECT_TRUE(has(term.output(), "Converting temporal data...done."));
  close_all_units();
  remove_temporal_scratch();
  EXPECT_FALSE(std::filesystem::exists(scratch));
}

TEST_F(TemporalOpen, ScratchGoesToTheModelsTemporaryFolder) {
  // However long the model's folder: the scratch file's name is only opened.
  const std::string model = tmp.file(std::string(60, 'm'));
  std::filesystem::create_directories(model + "/tmp");
  ModelFolder.folder = model + "/";
  ModelFolders.temporary = "tmp/";
  ASSERT_EQ(open(fixture("operations/every_type.tdf"), "-"), 0) << term.output();
  EXPECT_TRUE(TemporalFiles.database.starts_with(model + "/tmp/")) << TemporalFiles.database;
  EXPECT_TRUE(std::filesystem::is_regular_file(TemporalFiles.database));
}

TEST_F(TemporalOpen, ModesAndFailures) {
  // Association only: no scratch file, the binary name as it was.
  TemporalFiles.database = "UNKNOWN";
  ASSERT_EQ(open(fixture("operations/every_type.tdf"), "p"), 0) << term.output();
  EXPECT_EQ(TemporalFiles.database, "UNKNOWN");
  EXPECT_EQ(TemporalSimulationIndices.casualt[1], 10);

  // A loop number that is no number.
  link("item14", "SETPTT", "loop_xy");
  EXPECT_EQ(open(fixture("operations/every_type.tdf"), "p"), 1);
  EXPECT_TRUE(has(term.output(), "Problem associating tdf item with contrl.")) << term.output();

  // Import without association ("T"), then model-wide association of a link
  // no item answers.
  TemporalItemLinks.count = 0;
  link("missing", "DBTEXT");
  EXPECT_EQ(open(fixture("operations/every_type.tdf"), "T"), 0) << term.output();
  EXPECT_EQ(open(fixture("operations/every_type.tdf"), "s"), 1);
  EXPECT_TRUE(has(term.output(), "missing      not in temporal file.")) << term.output();
}

// A binary temporal file is read and written out as text beside it.
TEST_F(TemporalOpen, BinaryFileBecomesText) {
  TemporalItemLinks.count = 0;
  ASSERT_EQ(open(fixture("operations/every_type.tdf"), "-"), 0) << term.output();
  close_all_units();
  std::filesystem::copy_file(TemporalFiles.database, "copy.tdf");
  std::filesystem::copy_file(TemporalFiles.database, "copy.bin");

  term.clear_output();
  ASSERT_EQ(open("copy.tdf", "-"), 0) << term.output();
  EXPECT_EQ(TemporalFiles.file, "copy.tdfa");
  EXPECT_EQ(TemporalFiles.format, 3);
  EXPECT_TRUE(has(term.output(),
                  "An ascii version has been created & you should use\n"
                  "copy.tdfa with your model."))
      << term.output();
  EXPECT_TRUE(test::read_file("copy.tdfa").starts_with("ASCIITDF3"));
  ASSERT_EQ(open("copy.bin", "-"), 0) << term.output();
  EXPECT_TRUE(std::filesystem::exists("copy.bin.a"));

  term.clear_output();
  EXPECT_EQ(open("copy.bin", "S"), 1);
  EXPECT_TRUE(has(term.output(), "Expecting ascii temporal file.")) << term.output();
  EXPECT_EQ(open("none.tdf", "-"), 2);

  // A text file without items is taken as a binary one.
  test::write_file("empty.tdf", "ASCIITDF3\n   20    0    1 2024    1    1\n 0 0 0\n*pointers\n");
  term.clear_output();
  EXPECT_EQ(open("empty.tdf", "-"), 1);
  EXPECT_TRUE(has(term.output(), "beyond what its records or the model can hold."))
      << term.output();
}

}  // namespace
}  // namespace halv
