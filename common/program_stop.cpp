#include "common/program_stop.h"

#include <cstdlib>
#include <ostream>

#include "common/units.h"

namespace halv {

namespace {
bool g_stop_throws = false;
}

void set_stop_throws(bool on) { g_stop_throws = on; }
bool stop_throws() { return g_stop_throws; }

void stop_program(int code, std::string_view stop_text) {
  close_all_units();
  flush_terminal();
  if (!stop_text.empty()) {
    error_channel() << stop_text << '\n';
    error_channel().flush();
  }
  if (g_stop_throws) throw ProgramStop{code, std::string(stop_text)};
  std::exit(code);
}

}  // namespace halv
