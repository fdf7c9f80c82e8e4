/*
 * Exercises the constructions database end to end: reading its tagged and count-first forms into
 * global stores, writing both back, finding constructions by name, computing ISO 6946 U values and
 * selecting from a menu. A typical test points the multilayer entry of ModelDatabases at a file,
 * runs a reader or writer, then checks the status, the stores and the terminal text. Constructions
 * and layers are numbered from 1, and the number found for a name indexes the parallel stores.
 * Since readers, writers and lookups share those stores, the order of loading, editing and writing
 * within a test matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/run_stores.h"
#include "constructions/cfc_db.h"
#include "constructions/materials_db.h"
#include "constructions/mlc_db.h"
#include "model/construction_stores.h"
#include "model/model_description.h"
#include "halv_test.h"
#include "test_field_edges.h"

namespace halv {
namespace {

using test::fixture;
using test::read_file;
using test::write_file;

class MlcDbTest : public test::HalvTest {
 protected:
  // Units and the two supporting databases are set before a load, because layers are resolved
  // against them. The multilayer entry is left out here; load and the writer tests set it for the
  // file at hand.
  MlcDbTest() {
    DatabaseUnits.mlc = 31;
    DatabaseUnits.materials = 32;
    DatabaseUnits.cfc = 33;
    set_db(kMaterialsDb, fixture("constructions/mlc_materials.db"));
    set_db(kCfcLayersDb, fixture("constructions/mlc_cfc.db"));
  }
  // Changes only the entry. Nothing is read or cleared, so the stores keep what the last load put
  // there until a reader runs, which lets the writer tests load one file and write to another.
  static void set_db(int db, const std::string& name) {
    ModelDatabases.name[db] = name;
    ModelDatabases.flag[db] = kDbAsGiven;
  }
  // Reads the database as every loader does: the count-first reader first,
  // the tagged one when it hands over.
  int load(const std::string& file) {
    set_db(kMultilayerDb, file);
    // Starts at a value that the tests do not accept as a status, so a reader that leaves ier
    // alone is noticed.
    int ier = -9;
    SCANMLCDB(0, 6, ier);
    // Status 4 is the handover and not a result. Any other status of the first reader is final,
    // and after a handover the caller sees the status of the second.
    if (ier == 4) SCANMLCDB2(0, 6, ier);
    return ier;
  }
  int load_text(const std::string& text) {
    write_file("db.txt", text);
    return load("db.txt");
  }
  // Writes the tagged database to file, replacing it without asking; the
  // writer's status.
  static int write_tagged(const std::string& file) {
    set_db(kMultilayerDb, file);
    OverwriteSilently.flag = 1;
    int ier = -1;
    WRMLCDB2(ier);
    return ier;
  }
  // Returns 0 for a name that is not found. Since k starts at 0, a lookup that does not set it
  // also counts as not found.
  static int number(const std::string& name) {
    int k = 0;
    MLCINDEX(name, k);
    return k;
  }
};

// First line of the tagged form, which makes the first reader hand over. The texts below without
// it begin with a number of constructions instead and stay with the first reader.
constexpr const char* kHeader = "*CONSTRUCTIONS,1.0\n";

TEST_F(MlcDbTest, TaggedFileReadsIntoTheStores) {
  ASSERT_EQ(load(fixture("constructions/mlc_tagged.db")), 0);
  EXPECT_EQ(DatabaseStatusFlags.mlcLoaded, 1);
  EXPECT_EQ(MlcDbHeader.tagged, 1);
  // The blank line inside the file is passed over; the end line stops it.
  ASSERT_EQ(MlcDbData.count, 7);
  EXPECT_EQ(MlcDbHeader.recorded, 7);
  // A name from beyond the end line must stay unknown, which checks the stop itself and not just
  // the count.
  EXPECT_EQ(number("after_end"), 0);

  EXPECT_EQ(MlcDbHeader.doc_lines, 2);
  EXPECT_EQ(MlcDbCategories.documentation[1], "Constructions of the reader tests");
  EXPECT_EQ(MlcDbCategories.date, "Mon Jan  6 09:00:00 2025");
  ASSERT_EQ(MlcDbHeader.categories, 2);
  EXPECT_EQ(MlcDbCategories.menu[1], "Wall types");
  EXPECT_EQ(MlcDbCategories.documentation_of[2], "Defined after its first use");
  EXPECT_EQ(MlcDbHeader.per_category[1], 2);
  EXPECT_EQ(MlcDbHeader.per_category[2], 1);  // the use before its definition counts nothing

  const int single = number("one_brick");
  // Asserted, because the checks below address this construction with a literal 1.
  ASSERT_EQ(single, 1);
  EXPECT_EQ(MlcDbTexts.menu[1], "single brick");
  EXPECT_EQ(MlcDbTexts.documentation[1], "One brick of 100 mm");
  EXPECT_EQ(MlcDbTexts.category[1], "late");  // the last *incat holds
  EXPECT_EQ(MlcDbTexts.symmetry[1], "SYMMETRIC");
  EXPECT_EQ(MlcDbTexts.symmetry[number("cavity")], "SYMMETRIC");
  EXPECT_EQ(MlcDbTexts.symmetry[number("zero_mid")], "NONSYMMETRIC");
  EXPECT_EQ(MlcLayerTexts.text(1, 1), "brick : test brick");
  // Found by name under its own legacy index, at another position.
  EXPECT_EQ(MlcDbData.legacy_material(1, 1), 5);
  EXPECT_EQ(MlcLayerMaterial.position(1, 1), 1);

  const int cavity = number("cavity");
  // Position 0 marks an air gap. Resolved materials have positive positions and unresolved ones
  // have -1, so the three cases can be told apart.
  EXPECT_EQ(MlcLayerMaterial.position(cavity, 2), 0);
  EXPECT_FLOAT_EQ(MlcDbData.gap_vertical(cavity, 2), 0.17f);
  EXPECT_FLOAT_EQ(MlcDbData.gap_sloped(cavity, 2), 0.17f);
  EXPECT_FLOAT_EQ(MlcDbData.total_thickness[cavity], 0.25f);

  const int glazed = number("glazed");
  EXPECT_EQ(MlcDbTexts.type[glazed], "TRAN");
  EXPECT_EQ(MlcDbTexts.optics[glazed], "DC_X");
  // The store keeps the number of the linked construction, while the file gives its name, so the
  // reader has to resolve it. A link of 0 means there is none.
  EXPECT_EQ(MlcLinks.link[glazed], cavity);
  EXPECT_EQ(MlcLinks.link[cavity], 0);
  // A gas material brings its gap resistances from the materials database.
  EXPECT_FLOAT_EQ(MlcDbData.gap_vertical(glazed, 2), 0.4f);
  EXPECT_FLOAT_EQ(MlcDbData.gap_horizontal(glazed, 2), 0.3f);
  EXPECT_FLOAT_EQ(MlcDbData.gap_sloped(glazed, 2), 0.2f);

  // The load above returned 0 in spite of these two layers: a material that cannot be resolved
  // gives a message and a position of -1, not a failed read.
  const int confused = number("confused");
  EXPECT_EQ(MlcLayerMaterial.position(confused, 1), -1);  // name of another legacy index
  EXPECT_EQ(MlcLayerMaterial.position(confused, 2), -1);  // no such material
  EXPECT_NE(term.output().find("Duplicate material names   5 index does not match   9 name: brick"),
            std::string::npos);
  EXPECT_NE(term.output().find(
                " a material referenced in confused was not found (setting array index to -1)."),
            std::string::npos);

  const int bare = number("bare");
  // The type stays empty after this read. A round trip through the tagged writer turns it into
  // OPAQ.
  EXPECT_EQ(MlcDbTexts.type[bare], "");
  EXPECT_EQ(MlcLayerMaterial.position(bare, 1), 3 - 1);  // insulation

  const int cfc = number("cfc_glazing");
  // The T on a CFC layer line becomes a flipped flag of 1. The index refers to the CFC layers
  // database, not to the materials.
  EXPECT_EQ(CFC_Module.mlccfcindex(cfc, 1), 1);
  EXPECT_EQ(CFC_Module.mlccfcflipped(cfc, 1), 1);
  EXPECT_EQ(CFC_Module.mlccfcindex(cfc, 2), 2);
  EXPECT_EQ(CFC_Module.mlccfcflipped(cfc, 2), 0);
  // Layers outside CFC constructions carry -1 here, which cannot be taken for the number of a CFC
  // layer.
  EXPECT_EQ(CFC_Module.mlccfcindex(single, 1), -1);
}

// Runs malformed texts through both readers. The status tells the kinds of failure apart: 1 for
// content that cannot be used or kept, 2 for a missing end line, 3 for a count-first file that
// ends too early. Whatever the status, the loaded flag has to be down afterwards.
TEST_F(MlcDbTest, FailedReadsLeaveTheDatabaseUnloaded) {
  // Seventeen valid layers, one more than the 16 a construction can keep, so that the number of
  // layers is the only reason to fail.
  std::string many_layers = std::string(kHeader) + "*item,deep,deep\n";
  for (int j = 0; j < 17; ++j) many_layers += "*layer,5,0.0100,brick : test brick\n";
  many_layers += "*end_item\n*db_end\n";
  // Sixteen lines against a limit of 15, again one past the last that fits.
  std::string long_doc = std::string(kHeader) + "*Text\n";
  for (int i = 0; i < 16; ++i) long_doc += "line\n";
  long_doc += "*End_text\n*db_end\n";
  struct Case {
    const char* what;
    std::string text;
    int status;
    // Null where no particular text is expected; such a case checks only the status and the flag.
    const char* message;
  };
  const std::vector<Case> cases = {
      {"no end line",
       std::string(kHeader) + "*item,a,a\n*layer,5,0.1,brick : test brick\n*end_item\n", 2,
       nullptr},
      {"gap without resistances", std::string(kHeader) + "*item,a,a\n*layer,0,0.05,gap\n*db_end\n",
       1, "A problem was encountered scanning the constructions db"},
      {"index outside its range",
       std::string(kHeader) + "*item,a,a\n*layer,700,0.1,brick : b\n*db_end\n", 1,
       "A problem was encountered scanning the constructions db"},
      {"layer before any item", std::string(kHeader) + "*layer,5,0.1,brick : test brick\n*db_end\n",
       1, "has a *layer line before its first *item."},
      {"17 layers", many_layers, 1, "holds more layers in deep than the 16 it can keep."},
      {"16 documentation lines", long_doc, 1,
       "holds more documentation lines than the 15 it can keep."},
      // A CFC layer is read on past a value it cannot convert, but the
      // database does not count as read.
      {"CFC layer thickness not a number",
       std::string(kHeader) +
           "*item,c,c\n*type,CFC2,N/A,SYMMETRIC\n*layer,1,thin,T,pane : clear pane\n*db_end\n",
       1, "A problem was encountered scanning the constructions db"},
      {"count-first CFC layer index not a number",
       "1\n1    c             CFC2\nx 0.006 T pane : clear pane\n", 1,
       "A problem was encountered scanning the constructions db"},
      {"truncated count-first file", "2\n1    a\n5 0.1 brick : test brick\n", 3,
       "EOF premature in constructions"},
      {"count-first file of 17 layers", "1\n17   a\n", 1, "than the 16 it can keep."},
  };
  for (const Case& c : cases) {
    // Raised by hand before each case, so that a flag of 0 afterwards shows the reader lowered it.
    DatabaseStatusFlags.mlcLoaded = 1;
    // Several cases expect the same message, so text left from an earlier case could satisfy the
    // search below.
    term.clear_output();
    EXPECT_EQ(load_text(c.text), c.status) << c.what;
    EXPECT_EQ(DatabaseStatusFlags.mlcLoaded, 0) << c.what;
    if (c.message) {
      EXPECT_NE(term.output().find(c.message), std::string::npos) << c.what << term.output();
    }
  }
}

TEST_F(MlcDbTest, UnknownMaterialsVersionStopsTheRead) {
  ASSERT_EQ(load(fixture("constructions/mlc_tagged.db")), 0);
  // The materials are already in memory after the first load, so the header can be altered there.
  // The second load has to judge the altered version and refuse, even though the constructions
  // file is the one that has just been read with status 0.
  MaterialsDbHeader.version = 1.0f;
  EXPECT_EQ(load(fixture("constructions/mlc_tagged.db")), 2);
  EXPECT_EQ(DatabaseStatusFlags.mlcLoaded, 0);
  EXPECT_NE(term.output().find("Materials database data probably corrupt."), std::string::npos);
}

// The second text holds one construction with one layer, so anything at a higher number is left
// over from the first file. Old numbers kept there could pass for data of a construction that
// later takes the same slot.
TEST_F(MlcDbTest, ALoadClearsTheNumbersOfAnEarlierOne) {
  ASSERT_EQ(load(fixture("constructions/mlc_tagged.db")), 0);
  ASSERT_EQ(load_text(std::string(kHeader) + "*item,a,a\n*layer,12,0.2,insulation : x\n*db_end\n"),
            0);
  EXPECT_EQ(MlcDbData.count, 1);
  EXPECT_FLOAT_EQ(MlcDbData.thickness(1, 2), 0.0f);
  EXPECT_EQ(MlcDbData.layers[2], 0);
  EXPECT_FLOAT_EQ(MlcDbData.gap_vertical(4, 2), 0.0f);
  EXPECT_EQ(MlcLayerTexts.text(2, 1), "");
  // The cleared value of this store is -1, unlike the zeros and empty texts of the others.
  EXPECT_EQ(CFC_Module.mlccfcindex(7, 1), -1);
}

TEST_F(MlcDbTest, CountFirstFileReadsWithDefaults) {
  // An empty answer accepts the default of 0.17. The answers empty, 0.2 and empty therefore give
  // 0.17 vertical, 0.2 horizontal and 0.17 sloped. They are queued before the load because the
  // reader asks while it reads.
  term.set_input("\n0.2\n\n");  // the three air-gap questions of old_style
  ASSERT_EQ(load(fixture("constructions/mlc_legacy.db")), 0);
  EXPECT_EQ(DatabaseStatusFlags.mlcLoaded, 1);
  EXPECT_EQ(MlcDbHeader.tagged, 0);
  ASSERT_EQ(MlcDbData.count, 4);
  // After a count-first read there is one category, made by the reader, and all four constructions
  // are counted in it.
  EXPECT_EQ(MlcDbHeader.categories, 1);
  EXPECT_EQ(MlcDbCategories.name[1], "general constructions");
  EXPECT_EQ(MlcDbHeader.per_category[1], 4);
  EXPECT_EQ(MlcDbCategories.documentation[1], "These constructions have not yet been documented.");

  EXPECT_EQ(MlcDbTexts.name[1], "cavity");
  // The default documentation is built from the name in a 12-column field: cavity fills 6 columns,
  // so 6 blanks of padding and one separating space come before the words.
  EXPECT_EQ(MlcDbTexts.documentation[1], "cavity       is a ...");
  EXPECT_EQ(MlcDbTexts.optics[1], "OPAQUE");
  EXPECT_EQ(MlcDbTexts.symmetry[1], "SYMMETRIC");
  EXPECT_EQ(MlcDbTexts.type[2], "OPAQ");  // blank type column
  EXPECT_EQ(MlcDbTexts.symmetry[2], "NONSYMMETRIC");
  EXPECT_EQ(MlcDbTexts.optics[3], "UNKNOWN");
  EXPECT_EQ(MlcLayerMaterial.position(3, 1), 4);

  // Two-item lines: the material by its legacy index, the gap by asking.
  EXPECT_EQ(MlcDbTexts.symmetry[4], "NONSYMMETRIC");
  EXPECT_EQ(MlcLayerMaterial.position(4, 1), 1);
  EXPECT_FLOAT_EQ(MlcDbData.gap_vertical(4, 2), 0.17f);
  EXPECT_FLOAT_EQ(MlcDbData.gap_horizontal(4, 2), 0.2f);
  EXPECT_FLOAT_EQ(MlcDbData.gap_sloped(4, 2), 0.17f);
  EXPECT_NE(
      term.output().find("Default R value for air gap  2 in old_style (which is   50.0 mm thick)"),
      std::string::npos);
}

TEST_F(MlcDbTest, TaggedWriterOutputReadsBack) {
  ASSERT_EQ(load(fixture("constructions/mlc_tagged.db")), 0);
  // One decimal more than the file keeps. It is written as 0.1235, off by 0.00005, which is why
  // thicknesses are compared within 0.00006 after the reload.
  MlcDbData.thickness(2, 1) = 0.12345f;
  MlcDbTexts.optics[number("glazed")] = "";  // would shift the symmetry tag
  // The copies are taken after the two edits and before the write, so the reloaded stores are
  // compared with what the writer was given and not with the fixture.
  const MlcDbTextsType texts = MlcDbTexts;
  const MlcDbDataType data = MlcDbData;
  const MlcLayerTextsType layers = MlcLayerTexts;
  const MlcLayerMaterialType materials = MlcLayerMaterial;
  const MlcDbCategoriesType categories = MlcDbCategories;
  const CFC_ModuleType cfc = CFC_Module;

  ASSERT_EQ(write_tagged("out.db"), 0);
  const std::string written = read_file("out.db");
  EXPECT_NE(written.find("*layer,5,0.1235,brick : test brick\n"), std::string::npos);
  EXPECT_NE(written.find("*layer,0,0.0500,gap 0.17 0.17 0.17\n"), std::string::npos);
  EXPECT_NE(written.find("*layer,1,0.0060,T,pane : clear pane\n"), std::string::npos);
  // UNKNOWN holds the place of the empty optics name, so that the next field keeps its position.
  // That field names the linked construction here, where other types carry the symmetry tag.
  EXPECT_NE(written.find("*type,TRAN,UNKNOWN,cavity\n"), std::string::npos);

  ASSERT_EQ(load("out.db"), 0);
  ASSERT_EQ(MlcDbData.count, data.count);
  // Type and optics are left out of the comparison because the writer fills empty ones: bare comes
  // back as OPAQ, and the optics of glazed is written as UNKNOWN.
  for (int k = 1; k <= data.count; ++k) {
    EXPECT_EQ(MlcDbTexts.name[k], texts.name[k]);
    EXPECT_EQ(MlcDbTexts.menu[k], texts.menu[k]);
    EXPECT_EQ(MlcDbTexts.category[k], texts.category[k]);
    EXPECT_EQ(MlcDbTexts.symmetry[k], texts.symmetry[k]) << k;
    ASSERT_EQ(MlcDbData.layers[k], data.layers[k]);
    for (int j = 1; j <= data.layers[k]; ++j) {
      EXPECT_NEAR(MlcDbData.thickness(k, j), data.thickness(k, j), 0.00006f);
      EXPECT_EQ(MlcLayerTexts.text(k, j), layers.text(k, j));
      EXPECT_EQ(MlcLayerMaterial.position(k, j), materials.position(k, j));
      EXPECT_FLOAT_EQ(MlcDbData.gap_vertical(k, j), data.gap_vertical(k, j));
      EXPECT_EQ(CFC_Module.mlccfcindex(k, j), cfc.mlccfcindex(k, j));
      EXPECT_EQ(CFC_Module.mlccfcflipped(k, j), cfc.mlccfcflipped(k, j));
    }
  }
  EXPECT_EQ(MlcDbTexts.type[number("bare")], "OPAQ");
  EXPECT_EQ(MlcLinks.link[number("glazed")], number("cavity"));
  EXPECT_EQ(MlcDbHeader.categories, 2);
  EXPECT_EQ(MlcDbCategories.documentation_of[1], categories.documentation_of[1]);
  EXPECT_EQ(MlcDbCategories.documentation[2], "second documentation line");
}

// A layer value of the writers' round trips: construction k, layer j.
struct LayerValue {
  const char* what;
  int k, j;
  // A pointer to member, so one table can mix thicknesses and the three gap resistances.
  Array2<float, kMaxMlcConstructions, kMaxMlcLayers> MlcDbDataType::*field;
  float value;
  // Decimals that survive the file and are compared after the reload: 4 for thicknesses, 3 for
  // resistances.
  int decimals;
};

// Writes straight into the chosen arrays. Values derived from them, such as total_thickness, are
// not brought up to date.
void set_layer_values(const std::vector<LayerValue>& rows) {
  for (const LayerValue& r : rows) (MlcDbData.*r.field)(r.k, r.j) = r.value;
}

// Meaningful only after a reload; before one it would find the values that set_layer_values has
// just stored.
void expect_layer_values(const std::vector<LayerValue>& rows) {
  for (const LayerValue& r : rows) {
    EXPECT_TRUE(test::same_to_decimals((MlcDbData.*r.field)(r.k, r.j), r.value, r.decimals))
        << r.what;
  }
}

// The tagged writer from the stores of a count-first file, with values at and
// past the layer fields: an air gap of the oldest form, which has no text,
// gets the text its reader needs; a name of 32 characters is written whole.
TEST_F(MlcDbTest, TaggedWriterValuesAtAndPastTheirFieldsReadBack) {
  // These answers only let the load finish. The rows below replace all three resistances.
  term.set_input("\n\n\n");  // the three air-gap questions of old_style
  ASSERT_EQ(load(fixture("constructions/mlc_legacy.db")), 0);
  ASSERT_EQ(MlcLayerTexts.text(4, 2), "");
  // A material named by its index alone: insulation, not the database's first.
  MlcDbData.legacy_material(4, 1) = 12;
  MlcLayerMaterial.position(4, 1) = 2;
  // F10.4 gives ten characters: 1234.5000 takes nine, 12345.5000 and -1234.5000 fill it, and
  // 123456.5000 needs eleven. F6.3 gives six: 10.000 and -1.500 fill it, and 100.500 needs seven.
  const std::vector<LayerValue> rows = {
      {"thickness inside F10.4", 1, 1, &MlcDbDataType::thickness, 1234.5f, 4},
      {"thickness filling", 1, 3, &MlcDbDataType::thickness, 12345.5f, 4},
      {"thickness past", 2, 1, &MlcDbDataType::thickness, 123456.5f, 4},
      {"thickness negative filling", 3, 1, &MlcDbDataType::thickness, -1234.5f, 4},
      {"gap resistance filling F6.3", 4, 2, &MlcDbDataType::gap_vertical, 10.0f, 3},
      {"gap resistance past", 4, 2, &MlcDbDataType::gap_horizontal, 100.5f, 3},
      {"gap resistance negative filling", 4, 2, &MlcDbDataType::gap_sloped, -1.5f, 3},
  };
  set_layer_values(rows);
  const std::string long_name(kConstructionNameWidth, 'n');
  MlcDbTexts.name[2] = long_name;
  MlcNameLengths.name[2] = kConstructionNameWidth;

  ASSERT_EQ(write_tagged("out.db"), 0);
  const std::string written = read_file("out.db");
  // A Fortran-style field too narrow for its number shows asterisks, and the value is lost. The
  // writer has to widen the field instead, as it does for 100.500 in the line checked next.
  EXPECT_EQ(test::lines_with_asterisks(written), "");
  EXPECT_NE(written.find("*layer,0,0.0500,gap 10.000 100.500 -1.500\n"), std::string::npos)
      << written;
  ASSERT_EQ(load("out.db"), 0) << term.output();
  ASSERT_EQ(MlcDbData.count, 4);
  expect_layer_values(rows);
  EXPECT_EQ(MlcDbTexts.name[2], long_name);
  EXPECT_EQ(number("old_style"), 4);
  EXPECT_EQ(MlcLayerMaterial.position(4, 1), 2);
  // The writer supplied the material's name, so the tagged reader could find it again and not fall
  // back on another material.
  EXPECT_EQ(MlcLayerTexts.text(4, 1), "insulation : mineral fibre");
}

// The count-first writer takes names from 12 columns: a name of 12 is
// written, a longer one refuses the file (its reader would cut it, and two
// names could become one), leaving the earlier one as it was.
TEST_F(MlcDbTest, CountFirstWriterValuesAndNamesAtTheirFields) {
  ASSERT_EQ(load(fixture("constructions/mlc_tagged.db")), 0);
  const int cavity = number("cavity");
  const std::vector<LayerValue> rows = {
      {"thickness filling F10.4", number("one_brick"), 1, &MlcDbDataType::thickness, 12345.5f, 4},
      {"thickness past", cavity, 1, &MlcDbDataType::thickness, 123456.5f, 4},
      {"gap resistance filling F6.3", cavity, 2, &MlcDbDataType::gap_vertical, 10.0f, 3},
      {"gap resistance past", cavity, 2, &MlcDbDataType::gap_horizontal, 100.5f, 3},
      {"gap resistance negative filling", cavity, 2, &MlcDbDataType::gap_sloped, -1.5f, 3},
  };
  set_layer_values(rows);
  MlcDbTexts.name[number("zero_mid")] = "twelve_chars";
  set_db(kMultilayerDb, "legacy.db");
  int ier = -1;
  WRMLCDB(ier);
  ASSERT_EQ(ier, 0);
  // Kept for the refusals below, each of which has to leave exactly this text in the file.
  const std::string written = read_file("legacy.db");
  EXPECT_EQ(test::lines_with_asterisks(written), "");
  EXPECT_NE(written.find("  gap 10.000 100.500 -1.500\n"), std::string::npos) << written;
  ASSERT_EQ(load("legacy.db"), 0) << term.output();
  ASSERT_EQ(MlcDbData.count, 7);
  expect_layer_values(rows);
  EXPECT_EQ(MlcDbTexts.name[3], "twelve_chars");

  // Each row puts one overlong text into otherwise valid stores. The name gyp_stud_acou_gyp_ptn,
  // for instance, has 21 characters where 12 fit.
  const struct {
    const char* what;
    Array1<std::string, kMaxMlcConstructions> MlcDbTextsType::*field;
    int k;
    const char* value;
    const char* message;
  } refused[] = {
      {"name past 12", &MlcDbTextsType::name, 1, "gyp_stud_acou_gyp_ptn",
       "legacy.db is not written: the name gyp_stud_acou_gyp_ptn of construction 1"},
      {"optics of a transparent construction", &MlcDbTextsType::optics, 4, "DCF7671_06nb_x",
       "the optics name DCF7671_06nb_x"},
      {"symmetry tag", &MlcDbTextsType::symmetry, 2, "gyp_stud_acou_gyp_ptn",
       "the symmetry tag gyp_stud_acou_gyp_ptn"},
  };
  for (const auto& r : refused) {
    // Reloaded for each row, since the overlong text of the row before would otherwise still be
    // there and could cause the refusal in its place.
    ASSERT_EQ(load(fixture("constructions/mlc_tagged.db")), 0);
    // Has to follow the load, which leaves the entry pointing at the fixture; the writer would
    // take that as its target.
    set_db(kMultilayerDb, "legacy.db");
    (MlcDbTexts.*r.field)[r.k] = r.value;
    term.clear_output();
    WRMLCDB(ier);
    EXPECT_EQ(ier, 1) << r.what;
    EXPECT_EQ(read_file("legacy.db"), written) << r.what;
    EXPECT_NE(term.output().find(r.message), std::string::npos) << r.what << term.output();
  }
}

// A database that cannot be written whole (the file size limit) leaves the
// earlier one byte for byte, and the writer fails.
TEST_F(MlcDbTest, DatabaseThatCannotBeWrittenWholeLeavesTheEarlierOne) {
  ASSERT_EQ(load(fixture("constructions/mlc_tagged.db")), 0);
  // Filler that no writer would produce, so even a partial overwrite shows in the comparison
  // below.
  const std::string earlier(3000, '#');
  test::write_file("out.db", earlier);
  set_db(kMultilayerDb, "out.db");
  OverwriteSilently.flag = 1;
  // The limit of 512 bytes is meant to be too small for the seven constructions, so the write
  // cannot be completed.
  EXPECT_NE(test::with_file_size_limit(512,
                                       [] {
                                         // Starts as success, so the writer itself has to report
                                         // the failure.
                                         int ier = 0;
                                         WRMLCDB2(ier);
                                         return ier;
                                       }),
            0);
  EXPECT_EQ(read_file("out.db"), earlier);
  // No file named out.db. plus a suffix may remain, so a neighbouring file used while writing has
  // to be removed on failure too.
  for (const std::string& name : test::folder_entries(tmp.path())) {
    EXPECT_FALSE(name.starts_with("out.db.")) << name;
  }
}

TEST_F(MlcDbTest, CountFirstWriterSkipsConstructionsWithoutLayers) {
  ASSERT_EQ(load(fixture("constructions/mlc_tagged.db")), 0);
  // Empties the construction but leaves the count at 7, so the writer has to find the gap from the
  // layer numbers.
  MlcDbData.layers[number("bare")] = 0;
  set_db(kMultilayerDb, "legacy.db");
  int ier = -1;
  WRMLCDB(ier);
  ASSERT_EQ(ier, 0);
  const std::string written = read_file("legacy.db");
  // The leading number is that of the constructions written, 6, and not the stored 7. The reader
  // goes by it, and a number too high would end in a premature end of file.
  EXPECT_NE(written.find("    6     # no of composites \n"), std::string::npos);
  EXPECT_NE(written.find("    0    0.0500  gap  0.170 0.170 0.170\n"), std::string::npos);
  EXPECT_NE(written.find("    3    cavity        OPAQ  OPAQUE        SYMMETRIC     \n"),
            std::string::npos);
  EXPECT_NE(written.find("    1    0.0060  T  pane : clear pane\n"), std::string::npos);

  ASSERT_EQ(load("legacy.db"), 0);
  ASSERT_EQ(MlcDbData.count, 6);
  EXPECT_EQ(number("bare"), 0);
  // Looked up again by name, because constructions behind the skipped one move down by one number.
  const int glazed = number("glazed");
  EXPECT_EQ(MlcLayerMaterial.position(glazed, 1), 4);
  EXPECT_EQ(MlcLayerMaterial.position(glazed, 2), 0);  // the gas becomes a plain gap
  // The layer loses its material, but the resistances of the gas were written out as numbers and
  // so survive.
  EXPECT_FLOAT_EQ(MlcDbData.gap_vertical(glazed, 2), 0.4f);
  EXPECT_EQ(MlcLayerMaterial.position(number("zero_mid"), 3), 2);
  EXPECT_EQ(CFC_Module.mlccfcindex(number("cfc_glazing"), 2), 2);
}

TEST_F(MlcDbTest, WritersRefuseWhatTheyCannotWrite) {
  set_db(kMultilayerDb, "refused.db");
  int ier = -1;
  // Nothing has been loaded yet, so there are no constructions to write.
  WRMLCDB2(ier);
  EXPECT_EQ(ier, 1);
  EXPECT_NE(term.output().find(" no information to put in refused.db"), std::string::npos);

  ASSERT_EQ(load(fixture("constructions/mlc_tagged.db")), 0);
  set_db(kMultilayerDb, "refused.db");
  // Only the count is changed. The writer has to refuse on the count alone, before it goes through
  // entries that were never filled.
  MlcDbData.count = 301;
  WRMLCDB(ier);
  EXPECT_EQ(ier, 1);
  EXPECT_NE(term.output().find(" too many items to put in refused.db"), std::string::npos);

  // Put back so that the materials version is the only remaining reason to refuse, which has its
  // own status of 2.
  MlcDbData.count = 7;
  MaterialsDbHeader.version = 0.0f;
  WRMLCDB2(ier);
  EXPECT_EQ(ier, 2);
  // Covers all three refusals, since they share the one target name.
  EXPECT_FALSE(std::filesystem::exists("refused.db"));
}

// Pins the matching rules: of two constructions with the same name the later one wins (wall gives
// 3, not 1), trailing blanks do not count, and a name has to match whole, so wal finds nothing and
// wall does not find wallpaper. UNKNOWN_wall gives 0 although it is stored as number 2.
TEST_F(MlcDbTest, LookUpByName) {
  ASSERT_EQ(
      load_text(std::string(kHeader) +
                "*item,wall,a\n*item,UNKNOWN_wall,b\n*item,wall,c\n*item,wallpaper,d\n*db_end\n"),
      0);
  struct Case {
    const char* name;
    int k;
  };
  for (const Case c : {Case{"wall", 3}, Case{"wall      ", 3}, Case{"UNKNOWN_wall", 0},
                       Case{"UNKNOWN", 0}, Case{"wal", 0}, Case{"nothing", 0}}) {
    EXPECT_EQ(number(c.name), c.k) << c.name;
  }
}

TEST_F(MlcDbTest, IsoUValues) {
  ASSERT_EQ(load(fixture("constructions/mlc_tagged.db")), 0);
  struct Case {
    const char* name;
    // Each value is 1 / (R + surface resistances), where the surfaces add 0.17 for horizontal
    // flow, 0.14 upward, 0.21 downward, 0.26 for a partition and 0.17 for a foundation. For
    // one_brick, R = 0.1 gives 1 / 0.27 = 3.704 horizontally.
    float horizontal, upward, downward, partition, foundation;
  };
  // R: 0.1; 0.1 + 0.17 + 0.1; 0.1 + 1.0 (zero conductivity) + 1.25;
  // 2 x 0.006/1.05 + 0.4 (argon); 0 (unresolved layers add nothing).
  const Case cases[] = {
      {"one_brick", 1 / 0.27f, 1 / 0.24f, 1 / 0.31f, 1 / 0.36f, 1 / 0.27f},
      {"cavity", 1 / 0.54f, 1 / 0.51f, 1 / 0.58f, 1 / 0.63f, 1 / 0.54f},
      {"zero_mid", 1 / 2.52f, 1 / 2.49f, 1 / 2.56f, 1 / 2.61f, 1 / 2.52f},
      {"glazed", 1 / 0.581429f, 1 / 0.551429f, 1 / 0.621429f, 1 / 0.671429f, 1 / 0.581429f},
      {"confused", 1 / 0.17f, 1 / 0.14f, 1 / 0.21f, 1 / 0.26f, 1 / 0.17f},
  };
  for (const Case& c : cases) {
    float h = 0, u = 0, d = 0, p = 0, f = 0;
    MLCISOU(0, 6, number(c.name), h, u, d, p, f);
    EXPECT_NEAR(h, c.horizontal, 2e-4f) << c.name;
    EXPECT_NEAR(u, c.upward, 2e-4f) << c.name;
    EXPECT_NEAR(d, c.downward, 2e-4f) << c.name;
    EXPECT_NEAR(p, c.partition, 2e-4f) << c.name;
    EXPECT_NEAR(f, c.foundation, 2e-4f) << c.name;
  }
  // With a first argument of 0 the values are computed without being printed; the calls below pass
  // 1 to get the text.
  EXPECT_EQ(term.output().find("ISO 6946"), std::string::npos);

  term.clear_output();
  float h = 0, u = 0, d = 0, p = 0, f = 0;
  MLCISOU(1, 6, number("one_brick"), h, u, d, p, f);
  MLCISOU(1, 6, number("glazed"), h, u, d, p, f);
  // Compared whole because the two layouts differ in more than the optics name: the upward value
  // has two decimals for one_brick (4.17) and three for glazed (1.813).
  EXPECT_EQ(
      term.output(),
      " \n ISO 6946 U values of one_brick are (horiz flow) 3.704 (upwards flow)  4.17 (downwards "
      "flow)  3.23 partition  2.778\n(fndtn)  3.704\n"
      " \n ISO 6946 U values of glazed with DC_X optics are (horiz flow) 1.720 (upwards flow) "
      "1.813 "
      "(downwards flow) 1.609\n(partition)  1.489 (fndtn)  1.720\n");
}

TEST_F(MlcDbTest, SelectionMenu) {
  // A database without constructions still loads with status 0, and the menu then offers just the
  // UNKNOWN entry.
  ASSERT_EQ(load_text(std::string(kHeader) + "*db_end\n"), 0);
  term.set_input("a\n-\n");
  int k = -1, ier = -1;
  SELECTMLC(k, "Pick one", " ", ier);
  EXPECT_EQ(ier, 0);
  EXPECT_EQ(k, 0);
  EXPECT_NE(term.output().find("UNKNOWN (at this time)"), std::string::npos);
  EXPECT_NE(term.output().find("UNKNOWN MLC selected"), std::string::npos);

  // Not yet loaded: the selection loads the database first.
  DatabaseStatusFlags.mlcLoaded = 0;
  set_db(kMultilayerDb, fixture("constructions/mlc_tagged.db"));
  // The letter a belongs to the UNKNOWN entry, so constructions start at b, and c selects number
  // 2, cavity.
  term.set_input("c\n-\n");
  SELECTMLC(k, "Pick one", " ", ier);
  EXPECT_EQ(ier, 0);
  EXPECT_EQ(k, 2);
  EXPECT_EQ(DatabaseStatusFlags.mlcLoaded, 1);
  EXPECT_NE(term.output().find("cavity OPAQ"), std::string::npos);
  EXPECT_NE(term.output().find(" ISO 6946 U value assumes: Rso=0.04 & Rsi=0.13 (m**2deg.C/W)"),
            std::string::npos);

  // A database that cannot be read shows no menu.
  DatabaseStatusFlags.mlcLoaded = 0;
  set_db(kMultilayerDb, "missing.db");
  term.clear_output();
  // k still holds 2 from the selection before, so the 0 expected below shows that a failed load
  // clears it.
  SELECTMLC(k, "Pick one", " ", ier);
  EXPECT_NE(ier, 0);
  EXPECT_EQ(k, 0);
  EXPECT_NE(term.output().find("Unable to display selections"), std::string::npos);
  EXPECT_EQ(term.output().find("Construction composites"), std::string::npos);
}

}  // namespace
}  // namespace halv
