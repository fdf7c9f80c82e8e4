// The ends of a conversion whose files cannot be opened or written whole:
// the line naming the file, with the system's reason where it gave one, then
// the run's token line and the stop for a failed run (program_stop.h).
#pragma once

#include <string_view>

namespace halv {

// The token line of a run whose output could not be written whole:
// "morphel_error output_not_written" until the program names another (a run
// that makes a model: "morphel_error model_not_made").
void set_output_not_written_token(std::string_view token);

// Shows the line `Error writing "NEW" file :` with the file's name and, for
// a failure the system gave a reason for (status, an errno value), that
// reason.
void say_not_written(std::string_view name, int status = 0);

// Ends a run whose output could not be written whole: the line of
// say_not_written, then the token line set_output_not_written_token names
// and the stop. Every file the run was writing to replace another is
// dropped; the earlier files stay as they were.
[[noreturn]] void output_not_written(std::string_view name, int status = 0);

// Closes a conversion output's unit: the new file takes its place when every
// write to it succeeded; a write or close that failed ends the run as
// output_not_written does.
void close_conversion_output(int unit);

// Ends a run whose input (status "OLD") or output (status "NEW") file cannot
// be opened: the message naming the file, with the system's reason for the
// open's failure (failure, an errno value) where it gave one, then the token
// line "morphel_error unknown_input_file" or "morphel_error
// unknown_output_file" and the stop.
[[noreturn]] void open_failed(std::string_view status, std::string_view name, int failure = 0);

}  // namespace halv
