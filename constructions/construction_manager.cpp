// The zone construction manager.
#include "constructions/construction_manager.h"

#include <cmath>
#include <string>
#include <vector>

#include "common/environment.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/hooks.h"
#include "common/messages.h"
#include "common/run_stores.h"
#include "common/store_reset.h"
#include "constructions/construction_report.h"
#include "constructions/hooks.h"
#include "constructions/mlc_db.h"
#include "constructions/surface_editors.h"
#include "constructions/transparent_editor.h"
#include "constructions/zone_constructions.h"
#include "constructions/zone_transparent.h"
#include "dialogue/ask_choice.h"
#include "dialogue/ask_text.h"
#include "dialogue/help_texts.h"
#include "dialogue/menus.h"
#include "geometry/geometry_reader.h"
#include "geometry/geometry_writer.h"
#include "geometry/legacy_geometry_writer.h"
#include "model/construction_stores.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"

namespace halv {

// Shared by the helpers below through st(). ZCONMANAGE clears the two change flags on entry. The
// CFC markers stay between calls, and check_cfc rewrites them for the zone in hand.
HALV_CONSTINIT ConstructionEditorStateType ConstructionEditorState;

namespace {

const StoreReset reset_editor_state{[] { ConstructionEditorState = {}; }};

constexpr int kFileNameWidth = 72;
constexpr int kManyUnattributed = 3;
constexpr int kMenuItemWidth = 48;
constexpr int kMenuHeaderItems = 1;
// Counts the rows that menu_items adds after the surfaces: the page or divider row and six
// commands. A new command needs this number raised and the offsets from count in run_menu moved
// with it.
constexpr int kMenuControlItems = 7;
constexpr const char* kHelpKey = "edcon";

auto& st() { return ConstructionEditorState; }

int load_help(std::string_view topic) {
  int lines = 0;
  gethelptext(kHelpKey, topic, lines);
  return lines;
}

void show_help(std::string_view heading, int lines) {
  int status = 0;
  EHELPD(heading, lines, "-", 0, 0, status);
}

// Only the first character is tested for blank, so a name with a leading space counts as unset
// whatever follows it.
bool unset_name(const std::string& name) {
  return is_blank(cut(name, 1)) || name.starts_with("UNKNOWN");
}

bool exists(const std::string& name) {
  bool found = false;
  FEXISTS(name, found);
  return found;
}

int& tmc_flag(int zone) { return ZoneFileFlags.flags(zone, kZoneFlagTransparent); }

bool tagged(int zone) {
  return ZoneConstructionVersion.version[zone] == kTaggedConstructionsVersion;
}

// Both stores receive the same value, so the form that tagged() sees and the mark for TMC data
// held in the constructions file cannot drift apart here.
void set_form(int zone, bool tagged_form) {
  const int v = tagged_form ? kTaggedConstructionsVersion : 0;
  ZoneConstructionVersion.version[zone] = v;
  ZoneConstructionVersion.tmc_in_file[zone] = v;
}

// Composes the names offered when a file is not yet named. With folder "../zones" and zone "hall"
// the constructions file is "../zones/hall.con"; with a blank folder or "./" it is "hall.con".
// Only the TMC name depends on the NCM variant, giving "hall_not.tmc", "hall_typ.tmc" or
// "hall.tmc".
void compose_default_names(int zone) {
  const std::string& folder = ModelFolders.zones;
  const std::string head = cut(folder, 2);
  const std::string base = (is_blank(head) || head == "./")
                               ? ZoneNames.name[zone]
                               : std::string(trim(folder)) + "/" + ZoneNames.name[zone];
  st().default_constructions = cut(base + ".con", kFileNameWidth);
  if (NcmModelFlags.variant == 1) {
    st().default_tmc = cut(base + "_not.tmc", kFileNameWidth);
  } else if (NcmModelFlags.variant == kNcmTypical) {
    st().default_tmc = cut(base + "_typ.tmc", kFileNameWidth);
  } else {
    st().default_tmc = cut(base + ".tmc", kFileNameWidth);
  }
  st().default_cfc = cut(base + ".cfc", kFileNameWidth);
}

// Asks for a file name; a blank answer or one beginning with "UNKN" leaves
// name as it was.
void ask_file_name(std::string& name, std::string_view prompt, const std::string& deflt,
                   std::string_view subject, int help_lines) {
  std::string answer = name;
  int status = 0;
  EASKS(answer, prompt, " ", kFileNameWidth, deflt, subject, status, help_lines);
  if (!is_blank(answer) && !answer.starts_with("UNKN")) name = std::string(trim(answer));
}

// The file is removed through an open unit: the unit is freed, the file opened on it, then the
// unit deleted. If the open fails, nothing is deleted and the caller is not told.
void delete_file(int unit, std::string name) {
  int status = 0;
  FREEUNIT(unit, status);
  OPENSEQ(unit, name, 1, status);
  if (status == 0) DELUNIT(unit, status);
}

// ZoneTmcCounts.count is not kept per zone. It must describe this zone, from a TMC read or edit
// made for it, before this loop means anything.
bool any_control(int zone) {
  for (int t = 1; t <= ZoneTmcCounts.count; ++t) {
    if (ZoneTmcFlags.flag(zone, t) > 0) return true;
  }
  return false;
}

void warn_convert_control() {
  USRMSG("Consider converting existing tmc control to an",
         "optical control via transparent layer properties.", "W");
}

// With markers, a surface that was CFC when check_cfc ran still counts after its optical attribute
// has been edited. Without them only the present attributes decide.
bool zone_has_cfc(int zone, bool with_markers) {
  for (int s = 1; s <= ZoneGeometryCounts.surfaces[zone]; ++s) {
    if (SurfaceAttributes.optical(zone, s).starts_with("CFC")) return true;
    if (with_markers && st().cfc_marker(zone, s) > 0) return true;
  }
  return false;
}

struct Call {
  int trace;
  int feedback;
  int zone;
  int automatic;
  int read_unit;
  int write_unit;
  bool rebuild = false;  // recreated, or the current form chosen, in this call
};

// Choosing the current form also sets rebuild, which makes check_transparent compose the TMC types
// again. The legacy answer leaves rebuild as it was.
void format_question(Call& c) {
  int pick = 0;
  CHOOSE2(" ", "Save constructions:", "using legacy format with separate tmc file",
          "current format with optical data", pick, 0);
  set_form(c.zone, pick == 2);
  if (pick == 2) c.rebuild = true;
}

// The constructions file is read first, and its failure ends the step with ier set. With flag 1
// the TMC data come from the separate file. With flag 2 no second file is read, and the control
// flags already in the store are examined.
void read_existing(Call& c, int& ier) {
  TSTAMP(">", "use existing zone constructions");
  ECONST(ZoneFileNames.constructions[c.zone], c.read_unit, c.zone, 0, c.feedback, ier);
  if (ier != 0) return;
  if (tmc_flag(c.zone) == 1) {
    int status = 0;
    TMCREAD(c.trace, TerminalChannels.output, c.write_unit, ZoneFileNames.transparent[c.zone],
            c.zone, status);
    if (any_control(c.zone)) warn_convert_control();
  } else if (tmc_flag(c.zone) == 2) {
    for (int t = 1; t <= ZoneTmcCounts.count; ++t) {
      if (ZoneTmcFlags.flag(c.zone, t) != 0) {
        USRMSG("This zone includes alternative optical properties", "that could be controlled.",
               "W");
        break;
      }
    }
  }
}

// Settles the zone's constructions file: reused, or composed again from the
// database. false: the operation ends with ier.
bool establish_constructions(Call& c, int& ier) {
  const int pre_help = load_help("pre_zone_constructions");
  bool ask_again = false;
  std::string& file = ZoneFileNames.constructions[c.zone];
  // Each pass settles a name and then reads or composes the data. A failed pass in interactive use
  // sets ask_again, so the next one asks for a name even though the present one is set. ier is
  // cleared at the top so that an earlier failure does not survive a later success.
  while (true) {
    ier = 0;
    if (ask_again || unset_name(file)) {
      std::string answer = st().default_constructions;
      int status = 0;
      EASKS(answer, " Zone construction file? ", " ", kFileNameWidth, st().default_constructions,
            "construction file", status, pre_help);
      // A blank answer keeps the default name instead of asking forever.
      file = is_blank(answer) ? st().default_constructions : std::string(trim(answer));
      ask_again = false;
    }
    if (!exists(file)) {
      if (c.automatic != 0) {
        show_help("file error", pre_help);
        return false;
      }
      int pick = 0;
      CHOOSE2(" " + file + " not found!", "Options:", "respecify", "create using this name", pick,
              pre_help);
      if (pick != 2) {
        ask_again = true;
        continue;
      }
      format_question(c);
      ZCONFROMDB(c.zone, st().attributes_changed, st().constructions_changed, ier);
    } else if (c.automatic != 0) {
      // An existing file is not read in automatic mode: the data are composed from the database
      // under the same name and the zone keeps its format.
      ZCONFROMDB(c.zone, st().attributes_changed, st().constructions_changed, ier);
    } else {
      int pick = 0;
      CHOOSE3("Found an existing constructions file: " + file + ".", "Options:", "use it",
              "recreate via geometry attributes", "cancel", pick, pre_help);
      if (pick == 1) {
        read_existing(c, ier);
      } else if (pick == 2) {
        TSTAMP(">", "scan db & rebuild zone construction");
        c.rebuild = true;
        // A zone already in the tagged form is not asked again. rebuild is set beforehand, because
        // format_question sets it only for the current form.
        if (!tagged(c.zone)) format_question(c);
        ZCONFROMDB(c.zone, st().attributes_changed, st().constructions_changed, ier);
      } else {
        TSTAMP(">", "abandoned rebuild zone construction");
        ier = 0;
        return false;
      }
    }
    if (ier == 0) return true;
    // In automatic mode nobody can name another file: the failure is returned.
    if (c.automatic != 0) return false;
    ask_again = true;
  }
}

// Returns false when the operation ends (ier 0: refused).
bool check_unattributed(Call& c, const std::string& scan_line) {
  int unknown = 0;
  for (int s = 1; s <= ZoneGeometryCounts.surfaces[c.zone]; ++s) {
    if (SurfaceConnectionIndex.index(c.zone, s) == 0 ||
        SurfaceAttributes.construction(c.zone, s).starts_with("UNKN")) {
      ++unknown;
    }
  }
  // The limit is inclusive: three unattributed surfaces pass without a word, a fourth brings up
  // the question. A surface with both no connection and an "UNKN" construction counts once.
  if (unknown <= kManyUnattributed) return true;
  const int help = load_help("many_not_attributed");
  show_help("unknowns atrib in constr", help);
  int pick = 0;
  CHOOSE2(scan_line, "Options:", "supply construction attributes now", "cancel", pick, help);
  return pick == 1;
}

void check_transparent(Call& c, int& ier) {
  const int z = c.zone;
  for (int s = 1; s <= ZoneGeometryCounts.surfaces[z]; ++s) {
    // An opaque surface that still has a TMC index holds two conflicting statements. Confirming
    // clears the index and writes the attribute out in full; any other answer leaves both as they
    // are. The question is confined to variant 0.
    if (SurfaceAttributes.optical(z, s).starts_with("OPAQ") && ZoneTmcData.index(z, s) != 0 &&
        NcmModelFlags.variant == 0) {
      const int help = load_help("confirm_surf_opaque");
      int yes = 0;
      EASKOK(std::string(trim(SurfaceAttributes.name(z, s))) + " is opaque.", "Confirm?", yes,
             help);
      if (yes == 1) {
        ZoneTmcData.index(z, s) = 0;
        SurfaceAttributes.optical(z, s) = "OPAQUE";
      }
    }
  }
  bool needed = zone_has_transparent_constructions(z);
  // A zone already flagged for TMC data goes on even when no construction is found transparent
  // now, so its stored types are still brought up to date.
  if (!needed && (tmc_flag(z) == 1 || tmc_flag(z) == 2)) needed = true;
  if (!needed) return;
  // A legacy zone that needs TMC data for the first time gets flag 1 and a file name here, and the
  // configuration is written at once. A tagged zone is skipped, since its optical data go into the
  // constructions file when saved.
  if (tmc_flag(z) == 0 && !tagged(z)) {
    tmc_flag(z) = 1;
    ZoneFileNames.transparent[z] = st().default_tmc;
    if (c.automatic == 0) {
      ask_file_name(ZoneFileNames.transparent[z], "TMC file name?", st().default_tmc,
                    "TMC file name", 0);
    }
    EMKCFG("s", ier);
  }
  // The TMC types.
  const int flag = tmc_flag(z);
  const std::string& tmc_file = ZoneFileNames.transparent[z];
  int status = 0;
  if (c.rebuild || c.automatic != 0) {
    Array1<int, kMaxTmcTypes> kept;
    int copied = 0;
    if (flag == 1 && exists(tmc_file)) {
      TMCREAD(c.trace, TerminalChannels.output, c.write_unit, tmc_file, z, status);
      copied = ZoneTmcCounts.count;
    } else if (flag == 2) {
      copied = ZoneTmcCounts.count;
    }
    // The control flags are put aside before the count is zeroed, because TMCEDIT then builds the
    // types anew. They go back by type number, not by name: old flags 1, 0 with three new types
    // become 1, 0, 0. Types beyond the copied ones start without control.
    for (int t = 1; t <= copied && t <= kMaxTmcTypes; ++t) kept[t] = ZoneTmcFlags.flag(z, t);
    if (flag == 1 || flag == 2) ZoneTmcCounts.count = 0;
    TMCEDIT(c.trace, TerminalChannels.output, z, status);
    for (int t = 1; t <= ZoneTmcCounts.count; ++t)
      ZoneTmcFlags.flag(z, t) = t <= copied ? kept[t] : 0;
    if (any_control(z)) warn_convert_control();
  } else if (flag == 1 && exists(tmc_file)) {
    TMCREAD(c.trace, TerminalChannels.output, c.write_unit, tmc_file, z, status);
    if (any_control(z)) warn_convert_control();
  } else if (flag == 1) {
    TMCEDIT(c.trace, TerminalChannels.output, z, status);
  } else if (flag == 2) {
    TMCEDIT(c.trace, TerminalChannels.output, z, status);
  }
}

// false: the operation ends (ier set).
bool check_cfc(Call& c, int& ier) {
  const int z = c.zone;
  bool any = false;
  for (int s = 1; s <= ZoneGeometryCounts.surfaces[z]; ++s) {
    // Markers are set for every surface before any early return, so save can later tell which
    // surfaces were CFC at this point. Surfaces that are not CFC have an old marker cleared.
    st().cfc_marker(z, s) = SurfaceAttributes.optical(z, s).starts_with("CFC") ? 1 : 0;
    any = any || st().cfc_marker(z, s) == 1;
  }
  const bool file_there = exists(ZoneFileNames.cfc[z]);
  if (!any) return true;
  const int help = load_help("complex_fen_options");
  // A zone with its flag set and its file present needs no set-up. If either is missing, the
  // default name replaces the old one before the user is asked.
  if (ZoneFileNames.cfc_flag[z] == 1 && file_there) return true;
  ZoneFileNames.cfc_flag[z] = 1;
  ZoneFileNames.cfc[z] = st().default_cfc;
  ask_file_name(ZoneFileNames.cfc[z], "Complex fenistration (CFC) file name?", st().default_cfc,
                "CFC file name", help);
  show_help("CFC instructions", help);
  EMKCFG("s", ier);
  int status = 0;
  CONHOOK2(c.zone, status);
  // Status 1 from the hook undoes the flag set above. The configuration was already written with
  // that flag, so it is written again before the operation ends.
  if (status == 1) {
    ZoneFileNames.cfc_flag[z] = 0;
    EMKCFG("s", ier);
    return false;
  }
  return true;
}

void save_geometry(Call& c) {
  const int z = c.zone;
  const int help = load_help("attribute_recent_change");
  int yes = 0;
  EASKOK(" ", "Save zone geometry?", yes, help);
  // Refusing leaves attributes_changed set, so the next save in this call asks again.
  if (yes != 1) return;
  float& version = GeometryFileVersions.version[z];
  const bool near_tagged = std::fabs(version - 1.1f) < 0.01f;
  int status = 0;
  // The tagged write form raises an older zone to version 1.1. Otherwise the zone keeps its kind:
  // one within 0.01 of 1.1 goes to GEOWRITE and the rest to GEOWRITEGEN.
  if (GeometryFileVersions.write_form == kTaggedGeometryWriteForm) {
    if (!near_tagged) version = 1.1f;
    GEOWRITE(c.write_unit, ZoneFileNames.geometry[z], z, c.feedback, 3, status);
  } else if (near_tagged) {
    GEOWRITE(c.write_unit, ZoneFileNames.geometry[z], z, c.feedback, 3, status);
  } else {
    GEOWRITEGEN(c.write_unit, ZoneFileNames.geometry[z], z, 3, status);
  }
  st().attributes_changed = 0;
}

// The save. Returns false when the operation must end with ier.
bool save(Call& c, int& ier) {
  const int z = c.zone;
  ier = 0;
  // Written in the current form, the constructions file takes the TMC data
  // in and the zone names no TMC file any more: the file it named until now
  // is the one the removal question below is about.
  const std::string earlier_tmc = ZoneFileNames.transparent[z];
  // A retry runs the whole pass again, including the format question for a zone that is not
  // tagged. Only status 1 from CONWRT repeats it; any other status leaves the loop.
  while (true) {
    const int help = load_help("zone_constructions_menu");
    std::string& file = ZoneFileNames.constructions[z];
    if (is_blank(cut(file, 2)) || file.starts_with("UNKNOWN")) {
      std::string answer;
      int status = 0;
      EASKS(answer, " New construction file? ", " ", kFileNameWidth, st().default_constructions,
            "related constr file name", status, help);
      file = is_blank(answer) ? st().default_constructions : std::string(trim(answer));
    }
    // In browse mode nothing is written and both change flags stay set. Returning true keeps the
    // menu open.
    if (DatabaseStatusFlags.configDefined == 0) {
      USRMSG("Cannot save model in browse mode,", "you must own it!", "W");
      return true;
    }
    TSTAMP(">", "save zone construction");
    // An automatic call has nobody to choose the format: the zone keeps its own.
    if (!tagged(z) && c.automatic == 0) {
      int pick = 0;
      CHOOSE2(" ", "Save zone constructions:", "via legacy format with separate tmc file",
              "current format with optical data", pick, help);
      set_form(z, pick == 2);
    }
    int status = 0;
    CONWRT(file, c.write_unit, z, c.automatic, status);
    if (status != 1) break;
    const int error_help = load_help("constr_write_error");
    // An automatic call cannot mend the fault: the failure is returned.
    if (c.automatic != 0) {
      USRMSG(" ", "Problem detected while saving thermophysical properties!", "W");
      ier = 1;
      return false;
    }
    int retry = 0;
    EASKOK("Problem detected while saving thermophysical properties!", "Retry?", retry, error_help);
    if (retry != 1) {
      ier = 1;
      return false;
    }
  }
  if (tagged(z) && !unset_name(earlier_tmc) && exists(earlier_tmc)) {
    int yes = 0;
    EASKOK(" ", "Remove redundant zone tmc file?", yes, 0);
    if (yes == 1) {
      USRMSG("Removing unused tmc file: " + earlier_tmc, " ", "-");
      delete_file(c.write_unit, earlier_tmc);
    }
  }
  std::string& tmc_file = ZoneFileNames.transparent[z];
  int status = 0;
  EMKCFG("s", status);
  if (zone_has_transparent_constructions(z)) {
    // The old flag is remembered because an automatic save rewrites the configuration only when
    // the place of the TMC data moves, for instance from flag 1, a separate file, to flag 2, the
    // constructions file.
    const int before = tmc_flag(z);
    if (tagged(z)) {
      tmc_flag(z) = 2;
    } else {
      TMCWRITE(c.write_unit, z, c.automatic, status);
      if (status == 1) {
        ier = 1;
        return false;
      }
      tmc_flag(z) = 1;
    }
    // The configuration must name where the TMC data now live, in an
    // automatic call too.
    if (c.automatic == 0 || tmc_flag(z) != before) {
      EMKCFG("-", status);
      if (status == 1) {
        ier = 1;
        return false;
      }
    }
  } else if (tmc_flag(z) == 1) {
    tmc_flag(z) = 0;
    USRMSG("Removing unused tmc file: " + tmc_file, " ", "-");
    delete_file(c.write_unit, tmc_file);
    EMKCFG("s", status);
  }
  if (zone_has_cfc(z, true)) {
    ZoneFileNames.cfc_flag[z] = 1;
    status = 0;
    int zone = z;
    CONHOOK2(zone, status);
    // Status 1 ends the operation, but ier is not set from it: false tells the caller to stop, not
    // that an error occurred.
    if (status == 1) {
      ZoneFileNames.cfc_flag[z] = 0;
      EMKCFG("-", status);
      return false;
    }
    if (c.automatic == 0) {
      EMKCFG("-", status);
      if (status == 1) {
        ier = 1;
        return false;
      }
    }
  } else if (ZoneFileNames.cfc_flag[z] == 1) {
    ZoneFileNames.cfc_flag[z] = 0;
    USRMSG("Removing unused cfc file: " + ZoneFileNames.cfc[z], " ", "-");
    delete_file(c.write_unit, ZoneFileNames.cfc[z]);
    EMKCFG("-", status);
  }
  // Reached only after the construction files have been dealt with. The attribute flag is left to
  // save_geometry, which clears it when the geometry is written.
  st().constructions_changed = 0;
  if (st().attributes_changed != 0) save_geometry(c);
  return true;
}

void set_up_paging(int zone) {
  MenuPaging.header_items = kMenuHeaderItems;
  MenuPaging.control_items = kMenuControlItems;
  MenuPaging.list_length = ZoneGeometryCounts.surfaces[zone];
  int action = 1;
  MENUPAGE(action);
}

std::string surface_item(int zone, int s) {
  std::string key = " ";
  int status = 0;
  EMKEY(s, key, status);
  const std::string name = std::string(trim(SurfaceAttributes.name(zone, s)));
  const std::string name_field = name.size() < 10 ? pad(name, 10) : name;
  const std::string composition = cut(trim(SurfaceAttributes.construction(zone, s)), 16);
  const int t = ZoneTmcData.index(zone, s);
  std::string optics =
      t > 0 && t <= kMaxTmcTypes ? pad(ZoneTmcOpticsNames.name(zone, t), 12) : std::string(" -");
  const int widths = static_cast<int>(name_field.size() + composition.size() + optics.size());
  // The 12 stands for the key, the 4-character type and the gaps between columns. A 10-character
  // name, a 16-character composition and 12 characters of optics make 38, and 38 + 12 = 50 exceeds
  // 48. The optics are then cut to 36 - 26 = 10, which fills the row exactly.
  if (widths + 12 > kMenuItemWidth) {
    optics = cut(optics, static_cast<std::size_t>(std::max(
                             0, 36 - static_cast<int>(name_field.size() + composition.size()))));
  }
  return cut(key + "  " + name_field + "  " + pad(cut(SurfaceAttributes.optical(zone, s), 4), 4) +
                 "  " + composition + " " + optics,
             kMenuItemWidth);
}

std::vector<std::string> menu_items(int zone, std::vector<int>& surface_of) {
  std::vector<std::string> items;
  items.push_back(pad("  Surface      Type  Composition   Optics", kMenuItemWidth));
  // Slot 0 stands for the heading, so menu item n maps to surface_of[n - 1]. On a page whose first
  // surface is 21, item 2 gives surface_of[1] = 21. Both lists must grow together in the loop
  // below.
  surface_of.assign(1, 0);
  const int first = MenuPaging.first_item;
  const int last =
      std::min(first + MenuPaging.items_per_page - 1, ZoneGeometryCounts.surfaces[zone]);
  for (int s = std::max(first, 1); s <= last; ++s) {
    items.push_back(surface_item(zone, s));
    surface_of.push_back(s);
  }
  // One row is added in either case, so the commands keep the same distance from the end of the
  // list that run_menu relies on.
  if (MenuPaging.more_pages != 0) {
    items.push_back("0 Page ---- Part: " + fmt_I(MenuPaging.current_page, 2) + " of " +
                    fmt_I(MenuPaging.page_count, 2) + " -----");
  } else {
    items.push_back("  " + std::string(32, '_'));
  }
  items.push_back("1 list construction details");
  items.push_back("2 transparent layer properties");
  items.push_back("3 linear thermal conductivity");
  items.push_back("> save construction data");
  items.push_back("? help");
  items.push_back("- exit menu");
  return items;
}

// The editing menu; returns the operation's status.
int run_menu(Call& c) {
  const int z = c.zone;
  set_up_paging(z);
  const std::string title = cut("Composition of `" + ZoneNames.name[z] + "`", 31);
  int pick = -3;
  while (true) {
    int status = 0;
    REDRAWHOOK(status);
    const int help = load_help("zone_constructions_menu");
    std::vector<int> surface_of;
    const std::vector<std::string> items = menu_items(z, surface_of);
    const int count = static_cast<int>(items.size());
    EMENU(title, items, count, pick);
    // The choice is copied before pick is reset, since the same variable carries the preselection
    // into the next EMENU call.
    const int chosen = pick;
    pick = -3;
    if (chosen == count) {
      if (st().attributes_changed != 0 || st().constructions_changed != 0) {
        const int h = load_help("attribute_recent_change");
        int yes = 0;
        EASKOK(" ", "Save changes to surface attributes or constructions?", yes, h);
        if (yes == 1) {
          int ier = 0;
          save(c, ier);
          return ier;
        }
      }
      return 0;
    }
    if (chosen == count - 1) {
      show_help("zone geom file section", help);
    } else if (chosen == count - 2) {
      int ier = 0;
      // A false result closes the menu with the status from save, which may be 0. After a true
      // result the menu is shown again.
      if (!save(c, ier)) return ier;
    } else if (chosen == count - 3) {
      show_help("linear properties", load_help("zone_linear_cond"));
      TSTAMP(">", "enter linear properties");
      int zone = z;
      CONHOOK3(zone);
      // MenuPaging is shared by the menus, so it is set up again for this zone after the hook. The
      // two editors called below are bracketed by MENUPUSH and MENUPOP instead.
      set_up_paging(z);
    } else if (chosen == count - 4) {
      bool any = false;
      for (int s = 1; s <= ZoneGeometryCounts.surfaces[z]; ++s)
        any = any || surface_is_transparent(z, s);
      if (any) {
        MENUPUSH();
        TMCEDIT(c.trace, TerminalChannels.output, z, status);
        MENUPOP();
      } else {
        USRMSG("Nothing marked as `TRAN` Please", "attribute before editing details.", "W");
      }
    } else if (chosen == count - 5) {
      TSTAMP(">", "list zone constructions");
      CONINF(z, 0, c.feedback);
      USRMSG(" ", " ", "-");
    } else if (chosen == count - 6) {
      if (MenuPaging.more_pages != 0) {
        int action = 20;
        MENUPAGE(action);
      }
    } else if (chosen == 1) {
      pick = -1;
    } else if (chosen >= 2 && chosen < count - 6) {
      const int s = surface_of[static_cast<std::size_t>(chosen - 1)];
      MENUPUSH();
      TSTAMP(">", "enter surface construction");
      SURFATTED(c.feedback, z, s, st().attributes_changed, st().constructions_changed, status);
      MENUPOP();
    }
  }
}

}  // namespace

// The steps depend on each other: geometry supplies the surfaces and their attributes, the name
// match links them to the database, and only then are constructions, TMC data and CFC data settled
// in that order. An automatic call then saves once, while an interactive one hands over to the
// menu.
void ZCONMANAGE(int trace, int feedback, int zone, int automatic, int& ier) {
  ier = 0;
  // The TMC counts belong to whichever zone was handled last, so they are emptied before this zone
  // uses them.
  ZoneTmcCounts = {};
  compose_default_names(zone);
  Call c{trace, feedback, zone, automatic, BaseFileUnit.unit + 1, BaseFileUnit.unit + 2};
  st().attributes_changed = 0;
  st().constructions_changed = 0;
  const std::string scan_line = cut(" Scanning : " + ZoneFileNames.geometry[zone], 124);
  if (trace > 1) USRMSG(scan_line, " ", "-");

  GEOREAD(c.read_unit, ZoneFileNames.geometry[zone], zone, 1, TerminalChannels.output, ier);
  if (ier != 0) {
    USRMSG(" ", " Problem detected in geometry... ", "W");
    return;
  }
  // Match every connected surface's construction name in the database; the
  // last of equal names wins.
  for (int s = 1; s <= ZoneGeometryCounts.surfaces[zone]; ++s) {
    if (SurfaceConnectionIndex.index(zone, s) <= 0) continue;
    // Cleared first, so a name not found in the database leaves 0 and not the match of an earlier
    // call. Surfaces without a connection are passed over and keep their index.
    SurfaceMlcIndex.index(zone, s) = 0;
    const std::string_view wanted = trim(SurfaceAttributes.construction(zone, s));
    for (int k = 1; k <= MlcDbData.count; ++k) {
      if (trim(MlcDbTexts.name[k]) == wanted) SurfaceMlcIndex.index(zone, s) = k;
    }
  }
  if (!check_unattributed(c, scan_line)) return;
  if (automatic == 0) {
    int status = 0;
    int option = 0;
    // The zone is saved before the hook and restored after it, so the steps below work on the
    // state held before the hook ran.
    ZONSAVE(zone);
    CONHOOK1(option, status);
    ZONRESTORE(zone);
    int draw = 1;
    DRAWHOOK(draw);
    REDRAWHOOK(status);
  }
  if (!establish_constructions(c, ier)) return;
  check_transparent(c, ier);
  ier = 0;
  if (!check_cfc(c, ier)) return;
  if (automatic != 0) {
    save(c, ier);
    return;
  }
  ier = run_menu(c);
}

}  // namespace halv
