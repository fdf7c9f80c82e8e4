/*
 * Runs the viewing menu, in which the user sets eye point, view point, filters, labels and zones
 * of the model image. VIEWOPTS loops: it composes the 24 item texts from the view stores, redraws
 * if asked to, shows the menu and hands the pick to one option function. Options write their
 * settings to the stores and raise flags in ViewChangeFlags; the next round acts on them through
 * the drawing hooks before the menu shows again. State keeps item texts and earlier answers
 * between calls. One option instead writes a model file and starts a separate viewer on it in the
 * background.
 */
#include "dialogue/view_options.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>
#include <thread>
#include <vector>

#include "common/common_stores.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/getters.h"
#include "common/hooks.h"
#include "common/messages.h"
#include "common/numeric.h"
#include "common/run_stores.h"
#include "common/store_reset.h"
#include "common/units.h"
#include "dialogue/ask_choice.h"
#include "dialogue/ask_number.h"
#include "dialogue/ask_text.h"
#include "dialogue/exports.h"
#include "dialogue/help_texts.h"
#include "dialogue/hooks.h"
#include "dialogue/menus.h"
#include "dialogue/pick_lists.h"
#include "dialogue/window_dialogue.h"
#include "model/construction_stores.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "x11/window_redraw.h"

extern char** environ;

namespace halv {

ViewDisplayOptionsType ViewDisplayOptions;
ViewChangeFlagsType ViewChangeFlags;
ImageZonesType ImageZones;
ViewGeometryType ViewGeometry;
ModelExtentsType ModelExtents;
ViewerPlacementType ViewerPlacement;

namespace {

constexpr int kMenuItems = 24;
constexpr std::size_t kItemWidth = 32;
constexpr int kFilters = 9;
constexpr std::size_t kFilterEntryWidth = 37;

// What the dialogue keeps from one call to the next.
struct ViewDialogueState {
  // Kept between rounds because compose_items leaves an item alone when its setting has no text;
  // the earlier text then stays on the menu.
  std::array<std::string, kMenuItems> items{};
  // option_refresh does nothing while this is 0.
  int pick_count = 0;    // items the last zone, surface or zones pick returned
  int construction = 0;  // last construction index for highlighting
  int help_lines = 0;    // last help-line count from the help file
  // 1 means the remote folder: the model file is opened by OPENSEQ and the viewer gets a full
  // path. Any other value takes the home folder route.
  int remote_choice = 0;
  std::string viewer_file = " ";  // 72 characters, offered again next time
  int click_x = 0;                // where a press outside the pop-up was
  int click_y = 0;
  Array1<float, 3> model_cog;  // last model centre of gravity
};
ViewDialogueState State;

// Puts the six view stores and State back together, so that no remembered pick, centre or item
// text outlives the settings it belongs to. A store added above belongs in this list as well.
const StoreReset reset_view_stores{[] {
  ViewDisplayOptions = {};
  ViewChangeFlags = {};
  ImageZones = {};
  ViewGeometry = {};
  ModelExtents = {};
  ViewerPlacement = {};
  State = {};
}};

// The two texts of one image filter: item goes on the viewing menu and has to fit kItemWidth,
// entry goes in the pick list of option_filter.
struct FilterTexts {
  std::string_view item;
  std::string_view entry;
};
// The position in this table is the value of image_filter, so the order must not change on its
// own. The longest item text has exactly 32 characters and the longest entry exactly 37, the two
// widths set above.
constexpr std::array<FilterTexts, kFilters> kFilterTexts{{
    {"e display >> surfaces+obstr+vis", "all surfaces + obstr + visual entity"},
    {"e display >> all surfaces", "all surfaces (no obstructions)"},
    {"e display >> exterior surfaces", "exterior surfaces only"},
    {"e display >> partitions+int surf", "partitions & interior surfaces only"},
    {"e display >> const.boundary surf", "surf. connected to ground or constant"},
    {"e display >> surfs+obstr+ground", "all surfaces, obstructions & ground"},
    {"e display >> ground only", "ground topology only"},
    {"e display >> surfs+obstructions", "all surfaces & shading obstructions"},
    {"e display >> surfs+visible enty", "all surfaces & visual entities"},
}};

// Indexed by view_kind, in the same order as the choices offered by option_view_kind.
constexpr std::array<std::string_view, 4> kViewKindItems{
    "d view >> perspective", "d view >> plan view", "d view >> south elevation",
    "d view >> west elevation"};
// Indexed by view_bounds.
constexpr std::array<std::string_view, 3> kViewBoundsItems{
    "g view bounds >> static", "g view bounds >> optimum", "g view bounds >> focus on zone"};
// Indexed by view_kind for VIEWMODEHOOK. The empty first entry only keeps the index in step:
// perspective is drawn through the other hooks.
constexpr std::array<std::string_view, 4> kViewModeCodes{"", "P", "S", "E"};

int out() { return TerminalChannels.output; }

void set_help(std::initializer_list<std::string_view> lines) {
  int i = 0;
  for (std::string_view line : lines) HelpBuffer.line[++i] = std::string(line);
}

// Only raises flags: a false argument leaves a flag as it is, so requests from several options add
// up until clear_flags.
void set_flags(bool redraw, bool view, bool contents) {
  if (redraw) ViewChangeFlags.redraw = 1;
  if (view) ViewChangeFlags.view_changed = 1;
  if (contents) ViewChangeFlags.contents_changed = 1;
}
void set_all_flags() { set_flags(true, true, true); }
void clear_flags() { ViewChangeFlags = {}; }

// A value 1 or above becomes 0, anything else 1.
void toggle(int& setting) { setting = setting >= 1 ? 0 : 1; }

std::string three_fields(const Array1<float, 3>& v, int w, int d) {
  return fmt_F(v[1], w, d) + fmt_F(v[2], w, d) + fmt_F(v[3], w, d);
}

// n is the 1-based menu position, the same number the menu returns as the pick; the array itself
// counts from 0.
void set_item(int n, std::string_view text) { State.items[n - 1] = pad(text, kItemWidth); }

// A table item is rewritten only while its setting lies in the table.
template <std::size_t N>
void set_table_item(int n, const std::array<std::string_view, N>& table, int setting) {
  if (setting >= 0 && setting < static_cast<int>(N)) set_item(n, table[setting]);
}

// A setting of 0 means shown and 1 means hidden, the reverse of what a switch value suggests. Any
// other value keeps the earlier text. The label is padded to 19 characters so that the arrows line
// up.
void set_toggle_item(int n, std::string_view label, int setting) {
  if (setting == 0) set_item(n, pad(label, 19) + ">> display");
  if (setting == 1) set_item(n, pad(label, 19) + ">> hidden");
}

// Rewrites the menu texts from the current settings. The item numbers are tied to the cases in
// VIEWOPTS, so an item that moves here has to move there too.
void compose_items() {
  const ViewDisplayOptionsType& v = ViewDisplayOptions;
  const std::string separator = " " + std::string(29, '_');
  set_item(1, "a eye point:" + three_fields(ViewGeometry.eye, 6, 1));
  set_item(2, "b view point:" + three_fields(ViewGeometry.viewed, 6, 1));
  set_item(3, "c angle of view:" + fmt_F(ViewGeometry.angle, 6, 1));
  set_table_item(4, kViewKindItems, v.view_kind);
  set_item(5, separator);
  if (v.image_filter >= 0 && v.image_filter < kFilters)
    set_item(6, kFilterTexts[static_cast<std::size_t>(v.image_filter)].item);
  switch (v.highlight_kind) {
    case 0:
      set_item(7, "f highlight >> normal");
      break;
    case 1:
      // Guards the lookup in the construction names: 0, meaning none chosen, or an index past the
      // table shows the general text instead. The name is cut to 16 because the 15 characters
      // before it leave 17 of the 32.
      if (v.highlighted_item > 0 && v.highlighted_item <= kMaxMlcConstructions) {
        set_item(7, "f highlight >> " + cut(MlcDbTexts.name[v.highlighted_item], 16));
      } else {
        set_item(7, "f highlight >> composition");
      }
      break;
    case 2:
      set_item(7, "f highlight >> transparent/opaq");
      break;
    case 3:
      set_item(7, "f highlight >> partial attribute");
      break;
    // Kind 4, stored when the user cancels the highlight options, has no text, so the item keeps
    // showing the previous one.
    default:
      break;
  }
  set_table_item(8, kViewBoundsItems, v.view_bounds);
  set_item(9, separator);
  set_toggle_item(10, "h zone names", v.zone_names);
  set_toggle_item(11, "i surface names", v.surface_names);
  set_toggle_item(12, "j vertex number", v.vertex_numbers);
  set_toggle_item(13, "k site origin", v.site_origin);
  set_toggle_item(14, "l site grid", v.site_grid);
  bool optimum = false;
  // A distance within 0.001 of zero counts as zero, which stands for a grid spacing worked out by
  // the program.
  CLOSETO(v.grid_distance, 0.0f, 0.001f, optimum);
  if (optimum) {
    set_item(15, pad("m grid distance", 19) + ">> optimum");
  } else {
    set_item(15, "m grid distance:   >>" + fmt_F(v.grid_distance, 5, 2) + " (m)");
  }
  set_toggle_item(16, "n surface normals", v.surface_normals);
  set_item(17, separator);
  set_item(18, "* zones in image");
  set_item(19, "! refresh image");
  set_item(20, "1 hidden line view");
  set_item(21, "2 views from sun");
  set_item(22, "* mouse controls");
  set_item(23, "? help");
  set_item(24, "- exit menu");
}

// Reads X, Y and Z from the answer into point; each value read well stays,
// reading stops at the first that is not a number. Returns that status.
int read_point(const std::string& text, Array1<float, 3>& point, std::string_view z_label) {
  const std::string answer = answer_field(text, 24);
  // Lower limits for X, Y and Z: Z starts at 0, while X and Y may be negative. The upper limit is
  // 999 for all three.
  static constexpr std::array<float, 3> kMinimum{-999.0f, -999.0f, 0.0f};
  const std::array<std::string_view, 3> labels{"X cord", "Y cord", z_label};
  // Carried from one field to the next, so that each EGETWR call goes on where the last one
  // stopped.
  int pos = 0;
  for (int k = 1; k <= 3; ++k) {
    // Read into a copy so that a bad field cannot spoil the stored coordinate. With "1 x 3", X
    // becomes 1 while Y and Z keep their old values.
    float value = point[k];
    int status = 0;
    EGETWR(answer, pos, value, kMinimum[static_cast<std::size_t>(k - 1)], 999.0f, "W",
           labels[static_cast<std::size_t>(k - 1)], status);
    if (status != 0) return status;
    point[k] = value;
  }
  return 0;
}

// Gives 1 + 3 * 7 = 22 characters, which fits the 24-character answer that the point dialogues
// edit.
std::string point_answer(const Array1<float, 3>& point) { return " " + three_fields(point, 7, 1); }

// Asks until all three coordinates can be read. The answer is rebuilt from the store each time, so
// coordinates read before a bad one are offered again and need no retyping.
void option_eye_point() {
  set_help({"The eye point is relative to the site coordinate system."});
  int status = 0;
  do {
    std::string answer = point_answer(ViewGeometry.eye);
    int ier = 0;
    EASKS(answer, " ", "Eye point X Y Z?", 24, " -100. -100. 100. ", "eye point coord", ier, 1);
    status = read_point(answer, ViewGeometry.eye, "eye Z cord");
  } while (status != 0);
  set_flags(true, true, false);
}

// The pick count is what the most recent pick list returned: nothing (0)
// as well, and nothing when it could not be offered.
void note_picks(int status, int picks) { State.pick_count = status == 0 ? std::max(picks, 0) : 0; }

// Picks one zone of the model; 0 when none was picked.
int pick_one_zone() {
  set_help({"Pick one zone for view focus."});
  // Held to the table size, as the names below are read by this number.
  const int zones = std::clamp(ModelSize.zones, 0, kMaxZones);
  std::vector<std::string> names;
  for (int z = 1; z <= zones; ++z) names.push_back(ZoneNames.name[z]);
  // Has at least one element even for a model without zones, because EPICKS gets it as its result
  // list.
  std::vector<int> picked(static_cast<std::size_t>(std::max(zones, 1)), 0);
  // Goes in as the most entries allowed and comes back as the number picked.
  int picks = 1;
  int status = 0;
  EPICKS(picks, picked, " ", "Zone(s) focus:", 12, zones, names, "zone list", status, 1);
  note_picks(status, picks);
  if (status != 0 || picks < 1) return 0;
  return picked[0] >= 1 && picked[0] <= zones ? picked[0] : 0;
}

// Shows the point rounded to two decimals but stores the full values. The caller option_view_point
// raises the flags afterwards.
void show_and_view(std::string_view label, float x, float y, float z) {
  edisp(out(), std::string(label) + fmt_F(x, 7, 2) + fmt_F(y, 7, 2) + fmt_F(z, 7, 2));
  ViewGeometry.viewed[1] = x;
  ViewGeometry.viewed[2] = y;
  ViewGeometry.viewed[3] = z;
}

void view_zone_cog() {
  const int zone = pick_one_zone();
  // With no zone picked, the view point stays where it was.
  if (zone == 0) return;
  show_and_view("Zone COG is ", ModelExtents.cog_x[zone], ModelExtents.cog_y[zone],
                ModelExtents.cog_z[zone]);
}

void view_surface_cog() {
  const int zone = pick_one_zone();
  if (zone == 0) return;
  const int surfaces = std::clamp(ZoneGeometryCounts.surfaces[zone], 0, kMaxSurfaces);
  std::vector<std::string> lines;
  for (int s = 1; s <= surfaces; ++s) {
    // Name, construction and boundary make at most 12 + 1 + 16 + 1 + 16 = 46 characters, of which
    // the list shows 33. The construction is trimmed, so a short one leaves room for more of the
    // boundary.
    lines.push_back(pad(pad(SurfaceAttributes.name(zone, s), 12) + "|" +
                            cut(trim_right(SurfaceAttributes.construction(zone, s)), 16) + "|" +
                            cut(SurfaceAttributes.boundary(zone, s), 16),
                        46));
  }
  std::vector<int> picked(static_cast<std::size_t>(std::max(surfaces, 1)), 0);
  int picks = 1;
  int status = 0;
  EPICKS(picks, picked, " ", "Surface(s) focus:", 33, surfaces, lines, " name & type & exposure",
         status, State.help_lines);
  // Replaces the count noted by the zone pick just before, so a refresh afterwards depends on the
  // surface pick.
  note_picks(status, picks);
  if (status != 0 || picks < 1 || picked[0] < 1 || picked[0] > surfaces) return;
  const int s = picked[0];
  const auto& cog = SurfaceDerivedGeometry.SURCOG;
  show_and_view("Surface COG is ", cog(zone, s, 1), cog(zone, s, 2), cog(zone, s, 3));
}

// Sets the viewed point from typed coordinates or from the centre of a picked zone or surface. The
// model centre is worked out first, as it is both shown and offered as the default.
void option_view_point() {
  for (int k = 1; k <= 3; ++k) {
    const float lo = ModelExtents.minimum[k];
    const float hi = ModelExtents.maximum[k];
    // An axis from 2 to 6 gives 4. An axis whose limits are both 0 has no extent to go by and
    // keeps the centre found last time.
    if (lo < 0.0f || hi > 0.0f) State.model_cog[k] = (lo + hi) / 2.0f;
  }
  edisp(out(), "Model COG is " + three_fields(State.model_cog, 7, 2));
  const std::string deflt = three_fields(State.model_cog, 7, 2);
  set_help({"The view point is a point within the site coordinate",
            "system. The default is the model centre of gravity."});
  int status = 0;
  do {
    std::string answer = point_answer(ViewGeometry.viewed);
    int choice = 0;
    int ier = 0;
    EASKS2CMD(answer, " ", "View point X Y Z?", "zone COG", "surface COG", choice, 24, deflt,
              "viewpoint coord", ier, 2);
    // Cleared because an earlier unreadable answer may have left it set, and a zone or surface
    // choice in this round must end the loop.
    status = 0;
    if (choice == 1) {
      view_zone_cog();
    } else if (choice == 2) {
      view_surface_cog();
    } else {
      status = read_point(answer, ViewGeometry.viewed, "view Z cord");
    }
  } while (status != 0);
  set_flags(true, true, false);
}

void option_angle() {
  set_help({"Specify an angle of view between 1 and 89 degrees."});
  int ier = 0;
  EASKR(ViewGeometry.angle, " ", "Angle of view?", 1.0f, "W", 89.0f, "W", 40.0f, "angle ofview",
        ier, 1);
  // The half angle is stored beside the full one and must follow each change: 40 degrees gives 20.
  ViewGeometry.half_angle = ViewGeometry.angle * 0.5f;
  set_flags(true, true, false);
}

// Changes the projection. kind_changed belongs to VIEWOPTS and is set here but not taken back, so
// it stays 1 for the rest of that call; without it the plan and elevation hook is not called.
void option_view_kind(int& kind_changed) {
  set_help({"In plan view you can change the viewing parameters;",
            "the elevations are primarily for model checking."});
  int pick = 1;
  CHOOSE4(" ", "View options:", "perspective", "plan", "south elevation", "west elevation", pick,
          2);
  // Choices 1 to 4 become view kinds 0 to 3; an answer outside that range changes nothing.
  const int kind = pick - 1;
  if (kind < 0 || kind > 3) return;
  if (kind != ViewDisplayOptions.view_kind) {
    kind_changed = 1;
    ViewChangeFlags.redraw = 1;
  }
  ViewDisplayOptions.view_kind = kind;
}

void option_filter() {
  if (DatabaseStatusFlags.configDefined == 0) {
    // Without a defined model there is nothing to choose from, so all surfaces without
    // obstructions is set unasked.
    ViewDisplayOptions.image_filter = 1;
    set_all_flags();
    return;
  }
  set_help({"The image may be filtered to focus on specific aspects",
            "of the model. Current filters are listed."});
  std::vector<std::string> entries;
  for (const FilterTexts& f : kFilterTexts) entries.push_back(pad(f.entry, kFilterEntryWidth));
  std::vector<int> picked(kFilters, 0);
  int picks = 1;
  int status = 0;
  EPICKS(picks, picked, " ", "Image filter:", 37, kFilters, entries, " image filters", status, 2);
  if (status != 0 || picks < 1 || picked[0] < 1 || picked[0] > kFilters) return;
  // List entries count from 1 and filters from 0: the third entry, exterior surfaces, is filter 2.
  ViewDisplayOptions.image_filter = picked[0] - 1;
  set_all_flags();
}

// Sets what the image highlights. The meaning of highlighted_item depends on highlight_kind, so
// the two must be read together: a construction index for kind 1, an option number for kind 2.
void option_highlight() {
  ViewDisplayOptionsType& v = ViewDisplayOptions;
  set_help({"match the given filter."});
  int pick = 1;
  EASKATOG(" ", "Highlight options:", "normal", "composition", "opaque/transp.", "partial attrib.",
           "cancel", "  ", "  ", pick, 2);
  v.highlight_kind = std::clamp(pick - 1, 0, 4);
  switch (v.highlight_kind) {
    case 1: {
      int ier = 0;
      // An untagged database is picked from with SELECTMLC, a tagged one through the hook. Both
      // put the index in State.construction, which holds it for the next call.
      if (MlcDbHeader.tagged == 0) {
        SELECTMLC(State.construction, "Select a construction to highlight.", " ", ier);
      } else {
        edisp(out(), "Select a construction to highlight.");
        int unused = 0;
        PICKHOOK(unused, "-", &State.construction, ier);
      }
      v.highlighted_item = State.construction;
      ViewChangeFlags.redraw = 1;
      break;
    }
    case 2: {
      int choice = 1;
      CHOOSE3(" ", "Options:", "highlight opaque", "highlight transparent", "cancel", choice, 2);
      // Here 1 stands for opaque and 2 for transparent; it is not a construction index.
      v.highlighted_item = choice;
      ViewChangeFlags.redraw = 1;
      break;
    }
    case 0:
    case 3:
      ViewChangeFlags.redraw = 1;
      break;
    default:
      break;
  }
}

void option_site_origin() {
  toggle(ViewDisplayOptions.site_origin);
  const ModelExtentsType& e = ModelExtents;
  for (int k = 1; k <= 2; ++k) {
    // Asks whether 1.1 lies outside the model's range on X or Y, that is, whether the origin marks
    // reach beyond the model. A range from 3 to 8 raises the flag, one from 0 to 8 does not.
    if (e.maximum[k] < 1.1f || e.minimum[k] > 1.1f) ViewChangeFlags.contents_changed = 1;
  }
  // The same question for height, with the ground level 0 as the value to be covered.
  if (e.maximum[3] < 0.0f || e.minimum[3] > 0.0f) {
    set_all_flags();
  } else if (ViewChangeFlags.contents_changed == 1) {
    set_flags(true, true, false);
  }
}

void option_grid_distance() {
  set_help({"The distance between the site grid lines can be",
            "specified. If set to 0 then an optimum value will", "be determined."});
  int ier = 0;
  EASKR(ViewDisplayOptions.grid_distance, " ", "Grid line distance?", 0.0f, "F", 10.0f, "W", 0.0f,
        "grid distanc e", ier, 3);
  ViewChangeFlags.redraw = 1;
}

// Returns false when the dialogue must end.
bool option_zones_in_image() {
  if (DatabaseStatusFlags.configDefined == 0) {
    USRMSG(" ", "Model not yet defined!", "W");
    // Ends the whole viewing dialogue, not just this option; the status the caller sees is still
    // 0.
    return false;
  }
  set_help({"Select the zones to include in the image."});
  const int zones = std::clamp(ModelSize.zones, 0, kMaxZones);
  // Sized for the largest model, since EPICKZ may fill one entry for each zone.
  std::vector<int> picked(kMaxZones, 0);
  int picks = zones;
  int status = 0;
  EPICKZ(picks, picked, "Zones to include:", "zone list", "-", status);
  picks = std::clamp(picks, 0, kMaxZones);
  State.pick_count = picks;
  ImageZonesType& image = ImageZones;
  image.count = picks;
  for (int i = 1; i <= picks; ++i) image.zone[i] = picked[static_cast<std::size_t>(i - 1)];
  const int focus = image.focus_zone;
  // The focus zone must be part of the image even when it was not picked. Picks 2 and 5 with focus
  // 3 give 2, 5, 3 and a count of 3, while pick_count stays 2. A full list has no room for it.
  if (focus > 0 && image.count < kMaxZones) {
    bool listed = false;
    for (int i = 1; i <= image.count; ++i) listed = listed || image.zone[i] == focus;
    if (!listed) image.zone[++image.count] = focus;
  }
  set_all_flags();
  return true;
}

// Returns the redraw hook's status.
int option_refresh() {
  // Without zones or surfaces from the latest pick there is nothing to refresh, and that is no
  // error.
  if (State.pick_count <= 0) return 0;
  set_all_flags();
  const int zones = std::clamp(ModelSize.zones, 0, kMaxZones);
  // Each zone's image state goes back to 0 before the redraw hook runs.
  for (int z = 1; z <= zones; ++z) ZoneImageState.state[z] = 0;
  int status = 0;
  REDRAWHOOK(status);
  // Lowered after success so that the next round of VIEWOPTS does not draw the same image again.
  // After a failure they stay raised and the caller gets the status.
  if (status == 0) clear_flags();
  return status;
}

// A failed start of the viewer is reported on the session log as a failed
// command would be.
void report_failed_start(int status, const std::vector<std::string>& args) {
  // Joins the arguments with blanks for the log, as in "status 127 viewer -mode graph ...".
  std::string command;
  for (const std::string& a : args) command += (command.empty() ? "" : " ") + a;
  edisp248(TerminalChannels.log, "status " + fmt_I(status, 3) + " " + command, 100);
}

// Starts the program without waiting for it, its standard output and error
// going to graph.out and graph.err in the current folder. A waiter thread
// reaps it when it ends, so no finished viewer lingers.
void start_in_background(const std::vector<std::string>& args) {
  flush_terminal();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // These opens happen in the new process, so this program's own output channels stay as they are.
  // Files from an earlier run are emptied.
  posix_spawn_file_actions_addopen(&actions, 1, "graph.out", O_WRONLY | O_CREAT | O_TRUNC, 0666);
  posix_spawn_file_actions_addopen(&actions, 2, "graph.err", O_WRONLY | O_CREAT | O_TRUNC, 0666);
  std::vector<char*> argv;
  // The pointers refer to the strings in args, which must stay unchanged until the spawn call
  // returns. The cast is needed by the call's signature, which does not write to them.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  // Looks the program up along PATH and returns the error number itself instead of setting errno.
  const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    // Follows the shell's convention: 126 for a program that was found but could not be run, 127
    // for the rest, such as one not found.
    report_failed_start(rc == EACCES || rc == ENOEXEC || rc == EPERM ? 126 : 127, args);
    return;
  }
  // The process number is captured by value, because the detached thread outlives this call.
  std::thread([pid] {
    int wstatus = 0;
    // A signal can interrupt the wait before the viewer has ended; only then is it repeated.
    while (::waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

// The viewer's command: placement values from ViewerPlacement when its first
// lies in 1..200, else "0 0 0"; the file name is one argument of its own.
std::vector<std::string> viewer_command(const std::string& file) {
  std::vector<std::string> args{"viewer", "-mode", "graph", "-s"};
  const Array1<int, 3>& p = ViewerPlacement.value;
  if (p[1] >= 1 && p[1] <= 200) {
    // Values 100, 50 and 40 become "100", "75" and "60". They are trimmed because the four-wide
    // number field would otherwise put blanks into the arguments.
    for (int v : {p[1], p[2] + 25, p[3] + 20}) args.push_back(std::string(trim(fmt_I(v, 4))));
  } else {
    args.insert(args.end(), {"0", "0", "0"});
  }
  args.insert(args.end(), {"-file", file});
  return args;
}

void option_hidden_line_view() {
  const int unit = BaseFileUnit.unit + 2;
  // Cleared on each call, since the question below is asked only for a remote folder and an old
  // answer must not decide for the home folder.
  State.remote_choice = 0;
  const std::string folder(trim_right(ModelFolder.folder));
  if (!folder.empty() && folder != "./") {
    edisp(out(), "The current path is: " + folder);
    CHOOSE2("You are working in a remote folder.", "Options:", "use remote folder",
            "use home folder", State.remote_choice, 0);
  }
  set_help({"This file will contain the model topography and",
            "topology in a format that can be passes to the", "VIEWER hidden line tool."});
  int ier = 0;
  EASKS(State.viewer_file, " ", "Model file?", 72, " ", "perspective input file", ier, 3);
  std::string name(trim_right(State.viewer_file));
  ier = 0;
  if (State.remote_choice == 1) {
    OPENSEQ(unit, name, 4, ier);
  } else {
    FREEUNIT(unit, ier);
    int code = 1;
    OPENGEN(unit, ier, code, 3, name);
  }
  // The hook receives the unit but no name, so the name is recorded in the shared store before it
  // runs.
  CurrentFileName.name = name;
  int status = 0;
  int* config_flag = &DatabaseStatusFlags.configDefined;
  // A copy, so that the test and the close below use the unit opened here whatever the hook does
  // with its argument.
  int hook_unit = unit;
  VIEWFILEHOOK(hook_unit, config_flag, status);
  // The viewer reads the file: it must be complete and on disk, so a file
  // that could not be opened fails here and a written one is closed.
  const bool opened = unit_is_open(unit);
  // Comes after the open test, and before the return below, so the unit is released on failure as
  // well.
  close_unit(unit);
  if (status != 0 || !opened) {
    USRMSG(" ", "Problem creating model file!", "W");
    return;
  }
  set_help({"Be sure to tidy up any *.vew files that might", "have been automatically created."});
  int yes = 0;
  EASKOK(" ", "Display perspective views?", yes, 2);
  // The model file stays on disk when the user does not want to see it now.
  if (yes == 0) return;
  std::string full = name;
  // The viewer starts in this program's current folder, so the name alone is enough for the home
  // folder. A file in the remote folder needs its path in front.
  if (State.remote_choice == 1) {
    std::string fullname;
    int path_status = 0;
    addpath(name, fullname, path_status);
    full = std::string(trim_right(cut(fullname, 144)));
  }
  start_in_background(viewer_command(full));
}

// The image-control pop-up: the menu near the lower right corner of the
// graphic area, further left the narrower the menu column.
void show_image_control(int& pick) {
  int right = 0;
  int top = 0;
  int bottom = 0;
  getviewvals(right, top, bottom);
  struct Offset {
    int up_to_chars;  // menu column width
    int pixels;       // left of the graphic area's right edge
  };
  // Searched from the top for the first width that fits, so the widths must rise. A menu column of
  // 25 characters gives 60 pixels; one wider than 34 keeps the 10 set below.
  static constexpr Offset kOffsets[] = {{9, 160}, {19, 120}, {29, 60}, {34, 20}};
  int offset = 10;
  for (const Offset& o : kOffsets) {
    if (GraphicViewport.menu_width <= o.up_to_chars) {
      offset = o.pixels;
      break;
    }
  }
  MENUPICKX("Image control", State.items, kMenuItems, right - offset, bottom - 50,
            static_cast<int>(kItemWidth), State.click_x, State.click_y, pick);
}

// Loads a topic from the help file and shows it. The line count stays in State, where
// view_surface_cog later passes it to its pick list.
void show_help_topic(std::string_view topic, std::string_view heading) {
  gethelptext("lib", topic, State.help_lines);
  int status = 0;
  EHELPD(heading, State.help_lines, "-", 0, 0, status);
}

}  // namespace

// Each round composes the items, redraws if the flag is up, shows the menu and runs one option. An
// action without a menu returns at once and leaves status untouched; otherwise status is 0 unless
// the redraw hook failed.
void VIEWOPTS(std::string_view action, int& status) {
  // The text menu ('-') in every mode, the image-control pop-up ('B') in the
  // graphic window; no other action has a menu.
  const char letter = column(action, 1);
  if (letter != '-' && !(letter == 'B' && in_window())) return;
  int kind_changed = 0;
  // Each call starts in perspective, whatever view the last one ended with.
  ViewDisplayOptions.view_kind = 0;

  for (;;) {
    status = 0;
    compose_items();
    if (ViewChangeFlags.redraw != 0) {
      const int kind = ViewDisplayOptions.view_kind;
      if (kind == 0) {
        int option = 1;
        DRAWHOOK(option);
        REDRAWHOOK(status);
        if (status != 0) return;
        // Reached only after a good redraw; a failed one returns above with the flags still
        // raised.
        clear_flags();
      } else if (kind_changed != 0 && kind >= 1 && kind <= 3) {
        // The flags are not lowered on this path, so unless the hook does so it is called again in
        // the next round.
        VIEWMODEHOOK(kViewModeCodes[static_cast<std::size_t>(kind)]);
      }
    }
    // Neither this value nor the 0 used for the pop-up has a case below, so a menu that returns
    // without a pick is simply shown again.
    int pick = -2;
    if (letter == 'B') {
      pick = 0;
      show_image_control(pick);
    } else {
      EMENU("Viewing environment", State.items, kMenuItems, pick);
    }
    // The numbers are the item positions set in compose_items. The separators 5, 9 and 17 have no
    // case and lead back to the menu.
    switch (pick) {
      case 1:
        option_eye_point();
        break;
      case 2:
        option_view_point();
        break;
      case 3:
        option_angle();
        break;
      case 4:
        option_view_kind(kind_changed);
        break;
      case 6:
        option_filter();
        break;
      case 7:
        option_highlight();
        break;
      case 8:
        // Switches between static and optimum: 0 becomes 1, and 1 becomes 0 because 1 + 1 reaches
        // 2. Focus on zone, value 2, can be shown but is not reached from here, and a pick on it
        // gives 0.
        ViewDisplayOptions.view_bounds =
            ViewDisplayOptions.view_bounds + 1 >= 2 ? 0 : ViewDisplayOptions.view_bounds + 1;
        ViewChangeFlags.redraw = 1;
        break;
      case 10:
        toggle(ViewDisplayOptions.zone_names);
        ViewChangeFlags.redraw = 1;
        break;
      case 11:
        toggle(ViewDisplayOptions.surface_names);
        ViewChangeFlags.redraw = 1;
        break;
      case 12:
        toggle(ViewDisplayOptions.vertex_numbers);
        ViewChangeFlags.redraw = 1;
        break;
      case 13:
        option_site_origin();
        break;
      case 14:
        toggle(ViewDisplayOptions.site_grid);
        // Raises all three flags, where the name, vertex and normal switches ask only for a
        // redraw.
        set_all_flags();
        break;
      case 15:
        option_grid_distance();
        break;
      case 16:
        toggle(ViewDisplayOptions.surface_normals);
        ViewChangeFlags.redraw = 1;
        break;
      case 18:
        if (!option_zones_in_image()) return;
        break;
      case 19:
        // A failed redraw ends the dialogue and its status goes to the caller; after a good one
        // the menu comes back.
        if (int rc = option_refresh(); rc != 0) {
          status = rc;
          return;
        }
        break;
      case 20:
        option_hidden_line_view();
        break;
      case 21: {
        edisp(out(), "Setup initial date and time for solar view.");
        int option = 0;
        SOLTIMEHOOK(option);
        break;
      }
      case 22:
        show_help_topic("mouse_controls", "mouse controls");
        break;
      case 23:
        show_help_topic("lib_general", "3dv menu");
        break;
      case 24:
        return;
      default:
        break;
    }
  }
}

}  // namespace halv
