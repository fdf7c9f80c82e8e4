// The components database browser: paged menus of the scanned index, from
// the domains down to the parameters of one parameter set of an item.
#include <functional>
#include <string>
#include <vector>

#include "common/fixed_text.h"
#include "common/format.h"
#include "dialogue/ask_choice.h"
#include "dialogue/help_texts.h"
#include "dialogue/menus.h"
#include "dialogue/terminal_mode.h"
#include "networks/plant_cdb.h"

namespace halv {

namespace {

// The lines menu_lines appends after the entries. run_level finds them again by counting back from
// the last line, so this number, the appended lines and those offsets have to change together.
constexpr int kControlLines = 5;  // the page line and the four control lines
constexpr int kMaxParameterSets = 10;
constexpr int kSetNameWidth = 12;
constexpr int kItemTitleWidth = 72;
constexpr int kShortLineWidth = 34;
constexpr int kLongLineWidth = 64;
// One key letter, the two blanks of the parameter level's key_gap and these 61 columns add up to
// the 64 of kLongLineWidth.
constexpr int kParameterLineWidth = 61;
// Counted from 1, so the three characters of the mark take columns 59 to 61, the last ones of the
// parameter line.
constexpr int kStaticMarkColumn = 59;
constexpr int kFirstDisplay = -3;

const std::string kUnderline = "  " + std::string(25, '_') + " ";

std::string key_of(int index, int& key_status) {
  std::string key;
  EMKEY(index, key, key_status);
  return key;
}

// What one level of the browser shows and does.
struct Level {
  std::string title;
  std::vector<std::string> header;  // the last one gives way to the empty-list text
  std::string empty_view;
  std::string empty_edit;
  std::string edit_line;
  std::string question = "Continue?";
  int width = kShortLineWidth;
  std::string key_gap = " ";  // between the key letter and the entry text
  std::vector<std::string> entries;
};

// The page line: underscores when the list fits one page.
std::string page_line() {
  const MenuPagingType& p = MenuPaging;
  if (p.more_pages == 0) return "  " + std::string(25, '_');
  return "0 page: " + fmt_I(p.current_page, 2) + " of " + fmt_I(p.page_count, 2) + " --------";
}

// Builds the display in a fixed order: header, the entries of the current page, then the control
// lines. With edit 0 the edit line is blank but keeps its place, because run_level recognises
// control lines by their distance from the end. A level that sets a text for the empty list must
// have at least one header line for it to replace.
std::vector<std::string> menu_lines(const Level& level, int edit, int& key_status) {
  std::vector<std::string> lines;
  const std::size_t width = static_cast<std::size_t>(level.width);
  for (const std::string& h : level.header) lines.push_back(pad(h, width));
  const std::string& empty = edit != 0 ? level.empty_edit : level.empty_view;
  // A level without such a text, like the parameter list, keeps its last header line even when it
  // has no entries.
  if (level.entries.empty() && !empty.empty()) lines.back() = pad(empty, width);
  const int first = MenuPaging.first_item;
  const int last = first + MenuPaging.items_per_page;
  // The index runs over the whole list, and the key is asked for with that number, not with the
  // place on the page.
  for (int i = 1; i <= static_cast<int>(level.entries.size()); ++i) {
    if (i < first || i > last) continue;
    lines.push_back(
        pad(key_of(i, key_status) + level.key_gap + level.entries[static_cast<std::size_t>(i - 1)],
            width));
  }
  lines.push_back(pad(page_line(), width));
  lines.push_back(pad(edit != 0 ? level.edit_line : " ", width));
  lines.push_back(pad(" ", width));
  lines.push_back(pad("? help", width));
  lines.push_back(pad("- exit menu", width));
  return lines;
}

// Shows the level until "- exit menu". On a valid pick chosen(index) is
// called; it returns true when the level returns to its caller there. An
// entry line that stands for no entry calls invalid. build gives the level
// before every display.
void run_level(const std::function<Level()>& build, int edit, int& key_status,
               const std::function<bool(int)>& chosen, const std::function<void()>& invalid) {
  Level level = build();
  // MenuPaging is shared with the levels above and below, so the sizes of this level have to be in
  // it before MENUPAGE is called.
  MenuPaging.header_items = static_cast<int>(level.header.size());
  MenuPaging.control_items = kControlLines;
  // An empty list is given to the paging as one entry long.
  MenuPaging.list_length = std::max(static_cast<int>(level.entries.size()), 1);
  int action = 1;
  MENUPAGE(action);
  for (;;) {
    const std::vector<std::string> lines = menu_lines(level, edit, key_status);
    const int count = static_cast<int>(lines.size());
    int pick = kFirstDisplay;
    EMENU(level.title, lines, count, pick);
    const int header = static_cast<int>(level.header.size());
    // Control lines are counted back from the end, since the number of entry lines varies. With 2
    // header lines and 3 entries on the page count is 10: picks 3 to 5 are entries, 6 is the page
    // line, 7 the edit line, 9 the help and 10 the exit.
    if (pick == count) return;
    if (pick == count - 1) {
      modulehelp("cdb", 0);
      EMPAGE100();
    } else if (pick == count - 3) {
      int answer = 0;
      EASKOK(level.question, " ", answer, 0);
    } else if (pick == count - 4) {
      if (MenuPaging.more_pages != 0) {
        int turn = 20;
        MENUPAGE(turn);
      }
    } else if (pick > header) {
      int index = 0;
      int in_list = 0;
      // The index wanted is the entry's number in the whole list, not its line on the page. It is
      // checked against the entries before chosen sees it, so the callbacks may subscript with it
      // without a test of their own.
      MENUPICK(count, pick, index, in_list);
      if (index < 1 || index > static_cast<int>(level.entries.size())) {
        invalid();
        EMPAGE100();
      } else if (chosen(index)) {
        return;
      }
    }
    // build also refills the lists that callbacks subscript, sets and shown, so the lines on
    // display and those lists come from the same pass.
    level = build();
  }
}

// Opens a deeper level, keeping this level's paging around it.
void deeper(const std::function<void()>& open) {
  // run_level overwrites the header, control and list sizes in MenuPaging. Without the push and
  // pop the caller's level would go on with the sizes of the deeper one, so the two calls must
  // stay paired around open.
  MENUPUSH();
  open();
  MENUPOP();
}

// The distinct attribute groups of an item, in order of first appearance.
std::vector<std::string> parameter_sets(const ComponentItemDetail& item) {
  // Names are compared after the cut to 12 characters, so two groups that agree that far count as
  // one set. Groups found after the list has reached kMaxParameterSets are left out.
  std::vector<std::string> sets;
  for (const ComponentAttribute& a : item.attributes) {
    const std::string group(trim_right(cut(a.group, kSetNameWidth)));
    bool known = false;
    for (const std::string& s : sets) known = known || s == group;
    if (!known && static_cast<int>(sets.size()) < kMaxParameterSets) sets.push_back(group);
  }
  return sets;
}

// Takes two spellings of a prefix; "int" also covers the "intg" that read_attribute_fields stores.
bool begins_either(std::string_view text, std::string_view a, std::string_view b) {
  return text.starts_with(a) || text.starts_with(b);
}

// The 61-character line of one parameter.
std::string parameter_line(const ComponentAttribute& a) {
  std::string line = pad(a.menu_text, kCdbMenuWidth);
  // The external tag is tested before the data type: such a value is cut to 6 characters and shown
  // without units, whatever its type. An attribute of none of these kinds shows its description
  // alone.
  if (begins_either(a.external_tag, "Exte", "exte")) {
    line += "      " + pad(cut(a.value, 6), 6) + "   ";
  } else if (begins_either(a.data_type, "Real", "real") ||
             begins_either(a.data_type, "Int", "int")) {
    line += "   " + pad(a.value, 12) + "   " + pad(a.units, 8);
  } else if (begins_either(a.data_type, "Text", "text")) {
    line += "   " + pad(a.value, 12);
  }
  line = pad(line, kParameterLineWidth);
  // The padding has to come first, because replace throws when its start, here offset 58, lies
  // beyond the end of the string.
  if (cut(a.static_user, 4) == "stat") line.replace(kStaticMarkColumn - 1, 3, "[S]");
  return line;
}

}  // namespace

// depth says how far down the browser goes: 1 returns with the picked domain, 2 opens the
// categories, 3 the items, 4 the parameter sets and 5 the parameters. A level that opened a deeper
// one is shown again when that one closes. Picks made below stay in locals, so the caller gets
// just the domain, which keeps its incoming value if nothing is picked.
void CDBExploreDomains(int edit, int& domain, int depth, int& key_status) {
  const auto build = [] {
    Level l;
    l.title = "Select a database domain:";
    l.header = {" Domains in this database...", kUnderline};
    l.empty_view = "No domains in database.";
    l.empty_edit = "Please create a domain.";
    l.edit_line = "> add/delete/edit a domain";
    for (int d = 1; d <= ComponentsDatabase.domain_count; ++d) {
      l.entries.push_back(pad(ComponentsDatabase.domain_menu[d], kCdbMenuWidth));
    }
    return l;
  };
  run_level(
      build, edit, key_status,
      [&](int index) {
        domain = index;
        if (depth < 2) return true;
        deeper([&] {
          int category = 0;
          CDBExploreCategories(edit, index, category, depth, key_status);
        });
        return false;
      },
      [&] { domain = 0; });
}

void CDBExploreCategories(int edit, int domain, int& category, int depth, int& key_status) {
  const auto build = [domain] {
    Level l;
    l.title = "Select a domain category:";
    l.header = {" Categories in this domain..", kUnderline};
    l.empty_view = "No. categories in this domain";
    l.empty_edit = "Please create a category .. ";
    l.edit_line = "> add/delete/edit a category";
    l.question = " Continue?";
    // domain subscripts category_count, so its range is tested first; a domain outside the index
    // gives an empty list.
    if (domain >= 1 && domain <= ComponentsDatabase.domain_count) {
      for (int c = 1; c <= ComponentsDatabase.category_count[domain]; ++c) {
        l.entries.push_back(pad(ComponentsDatabase.category_menu(domain, c), kCdbMenuWidth));
      }
    }
    return l;
  };
  run_level(
      build, edit, key_status,
      [&](int index) {
        category = index;
        if (depth < 3) return true;
        deeper([&] {
          int item = 0;
          CDBExploreItems(edit, domain, index, item, depth, key_status);
        });
        return false;
      },
      [&] { category = 0; });
}

void CDBExploreItems(int edit, int domain, int category, int& item, int depth, int& key_status) {
  const auto build = [domain, category] {
    Level l;
    l.title = "Select a category item:";
    l.header = {" Items in this category ... ", kUnderline};
    l.empty_view = "No items in this category";
    l.empty_edit = "Please create an item .. ";
    l.edit_line = "> add/delete/edit an item";
    l.width = kLongLineWidth;
    const ComponentsDatabaseType& d = ComponentsDatabase;
    if (domain >= 1 && domain <= d.domain_count && category >= 1 &&
        category <= d.category_count[domain]) {
      for (int i = 1; i <= d.item_count(domain, category); ++i) {
        // 62 characters, the key letter and the one blank of key_gap fill the 64 columns of the
        // line.
        l.entries.push_back(pad(cut(d.item_menu(domain, category, i), 62), 62));
      }
    }
    return l;
  };
  run_level(
      build, edit, key_status,
      [&](int index) {
        item = index;
        if (depth < 4) return true;
        deeper([&] { CDBExploreSets(edit, domain, category, index, depth, key_status); });
        return false;
      },
      [&] { item = 0; });
}

// Has no output for the pick; with depth below 5 a pick just closes the level. The item's place in
// the index is turned into its record number in ComponentItemDetails, whose records come from a
// detailed scan. Without a record the list of sets is empty.
void CDBExploreSets(int edit, int domain, int category, int item, int depth, int& key_status) {
  const ComponentsDatabaseType& d = ComponentsDatabase;
  // The tests run from the outside in, as each one makes the subscripts of the next valid and &&
  // stops at the first that fails.
  const bool known = domain >= 1 && domain <= d.domain_count && category >= 1 &&
                     category <= d.category_count[domain] && item >= 1 &&
                     item <= d.item_count(domain, category);
  const std::string menu = known ? d.item_menu(domain, category, item) : std::string();
  const int number = known ? d.item_number(domain, category, item) : 0;
  std::vector<std::string> sets;
  const auto build = [&] {
    sets = parameter_sets(ComponentItemDetails.item(number));
    Level l;
    l.title = "Select a parameter set:";
    l.header = {" Parameter sets for:        ", " " + cut(menu, 32), kUnderline};
    l.empty_view = "No parameter sets available";
    l.empty_edit = "Please add a parameter set..";
    l.edit_line = "> add/delete/edit a param. set";
    for (const std::string& s : sets) l.entries.push_back(pad(s, kSetNameWidth));
    return l;
  };
  run_level(
      build, edit, key_status,
      [&](int index) {
        if (depth < 5) return true;
        const std::string set = sets[static_cast<std::size_t>(index - 1)];
        deeper([&] {
          int parameter = 0;
          // The 1 is show_static: static parameters are listed too, with their mark.
          CDBExploreParams(edit, pad(menu, kItemTitleWidth), set, 1, number, parameter, depth,
                           key_status);
        });
        return false;
      },
      [] {});
}

// The lowest level: a pick is stored and the menu stays open. On exit parameter holds the last
// pick, 0 after an invalid one, or the caller's value if nothing was picked. The number stored is
// the attribute's place in the whole item, counted from 1. If attributes 1 and 3 belong to the set
// and 2 does not, the second line gives 3.
void CDBExploreParams(int edit, std::string_view item_title, std::string_view set_name,
                      int show_static, int item_number, int& parameter, int /*depth*/,
                      int& key_status) {
  // Brought to the same form as the names from parameter_sets, so that the comparison with the
  // groups below finds them.
  const std::string set(trim_right(cut(set_name, kSetNameWidth)));
  const std::string title(item_title);
  // The attribute number of each line shown.
  std::vector<int> shown;
  const auto build = [&] {
    const ComponentItemDetail& item = ComponentItemDetails.item(item_number);
    Level l;
    l.title = "Select a parameter:";
    l.header = {" Parameter set [" + set + "] for :", " " + cut(title, 32), kUnderline,
                "id|          Description            |  Parameter   |  Units  "};
    l.edit_line = "> add/delete/edit a parameter";
    l.width = kLongLineWidth;
    // The parameter lines line up under the heading one column further
    // on; the key letter stays first so that it can be typed.
    l.key_gap = "  ";
    // The lambda runs before every display and would otherwise append the same attributes again.
    shown.clear();
    for (std::size_t k = 0; k < item.attributes.size(); ++k) {
      const ComponentAttribute& a = item.attributes[k];
      if (trim_right(a.group) != set) continue;
      if (cut(a.static_user, 4) == "stat" && show_static == 0) continue;
      shown.push_back(static_cast<int>(k) + 1);
      l.entries.push_back(parameter_line(a));
    }
    return l;
  };
  run_level(
      build, edit, key_status,
      [&](int index) {
        parameter = shown[static_cast<std::size_t>(index - 1)];
        return false;
      },
      [&] { parameter = 0; });
}

}  // namespace halv
