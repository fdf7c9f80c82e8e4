/*
 * Refreshes the databases behind constructions in a fixed order: materials, multilayer
 * constructions, then optics. Each step leaves its own mark in DatabaseStatusFlags, and a failure
 * in one does not stop the next. The construction step also stores its composed path in
 * ConstructionDbPath, even when no file is found there.
 */
#include "constructions/construction_loading.h"

#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/messages.h"
#include "common/model_limits.h"
#include "common/run_stores.h"
#include "common/store_reset.h"
#include "constructions/materials_db.h"
#include "constructions/mlc_db.h"
#include "constructions/optics_db.h"
#include "model/model_description.h"

namespace halv {

ConstructionDbPathType ConstructionDbPath;

namespace {

const StoreReset reset_construction_db_path{[] { ConstructionDbPath = {}; }};

constexpr int kWrapWidth = 100;

std::string trimmed(std::string_view s) { return std::string(trim_right(s)); }

void load_mlc(int out) {
  int st = 0;
  FREEUNIT(DatabaseUnits.mlc, st);

  const std::string& name = ModelDatabases.name[kMultilayerDb];
  ConstructionDbPath.path = database_file(kMultilayerDb);

  bool exists = false;
  FEXISTS(ConstructionDbPath.path, exists);
  if (!exists) {
    edisp248(out, "Constructions db " + trimmed(name) + " not found!", kWrapWidth);
    edisp(out, " ");
    DatabaseStatusFlags.mlcLoaded = 0;
    return;
  }

  st = 0;
  SCANMLCDB(0, out, st);
  // Status 4 hands the same database to the second reader. st is cleared first, so that reader's
  // own result decides mlcLoaded below. The messages for 1 and 2 belong to the first reader only.
  if (st == 4) {
    st = 0;
    SCANMLCDB2(0, out, st);
  } else if (st == 1) {
    edisp248(out,
             " Problems with materials used by Constructions db" +
                 trimmed(ModelDatabases.name[kMaterialsDb]) + "!",
             kWrapWidth);
    edisp(out, " ");
  } else if (st == 2) {
    edisp(out, "There were many undefined materials in the constructions");
    edisp(out, "please check your model.");
  }
  // Only a read that reached the end of the database marks it loaded.
  DatabaseStatusFlags.mlcLoaded = st == 0 ? 1 : 0;
}

}  // namespace

void LOADCONDBS(int& ier) {
  const int out = TerminalChannels.output;
  ier = 0;
  SCANMATDB(ier);
  load_mlc(out);

  ier = 0;
  std::string description;
  OPTDBSCAN(0, out, "ALL         ", description, ier);
  if (ier == 0) {
    DatabaseStatusFlags.opticsLoaded = 1;
  } else {
    USRMSG("Optical Properties db not found or", "there was a problem reading it!", "W");
    DatabaseStatusFlags.opticsLoaded = 0;
  }
  // The optics status is already kept in opticsLoaded, so the caller gets 0.
  ier = 0;
}

}  // namespace halv
