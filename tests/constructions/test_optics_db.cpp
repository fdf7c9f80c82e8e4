/*
 * Checks the optics database scan and the choice from its list. The scans work through global
 * stores: ModelDatabases names the file to read, the key ALL fills OpticalSetList, and the key of
 * one set fills OpticalSetRecord and the description. The key TMP copies the sets to an open unit
 * instead, and the copy tests scan the written file again to compare it with its source. Since the
 * next scan overwrites the record, a test that needs an earlier result saves it first.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/files.h"
#include "common/fixed_text.h"
#include "constructions/optics_db.h"
#include "model/model_description.h"
#include "halv_test.h"
#include "test_field_edges.h"

namespace halv {
namespace {

using test::fixture;
using test::write_file;

class OpticsDbTest : public test::HalvTest {
 protected:
  // Both store entries are set on each call, so a test can switch between files freely. The status
  // starts at -99, which no case here expects, so a scan that leaves it unset cannot pass for a
  // success.
  int scan(const std::string& file, const std::string& key, int out = 6) {
    ModelDatabases.name[kOpticsDb] = file;
    ModelDatabases.flag[kOpticsDb] = kDbAsGiven;
    int ier = -99;
    OPTDBSCAN(0, out, key, description, ier);
    return ier;
  }
  std::string description;
};

TEST_F(OpticsDbTest, InstalledDatabaseListsItsGlazings) {
  const std::string db = std::string(HALV_FIXTURES) + "/../../install/databases/optics.db";
  ASSERT_EQ(scan(db, "ALL"), 0);
  ASSERT_EQ(OpticalSetList.count, 4);
  // An entry has fixed columns: the identifier padded to 15 characters, the description padded to
  // 36 and one closing blank, 52 in all.
  EXPECT_EQ(OpticalSetList.entry[2],
            "DC_6_12_6      " + pad("double clear 6/12/6 air filled", 36) + " ");
  ASSERT_EQ(scan(db, "DC_6_12_6"), 0);
  EXPECT_EQ(description, "double clear 6/12/6 air filled");
  EXPECT_EQ(OpticalSetRecord.layerCount, 3);
  EXPECT_FLOAT_EQ(OpticalSetRecord.uValue, 2.8f);
  ASSERT_EQ(scan(db, "SC_6_CLR"), 0);
  EXPECT_EQ(OpticalSetRecord.layerCount, 1);
  EXPECT_EQ(OpticalSetList.count, 4);  // a search leaves the list alone
}

TEST_F(OpticsDbTest, CommentsBlankLinesAndTheOldLayerLayout) {
  const std::string db = fixture("constructions/optics_sets.db");
  ASSERT_EQ(scan(db, "ALL"), 0);
  EXPECT_EQ(OpticalSetList.count, 3);
  ASSERT_EQ(scan(db, "SECOND_SET"), 0);
  EXPECT_EQ(description, "second set, old layer layout");
  const OpticalSetRecordType& r = OpticalSetRecord;
  EXPECT_FLOAT_EQ(r.refractiveIndex[1], 1.526f);
  EXPECT_FLOAT_EQ(r.layerAbs(1, 4), 0.18f);  // eight items: two old words skipped
  EXPECT_FLOAT_EQ(r.refractiveIndex[2], 1.0f);
  EXPECT_FLOAT_EQ(r.layerAbs(3, 5), 0.08f);  // seven items: the first six
  EXPECT_FLOAT_EQ(r.heatGain[5], 0.28f);
}

TEST_F(OpticsDbTest, CopyReadsBackToTheSameSets) {
  const std::string db = fixture("constructions/optics_sets.db");
  std::string copy = "copy.db";
  int ier = 0;
  OPENSEQ(40, copy, 3, ier);
  ASSERT_EQ(ier, 0);
  // Here the output unit is the open copy, not the terminal, so the sets are written to unit 40.
  ASSERT_EQ(scan(db, "TMP", 40), 0);
  // The unit is released before the copy is scanned, so that the reader finds the complete file.
  FREEUNIT(40, ier);
  for (const char* id : {"FIRST_SET", "SECOND_SET", "THIRD_SET"}) {
    ASSERT_EQ(scan(db, id), 0);
    const OpticalSetRecordType original = OpticalSetRecord;
    const std::string original_description = description;
    // Without this reset, values left from the source scan would satisfy the comparisons even if
    // the copy filled nothing in.
    OpticalSetRecord = {};
    ASSERT_EQ(scan(tmp.file("copy.db"), id), 0) << id;
    EXPECT_EQ(description, original_description);
    for (int l = 1; l <= original.layerCount; ++l) {
      EXPECT_FLOAT_EQ(OpticalSetRecord.refractiveIndex[l], original.refractiveIndex[l]);
      for (int a = 1; a <= kOpticalAngles; ++a) {
        EXPECT_FLOAT_EQ(OpticalSetRecord.layerAbs(l, a), original.layerAbs(l, a)) << id;
      }
    }
    EXPECT_TRUE(OpticalSetRecord.directTrans == original.directTrans) << id;
    EXPECT_FLOAT_EQ(OpticalSetRecord.uValue, original.uValue);
    EXPECT_EQ(OpticalSetRecord.layerCount, original.layerCount);
  }
}

// A set whose values fill their fields or pass them (kept by the scan after
// its warning) is copied so that it reads back value by value.
TEST_F(OpticsDbTest, CopyOfValuesAtAndPastTheirFieldsReadsBack) {
  // The first line's last number is the U value. The ten values after it are five direct
  // transmissions and then five heat gains, so 1234.5, the sixth, is heatGain[1]. Each layer line
  // holds a refractive index and five absorptions, which puts 99.5 in layerAbs(1, 2) and -12.5 in
  // layerAbs(2, 5).
  write_file("edges.db",
             "EDGES         :values at their edges\n"
             "  1   2  0.5 0.1 0.1 123.5\n"
             "  12.5 0.5 -1.5 0.5 0.5 1234.5 0.5 0.5 0.5 0.5\n"
             "  12.5 0.1 99.5 0.1 0.1 0.1\n  1.5 0.1 0.1 0.1 0.1 -12.5\n");
  struct Row {
    const char* what;
    // A function rather than a stored value, because the rows are built before the copy is read
    // and must fetch from the record afterwards.
    float (*get)();
    float value;
    int decimals;
  };
  // With three decimals 123.5 becomes 123.500, exactly the seven characters of F7.3, and both
  // 12.500 and -1.500 take the six of F6.3. The heat gain 1234.500 needs eight.
  const Row rows[] = {
      {"U value filling F7.3", [] { return OpticalSetRecord.uValue; }, 123.5f, 3},
      {"direct transmission filling F6.3", [] { return OpticalSetRecord.directTrans[1]; }, 12.5f,
       3},
      {"direct transmission negative filling", [] { return OpticalSetRecord.directTrans[3]; },
       -1.5f, 3},
      {"heat gain past", [] { return OpticalSetRecord.heatGain[1]; }, 1234.5f, 3},
      {"refractive index filling", [] { return OpticalSetRecord.refractiveIndex[1]; }, 12.5f, 3},
      {"absorption filling", [] { return OpticalSetRecord.layerAbs(1, 2); }, 99.5f, 3},
      {"absorption negative filling", [] { return OpticalSetRecord.layerAbs(2, 5); }, -12.5f, 3},
  };
  std::string copy = "copy.db";
  int ier = 0;
  OPENSEQ(40, copy, 3, ier);
  ASSERT_EQ(ier, 0);
  ASSERT_EQ(scan("edges.db", "TMP", 40), 0);
  FREEUNIT(40, ier);
  const std::string written = test::read_file(tmp.file("copy.db"));
  // Fortran-style output fills a field with asterisks when its number does not fit, which would
  // lose the value.
  EXPECT_EQ(test::lines_with_asterisks(written), "");
  OpticalSetRecord = {};
  ASSERT_EQ(scan(tmp.file("copy.db"), "EDGES"), 0) << written;
  for (const Row& r : rows) {
    EXPECT_TRUE(test::same_to_decimals(r.get(), r.value, r.decimals)) << r.what;
  }
}

TEST_F(OpticsDbTest, StatusOfSearchesAndFailures) {
  const std::string db = fixture("constructions/optics_sets.db");
  write_file("empty.db", "# nothing\n");
  write_file("truncated.db",
             "ONE           :one\n  1   2  0.5 0.1 0.1 5.0\n"
             "  0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5\n  1.5 0.1 0.1 0.1 0.1 0.1\n");
  write_file("layers.db", "ONE           :one\n  1  20  0.5 0.1 0.1 5.0\n");
  write_file("word.db", "ONE           :one\n  1   1  0.5 0.1 0.1 5.0\n  0.5 x\n");
  struct Case {
    std::string file;
    std::string key;
    int status;
  };
  // Status 2 means that the key was not found or the file ended inside a set: truncated.db
  // announces two layers and gives one. Status 1 covers a file that is missing, a layer count of
  // 20 and a word in place of a number. ALLX shows that the key ALL must match as a whole, and
  // listing a file without sets is a success.
  const Case cases[] = {
      {db, "NO_SUCH_SET", 2},  {db, "ALLX", 2},          {"empty.db", "ALL", 0},
      {"empty.db", "ONE", 2},  {"missing.db", "ALL", 1}, {"truncated.db", "ALL", 2},
      {"layers.db", "ONE", 1}, {"word.db", "ONE", 1},
  };
  for (const Case& c : cases) {
    OpticalSetRecord.layerCount = 4;
    EXPECT_EQ(scan(c.file, c.key), c.status) << c.file << " " << c.key;
    // A layer count the store cannot hold is never kept.
    EXPECT_LE(OpticalSetRecord.layerCount, kMaxOpticalLayers);
  }
  EXPECT_NE(term.output().find("Can`t find NO_SUCH_SET glazing."), std::string::npos);
  EXPECT_NE(term.output().find("Optical properties could not be scanned."), std::string::npos);
  EXPECT_NE(term.output().find("Problem with optical db near"), std::string::npos);
}

TEST_F(OpticsDbTest, SelectWithAnEmptyListAnswersUnknown) {
  OpticalSetList.count = 0;
  std::string name = "x";
  int ier = 0;
  SELECTOPT(name, ier);
  EXPECT_EQ(ier, 1);
  EXPECT_EQ(name, "UNKNOWN");
}

}  // namespace
}  // namespace halv
