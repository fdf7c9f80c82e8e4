// morphel's process entry: the terminal on the standard streams, the
// arguments kept for the command-line reader, then the main program.
#include "common/units.h"
#include "convert/command_line.h"
#include "convert/driver.h"

int main(int argc, char** argv) {
  halv::bind_terminal_to_standard_streams();
  halv::set_process_arguments(argc, argv);
  halv::MORPHELMAIN();
}
