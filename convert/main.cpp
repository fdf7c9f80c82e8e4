// morphel's process entry: the terminal on the standard streams, the
// arguments kept for the command-line reader, then the main program.
#include <csignal>

#include "common/units.h"
#include "convert/command_line.h"
#include "convert/driver.h"

int main(int argc, char** argv) {
  // A file that would grow past the size limit is a failed write, which the
  // run reports and recovers from, rather than the end of the process.
  std::signal(SIGXFSZ, SIG_IGN);
  halv::bind_terminal_to_standard_streams();
  halv::set_process_arguments(argc, argv);
  halv::MORPHELMAIN();
}
