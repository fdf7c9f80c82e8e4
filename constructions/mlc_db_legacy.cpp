// The count-first form of the multilayer construction database.
#include <cmath>
#include <algorithm>
#include <string>

#include "common/dates.h"
#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/getters.h"
#include "common/line_readers.h"
#include "common/read_status.h"
#include "common/run_stores.h"
#include "constructions/cfc_db.h"
#include "constructions/materials_db.h"
#include "constructions/materials_db_support.h"
#include "constructions/mlc_db.h"
#include "constructions/mlc_db_support.h"
#include "dialogue/ask_number.h"
#include "dialogue/help_texts.h"
#include "model/construction_stores.h"

namespace halv {

using namespace mlcdb;

namespace {

// Reads the count-first database into the multilayer stores. SCANMLCDB opens the file, turns away
// a tagged one with status 4, and clears the stores once the construction count is known. It then
// takes each construction line followed by its layer lines; the type set from the construction
// line decides how those layers are read. Links between constructions are resolved after the last
// one, and the loaded flag is raised only when the final status is 0.
constexpr const char* kGeneralCategory = "general constructions";
// Covers the last column that set_texts cuts, 46, so a short construction line padded to this
// width can be cut anywhere.
constexpr int kRecordWidth = 48;
constexpr float kDefaultGapR = 0.17f;

constexpr const char* kHelp[] = {
    "The scanning of MLC databases fills a number of arrays",
    "of data.",
    "A set of assumptions on the R value of an air gap in",
    "case the composite construction is used in different",
    "orientations are requested.  This information supports",
    "the automatic creation of zone construction files.",
};
// Must equal the number of entries in kHelp: it bounds the copy into HelpBuffer and is passed to
// EASKR.
constexpr int kHelpCount = 6;

// The item count handed back in items later tells a layer line with a text (more than 2) from one
// with numbers only.
void next_line(std::string& line, int& items, std::string_view description, int& ier) {
  dbtext::next_item_line(DatabaseUnits.mlc, line, items, false, 1, description, ier);
}

// The warning for a construction or layer line that could not be read,
// chosen by how many materials were already found wanting. Returns the status.
int problem_return(int problems) {
  close_file();
  if (problems <= 1) {
    two_line_warning("A problem was encountered scanning the constructions db",
                     "and you might want to check further.");
    return 1;
  }
  if (problems <= 5) {
    two_line_warning("A few materials were found to be undefined or all zero values.",
                     "The materials db might not match the construction db.");
    return 1;
  }
  many_undefined_warning();
  return 2;
}

// The reset comes first because it would wipe everything set after it. This form carries no
// categories, so all n constructions are counted in a single one.
void set_defaults(int n) {
  reset_stores();
  MlcDbHeader.tagged = 0;
  MlcDbHeader.doc_lines = 1;
  MlcDbCategories.documentation[1] = "These constructions have not yet been documented.";
  MlcDbHeader.categories = 1;
  MlcDbCategories.name[1] = kGeneralCategory;
  MlcDbCategories.menu[1] = kGeneralCategory;
  MlcDbCategories.documentation_of[1] =
      "Category general constructions includes all of the MLC constructions in the file.";
  MlcNameLengths.category[1] = static_cast<int>(trimmed_length(kGeneralCategory));
  dstamp(MlcDbCategories.date);
  MlcDbData.count = n;
  MlcDbHeader.recorded = n;
  MlcDbHeader.per_category[1] = n;
}

// Cuts the record at fixed columns: name 1-12, type 15-18, optics 21-32, symmetry tag 35-46, the
// layout legacy_construction writes. The record must already be padded.
void set_texts(int k, const std::string& record) {
  const std::string name(trim_right(columns(record, 1, kMlcLegacyNameWidth)));
  MlcDbTexts.name[k] = name;
  MlcDbTexts.menu[k] = name;
  MlcNameLengths.name[k] = static_cast<int>(name.size());
  MlcNameLengths.menu[k] = static_cast<int>(name.size());
  MlcDbTexts.documentation[k] = columns(record, 1, kMlcLegacyNameWidth) + " is a ...";
  MlcDbTexts.category[k] = kGeneralCategory;
  std::string type(trim_right(columns(record, 15, 18)));
  if (type.empty()) type = "OPAQ";
  MlcDbTexts.type[k] = type;
  // The optics columns count only for a transparent type. A blank type has become OPAQ and gets
  // OPAQUE, and CFC2 gets N/A, whatever the columns hold.
  if (type == "OPAQ") {
    MlcDbTexts.optics[k] = "OPAQUE";
  } else if (type.starts_with("CFC")) {
    MlcDbTexts.optics[k] = "N/A";
  } else if (is_blank(columns(record, 21, 22))) {
    MlcDbTexts.optics[k] = "UNKNOWN";
  } else {
    MlcDbTexts.optics[k] = std::string(trim(columns(record, 21, 32)));
  }
  MlcDbTexts.symmetry[k].clear();
  if (trimmed_length(record) >= 36)
    MlcDbTexts.symmetry[k] = std::string(trim(columns(record, 35, 46)));
  MlcLinks.link[k] = 0;
}

// A 2-item layer line names its material only by its legacy index.
int material_check(int k, int j, int index, int& problems) {
  const int p = index >= 0 && index <= kMaxMaterials ? MaterialsLegacyMap.material[index] : -1;
  MlcLayerMaterial.position(k, j) = p > 0 ? p : -1;
  if (p <= 0) return 0;
  const MaterialsDbDataType& m = MaterialsDbData;
  auto zero = [](float v) { return std::fabs(v) < 0.001f; };
  if (!(zero(m.conductivity[p]) && zero(m.density[p]) && zero(m.specific_heat[p]))) return 0;
  const std::string first = " Material array reference " + fmt_I(p, 3) +
                            " has no data, or all zero..." + pad(MaterialsDbTexts.name[p], 72);
  two_line_warning(first, "Please check your selection!");
  ++problems;
  return 1;
}

void ask_gap(int k, int j) {
  MlcLayerMaterial.position(k, j) = 0;
  const std::string prompt = "Default R value for air gap " + fmt_I(j, 2) + " in " +
                             std::string(trim_right(MlcDbTexts.name[k])) + " (which is" +
                             fmt_F(MlcDbData.thickness(k, j) * 1000.0, 7, 1) + " mm thick)";
  // Each value is a reference into MlcDbData, so assigning an answer to it fills the store
  // directly.
  struct Question {
    const char* second;
    float& value;
  };
  const Question questions[] = {
      {" if the construction orientation is vertical: ", MlcDbData.gap_vertical(k, j)},
      {" if the construction is a floor or ceiling: ", MlcDbData.gap_horizontal(k, j)},
      {" if the construction is sloped or UNKNOWN: ", MlcDbData.gap_sloped(k, j)},
  };
  for (const Question& q : questions) {
    // A resistance under 0.001 counts as not given, and 0.17 is offered in its place.
    float value = q.value >= 0.001f ? q.value : kDefaultGapR;
    int st = 0;
    EASKR(value, prompt, q.second, 0.0f, "W", 99.9f, "W", kDefaultGapR, "def air gap R", st,
          kHelpCount);
    q.value = value;
  }
}

}  // namespace

namespace mlcdb {
void many_undefined_warning() {
  two_line_warning("Quite a few materials were found to be undefined or all zero",
                   "values. The materials db is probably for a different computer");
}
}  // namespace mlcdb

// The channel parameter stays unnamed because a name would hide the function out(), which supplies
// the channel used here.
void SCANMLCDB(int trace, int /*out*/, int& ier) {
  for (int i = 1; i <= kHelpCount; ++i) HelpBuffer.line[i] = kHelp[i - 1];
  // Cleared before anything can fail, so an early return leaves the database marked as not loaded
  // and the writers refuse it.
  DatabaseStatusFlags.mlcLoaded = 0;
  if (prepare_and_open(ier) != 0) return;

  std::string line;
  int items = 0;
  ier = 0;
  next_line(line, items, "mlc db items", ier);
  if (ier != 0) return;
  if (cut(line, 14) == "*CONSTRUCTIONS") {
    if (trace > 1) {
      edisp(out(), "Newer constructions database. Calling");
      edisp(out(), "alternative scanning code.");
    }
    ier = 4;
    return;
  }
  int pos = 0;
  int n = 0;
  int st = 0;
  EGETWI(line, pos, n, 0, kMaxMlcConstructions, "F", "no of composite constructions", st);
  if (st != 0) {
    close_file();
    ier = 1;
    return;
  }
  // Has to follow the count, which it records, and precede the loop, whose results it would
  // otherwise clear.
  set_defaults(n);
  int problems = 0;
  // A CFC layer whose values could not all be read is read on, but the
  // database does not count as read.
  WorstStatus worst;

  for (int k = 1; k <= n; ++k) {
    st = 0;
    next_line(line, items, "mlc descr", st);
    if (st != 0) {
      edisp(out(), " EOF premature in constructions " + ff(n) + ff(st));
      ier = 3;
      return;
    }
    MlcDbData.total_thickness[k] = 0.0f;
    pos = 0;
    int layers = 0;
    int st1 = 0;
    // The limit of 300 is wider than the store, so a count of 17 is still read as a number and
    // then reported by store_full, which also closes the file.
    EGETWI(line, pos, layers, 1, 300, "F", "mlc layers", st1);
    std::string rest;
    int st2 = 0;
    EGETRM(line, pos, rest, kStripcWidth, "W", "layer description", st2);
    if (st1 != 0 || st2 != 0) {
      ier = problem_return(problems);
      return;
    }
    if (store_full(layers, kMaxMlcLayers, "layers in one construction")) {
      ier = 1;
      return;
    }
    MlcDbData.layers[k] = layers;
    // Must run before the layer loop, which reads the type and name set here.
    set_texts(k, pad(rest, kRecordWidth));
    const std::string& name = MlcDbTexts.name[k];

    for (int j = 1; j <= layers; ++j) {
      st = 0;
      next_line(line, items, "layer line", st);
      if (st != 0) {
        ier = st;
        return;
      }
      pos = 0;
      if (MlcDbTexts.type[k] == "CFC2") {
        worst.note(read_cfc_layer(k, j, line, pos, name));
        continue;
      }
      int index = 0;
      const bool numbers_ok = read_material_numbers(k, j, line, pos, index);
      if (items > 2) {
        // The text is read even when the numbers failed, since numbers_ok is tested second; either
        // failure ends the scan.
        if (!(read_material_text(k, j, index, line, pos, name) && numbers_ok)) {
          ier = problem_return(problems);
          return;
        }
        continue;
      }
      if (!numbers_ok) {
        ier = problem_return(problems);
        return;
      }
      int status = 0;
      // A line with numbers only has no resistances to give. Index 0 is an air gap, so the user is
      // asked: a thickness of 0.05 is shown as 50.0 mm. Other indices are materials, whose gap
      // resistances are set to zero.
      if (index != 0) {
        status = material_check(k, j, index, problems);
        MlcDbData.gap_vertical(k, j) = 0.0f;
        MlcDbData.gap_horizontal(k, j) = 0.0f;
        MlcDbData.gap_sloped(k, j) = 0.0f;
      } else {
        ask_gap(k, j);
      }
      // Five all-zero materials are tolerated; the sixth stops the scan with status 2.
      if (status != 0 && problems > 5) {
        many_undefined_warning();
        close_file();
        ier = 2;
        return;
      }
    }
    set_symmetry_if_blank(k);
  }

  // Waits until every construction is stored, because a symmetry tag may name one that comes later
  // in the file.
  resolve_links();
  close_file();
  // A CFC layer that was not read whole turns the status to 1 here, so the flag below stays 0
  // although the stores are filled.
  ier = cfc_layers_status(worst);
  DatabaseStatusFlags.mlcLoaded = ier == 0 ? 1 : 0;
}

}  // namespace halv
