/*
 * Reads the optical database one set at a time and offers its sets as a menu. One pass of
 * OPTDBSCAN serves three uses: finding a set by its id, listing the sets for the menu, and writing
 * the sets out again in a fixed layout. In each case the values go through the single record
 * OpticalSetRecord, which the next set overwrites, so a caller must use them before another scan.
 * SELECTOPT works on OpticalSetList alone and opens no file, so an "ALL" scan has to come before
 * it.
 */
#include "constructions/optics_db.h"

#include <array>
#include <algorithm>
#include <string_view>
#include <vector>

#include "common/common_stores.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/getters.h"
#include "common/line_readers.h"
#include "common/messages.h"
#include "common/run_stores.h"
#include "common/store_reset.h"
#include "common/units.h"
#include "common/written_numbers.h"
#include "constructions/materials_db_support.h"
#include "dialogue/help_texts.h"
#include "dialogue/pick_lists.h"
#include "model/model_description.h"

namespace halv {

OpticalSetRecordType OpticalSetRecord;
OpticalSetListType OpticalSetList;

namespace {

// Defined after the two stores because objects in one source file are initialised in order of
// definition, and this function assigns to both.
const StoreReset reset_optics_db{[] {
  OpticalSetRecord = {};
  OpticalSetList = {};
}};

// Search ends at the set that matches; All and Copy go on to the end of the file unless a line
// fails or the list is full.
enum class Mode { Search, All, Copy };

// The field of the optics values in listings and in the copy.
constexpr FixedField kCopyField{6, 3};

std::string f63(float v) { return fmt_F(v, kCopyField); }

// Writes the set in OpticalSetRecord in its canonical layout. Its reader
// takes the numbers as words: a value too wide for its field is written
// whole, and one that fills it keeps its separator.
void copy_set(int out, std::string_view id, std::string_view description) {
  const OpticalSetRecordType& r = OpticalSetRecord;
  write_line(out, "# 12 char id |  description       | thick | blind");
  // Twelve columns of id and the three of "  :" make 15, so the description starts in column 16,
  // where OPTDBSCAN looks for it.
  write_line(out, pad(id, kOpticalIdWidth) + "  :" + std::string(trim_right(description)));
  write_line(out, "# def lyr, tmc lyr, vis trn, sol refl, sol absor, U val");
  // The 1 takes the place of the default layers number, which OPTDBSCAN reads but does not keep,
  // so the copy has 1 there whatever its source had.
  std::string line = "  1 ";
  append_whole_I(line, r.layerCount, 3);
  for (float v : {r.visibleTrans, r.solarRefl, r.solarAbs, r.uValue}) {
    append_whole_F(line, v, {7, 3});
  }
  write_line(out, line);
  write_line(out, "# direct trn @ 5 angles, total heat gain @ 5 angles");
  line = " ";
  for (int a = 1; a <= kOpticalAngles; ++a) append_whole_F(line, r.directTrans[a], kCopyField);
  for (int a = 1; a <= kOpticalAngles; ++a) append_whole_F(line, r.heatGain[a], kCopyField);
  write_line(out, line);
  write_line(out, "# refr index, absorption @ 5 angles for each tmc layer");
  // A line holds six numbers, the index and five absorptions. OPTDBSCAN takes a line of eight
  // items for the old layout, so the count written here matters.
  for (int l = 1; l <= r.layerCount; ++l) {
    line = " ";
    append_whole_F(line, r.refractiveIndex[l], kCopyField);
    for (int a = 1; a <= kOpticalAngles; ++a) append_whole_F(line, r.layerAbs(l, a), kCopyField);
    write_line(out, line);
  }
}

}  // namespace

void OPTDBSCAN(int trace, int out, const std::string& key, std::string& description, int& ier) {
  const int term = TerminalChannels.output;
  const std::string key3 = cut(key, 3);
  const Mode mode = key3 == "ALL" ? Mode::All : key3 == "TMP" ? Mode::Copy : Mode::Search;
  // Key and id are both padded to 12 characters before they are compared, so trailing blanks make
  // no difference.
  const std::string key12 = pad(key, kOpticalIdWidth);
  ier = 0;
  if (mode == Mode::All) {
    // Emptied before the file is opened: a failed open leaves an empty list, not the sets of an
    // earlier scan.
    OpticalSetList.count = 0;
    if (trace > 0) {
      edisp(term, " ");
      edisp(term, " Optical properties for transparent constructions.");
    }
  }
  bool found = false;
  std::string id;
  description.clear();

  const int unit = DatabaseUnits.optics;
  std::string file = database_file(kOpticsDb);
  int open_status = 0;
  OPENSEQ(unit, file, 1, open_status);
  if (open_status != 0) {
    ier = 1;
    edisp(term, "Optical properties could not be scanned.");
    return;
  }
  CurrentFileName.name = std::string(file);
  // Once the file is open, every return goes through here, so that the unit is freed whatever the
  // status.
  auto finish = [&](int status) {
    int fs = 0;
    FREEUNIT(unit, fs);
    ier = status;
  };
  // The id is captured by reference, so the message names the set whose line failed.
  auto bad_value = [&](std::string_view text, std::string_view line) {
    USRMSG(" Problem with optical db near...", cut(std::string(text) + id, 48), "W");
    edisp(term, line);
    finish(1);
  };
  // In a search, found stays false until the wanted header is met, so the sets passed on the way
  // are read without being shown.
  auto traced = [&] { return trace > 0 && (found || mode == Mode::All); };
  OpticalSetRecordType& r = OpticalSetRecord;
  std::string line;
  int items = 0;
  int st = 0;
  for (;;) {
    // Header line: id and description. Blank lines between sets are passed
    // over like comments.
    dbtext::next_item_line(unit, line, items, false, 0, "optics header", st);
    // Between two sets the end of the file is the normal end of the scan; the key then decides the
    // status after the loop.
    if (st == 2) break;
    if (st != 0) return finish(1);
    id = std::string(trim_right(columns(line, 1, kOpticalIdWidth)));
    description = std::string(trim_right(columns(line, 16, 15 + kOpticalDescWidth)));
    // The scan cannot stop yet: the values of this set are on the lines that follow, and a search
    // returns only after its last layer.
    if (pad(id, kOpticalIdWidth) == key12) found = true;
    if (mode == Mode::All) {
      // With 150 sets stored, the header of a 151st ends the scan with a warning but status 0, and
      // the first 150 stay usable.
      if (OpticalSetList.count >= kMaxOpticalSets) {
        USRMSG("Optics database can hold no more data sets.", "Please revise the database.", "W");
        return finish(0);
      }
      // 12 + 3 + 36 + 1 = 52 characters, the width SELECTOPT gives the menu; it cuts the id back
      // out of the first 12.
      OpticalSetList.entry[++OpticalSetList.count] =
          pad(id, kOpticalIdWidth) + "   " + pad(description, kOpticalDescWidth) + " ";
    }

    // General line.
    dbtext::next_item_line(unit, line, items, false, 1, "optics general", st);
    if (st != 0) return finish(st);
    {
      int pos = 0;
      int bad = 0;
      int gs = 0;
      int defaults = 0;
      int layers = 0;
      EGETWI(line, pos, defaults, 1, 3, "W", "default layers", gs);
      bad |= gs;
      gs = 0;
      EGETWI(line, pos, layers, 1, kMaxOpticalLayers, "F", "number of layers", gs);
      bad |= gs;
      // Only a count the layer store can hold is kept.
      if (layers >= 1 && layers <= kMaxOpticalLayers) r.layerCount = layers;
      // The order is that of the numbers on the line. Each is read straight into the shared
      // record, so after a failed line the record can hold values of two sets.
      const std::array<std::pair<float*, std::pair<float, float>>, 4> reals = {{
          {&r.visibleTrans, {0.0f, 0.999f}},
          {&r.solarRefl, {0.0f, 0.999f}},
          {&r.solarAbs, {0.0f, 0.999f}},
          {&r.uValue, {-10.0f, 9.99f}},
      }};
      static const char* const kLabels[4] = {"visible trans", "solar refl", "solar absor",
                                             "U value"};
      for (int i = 0; i < 4 && bad == 0; ++i) {
        gs = 0;
        EGETWR(line, pos, *reals[i].first, reals[i].second.first, reals[i].second.second, "W",
               kLabels[i], gs);
        bad |= gs;
      }
      if (bad != 0) {
        edisp(term, line);
        return bad_value("nb layers or vis or solar in ", line);
      }
    }
    if (traced()) {
      edisp(out, " ");
      edisp(out, " " + std::string(trim_right(description)) + ": with id of: " + id);
      edisp(out,
            " with " + fmt_I(r.layerCount, 1) +
                " layers [including air gaps] and visible trn: " + fmt_F(r.visibleTrans, 4, 2));
    }

    // Direct transmission and heat gain at the five angles.
    dbtext::next_item_line(unit, line, items, false, 1, "optics data", st);
    if (st != 0) return finish(st);
    {
      int pos = 0;
      int bad = 0;
      // Ten numbers in one run: 1 to 5 are transmissions, 6 to 10 heat gains, so the seventh goes
      // to heatGain[2].
      for (int i = 1; i <= 2 * kOpticalAngles && bad == 0; ++i) {
        float& v = i <= kOpticalAngles ? r.directTrans[i] : r.heatGain[i - kOpticalAngles];
        int gs = 0;
        EGETWR(line, pos, v, 0.0f, 0.999f, "W", i <= kOpticalAngles ? "direct trn" : "heat gain",
               gs);
        bad |= gs;
      }
      if (bad != 0) return bad_value("dir t or ht gn in ", line);
    }
    if (traced()) {
      std::string values;
      for (int a = 1; a <= kOpticalAngles; ++a) values += f63(r.directTrans[a]);
      if (ReportTraceFlag.flag != 0) {
        for (const char* t :
             {" ", ": Direct transmission @deg", " ", "   0     40    55    70    80",
              "   ----- ----- ----- ----- -----"}) {
          edisp(out, t);
        }
        edisp(out, values);
        for (const char* t : {" ", ": Absorption @deg", " ", " Layer 0     40    55    70    80",
                              " ----- ----- ----- ----- ----- ----- "}) {
          edisp(out, t);
        }
      } else {
        edisp(out, " Direct transmission @ 0, 40, 55, 70, 80 deg");
        edisp(out, "  " + values);
        edisp(out, " Layer| absorption @ 0, 40, 55, 70, 80 deg");
      }
    }

    // One line per layer.
    for (int l = 1; l <= r.layerCount; ++l) {
      dbtext::next_item_line(unit, line, items, false, 1, "layer absorption", st);
      // A file that ends inside a set is truncated, not complete.
      if (st == 2) return finish(2);
      if (st != 0) return finish(1);
      int pos = 0;
      // The old layout has two more words in front of the index: 2 + 1 + 5 = 8 items instead of 6.
      // They are read only to move pos past them.
      if (items == 8) {
        std::string skip;
        int gs = 0;
        EGETW(line, pos, skip, 24, "-", "old layout", gs);
        EGETW(line, pos, skip, 24, "-", "old layout", gs);
      }
      int bad = 0;
      int gs = 0;
      EGETWR(line, pos, r.refractiveIndex[l], 1.0f, 2.99f, "W", "refractive index", gs);
      bad |= gs;
      for (int a = 1; a <= kOpticalAngles && bad == 0; ++a) {
        gs = 0;
        EGETWR(line, pos, r.layerAbs(l, a), 0.0f, 0.999f, "W", "layer absorption", gs);
        bad |= gs;
      }
      if (bad != 0) return bad_value("layer absorption in ", line);
      if (traced()) {
        const bool table = ReportTraceFlag.flag != 0;
        std::string row = fmt_I(l, 5) + (table ? "  " : " ");
        for (int a = 1; a <= kOpticalAngles; ++a) {
          row += table ? fmt_F(r.layerAbs(l, a), 7, 3) : f63(r.layerAbs(l, a));
        }
        edisp(out, row);
      }
    }

    if (mode == Mode::Copy) copy_set(out, id, description);
    // The record now holds the whole set, layers included, and the caller finds it there on
    // return.
    if (mode == Mode::Search && found) return finish(0);
  }

  // End of the file.
  const std::string trimmed_key(trim_right(key));
  // For "ALL" and "TMP" the end of the file is success; for an id it means that no header matched.
  if (found || trimmed_key == "ALL" || trimmed_key == "TMP") return finish(0);
  USRMSG("Can`t find " + trimmed_key + " glazing.", " Please try another one.", "-");
  finish(2);
}

void SELECTOPT(std::string& name, int& ier) {
  int help = 0;
  gethelptext("edatabase", "select_optical", help);
  std::vector<std::string> items;
  for (int i = 1; i <= OpticalSetList.count; ++i) items.push_back(OpticalSetList.entry[i]);
  int picks = 1;
  // At least one element, so that picked[0] exists even for an empty list.
  std::vector<int> picked(static_cast<std::size_t>(std::max(OpticalSetList.count, 1)), 0);
  ier = 0;
  EPICKS(picks, picked, " ", " Glazing types: ", kOpticalListWidth, OpticalSetList.count, items,
         "raw opticals", ier, help);
  // No pick counts as 0, which leads to "UNKNOWN". Picks and list entries both count from 1, so
  // the pick is the list index itself.
  const int pick = picks >= 1 ? picked[0] : 0;
  if (pick >= 1 && pick <= OpticalSetList.count) {
    name = std::string(trim_right(cut(OpticalSetList.entry[pick], kOpticalIdWidth)));
  } else {
    name = "UNKNOWN";
  }
}

}  // namespace halv
