// Routines of the conversion driver that the DXF import calls: the ends of a
// failed run and the close of a conversion output. They are declared here,
// beside their caller, and defined by the driver (convert/command_line.cpp),
// so that dxf/ includes only the floors below it.
#pragma once

#include <string_view>

namespace halv {

// Ends a failed conversion: the token line on the output channel, then the
// stop "morphel aborted." with the failure status.
[[noreturn]] void conversion_failed(std::string_view token);

// Shows the line `Error writing "NEW" file :` with the file's name and, for
// a failure the system gave a reason for (status, an errno value), that
// reason.
void say_not_written(std::string_view name, int status = 0);

// Ends a run whose output could not be written whole: the line
// `Error writing "NEW" file :` with the file's name (and the system's reason
// for status, as say_not_written), then the token line
// "morphel_error output_not_written" (for a run that makes a model, output
// format "halv": "morphel_error model_not_made") and the stop. Every file the
// run was writing to replace another is dropped; the earlier files stay as
// they were.
[[noreturn]] void output_not_written(std::string_view name, int status = 0);

// Closes a conversion output's unit: the new file takes its place when every
// write to it succeeded; a write or close that failed ends the run as
// output_not_written does.
void close_conversion_output(int unit);

// Ends a run whose input (status "OLD") or output (status "NEW") file cannot
// be opened: the message naming the file, with the system's reason for the
// open's failure (failure, an errno value) where it gave one, then the token
// line of the input or the output file and the stop "morphel aborted.".
[[noreturn]] void open_failed(std::string_view status, std::string_view name, int failure = 0);

}  // namespace halv
