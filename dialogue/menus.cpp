#include "dialogue/menus.h"

#include <algorithm>

#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/messages.h"
#include "common/run_stores.h"
#include "common/store_reset.h"
#include "common/units.h"
#include "dialogue/ask_choice.h"
#include "dialogue/ask_number.h"
#include "dialogue/help_texts.h"
#include "dialogue/terminal_mode.h"
#include "dialogue/window_dialogue.h"
#include "x11/menu_box.h"

namespace halv {

MenuPagingType MenuPaging;
MenuStackType MenuStack;

namespace {

const StoreReset reset_menu_stores{[] {
  MenuPaging = {};
  MenuStack = {};
}};

// Item i (1-based) of a menu; a count beyond the caller's items is a fault.
const std::string& menu_item(std::span<const std::string> items, int i) {
  if (i < 1 || i > static_cast<int>(items.size())) {
    index_fault(i, 1, static_cast<long>(items.size()));
  }
  return items[static_cast<std::size_t>(i - 1)];
}

// A text as a menu lists it: without trailing blanks, a blank one as one
// blank.
std::string listed(std::string_view item) { return columns(item, 1, trimmed_length1(item)); }

void list_items(std::string_view title, std::span<const std::string> items, int count) {
  const int out = TerminalChannels.output;
  const std::string name = listed(title);
  std::size_t w = 0;
  for (int i = 1; i <= count; ++i) w = std::max(w, trimmed_length1(menu_item(items, i)));

  if (w > 36 || count <= 6) {
    write_line(out, "");
    write_line(out, name + ": ");
    for (int i = 1; i <= count; ++i) write_line(out, "  " + listed(menu_item(items, i)));
    return;
  }
  // Two columns: the first half of the items on the left, the rest beside
  // them, and an odd last item on a line of its own.
  if (w <= 23) {
    write_line(out, "");
    write_line(out, name + ": ");
  } else {
    write_line(out, name + ":");
  }
  const int half = count / 2;
  for (int i = 1; i <= half; ++i) {
    write_line(out,
               "  " + pad(menu_item(items, i), w) + "   " + pad(menu_item(items, half + i), w));
  }
  if (count % 2 != 0) write_line(out, "  " + listed(menu_item(items, count)));
}

// The number of the first item whose key is the typed character; a
// lower-case character also picks an item whose key is its capital. 0 when
// no item matches.
int matching_item(char key, std::span<const std::string> items, int count) {
  for (int i = 1; i <= count; ++i) {
    if (column(menu_item(items, i), 1) == key) return i;
  }
  const int code = static_cast<unsigned char>(key) - 32;
  for (int i = 1; i <= count; ++i) {
    if (static_cast<unsigned char>(column(menu_item(items, i), 1)) == code) return i;
  }
  return 0;
}

// The width of a menu's items for the window: that of the widest text.
int item_width(std::span<const std::string> items, int count) {
  std::size_t width = 0;
  for (int i = 1; i <= count; ++i) width = std::max(width, menu_item(items, i).size());
  return static_cast<int>(width);
}

// Runs the window's menu box; button is the mouse button of a press in the
// view area that ended it.
void run_menu_box(std::string_view title, std::span<const std::string> items, int count, int x,
                  int y, int width, int& click_x, int& click_y, int& pick, int& button) {
  if (count > 0) menu_item(items, count);
  menustore(items, std::string(40, '-'), count, width);
  menubox(title, x, y, width, click_x, click_y, pick, button);
}

// Page numbers from the first item shown. A page holds at least one item, so
// a menu whose fixed items fill the screen still pages instead of dividing by
// zero.
void page_numbers(int first, int per_page, int length, int& page, int& page_count) {
  const int n = std::max(per_page, 1);
  page = std::max((first + n - 1) / n, 1);
  page_count = std::max((length + n - 1) / n, 1);
}

void menu_page_numbers() {
  page_numbers(MenuPaging.first_item, MenuPaging.items_per_page, MenuPaging.list_length,
               MenuPaging.current_page, MenuPaging.page_count);
}

void go_to_page(int page) {
  MenuPaging.first_item = 1;
  for (int i = 1; i < page; ++i) {
    if (MenuPaging.first_item + MenuPaging.items_per_page <= MenuPaging.list_length) {
      MenuPaging.first_item += MenuPaging.items_per_page;
    }
  }
}

void previous_page(int& action) {
  action = 3;
  if (MenuPaging.current_page > 1) MenuPaging.first_item -= MenuPaging.items_per_page;
}

void next_page(int& action) {
  action = 6;
  if (MenuPaging.first_item + MenuPaging.items_per_page <= MenuPaging.list_length) {
    MenuPaging.first_item += MenuPaging.items_per_page;
  }
}

// Asks for a page number (1 or more; a page beyond the last gives the last).
int ask_page(std::string_view question, int help_lines) {
  int page = MenuPaging.current_page;
  int status = 0;
  EASKI(page, " ", question, 1, "F", 1, "-", 1, "menu page", status, help_lines);
  return page;
}

void clear_prompt_lines() { USRMSG(" ", " ", "-"); }

// On the middle page of three the user chooses where to go.
void turn_one_of_three(int& action) {
  HelpBuffer.line[1] = "In order to manage long lists of selections or data";
  HelpBuffer.line[2] = "a number of viewports may be necessary.";
  int pick = 0;
  CHOOSE3(" ", " Menu-page options:", "previous", "next", "goto page", pick, 2);
  clear_prompt_lines();
  if (pick == 1) {
    previous_page(action);
  } else if (pick == 2) {
    next_page(action);
  } else {
    HelpBuffer.line[1] = "If page greater than length then last page assumed.";
    go_to_page(ask_page(" Which page ? ", 1));
  }
}

// Between the first and the last of four or more pages the user chooses.
void turn_one_of_many(int& action) {
  HelpBuffer.line[1] = "To manage long selection lists, several pages";
  HelpBuffer.line[2] = "may be offered here.";
  int pick = 0;
  EASKATOG(" ", "Options:", "first page", "previous", "next", "go to", "last page", " ", " ", pick,
           2);
  clear_prompt_lines();
  switch (pick) {
    case 1:
      go_to_page(1);
      break;
    case 2:
      previous_page(action);
      break;
    case 3:
      next_page(action);
      break;
    case 4:
      HelpBuffer.line[1] = "If the specified page is greater than the total";
      HelpBuffer.line[2] = "available then the last page is assumed.";
      go_to_page(ask_page("Which page?", 2));
      break;
    default:
      go_to_page(MenuPaging.page_count);
      break;
  }
}

void turn_page(int& action) {
  const int page = MenuPaging.current_page;
  const int pages = MenuPaging.page_count;
  if (pages == 2) {
    if (page == 1) {
      next_page(action);
    } else {
      previous_page(action);
    }
  } else if (pages == 3) {
    if (page == 1) {
      next_page(action);
    } else if (page == 3) {
      previous_page(action);
    } else {
      turn_one_of_three(action);
    }
  } else if (pages >= 4) {
    if (page == 1) {
      clear_prompt_lines();
      next_page(action);
    } else if (page == pages) {
      clear_prompt_lines();
      previous_page(action);
    } else {
      turn_one_of_many(action);
    }
  }
}

}  // namespace

int read_answer_line(std::string_view routine, std::string& answer) {
  std::string line;
  const int status = read_line(TerminalChannels.input, line);
  // A terminal that can no longer be read would ask for ever: a read error
  // ends the dialogue like the end of input.
  if (status != 0) stop_at_end_of_input(routine);
  answer = std::move(line);
  return status;
}

void EMENU(std::string_view title, std::span<const std::string> items, int count, int& pick) {
  if (in_window()) {
    // A press outside the menu comes back as a negative pick that carries
    // the mouse button and the place of the press.
    int x = 0;
    int y = 0;
    int button = 0;
    run_menu_box(title, items, count, 0, 0, item_width(items, count), x, y, pick, button);
    if (pick < 0) pick = -(button * 100000000 + x * 10000 + y);
    return;
  }
  const int out = TerminalChannels.output;
  if (pick < -1) list_items(title, items, count);
  const std::string question = " " + listed(title) + ":?> ";
  for (;;) {
    write_line(out, "");
    write_prompt(out, question);
    std::string answer;
    if (read_answer_line("EMENU", answer) != 0) continue;
    if (count < 1) return;
    // A key that names no item is asked for again.
    const int found = matching_item(column(answer, 1), items, count);
    if (found > 0) {
      pick = found;
      return;
    }
  }
}

void MENUPICKX(std::string_view title, std::span<const std::string> items, int count, int x, int y,
               int item_width, int& click_x, int& click_y, int& pick) {
  int button = 0;
  run_menu_box(title, items, count, x, y, item_width, click_x, click_y, pick, button);
}

void EMKEY(int index, std::string& key, int& status) {
  static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz";
  status = 0;
  if (index < 1) {
    status = 1;
    USRMSG("EMKEY: negative index supplied", " ", "W");
    return;
  }
  const int k = (index - 1) % 26;
  key = std::string(1, kLetters[static_cast<std::size_t>(k)]);
}

void MENUPAGE(int& action) {
  MenuPagingType& p = MenuPaging;
  if (action == 1) {
    if (TerminalMode.mode <= 7) {
      p.screen_lines = TerminalMode.page_length;
    } else if (TerminalMode.mode == kGraphicMode) {
      p.screen_lines = 30;
    }
    const int n = p.screen_lines - p.header_items - p.control_items;
    if (n > kMaxItemsPerPage) {
      p.items_per_page = kMaxItemsPerPage;
      p.screen_lines = p.header_items + p.control_items + kMaxItemsPerPage;
    } else {
      // A screen without room for page items still shows one item a page.
      p.items_per_page = std::max(n, 1);
    }
    p.more_pages = p.list_length > p.items_per_page ? 1 : 0;
    p.first_item = 1;
  } else if (action < 0) {
    go_to_page(-action);
  } else {
    turn_page(action);
  }
  menu_page_numbers();
}

void MENUPICK(int count, int pick, int& index, int& in_list) {
  index = 0;
  in_list = 0;
  if (pick > MenuPaging.header_items && pick <= count - MenuPaging.control_items) {
    in_list = 1;
    index = pick + MenuPaging.first_item - MenuPaging.header_items - 1;
  }
}

void MENUPUSH() {
  ++MenuStack.depth;
  if (MenuStack.depth > kMenuStackLevels) {
    edisp(TerminalChannels.output, ff("Number of nested menu levels is") + ff(MenuStack.depth) +
                                       ff(" which exceeds allowable menu depth."));
  }
  for (int i = kMenuStackLevels; i >= 2; --i) MenuStack.level[i] = MenuStack.level[i - 1];
  MenuStack.level[1] = MenuPaging;
}

void MENUPOP() {
  MenuStack.depth = std::max(MenuStack.depth - 1, 0);
  MenuPaging = MenuStack.level[1];
  for (int i = 1; i < kMenuStackLevels; ++i) MenuStack.level[i] = MenuStack.level[i + 1];
}

void DLGINIT() {
  MenuPaging = MenuPagingType{};
  MenuStack.level = MenuStackType{}.level;
  LISTCLR();
}

void PAGEMENU(std::string_view word, int line_count, int& lines_per_page, int& screen_lines,
              int& first_line, int& page, int& page_count, int& more) {
  if (columns(word, 1, 6) == "create") {
    first_line = 1;
    screen_lines = TerminalMode.page_length;
    lines_per_page = std::max(screen_lines - 2, 1);
    more = lines_per_page >= line_count ? 0 : 1;
    page_numbers(first_line, lines_per_page, line_count, page, page_count);
    return;
  }
  const std::string step = columns(word, 1, 4);
  if (step == "next") {
    if (first_line + lines_per_page < line_count) first_line += lines_per_page;
  } else if (step == "prev") {
    if (page > 1) first_line -= lines_per_page;
  } else {
    return;
  }
  page_numbers(first_line, lines_per_page, line_count, page, page_count);
}

}  // namespace halv
