// Look-ups over the loaded multilayer construction database: a construction
// by name, its ISO 6946 U values, and a choice from a menu.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/messages.h"
#include "common/run_stores.h"
#include "constructions/materials_db.h"
#include "constructions/mlc_db.h"
#include "constructions/mlc_db_support.h"
#include "constructions/property_reports.h"
#include "dialogue/help_texts.h"
#include "dialogue/hooks.h"
#include "dialogue/pick_lists.h"

namespace halv {

namespace {

// Surface resistances of ISO 6946, m2K/W.
constexpr float kRso = 0.04f;
constexpr float kRsiHorizontal = 0.13f;
constexpr float kRsiUp = 0.10f;
constexpr float kRsiDown = 0.17f;
constexpr float kRsiFoundation = 0.17f;

// The report line can exceed one feedback line; it is wrapped at word ends.
constexpr int kReportWidth = 124;

// The name of entry k up to its recorded length, without trailing blanks,
// in place in the store (a name look-up compares it with every entry).
std::string_view recorded_view(int k) {
  return trim_right(std::string_view(MlcDbTexts.name[k])
                        .substr(0, static_cast<std::size_t>(std::max(MlcNameLengths.name[k], 0))));
}

std::string recorded_name(int k) { return std::string(recorded_view(k)); }

}  // namespace

void MLCINDEX(std::string_view name, int& k) {
  k = 0;
  const std::string text = cut(name, kConstructionNameWidth);
  if (text.starts_with("UNKN")) return;
  const std::string_view wanted = trim_right(text);
  const int count = std::min(MlcDbData.count, kMaxMlcConstructions);
  for (int i = 1; i <= count; ++i) {
    if (recorded_view(i) == wanted) k = i;
  }
}

void MLCISOU(int report, int out, int k, float& horizontal, float& upward, float& downward,
             float& partition, float& foundation) {
  float r = 0.0f;
  const int n = std::min(MlcDbData.layers[k], kMaxMlcLayers);
  for (int j = 1; j <= n; ++j) {
    const int p = MlcLayerMaterial.position(k, j);
    if (p == 0 || mlcdb::gap_kind(p)) {
      r += MlcDbData.gap_vertical(k, j);
    } else if (p > 0 && p <= kMaxMaterials) {
      const float lambda = MaterialsDbData.conductivity[p];
      r += std::abs(lambda) < 0.000001f ? 1.0f : MlcDbData.thickness(k, j) / lambda;
    }
  }
  horizontal = 1.0f / ((r + kRso) + kRsiHorizontal);
  upward = 1.0f / ((r + kRso) + kRsiUp);
  downward = 1.0f / ((r + kRso) + kRsiDown);
  partition = 1.0f / ((r + kRsiHorizontal) + kRsiHorizontal);
  foundation = 1.0f / (r + kRsiFoundation);
  if (report == 0) return;

  edisp(out, " ");
  const std::string& type = MlcDbTexts.type[k];
  std::string line = " ISO 6946 U values of " + recorded_name(k);
  if (type == "OPAQ" || type.starts_with("CFC")) {
    line += " are (horiz flow)" + fmt_F(horizontal, 6, 3) + " (upwards flow)" +
            fmt_F(upward, 6, 2) + " (downwards flow)" + fmt_F(downward, 6, 2) + " partition " +
            fmt_F(partition, 6, 3) + " (fndtn) " + fmt_F(foundation, 6, 3);
  } else {
    line += " with " + std::string(trim_right(MlcDbTexts.optics[k])) + " optics are (horiz flow)" +
            fmt_F(horizontal, 6, 3) + " (upwards flow)" + fmt_F(upward, 6, 3) +
            " (downwards flow)" + fmt_F(downward, 6, 3) + " (partition) " + fmt_F(partition, 6, 3) +
            " (fndtn) " + fmt_F(foundation, 6, 3);
  }
  edisp248(out, line, kReportWidth);
}

void SELECTMLC(int& k, std::string_view prompt1, std::string_view prompt2, int& ier) {
  k = 0;
  ier = 0;
  int help_lines = 0;
  gethelptext("edatabase", "select_mlcdb", help_lines);
  const int out = TerminalChannels.output;

  if (DatabaseStatusFlags.mlcLoaded == 0) {
    int st = 0;
    SCANMLCDB(0, out, st);
    if (st == 4) {
      st = 0;
      SCANMLCDB2(0, out, st);
      // The menu shows what the stores hold even when the read failed; the
      // database then stays marked as not loaded.
      DatabaseStatusFlags.mlcLoaded = st == 0 ? 1 : 0;
    } else if (st != 0) {
      USRMSG(" ", " Unable to display selections ", "W");
      ier = st;
      return;
    } else {
      DatabaseStatusFlags.mlcLoaded = 1;
    }
  }

  const int count = std::min(MlcDbData.count, kMaxMlcConstructions);
  std::vector<std::string> items;
  items.reserve(static_cast<std::size_t>(count) + 1);
  items.push_back(pad("UNKNOWN (at this time) ", 38));
  for (int i = 1; i <= count; ++i)
    items.push_back(pad(recorded_name(i) + " " + pad(MlcDbTexts.type[i], 4), 38));

  int picks = 1;
  std::vector<int> picked(items.size(), 0);
  EPICKS(picks, picked, prompt1, prompt2, 33, static_cast<int>(items.size()), items,
         "Construction composites", ier, help_lines);
  if (picks < 1 || picked[0] < 1) return;
  if (picked[0] == 1) {
    edisp(out, "UNKNOWN MLC selected");
    return;
  }
  k = picked[0] - 1;
  int st = 0;
  MLCDETAILS(2, out, k, st);
  edisp(out, " ISO 6946 U value assumes: Rso=0.04 & Rsi=0.13 (m**2deg.C/W)");
}

}  // namespace halv
