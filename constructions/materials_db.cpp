/*
 * Loads the materials database into the global stores from one of three file forms. SCANMATDB
 * drives it: it clears the stores, tries the binary reader, then the current text reader, then the
 * legacy text reader, each on the same unit and each reporting through a status that decides
 * whether the next is tried. The two older forms carry fewer values, so shared helpers fill in
 * thickness, kind and an implied air layer. The database counts as loaded only when
 * DatabaseStatusFlags.materialsLoaded is 1; a status of 0 alone does not say so.
 */
#include "constructions/materials_db.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <vector>

#include "common/common_stores.h"
#include "common/dates.h"
#include "common/environment.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/getters.h"
#include "common/line_readers.h"
#include "common/messages.h"
#include "common/numeric.h"
#include "common/read_status.h"
#include "common/run_stores.h"
#include "common/store_reset.h"
#include "common/units.h"
#include "constructions/materials_db_support.h"
#include "dialogue/ask_choice.h"
#include "dialogue/help_texts.h"
#include "model/model_description.h"
#include "model/preference_stores.h"

namespace halv {

MaterialsDbHeaderType MaterialsDbHeader;
MaterialsDbClassesType MaterialsDbClasses;
MaterialsDbTextsType MaterialsDbTexts;
MaterialsDbDataType MaterialsDbData;
MaterialsDbOpticsType MaterialsDbOptics;
MaterialsDbGapsType MaterialsDbGaps;
MaterialsLegacyMapType MaterialsLegacyMap;

namespace {

// Unlike clear_stores, this empties MaterialsDbClasses whole, with the database date and
// documentation. A store added to this database has to be listed both here and in clear_stores.
const StoreReset reset_materials_db{[] {
  MaterialsDbHeader = {};
  MaterialsDbClasses = {};
  MaterialsDbTexts = {};
  MaterialsDbData = {};
  MaterialsDbOptics = {};
  MaterialsDbGaps = {};
  MaterialsLegacyMap = {};
}};

constexpr int kWrapWidth = 100;
constexpr int kDescriptionWidth = 72;  // descriptions of the binary and legacy forms
// Versions read from text are compared as floats, so 1.1 and 1.2 match within this margin, which
// is far smaller than the 0.1 between them.
constexpr float kVersionTolerance = 0.001f;
constexpr const char* kProjectManagerCode = "prj";

const char* const kBinaryDoc =
    "Halvetra Materials based on scan of a binary materials"
    "database. Information in the file is recorded as found. "
    "Additional infomation and documentation uses standard "
    "assumptions which should be updated as required.";
const char* const kLegacyDoc =
    "Halvetra Materials based on scan of a legacy ASCII materials"
    "database. Information in ASCII file is recorded as found. "
    "Additional infomation and documentation uses standard "
    "assumptions which should be updated as required.";

int out() { return TerminalChannels.output; }

// Every store back to empty: a load never mixes its values with those of an
// earlier database. The version is cleared too, so a reader that stops
// before it sets one leaves the database unloaded.
void clear_stores() {
  MaterialsDbHeader = {};
  // MaterialsDbClasses is cleared field by field so that its date and documentation stay:
  // MATFROMBIN sets both before it calls this function, and clearing the whole store would lose
  // them.
  MaterialsDbClasses.name.fill({});
  MaterialsDbClasses.documentation_of.fill({});
  MaterialsDbTexts = {};
  MaterialsDbData = {};
  MaterialsDbOptics = {};
  MaterialsDbGaps = {};
  MaterialsLegacyMap = {};
}

std::string class_doc(int n, std::string_view description) {
  return "Category (" + fmt_I(n, 2) + ") was initially named " + std::string(trim(description)) +
         ". No other documentation (yet).";
}

// Reports a store that the file would overfill; the reader then stops with
// status 1.
void report_full(std::string_view what, int limit) {
  edisp248(out(),
           std::string(current_file_trimmed()) + ": the database holds more " + std::string(what) +
               " than the " + std::to_string(limit) + " the store can hold.",
           kWrapWidth);
}

// A new material number, or 0 (reported) when the store is full.
int add_material() {
  // Material numbers run from 1 to kMaxMaterials, which leaves 0 free as the failure value.
  // Callers must test for it before they index a store.
  if (MaterialsDbHeader.materials >= kMaxMaterials) {
    report_full("materials", kMaxMaterials);
    return 0;
  }
  return ++MaterialsDbHeader.materials;
}

// Kind and default thickness of a material of the binary and legacy forms,
// by the number of its class; returns the text to append to its
// documentation.
std::string apply_legacy_class_rule(int m, int n) {
  // The class count must still be the file's own here, so both readers call this before
  // add_air_layer adds a class. With 16 classes a material of class 4 gets the legacy kind and a
  // thickness of 25; with 14 classes the same material stays opaque at 100.
  const int classes = MaterialsDbHeader.classes;
  MaterialsDbData.thickness[m] = 100.0f;
  MaterialsDbTexts.kind[m] = kKindOpaque;
  if (classes < 15 || classes > 17) return {};
  MaterialsDbTexts.kind[m] = kKindLegacy;
  switch (n) {
    case 3:
    case 12:
      MaterialsDbData.thickness[m] = 5.0f;
      break;
    case 4:
      MaterialsDbData.thickness[m] = 25.0f;
      break;
    case 5:
    case 14:
      MaterialsDbData.thickness[m] = 200.0f;
      break;
    case 6:
      MaterialsDbData.thickness[m] = 12.5f;
      break;
    case 7:
      MaterialsDbData.thickness[m] = 50.0f;
      break;
    case 8:
    case 9:
    case 10:
      MaterialsDbData.thickness[m] = 6.0f;
      break;
    // Class 13 is the one class that turns transparent, and the only one with a text to append.
    // The callers use the empty string as the sign that the documentation needs no addition.
    case 13:
      MaterialsDbData.thickness[m] = 6.0f;
      MaterialsDbTexts.kind[m] = kKindTransparent;
      return " with placeholder single layer optics";
    default:
      break;
  }
  return {};
}

// The six values of the binary and legacy forms.
void store_six(int m, const std::array<float, 6>& v) {
  MaterialsDbData.conductivity[m] = v[0];
  MaterialsDbData.density[m] = v[1];
  MaterialsDbData.specific_heat[m] = v[2];
  // These forms hold one emissivity and one absorptivity for each material, so both faces get the
  // same value. The order of the six is conductivity, density, specific heat, emissivity,
  // absorptivity, diffusion.
  MaterialsDbData.emissivity_out[m] = v[3];
  MaterialsDbData.emissivity_in[m] = v[3];
  MaterialsDbData.absorptivity_out[m] = v[4];
  MaterialsDbData.absorptivity_in[m] = v[4];
  MaterialsDbData.diffusion[m] = v[5];
}

// The implied air layer of the binary and legacy forms, in a class of its
// own. Returns false (reported) when there is no room for it.
bool add_air_layer(std::string_view name, char kind) {
  // Entry 0 of the legacy map stands for air. A value other than -1 means that the file supplied a
  // material with legacy index 0, and a second one would take over its map entry.
  if (MaterialsLegacyMap.material[0] != -1) return true;
  if (MaterialsDbHeader.classes >= kMaxMaterialClasses) {
    report_full("classes", kMaxMaterialClasses);
    return false;
  }
  // The material is claimed before the class count is raised, so a full material store leaves no
  // empty class behind.
  const int m = add_material();
  if (m == 0) return false;
  const int c = ++MaterialsDbHeader.classes;
  // The new class follows the file's last one: after 16 classes read, the air layer sits alone in
  // class 17.
  MaterialsDbHeader.class_items[c] = 1;
  MaterialsDbClasses.name[c] = "GAPS";
  MaterialsDbClasses.documentation_of[c] =
      "Category (" + fmt_I(c, 2) + ") holds the implied air material ";
  MaterialsDbData.legacy_index[m] = 0;
  MaterialsDbData.class_index[m] = c;
  MaterialsLegacyMap.material[0] = m;
  MaterialsDbTexts.name[m] = std::string(name);
  MaterialsDbTexts.documentation[m] = "Air layer with default properties";
  MaterialsDbTexts.kind[m] = kind;
  store_six(m, {0.0f, 0.0f, 0.0f, 0.99f, 0.99f, 1.0f});
  MaterialsDbData.thickness[m] = 25.0f;
  // Neither older form has gap values in its records, so the air layer gets the same default for
  // all three positions.
  MaterialsDbGaps.vertical[m] = 0.17f;
  MaterialsDbGaps.floor_ceiling[m] = 0.17f;
  MaterialsDbGaps.other[m] = 0.17f;
  return true;
}

// Duplicate check of the text readers: one line per earlier material of the
// same name. Returns true when there was one.
bool check_duplicates(int m, std::string_view tail, std::size_t width) {
  // The name of material m must already be in the store. Only earlier materials are compared, so
  // each pair is reported once: a third material of the same name gives two lines, one for each
  // predecessor. Blanks at the end of a name do not count as a difference.
  bool found = false;
  const std::string_view name = trim_right(MaterialsDbTexts.name[m]);
  for (int k = 1; k < m; ++k) {
    if (trim_right(MaterialsDbTexts.name[k]) != name) continue;
    found = true;
    edisp(out(), cut("Duplicate names " + std::string(name) + " (" + fmt_I(m, 4) + ") vs " +
                         std::string(trim_right(MaterialsDbTexts.name[k])) + " (" + fmt_I(k, 4) +
                         std::string(tail),
                     width));
  }
  return found;
}

// Offers to edit a text database with duplicate names; only the project
// manager asks.
void offer_edit(const std::string& file, bool duplicate) {
  if (!duplicate || cut(ApplicationCode.code, 3) != kProjectManagerCode) return;
  // The offer is made only for a database whose flag is kDbAsGiven or kDbModelLocal; for others
  // the duplicates are just listed.
  const int flag = ModelDatabases.flag[kMaterialsDb];
  if (flag != kDbAsGiven && flag != kDbModelLocal) return;
  int yes = 0;
  EASKOK("Edit materials file to address duplicate names?", " ", yes, 0);
  if (yes == 1) edit_database_file(file);
}

std::int32_t le_int(const unsigned char* p) {
  // Built byte by byte, lowest first, so the result does not depend on the byte order of the
  // machine: the bytes 10 02 00 00 (hexadecimal) give 528. The work is done unsigned because a
  // shift into the sign bit of a signed value is best avoided.
  const std::uint32_t u = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                          static_cast<std::uint32_t>(p[2]) << 16 |
                          static_cast<std::uint32_t>(p[3]) << 24;
  return static_cast<std::int32_t>(u);
}

float le_real(const unsigned char* p) {
  const std::uint32_t u = static_cast<std::uint32_t>(le_int(p));
  float f;
  // Copies the bit pattern rather than converting the number: the bytes 00 00 80 3F (hexadecimal)
  // give 1.0. A pointer cast in its place would break the language's aliasing rules.
  std::memcpy(&f, &u, sizeof f);
  return f;
}

std::string record_text(const unsigned char* p, std::size_t n) {
  std::string s(reinterpret_cast<const char*>(p), n);
  for (char& c : s) {
    // Zero bytes used as padding become blanks, so that trim_right can remove them; otherwise they
    // would stay in the names and spoil comparisons.
    if (c == '\0') c = ' ';
  }
  return std::string(trim_right(s));
}

using Record = std::array<unsigned char, kBinaryRecordBytes>;

}  // namespace

std::string material_name_at(int position) {
  // The limit is the capacity of the store, not the number of materials loaded, so a position past
  // the last material passes and gives whatever its unused entry holds.
  if (position < 1 || position > kMaxMaterials) return {};
  return MaterialsDbTexts.name[position];
}

bool materials_version_known(float version) {
  // A version such as 1.3 is not known. SCANMATDB then leaves the database unloaded, and
  // read_material_data skips the gap values.
  return ISCLOSE(version, 1.1f, kVersionTolerance) || ISCLOSE(version, 1.2f, kVersionTolerance);
}

void edit_database_file(const std::string& file) {
  std::string name = file;
  std::string full;
  int st = 0;
  addpath(name, full, st);
  const std::string editor(trim(PreferenceTools.editor.command));
  std::vector<std::string> args = command_words(editor);
  if (args.empty()) return;
  // The path goes in as one argument after the editor's own words, so blanks in it do not split
  // it. It is added after the test for an empty list, since without an editor command there is
  // nothing to run.
  args.push_back(std::string(trim_right(full)));
  const bool text = editor.starts_with("vi") || editor.starts_with("nano");
  RUNTASK(args, text ? "text" : "-");
}

// ---------------------------------------------------------------------------
// Loading.

void SCANMATDB(int& ier) {
  const int unit = DatabaseUnits.materials;
  ier = 0;
  clear_stores();
  // Lowered before any reading, so each path that returns early leaves the database marked as not
  // loaded.
  DatabaseStatusFlags.materialsLoaded = 0;
  MATFROMBIN(ier);
  if (ier == 0) {
    DatabaseStatusFlags.materialsLoaded = 1;
    return;
  }
  // A file that cannot be opened is reported but returned as status 0, so a caller has to look at
  // materialsLoaded to tell this case from a successful load.
  if (ier == -1) {
    edisp248(out(),
             " Materials db " + std::string(trim_right(ModelDatabases.name[kMaterialsDb])) +
                 " not found!",
             kWrapWidth);
    edisp(out(), " ");
    ier = 0;
    return;
  }
  // Any other binary status, -2 for a file that does not look binary or -3 for a failed read,
  // leads on to the text readers. The unit is freed first because they open the same file on it.
  ier = 0;
  int free_status = 0;
  FREEUNIT(unit, free_status);
  const std::string file = database_file(kMaterialsDb);
  RDASCIIMAT(unit, file, ier);
  if (ier == 0) {
    // A text file that was read in full but carries an unknown version ends here with status 0 and
    // the flag still 0; the legacy reader is not tried.
    if (materials_version_known(MaterialsDbHeader.version)) DatabaseStatusFlags.materialsLoaded = 1;
    return;
  }
  // Only -2 and -3 pass the file to the legacy reader. Other failures, such as 1 for a full store,
  // go back to the caller as they are.
  if (ier != -2 && ier != -3) return;
  ier = 0;
  RDLEGMAT(unit, file, ier);
  if (ier != 0) {
    USRMSG("No readable materials database was not found", "or file was corrupt", "W");
    return;
  }
  // RDLEGMAT returns 0 with the version still cleared when the file announces no classes or a
  // class without items, so the status alone does not prove a load.
  if (materials_version_known(MaterialsDbHeader.version)) {
    DatabaseStatusFlags.materialsLoaded = 1;
  } else {
    USRMSG("No readable Materials database was found!", " ", "W");
  }
}

// ---------------------------------------------------------------------------
// Binary form.

void MATFROMBIN(int& ier) {
  const int unit = DatabaseUnits.materials;
  int st = 0;
  FREEUNIT(unit, st);
  std::string file = database_file(kMaterialsDb);
  ier = 0;
  int open_status = 0;
  // The record length is passed in words of four bytes, hence the division. Status on return: 0
  // loaded, -1 not opened, -2 not a binary database, -3 a read that failed or data that did not
  // fit.
  OPENDAF(unit, file, kBinaryRecordBytes / 4, 0, open_status);
  if (open_status != 0) {
    FREEUNIT(unit, st);
    ier = -1;
    return;
  }
  const std::string db_name(trim_right(ModelDatabases.name[kMaterialsDb]));
  CurrentFileName.name = std::string(file);
  dstamp(MaterialsDbClasses.date);
  MaterialsDbClasses.documentation = cut(kBinaryDoc, kMaterialDocWidth);

  std::error_code ec;
  const auto bytes = std::filesystem::file_size(std::string(trim_right(unit_file_name(unit))), ec);
  // When the size cannot be found, the record count is 0. Each block start is at least 1, so the
  // plausibility test below then fails and the file goes to the text readers.
  const long records = ec ? 0 : static_cast<long>(bytes / kBinaryRecordBytes);

  Record rec{};
  int classes = 0;
  std::array<int, kMaxBinaryClasses> block{};
  const int head = read_record(unit, kBinaryHeaderRecord, rec.data(), rec.size());
  // The end of the file is not an error here: a file too short to reach the header record leaves
  // the class count at 0 and is turned away below with -2.
  if (head != 0 && head != kIoEnd) {
    MaterialsDbHeader.version = 0.0f;
    FREEUNIT(unit, st);
    ier = -3;
    return;
  }
  if (head == 0) {
    // The header holds the class count in its first four bytes, then the block number of each
    // class in four bytes apiece.
    classes = le_int(rec.data());
    for (int n = 0; n < kMaxBinaryClasses; ++n) block[n] = le_int(rec.data() + 4 + 4 * n);
  }
  if (classes <= 0) {
    USRMSG("binary materials database empty!", "checking further...", "-");
    FREEUNIT(unit, st);
    ier = -2;
    return;
  }
  // A text database long enough to have a record 601 reads as a header whose
  // class count or block numbers cannot belong to a binary database.
  bool plausible = classes <= kMaxBinaryClasses;
  for (int n = 0; plausible && n < classes; ++n) {
    plausible =
        block[n] >= 1 && kBinaryBlockRecords * static_cast<long>(block[n] - 1) + 1 <= records;
  }
  if (!plausible) {
    FREEUNIT(unit, st);
    ier = -2;
    return;
  }

  clear_stores();
  MaterialsDbHeader.classes = classes;
  for (int n = 1; n <= classes; ++n) {
    // Block numbers count from 1, so block 1 starts at record 1. The first record of a block
    // describes the class and item j follows at class_record + j.
    const long class_record = kBinaryBlockRecords * static_cast<long>(block[n - 1] - 1) + 1;
    // Starting from -1 lets one range test catch both a failed read and a count that cannot be
    // right.
    int items = -1;
    if (read_record(unit, class_record, rec.data(), rec.size()) == 0) items = le_int(rec.data());
    if (items < 0 || items > kMaxBinaryClassItems) {
      USRMSG("MATFROMBIN: NE,NDESC read error in ", db_name, "W");
      MaterialsDbHeader.version = 0.0f;
      FREEUNIT(unit, st);
      ier = -3;
      return;
    }
    const std::string description = record_text(rec.data() + 4, kDescriptionWidth);
    MaterialsDbHeader.class_items[n] = items;
    MaterialsDbClasses.name[n] = cut(description, kMaterialClassNameWidth);
    MaterialsDbClasses.documentation_of[n] = cut(class_doc(n, description), kMaterialDocWidth);
    for (int j = 1; j <= items; ++j) {
      const int m = add_material();
      const long r = class_record + j;
      if (m == 0 || read_record(unit, r, rec.data(), rec.size()) != 0) {
        USRMSG("MATFROMBIN: Layer data read error in ", db_name, "W");
        MaterialsDbHeader.version = 0.0f;
        FREEUNIT(unit, st);
        ier = -3;
        return;
      }
      // The legacy index comes from the item's place in the file, not from its order of reading:
      // the first item of block 1 is in record 2 and gets index 1. It is never below 1, so only
      // the upper limit is tested before the map is written.
      const int legacy = static_cast<int>(r - 1);
      MaterialsDbData.legacy_index[m] = legacy;
      if (legacy <= kMaxMaterials) MaterialsLegacyMap.material[legacy] = m;
      MaterialsDbData.class_index[m] = n;
      // An item record starts with six four-byte reals, bytes 0 to 23, and its text follows at
      // byte 24. In the class record the text follows the count, at byte 4.
      const std::string text = record_text(rec.data() + 24, kDescriptionWidth);
      MaterialsDbTexts.name[m] = cut(trim(text), kMaterialNameWidth);
      std::array<float, 6> v{};
      for (int i = 0; i < 6; ++i) v[i] = le_real(rec.data() + 4 * i);
      store_six(m, v);
      const std::string suffix = apply_legacy_class_rule(m, n);
      // A material with placeholder optics is documented by the description of its class plus the
      // suffix, the others by their own text.
      MaterialsDbTexts.documentation[m] =
          cut(suffix.empty() ? std::string(trim(text)) : std::string(trim(description)) + suffix,
              kMaterialDocWidth);
    }
  }
  // Added after the last class, so that its material and class numbers follow those of the file
  // and the class rule has seen the file's own count.
  if (!add_air_layer("mat_000", kKindLegacy)) {
    MaterialsDbHeader.version = 0.0f;
    FREEUNIT(unit, st);
    ier = -3;
    return;
  }
  // Set as the last step, so a load that stopped halfway keeps version 0 and is not taken for a
  // usable database.
  MaterialsDbHeader.version = 1.2f;
  FREEUNIT(unit, st);
}

// ---------------------------------------------------------------------------
// Legacy text form.

void RDLEGMAT(int unit, const std::string& file, int& ier) {
  int help = 0;
  gethelptext("ascii_mat", "legacymat_scan", help);
  ier = 0;
  bool duplicate = false;
  if (!dbtext::open_database(unit, file, ier)) return;
  int st = 0;
  std::string line;
  int items = 0;
  dbtext::next_item_line(unit, line, items, false, 1, "no classes", st);
  // The stores are not yet touched at this point; they are cleared only once the file has given a
  // first line.
  if (st != 0) {
    FREEUNIT(unit, st);
    ier = -2;
    return;
  }
  clear_stores();
  dstamp(MaterialsDbClasses.date);
  MaterialsDbClasses.documentation = cut(kLegacyDoc, kMaterialDocWidth);
  // Each return from here on goes through finish, which frees the unit and passes on the status; a
  // plain return would leave the unit in use.
  auto finish = [&](int status) {
    int fs = 0;
    FREEUNIT(unit, fs);
    ier = status;
  };
  int pos = 0;
  int classes = 0;
  int gs = 0;
  EGETWI(line, pos, classes, 1, kMaxMaterialClasses, "W", "nb mat classes", gs);
  if (gs != 0) return finish(gs);
  // Status 0 goes back with the version still cleared, which SCANMATDB reports as no readable
  // database. A class without items ends the reading in the same way further down.
  if (classes < 1) return finish(0);
  if (classes > kMaxMaterialClasses) {
    report_full("classes", kMaxMaterialClasses);
    return finish(1);
  }
  MaterialsDbHeader.classes = classes;
  WorstStatus worst;
  for (int n = 1; n <= classes; ++n) {
    dbtext::next_item_line(unit, line, items, false, 1, "IC NE NDESC", st);
    if (st != 0) return finish(st);
    pos = 0;
    int class_number = 0;
    int ne = 0;
    gs = 0;
    // The number on the line is read to move past it and to note its status; the class is stored
    // under its place n in the file.
    EGETWI(line, pos, class_number, 0, kMaxMaterialClasses, "F", "class", gs);
    worst.note(gs);
    gs = 0;
    EGETWI(line, pos, ne, 0, 0, "-", "no items", gs);
    if (gs != 0) return finish(gs);
    if (ne < 1) return finish(0);
    std::string description;
    gs = 0;
    EGETRM(line, pos, description, kDescriptionWidth, "W", "description", gs);
    if (gs != 0) return finish(gs);
    MaterialsDbHeader.class_items[n] = ne;
    MaterialsDbClasses.name[n] = cut(trim(description), kMaterialClassNameWidth);
    MaterialsDbClasses.documentation_of[n] = cut(class_doc(n, description), kMaterialDocWidth);
    for (int j = 1; j <= ne; ++j) {
      const int m = add_material();
      if (m == 0) return finish(1);
      dbtext::next_item_line(unit, line, items, false, 1, "leg index and text", st);
      if (st != 0) return finish(st);
      pos = 0;
      int legacy = 0;
      gs = 0;
      EGETWI(line, pos, legacy, kMinMaterialLegacyIndex, kMaxMaterials, "F", "legacy index", gs);
      worst.note(gs);
      std::string text;
      gs = 0;
      EGETRM(line, pos, text, kDescriptionWidth, "W", "mat description", gs);
      MaterialsDbData.legacy_index[m] = legacy;
      MaterialsDbData.class_index[m] = n;
      // A negative legacy index is kept with the material but gets no map entry, as it would fall
      // outside the array. When two materials share an index, the later one holds the entry.
      if (legacy >= 0 && legacy <= kMaxMaterials) MaterialsLegacyMap.material[legacy] = m;
      MaterialsDbTexts.name[m] = cut(trim(text), kMaterialNameWidth);
      // A duplicate does not stop the reading; both materials are kept and the flag only leads to
      // the offer at the end.
      if (check_duplicates(m, "). Must be unique!", 142)) duplicate = true;
      dbtext::next_item_line(unit, line, items, false, 1, "the raw data line", st);
      if (st != 0) return finish(st);
      static const char* const kLabels[6] = {"db con",  "db den",   "db sht",
                                             "db emis", "db absor", "db difus"};
      std::array<float, 6> v{};
      pos = 0;
      for (int i = 0; i < 6; ++i) {
        gs = 0;
        EGETWR(line, pos, v[i], 0.0f, 0.0f, "-", kLabels[i], gs);
        worst.note(gs);
      }
      store_six(m, v);
      const std::string suffix = apply_legacy_class_rule(m, n);
      MaterialsDbTexts.documentation[m] = cut(std::string(trim(text)) + suffix, kMaterialDocWidth);
    }
  }
  if (!add_air_layer("air", kKindGas)) return finish(1);
  MaterialsDbHeader.version = 1.2f;
  // The unit is freed before the offer, so the file is not still held open when the editor starts.
  // The stores keep what was read: nothing here reads the file again after an edit.
  finish(worst.worst());
  offer_edit(file, duplicate);
}

// ---------------------------------------------------------------------------
// Current text form.

namespace {

// Pairs the label used in a getter's messages with the store the value goes to, so one loop can
// read a run of values in file order.
struct DataField {
  const char* label;
  Array1<float, kMaxMaterials>* field;
};

// Reads the data line of material m (positions 1 to 10, and the optics or
// gap values its tag carries), noting the getters' statuses in worst.
void read_material_data(std::string_view line, int items, int m, bool version_known,
                        WorstStatus& worst) {
  // The order of this table is the order of the values on the line. Moving an entry would put
  // numbers into the wrong store without any message.
  const DataField fields[9] = {
      {"db con", &MaterialsDbData.conductivity},
      {"db den", &MaterialsDbData.density},
      {"db sht", &MaterialsDbData.specific_heat},
      {"db out emis", &MaterialsDbData.emissivity_out},
      {"db in emis", &MaterialsDbData.emissivity_in},
      {"db out absorb", &MaterialsDbData.absorptivity_out},
      {"db in absorb", &MaterialsDbData.absorptivity_in},
      {"db difusn", &MaterialsDbData.diffusion},
      {"db def thick", &MaterialsDbData.thickness},
  };
  int pos = 0;
  int gs = 0;
  for (const DataField& f : fields) {
    float v = 0.0f;
    gs = 0;
    EGETWR(line, pos, v, 0.0f, 0.0f, "-", f.label, gs);
    worst.note(gs);
    (*f.field)[m] = v;
  }
  std::string tag;
  gs = 0;
  EGETW(line, pos, tag, 12, "W", "tag for opaque transp", gs);
  // Only the first letter of the tag decides, and the tag is the tenth item on the line, after the
  // nine numbers.
  const char t = column(tag, 1);
  // Goes on from pos, just behind the tag, so it must run after the tag has been read.
  auto read_into = [&](const DataField* list, int n) {
    for (int i = 0; i < n; ++i) {
      float v = 0.0f;
      gs = 0;
      EGETWR(line, pos, v, 0.0f, 0.0f, "-", list[i].label, gs);
      worst.note(gs);
      (*list[i].field)[m] = v;
    }
  };
  switch (t) {
    case '-':
    case 'o':
      MaterialsDbTexts.kind[m] = t;
      break;
    case 't': {
      MaterialsDbTexts.kind[m] = kKindTransparent;
      // Eleven items or more mean that something follows the tag. With exactly ten, the optics
      // keep their cleared values.
      if (items < 11) break;
      const DataField optics[8] = {
          {"db ir tran", &MaterialsDbOptics.longwave_trans},
          {"db sol dir tr", &MaterialsDbOptics.solar_direct_trans},
          {"db sol refl", &MaterialsDbOptics.solar_refl_out},
          {"db sol refl", &MaterialsDbOptics.solar_refl_in},
          {"db vis tran", &MaterialsDbOptics.visible_trans},
          {"db vis refl", &MaterialsDbOptics.visible_refl_out},
          {"db vis refl", &MaterialsDbOptics.visible_refl_in},
          {"db vis render", &MaterialsDbOptics.colour_rendering},
      };
      read_into(optics, 8);
      break;
    }
    case 'g':
    case 'h': {
      MaterialsDbTexts.kind[m] = kKindGas;
      // Thirteen items are the ten common ones plus three gap values; lines of more than 20 items
      // are read too. At any other length, 12 for example, the gap values stay cleared. Both tags
      // are stored as kKindGas, so the stores no longer tell 'g' from 'h'.
      if (!version_known || !(items == 13 || items > 20)) break;
      const DataField gaps[3] = {
          {"db air res vert", &MaterialsDbGaps.vertical},
          {"db air res floor:ceil", &MaterialsDbGaps.floor_ceiling},
          {"db air res other", &MaterialsDbGaps.other},
      };
      read_into(gaps, 3);
      break;
    }
    default:
      MaterialsDbTexts.kind[m] = kKindUnknown;
      break;
  }
}

}  // namespace

void RDASCIIMAT(int unit, const std::string& file, int& ier) {
  ier = 0;
  bool duplicate = false;
  if (!dbtext::open_database(unit, file, ier)) return;
  auto finish = [&](int status) {
    int fs = 0;
    FREEUNIT(unit, fs);
    ier = status;
  };
  std::string line;
  int items = 0;
  int st = 0;
  dbtext::next_item_line(unit, line, items, false, 1, "material header", st);
  if (st != 0) return finish(st);
  int pos = 0;
  std::string word = dbtext::first_word(line, pos);
  // Status -2 is returned before the stores are touched and makes SCANMATDB try the legacy form,
  // which has no keyword on its first line.
  if (!dbtext::keyword_is(word, "*Materials", "*materials", 10)) return finish(-2);

  // The class count outlives the clearing and stands until a *Doc section sets it.
  const int classes_before = MaterialsDbHeader.classes;
  clear_stores();
  MaterialsDbHeader.classes = classes_before;
  MaterialsDbHeader.version = 1.1f;
  std::string number;
  int gs = 0;
  EGETW(line, pos, number, 20, "-", "db mat version", gs);
  if (gs == 0 && !is_blank(number)) {
    int fail = 0;
    const float v = RDREAL(number, fail);
    // A version that is absent, unreadable or not above 1.0 leaves the default of 1.1, while 1.2
    // or 1.3 is taken as written.
    if (fail == 0 && v > 1.0f) MaterialsDbHeader.version = v;
  }
  const bool version_known = materials_version_known(MaterialsDbHeader.version);

  WorstStatus worst;
  // Sections are told apart by their first word, and *End is the only regular way out; each other
  // exit carries a failure status.
  for (;;) {
    dbtext::next_item_line(unit, line, items, true, 1, "header lines", st);
    if (st != 0) return finish(st);
    word = dbtext::first_word(line, pos);
    if (dbtext::keyword_is(word, "*Date", "*date", 5)) {
      MaterialsDbClasses.date = dbtext::rest_of_line(line, pos, kMaterialDateWidth, "date stamp");
    } else if (dbtext::keyword_is(word, "*Doc", "*doc", 4)) {
      MaterialsDbClasses.documentation =
          dbtext::rest_of_line(line, pos, kMaterialDocWidth, "database doc");
      // The class count has no keyword of its own: it is the next item line after *Doc and has to
      // be read here, or the loop would take it for an unknown section.
      dbtext::next_item_line(unit, line, items, true, 1, "nb of classes", st);
      if (st != 0) return finish(st);
      pos = 0;
      int classes = 0;
      gs = 0;
      EGETWI(line, pos, classes, 1, kMaxMaterialClasses, "W", "nb of classes", gs);
      worst.note(gs);
      if (classes > kMaxMaterialClasses) {
        report_full("classes", kMaxMaterialClasses);
        return finish(1);
      }
      MaterialsDbHeader.classes = std::max(classes, 0);
    } else if (dbtext::keyword_is(word, "*Class", "*class", 6)) {
      int c = 0;
      int count = 0;
      gs = 0;
      EGETWI(line, pos, c, 0, kMaxMaterialClasses, "F", "class", gs);
      worst.note(gs);
      gs = 0;
      EGETWI(line, pos, count, 0, 0, "-", "no items", gs);
      worst.note(gs);
      std::string description = dbtext::rest_of_line(line, pos, kDescriptionWidth, "description");
      // The class documentation is the next line as it stands, blank or not.
      LSTRIPC(unit, line, 0, items, 1, "class documentation", st);
      if (st != 0) return finish(st);
      // Here the number on the line decides the place of the class, unlike in the legacy form. One
      // out of range is passed over, but its documentation line has been read by then, so the loop
      // goes on at the next section.
      if (c >= 1 && c <= kMaxMaterialClasses) {
        MaterialsDbHeader.class_items[c] = count;
        MaterialsDbClasses.name[c] = cut(description, kMaterialClassNameWidth);
        MaterialsDbClasses.documentation_of[c] = cut(trim(line), kMaterialDocWidth);
      }
    } else if (dbtext::keyword_is(word, "*Item", "*item", 5)) {
      const int m = add_material();
      if (m == 0) return finish(1);
      std::string item_name;
      gs = 0;
      EGETP(line, pos, item_name, kMaterialNameWidth, "W", "item name", gs);
      MaterialsDbTexts.name[m] = std::string(trim(item_name));
      if (check_duplicates(m, "). Material names must be unique!", 132)) duplicate = true;
      int legacy = 0;
      int category = 0;
      gs = 0;
      EGETWI(line, pos, legacy, kMinMaterialLegacyIndex, kMaxMaterials, "W", "legacy index", gs);
      worst.note(gs);
      gs = 0;
      // An item belongs to the class named by this index, not to the *Class section it stands
      // under.
      EGETWI(line, pos, category, 1, kMaxMaterialClasses, "W", "category index", gs);
      worst.note(gs);
      MaterialsDbData.legacy_index[m] = legacy;
      MaterialsDbData.class_index[m] = category;
      if (legacy >= 0 && legacy <= kMaxMaterials) MaterialsLegacyMap.material[legacy] = m;
      MaterialsDbTexts.documentation[m] =
          dbtext::rest_of_line(line, pos, kMaterialDocWidth, "item doc");
      dbtext::next_item_line(unit, line, items, true, 1, "the raw data line", st);
      if (st != 0) return finish(st);
      read_material_data(line, items, m, version_known, worst);
    } else if (dbtext::keyword_is(word, "*End", "*end", 4)) {
      finish(worst.worst());
      offer_edit(file, duplicate);
      return;
    } else {
      edisp248(out(), "Unrecognised in line " + std::string(trim(line)), kWrapWidth);
      // Status -2 hands the file to the legacy reader, which clears whatever this one had stored
      // as soon as it gets its first line.
      return finish(-2);
    }
  }
}

}  // namespace halv
