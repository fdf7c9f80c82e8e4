/*
 * Loads the CFC layers database from its text file into the shared store CFC_Module and writes
 * that store back as text. Reading takes two passes over the file: the first counts the class and
 * item entries so that the arrays can be sized, the second fills them in file order. The scan
 * routine wraps the reading and turns its status and the version found into the loaded flag. The
 * data line of a layer is a bare list of values whose meaning depends on position, layer type and
 * version, so its reader and its writer must keep the same order of fields. Failures come back
 * through ier, but allocating or releasing the arrays out of turn stops the program.
 */
#include "constructions/cfc_db.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "common/common_stores.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/getters.h"
#include "common/line_readers.h"
#include "common/messages.h"
#include "common/numeric.h"
#include "common/program_stop.h"
#include "common/read_status.h"
#include "common/run_stores.h"
#include "common/store_reset.h"
#include "common/string_utils.h"
#include "common/units.h"
#include "common/written_numbers.h"
#include "constructions/materials_db.h"
#include "constructions/materials_db_support.h"
#include "constructions/written_lines.h"
#include "dialogue/ask_choice.h"
#include "model/model_description.h"

namespace halv {

HALV_CONSTINIT CFC_ModuleType CFC_Module;

namespace {

// Assigning an empty module puts the counts, the texts and the arrays back to their initial state
// together, so no count is left describing arrays that are gone.
const StoreReset reset_cfc_module{[] { CFC_Module = {}; }};

constexpr int kWrapWidth = 100;
// Compared with the first three characters of the application code; only on a match does RDCFCDB
// offer to edit a file with duplicate names.
constexpr const char* kProjectManagerCode = "prj";
// Written for a blank glazing identifier or slat orientation, whose field
// would otherwise vanish from the comma-separated line; read back as blank.
constexpr const char* kBlankField = "-";

int out() { return TerminalChannels.output; }

// Calls f(name, array, is_class_array) for the 44 arrays, in their order.
template <class F>
void for_each_array(CFC_ModuleType& s, F&& f) {
  // Allocation and release both walk this list, so an array left out of it would get no storage
  // from CFCALLOC. The flag true sizes an array by the number of classes, false by the number of
  // layers.
  f("cfccatitems", s.cfccatitems, true);
  f("cfccatname", s.cfccatname, true);
  f("cfcname", s.cfcname, false);
  f("cfcdoc", s.cfcdoc, false);
  f("cfccatdoc", s.cfccatdoc, true);
  // Holds the class number of each layer, so in spite of its name it is sized by layers and not by
  // classes.
  f("cfccatindex", s.cfccatindex, false);
  f("cfcitmindex", s.cfcitmindex, false);
  f("cfcdbcon", s.cfcdbcon, false);
  f("cfcdbden", s.cfcdbden, false);
  f("cfcdbsht", s.cfcdbsht, false);
  f("cfcdbthick", s.cfcdbthick, false);
  f("cfcshdtp", s.cfcshdtp, false);
  f("cfcsolreflout", s.cfcsolreflout, false);
  f("cfcsolreflin", s.cfcsolreflin, false);
  f("cfcsoltrandir", s.cfcsoltrandir, false);
  f("cfcsoltrantotout", s.cfcsoltrantotout, false);
  f("cfcsoltrantotin", s.cfcsoltrantotin, false);
  f("cfcemissout", s.cfcemissout, false);
  f("cfcemissin", s.cfcemissin, false);
  f("cfclwtran", s.cfclwtran, false);
  f("cfcvisreflout", s.cfcvisreflout, false);
  f("cfcvisreflin", s.cfcvisreflin, false);
  f("cfcvistrandir", s.cfcvistrandir, false);
  f("cfcvistrantotout", s.cfcvistrantotout, false);
  f("cfcvistrantotin", s.cfcvistrantotin, false);
  f("cfcdrpwidth", s.cfcdrpwidth, false);
  f("cfcdrpspacing", s.cfcdrpspacing, false);
  f("cfcwireemiss", s.cfcwireemiss, false);
  f("cfcwirediam", s.cfcwirediam, false);
  f("cfcwirespace", s.cfcwirespace, false);
  f("cfcslattran", s.cfcslattran, false);
  f("cfcslatwidth", s.cfcslatwidth, false);
  f("cfcslatspacing", s.cfcslatspacing, false);
  f("cfcslatangle", s.cfcslatangle, false);
  f("cfcslatorient", s.cfcslatorient, false);
  f("cfcslatcrown", s.cfcslatcrown, false);
  f("cfcslatwr", s.cfcslatwr, false);
  f("cfcslatthk", s.cfcslatthk, false);
  f("cfcfillair", s.cfcfillair, false);
  f("cfcfillar", s.cfcfillar, false);
  f("cfcfillkr", s.cfcfillkr, false);
  f("cfcfillxe", s.cfcfillxe, false);
  f("cfcfillsf6", s.cfcfillsf6, false);
  f("cfc_igdb_id", s.cfc_igdb_id, false);
}

bool version_known(float v) { return materials_version_known(v); }

// The items of a line, taken in order; the getters' statuses go to the
// reading's worst.
struct LineItems {
  // A view, not a copy: the text of the line has to outlive this object and stay unchanged while
  // items are taken.
  std::string_view line;
  WorstStatus& worst;
  // Moved on by each getter, so the calls must follow the order of the fields in the file;
  // swapping two of them swaps their values.
  int pos = 0;

  // The value starts at 0, which is what the caller gets when the getter stores nothing; the
  // failure then shows only in the status noted in worst.
  float real(const char* label) {
    float v = 0.0f;
    int gs = 0;
    EGETWR(line, pos, v, 0.0f, 0.0f, "-", label, gs);
    worst.note(gs);
    return v;
  }
  int integer(const char* label) {
    int v = 0;
    int gs = 0;
    EGETWI(line, pos, v, 0, 0, "-", label, gs);
    worst.note(gs);
    return v;
  }
  // Unlike the numbers, a word does not pass its getter's status on, so a missing identifier or
  // orientation leaves the status of the reading as it is.
  std::string word(int width, const char* label) {
    std::string w;
    int gs = 0;
    EGETW(line, pos, w, width, "W", label, gs);
    // Undoes or_placeholder, so a blank text survives being written and read again.
    return w == kBlankField ? std::string() : w;
  }
};

// The block shared by drapes, rollers and screens, items 6 to 10 of their data lines. Each
// assignment consumes the next item, so the order is that of the file.
void read_five_solar(LineItems& in, int k) {
  CFC_ModuleType& s = CFC_Module;
  s.cfcsolreflout[k] = in.real("sol refl out");
  s.cfcsolreflin[k] = in.real("sol refl in");
  s.cfcsoltrandir[k] = in.real("sol tran dir");
  s.cfcsoltrantotout[k] = in.real("sol tran tot out");
  s.cfcsoltrantotin[k] = in.real("sol tran tot in");
}

// Needs the solar values of layer k to be stored already. The total visible transmittances are
// left to the caller, because the layer types fill them from different sources.
void copy_visible_from_solar(int k) {
  CFC_ModuleType& s = CFC_Module;
  s.cfcvisreflout[k] = s.cfcsolreflout[k];
  s.cfcvisreflin[k] = s.cfcsolreflin[k];
  s.cfcvistrandir[k] = s.cfcsoltrandir[k];
}

// The data line of layer k, n items.
void read_layer_data(std::string_view line, int n, int k, WorstStatus& worst) {
  CFC_ModuleType& s = CFC_Module;
  LineItems in{line, worst};
  // These five items open the line of every layer type, and the fifth, the type, decides how the
  // rest is read.
  s.cfcdbcon[k] = in.real("db con");
  s.cfcdbden[k] = in.real("db den");
  s.cfcdbsht[k] = in.real("db sht");
  s.cfcdbthick[k] = in.real("db def thick");
  s.cfcshdtp[k] = in.integer("shade type");
  switch (s.cfcshdtp[k]) {
    case kCfcGasGap:
      s.cfcfillair[k] = in.integer("% mole frac. air");
      s.cfcfillar[k] = in.integer("% mole frac. Ar");
      s.cfcfillkr[k] = in.integer("% mole frac. Kr");
      s.cfcfillxe[k] = in.integer("% mole frac. Xe");
      s.cfcfillsf6[k] = in.integer("% mole frac. SF6");
      break;
    case kCfcGlazing:
      s.cfcsolreflout[k] = in.real("sol refl out");
      s.cfcsolreflin[k] = in.real("sol refl in");
      s.cfcsoltrandir[k] = in.real("sol tran dir");
      s.cfcemissout[k] = in.real("emiss out");
      s.cfcemissin[k] = in.real("emiss in");
      s.cfclwtran[k] = in.real("lw trans");
      // Five common items and six optical ones make 11, so the identifier is item 12 and the
      // visible values are items 13 to 15. A line of 11 items leaves the identifier blank and
      // takes the visible values from the solar ones.
      s.cfc_igdb_id[k].clear();
      if (n >= 12) s.cfc_igdb_id[k] = in.word(kCfcIgdbWidth, "IGDB ID");
      if (n >= 13) {
        s.cfcvisreflout[k] = in.real("vis refl out");
        s.cfcvisreflin[k] = in.real("vis refl in");
        s.cfcvistrandir[k] = in.real("vis tran dir");
      } else {
        copy_visible_from_solar(k);
      }
      break;
    case kCfcVenetian:
      s.cfcsolreflout[k] = in.real("sol refl out");
      s.cfcsolreflin[k] = in.real("sol refl in");
      s.cfcslattran[k] = in.real("slat tran");
      s.cfcemissout[k] = in.real("emiss out");
      s.cfcemissin[k] = in.real("emiss in");
      s.cfclwtran[k] = in.real("lw tran");
      s.cfcslatwidth[k] = in.real("slat width");
      s.cfcslatspacing[k] = in.real("slat space");
      s.cfcslatangle[k] = in.real("slat angle");
      s.cfcslatorient[k] = in.word(kCfcOrientWidth, "slat orient");
      s.cfcslatcrown[k] = in.real("slat crown");
      s.cfcslatwr[k] = in.real("slat wr ratio");
      s.cfcslatthk[k] = in.real("slat thk");
      // The line of a blind carries no visible values, so the two slat reflectances are taken over
      // from the solar ones.
      s.cfcvisreflout[k] = s.cfcsolreflout[k];
      s.cfcvisreflin[k] = s.cfcsolreflin[k];
      break;
    case kCfcDrape:
      read_five_solar(in, k);
      s.cfcdrpwidth[k] = in.real("pleat width");
      s.cfcdrpspacing[k] = in.real("pleat space");
      copy_visible_from_solar(k);
      s.cfcvistrantotout[k] = s.cfcvistrandir[k];
      s.cfcvistrantotin[k] = s.cfcvistrandir[k];
      break;
    case kCfcRoller:
      read_five_solar(in, k);
      // The common items and the five solar ones make 10; anything beyond that is taken as the
      // five visible values, giving 15 in a full line.
      if (n > 10) {
        s.cfcvisreflout[k] = in.real("vis refl out");
        s.cfcvisreflin[k] = in.real("vis refl in");
        s.cfcvistrandir[k] = in.real("vis tran dir");
        s.cfcvistrantotout[k] = in.real("vis tran tot out");
        s.cfcvistrantotin[k] = in.real("vis tran tot in");
      } else {
        copy_visible_from_solar(k);
        s.cfcvistrantotout[k] = s.cfcvistrandir[k];
        s.cfcvistrantotin[k] = s.cfcvistrandir[k];
      }
      break;
    case kCfcScreen:
      read_five_solar(in, k);
      s.cfcwireemiss[k] = in.real("wire emiss");
      s.cfcwirediam[k] = in.real("wire diam");
      s.cfcwirespace[k] = in.real("wire space");
      copy_visible_from_solar(k);
      s.cfcvistrantotout[k] = s.cfcsoltrantotout[k];
      s.cfcvistrantotin[k] = s.cfcsoltrantotin[k];
      break;
    // An unknown type is no error here: the layer keeps its five common items, and data_line
    // writes the same five back.
    default:
      break;
  }
}

// Duplicate check: one line per earlier layer of the same name.
bool check_duplicates(int k) {
  // The name of layer k must be stored before the call, since it is compared with those of layers
  // 1 to k-1. With three layers of one name, the second gives one message and the third gives two.
  const CFC_ModuleType& s = CFC_Module;
  bool found = false;
  const std::string_view name = trim_right(s.cfcname[k]);
  for (int j = 1; j < k; ++j) {
    // Trailing blanks are ignored, but upper and lower case count as different.
    if (trim_right(s.cfcname[j]) != name) continue;
    found = true;
    edisp(out(), cut("Duplicate names " + std::string(name) + " (" + fmt_I(k, 4) + ") vs " +
                         std::string(trim_right(s.cfcname[j])) + " (" + fmt_I(j, 4) +
                         "). CFC layer names must be unique!",
                     132));
  }
  return found;
}

}  // namespace

// The sizes come from ncfccat and ncfcitems, so both must be counted first. Arrays still held from
// an earlier reading stop the program; they have to be released with CFCDEALLOC before this is
// called again.
void CFCALLOC() {
  const int classes = std::max(CFC_Module.ncfccat, 0);
  const int layers = std::max(CFC_Module.ncfcitems, 0);
  for_each_array(CFC_Module, [&](const char* name, auto& array, bool is_class) {
    if (array.allocated()) {
      stop_program(kFailureStatus, std::string("CFCALLOC: array already allocated: ") + name);
    }
    array.allocate(is_class ? classes : layers);
  });
}

// Stops the program at the first array that is not allocated, so callers test for allocation
// beforehand. The counts in the store are not touched.
void CFCDEALLOC() {
  for_each_array(CFC_Module, [](const char* name, auto& array, bool) {
    if (!array.allocated()) {
      stop_program(kFailureStatus, std::string("CFCDEALLOC: array not allocated: ") + name);
    }
    array.release();
  });
}

// An unknown version clears cfcLoaded but leaves ier at 0, as the reading itself succeeded. A
// caller that looks at ier alone would therefore miss it; the flag covers both cases.
void SCANCFCDB(int& ier) {
  ier = 0;
  RDCFCDB(DatabaseUnits.cfc, database_file(kCfcLayersDb), ier);
  // A database of a version other than 1.1 or 1.2 counts as not loaded, as
  // the materials database does: its lines were read by the layout of those
  // two versions, and whatever uses the layers (the multilayer readers, the
  // surface editors) refuses any other version.
  if (ier != 0 || !version_known(CFC_Module.cfcdbversion)) {
    USRMSG("No readable CFC layers database was found", "or file was corrupt", "W");
    DatabaseStatusFlags.cfcLoaded = 0;
  } else {
    DatabaseStatusFlags.cfcLoaded = 1;
  }
}

// The status is 0 or the worst noted from the items when the reading reaches "*end", 1 for more
// layers than were counted, -2 for a wrong header or an unknown keyword, and otherwise that of the
// failed opening or line read. A nonzero worst status does not cut the reading short, so the
// arrays can be filled even then.
void RDCFCDB(int unit, const std::string& file, int& ier) {
  CFC_ModuleType& s = CFC_Module;
  ier = 0;
  if (!dbtext::open_database(unit, file, ier)) return;
  // Each return after the unit has been opened for the second pass goes through here, as does a
  // failed first pass, so that the unit is given up. The status of freeing it is dropped in favour
  // of the one passed in.
  auto finish = [&](int status) {
    int fs = 0;
    FREEUNIT(unit, fs);
    ier = status;
  };
  // First pass: count the classes and the layers.
  s.ncfcitems = 0;
  s.ncfccat = 0;
  s.ncfcread = 0;
  std::string line;
  int items = 0;
  int st = 0;
  int pos = 0;
  // This pass only counts: other lines are passed over without complaint, and the keywords are
  // checked in the second pass. The loop ends at "*end" or at a failed read, so a file without
  // "*end" is refused before the arrays are touched.
  for (;;) {
    LSTRIPC(unit, line, 99, items, 1, "header lines", st);
    if (st != 0) return finish(st);
    const std::string word = dbtext::first_word(line, pos);
    if (dbtext::keyword_is(word, "*Class", "*class", 6)) {
      ++s.ncfccat;
    } else if (dbtext::keyword_is(word, "*Item", "*item", 5)) {
      ++s.ncfcitems;
    } else if (dbtext::keyword_is(word, "*End", "*end", 4)) {
      break;
    }
  }
  int fs = 0;
  FREEUNIT(unit, fs);
  // CFCALLOC stops the program on arrays that are already there. One array can stand for all of
  // them because they are allocated and released together.
  if (s.cfccatitems.allocated()) CFCDEALLOC();
  CFCALLOC();
  bool duplicate = false;
  WorstStatus worst;

  // Opening the file again brings the reading back to its first line; the unit was freed above for
  // this.
  if (!dbtext::open_database(unit, file, ier)) return;
  dbtext::next_item_line(unit, line, items, false, 1, "CFC layers header", st);
  if (st != 0) return finish(st);
  std::string word = dbtext::first_word(line, pos);
  if (!dbtext::keyword_is(word, "*CFClayers", "*cfclayers", 10)) return finish(-2);
  // Stands when the header has no number, an unreadable one or one not above 1.0. A header with
  // 1.2 gives 1.2, while one with 0.9 gives 1.1.
  s.cfcdbversion = 1.1f;
  std::string number;
  int gs = 0;
  EGETW(line, pos, number, 20, "-", "db cfc version", gs);
  if (gs == 0 && !is_blank(number)) {
    int fail = 0;
    const float v = RDREAL(number, fail);
    if (fail == 0 && v > 1.0f) s.cfcdbversion = v;
  }

  for (;;) {
    dbtext::next_item_line(unit, line, items, true, 1, "header lines", st);
    if (st != 0) return finish(st);
    word = dbtext::first_word(line, pos);
    if (dbtext::keyword_is(word, "*Date", "*date", 5)) {
      s.cfcdbdate = dbtext::rest_of_line(line, pos, kCfcDateWidth, "date stamp");
    } else if (dbtext::keyword_is(word, "*Doc", "*doc", 4)) {
      s.cfcdbdoc = dbtext::rest_of_line(line, pos, kCfcDocWidth, "database doc");
      dbtext::next_item_line(unit, line, items, true, 1, "nb of classes", st);
      if (st != 0) return finish(st);
      // The count stands on a line of its own, so the position left behind by the "*doc" line must
      // not be carried over.
      pos = 0;
      gs = 0;
      EGETWI(line, pos, s.cfcdbnclass, 1, s.ncfccat, "W", "nb of classes", gs);
      worst.note(gs);
    } else if (dbtext::keyword_is(word, "*Class", "*class", 6)) {
      // Stays 0 if no class number can be read, which the test further down then rejects.
      int c = 0;
      gs = 0;
      EGETWI(line, pos, c, 0, s.ncfccat + 1, "F", "class", gs);
      worst.note(gs);
      int count = 0;
      gs = 0;
      EGETWI(line, pos, count, 0, 0, "-", "no items", gs);
      worst.note(gs);
      const std::string description =
          dbtext::rest_of_line(line, pos, kCfcClassNameWidth, "description");
      // The class documentation is the next line as it stands, blank or not.
      LSTRIPC(unit, line, 0, items, 1, "class documentation", st);
      if (st != 0) return finish(st);
      // The limit given to the getter reaches one past the classes counted, so the index is tested
      // again before it is used. With 8 classes, a 9 lies within the getter's limits but its entry
      // is dropped here.
      if (c >= 1 && c <= s.ncfccat) {
        s.cfccatitems[c] = count;
        s.cfccatname[c] = description;
        s.cfccatdoc[c] = cut(trim(line), kCfcDocWidth);
      }
    } else if (dbtext::keyword_is(word, "*Item", "*item", 5)) {
      // Layers are stored by their order in the file. The item index written on the line is kept
      // as data and does not choose the place in the arrays.
      const int k = s.ncfcread + 1;
      // The arrays hold just the layers counted in the first pass, so one more would be written
      // past their end.
      if (k > s.ncfcitems) {
        edisp248(out(),
                 std::string(current_file_trimmed()) + ": more CFC layers than the " +
                     std::to_string(s.ncfcitems) + " counted.",
                 kWrapWidth);
        return finish(1);
      }
      s.ncfcread = k;
      std::string layer_name;
      gs = 0;
      EGETP(line, pos, layer_name, kCfcNameWidth, "W", "item name", gs);
      s.cfcname[k] = std::string(trim(layer_name));
      // A duplicate is reported and remembered but does not end the reading, so every clash is
      // listed before the user is asked about it.
      if (check_duplicates(k)) duplicate = true;
      gs = 0;
      EGETWI(line, pos, s.cfcitmindex[k], 1, s.ncfcitems, "F", "item index", gs);
      worst.note(gs);
      gs = 0;
      EGETWI(line, pos, s.cfccatindex[k], 1, s.ncfccat + 1, "F", "class index", gs);
      worst.note(gs);
      s.cfcdoc[k] = dbtext::rest_of_line(line, pos, kCfcDocWidth, "item doc");
      // The data must be the next item line after "*item". The number of items found on it is
      // passed on, since it tells whether the optional visible values are present.
      dbtext::next_item_line(unit, line, items, true, 1, "the raw data line", st);
      if (st != 0) return finish(st);
      read_layer_data(line, items, k, worst);
    } else if (dbtext::keyword_is(word, "*End", "*end", 4)) {
      // The unit is freed and ier set before the question is put, so the file is no longer held
      // open here when the editor is started on it.
      finish(worst.worst());
      const int flag = ModelDatabases.flag[kCfcLayersDb];
      // The offer needs both the matching application code and a database flagged as given or as
      // local to the model; otherwise duplicates end with the messages alone.
      if (duplicate && cut(ApplicationCode.code, 3) == kProjectManagerCode &&
          (flag == kDbAsGiven || flag == kDbModelLocal)) {
        int yes = 0;
        EASKOK("Edit CFC layers file to address duplicate names?", " ", yes, 0);
        if (yes == 1) edit_database_file(file);
      }
      return;
    } else {
      edisp248(out(), "Unrecognised in line " + std::string(trim(line)), kWrapWidth);
      return finish(-2);
    }
  }
}

// ---------------------------------------------------------------------------
// Writing.

namespace {

// The heading is kept in blocks so that the lines on visible values can be left out for versions
// other than 1.2. This block ends with the glazing attributes because kCommentGlazingVisible
// continues that list.
const char* const kCommentHead[] = {
    "#  ",
    "# CFC layers have the following attributes:",
    "#              conductivity (W/(m-K)",
    "#              density (kg/m**3)",
    "#              specific heat (J/(kg-K)",
    "#              default thickness (mm)",
    "#              layer type (-)",
    "#  ",
    "# Following attributes depend on the type of layer:",
    "# ",
    "#  Gas gap (type 0):",
    "#              mole fraction, air (%)",
    "#              mole fraction, argon (%)",
    "#              mole fraction, krypton (%)",
    "#              mole fraction, xenon (%)",
    "#              mole fraction, SF6 (Sulfur hexafluoride) (%)",
    "#  Glazing (type 1):",
    "#              solar refl out (-)",
    "#              solar refl in (-)",
    "#              solar tran direct (-)",
    "#              emissivity out (-)",
    "#              emissivity in (-)",
    "#              longwave tran (-)",
    "#              ID (-)",
};
const char* const kCommentGlazingVisible[] = {
    "#              visual refl out (-)",
    "#              visual refl in (-)",
    "#              visual tran (-)",
};
// Ends with the roller blind for the same reason: kCommentRollerVisible has to follow it directly.
const char* const kCommentBlindsDrapes[] = {
    "#  Venetian Blind (type 2):",
    "#              solar refl out (-)",
    "#              solar refl in (-)",
    "#              solar tran direct (-)",
    "#              emissivity out (-)",
    "#              emissivity in (-)",
    "#              longwave tran (-)",
    "#              slat width (mm)",
    "#              slat spacing (mm)",
    "#              slat angle (deg)",
    "#              slat orient (HORZ or VERT)",
    "#              slat crown (mm)",
    "#              slat width/radius of curvature ratio (-)",
    "#              slat thk (mm)",
    "#  Pleated Drape (type 3):",
    "#              solar refl out (-)",
    "#              solar refl in (-)",
    "#              solar tran direct (-)",
    "#              solar total tran out (-)",
    "#              solar total tran in (-)",
    "#              drape pleat width (mm)",
    "#              drape pleat spacing (mm)",
    "#  Roller blind (type 4):",
    "#              solar refl out (-)",
    "#              solar refl in (-)",
    "#              solar tran direct (-)",
    "#              solar total tran out (-)",
    "#              solar total tran in (-)",
};
const char* const kCommentRollerVisible[] = {
    "#              visual refl out (-)",      "#              visual refl in (-)",
    "#              visual tran (-)",          "#              visual total tran out (-)",
    "#              visual total tran in (-)",
};
const char* const kCommentScreen[] = {
    "#  Insect Screen (type 5):",
    "#              solar refl out (-)",
    "#              solar refl in (-)",
    "#              solar tran direct (-)",
    "#              solar total tran out (-)",
    "#              solar total tran in (-)",
    "#              wire emissivity (-))",
    "#              wire diameter (mm)",
    "#              wire spacing (mm)",
    "# ",
};

// Counterpart of LineItems::word, which turns the mark back into an empty text.
std::string or_placeholder(const std::string& text) {
  return is_blank(text) ? std::string(kBlankField) : std::string(trim(text));
}

// The fields of a data line, in their fixed widths; its reader takes words,
// so a value too wide for its field is written whole and one that fills it
// keeps its separator.
class DataFields {
 public:
  void real(float v, int width, int decimals) { append_whole_F(text_, v, {width, decimals}); }
  void reals(std::initializer_list<float> values, int width, int decimals) {
    for (float v : values) real(v, width, decimals);
  }
  void integer(int v, int width) { append_whole_I(text_, v, width); }
  void word(std::string_view w, int width) { text_ += fmt_A(w, width); }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// Writes the fields in the order in which read_layer_data takes them, so a change to one needs the
// same change in the other. The fields are first laid out in columns and then joined into a
// separated line at the end.
std::string data_line(int k, bool v12) {
  const CFC_ModuleType& s = CFC_Module;
  const int type = s.cfcshdtp[k];
  DataFields f;
  f.real(s.cfcdbcon[k], 13, 3);
  f.reals({s.cfcdbden[k], s.cfcdbsht[k], s.cfcdbthick[k]}, 10, 3);
  // The same five values in the same order as read_five_solar.
  const auto solar_five = [&] {
    f.reals({s.cfcsolreflout[k], s.cfcsolreflin[k], s.cfcsoltrandir[k], s.cfcsoltrantotout[k],
             s.cfcsoltrantotin[k]},
            8, 3);
  };
  switch (type) {
    case kCfcGasGap:
      f.integer(type, 4);
      for (int v :
           {s.cfcfillair[k], s.cfcfillar[k], s.cfcfillkr[k], s.cfcfillxe[k], s.cfcfillsf6[k]}) {
        f.integer(v, 4);
      }
      break;
    case kCfcGlazing:
      f.integer(type, 2);
      if (v12) {
        f.reals({s.cfcsolreflout[k], s.cfcsolreflin[k], s.cfcsoltrandir[k]}, 8, 4);
        f.reals({s.cfcemissout[k], s.cfcemissin[k], s.cfclwtran[k]}, 8, 3);
        // The mark keeps the identifier's place as item 12. Were a blank one to vanish, the line
        // would have 14 items instead of 15, and the first visible reflectance would be read as
        // the identifier.
        f.word(or_placeholder(s.cfc_igdb_id[k]), 8);
        f.reals({s.cfcvisreflout[k], s.cfcvisreflin[k], s.cfcvistrandir[k]}, 8, 4);
      } else {
        f.reals({s.cfcsolreflout[k], s.cfcsolreflin[k], s.cfcsoltrandir[k], s.cfcemissout[k],
                 s.cfcemissin[k], s.cfclwtran[k]},
                8, 3);
        // Here the identifier is the last field, so a blank one needs no mark: the line shrinks to
        // 11 items and is read back with no identifier.
        f.word(s.cfc_igdb_id[k], 8);
      }
      break;
    case kCfcVenetian:
      f.integer(type, 2);
      f.reals({s.cfcsolreflout[k], s.cfcsolreflin[k], s.cfcslattran[k], s.cfcemissout[k],
               s.cfcemissin[k], s.cfclwtran[k], s.cfcslatwidth[k], s.cfcslatspacing[k],
               s.cfcslatangle[k]},
              8, 3);
      // Three slat values follow the orientation, so a blank one would shift them, and the slat
      // crown would be read as the orientation.
      f.word(or_placeholder(s.cfcslatorient[k]), 5);
      f.reals({s.cfcslatcrown[k], s.cfcslatwr[k], s.cfcslatthk[k]}, 8, 3);
      break;
    case kCfcDrape:
      f.integer(type, 2);
      solar_five();
      f.reals({s.cfcdrpwidth[k], s.cfcdrpspacing[k]}, 8, 3);
      break;
    case kCfcRoller:
      f.integer(type, 2);
      solar_five();
      // Without these values the line has 10 items, and the next reading fills the visible values
      // from the solar ones.
      if (v12) {
        f.reals({s.cfcvisreflout[k], s.cfcvisreflin[k], s.cfcvistrandir[k], s.cfcvistrantotout[k],
                 s.cfcvistrantotin[k]},
                8, 3);
      }
      break;
    case kCfcScreen:
      f.integer(type, 2);
      solar_five();
      // The visible values of a screen are not written, because reading derives them again from
      // the solar ones.
      f.reals({s.cfcwireemiss[k], s.cfcwirediam[k], s.cfcwirespace[k]}, 8, 3);
      break;
    default:
      // A type without a layout of its own: the common part and the type,
      // which read back as a layer with no further data.
      f.integer(type, 4);
      break;
  }
  std::string line;
  int st = 0;
  // Turns the columns into comma-separated fields. Blank fields do not survive this, hence the
  // marks set above.
  SEPSTR(f.text(), line, 'C', st);
  return line;
}

}  // namespace

// Expects the arrays and counts as a reading leaves them and does not change the store. The status
// is that of the failed opening, 1 for a data line too long for its reader, or that of the final
// replacement.
void WRCFCDB(int unit, const std::string& file, int& ier) {
  const CFC_ModuleType& s = CFC_Module;
  ier = 0;
  std::string name = file;
  int open_status = 0;
  // Written beside the old database, which it replaces only whole.
  OPENSEQREPLACE(unit, name, 4, open_status);
  if (open_status != 0) {
    ier = open_status;
    return;
  }
  // Compared within 0.001 rather than exactly. Any other version gets the shorter layout, without
  // visible values for glazing and rollers.
  const bool v12 = ISCLOSE(s.cfcdbversion, 1.2f, 0.001f);
  auto put = [unit](std::string_view text) { write_line(unit, text); };
  put("*CFClayers " + whole_F(s.cfcdbversion, {3, 1}));
  put("*date," + pad(s.cfcdbdate, kCfcDateWidth));
  put("# CFC layers database defined in " + std::string(trim_right(name)));
  put("*doc," + std::string(trim(s.cfcdbdoc)));
  // The reading looks for the number of classes on the first item line after "*doc", so no other
  // data may come between them.
  put(whole_I(s.cfcdbnclass, 2) + "  # number of classifications");
  for (const char* t : kCommentHead) put(t);
  if (v12) {
    for (const char* t : kCommentGlazingVisible) put(t);
  }
  for (const char* t : kCommentBlindsDrapes) put(t);
  if (v12) {
    for (const char* t : kCommentRollerVisible) put(t);
  }
  for (const char* t : kCommentScreen) put(t);

  // Only classes that exist can be written, whatever the declared count.
  const int classes = std::min(s.cfcdbnclass, s.cfccatitems.extent());
  // Uses the number of layers read, not the number counted, since a reading that broke off leaves
  // the places after it unfilled.
  const int layers = std::min(s.ncfcread, s.cfcname.extent());
  int written = 0;
  for (int c = 1; c <= classes; ++c) {
    put("# class |idx |nb items|description (32 char)");
    put("*class," + whole_I(c, 4) + "," + whole_I(s.cfccatitems[c], 4) + "," +
        std::string(trim(s.cfccatname[c])));
    const std::string doc(trim(s.cfccatdoc[c]));
    // The line is written even when the text is blank, because the reader takes whatever line
    // follows "*class" as the documentation. A leading blank keeps a text that starts with # from
    // looking like a comment, and the reader trims it off again.
    put(column(doc, 1) == '#' ? " " + doc : doc);
    int in_class = 0;
    for (int k = 1; k <= layers; ++k) {
      // Layers are gathered under their class, so the order in the file, and with it the places
      // after the next reading, can differ from the order in the store.
      if (s.cfccatindex[k] != c) continue;
      // Going over the declared number only warns; the layer is still written. A class declared
      // with 3 items and holding 4 warns at the fourth.
      if (++in_class > s.cfccatitems[c]) {
        USRMSG("Number of items linked with a category ", "exceeds expected count.", "W");
      }
      if (++written > s.ncfcread) {
        USRMSG("Number of CFC layers scanned exceeds", "expected count for database.", "W");
      }
      put("*item," + std::string(trim(s.cfcname[k])) + "," + whole_I(s.cfcitmindex[k], 4) + "," +
          whole_I(s.cfccatindex[k], 4) + "," + std::string(trim(s.cfcdoc[k])));
      // A line its reader would take cut leaves the earlier database as it was.
      if (!put_whole_line(unit, data_line(k, v12), kLstripcWidth, name)) {
        ier = 1;
        return;
      }
    }
  }
  // Both passes of the reading stop at this line; without it they would run on into a failed read.
  put("*end");
  int fs = 0;
  // Only now does the new file take the place of the old one, so ier also tells whether that last
  // step worked.
  CLOSESEQREPLACE(unit, true, fs);
  ier = fs;
}

}  // namespace halv
