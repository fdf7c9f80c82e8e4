// morphel's command line: the process arguments as the program received
// them, the conversion request read from them (CONVARGS) and the path
// helper STRIPPATH.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace halv {

inline constexpr int kFormatWidth = 24;           // format keywords
inline constexpr int kRequestFileWidth = 144;     // input and output file names
inline constexpr int kUpdateActionWidth = 72;     // the update action
inline constexpr int kArgumentWidth = 72;         // one argument as it is matched

// The arguments the process was started with; words[0] is the program's path.
struct ProcessArgumentsType {
  std::vector<std::string> words;
};
extern ProcessArgumentsType ProcessArguments;

// Keeps the process's arguments for the command-line readers.
void set_process_arguments(int argc, const char* const* argv);

// The output format keyword of the run (24 characters).
struct OutputFormatType {
  std::string format = "UNKNOWN";
};
extern OutputFormatType OutputFormat;

// What one run of morphel is asked to do, with the values of options not
// given. "UNKNOWN" marks a text option that was not given.
struct ConversionRequest {
  int verbosity = 0;
  float scale = 0.001f;  // drawing units are millimetres
  int obstructions = 0;
  int chop = 0;
  int remove_scratch = 1;
  std::string input_format = "UNKNOWN";   // 24 characters
  std::string input_file = "UNKNOWN";     // 144 characters
  std::string output_file = "UNKNOWN";    // 144 characters
  std::string update_action = "UNKNOWN";  // 72 characters
};

// Reads the process arguments into the request. With no argument, or with
// -help or --help (after showing the help text), the program stops without
// text. A file name longer than its 144-character field is refused: a
// message, the line "morphel_error file_name_too_long" and the stop
// "morphel aborted.".
// An argument that matches no option (an option's value aside) is passed
// over with one line on the error channel that names it.
void CONVARGS(int& verbosity, float& scale, int& obstructions, int& chop, int& remove_scratch,
              std::string& input_format, std::string& output_format, std::string& input_file,
              std::string& output_file, std::string& update_action);

// Refuses a name that does not fit its field: shows what is too long, then
// "morphel_error file_name_too_long", and stops with "morphel aborted.".
void refuse_long_name(std::string_view what, std::string_view name, int width);

// Ends a failed conversion: the token line on the output channel, then the
// stop "morphel aborted." with the failure status.
[[noreturn]] void conversion_failed(std::string_view token);

// Shows the line `Error writing "NEW" file :` with the file's name.
void say_not_written(std::string_view name);

// Ends a run whose output could not be written whole: the line
// `Error writing "NEW" file :` with the file's name, then the token line
// "morphel_error output_not_written" (for a run that makes a model, output
// format "halv": "morphel_error model_not_made") and the stop. Every file the
// run was writing to replace another is dropped; the earlier files stay as
// they were.
[[noreturn]] void output_not_written(std::string_view name);

// Closes a conversion output's unit: the new file takes its place when every
// write to it succeeded; a write or close that failed ends the run as
// output_not_written does.
void close_conversion_output(int unit);

// Ends a run whose input (status "OLD") or output (status "NEW") file cannot
// be opened: the message naming the file, then the token line of the input
// or the output file and the stop "morphel aborted.".
[[noreturn]] void open_failed(std::string_view status, std::string_view name);

// The part of path after its last '/' (the trimmed path when it has none),
// cut to name_width. A control character ends the path.
void STRIPPATH(std::string_view path, std::string& name, int path_width, int name_width);

}  // namespace halv
