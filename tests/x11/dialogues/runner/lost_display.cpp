// Opens the library's window and waits in a menu, for a test that cuts the
// display connection: prints "ready <window id>" when the window is open.
#include <iostream>
#include <string>
#include <vector>

#include "x11/fonts_text.h"
#include "x11/menu_box.h"
#include "x11/window_open.h"
#include "x11/x11_state.h"

int main() {
  using namespace halv;
  if (winopen(8, "lost display") != 0) return 2;
  winfnt(1);
  const std::vector<std::string> items = {"a first", "b second"};
  menustore(items, "", 2, 10);
  std::cout << "ready " << X11InterfaceState.window << std::endl;
  int out_x = 0, out_y = 0, pick = 0, button = -1;
  menubox("menu", 0, 0, 10, out_x, out_y, pick, button);
  std::cout << "the menu returned" << std::endl;
  return 0;
}
