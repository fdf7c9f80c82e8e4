/*
 * Reads materials databases in the current text form, the legacy text form and the binary form,
 * and writes them back with WRASCIIMAT. The tests point the global ModelDatabases at a file, run
 * SCANMATDB through load and inspect the global materials stores, which count from 1. A load can
 * return 0 and still leave the database unusable, so materialsLoaded is checked beside the return
 * value. The writer tests load their output again and compare the stores.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/common_stores.h"
#include "common/run_stores.h"
#include "constructions/materials_db.h"
#include "model/model_description.h"
#include "model/preference_stores.h"
#include "halv_test.h"
#include "test_field_edges.h"

namespace halv {
namespace {

using test::fixture;
using test::read_file;
using test::write_file;

std::string installed(const std::string& name) {
  return std::string(HALV_FIXTURES) + "/../../install/databases/" + name;
}

class MaterialsDbTest : public test::HalvTest {
 protected:
  // Makes file the model's materials database and loads it.
  int load(const std::string& file) {
    // The file is used as a path as given, and -99 shows up in the result if the scan never sets
    // ier. A missing file also returns 0, so callers must look at materialsLoaded to know whether
    // the database can be used.
    ModelDatabases.name[kMaterialsDb] = file;
    ModelDatabases.flag[kMaterialsDb] = kDbAsGiven;
    int ier = -99;
    SCANMATDB(ier);
    return ier;
  }
  // Returns the first exact match, case included, or 0 when there is none; 0 is free for this
  // because materials count from 1.
  int find(const std::string& name) {
    for (int m = 1; m <= MaterialsDbHeader.materials; ++m) {
      if (MaterialsDbTexts.name[m] == name) return m;
    }
    return 0;
  }
};

// A binary database: classes with the given block numbers and material
// counts; material j of a class has conductivity class + j / 100.
void write_binary(const std::string& path, const std::vector<std::pair<int, int>>& classes) {
  // The header is the last record of the file, so the buffer ends with it and the class blocks
  // must fit below it. Unwritten records stay zero.
  std::vector<unsigned char> data(kBinaryRecordBytes * kBinaryHeaderRecord, 0);
  // Records count from 1, so record 1 begins at byte 0. Values are copied in the byte order of the
  // machine running the test.
  auto put_int = [&](long record, int offset, std::int32_t v) {
    std::memcpy(&data[(record - 1) * kBinaryRecordBytes + offset], &v, 4);
  };
  auto put_text = [&](long record, int offset, const std::string& s) {
    std::string t = s;
    // Pads a short text with blanks, not zero bytes, and cuts a longer one, so that the copy below
    // takes exactly 72 bytes.
    t.resize(72, ' ');
    std::memcpy(&data[(record - 1) * kBinaryRecordBytes + offset], t.data(), 72);
  };
  // The header record holds the number of classes, followed by one block number for each class
  // from byte 4 on.
  put_int(kBinaryHeaderRecord, 0, static_cast<int>(classes.size()));
  for (std::size_t n = 0; n < classes.size(); ++n) {
    const auto [block, count] = classes[n];
    put_int(kBinaryHeaderRecord, 4 + 4 * static_cast<int>(n), block);
    // A block is 20 records, one for the class and 19 for its materials: block 1 starts at record
    // 1 and block 2 at record 21.
    const long rec = 20L * (block - 1) + 1;
    put_int(rec, 0, count);
    put_text(rec, 4, "class " + std::to_string(n + 1));
    // The count is stored as given, but at most 19 materials are written, so a class claiming 25
    // does not spill into the next block.
    for (int j = 1; j <= count && j <= 19; ++j) {
      // Conductivity, density, specific heat, emissivity, absorptivity and diffusion, in that
      // order. Material 1 of class 2 gets a conductivity of 2.01, which names its origin when it
      // is read back.
      const float v[6] = {static_cast<float>(n + 1) + j / 100.0f, 1000, 800, 0.9f, 0.6f, 20};
      for (int i = 0; i < 6; ++i) {
        // The float's bits pass unchanged through an integer, so put_int can store them without
        // converting the value.
        std::int32_t bits;
        std::memcpy(&bits, &v[i], 4);
        put_int(rec + j, 4 * i, bits);
      }
      // The six 4-byte values fill bytes 0 to 23, so the name starts at 24.
      put_text(rec + j, 24, "material " + std::to_string(n + 1) + "." + std::to_string(j));
    }
  }
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

TEST_F(MaterialsDbTest, InstalledDatabaseLoadsWithEveryKind) {
  ASSERT_EQ(load(installed("material.db")), 0);
  EXPECT_EQ(DatabaseStatusFlags.materialsLoaded, 1);
  EXPECT_NEAR(MaterialsDbHeader.version, 1.2f, 1e-6);
  for (const char* name : {"outer brick", "heavy concrete", "mineral wool", "plasterboard",
                           "softwood", "clear float glass", "air gap", "clay roof tile"}) {
    EXPECT_GT(find(name), 0) << name;
  }
  const int air = find("air gap");
  EXPECT_EQ(MaterialsDbTexts.kind[air], 'g');
  EXPECT_FLOAT_EQ(MaterialsDbGaps.vertical[air], 0.17f);
  // Legacy number 0 stands for an air gap in old constructions, so it must lead to this material.
  EXPECT_EQ(MaterialsLegacyMap.material[0], air);
  const int glass = find("clear float glass");
  EXPECT_EQ(MaterialsDbTexts.kind[glass], 't');
  EXPECT_FLOAT_EQ(MaterialsDbOptics.solar_direct_trans[glass], 0.78f);
}

TEST_F(MaterialsDbTest, CurrentTextFormFieldsBlankLinesAndDuplicates) {
  ASSERT_EQ(load(fixture("constructions/materials_current.db")), 0);
  EXPECT_EQ(DatabaseStatusFlags.materialsLoaded, 1);
  EXPECT_EQ(MaterialsDbHeader.classes, 3);
  // The blank lines between the classes and items do not end the database.
  ASSERT_EQ(MaterialsDbHeader.materials, 6);
  EXPECT_EQ(MaterialsDbClasses.name[2], "Glass");
  EXPECT_EQ(MaterialsDbClasses.documentation_of[1], "Bricks and blocks");
  EXPECT_EQ(MaterialsDbTexts.name[1], "brick");
  EXPECT_EQ(MaterialsDbTexts.documentation[1], "common brick");
  EXPECT_FLOAT_EQ(MaterialsDbData.absorptivity_out[1], 0.93f);
  EXPECT_FLOAT_EQ(MaterialsDbData.thickness[1], 100.0f);
  // The kind letter decides which extra values a material has: 't' brings optical values and 'g'
  // gap resistances, while '-' is a legacy entry without a stated kind.
  EXPECT_EQ(MaterialsDbTexts.kind[3], '-');
  EXPECT_EQ(MaterialsDbTexts.kind[4], 't');
  EXPECT_FLOAT_EQ(MaterialsDbOptics.visible_refl_in[4], 0.09f);
  EXPECT_FLOAT_EQ(MaterialsDbGaps.floor_ceiling[5], 0.15f);
  EXPECT_EQ(MaterialsDbTexts.kind[6], 'g');
  EXPECT_FLOAT_EQ(MaterialsDbGaps.vertical[6], 0.0f);  // 11 items: no gap values
  EXPECT_EQ(MaterialsLegacyMap.material[0], 5);
  EXPECT_EQ(MaterialsLegacyMap.material[4], 4);
  // A duplicate name is reported but not dropped: the second brick keeps position 3 and counts
  // among the six materials.
  EXPECT_NE(term.output().find("Duplicate names brick (   3) vs brick (   1). Material names "
                               "must be unique!"),
            std::string::npos);
}

TEST_F(MaterialsDbTest, VersionDecidesTheLoadedFlag) {
  struct Case {
    const char* first_line;
    float version;
    int loaded;
  };
  // A first line without a version and one with 1.0 are both taken as 1.1. Version 1.3 is read in
  // full, with its one material stored, but the database is not marked as loaded.
  const Case cases[] = {{"*Materials", 1.1f, 1},
                        {"*materials 1.0", 1.1f, 1},
                        {"*Materials 1.2", 1.2f, 1},
                        {"*Materials 1.3", 1.3f, 0}};
  for (const Case& c : cases) {
    DatabaseStatusFlags.materialsLoaded = 1;  // left from an earlier load
    write_file("m.db",
               std::string(c.first_line) +
                   "\n*doc,x\n1\n*class,1,1,A\ndoc\n*item,a,1,1,d\n1,1,1,1,1,1,1,1,1,o\n*end\n");
    EXPECT_EQ(load("m.db"), 0) << c.first_line;
    EXPECT_NEAR(MaterialsDbHeader.version, c.version, 1e-6) << c.first_line;
    EXPECT_EQ(DatabaseStatusFlags.materialsLoaded, c.loaded) << c.first_line;
    EXPECT_EQ(MaterialsDbHeader.materials, 1);
  }
}

TEST_F(MaterialsDbTest, FailedLoadsLeaveTheDatabaseUnloaded) {
  struct Case {
    const char* name;
    const char* text;
  };
  // The first text ends after an item line, before the item's data line; the second has a keyword
  // the reader does not know.
  const Case cases[] = {
      {"truncated", "*Materials 1.2\n*doc,x\n1\n*class,1,1,A\ndoc\n*item,a,1,1,d\n"},
      {"unknown keyword", "*Materials 1.2\n*doc,x\n1\n*bogus line\n*end\n"},
  };
  for (const Case& c : cases) {
    // Raised before each load so that a flag of 0 shows the failed load cleared it.
    DatabaseStatusFlags.materialsLoaded = 1;
    write_file("m.db", c.text);
    load("m.db");
    EXPECT_EQ(DatabaseStatusFlags.materialsLoaded, 0) << c.name;
  }
  // The terminal is not cleared between the cases, so these messages are looked for in the output
  // of both.
  EXPECT_NE(term.output().find("Unrecognised in line *bogus line"), std::string::npos);
  EXPECT_NE(term.output().find("No readable materials database was not found"), std::string::npos);

  term.clear_output();
  DatabaseStatusFlags.materialsLoaded = 1;
  // A missing file is told by message and flag only; the return value stays 0.
  EXPECT_EQ(load("missing.db"), 0);
  EXPECT_EQ(DatabaseStatusFlags.materialsLoaded, 0);
  EXPECT_NE(term.output().find(" Materials db missing.db not found!"), std::string::npos);
}

TEST_F(MaterialsDbTest, LoadClearsValuesOfTheDatabaseBefore) {
  ASSERT_EQ(load(fixture("constructions/materials_current.db")), 0);
  // Without a value above zero here, finding zero after the second load would prove nothing.
  ASSERT_GT(MaterialsDbOptics.solar_direct_trans[4], 0.0f);
  // Material 4 of the second database is transparent without optics values.
  write_file("m.db",
             "*Materials 1.2\n*doc,x\n1\n*class,1,4,A\ndoc\n"
             "*item,a,1,1,d\n1,1,1,1,1,1,1,1,1,o\n*item,b,2,1,d\n1,1,1,1,1,1,1,1,1,o\n"
             "*item,c,3,1,d\n1,1,1,1,1,1,1,1,1,o\n*item,d,4,1,d\n1,1,1,1,1,1,1,1,1,t\n*end\n");
  ASSERT_EQ(load("m.db"), 0);
  EXPECT_EQ(MaterialsDbTexts.kind[4], 't');
  EXPECT_FLOAT_EQ(MaterialsDbOptics.solar_direct_trans[4], 0.0f);
  // Position 5 lies past the second database's four materials, so the stores must be cleared over
  // their whole length and not just where new items land.
  EXPECT_FLOAT_EQ(MaterialsDbGaps.floor_ceiling[5], 0.0f);
  // No item has legacy number 0 now, and -1 marks a number that no material holds.
  EXPECT_EQ(MaterialsLegacyMap.material[0], -1);
}

TEST_F(MaterialsDbTest, MoreMaterialsThanTheStoreIsAnError) {
  std::string text = "*Materials 1.2\n*doc,x\n1\n*class,1,601,A\ndoc\n";
  // One more item than the store holds. The legacy number is -1 for every one, so the limit is met
  // by the number of materials and not by a legacy number out of range.
  for (int i = 1; i <= kMaxMaterials + 1; ++i) {
    text += "*item,m" + std::to_string(i) + ",-1,1,d\n1,1,1,1,1,1,1,1,1,o\n";
  }
  write_file("big.db", text + "*end\n");
  EXPECT_EQ(load("big.db"), 1);
  EXPECT_EQ(DatabaseStatusFlags.materialsLoaded, 0);
  // The count stops at the size of the store, so loops up to it stay inside the arrays even after
  // the error.
  EXPECT_EQ(MaterialsDbHeader.materials, kMaxMaterials);
  EXPECT_NE(term.output().find("big.db: the database holds more materials than the 600"),
            std::string::npos);
}

TEST_F(MaterialsDbTest, BinaryFormWithTwoFullClassesAndTheAirLayer) {
  write_binary("bin.db", {{1, 19}, {2, 19}});
  ASSERT_EQ(load("bin.db"), 0);
  EXPECT_EQ(DatabaseStatusFlags.materialsLoaded, 1);
  EXPECT_EQ(MaterialsDbHeader.classes, 3);
  // Two classes of 19 make 38, and the loader adds an air layer in a class of its own as number
  // 39.
  ASSERT_EQ(MaterialsDbHeader.materials, 39);
  EXPECT_EQ(MaterialsDbData.legacy_index[19], 19);
  // Legacy numbers follow the records of the blocks, 20 for each class: the first material of
  // class 2 is 20 + 1 = 21 although it is stored at position 20, and its last is 20 + 19 = 39.
  // Number 20 falls between the classes and maps to -1.
  EXPECT_EQ(MaterialsDbData.legacy_index[20], 21);
  EXPECT_EQ(MaterialsDbData.legacy_index[38], 39);
  EXPECT_EQ(MaterialsLegacyMap.material[20], -1);
  EXPECT_EQ(MaterialsDbTexts.name[20], "material 2.1");
  EXPECT_FLOAT_EQ(MaterialsDbData.conductivity[20], 2.01f);
  EXPECT_FLOAT_EQ(MaterialsDbData.emissivity_in[20], 0.9f);
  EXPECT_FLOAT_EQ(MaterialsDbData.absorptivity_in[20], 0.6f);
  EXPECT_EQ(MaterialsDbTexts.kind[20], 'o');
  EXPECT_EQ(MaterialsDbClasses.name[3], "GAPS");
  EXPECT_EQ(MaterialsDbTexts.name[39], "mat_000");
  EXPECT_EQ(MaterialsDbTexts.kind[39], '-');
  EXPECT_EQ(MaterialsLegacyMap.material[0], 39);

  struct Slot {
    int start;
    int slot;
  };
  // From 2, the numbers up to 19 are taken and 20 is the first free one; 40 is itself free. Starts
  // of 1 and 600 are both expected to give 601, one past the last place in the store.
  for (const Slot s : {Slot{2, 20}, Slot{600, 601}, Slot{1, 601}, Slot{40, 40}}) {
    int slot = 0;
    NEXTMATSLOT(s.start, slot);
    EXPECT_EQ(slot, s.slot) << s.start;
  }
}

TEST_F(MaterialsDbTest, BinaryClassLargerThanItsBlockIsNotLoaded) {
  // A block has room for 19 materials, so a count of 25 cannot be true and must be refused before
  // any of it is trusted as data.
  write_binary("bin.db", {{1, 25}});
  load("bin.db");
  EXPECT_EQ(DatabaseStatusFlags.materialsLoaded, 0);
  EXPECT_NE(term.output().find("MATFROMBIN: NE,NDESC read error in"), std::string::npos);
}

TEST_F(MaterialsDbTest, LegacyTextFormAndItsClassRule) {
  ASSERT_EQ(load(fixture("constructions/materials_legacy.db")), 0);
  EXPECT_EQ(DatabaseStatusFlags.materialsLoaded, 1);
  ASSERT_EQ(MaterialsDbHeader.materials, 4);
  EXPECT_EQ(MaterialsDbTexts.name[2], "Dense concrete");
  EXPECT_FLOAT_EQ(MaterialsDbData.diffusion[2], 100.0f);
  EXPECT_EQ(MaterialsDbData.class_index[3], 2);
  EXPECT_EQ(MaterialsDbTexts.kind[1], 'o');
  EXPECT_FLOAT_EQ(MaterialsDbData.thickness[1], 100.0f);
  // The loader adds the air layer here as well, after the three materials of the file.
  EXPECT_EQ(MaterialsDbTexts.name[4], "air");
  EXPECT_EQ(MaterialsDbTexts.kind[4], 'g');
  EXPECT_EQ(MaterialsDbClasses.name[3], "GAPS");

  // With 16 classes the class number gives kind and thickness.
  std::string text = "16\n";
  // Each class has one material, so class number and material position are the same below: a class
  // line, a name line and a line of six values.
  for (int c = 1; c <= 16; ++c) {
    text += std::to_string(c) + " 1 class " + std::to_string(c) + "\n" + std::to_string(c) +
            " mat " + std::to_string(c) + "\n1 1 1 0.9 0.5 1\n";
  }
  write_file("leg.db", text);
  ASSERT_EQ(load("leg.db"), 0);
  // Class 13 turns into a transparent material 6 mm thick with placeholder optics, and class 4
  // stays a legacy entry of 25 mm. The smaller fixture above gives its first material kind 'o' and
  // 100 mm instead.
  EXPECT_EQ(MaterialsDbTexts.kind[13], 't');
  EXPECT_FLOAT_EQ(MaterialsDbData.thickness[13], 6.0f);
  EXPECT_EQ(MaterialsDbTexts.documentation[13], "mat 13 with placeholder single layer optics");
  EXPECT_EQ(MaterialsDbTexts.kind[4], '-');
  EXPECT_FLOAT_EQ(MaterialsDbData.thickness[4], 25.0f);
}

TEST_F(MaterialsDbTest, WriterOutputReadsBackToTheSameStores) {
  ASSERT_EQ(load(fixture("constructions/materials_current.db")), 0);
  int ier = -1;
  WRASCIIMAT(30, "out.db", ier);
  ASSERT_EQ(ier, 0);
  const std::string written = read_file("out.db");
  // The exact text fixes the field widths and the order of the data line, which a round trip alone
  // would not notice if reader and writer changed together.
  EXPECT_NE(written.find("*item,brick,  1, 1,common brick\n"
                         "0.7200,1920.000,840.000,0.900,0.900,0.930,0.700,25.000,100.0,o\n"),
            std::string::npos);
  // Copies by value, because the next load overwrites the global stores.
  const MaterialsDbTextsType texts = MaterialsDbTexts;
  const MaterialsDbDataType data = MaterialsDbData;
  const MaterialsDbOpticsType optics = MaterialsDbOptics;
  const MaterialsDbGapsType gaps = MaterialsDbGaps;
  ASSERT_EQ(load("out.db"), 0);
  EXPECT_EQ(DatabaseStatusFlags.materialsLoaded, 1);
  EXPECT_EQ(MaterialsDbHeader.materials, 6);
  // The fixture already lists its materials class by class.
  EXPECT_TRUE(MaterialsDbTexts.name == texts.name);
  EXPECT_TRUE(MaterialsDbTexts.kind == texts.kind);
  EXPECT_TRUE(MaterialsDbData.conductivity == data.conductivity);
  EXPECT_TRUE(MaterialsDbData.legacy_index == data.legacy_index);
  EXPECT_TRUE(MaterialsDbOptics.visible_refl_in == optics.visible_refl_in);
  EXPECT_TRUE(MaterialsDbGaps.other == gaps.other);
}

// Values at and past the fields of the data line, each row a material of its
// own: written, read back and compared to its field's decimals. A value that
// fills its field keeps its comma, one too wide is written whole.
TEST_F(MaterialsDbTest, ValuesAtAndPastTheirFieldsReadBack) {
  // The row points at the store's array, so the same entry sets the value before writing and finds
  // it again after reading.
  struct Row {
    const char* what;
    char kind;
    Array1<float, kMaxMaterials>* field;
    float value;
    int decimals;
  };
  // A reference to the global store, so after the reload d shows the values that were read.
  MaterialsDbDataType& d = MaterialsDbData;
  // Widths count every character: in F13.4, 9999999.0000 takes 12 and leaves a blank,
  // 12345678.0000 fills all 13, and 1.0e9 needs 15 and no longer fits. The negative rows use up
  // one place with their sign.
  const Row rows[] = {
      {"conductivity inside F13.4", 'o', &d.conductivity, 9999999.0f, 4},
      {"conductivity filling", 'o', &d.conductivity, 12345678.0f, 4},
      {"conductivity past", 'o', &d.conductivity, 1.0e9f, 4},
      {"conductivity negative filling", 'o', &d.conductivity, -1234567.0f, 4},
      {"density inside F10.3", 'o', &d.density, 99999.5f, 3},
      {"density filling", 'o', &d.density, 123456.5f, 3},
      {"density past", 'o', &d.density, 1234567.5f, 3},
      {"gas density filling F9.3", 'g', &d.density, 12345.5f, 3},
      {"specific heat negative filling", 'o', &d.specific_heat, -12345.5f, 3},
      {"emissivity filling F6.3", 'o', &d.emissivity_out, 10.5f, 3},
      {"emissivity past", 't', &d.emissivity_in, 100.25f, 3},
      {"absorptivity negative filling", 'o', &d.absorptivity_in, -1.5f, 3},
      {"diffusion filling F10.3", 'o', &d.diffusion, 123456.5f, 3},
      {"diffusion of a foil", 'o', &d.diffusion, 1.0e6f, 3},
      {"thickness inside F6.1", 'o', &d.thickness, 999.9f, 1},
      {"thickness of a soil layer", 'o', &d.thickness, 1000.0f, 1},
      {"thickness past", 'g', &d.thickness, 12345.5f, 1},
      {"thickness negative filling", 'o', &d.thickness, -100.5f, 1},
      {"visible transmittance filling F6.3", 't', &MaterialsDbOptics.visible_trans, 10.5f, 3},
      {"colour rendering past", 't', &MaterialsDbOptics.colour_rendering, 1000.125f, 3},
      {"gap resistance filling F7.4", 'g', &MaterialsDbGaps.vertical, 10.0f, 4},
      {"gap resistance past", 'g', &MaterialsDbGaps.floor_ceiling, 100.5f, 4},
      {"gap resistance negative filling", 'g', &MaterialsDbGaps.other, -1.0f, 4},
  };
  const int n = static_cast<int>(std::size(rows));
  MaterialsDbHeader.version = 1.2f;
  MaterialsDbHeader.classes = 1;
  MaterialsDbHeader.materials = n;
  MaterialsDbHeader.class_items[1] = n;
  MaterialsDbClasses.name[1] = "edges";
  for (int m = 1; m <= n; ++m) {
    const Row& r = rows[m - 1];
    MaterialsDbTexts.name[m] = "m" + std::to_string(m);
    MaterialsDbTexts.kind[m] = r.kind;
    d.class_index[m] = 1;
    d.legacy_index[m] = m;
    // Ordinary values go in first, and the row's own value then replaces one field, so each
    // material has a single edge value.
    d.conductivity[m] = 0.5f;
    d.density[m] = 1000.0f;
    d.thickness[m] = 100.0f;
    d.diffusion[m] = 25.0f;
    (*r.field)[m] = r.value;
  }
  int ier = -1;
  WRASCIIMAT(30, "edges.db", ier);
  ASSERT_EQ(ier, 0);
  const std::string written = read_file("edges.db");
  // A fixed-width field that overflows in the Fortran manner prints asterisks, which would lose
  // the value.
  EXPECT_EQ(test::lines_with_asterisks(written), "");
  EXPECT_NE(written.find(",1000000.000,100.0,o\n"), std::string::npos) << written;
  EXPECT_NE(written.find(",25.000,1000.0,o\n"), std::string::npos) << written;
  const MaterialsDbTextsType texts = MaterialsDbTexts;
  // Emptied so that the values compared below can only come from the file.
  MaterialsDbData = {};
  MaterialsDbOptics = {};
  MaterialsDbGaps = {};
  ASSERT_EQ(load("edges.db"), 0) << term.output();
  EXPECT_EQ(DatabaseStatusFlags.materialsLoaded, 1);
  ASSERT_EQ(MaterialsDbHeader.materials, n);
  for (int m = 1; m <= n; ++m) {
    const Row& r = rows[m - 1];
    // The tolerance follows the decimals: a thickness with one decimal may differ by about 0.05, a
    // conductivity with four by about 0.00005.
    EXPECT_TRUE(test::same_to_decimals((*r.field)[m], r.value, r.decimals)) << r.what;
    EXPECT_EQ(MaterialsDbTexts.kind[m], texts.kind[m]) << r.what;
    // Density is checked in every row, since a lost comma beside a wide value would shift or join
    // the fields around it.
    EXPECT_FLOAT_EQ(d.density[m], r.field == &d.density ? r.value : 1000.0f) << r.what;
  }

  // Numbers far past any material's make a line longer than its reader
  // takes: nothing is written in the earlier database's place.
  for (float* v : {&MaterialsDbOptics.longwave_trans[1], &MaterialsDbOptics.solar_direct_trans[1],
                   &MaterialsDbOptics.solar_refl_out[1], &MaterialsDbOptics.solar_refl_in[1],
                   &MaterialsDbOptics.visible_trans[1], &MaterialsDbOptics.visible_refl_out[1],
                   &MaterialsDbOptics.visible_refl_in[1], &MaterialsDbOptics.colour_rendering[1]}) {
    *v = 1.0e30f;
  }
  // Material 1 was opaque, and an opaque line ends at its kind. As 't' its eight optical values
  // are written too, and these are what make the line too long.
  MaterialsDbTexts.kind[1] = 't';
  term.set_input("y\n");  // replace the file
  WRASCIIMAT(30, "edges.db", ier);
  EXPECT_EQ(ier, 1);
  // Even though replacing the file was agreed to, the old contents must survive, so the line
  // length has to be checked before the file is touched.
  EXPECT_EQ(read_file("edges.db"), written);
  EXPECT_NE(term.output().find("edges.db is not written: its line"), std::string::npos)
      << term.output();
}

// A value the reader cannot convert is reported and read on, but the load
// fails: the database is not marked loaded.
TEST_F(MaterialsDbTest, ValueThatCannotBeReadFailsTheLoad) {
  const struct {
    const char* what;
    const char* data;
  } cases[] = {{"word for a number", "0.72,1920,840,0.9,0.9,0.93,0.7,lots,100,o"},
               {"number missing", "0.72,1920,840,0.9,0.9,0.93,0.7,25,o"}};
  // The first line has a word in the diffusion field. The second has nine items where ten are
  // needed, so the kind letter stands where a number is expected.
  for (const auto& c : cases) {
    write_file("m.db",
               std::string("*Materials 1.2\n*doc,x\n1\n*class,1,1,A\ndoc\n*item,a,1,1,d\n") +
                   c.data + "\n*end\n");
    EXPECT_NE(load("m.db"), 0) << c.what;
    EXPECT_EQ(DatabaseStatusFlags.materialsLoaded, 0) << c.what;
  }
  // The same rule in the legacy form, with a word in place of the absorptivity.
  write_file("leg.db", "1\n1 1 class one\n1 brick\n0.72 1920 840 0.9 high 25\n");
  EXPECT_NE(load("leg.db"), 0);
  EXPECT_EQ(DatabaseStatusFlags.materialsLoaded, 0);
}

TEST_F(MaterialsDbTest, WriterKeepsBlankAndCommentLikeClassDocumentationReadable) {
  // Class A has an empty documentation line, which must be read as its documentation and not
  // skipped as a blank line. Item b has a kind letter the reader does not know, which it stores as
  // a blank.
  write_file("m.db",
             "*Materials 1.2\n*doc,x\n2\n*class,1,1,A\n\n*item,a,1,1,d\n1,1,1,1,1,1,1,1,1,o\n"
             "*class,2,1,B\nB doc\n*item,b,2,2,d\n1,1,1,1,1,1,1,1,1,x\n*end\n");
  ASSERT_EQ(load("m.db"), 0);
  EXPECT_EQ(MaterialsDbClasses.documentation_of[1], "");
  EXPECT_EQ(MaterialsDbTexts.kind[2], ' ');
  // If the reader passed this line over as a comment, it would take the following item line as the
  // documentation and lose material b.
  MaterialsDbClasses.documentation_of[2] = "#2 looks like a comment";
  int ier = -1;
  WRASCIIMAT(30, "out.db", ier);
  ASSERT_EQ(ier, 0);
  ASSERT_EQ(load("out.db"), 0);
  EXPECT_EQ(DatabaseStatusFlags.materialsLoaded, 1);
  EXPECT_EQ(MaterialsDbHeader.materials, 2);
  EXPECT_EQ(MaterialsDbTexts.name[2], "b");
  EXPECT_EQ(MaterialsDbTexts.kind[2], '-');  // a blank kind is written as legacy
}

TEST_F(MaterialsDbTest, EditorGetsTheFileNameAsItsOwnArgument) {
  const std::string script = tmp.file("editor.sh");
  // The script stands in for the editor and writes each argument it receives in brackets on a line
  // of its own, so the arguments can be counted afterwards.
  write_file(script,
             "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done > " + tmp.file("args") + "\n");
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  PreferenceTools.editor.command = script;
  ApplicationCode.code = "prj";
  // The blank and the semicolon would split the name and start a second command if it were pasted
  // into a shell line.
  const std::string odd = tmp.file("my db; touch pwned.db");
  write_file(odd, read_file(fixture("constructions/materials_current.db")));
  // Answers the question that the load asks in this setup and so starts the editor.
  term.set_input("y\n");
  ASSERT_EQ(load(odd), 0);
  // One bracketed line means the whole name arrived as a single argument.
  EXPECT_EQ(read_file(tmp.file("args")), "[" + odd + "]\n");
  EXPECT_FALSE(std::filesystem::exists(tmp.file("pwned.db")));
}

}  // namespace
}  // namespace halv
