/*
 * Supports the configuration dialogues with file name proposals, labels, zone lists and menus for
 * picking a layer node or a model. Most functions stand alone and draw on the shared zone, surface
 * and construction stores. Two are linked through the folder stores: fdpwdtocfg splits a path and
 * records where its folder lies below WorkingFolder, and MODELPICK later joins both parts with the
 * picked name. When a working folder is known, that record therefore has to match the folder being
 * listed. Results go back through reference parameters, and status is not written on every path,
 * so callers should set it beforehand.
 */
#include "config/config_reader_helpers.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/list_writers.h"
#include "common/messages.h"
#include "common/numeric.h"
#include "common/run_stores.h"
#include "common/sorting.h"
#include "common/store_reset.h"
#include "common/string_utils.h"
#include "constructions/materials_db.h"
#include "constructions/mlc_db.h"
#include "dialogue/ask_number.h"
#include "dialogue/ask_text.h"
#include "dialogue/file_browser.h"
#include "dialogue/folder_listing.h"
#include "dialogue/help_texts.h"
#include "dialogue/menus.h"
#include "dialogue/pick_lists.h"
#include "dialogue/terminal_mode.h"
#include "model/construction_stores.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "sidefiles/hooks.h"

namespace halv {

// The first length characters of folder are the part in use; a length of 0 means that no working
// folder is known.
WorkingFolderType WorkingFolder;
// Holds the folder part below WorkingFolder, or "!" when the two are the same.
ConfigFolderFromWorkingType ConfigFolderFromWorking;

namespace {
const StoreReset reset_working_folder{[] {
  WorkingFolder = {};
  ConfigFolderFromWorking = {};
}};
constexpr int kZoneFileNameWidth = 72;
}  // namespace

void ZONEFILEASK(int zone, std::string& file_name, std::string_view description,
                 std::string_view extension, int help_lines, int& status) {
  // Padding to four characters leaves ".geo" as it is and adds blanks to a shorter extension.
  const std::string ext = pad(extension, 4);
  std::string proposal;
  if (zone >= 1 && zone <= ModelSize.zones) {
    // The zone name becomes part of a path: cleaned so that it stays a
    // plain file name inside the zones folder.
    std::string safe;
    SAFENAME(trim_right(ZoneNames.name[zone]), safe, kZoneFileNameWidth);
    proposal = "../zones/" + std::string(trim_right(safe)) + ext;
  } else if (zone == -1) {
    proposal = "../zones/ground" + ext;
  } else {
    proposal = "file_name";
  }
  // An existing name is offered again unless it is blank, starts with two blanks, begins with
  // "UNKNOWN" or has 72 characters or more; then the proposal takes its place.
  if (is_blank(file_name) || trimmed_length(file_name) >= kZoneFileNameWidth ||
      cut(file_name, 7) == "UNKNOWN" || is_blank(cut(file_name, 2))) {
    file_name = proposal;
  }
  EASKS(file_name, "  Enter the zone " + std::string(trim(description)) + " file name", " ",
        kZoneFileNameWidth, proposal, description, status, help_lines);
}

void SURFZONELABEL(int zone, int surface, std::string& label28, std::string& label20,
                   std::string& label16) {
  if (zone == 0) {
    label28 = label20 = label16 = "-";
    return;
  }
  const std::string_view s = trim_right(SurfaceAttributes.name(zone, surface));
  const std::string_view z = trim_right(ZoneNames.name[zone]);
  const std::size_t ls = s.size();
  const std::size_t lz = z.size();
  auto label = [&](std::size_t a, std::size_t b) {
    return std::string(s.substr(0, a)) + ":" + std::string(z.substr(0, b));
  };
  // Shortens as little as needed: first nothing, then the surface name, then the zone name, then
  // both. With limit 12 and caps 5 and 6, "north_wall" and "hall" make 14, but 5 + 4 = 9 fits and
  // gives "north:hall".
  auto pick = [&](std::size_t limit, std::size_t s_cap, std::size_t z_cap) {
    const std::size_t sc = std::min(ls, s_cap);
    const std::size_t zc = std::min(lz, z_cap);
    // The strict comparison leaves room for the colon, so the label is at most limit characters
    // long.
    if (ls + lz < limit) return label(ls, lz);
    if (sc + lz < limit) return label(sc, lz);
    if (ls + zc < limit) return label(ls, zc);
    return label(sc, zc);
  };
  label16 = cut(pick(12, 5, 6), 16);
  label20 = cut(pick(20, 9, 10), 20);
  label28 = cut(label(ls, lz), 28);
}

void ZARLIST(int count, std::span<const int> zones, char /*letter*/, std::string& text, int& length,
             int& status) {
  length = 0;
  const int n = std::min<int>(count, static_cast<int>(zones.size()));
  for (int i = 0; i < n; ++i) {
    length +=
        static_cast<int>(trimmed_length(ZoneNames.name[zones[static_cast<std::size_t>(i)]])) + 1;
  }
  constexpr int kLongLine = 248;
  // Long lists show zone numbers instead of names: 20 names of 12 characters count 20 * 13 = 260
  // and take this path.
  if (length > 235) {
    std::string list;
    int list_length = 0;
    int next = 0;
    ILIST(1, n, zones, 'C', list, kLongLine, list_length, next);
    text = cut(" Zones: " + std::string(trim_right(list)), kLongLine);
    return;
  }
  std::string line = " Zones: ";
  for (int i = 0; i < n; ++i) {
    line += pad(ZoneNames.name[zones[static_cast<std::size_t>(i)]], 12) + " ";
  }
  // Names are padded to 12 plus a blank here, so the line grows by 13 per zone however short the
  // names are: 18 zones give 8 + 234 = 242, 19 give 255.
  if (line.size() > static_cast<std::size_t>(kLongLine)) {
    edisp(6, "ZARLIST: error writing zone names: " + cut(line, kLongLine));
    text = cut(line, kLongLine);
    status = 1;
    return;
  }
  int st = 0;
  SEPSTR(line, text, 'S', st);
}

void fdpwdtocfg(std::string_view text, std::string& folder, std::string& file, int folder_width,
                int file_width) {
  file.clear();
  const std::string_view t = trim_right(text);
  const std::size_t n = t.size();
  std::size_t found = 0;
  // The search for the last slash starts one character before the end, so the file part has at
  // least one character. For "/m/cfg/a.cfg" found becomes 7, giving "/m/cfg/" and "a.cfg".
  for (std::size_t i = n >= 1 ? n - 1 : 0; i >= 1; --i) {
    if (t[i - 1] == '/') {
      found = i;
      break;
    }
  }
  if (found == 0) {
    if (n > static_cast<std::size_t>(file_width)) {
      edisp(6, "fdpwdtocfg: error composing path or file from string.");
      edisp(6, t);
      // A file name that is too long leaves file empty and folder unchanged.
      return;
    }
    file = std::string(t);
    folder = "./";
    return;
  }
  const std::string_view file_part = t.substr(found);
  if (file_part.size() > static_cast<std::size_t>(file_width)) {
    edisp(6, "fdpwdtocfg: error composing path or file from string.");
    edisp(6, t);
    return;
  }
  file = std::string(file_part);
  folder = cut(t.substr(0, found), static_cast<std::size_t>(folder_width));
  const std::size_t l0 = static_cast<std::size_t>(std::max(WorkingFolder.length, 0));
  // With "/m/cfg/" as folder, a working folder "/m/" (length 3) gives "cfg/", and "/m/cfg/" itself
  // (length 7) gives "!". Without a match the record keeps its former value.
  if (l0 >= 1 && folder.size() >= l0 && folder.substr(0, l0) == cut(WorkingFolder.folder, l0)) {
    if (l0 < found) {
      ConfigFolderFromWorking.folder = cut(folder.substr(l0), 72);
      ConfigFolderFromWorking.length =
          static_cast<int>(trimmed_length(ConfigFolderFromWorking.folder));
    } else if (l0 == found) {
      ConfigFolderFromWorking.folder = "!";
    }
  }
}

namespace {
constexpr int kLayerItemWidth = 32;
constexpr int kModelFileWidth = 144;
constexpr int kModelItemWidth = 70;
constexpr int kGraphicTerminal = 8;
}  // namespace

// Layer and node are written only after a valid answer; leaving by the exit line changes neither
// them nor status.
void LAYERNODEPICK(int zone, int surface, int& layer, int& node, int& status) {
  int help_lines = 0;
  gethelptext("tavn_misc", "ask_constr_node", help_lines);
  int k = 0;
  MLCINDEX(trim_right(SurfaceAttributes.construction(zone, surface)), k);
  if (k == 0) {
    edisp(TerminalChannels.output, "Error: probably no construction defined!");
    status = 1;
    return;
  }
  bool v11 = false;
  bool v12 = false;
  CLOSETO(MaterialsDbHeader.version, 1.1f, 0.001f, v11);
  CLOSETO(MaterialsDbHeader.version, 1.2f, 0.001f, v12);
  const bool materials_known = v11 || v12;

  const std::string dashes = "  " + std::string(28, '-') + "  ";
  std::vector<std::string> items;
  items.push_back("a surface name: " + pad(SurfaceAttributes.name(zone, surface), 12));
  items.push_back("c constr name: " + cut(MlcDbTexts.name[k], 16));
  items.push_back(dashes);
  // The clamp keeps the loop, and with it the menu, inside the layer store whatever count the
  // database holds.
  const int layers = std::clamp(MlcDbData.layers[k], 0, kMaxMlcLayers);
  for (int j = 1; j <= layers; ++j) {
    const int material = MlcLayerMaterial.position(k, j);
    std::string text;
    if (material == 0) {
      text = "air";
    } else if (!materials_known || material < 0 || material > kMaxMaterials) {
      text = "unknown";
      if (!materials_known) {
        USRMSG("Materials are incomplete or not yet scanned.",
               "Please check your model materials file.", "W");
      }
    } else {
      text = cut(MaterialsDbTexts.name[material], 20);
    }
    // Each layer line carries a key letter after those of the header lines,
    // so that the user can pick it.
    std::string key = " ";
    int key_status = 0;
    EMKEY(j + 3, key, key_status);
    items.push_back(key + " Layer: " + fmt_I(j, 2) + " " + pad(text, 20));
  }
  items.push_back(dashes);
  items.push_back("? help");
  items.push_back("- exit menu");
  for (std::string& item : items) item = pad(item, kLayerItemWidth);
  const int count = static_cast<int>(items.size());

  int pick = -3;
  for (;;) {
    EMENU("Surface layers & nodes", items, count, pick);
    if (pick == count) return;
    if (pick == count - 1) {
      int ier = 0;
      EHELPD("Special material", help_lines, "-", 0, 0, ier);
      pick = -2;
      continue;
    }
    // Three lines stand before the layers, so the fourth menu line is layer 1.
    const int j = pick - 3;
    if (j >= 1 && j <= layers) {
      int value = 2 * j;
      int ier = 0;
      // A layer has three nodes and shares its outer ones with its neighbours: layer 1 covers 1 to
      // 3, layer 2 covers 3 to 5. The middle node, 2 * j, is proposed.
      EASKI(value, " Position material at ", " which node ? ", 2 * j - 1, "W", 2 * j + 1, "W",
            2 * j, "spm node", ier, help_lines);
      if (ier != 0) {
        status = 1;
        return;
      }
      layer = j;
      node = value;
      return;
    }
    // The header lines and dashes are no choice, so the menu is shown again.
    pick = -1;
  }
}

// Sets status to 0 with the full path, -2 when the folder has no models, -1 when nothing valid was
// picked and 1 when the path is too long.
void MODELPICK(std::string_view folder, std::string& file_name, int& status) {
  int help_lines = 0;
  gethelptext("tavn_misc", "cfg_discover", help_lines);
  const bool text_mode = TerminalMode.mode != kGraphicTerminal;
  const std::string heading = "models in folder " + pad(cut(folder, 84), 84);
  if (text_mode) edisp(TerminalChannels.output, heading);

  int found = 0;
  getfileslist(trim_right(folder), "cfg", found);
  if (text_mode) SHOWFILELIST(" ", "p");
  const int count = std::min(BrowseList.count, kBrowseListSize);
  if (count <= 0) {
    file_name = "UNKNOWN";
    status = -2;
    return;
  }
  std::vector<std::string> items;
  std::vector<std::string> full;
  std::size_t width = 15;
  for (int i = 1; i <= count; ++i) {
    const std::string& name = BrowseList.name[i];
    const std::string item =
        trimmed_length(name) <= 1 ? std::string("  ") : cut(trim_right(name), kModelItemWidth);
    width = std::max(width, item.size());
    items.push_back(item);
    full.push_back(cut(name, kBrowseNameWidth));
  }
  width = std::min<std::size_t>(width, kModelItemWidth);
  // The position picked in items is used as an index into full, so both lists need the same order.
  SORTSTR(items, count);
  SORTSTR(full, count);

  int picks = 1;
  std::vector<int> picked(static_cast<std::size_t>(count), 0);
  int ier = 0;
  EPICKS(picks, picked, heading, " ", static_cast<int>(width), count, items, "Available models",
         ier, help_lines);
  if (picks != 1 || picked[0] < 1 || picked[0] > count) {
    file_name = "UNKNOWN";
    status = -1;
    return;
  }
  const std::string name(trim_right(full[static_cast<std::size_t>(picked[0] - 1)]));
  const std::string working =
      cut(WorkingFolder.folder, static_cast<std::size_t>(std::max(WorkingFolder.length, 0)));
  std::string path;
  if (working.empty()) {
    // No working folder is known: the file is given with the folder it was
    // listed in, so that the path names the file that was picked.
    path = std::string(trim_right(folder)) + "/" + name;
  } else if (ConfigFolderFromWorking.folder.starts_with("!")) {
    // The "!" mark is tested before the length is used, because fdpwdtocfg sets no length along
    // with it.
    path = working + "/" + name;
  } else {
    path = working + "/" +
           cut(ConfigFolderFromWorking.folder,
               static_cast<std::size_t>(std::max(ConfigFolderFromWorking.length, 0))) +
           "/" + name;
  }
  if (path.size() > static_cast<std::size_t>(kModelFileWidth)) {
    file_name = cut(path, kModelFileWidth);
    LUSRMSG("String write error in sfile", file_name, "W");
    status = 1;
    return;
  }
  file_name = path;
  status = 0;
}

}  // namespace halv
