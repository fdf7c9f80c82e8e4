/*
 * Lets the user mark entries of a list, or zones of the model, in a paged menu until the exit line
 * is picked. Each pass of the two public loops builds the lines of the current page, shows them,
 * and acts on the position of the line picked. Picks works directly on the caller's array and
 * count; since that count brings in the maximum, it is read before the first clear. Paging lives
 * in the shared MenuPaging, so pick_group, which runs EPICKS inside EPICKZ, saves and restores it
 * with MENUPUSH and MENUPOP.
 */
#include "dialogue/pick_lists.h"

#include <algorithm>
#include <vector>

#include "common/arrays.h"
#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/messages.h"
#include "common/run_stores.h"
#include "common/string_utils.h"
#include "dialogue/ask_number.h"
#include "dialogue/help_texts.h"
#include "dialogue/menus.h"
#include "dialogue/window_dialogue.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"

namespace halv {

namespace {

// Room for the key letter, a blank and an item of kMaxShownWidth characters: 2 + 72.
constexpr std::size_t kPickLineWidth = 74;
constexpr std::size_t kPickHeadingWidth = 54;  // the window menu's heading
constexpr std::size_t kZoneLineWidth = 23;
constexpr int kMaxShownWidth = 72;
constexpr std::size_t kZonesLineWidth = 124;

// Entry j (1-based) of the caller's picks array; one beyond its size is a
// fault, never an overrun.
int& slot(std::span<int> picked, int j) {
  if (j < 1 || j > static_cast<int>(picked.size())) {
    index_fault(j, 1, static_cast<long>(picked.size()));
  }
  return picked[static_cast<std::size_t>(j - 1)];
}

// The picks made so far: picked(1..picks) in the order made.
class Picks {
 public:
  // Keeps a view of the array and a reference to the count, so both must outlive this object and
  // every change is at once the caller's.
  Picks(std::span<int> picked, int& picks) : picked_(picked), picks_(picks) {}

  bool holds(int index) const { return position(index) > 0; }

  void add(int index) { slot(picked_, ++picks_) = index; }

  // Takes a pick back; the later picks move up one place.
  void take_back(int index) {
    // The entry must be among the picks, since position 0 would be a fault in slot. Taking 7 back
    // from 4, 7, 9 copies 9 to place 2 and zeroes place 3, which leaves 4, 9.
    for (int j = position(index); j < picks_; ++j) slot(picked_, j) = slot(picked_, j + 1);
    slot(picked_, picks_) = 0;
    --picks_;
  }

  // A first pick is always taken; a second pick of an entry takes it back;
  // another pick is added while fewer than maximum are picked. False when the
  // pick was ignored.
  bool toggle(int index, int maximum, bool& added) {
    added = !holds(index);
    if (picks_ == 0 || (added && picks_ < maximum)) {
      add(index);
    } else if (!added) {
      take_back(index);
    } else {
      return false;
    }
    return true;
  }

  // The array must have at least this many places or slot reports a fault. With 0 only the count
  // is reset and the old values stay, which suits a caller that adds from place 1 next.
  void clear(int entries) {
    picks_ = 0;
    for (int j = 1; j <= entries; ++j) slot(picked_, j) = 0;
  }

  // Replaces the picks by 1..entries in list order, whatever order they were made in.
  void all(int entries) {
    for (int j = 1; j <= entries; ++j) slot(picked_, j) = j;
    picks_ = entries;
  }

 private:
  // Searches only the first picks_ places, so values left beyond the count do not pass for picks.
  // Places start at 1, which frees 0 to mean not picked.
  int position(int index) const {
    for (int j = 1; j <= picks_; ++j) {
      if (slot(picked_, j) == index) return j;
    }
    return 0;
  }

  std::span<int> picked_;
  int& picks_;
};

// Letters repeat after 26: index 28 gives (28 - 1) % 26 = 1, the letter b. The status can be
// dropped because list indices start at 1.
std::string key_of(int index) {
  std::string key;
  int status = 0;
  EMKEY(index, key, status);
  return key;
}

// Sets up the paging of a list shown with control lines after its items.
void set_up_paging(int control_lines, int length) {
  // MENUPAGE with action 1 works out the page size from these three values, so they are set before
  // the call. It also goes back to the first item.
  MenuPaging.header_items = 0;
  MenuPaging.control_items = control_lines;
  MenuPaging.list_length = length;
  int action = 1;
  MENUPAGE(action);
}

int last_shown(int length) {
  return std::min(MenuPaging.first_item + MenuPaging.items_per_page, length);
}

void turn_page() {
  // Any value that is neither 1 nor negative asks MENUPAGE to turn the page; 1 would set the list
  // up anew and -n would jump to page n.
  int action = 20;
  MENUPAGE(action);
}

// The totals line of a pick list: "* All" (when the user may pick every
// item) or the limit on the number of picks.
std::string totals_line(int maximum, int count, int width, bool& all_offered) {
  all_offered = false;
  // For 12 items, a maximum of 12 offers all, 5 shows the limit, and 1 or 15 gives an empty text.
  // The caller adds the line even when it is empty, so the control lines keep their places.
  if (maximum == count) {
    all_offered = true;
    if (width <= 8) return "* All";
    if (width <= 18) return "* All items";
    return "* All items in list";
  }
  if (maximum < 2 || maximum > count - 1 || width <= 8) return "";
  const std::string limit = fmt_I(maximum, maximum > 99 ? 3 : 2);
  if (width <= 16) return " (Lmt:" + limit + ")";
  return " (Limit:" + limit + " items)";
}

std::string page_line(int width) {
  // With a single page the line is a plain rule; otherwise it starts with 0, the key that turns
  // the page.
  if (MenuPaging.more_pages == 0) return "  " + std::string(45, '_');
  const std::string page = fmt_I(MenuPaging.current_page, 2);
  const std::string pages = fmt_I(MenuPaging.page_count, 2);
  if (width <= 8) return "0 Page";
  if (width <= 16) return "0 Page: " + page + ":" + pages;
  if (width <= 28) return "0 Page part: " + page + " of " + pages;
  return "0 Page --- part: " + page + " of " + pages + " ---";
}

void ask_until_settled(int& value, std::string_view prompt1, std::string_view prompt2, int upper,
                       int deflt, std::string_view label) {
  int status = 0;
  do {
    EASKI(value, prompt1, prompt2, 1, "F", upper, "F", deflt, label, status, 0);
  } while (status != 0);
}

// Picks by index numbers typed one by one. At most as many as the maximum
// and as the caller's picks array holds.
void pick_by_index(Picks& chosen, std::span<int> picked, int maximum, int count) {
  // The clamp needs an array of at least one place; EPICKS has already cleared one place for each
  // item by then.
  const int upper = std::clamp(maximum, 1, static_cast<int>(picked.size()));
  int wanted = 1;
  ask_until_settled(wanted, " ", " No of items to pick?", upper, 1, "script no of items");
  chosen.clear(0);
  for (int j = 1; j <= wanted; ++j) {
    // Proposes the running number, so accepting each default picks items 1, 2, 3 and so on.
    int index = j;
    ask_until_settled(index, " Index (number) of item " + fmt_I(j, 2), " ", count, j, "script itm");
    chosen.add(index);
  }
  USRMSG(" ", " ", "-");
}

std::string zone_name(int zone) { return pad(ZoneNames.name[zone], kNameWidth); }

// Picks the members of a zone group; false when no group was picked.
bool pick_group(Picks& chosen, int help_lines, int zones) {
  const int groups = ZoneGroups.count;
  std::vector<std::string> lines;
  for (int g = 1; g <= groups; ++g) {
    lines.push_back(cut(std::string(trim_right(ZoneGroups.name[g])) + " (" +
                            fmt_I(ZoneGroups.members[g], 2) + "zn)",
                        kZoneLineWidth));
  }
  // EPICKS clears one place for each group, so the array is as long as the group list, although
  // only one group can be picked.
  std::vector<int> group_picked(static_cast<std::size_t>(std::max(groups, 1)), 0);
  int group_picks = 1;
  int status = 0;
  // The nested EPICKS sets up its own paging in MenuPaging; without the push and pop the zone list
  // would come back with the page and control count of the group list.
  MENUPUSH();
  EPICKS(group_picks, group_picked, " ", "Available groups:", static_cast<int>(kZoneLineWidth),
         groups, lines, "group list", status, help_lines);
  MENUPOP();
  // Leaving the group list without a pick also drops the zones picked before it was opened.
  if (group_picks < 1) {
    chosen.clear(zones);
    return false;
  }
  const int g = group_picked[0];
  const int out = TerminalChannels.output;
  const int members = ZoneGroups.members[g];
  edisp(out,
        std::string(trim_right(ZoneGroups.name[g])) + " includes " + fmt_I(members, 2) + " zones:");
  // The members replace the zones picked so far; they are not added to them.
  chosen.clear(0);
  std::string names = " Zones: ";
  for (int m = 1; m <= members; ++m) {
    const int zone = ZoneGroups.zone(g, m);
    chosen.add(zone);
    edisp(out, " including " + zone_name(zone));
    names += zone_name(zone) + " ";
  }
  // The zones have already been listed one by one, so a summary too long for one line is simply
  // left out.
  if (names.size() <= kZonesLineWidth) {
    std::string line;
    int status_unused = 0;
    SEPSTR(names, line, 'S', status_unused);
    edisp(out, line);
  }
  return true;
}

}  // namespace

void EPICKS(int& picks, std::span<int> picked, std::string_view prompt1, std::string_view prompt2,
            int width, int count, std::span<const std::string> items, std::string_view title,
            int& status, int help_lines) {
  status = 0;
  // Returns before anything is cleared, so picks and picked keep the caller's values.
  if (count < 1) {
    USRMSG(title, "Number of menu items too small.", "W");
    status = 1;
    return;
  }
  // Checked once here, because the loop below reads items without a bounds check of its own.
  if (count > static_cast<int>(items.size())) {
    index_fault(count, 1, static_cast<long>(items.size()));
  }
  USRMSG(prompt1, prompt2, "-");
  // The five control lines are totals, page, index select, help and exit; the number must match
  // the lines added in the loop.
  set_up_paging(5, count);
  // On entry picks is the most that may be picked, on return the number picked. It must be copied
  // before clear, which sets the same variable to 0.
  const int maximum = picks;
  Picks chosen(picked, picks);
  chosen.clear(count);
  width = std::min(width, kMaxShownWidth);
  const std::size_t item_width = static_cast<std::size_t>(std::max(width, 0));
  // In text mode each line is cut to the item width and four characters.
  const std::size_t shown_width = width > 69 ? kPickLineWidth : item_width + 4;
  // The window's menu is headed by the title and has no index pick; it hands
  // back where a press outside it was, and gets that again next time.
  const bool window = in_window();
  const std::string heading = " " + cut(title, std::min(item_width, trimmed_length(title)));
  static int click_x = 0;
  static int click_y = 0;
  int choice = -3;
  for (;;) {
    std::vector<std::string> lines;
    for (int i = MenuPaging.first_item; i <= last_shown(count); ++i) {
      std::string line =
          key_of(i) + " " + columns(items[static_cast<std::size_t>(i - 1)], 1, item_width);
      // The key and blank in front take two characters and this mark two more, hence the four
      // added to the item width for display.
      if (chosen.holds(i)) line += " *";
      lines.push_back(cut(line, kPickLineWidth));
    }
    const int shown = static_cast<int>(lines.size());
    // The spacer goes in before the control lines, which are found by counting back from n, so
    // their tests hold with or without it.
    const bool spacer = MenuPaging.more_pages != 0 && maximum > 1;
    if (spacer) lines.emplace_back();
    bool all_offered = false;
    lines.push_back(totals_line(maximum, count, width, all_offered));
    lines.push_back(page_line(width));
    lines.emplace_back(window ? "" : "< index select");
    lines.emplace_back("? help");
    lines.emplace_back("- exit menu");
    const int n = static_cast<int>(lines.size());

    if (window) {
      MENUPICKX(cut(heading, kPickHeadingWidth), lines, n, 0, 0, width + 4, click_x, click_y,
                choice);
    } else {
      for (std::string& line : lines) line = cut(line, shown_width);
      EMENU(":", lines, n, choice);
    }
    const int p = choice;
    // Only the window's menu can come back without an item, for instance after a press outside it;
    // in text mode EMENU asks until a key matches.
    if (p <= 0) {
      choice = -1;
      continue;
    }
    if (p == n) return;
    // In the window this line is blank, so picking it just shows the menu again. In text mode the
    // typed numbers replace all earlier picks and end the dialogue.
    if (p == n - 2) {
      if (window) {
        choice = -3;
        continue;
      }
      pick_by_index(chosen, picked, maximum, count);
      return;
    }
    // A value below -1 makes EMENU list the items again, so the user sees the new marks or the new
    // page.
    choice = -2;
    if (p == n - 1) {
      if (help_lines >= 1 && help_lines <= kHelpLines) {
        EHELPD("user pick string", help_lines, "-", 0, 0, status);
      } else if (help_lines == 0) {
        HelpBuffer.line[1] =
            cut("No help available for " + std::string(trim_right(title)), kHelpLineWidth);
        EHELPD("user pick string", 1, "-", 0, 0, status);
      }
    } else if (p == n - 3) {
      if (MenuPaging.more_pages != 0) turn_page();
    } else if (p == n - 4) {
      // The loop goes on after this, so single items can still be taken back; EPICKZ returns at
      // once instead.
      if (all_offered) chosen.all(count);
    } else if (p <= shown) {
      // The test against shown keeps the spacer out: with 10 items and a spacer n is 16, and
      // MENUPICK alone would accept picks up to 16 - 5 = 11. On a page starting at item 21, pick 3
      // becomes index 3 + 21 - 1 = 23.
      int index = 0;
      int in_list = 0;
      MENUPICK(n, p, index, in_list);
      bool added = false;
      chosen.toggle(index, maximum, added);
    }
  }
}

void EPICKZ(int& picks, std::span<int> picked, std::string_view prompt, std::string_view title,
            std::string_view /*mode*/, int& status) {
  const int out = TerminalChannels.output;
  const int zones = ModelSize.zones;
  const bool grouped = ZoneGroups.count > 0;
  status = 0;
  const int maximum = picks;
  Picks chosen(picked, picks);
  chosen.clear(zones);
  int help_lines = 0;
  gethelptext("lib", "askmultizone", help_lines);
  // Page, all, help and exit make four control lines and the group line a fifth. MENUPICK uses
  // this number to tell zone lines from control lines.
  set_up_paging(grouped ? 5 : 4, zones);
  int choice = -3;
  for (;;) {
    std::vector<std::string> lines;
    for (int z = MenuPaging.first_item; z <= last_shown(zones); ++z) {
      std::string line = key_of(z) + " " + zone_name(z);
      if (chosen.holds(z)) line += " *";
      lines.push_back(cut(line, kZoneLineWidth));
    }
    if (MenuPaging.more_pages == 0) {
      lines.push_back("  " + std::string(18, '_'));
    } else {
      lines.push_back("0 page part: " + fmt_I(MenuPaging.current_page, 1) +
                      " -- of:" + fmt_I(MenuPaging.page_count, 1));
    }
    // Positions are noted as the lines go in, because the group line is optional. With 12 zones on
    // one page and groups present, page is 13, all 14, group 15, help 16 and exit 17.
    const int page_at = static_cast<int>(lines.size());
    lines.push_back(maximum == zones ? "* All" : "");
    const int all_at = static_cast<int>(lines.size());
    if (grouped) lines.emplace_back("! via group-of-zones");
    const int group_at = grouped ? static_cast<int>(lines.size()) : 0;
    lines.emplace_back("? help");
    lines.emplace_back("- exit menu");
    const int n = static_cast<int>(lines.size());

    USRMSG(prompt, " select one or more...", "-");
    EMENU(title, lines, n, choice);
    const int p = choice;
    if (p == n) {
      return;
    } else if (p == n - 1) {
      EHELPD("zone files section", help_lines, "-", 0, 0, status);
      choice = -3;
    } else if (p == all_at) {
      chosen.all(zones);
      edisp(out, "All zones selected");
      return;
    } else if (p == group_at) {
      // A picked group settles the whole answer; otherwise the zone list is shown again with no
      // zone marked.
      if (pick_group(chosen, help_lines, zones)) return;
      choice = -3;
    } else if (p == page_at) {
      if (MenuPaging.more_pages != 0) turn_page();
      choice = -2;
    } else {
      // A zone line: the feedback names the zone as the line showed it; the
      // menu then only asks again.
      int zone = 0;
      int in_list = 0;
      MENUPICK(n, p, zone, in_list);
      const std::string& line = lines[static_cast<std::size_t>(p - 1)];
      bool added = false;
      if (chosen.toggle(zone, zones, added)) {
        // Starting at column 2 leaves out the key letter. The line was built before the toggle, so
        // a removed zone is still reported with its mark.
        edisp(out, std::string(added ? " added " : " removed ") + columns(line, 2, line.size()));
      } else {
        choice = -3;
      }
    }
  }
}

}  // namespace halv
