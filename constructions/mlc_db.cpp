/*
 * Reads the tagged constructions database into the Mlc stores and ties each layer to the materials
 * or CFC layers database. SCANMLCDB2 makes sure that both of those are loaded, checks the header
 * line, empties the stores and then works line by line: an *item line opens a construction, and
 * the lines after it fill that one in. Layers are matched by name and index through MATIDXBYNM and
 * CFCIDXBYNM. Symmetry is worked out at the end of an item, and links between constructions once
 * all of them are known. The loaded flag is set only when the whole pass succeeds.
 */
#include "constructions/mlc_db.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/common_stores.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/getters.h"
#include "common/line_readers.h"
#include "common/messages.h"
#include "common/read_status.h"
#include "common/run_stores.h"
#include "common/store_reset.h"
#include "common/units.h"
#include "constructions/cfc_db.h"
#include "constructions/materials_db.h"
#include "constructions/materials_db_support.h"
#include "constructions/mlc_db_support.h"
#include "model/construction_stores.h"
#include "model/model_description.h"

namespace halv {

MlcLayerTextsType MlcLayerTexts;
MlcLayerMaterialType MlcLayerMaterial;
MlcDbCategoriesType MlcDbCategories;
MlcLinksType MlcLinks;

namespace {
// Covers only the four stores defined in this file; reset_stores below also clears the ones
// defined elsewhere.
const StoreReset reset_mlc_db_stores{[] {
  MlcLayerTexts = {};
  MlcLayerMaterial = {};
  MlcDbCategories = {};
  MlcLinks = {};
}};
}  // namespace

std::string mlc_db_file() {
  switch (ModelDatabases.flag[kMultilayerDb]) {
    case kDbAsGiven:
    case kDbModelLocal:
    case kDbStandard:
      return database_file(kMultilayerDb);
    default:
      // With an unlisted flag the name is empty, and prepare_and_open then opens nothing.
      return {};
  }
}

namespace mlcdb {

bool version_known(float version) {
  // The tolerance absorbs rounding of a version read as text, yet keeps the two apart: 1.15 is
  // 0.05 from either and counts as neither.
  return std::fabs(version - 1.1f) < 0.01f || std::fabs(version - 1.2f) < 0.01f;
}

bool version_12(float version) { return std::fabs(version - 1.2f) < 0.01f; }

int out() { return TerminalChannels.output; }

void two_line_warning(std::string_view first, std::string_view second) {
  USRMSG(first, second, "W");
}

void close_file() {
  // The status of the release is dropped, so closing never overwrites the error that a caller is
  // about to return.
  int st = 0;
  FREEUNIT(DatabaseUnits.mlc, st);
}

bool gap_kind(int position) {
  // Layer positions may be 0 (air gap) or -1 (unresolved), which must not reach the lookup.
  if (position < 1 || position > kMaxMaterials) return false;
  const char kind = MaterialsDbTexts.kind[position];
  return kind == 'g' || kind == 'h';
}

void reset_stores() {
  MlcDbData = {};
  MlcDbTexts = {};
  MlcNameLengths = {};
  MlcLayerTexts = {};
  MlcLayerMaterial = {};
  MlcDbHeader = {};
  MlcDbCategories = {};
  MlcLinks = {};
  // -1 marks a layer that refers to no CFC layer; 0 is kept for a layer whose name and index
  // disagree, so a plain zero fill would not do here.
  CFC_Module.mlccfcindex.fill(-1);
  CFC_Module.mlccfcflipped.fill(0);
}

int prepare_and_open(int& ier) {
  ier = 0;
  // Each database is scanned only when its flag says it is not loaded yet. A failed scan just
  // warns here; it is the version tests below that stop the reading, as a header still at its
  // default 0.0 passes neither.
  if (DatabaseStatusFlags.materialsLoaded == 0) {
    int st = 0;
    SCANMATDB(st);
    if (DatabaseStatusFlags.materialsLoaded == 0) {
      two_line_warning("No readable materials file was found so",
                       "constructions attributes could be at risk.");
    }
  }
  if (DatabaseStatusFlags.cfcLoaded == 0) {
    int st = 0;
    SCANCFCDB(st);
    if (DatabaseStatusFlags.cfcLoaded == 0) {
      two_line_warning("No readable CFC layers file was found so",
                       "CFC attributes could be at risk.");
    }
  }
  if (!version_known(MaterialsDbHeader.version)) {
    two_line_warning("Materials database data probably corrupt.", "Please fix this first.");
    ier = 2;
    return ier;
  }
  if (!version_known(CFC_Module.cfcdbversion)) {
    two_line_warning("CFC layers database data probably corrupt.", "Please fix this first.");
    ier = 2;
    return ier;
  }
  const int unit = DatabaseUnits.mlc;
  std::string file = mlc_db_file();
  CurrentFileName.name = std::string(file);
  if (!file.empty()) {
    // A file that cannot be opened fails at its first read.
    int open_status = 0;
    OPENSEQ(unit, file, 1, open_status);
  }
  return 0;
}

bool store_full(int count, int limit, std::string_view what) {
  // The count passed in already includes the new entry, so a count equal to the limit still fits.
  // On overflow the unit is closed here, and the caller only has to put its own counter right and
  // return.
  if (count <= limit) return false;
  edisp248(out(),
           " The constructions db " + std::string(current_file_trimmed()) + " holds more " +
               std::string(what) + " than the " + std::to_string(limit) + " it can keep.",
           kWrapWidth);
  close_file();
  return true;
}

// The symmetry field holds either a symmetry word or the name of another construction, and only
// the second gives a link. This has to wait until every construction is read, because the name may
// belong to one further down the file.
void resolve_links() {
  for (int k = 1; k <= MlcDbData.count; ++k) {
    MlcLinks.link[k] = 0;
    const std::string_view tag = trim_right(MlcDbTexts.symmetry[k]);
    if (tag.empty()) continue;
    for (int m = 1; m <= MlcDbData.count; ++m) {
      // The search goes on after a hit, so among constructions of the same name the last one is
      // linked. The comparison is exact, case included.
      if (trim_right(MlcDbTexts.name[m]) == tag) MlcLinks.link[k] = m;
    }
  }
}

void set_symmetry_if_blank(int k) {
  // A tag given in the file is kept, whether it is a word or a construction name. The test needs
  // the finished layer list, which is why it runs at the item's end line and not at *type.
  if (!is_blank(cut(MlcDbTexts.symmetry[k], 2))) return;
  int flag = 0;
  MLCSYMTST(k, flag);
  MlcDbTexts.symmetry[k] = flag == 1 ? "SYMMETRIC" : "NONSYMMETRIC";
}

namespace {

// A 3-column integer of the duplicate warnings.
std::string i3(int v) { return fmt_I(v, 3); }

// Reports only; the caller marks the layer itself.
void duplicate_warning(bool cfc, int found, int read, std::string_view name_text,
                       std::string_view construction) {
  const std::string what = cfc ? "CFC layer" : "material";
  edisp(out(), " --- WARNING --- ");
  edisp(out(), std::string(cfc ? "Duplicate CFC layer names " : "Duplicate material names ") +
                   i3(found) + " index does not match " + i3(read) +
                   " name: " + std::string(trim_right(name_text)));
  edisp(out(), " as referenced in " + std::string(trim_right(construction)));
  edisp(out(), cfc ? "Marking the confused layer with a 0. Check the CFC layers database for two "
                     "identically named"
                   : "Marking the confused layer with a -99. Check the materials database for two "
                     "identically named");
  edisp(out(), std::string(cfc ? "layers" : "materials") +
                   ", edit to make names unique, save and then rescan databases and re-make zone "
                   "files.");
  edisp(out(), "Or use the interface to locate the named construc-tion and re-select the correct " +
                   what + ".");
  edisp(out(), " --- make a note of this NOW --- ");
}

// The cfcitmindex entry at index i, or i itself when i names no layer.
int cfc_item_index(int i) {
  if (i >= 1 && i <= CFC_Module.cfcitmindex.extent()) return CFC_Module.cfcitmindex[i];
  return i;
}

}  // namespace

int read_cfc_layer(int k, int j, std::string_view line, int& pos, std::string_view construction) {
  // A bad field does not stop the reading. Its status is noted and the later fields are still
  // taken, so one pass reports all the problems of a line.
  WorstStatus worst;
  int st = 0;
  int index = -1;
  EGETWI(line, pos, index, -1, CFC_Module.ncfcitems, "F", "CFClayer db index", st);
  worst.note(st);
  CFC_Module.mlccfcindex(k, j) = index;
  float thickness = 0.0f;
  st = 0;
  EGETWR(line, pos, thickness, 0.0001f, 0.5f, "W", "layer thickness", st);
  worst.note(st);
  MlcDbData.thickness(k, j) = thickness;
  MlcDbData.total_thickness[k] += thickness;
  CFC_Module.mlccfcflipped(k, j) = 0;
  // Only a CFC database of version 1.2 brings the flipped column, and it is that database's
  // version which counts here, not one of the constructions file. Reading the word under 1.1 would
  // swallow the first word of the layer name.
  if (version_12(CFC_Module.cfcdbversion)) {
    std::string flipped;
    st = 0;
    EGETW(line, pos, flipped, 4, "W", "CFC layer flipped", st);
    CFC_Module.mlccfcflipped(k, j) = column(flipped, 1) == 'T' ? 1 : 0;
  }
  std::string text;
  st = 0;
  EGETRM(line, pos, text, kMlcLayerTextWidth, "W", "CFC layer name", st);
  MlcLayerTexts.text(k, j) = text;
  int found = 0;
  // The result is the layer's own index, not its place in the CFC arrays, so it can be compared
  // with the index read from the line.
  CFCIDXBYNM(index, cut(text, kMlcLayerLookupWidth), found);
  if (found == 0) {
    CFC_Module.mlccfcindex(k, j) = -1;
    edisp(out(), " a CFC layer referenced in " + std::string(trim_right(construction)) +
                     " was not found (setting array index to -1).");
  } else if (found != index) {
    duplicate_warning(true, cfc_item_index(found), cfc_item_index(index),
                      cut(text, kMlcLayerLookupWidth), construction);
    // The name exists but under another index. Neither can be preferred, so the layer gets 0,
    // distinct from the -1 of a name that was not found.
    CFC_Module.mlccfcindex(k, j) = 0;
  }
  return worst.worst();
}

int cfc_layers_status(const WorstStatus& worst) {
  // Any noted status becomes a plain 1, with a single warning for the whole database however many
  // layers had trouble.
  if (worst.worst() == 0) return 0;
  two_line_warning("A problem was encountered scanning the constructions db",
                   "and you might want to check further.");
  return 1;
}

// Must follow read_material_numbers on the same line: it needs the index read there and the
// position left behind the thickness. It settles which material the layer means and then fills the
// layer's three gap resistances.
bool read_material_text(int k, int j, int index, std::string_view line, int& pos,
                        std::string_view construction) {
  int failed = 0;
  std::string text;
  int st = 0;
  // An empty layer text is only warned about: the index may still name the
  // material, and an air gap fails on its missing resistances.
  EGETRM(line, pos, text, kMlcLayerTextWidth, "W", "layer name:gap R", st);
  MlcLayerTexts.text(k, j) = text;
  // Blank-padded, as the getters expect of a line.
  const std::string name_text = pad(text, kMlcLayerLookupWidth);
  int p = 0;
  MATIDXBYNM(index, name_text, p);
  // Above 0 this is the material's place in the database, 0 stands for an air gap and -1 for a
  // layer that could not be tied to one material.
  int& position = MlcLayerMaterial.position(k, j);
  // A name match alone is not enough. If the line says index 42 and the name leads to a material
  // with index 57, the layer is reported and left at -1 instead of taking either.
  if (p > 0 && MaterialsDbData.legacy_index[p] == index) {
    position = index == 0 ? 0 : p;
  } else if (p > 0) {
    duplicate_warning(false, MaterialsDbData.legacy_index[p], index, name_text, construction);
    position = -1;
  } else if (index == 0) {
    // MATIDXBYNM returns 0 at once for index 0, so air gaps come here without a search or a
    // message.
    position = 0;
  } else {
    position = -1;
    edisp(out(), " a material referenced in " + std::string(trim_right(construction)) +
                     " was not found (setting array index to -1).");
  }
  // Version 1.1 materials databases carry no gap resistances, so there is nothing to copy from
  // them.
  const bool v12 = version_12(MaterialsDbHeader.version);
  // Position indexes the gap arrays directly, so both callers first check that it is above 0.
  auto copy_gaps = [&] {
    MlcDbData.gap_vertical(k, j) = MaterialsDbGaps.vertical[position];
    MlcDbData.gap_horizontal(k, j) = MaterialsDbGaps.floor_ceiling[position];
    MlcDbData.gap_sloped(k, j) = MaterialsDbGaps.other[position];
  };
  // An air gap takes its resistances from the layer text itself. A text "air 0.17 0.18 0.16" gives
  // the label "air", then 0.17 for vertical, 0.18 for horizontal and 0.16 for sloped.
  if (index == 0) {
    int gpos = 0;
    std::string label;
    st = 0;
    EGETW(name_text, gpos, label, 20, "W", "air gap label", st);
    failed |= st;
    float r = 0.0f;
    st = 0;
    EGETWR(name_text, gpos, r, 0.0f, 99.0f, "W", "vert R", st);
    failed |= st;
    MlcDbData.gap_vertical(k, j) = r;
    st = 0;
    EGETWR(name_text, gpos, r, 0.0f, 99.0f, "W", "floor:ceil R", st);
    failed |= st;
    MlcDbData.gap_horizontal(k, j) = r;
    st = 0;
    EGETWR(name_text, gpos, r, 0.0f, 99.0f, "W", "other R", st);
    failed |= st;
    MlcDbData.gap_sloped(k, j) = r;
  } else if (index > 0) {
    // Solid layers end with zero resistances; only a gas material of a 1.2 database replaces them.
    MlcDbData.gap_vertical(k, j) = 0.0f;
    MlcDbData.gap_horizontal(k, j) = 0.0f;
    MlcDbData.gap_sloped(k, j) = 0.0f;
    if (position > 0 && gap_kind(position) && v12) copy_gaps();
  } else if (position > 0 && MaterialsDbTexts.kind[position] == 'g' && v12) {
    // For a negative index only kind 'g' brings its resistances along; kind 'h' counts in the
    // branch above alone.
    copy_gaps();
  }
  return failed == 0;
}

bool read_material_numbers(int k, int j, std::string_view line, int& pos, int& index) {
  // Marks the layer as an ordinary material one, the counterpart of the index that read_cfc_layer
  // stores.
  CFC_Module.mlccfcindex(k, j) = -1;
  int failed = 0;
  int st = 0;
  index = 0;
  EGETWI(line, pos, index, kMinLegacyMaterialIndex, kMaxMlcLegacyLayerIndex, "F",
         "materials db index", st);
  failed |= st;
  MlcDbData.legacy_material(k, j) = index;
  float thickness = 0.0f;
  st = 0;
  EGETWR(line, pos, thickness, 0.0001f, 0.5f, "W", "layer thickness", st);
  failed |= st;
  MlcDbData.thickness(k, j) = thickness;
  // The total is a running sum that *item sets to zero, so this may run only once per layer.
  MlcDbData.total_thickness[k] += thickness;
  return failed == 0;
}

}  // namespace mlcdb

using namespace mlcdb;

// ---------------------------------------------------------------------------
// Name resolution and symmetry.

namespace {

// Texts compared as blank-padded fields over n characters.
bool same_over(std::string_view a, std::string_view b, std::size_t n) {
  // With n the length of the searched text this tests a beginning: "Brick" over 5 characters also
  // equals "Brickwork".
  return pad(a, n) == pad(b, n);
}

// Start columns (from 1) of every " : " in text, tried up to its trimmed
// length minus 3.
template <class F>
bool for_each_separator(std::string_view text, F&& f) {
  const int tl = static_cast<int>(trimmed_length(text));
  bool occurred = false;
  // The limit leaves at least one character behind the separator. "A : B" has length 5, so starts
  // 1 and 2 are tried, and start 2 hands "A" to f.
  for (int start = 1; start <= tl - 3; ++start) {
    if (text.substr(static_cast<std::size_t>(start - 1), 3) != " : ") continue;
    occurred = true;
    // A name may itself contain " : ", so each separator is tried as the end of the name, shortest
    // first: "Glass : clear : 6mm" gives "Glass", then "Glass : clear". f returns true to stop.
    if (f(cut(text.substr(0, static_cast<std::size_t>(start - 1)), kMaterialNameWidth))) break;
  }
  return occurred;
}

}  // namespace

// Tries four matches in falling order of trust: the name before a separator together with the
// index, the whole text as a name, the text as the start of a documentation, and last the index
// alone. The later ones can return a material with a different index, so the caller has to
// compare.
void MATIDXBYNM(int legacy, std::string_view name_text, int& position) {
  position = 0;
  if (legacy == 0) return;
  const std::string text = cut(name_text, kMlcLayerLookupWidth);
  const std::size_t tl = trimmed_length(text);
  const int count = std::min(MaterialsDbHeader.materials, kMaxMaterials);
  int found = 0;
  const bool occurred = for_each_separator(text, [&](const std::string& n) {
    const std::size_t u = trimmed_length(n);
    for (int m = 1; m <= count; ++m) {
      // The name is compared only over the piece's length, so the index is what separates "Brick"
      // from "Brickwork". A legacy value of -1 accepts any index, and the first name that fits
      // wins.
      if (same_over(MaterialsDbTexts.name[m], n, u) &&
          (legacy == MaterialsDbData.legacy_index[m] || legacy == -1)) {
        found = m;
        return true;
      }
    }
    return false;
  });
  if (found > 0) {
    position = found;
    return;
  }
  if (count >= 1) {
    // A text with a separator is more than a bare name, so comparing all of it with the names is
    // left out.
    if (!occurred) {
      for (int m = 1; m <= count && found == 0; ++m) {
        if (trimmed_length(MaterialsDbTexts.name[m]) == tl &&
            same_text(MaterialsDbTexts.name[m], text)) {
          found = m;
        }
      }
    }
    for (int m = 1; m <= count && found == 0; ++m) {
      if (same_over(MaterialsDbTexts.documentation[m], text, tl)) found = m;
    }
    for (int m = 1; m <= count && found == 0; ++m) {
      // Keeps a layer usable after its material was renamed, as long as the legacy index stayed
      // the same.
      if (MaterialsDbData.legacy_index[m] == legacy) found = m;
    }
  }
  if (found > 0) {
    position = found;
    return;
  }
  edisp(out(), " When scanning materials db looking for legacy index" + ff(legacy));
  edisp(out(), " no match found for material named " + std::string(trim_right(text)));
}

// Works like MATIDXBYNM, with two differences: it returns the layer's index instead of its
// position, and it does not fall back on the index alone, so an unknown name leaves found at 0.
void CFCIDXBYNM(int cfc_index, std::string_view name_text, int& found) {
  found = 0;
  const std::string text = cut(name_text, kMlcLayerLookupWidth);
  const std::size_t tl = trimmed_length(text);
  const CFC_ModuleType& c = CFC_Module;
  // The number of layers read is held to the shortest of the three arrays, as the loops index all
  // of them.
  const int count =
      std::min({c.ncfcread, c.cfcname.extent(), c.cfcdoc.extent(), c.cfcitmindex.extent()});
  const bool occurred = for_each_separator(text, [&](const std::string& n) {
    const std::size_t u = trimmed_length(n);
    for (int i = 1; i <= count; ++i) {
      if (same_over(c.cfcname[i], n, u) && c.cfcitmindex[i] == cfc_index) {
        found = cfc_index;
        return true;
      }
    }
    return false;
  });
  if (found != 0) return;
  // Kept apart from found, since a matching entry whose own index is 0 would otherwise look like
  // no match.
  bool hit = false;
  if (!occurred) {
    for (int i = 1; i <= count && !hit; ++i) {
      if (trimmed_length(c.cfcname[i]) == tl && same_text(c.cfcname[i], text)) {
        found = c.cfcitmindex[i];
        hit = true;
      }
    }
  }
  for (int i = 1; i <= count && !hit; ++i) {
    if (same_over(c.cfcdoc[i], text, tl)) {
      found = c.cfcitmindex[i];
      hit = true;
    }
  }
  if (hit) return;
  edisp(out(), " When scanning CFClayers db ");
  edisp(out(), " no match found for CFC layer named " + std::string(trim_right(text)));
}

// Compares the layers in pairs from the outside inwards and gives up at the first pair that
// differs. With 5 layers the pairs are 1 and 5, then 2 and 4; the middle one needs no partner. No
// layer or a single one counts as symmetric.
void MLCSYMTST(int k, int& flag) {
  flag = 1;
  const int n = MlcDbData.layers[k];
  if (n <= 1) return;
  const MlcDbDataType& d = MlcDbData;
  auto close = [](float a, float b, float tol) { return std::fabs(a - b) < tol; };
  for (int j = 1; j <= n / 2; ++j) {
    const int m = n - j + 1;
    // Materials are compared by legacy index, not by the position found for them, so unresolved
    // layers can still be told apart.
    bool ok = close(d.thickness(k, j), d.thickness(k, m), 0.001f) &&
              d.legacy_material(k, j) == d.legacy_material(k, m);
    if (ok) {
      // Index 0 only says that both are air gaps, so their resistances have to agree as well. For
      // other materials the equal index is enough, and zeros stand in for the values.
      const bool gap_j = d.legacy_material(k, j) == 0;
      const float rv = gap_j ? d.gap_vertical(k, j) : 0.0f;
      const float rf = gap_j ? d.gap_horizontal(k, j) : 0.0f;
      const float ro = gap_j ? d.gap_sloped(k, j) : 0.0f;
      if (d.legacy_material(k, m) == 0) {
        ok = close(rv, d.gap_vertical(k, m), 0.002f) && close(rf, d.gap_horizontal(k, m), 0.002f) &&
             close(ro, d.gap_sloped(k, m), 0.002f);
      } else {
        ok = close(rv, 0.0f, 0.002f) && close(rf, 0.0f, 0.002f) && close(ro, 0.0f, 0.002f);
      }
    }
    if (!ok) {
      flag = 0;
      return;
    }
  }
}

// ---------------------------------------------------------------------------
// The tagged reader.

namespace {

enum class Tag { Date, Text, Category, ItemDoc, InCat, Type, Layer, Item, EndItem, End };

Tag tag_of(const std::string& word) {
  if (dbtext::keyword_is(word, "*Date", "*date", 5)) return Tag::Date;
  if (dbtext::keyword_is(word, "*TEXT", "*Text", 5)) return Tag::Text;
  if (dbtext::keyword_is(word, "*Category", "*Category", 9)) return Tag::Category;
  // Has to come before "*item", whose test looks at 5 characters only and would take this keyword
  // too.
  if (dbtext::keyword_is(word, "*itemdoc", "*itemdoc", 8)) return Tag::ItemDoc;
  if (dbtext::keyword_is(word, "*incat", "*incat", 6)) return Tag::InCat;
  if (word == "*type") return Tag::Type;
  if (dbtext::keyword_is(word, "*layer", "*layer", 6)) return Tag::Layer;
  if (dbtext::keyword_is(word, "*item", "*item", 5)) return Tag::Item;
  if (dbtext::keyword_is(word, "*end_item", "*end_item", 9)) return Tag::EndItem;
  // Any other word ends the reading, an unknown or misspelt keyword just as much as a closing
  // line.
  return Tag::End;
}

void next_line(std::string& line, int& ier) {
  int items = 0;
  dbtext::next_item_line(DatabaseUnits.mlc, line, items, true, 1, "constructions db line", ier);
}

// Reads the documentation block up to its "*End_text" line. False when the
// block holds more lines than the store keeps (file closed, ier 1) or the
// file ends inside it (ier the line reader's).
bool read_documentation(int& ier) {
  for (;;) {
    std::string line;
    // Blank and comment lines are passed over by the reader, so they neither reach the stored
    // documentation nor use up its lines.
    next_line(line, ier);
    if (ier != 0) return false;
    if (cut(line, 9) == "*End_text") return true;
    const int n = ++MlcDbHeader.doc_lines;
    if (store_full(n, kMaxMlcDocLines, "documentation lines")) {
      // The counter was raised before the test, so it goes back to the limit; loops over the
      // stored lines then stay inside the array.
      MlcDbHeader.doc_lines = kMaxMlcDocLines;
      ier = 1;
      return false;
    }
    MlcDbCategories.documentation[n] = std::string(trim_right(cut(line, kMlcDocLineWidth)));
  }
}

}  // namespace

void SCANMLCDB2(int /*trace*/, int /*out*/, int& ier) {
  // Cleared first, so that every early return below leaves the database marked as not loaded.
  DatabaseStatusFlags.mlcLoaded = 0;
  if (prepare_and_open(ier) != 0) return;

  std::string line;
  int items = 0;
  ier = 0;
  dbtext::next_item_line(DatabaseUnits.mlc, line, items, false, 0, "constructions db header", ier);
  if (ier != 0) return;
  // Tested before reset_stores, so a file of another form leaves the earlier contents of the
  // stores in place. Status 3 sets this case apart from a failed read.
  if (cut(line, 14) != "*CONSTRUCTIONS") {
    two_line_warning("Older constructions db exiting.", "Should use different parsing code.");
    ier = 3;
    return;
  }
  reset_stores();
  MlcDbHeader.tagged = 1;

  int k = 0;  // the current construction
  // A CFC layer whose values could not all be read is read on, but the
  // database does not count as read.
  WorstStatus worst;
  for (;;) {
    next_line(line, ier);
    // Running out of lines before a closing keyword ends here too, so a file that was cut short
    // does not count as loaded.
    if (ier != 0) return;
    int pos = 0;
    std::string word;
    int st = 0;
    EGETW(line, pos, word, 20, "-", "keyword", st);
    const Tag tag = tag_of(word);
    if (tag == Tag::End) break;

    // These lines write into construction k, and 0 means that no *item has come yet.
    const bool needs_item = tag == Tag::ItemDoc || tag == Tag::InCat || tag == Tag::Type ||
                            tag == Tag::Layer || tag == Tag::EndItem;
    if (needs_item && k == 0) {
      edisp248(out(),
               " The constructions db " + std::string(current_file_trimmed()) + " has a " +
                   std::string(trim_right(word)) + " line before its first *item.",
               kWrapWidth);
      close_file();
      ier = 1;
      return;
    }
    switch (tag) {
      case Tag::Date: {
        std::string date;
        st = 0;
        EGETRM(line, pos, date, kMlcDateWidth, "W", "date stamp", st);
        MlcDbCategories.date = date;
        break;
      }
      case Tag::Text:
        if (!read_documentation(ier)) return;
        break;
      case Tag::Category: {
        const int c = ++MlcDbHeader.categories;
        if (store_full(c, kMaxMlcCategories, "categories")) {
          MlcDbHeader.categories = kMaxMlcCategories;
          ier = 1;
          return;
        }
        std::string text;
        st = 0;
        EGETP(line, pos, text, kMlcCategoryWidth, "W", "category name", st);
        MlcDbCategories.name[c] = text;
        MlcNameLengths.category[c] = static_cast<int>(trimmed_length(text));
        st = 0;
        EGETP(line, pos, text, kMlcMenuWidth, "-", "category menu entry", st);
        MlcDbCategories.menu[c] = text;
        st = 0;
        EGETRM(line, pos, text, kMlcCategoryDocWidth, "W", "category documentation", st);
        MlcDbCategories.documentation_of[c] = text;
        break;
      }
      case Tag::ItemDoc: {
        std::string text;
        st = 0;
        EGETRM(line, pos, text, kMlcDocumentWidth, "W", "construction documentation", st);
        MlcDbTexts.documentation[k] = text;
        break;
      }
      case Tag::InCat: {
        std::string text;
        st = 0;
        EGETP(line, pos, text, kMlcCategoryWidth, "W", "construction category", st);
        MlcDbTexts.category[k] = text;
        for (int c = 1; c <= MlcDbHeader.categories; ++c) {
          // Only categories declared before this line are counted, so the *Category lines have to
          // precede the items that use them.
          if (same_text(trim(MlcDbCategories.name[c]), trim(text))) ++MlcDbHeader.per_category[c];
        }
        break;
      }
      case Tag::Type: {
        std::string text;
        st = 0;
        EGETW(line, pos, text, kMlcTypeWidth, "-", "construction type", st);
        MlcDbTexts.type[k] = text;
        text.clear();
        EGETW(line, pos, text, kMlcOpticsWidth, "-", "optics name", st);
        MlcDbTexts.optics[k] = text;
        text.clear();
        EGETW(line, pos, text, kMlcSymmetryWidth, "-", "symmetry tag", st);
        MlcDbTexts.symmetry[k] = text;
        break;
      }
      case Tag::Layer: {
        const int j = MlcDbData.layers[k] + 1;
        // Checked before the layer count is stored, so an overflow leaves the construction with a
        // valid count.
        if (store_full(j, kMaxMlcLayers, "layers in " + MlcDbTexts.name[k])) {
          ier = 1;
          return;
        }
        MlcDbData.layers[k] = j;
        // The type decides how the layer line is split, so *type has to stand before the *layer
        // lines of its item.
        if (MlcDbTexts.type[k] == "CFC2") {
          worst.note(read_cfc_layer(k, j, line, pos, MlcDbTexts.name[k]));
        } else {
          int index = 0;
          bool ok = read_material_numbers(k, j, line, pos, index);
          // The call stands before "&& ok" so that it runs even when the numbers were bad, and the
          // problems of the text are reported as well.
          ok = read_material_text(k, j, index, line, pos, MlcDbTexts.name[k]) && ok;
          // Unlike a CFC layer, a material layer that cannot be read ends the whole scan.
          if (!ok) {
            two_line_warning("A problem was encountered scanning the constructions db",
                             "and you might want to check further.");
            close_file();
            ier = 1;
            return;
          }
        }
        break;
      }
      case Tag::Item: {
        // From here on the lines belong to the new construction, until the next *item; the end
        // line of an item does not reset k.
        k = ++MlcDbData.count;
        if (store_full(k, kMaxMlcConstructions, "constructions")) {
          MlcDbData.count = kMaxMlcConstructions;
          ier = 1;
          return;
        }
        MlcDbTexts.name[k].clear();
        MlcDbTexts.menu[k].clear();
        MlcDbTexts.documentation[k].clear();
        MlcDbTexts.category[k].clear();
        MlcDbTexts.type[k].clear();
        MlcDbTexts.optics[k].clear();
        MlcDbTexts.symmetry[k].clear();
        MlcLinks.link[k] = 0;
        MlcDbData.total_thickness[k] = 0.0f;
        MlcDbData.layers[k] = 0;
        std::string text;
        st = 0;
        EGETP(line, pos, text, kConstructionNameWidth, "W", "construction name", st);
        MlcDbTexts.name[k] = text;
        MlcNameLengths.name[k] = static_cast<int>(trimmed_length(text));
        text.clear();
        st = 0;
        EGETP(line, pos, text, kMlcMenuWidth, "-", "construction menu entry", st);
        MlcDbTexts.menu[k] = text;
        MlcNameLengths.menu[k] = static_cast<int>(trimmed_length(text));
        break;
      }
      case Tag::EndItem:
        set_symmetry_if_blank(k);
        break;
      case Tag::End:
        break;
    }
  }

  MlcDbHeader.recorded = MlcDbData.count;
  resolve_links();
  close_file();
  // Trouble in CFC layers shows only now: the stores are filled to the end, but the status is 1
  // and the loaded flag stays 0.
  ier = cfc_layers_status(worst);
  DatabaseStatusFlags.mlcLoaded = ier == 0 ? 1 : 0;
}

}  // namespace halv
