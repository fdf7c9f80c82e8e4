#include "gbxml/gbxml_import.h"

#include <string>
#include <string_view>

#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/run_files.h"
#include "common/run_stores.h"
#include "common/units.h"
#include "config/config_reader.h"
#include "config/config_writer.h"
#include "control/control_writer.h"
#include "dialogue/ask_choice.h"
#include "geometry/far_from_origin.h"
#include "gbxml/database_rescan.h"
#include "gbxml/gbxml_reader.h"
#include "gbxml/gbxml_stores.h"
#include "gbxml/gbxml_trace.h"
#include "gbxml/imported_numbers.h"
#include "gbxml/zone_generation.h"
#include "model/control_stores.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"

namespace halv {

namespace {

constexpr std::string_view kImportTitle = "Imported from gbXML";
constexpr std::string_view kIdealControls = "basic ideal controls";
constexpr float kIdealCapacity = 999000.0f;  // W

int out() { return TerminalChannels.output; }

// Where the run's files stood when the import began its model: a failed
// import takes them back there, so that no folder or file it made is left
// and every file it replaced is put back as it was.
RunFilesMark model_begun;

void begin_model() { model_begun = run_files_mark(); }

void fail_model(int& status) {
  hold_configuration_file(false);
  // A file still being written is dropped first, so that its folder can go.
  abandon_replacements();
  undo_run_files(model_begun);
  status = GbxmlReaderState.past_limit ? kGbxmlPastLimit : kGbxmlModelNotMade;
}

// The zone use question. At the end of input (an unattended run) nobody
// can answer for each zone, so every zone is taken as empty.
void ask_zone_use() {
  int pick = 0;
  ask_choice_or_end("Define zone use:", " ", "spec zone-by-zone", "assume all empty",
                    "assume cellular offices", "assume open plan offices", "assume coridors", " ",
                    " ", pick, 0);
  if (pick >= 1 && pick <= kZoneUseLast + 1) {
    GbxmlImportSettings.zone_use_mode = pick - 1;
  } else if (pick == 0 && GbxmlImportSettings.zone_use_mode == kZoneUseAsk) {
    edisp(out(), "No answer to the zone use question: every zone is taken as empty.");
    GbxmlImportSettings.zone_use_mode = kZoneUseEmpty;
  }
}

// Loop `loop` of the building domain: an ideal controller all year, with
// ample heating and cooling capacity between the zone's set points.
void ideal_control_loop(int loop, int zone) {
  ControlLoopSet& c = BuildingControlLoops;
  for (int k = 1; k <= 4; ++k) c.sensor(loop, k) = 0;
  for (int k = 1; k <= 3; ++k) c.actuator(loop, k) = 0;
  c.day_types[loop] = 1;
  // Maximum and minimum heating capacity, the same for cooling, the two set
  // points and a last item 0.
  set_all_year_period(
      c, loop, 1, 0, 1,
      {kIdealCapacity, 0.0f, kIdealCapacity, 0.0f, GbxmlImportSettings.heating_set_point[zone],
       GbxmlImportSettings.cooling_set_point[zone], 0.0f});
}

// Obstruction flags, control loops and files of every zone; false when a
// zone could not be made.
bool make_zones() {
  int conditioned = 0;
  for (int z = 1; z <= ModelSize.zones; ++z) {
    if (ObstructionBlocks.count[z] == 0) {
      ZoneFileFlags.flags(z, kZoneFlagObstructions) = 0;
    } else {
      ZoneFileFlags.flags(z, kZoneFlagObstructions) = 2;
    }
    if (GbxmlImportSettings.conditioned[z] == 1) {
      ++conditioned;
      BuildingControlLoops.loop_count = conditioned;
      ideal_control_loop(conditioned, z);
      BuildingControlLoops.documentation = std::string(kIdealControls);
      ZoneControlLinks.zone_link[z] = conditioned;
    }
    edisp(out(), "Processing " + pad(ZoneNames.name[z], kNameWidth));
    int status = 0;
    GBXZONEGEN(z, status);
    if (status != 0) {
      edisp(out(), "Zone " + std::string(trim(ZoneNames.name[z])) +
                       " could not be made: the import stops.");
      return false;
    }
  }
  return true;
}

// The control file: the root name with ".ctl", in the control folder.
bool write_control_file() {
  std::string name = std::string(trim(ModelConfigFile.root)) + ".ctl";
  const std::string_view folder = trim(ModelFolders.controls);
  if (!folder.empty() && folder != "./") name = std::string(folder) + "/" + name;
  ModelControlFile.file = cut(name, kFileNameWidth);
  int status = 0;
  CTLWRT(BaseFileUnit.unit + 1, status);
  return status == 0;
}

// The configuration written, read back as the finished model and written
// again. The file is complete once its unit is closed, so the read follows
// at once.
bool write_configuration(int& status) {
  EMKCFG("-", status);
  if (status != 0) return false;
  int ier = 0;
  FREEUNIT(ModelConfigFile.unit, ier);
  std::string name = ModelConfigFile.name;
  int unit = ModelConfigFile.unit;
  int second = BaseFileUnit.unit + 6;
  std::string scope = "ALL ";
  int trace = 0;
  ersys(name, unit, second, scope, trace, status);
  if (status != 0) return false;
  EMKCFG("-", status);
  return status == 0;
}

}  // namespace

void SILENTREAD(const std::string& gbxml_file, const std::string& mode,
                const std::string& model_folder, int& status) {
  status = 0;
  const int trace_level = mode.starts_with("vv") ? 2 : 1;
  ModelConfigFile.unit = BaseFileUnit.unit + 5;
  ModelTitle.title = std::string(kImportTitle);
  ModelTitle.description = std::string(kImportTitle);
  GroundReflectance.model = 0;
  SiteLocation.sky_view = 0.0f;
  SiteLocation.ground_view = 0.0f;
  SiteLocation.building_view = 0.0f;
  start_gbxml_import(trace_level);

  int read_status = 0;
  read_gbxml(gbxml_file, read_status);
  if (read_status == 0) {
    ModelSize.zones = GbxmlReaderState.space_count;
    finish_gbxml_geometry(read_status);
  }
  if (read_status == 0 && !imported_numbers_fit()) read_status = 1;
  if (read_status != 0) {
    status = GbxmlReaderState.past_limit ? kGbxmlPastLimit : kGbxmlNotRead;
    return;
  }
  warn_far_from_origin();

  gbx_trace(ff("ncomp before silentxmlmodel is ") + ff(ModelSize.zones));
  const std::string folder(trim(model_folder));
  begin_model();
  // The configuration is written last, once every other file of the model
  // is there, so that an import killed on its way leaves none and its
  // folder never looks like a model. Nothing reads it before; its
  // connections file is still saved each time.
  hold_configuration_file(true);
  silentxmlmodel("new", cut(GbxmlReaderState.building_id, kGbxmlBuildingIdWidth),
                 cut(folder, kFileNameWidth), "none", "------", status);
  gbx_trace(ff("ncomp after silentxmlmodel is ") + ff(ModelSize.zones));
  if (status == kModelExists) {
    hold_configuration_file(false);
    status = kGbxmlModelExists;
    return;
  }
  if (status != 0) {
    fail_model(status);
    return;
  }

  int rescan = 0;
  opendb(rescan);
  if (rescan != 0) gbx_trace(ff("There was an error reading databases"));
  if (ModelSize.zones == 0) {
    // A building without spaces: the model is its registration alone.
    hold_configuration_file(false);
    if (rescan == 0) EMKCFG("s", status);
    if (rescan != 0 || status != 0) fail_model(status);
    return;
  }

  ask_zone_use();
  CTLCLEAR();
  // Each zone saves the configuration several times on its way.
  const bool zones_made = make_zones();
  hold_configuration_file(false);
  if (!zones_made || !write_control_file() || !write_configuration(status)) {
    fail_model(status);
  }
}

}  // namespace halv
