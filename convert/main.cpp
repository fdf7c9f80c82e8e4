// morphel's process entry: the terminal on the standard streams, the
// arguments kept for the command-line reader, then the main program.
#include <malloc.h>

#include "common/program_stop.h"
#include "common/units.h"
#include "convert/command_line.h"
#include "convert/driver.h"

int main(int argc, char** argv) {
  // Ended by the user or the system, a run ends as a failed run does; a
  // file that would grow past the size limit is a failed write, which the
  // run reports and recovers from, rather than the end of the process.
  halv::stop_on_signals("morphel_error interrupted", "morphel aborted.");
  // What the stores take from the heap (their texts, the tables with a
  // start value other than zero) is freed and taken again each time the
  // stores are reset: kept in the heap instead of being given back to the
  // system, that memory is there for the next use. The tables that start at
  // zero are mapped from the system and unmapped on their own.
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
  halv::bind_terminal_to_standard_streams();
  halv::set_process_arguments(argc, argv);
  halv::MORPHELMAIN();
}
