/*
 * Rescans the materials, constructions and optics databases and records in DatabaseStatusFlags
 * which of them can be used. opendb runs the scans in that order, because the constructions scan
 * reports on the materials it depends on. When that scan returns 2, an ASCII materials file is
 * looked for, read and made the model's materials database, and the constructions are scanned once
 * more. The status handed back to the caller is that of the optics scan alone; the outcome for
 * constructions shows in its flag and the messages.
 */
#include "gbxml/database_rescan.h"

#include <string>

#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/messages.h"
#include "common/model_limits.h"
#include "common/run_stores.h"
#include "config/preferences.h"
#include "constructions/materials_db.h"
#include "constructions/mlc_db.h"
#include "constructions/optics_db.h"
#include "dialogue/ask_text.h"
#include "dialogue/help_texts.h"
#include "model/model_description.h"

namespace halv {

namespace {

constexpr int kWrap = 100;

int out() { return TerminalChannels.output; }

std::string trimmed(std::string_view s) { return std::string(trim_right(s)); }

void report(const std::string& text) {
  edisp248(out(), text, kWrap);
  edisp(out(), " ");
}

// The ASCII materials database: opened until one opens (the user is asked
// for another name while it does not). Its name, and whether it is the
// model's materials name with ".a".
std::string ascii_materials_file(int help_lines, bool& derived) {
  std::string file = database_file(kMaterialsDb) + ".a";
  derived = true;
  const int unit = BaseFileUnit.unit + 1;
  for (;;) {
    int ier = 0;
    std::string name = file;
    OPENSEQ(unit, name, 1, ier);
    if (ier == 0) {
      // The open was only a test; the unit is released because read_ascii_materials uses the same
      // number for the actual reading.
      FREEUNIT(unit, ier);
      return file;
    }
    int st = 0;
    EASKS(file, "Materials file (ASCII)", "Confirm:", kLongFileNameWidth, file,
          "materials db (ascii)", st, help_lines);
    // Set after any question, even if the user confirms the proposed name, so the answer is then
    // stored in full as a name given by the user.
    derived = false;
  }
}

// Reads the ASCII materials database; true when it is accepted.
bool read_ascii_materials(const std::string& file) {
  const int unit = BaseFileUnit.unit + 1;
  int ier = 0;
  RDASCIIMAT(unit, file, ier);
  if (ier == 0) return true;
  // Only -2 passes the file on to the second reader, RDLEGMAT; other failures end here with
  // materialsLoaded as it was.
  if (ier != -2) return false;
  RDLEGMAT(unit, file, ier);
  if (ier != 0) {
    USRMSG("No readable Materials were found", "or the file was corrupt.", "W");
    DatabaseStatusFlags.materialsLoaded = 0;
    return false;
  }
  // Data from the second reader must also carry a known version, otherwise the materials are
  // marked as not loaded even though the read succeeded.
  if (!materials_version_known(MaterialsDbHeader.version)) {
    USRMSG("No readable Material db was found.", "Check other warnings for advice.", "W");
    DatabaseStatusFlags.materialsLoaded = 0;
    return false;
  }
  return true;
}

void use_ascii_materials(const std::string& constructions, int help_lines) {
  bool derived = true;
  const std::string file = ascii_materials_file(help_lines, derived);
  if (!read_ascii_materials(file)) return;
  USRMSG("An ASCII Materials db was found and used.", "Re-scanning constructions ...", "P");
  DatabaseStatusFlags.materialsLoaded = 1;
  // A derived name keeps its flag and just gains the suffix, so "mat.db" becomes "mat.db.a".
  // Trailing blanks are trimmed first, or they would end up between name and suffix. A name typed
  // by the user replaces the old one and is flagged kDbAsGiven.
  if (derived) {
    ModelDatabases.name[kMaterialsDb] =
        cut(trimmed(ModelDatabases.name[kMaterialsDb]) + ".a", kLongFileNameWidth);
  } else {
    ModelDatabases.name[kMaterialsDb] = cut(file, kLongFileNameWidth);
    ModelDatabases.flag[kMaterialsDb] = kDbAsGiven;
  }
  int ier = 0;
  FREEUNIT(DatabaseUnits.mlc, ier);
  bool exists = false;
  FEXISTS(constructions, exists);
  if (!exists) return;
  // The second and last attempt: any non-zero status, including another 2, clears the flag, so the
  // search for an ASCII file cannot repeat itself.
  SCANMLCDB(0, out(), ier);
  if (ier == 0) {
    DatabaseStatusFlags.mlcLoaded = 1;
    USRMSG("An ASCII Materials db was found and used.", "Re-scanning constructions ... done.", "P");
  } else {
    DatabaseStatusFlags.mlcLoaded = 0;
    USRMSG("An ASCII Materials db was found and used.", "Re-scanning constructions ... failed.",
           "W");
  }
}

// Sets mlcLoaded from the status of the constructions scan. A missing file is caught beforehand
// and reported by its stored name, without a scan.
void scan_constructions(int help_lines) {
  int ier = 0;
  FREEUNIT(DatabaseUnits.mlc, ier);
  const std::string file = mlc_db_file();
  bool exists = false;
  FEXISTS(file, exists);
  if (!exists) {
    report("Constructions db " + trimmed(ModelDatabases.name[kMultilayerDb]) + " not found!");
    DatabaseStatusFlags.mlcLoaded = 0;
    return;
  }
  SCANMLCDB(0, out(), ier);
  switch (ier) {
    case 1:
      report(" Problems with materials used by Constructions db" +
             trimmed(ModelDatabases.name[kMaterialsDb]) + "!");
      DatabaseStatusFlags.mlcLoaded = 0;
      break;
    case 2:
      use_ascii_materials(file, help_lines);
      break;
    case 3:
      report(" Not enough constructions found in Constructions db" + file + "!");
      DatabaseStatusFlags.mlcLoaded = 0;
      break;
    case 4:
      // Status 4 hands the file to a second scanner, and the flag is raised if that one succeeds.
      SCANMLCDB2(0, out(), ier);
      if (ier == 0) DatabaseStatusFlags.mlcLoaded = 1;
      break;
    // Covers 0 as well as any status not listed above; all of them count as loaded.
    default:
      DatabaseStatusFlags.mlcLoaded = 1;
      break;
  }
}

}  // namespace

void opendb(int& status) {
  int help_lines = 0;
  gethelptext("opendb", "many_mat_not_found", help_lines);
  int ier = 0;
  SCANMATDB(ier);
  scan_constructions(help_lines);
  std::string description;
  OPTDBSCAN(0, out(), "ALL", description, status);
  if (status == 0) {
    DatabaseStatusFlags.opticsLoaded = 1;
  } else {
    USRMSG("Optical Properties db not found or", "there was a problem reading it!", "W");
    DatabaseStatusFlags.opticsLoaded = 0;
  }
}

}  // namespace halv
