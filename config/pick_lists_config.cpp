/*
 * Lets the user pick zones or surfaces from paged text menus, singly or several at a time, and
 * returns the choice through reference arguments. The pickers share one scheme: load the help, set
 * the row counts in the shared MenuPaging store, then loop, rebuilding the current page from the
 * model stores, showing it and acting on the row number answered. Control rows are recognised by
 * their distance from the last list row or the last row of the menu, so the order of adding rows
 * and the tests on the answer must change together.
 */
#include "config/pick_lists_config.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "common/arrays.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/hooks.h"
#include "common/messages.h"
#include "common/model_limits.h"
#include "common/run_stores.h"
#include "common/store_reset.h"
#include "dialogue/ask_choice.h"
#include "dialogue/ask_number.h"
#include "dialogue/ask_text.h"
#include "dialogue/help_texts.h"
#include "dialogue/menus.h"
#include "dialogue/pick_lists.h"
#include "geometry/hooks.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "model/operations_stores.h"
#include "operations/operations_reader.h"

namespace halv {

// A non-zero flag makes ZONEGEOPICK leave out its add/delete/copy, update and non-linear rows,
// whatever mode it is called with.
BrowseOnlyFlagType BrowseOnlyFlag;

namespace {

const StoreReset reset_browse_only{[] { BrowseOnlyFlag = {}; }};

constexpr const char* kHelpKey = "tavn_misc";
// The message in SURFSPICK spells this limit out as "Only 8 surfaces", so the two have to be
// changed together.
constexpr int kMaxPickedSurfaces = 8;
constexpr std::size_t kPickTitleWidth = 29;
// Room for a one-character key, a blank, the 12-character name and a status of 13, as in "
// (definedv2+)": 1 + 1 + 12 + 13 = 27. A longer status text would be cut.
constexpr std::size_t kZonesListWidth = 27;

// EMENU's answer index: a first display, a redraw, or the prompt alone.
constexpr int kFirstDisplay = -3;
constexpr int kRedraw = -2;
constexpr int kPromptAgain = -1;

// Looked up at each call, so a change of the output channel takes effect at once.
int out() { return TerminalChannels.output; }

std::string key_of(int index) {
  std::string key;
  int status = 0;
  EMKEY(index, key, status);
  return key;
}

// s cut or padded to n characters; nothing for n of 0 or less.
std::string field(std::string_view s, int n) {
  return n > 0 ? pad(s, static_cast<std::size_t>(n)) : std::string();
}

// Returned as a signed int because the line builders subtract lengths; an unsigned result would
// wrap where a difference such as 13 - ln falls below zero.
int len(std::string_view s) { return static_cast<int>(trimmed_length(s)); }

// Returns only the number of lines; the text itself stays with the help routines.
int load_help(std::string_view topic) {
  int lines = 0;
  gethelptext(kHelpKey, topic, lines);
  return lines;
}

// Takes no topic: it shows the help text loaded last, so load_help must have run for the right
// topic, and lines must be the count it returned.
void show_help(std::string_view heading, int lines) {
  int st = 0;
  EHELPD(heading, lines, "-", 0, 0, st);
}

// The counts must match the rows the picker really adds: header rows above the list, control rows
// below it, and the length of the whole list, not of one page. MENUPAGE works from these fields,
// so they are filled in before the call.
void set_up_paging(int header, int control, int length) {
  MenuPaging.header_items = header;
  MenuPaging.control_items = control;
  MenuPaging.list_length = length;
  int action = 1;
  MENUPAGE(action);
}

void turn_page() {
  // On a list of one page the paging row is just an underscore line, and picking it changes
  // nothing.
  if (MenuPaging.more_pages == 0) return;
  int action = 20;
  MENUPAGE(action);
}

// List entries on the current page: both ends included when `overlap`, so
// one more than the page size and consecutive pages share an entry.
bool on_page(int i, bool overlap) {
  // With first_item 1 and 10 items per page, the overlapping form gives entries 1 to 11 and the
  // other form 1 to 10.
  const int first = MenuPaging.first_item;
  const int last = first + MenuPaging.items_per_page;
  return i >= first && (overlap ? i <= last : i < last);
}

// Turns a menu row into the entry's number in the whole list. MENUPICK is given the total row
// count and the row, but not the page, so MenuPaging must still describe the page the user
// answered from.
int picked_entry(int count, int pick) {
  int index = 0;
  int in_list = 0;
  MENUPICK(count, pick, index, in_list);
  return index;
}

std::string pages_text(int width) {
  return fmt_I(MenuPaging.current_page, width) + (width == 2 ? " of " : " -- of:") +
         fmt_I(MenuPaging.page_count, width);
}

// The underscore line of the zone lists: two blanks, 20 underscores, two
// blanks.
std::string zone_rule() { return "  " + std::string(20, '_') + "  "; }

void clear_prompts() { USRMSG(" ", " ", "-"); }

bool zone_in_model(int zone) { return zone >= 1 && zone <= ModelSize.zones; }

void zone_out_of_range() { USRMSG(" ", " Zone number out of range!", "W"); }

// What the surface faces, its use tags and so on, as shown in the lists.
struct SurfaceTexts {
  std::string name, construction, facing, use_1, use_2;
};

SurfaceTexts surface_texts(int zone, int s) {
  const SurfaceAttributesType& a = SurfaceAttributes;
  return {a.name(zone, s), a.construction(zone, s), a.boundary(zone, s), a.use_1(zone, s),
          a.use_2(zone, s)};
}

// An index of 0 or less means the surface has no entry in the connections, so its attributes are
// not looked up for the list.
bool unresolved(int zone, int s) { return SurfaceConnectionIndex.index(zone, s) <= 0; }

std::string narrow_surface_line(const std::string& key, const SurfaceTexts& t) {
  const int ln = len(t.name);
  int lc = len(t.construction);
  // Name and construction share 28 characters. With a name of 12, a construction of 18 (sum 30)
  // loses 3 and shows 15, while one of 20 (sum 32) is cut to 16.
  if (ln + lc > 28) lc = ln + lc < 32 ? std::max(lc - 3, 0) : 16;
  return key + " " + field(t.name, ln) + " " + field(t.construction, lc);
}

std::string facing_surface_line(const std::string& key, const SurfaceTexts& t) {
  // The minimum widths keep short names and constructions roughly in column under the header.
  const int ln = std::max(len(t.name), 8);
  const int lc = std::max(len(t.construction), 10);
  const int lc20 = std::min(lc, 20);
  const int lf = len(t.facing);
  // Tries the full construction, then 20 characters, then 17. With a name of 10, a construction of
  // 24 and a facing text of 6, the sum 40 is too long, but 10 + 20 + 6 = 36 is below 38, so 20 are
  // shown.
  const int shown = ln + lc + lf < 38 ? lc : (ln + lc20 + lf < 38 ? lc20 : 17);
  return key + " " + field(t.name, ln) + "  " + field(t.construction, shown) + "  " +
         field(t.facing, lf);
}

std::string use_surface_line(const std::string& key, const SurfaceTexts& t) {
  const int ln = std::max(len(t.name), 8);
  const int lc = std::max(len(t.construction), 10);
  const int lc20 = std::min(lc, 20);
  const int lf = len(t.facing);
  const int lu1 = len(t.use_1);
  const int lu2 = len(t.use_2);
  const int lu2s = std::min(lu2, 6);
  // The second use is given up before the construction is shortened. With s = 38 and a second use
  // of 10 characters, 48 is too long but 38 + 6 = 44 fits, so six are shown. With s = 42 even six
  // make 48, so the second use is dropped and the construction stays whole. Only from s = 48 on is
  // the construction cut to 20 or 17.
  const int s = ln + lc + lf + lu1;
  int shown = lc;
  int use2 = -1;  // -1: use 2 left out
  if (s + lu2 < 46) {
    use2 = lu2;
  } else if (s + lu2s < 46) {
    use2 = lu2s;
  } else if (s >= 48) {
    shown = ln + lc20 + lf + lu1 < 48 ? lc20 : 17;
  }
  std::string line = key + " " + field(t.name, ln) + "  " + field(t.construction, shown) + "  " +
                     field(t.facing, lf) + "   " + field(t.use_1, lu1);
  // Tests for the -1 mark and not for zero: an empty second use that fits still adds its
  // separating blank.
  if (use2 >= 0) line += " " + field(t.use_2, use2);
  return line;
}

// Places words at their columns (from 1) of a blank line of `width`.
std::string header_line(std::size_t width,
                        std::initializer_list<std::pair<std::size_t, const char*>> words) {
  std::string line(width, ' ');
  for (const auto& [column, word] : words) {
    const std::string_view w(word);
    // Letters that would fall beyond the width are dropped, so the line keeps its length.
    for (std::size_t i = 0; i < w.size() && column - 1 + i < width; ++i)
      line[column - 1 + i] = w[i];
  }
  return line;
}

// File status texts of the zone lists.
std::string file_status(std::string_view file, bool ascii_variant) {
  if (cut(file, 7) == "UNKNOWN") return " (undefined)";
  bool exists = false;
  FEXISTS(file, exists);
  if (exists) return " (defined)";
  if (ascii_variant) {
    bool ascii = false;
    // The ASCII variant has the same name with an "a" appended. Trailing blanks are removed first,
    // or the letter would land after the padding.
    FEXISTS(std::string(trim_right(file)) + "a", ascii);
    if (ascii) return " (ASCII only)";
  }
  return " (not found)";
}

// The version of a zone's operations file, read for the list (which leaves
// the operations stores holding that zone).
std::string operations_status(int zone, bool multi) {
  const std::string& file = ZoneFileNames.operations[zone];
  if (cut(file, 7) == "UNKNOWN") return " (undefined)";
  bool exists = false;
  FEXISTS(file, exists);
  if (!exists) return " (not found)";
  // The unit is released by FREEUNIT before EROPER reads the file on it. Neither error code is
  // examined: the status comes from the version store alone. As the menus rebuild their rows on
  // every pass, the files of the zones on the page are read again at each redraw.
  const int unit = BaseFileUnit.unit + 1;
  int ier = 0;
  FREEUNIT(unit, ier);
  EROPER(0, TerminalChannels.output, unit, zone, ier);
  // The version is known only once EROPER has read the file, so this line cannot move above the
  // call.
  const int version = ZoneOperationsVersion.version[zone];
  if (version == kOperationsOldest) {
    edisp(TerminalChannels.output,
          "Operations for " + pad(ZoneNames.name[zone], 12) + "needs update (periods unsorted).");
    return " (older)";
  }
  if (!multi) return " (defined)";
  if (version == kOperations10) return " (defined v1)";
  if (version == kOperations20) return " (defined v2)";
  return " (definedv2+)";
}

// The status shown behind a zone's name for the mode letter.
std::string zone_file_status(int zone, char mode, bool multi) {
  // The same letter can show different things: obstructions ('b') get a status only in the
  // multiple pick, the ASCII variant of a shading file is looked for only in the single pick, and
  // operations versions are told apart only in the multiple pick. An unlisted letter shows the
  // bare zone name.
  const ZoneFileNamesType& f = ZoneFileNames;
  switch (mode) {
    case 'b':
      return multi ? file_status(f.obstructions[zone], false) : "";
    case 'c':
      return file_status(f.constructions[zone], false);
    case 'd':
      return file_status(ZoneOptionalFiles.cfd[zone], false);
    case 'g':
      return file_status(f.gain_control[zone], false);
    case 'h':
      return file_status(f.convection[zone], false);
    case 'o':
      return operations_status(zone, multi);
    case 's':
      return file_status(f.shading[zone], !multi);
    case 'v':
      return file_status(f.view_factors[zone], false);
    default:
      return "";
  }
}

std::string zone_item(int zone, std::size_t width, std::string status_text) {
  return pad(key_of(zone) + " " + pad(ZoneNames.name[zone], 12) + status_text, width);
}

// The items of one menu pass, each padded to the list's width.
class MenuItems {
 public:
  explicit MenuItems(std::size_t width) : width_(width) {}
  void add(std::string_view text) { items_.push_back(pad(text, width_)); }
  int count() const { return static_cast<int>(items_.size()); }
  // Rows count from 1 here, as in the answers of EMENU, so an answer can be used as the index
  // directly.
  const std::string& operator[](int i) const { return items_[static_cast<std::size_t>(i - 1)]; }
  // The answer goes in as one of the display codes above and comes back as a row number. The
  // callers set it to a display code again before the next pass, so that an old row number is not
  // taken for one.
  int show(std::string_view title, int& answer) const {
    EMENU(title, items_, count(), answer);
    return answer;
  }

 private:
  std::size_t width_;
  std::vector<std::string> items_;
};

}  // namespace

// Returns one surface number, 0 on exit, or -2 for the "attribute many" row of modes 'M' and 'V'.
// Mode '-' gives the narrow list without facing, 'U' and 'V' add the use columns. A zone outside
// the model gives status 1 and leaves surface unchanged.
void SURFPICK(int zone, int& surface, char mode, std::string_view prompt1, std::string_view prompt2,
              int& status) {
  status = 0;
  if (!zone_in_model(zone)) {
    zone_out_of_range();
    status = 1;
    return;
  }
  const int help = load_help("ask_surface");
  const bool narrow = mode == '-';
  const bool uses = mode == 'U' || mode == 'V';
  const bool many = mode == 'M' || mode == 'V';
  const std::size_t width = narrow ? 32 : (uses ? 56 : 44);
  const std::string name(trim_right(ZoneNames.name[zone]));
  const std::string title =
      cut((narrow ? " Surfaces in " : "  Surfaces in ") + name, kPickTitleWidth);
  std::string header;
  if (narrow) {
    header = header_line(width, {{3, "Name"}, {16, "Composition"}});
  } else if (uses) {
    header = header_line(width, {{3, "Name"}, {16, "Composition"}, {32, "Facing"}, {45, "USE"}});
  } else {
    header = header_line(width, {{3, "Name"}, {16, "Composition"}, {30, "Facing"}});
  }
  const int surfaces = ZoneGeometryCounts.surfaces[zone];
  // One header row, and four control rows: paging, attribute many, help and exit. The second is
  // added as a blank row when it does not apply, so that the count holds in all modes.
  set_up_paging(1, 4, surfaces);
  const int rule = narrow ? 17 : (uses ? 29 : 25);
  int answer = kFirstDisplay;
  for (;;) {
    MenuItems items(width);
    items.add(header);
    for (int i = 1; i <= surfaces; ++i) {
      if (!on_page(i, true)) continue;
      const std::string key = key_of(i);
      if (unresolved(zone, i)) {
        // An unresolved surface still takes a row. Leaving it out would shift the rows after it,
        // and picked_entry would return the wrong surface for them.
        items.add(key + " unresolved surface...");
        continue;
      }
      const SurfaceTexts t = surface_texts(zone, i);
      items.add(cut(narrow ? narrow_surface_line(key, t)
                           : (uses ? use_surface_line(key, t) : facing_surface_line(key, t)),
                    width));
    }
    // The last list row, header included; the four control rows are n + 1 to n + 4.
    const int n = items.count();
    items.add(MenuPaging.more_pages == 0 ? "  " + std::string(static_cast<std::size_t>(rule), '_')
                                         : "0 page --- part: " + pages_text(2));
    items.add(many ? "* attribute many" : "");
    items.add("? help");
    items.add("- exit menu");
    USRMSG(prompt1, prompt2, "-");
    items.show(title, answer);
    // Row 1 is the header, so picking it only brings the prompt back, as do answers of 0 or less.
    if (answer <= 1) {
      answer = kPromptAgain;
    } else if (answer == n + 4) {
      surface = 0;
      for (int i = 1; i <= surfaces; ++i) {
        // Leaving the menu also runs the BASESIMP hook if a surface of the zone faces such a
        // boundary: once for the zone, at the first one found, with the hook's status passed on to
        // the caller.
        if (cut(SurfaceAttributes.boundary(zone, i), 8) == "BASESIMP") {
          int z = zone;
          BSMHOOK(z, status);
          break;
        }
      }
      return;
    } else if (answer == n + 3) {
      show_help("zone geom file section", help);
      answer = kRedraw;
    } else if (answer == n + 2) {
      if (many) {
        surface = -2;
        clear_prompts();
        return;
      }
      answer = kPromptAgain;
    } else if (answer == n + 1) {
      turn_page();
      answer = kRedraw;
    } else if (answer <= n) {
      surface = picked_entry(n + 4, answer);
      clear_prompts();
      return;
    } else {
      status = 0;
      answer = kFirstDisplay;
    }
  }
}

// The answer is coded in zone. For entry 3, a plain pick gives 3, a copy 103 and a deletion -13.
// One more than the zone count means add, 301 copy zones or a group, 99 update all zones, -2
// non-linear properties and 0 nothing picked. With no configuration defined, it asks for a zone
// number and a geometry file name instead of showing a list.
void ZONEGEOPICK(std::string_view prompt, int config_defined, int& zone, char mode, int width,
                 int& status) {
  const int help = load_help("ask_for_geometry");
  // The cast matters: toupper is undefined for a negative char. After this, upper and lower case
  // modes act alike.
  const char m = static_cast<char>(std::toupper(static_cast<unsigned char>(mode)));
  bool delete_mode = false;
  bool copy_mode = false;
  if (config_defined == 0) {
    status = 0;
    zone = 1;
    int ier = 0;
    // A zone beyond the model's limit has no place in the stores: ask again.
    do {
      EASKI(zone, prompt, "Zone number?", 1, "F", kMaxZones, "W", 1, "zone number", ier, help);
      if (ier == -3) {
        zone = 0;
        return;
      }
    } while (zone > kMaxZones);
    std::string name;
    do {
      name.clear();
      EASKS(name, prompt, " Geometry file name?", kFileNameWidth, "new.geo", "geom name", ier,
            help);
    } while (is_blank(name));
    // The name goes straight into the model's store, trimmed and cut to the width of a file name;
    // zone carries its number back.
    ZoneFileNames.geometry[zone] = cut(trim(name), kFileNameWidth);
    return;
  }
  const bool browse = BrowseOnlyFlag.flag != 0;
  // Must equal the rows added below the list further down: three when browsing or in a plain pick,
  // four in mode 'M', five in mode 'T'.
  const int controls = browse ? 3 : (m == 'M' ? 4 : (m == 'T' ? 5 : 3));
  // A width of 0 or less becomes 1; a negative one would otherwise turn into a huge unsigned
  // value.
  const std::size_t w = static_cast<std::size_t>(std::max(width, 1));
  set_up_paging(0, controls, ModelSize.zones);
  const char* title =
      m == 'M' ? "Zone Geometry/Attribution" : (m == 'T' ? "Zone Constructions" : "Zones");
  int answer = kFirstDisplay;
  for (;;) {
    MenuItems items(w);
    for (int i = 1; i <= ModelSize.zones; ++i) {
      if (!on_page(i, false)) continue;
      items.add(cut(zone_item(i, w, m == 'T' ? zone_file_status(i, 'c', false) : ""), w));
    }
    const int n = items.count();
    items.add(MenuPaging.more_pages == 0 ? zone_rule() : "0 page: " + pages_text(1));
    if (browse) {
      items.add("? help");
      items.add("- exit menu");
    } else if (m == 'M') {
      items.add("* add/delete/copy");
      items.add("? help");
      items.add("- exit menu");
    } else if (m == 'T') {
      items.add("# update all zones");
      items.add("* non-linear properties");
      items.add("? help");
      items.add("- exit menu");
    } else {
      items.add("? help");
      items.add("- exit menu");
    }
    // The last row, exit. Help is c - 1 in all modes; what c - 2 and c - 3 mean depends on the
    // mode, which is why the tests below check it as well.
    const int c = items.count();
    USRMSG(prompt, "  ", "-");
    items.show(title, answer);
    if (answer <= 0) {
      answer = kPromptAgain;
    } else if (answer == c) {
      zone = 0;
      USRMSG("  ", "no zone selected", "-");
      return;
    } else if (answer == c - 1) {
      show_help("zone geom file section", help);
      answer = kFirstDisplay;
    } else if (answer <= n) {
      const int k = picked_entry(c, answer);
      zone = copy_mode ? 100 + k : (delete_mode ? -10 - k : k);
      return;
    } else if (answer == n + 1) {
      turn_page();
      answer = kRedraw;
    } else if (!browse && m == 'M' && answer == c - 2) {
      int pick = 0;
      EASKATOG(" ", "Options:", "add zone", "delete zone", "copy zone", "copy zones or group",
               "cancel", "", "", pick, help);
      answer = kRedraw;
      if (pick == 1) {
        zone = ModelSize.zones + 1;
        return;
      } else if (pick == 2) {
        // Deleting and copying need a zone too, so the same list is shown again and the flag
        // changes how the next pick is coded.
        delete_mode = true;
        edisp(out(), "Select zone to delete.");
      } else if (pick == 3) {
        copy_mode = true;
        edisp(out(), "Select zone to copy.");
      } else if (pick == 4) {
        zone = 301;
        return;
      }
    } else if (!browse && m == 'T' && answer == c - 2) {
      zone = -2;
      return;
    } else if (!browse && m == 'T' && answer == c - 3) {
      zone = 99;
      return;
    } else {
      status = 0;
      answer = kFirstDisplay;
    }
  }
}

// Gives back one zone, or 99 for the global tasks row, which modes 'o', 's' and 'v' add. On exit
// zone keeps the value the caller put in, except in mode '-', where the user is told to select one
// and the list is shown again.
void ZONEPICK(int& zone, int default_zone, std::string_view title, char mode,
              std::string_view prompt, int width, int& status) {
  status = 0;
  const int help = load_help("ask_zone_single");
  const bool global = mode == 'o' || mode == 's' || mode == 'v';
  const int controls = global ? 5 : 4;
  const bool has_default = zone_in_model(default_zone);
  const std::size_t w = static_cast<std::size_t>(std::max(width, 1));
  set_up_paging(0, controls, ModelSize.zones);
  int answer = kFirstDisplay;
  for (;;) {
    MenuItems items(w);
    for (int i = 1; i <= ModelSize.zones; ++i) {
      if (!on_page(i, true)) continue;
      items.add(cut(zone_item(i, w, zone_file_status(i, mode, false)), w));
    }
    const int n = items.count();
    items.add(MenuPaging.more_pages == 0 ? zone_rule() : "0 page part: " + pages_text(1));
    // Without a valid default the row stays, blank, so the rows below it keep their places and the
    // count of control rows holds.
    items.add(has_default ? "* default is " + pad(ZoneNames.name[default_zone], 12) : "");
    if (global) items.add("* global tasks");
    items.add("? help");
    items.add("- exit menu");
    const int c = items.count();
    items.show(title, answer);
    if (answer <= 0) {
      answer = kPromptAgain;
    } else if (answer == c) {
      if (mode != '-') return;
      USRMSG(prompt, "You must select one.", "W");
      status = 0;
      answer = kFirstDisplay;
    } else if (answer == c - 1) {
      show_help("zone geom file section", help);
      answer = kRedraw;
    } else if (answer == n + 2 && has_default) {
      zone = default_zone;
      return;
    } else if (global && answer == c - 2) {
      zone = 99;
      return;
    } else if (answer == n + 1) {
      turn_page();
      answer = kRedraw;
    } else if (answer <= n) {
      zone = picked_entry(c, answer);
      return;
    } else {
      status = 0;
      answer = kFirstDisplay;
    }
  }
}

// Zones are collected in the order picked, from the start of selected, with zeros behind them.
// Picking a zone again takes it out, and the list returns until the user exits. Choosing a group
// replaces what was picked so far.
void ZONESPICK(int& count, std::span<int> selected, std::string_view prompt, std::string_view title,
               char mode, int& status) {
  int help = load_help("ask_zone_multi");
  status = 0;
  count = 0;
  const int zones = ModelSize.zones;
  // The selection holds at most one entry per zone and what the caller gave.
  const int room = std::min(zones, static_cast<int>(selected.size()));
  auto entry = [&](int j) -> int& { return selected[static_cast<std::size_t>(j - 1)]; };
  for (int j = 1; j <= static_cast<int>(selected.size()); ++j) entry(j) = 0;
  const bool groups = ZoneGroups.count > 0;
  set_up_paging(0, groups ? 4 : 3, zones);
  int answer = kFirstDisplay;
  for (;;) {
    MenuItems items(kZonesListWidth);
    for (int i = 1; i <= zones; ++i) {
      if (!on_page(i, true)) continue;
      items.add(
          cut(zone_item(i, kZonesListWidth, zone_file_status(i, mode, true)), kZonesListWidth));
    }
    const int n = items.count();
    items.add(MenuPaging.more_pages == 0 ? zone_rule() : "0 page part: " + pages_text(1));
    if (groups) items.add("! via group-of-zones");
    items.add("? help");
    items.add("- exit menu");
    const int c = items.count();
    // Loaded again on each pass, with a topic that ends in the mode letter; mode 'b' keeps the
    // general text loaded on entry.
    if (mode != 'b') help = load_help(std::string("ask_zone_mod") + mode);
    USRMSG(prompt, "Select one or more...", "-");
    items.show(title, answer);
    if (answer <= 0) {
      answer = kPromptAgain;
    } else if (answer == c) {
      return;
    } else if (answer == c - 1) {
      show_help("zone files section", help);
      answer = kFirstDisplay;
    } else if (groups && answer == c - 2) {
      std::vector<std::string> names;
      const int group_count = std::min(ZoneGroups.count, kMaxZoneGroups);
      for (int g = 1; g <= group_count; ++g) names.push_back(ZoneGroups.name[g]);
      std::vector<int> picked(static_cast<std::size_t>(group_count), 0);
      int picks = 1;
      int st = 0;
      EPICKS(picks, picked, " ", "Available groups:", 16, group_count, names, "group list", st,
             help);
      // The picks made by hand are cleared before it is known whether a group was chosen, so
      // backing out of the group list also empties the selection.
      for (int j = 1; j <= room; ++j) entry(j) = 0;
      count = 0;
      if (picks >= 1 && picked[0] >= 1 && picked[0] <= group_count) {
        const int g = picked[0];
        const int members = std::min(ZoneGroups.members[g], kMaxGroupMembers);
        edisp(out(), "Includes " + fmt_I(members, 2) + "zones.");
        for (int k = 1; k <= members; ++k) {
          const int z = ZoneGroups.zone(g, k);
          // Group members that are no longer zones of the model are skipped, as are those beyond
          // the room in selected.
          if (!zone_in_model(z) || count >= room) continue;
          entry(++count) = z;
          edisp(out(), "including " + pad(ZoneNames.name[z], 12));
        }
        return;
      }
      answer = kFirstDisplay;
    } else if (answer == n + 1) {
      turn_page();
      answer = kRedraw;
    } else if (answer <= n) {
      const int k = picked_entry(c, answer);
      // Drops the key character from the row, leaving the name and status for the message.
      const std::string text(trim(items[answer].substr(1)));
      int at = 0;
      for (int j = 1; j <= count; ++j) {
        if (entry(j) == k) at = j;
      }
      if (count == 0 && room >= 1) {
        entry(++count) = k;
        edisp(out(), "added " + text);
      } else if (at > 0) {
        // Closes the gap so that the selection stays contiguous: with 2, 5, 7 picked, choosing 5
        // again leaves 2, 7, 0 and a count of 2.
        for (int j = at; j < count; ++j) entry(j) = entry(j + 1);
        entry(count) = 0;
        --count;
        edisp(out(), "removed " + text);
      } else if (count < room) {
        entry(++count) = k;
        edisp(out(), "added " + text);
      }
      answer = kFirstDisplay;
    } else {
      status = 0;
      answer = kFirstDisplay;
    }
  }
}

// Collects up to eight surfaces of one zone, marking those picked with "*", until the user exits.
// A zone outside the model gives status 1 and leaves count and selected as they were.
void SURFSPICK(int zone, int& count, std::span<int> selected, std::string_view prompt1,
               std::string_view prompt2, int& status) {
  const int help = load_help("ask_m_surface");
  status = 0;
  if (!zone_in_model(zone)) {
    zone_out_of_range();
    status = 1;
    return;
  }
  count = 0;
  const int room = std::min(kMaxPickedSurfaces, static_cast<int>(selected.size()));
  auto entry = [&](int j) -> int& { return selected[static_cast<std::size_t>(j - 1)]; };
  for (int j = 1; j <= static_cast<int>(selected.size()); ++j) entry(j) = 0;
  // Place of a surface in the selection, counted from 1, or 0 when it is not selected; used both
  // for the mark in the list and for the toggle.
  auto position = [&](int s) {
    for (int j = 1; j <= count; ++j) {
      if (entry(j) == s) return j;
    }
    return 0;
  };
  constexpr std::size_t width = 44;
  const std::string title =
      cut("  Surfaces in " + std::string(trim_right(ZoneNames.name[zone])), kPickTitleWidth);
  const std::string header = header_line(width, {{3, "Name"}, {16, "Composition"}, {30, "Facing"}});
  const int surfaces = ZoneGeometryCounts.surfaces[zone];
  set_up_paging(1, 3, surfaces);
  int answer = kFirstDisplay;
  for (;;) {
    MenuItems items(width);
    items.add(header);
    for (int i = 1; i <= surfaces; ++i) {
      if (!on_page(i, true)) continue;
      const std::string key = key_of(i);
      if (unresolved(zone, i)) {
        items.add(key + " unresolved surface...");
        continue;
      }
      const SurfaceTexts t = surface_texts(zone, i);
      const int ln = std::max(len(t.name), 8);
      const int lc = std::max(len(t.construction), 10);
      const int lf = len(t.facing);
      const bool picked = position(i) > 0;
      std::string line = key + "  " + field(t.name, ln) + "  ";
      if (lf + ln + lc < 36) {
        line += field(t.construction, lc) + "  " + field(t.facing, lf);
      } else {
        // When the texts do not fit, the construction gets 15 characters and the facing text what
        // the name leaves: with a name of 8, five, or three if the row also needs room for the
        // mark. From a name of 13 on nothing is left, and field returns an empty string for a
        // width of 0 or less.
        line += field(t.construction, 15) + "  " + field(t.facing, (picked ? 11 : 13) - ln);
      }
      if (picked) line += " *";
      items.add(cut(line, width));
    }
    const int n = items.count();
    items.add(MenuPaging.more_pages == 0 ? "  " + std::string(25, '_')
                                         : "0 page --- part: " + pages_text(2));
    items.add("? help");
    items.add("- exit menu");
    const int c = items.count();
    USRMSG(prompt1, prompt2, "-");
    items.show(title, answer);
    if (answer <= 1) {
      answer = kPromptAgain;
    } else if (answer == c) {
      clear_prompts();
      return;
    } else if (answer == c - 1) {
      show_help("zone geom mul surf section", help);
      answer = kRedraw;
    } else if (answer == c - 2) {
      turn_page();
      answer = kRedraw;
    } else if (answer <= n) {
      if (count >= room) {
        edisp(out(), "Only 8 surfaces can be acted upon.");
      } else {
        const int s = picked_entry(c, answer);
        const int at = position(s);
        if (at > 0) {
          for (int j = at; j < count; ++j) entry(j) = entry(j + 1);
          entry(count) = 0;
          --count;
        } else {
          entry(++count) = s;
          const SurfaceTexts t = surface_texts(zone, s);
          edisp(out(), "Selected: " + std::string(trim_right(t.name)) + "  " +
                           std::string(trim_right(t.construction)) + "  " +
                           std::string(trim_right(t.facing)) + " to act on.");
        }
      }
      answer = kRedraw;
    } else {
      status = 0;
      answer = kFirstDisplay;
    }
  }
}

}  // namespace halv
