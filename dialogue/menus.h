// Menus: a title and a list of item texts whose first characters are their
// keys. EMENU shows a menu and returns the number of the item picked; the
// paging routines let a dialogue show a long list one page at a time, and the
// menu stack keeps the paging of an outer menu while a nested one runs.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "common/arrays.h"

namespace halv {

inline constexpr int kMaxItemsPerPage = 26;  // one letter a..z per page item
inline constexpr int kMenuStackLevels = 10;

// Paging state of the long menu now shown.
struct MenuPagingType {
  int header_items = 0;    // items before the page items (set by the caller)
  int control_items = 0;   // items after the page items (set by the caller)
  int items_per_page = 0;  // at most 26
  int screen_lines = 0;    // lines available for the whole menu
  int first_item = 0;      // list index of the first item of the page
  int list_length = 0;     // items of the whole list (set by the caller)
  int current_page = 1;
  int page_count = 1;
  int more_pages = 0;  // 1 when the list needs more than one page
  bool operator==(const MenuPagingType&) const = default;
};
extern MenuPagingType MenuPaging;

// Saved paging states of outer menus: level 1 the newest; all values 0 at
// start.
struct MenuStackType {
  Array1<MenuPagingType, kMenuStackLevels> level{
      MenuPagingType{.current_page = 0, .page_count = 0}};
  int depth = 0;
};
extern MenuStackType MenuStack;

// Shows the menu and reads a key. A pick below -1 on entry lists the items
// before the question; -1 or more asks only the question. On return pick is
// the number (1..count) of the first item whose key matches the answer; an
// answer that matches no item is asked again. items holds at least count
// texts.
// In graphic mode the menu is the window's menu box: a key (in either case)
// or a click picks an item; Return or a redraw of the window leaves pick as
// it was, except that a negative pick becomes -(button * 100000000 + x *
// 10000 + y) from a press outside the menu at (x, y) (button 0 unless the
// press was in the view area), 0 after Return.
void EMENU(std::string_view title, std::span<const std::string> items, int count, int& pick);

// Graphic mode only: the window's menu box with its lower left corner at
// (x, y) (x 0: the library's place), each item shown item_width characters.
// pick as the menu box leaves it (a press outside the menu leaves it as it
// was); click_x, click_y: where such a press was, else 0.
void MENUPICKX(std::string_view title, std::span<const std::string> items, int count, int x, int y,
               int item_width, int& click_x, int& click_y, int& pick);

// The key letter of list index: a..z by index modulo 26 (26 for 0). Status 1
// and a warning for an index below 1 (key left as it was).
void EMKEY(int index, std::string& key, int& status);

// Paging of a long menu: action 1 sets up a new list from MenuPaging's
// header items, control items and list length; -n goes to page n; any other
// value lets the user turn the page. Comes back 3 after a move to the
// previous page and 6 after a move to the next one, else unchanged.
void MENUPAGE(int& action);

// Turns pick (of a shown menu of count items) into the list index of the
// picked page item; in_list 1 for a page item, else 0 with index 0.
void MENUPICK(int count, int pick, int& index, int& in_list);

void MENUPUSH();
void MENUPOP();

// Start values of the menu stores and an empty feedback history; run once at
// start-up before any dialogue.
void DLGINIT();

// The simple paging of a list of lines (the help pager): word "create",
// "next" or "prev"; the six integers after line_count belong to the caller.
void PAGEMENU(std::string_view word, int line_count, int& lines_per_page, int& screen_lines,
              int& first_line, int& page, int& page_count, int& more);

// Reads one answer line from the input channel of the dialogues. At end of
// input, or when the input can no longer be read, the program ends (status 1)
// after the line " <routine>: EOF detected, error in input commands.".
// Returns 0.
int read_answer_line(std::string_view routine, std::string& answer);

}  // namespace halv
