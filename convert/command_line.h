// morphel's command line: the process arguments as the program received
// them, the conversion request read from them (CONVARGS) and the path helper
// STRIPPATH.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace halv {

inline constexpr int kFormatWidth = 24;        // format keywords
inline constexpr int kRequestFileWidth = 144;  // input and output file names
inline constexpr int kUpdateActionWidth = 72;  // the update action
inline constexpr int kArgumentWidth = 72;      // one argument as it is matched

// The arguments the process was started with; words[0] is the program's path.
struct ProcessArgumentsType {
  std::vector<std::string> words;
};
extern ProcessArgumentsType ProcessArguments;

// Keeps the process's arguments for the command-line readers.
void set_process_arguments(int argc, const char* const* argv);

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

// Reads the process arguments into the request. With -help or --help (after
// showing the help text) the program stops without text; with no argument
// it shows one line pointing to -help and stops (status 0), and with a
// short form of -help alone (-h, --he) the same line and stops with the
// failure status. A file name longer than its 144-character field is
// refused: a message, the line "morphel_error file_name_too_long" and the
// stop "morphel aborted.".
// An argument that matches no option (an option's value aside) is passed
// over with one line on the error channel that names it.
void CONVARGS(int& verbosity, float& scale, int& obstructions, int& chop, int& remove_scratch,
              std::string& input_format, std::string& output_format, std::string& input_file,
              std::string& output_file, std::string& update_action);

// The part of path after its last '/' (the trimmed path when it has none),
// cut to name_width. A control character ends the path.
void STRIPPATH(std::string_view path, std::string& name, int path_width, int name_width);

}  // namespace halv
