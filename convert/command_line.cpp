#include "convert/command_line.h"

#include <array>
#include <ostream>

#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/program_stop.h"
#include "common/run_stores.h"
#include "common/store_reset.h"
#include "common/units.h"

namespace halv {

ProcessArgumentsType ProcessArguments;

namespace {

const StoreReset reset_command_line{[] { ProcessArguments = {}; }};

constexpr auto kHelpText = std::to_array<std::string_view>({
    "The product model filter.",
    " Use: [-v] [{-mm|-metre}]",
    "  -if {halv|dxf|ww|gbxml} -in <file>",
    "  -of {halv|dxf|viewer|vrml|THF|click|xfig} -out <file>",
    " ",
    "Where options are:",
    " -if [halv|dxf|ww|gbxml] = input format",
    "      (halv = halvetra model configuration)",
    "      (dxf = AutoCAD V11-12)",
    "      (ww = ww graphic commands)",
    "      (gbxml = gbXML file)",
    " -in [file]  = input file",
    " -of [halv|dxf|viewer|vrml|THF|click|xfig] = dest format",
    "      (viewer = GEN viewer file)",
    "      (vrml = VRML world and its HTML page)",
    "      (THF = THF file)",
    "      (click = click data)",
    "      (xfig = xfig drawing)",
    " -out [file] = output file",
    " -v          = verbose mode",
    " -mm -metre  = dxf coords in mm (default) or in metres",
    " -keep       = retain scratch files",
    " -obs        = include halvetra obstructions",
    " ",
    "The following combinations are supported:",
    "  input format  output format",
    "  halv          dxf, viewer, vrml, THF",
    "  dxf           halv, viewer, click",
    "  ww            xfig",
    "  gbxml         halv",
    " ",
    "If converting to halvetra then an additional",
    "parameter is allowed:",
    " -u [upgrade] when updating a model from",
    "    registration stage.",
    " ",
    " -help, --help :this help message.",
    " ",
});

// The stop text of a failed run, which the command line gives itself: it is
// read before, or without, the driver that sets it for the run.
constexpr std::string_view kFailedStopText = "morphel aborted.";

// The end of the line that answers a run which asks for nothing.
constexpr std::string_view kHelpPointer = ": morphel -help lists the options and the conversions.";

// An argument that begins as -help or --help do but stops short of either
// (-h, --he): a user looking for the help text.
bool help_cut_short(std::string_view argument) {
  for (std::string_view help : {std::string_view("-help"), std::string_view("--help")}) {
    // At least up to the "h", and shorter than the option itself.
    const std::size_t letter = help.find('h');
    if (argument.size() > letter && argument.size() < help.size() && help.starts_with(argument)) {
      return true;
    }
  }
  return false;
}

// The options in the order they are tested; the first whose text the
// argument begins with acts.
enum class Option {
  Help,
  Verbose,
  Millimetre,
  Metre,
  Obstructions,
  Chop,
  Keep,
  In,
  Out,
  Update,
  InFormat,
  OutFormat
};
struct OptionEntry {
  std::string_view text;
  Option option;
};
constexpr std::array<OptionEntry, 13> kOptions = {{
    {"-help", Option::Help},
    {"--help", Option::Help},
    {"-v", Option::Verbose},
    {"-mm", Option::Millimetre},
    {"-metre", Option::Metre},
    {"-obs", Option::Obstructions},
    {"-chop", Option::Chop},
    {"-keep", Option::Keep},
    {"-in", Option::In},
    {"-out", Option::Out},
    {"-u", Option::Update},
    {"-if", Option::InFormat},
    {"-of", Option::OutFormat},
}};

}  // namespace

void set_process_arguments(int argc, const char* const* argv) {
  ProcessArguments.words.clear();
  for (int i = 0; i < argc; ++i) ProcessArguments.words.emplace_back(argv[i]);
}

void CONVARGS(int& verbosity, float& scale, int& obstructions, int& chop, int& remove_scratch,
              std::string& input_format, std::string& output_format, std::string& input_file,
              std::string& output_file, std::string& update_action) {
  const ConversionRequest start;
  verbosity = start.verbosity;
  scale = start.scale;
  obstructions = start.obstructions;
  chop = start.chop;
  remove_scratch = start.remove_scratch;
  input_format = start.input_format;
  output_format = "UNKNOWN";
  input_file = start.input_file;
  output_file = start.output_file;
  update_action = start.update_action;

  const std::vector<std::string>& words = ProcessArguments.words;
  const std::size_t count = words.empty() ? 0 : words.size() - 1;
  const int out = TerminalChannels.output;
  if (count == 0) {
    edisp(out, "Nothing to convert" + std::string(kHelpPointer));
    stop_program(0);
  }
  // Alone, a short form of -help is answered by the same one line; the run
  // asked for nothing it can do, and fails without a conversion's token.
  if (count == 1 && help_cut_short(words[1])) {
    edisp(out, words[1] + " is no option" + std::string(kHelpPointer));
    set_failed_stop({}, {});
    stop_program(kFailureStatus);
  }

  for (std::size_t i = 1; i <= count; ++i) {
    const std::string argument = cut(words[i], kArgumentWidth);
    // The value of an option is the next argument, whatever it looks like;
    // blank when the option was the last argument.
    auto value = [&](std::size_t width) {
      if (i == count) return std::string();
      ++i;
      return cut(words[i], width);
    };
    // File names are never cut: a name that does not fit is refused.
    auto file_value = [&](std::string_view what) {
      if (i == count) return std::string();
      ++i;
      refuse_long_file_name(what, words[i], kRequestFileWidth, kFailedStopText);
      return std::string(trim_right(words[i]));
    };
    const OptionEntry* match = nullptr;
    for (const OptionEntry& entry : kOptions) {
      if (argument.starts_with(entry.text)) {
        match = &entry;
        break;
      }
    }
    // An argument that is no option is passed over, but named, so that a
    // misspelt option does not silently give another conversion.
    if (match == nullptr) {
      error_channel() << "morphel: unrecognised argument " << words[i] << ", passed over\n";
      continue;
    }
    switch (match->option) {
      case Option::Help:
        for (std::string_view line : kHelpText) edisp(out, line);
        stop_program(0);
      case Option::Verbose:
        verbosity = 2;
        break;
      case Option::Millimetre:
        scale = 0.001f;
        break;
      case Option::Metre:
        scale = 1.0f;
        break;
      case Option::Obstructions:
        obstructions = 1;
        break;
      case Option::Chop:
        chop = 1;
        break;
      case Option::Keep:
        remove_scratch = 0;
        break;
      case Option::In:
        input_file = file_value("The input file name");
        break;
      case Option::Out:
        output_file = file_value("The output file name");
        break;
      case Option::Update:
        edisp(out, "Will attempt to update configuration");
        update_action = value(kUpdateActionWidth);
        break;
      case Option::InFormat:
        input_format = value(kFormatWidth);
        break;
      case Option::OutFormat:
        output_format = value(kFormatWidth);
        break;
    }
  }

  edisp248(out,
           "Starting morphel in " + std::string(trim_right(output_format)) + " mode with in file " +
               std::string(trim_right(input_file)),
           100);
  edisp248(out, "and output file " + std::string(trim_right(output_file)) + ".", 100);
}

void STRIPPATH(std::string_view path, std::string& name, int path_width, int name_width) {
  std::string_view field = path.substr(0, std::min<std::size_t>(path.size(), path_width));
  std::size_t end = 0;
  std::size_t last_slash = std::string_view::npos;
  while (end < field.size() && static_cast<unsigned char>(field[end]) >= 32) {
    if (field[end] == '/') last_slash = end;
    ++end;
  }
  const std::string_view walked = trim_right(field.substr(0, end));
  std::string_view result;
  if (last_slash != std::string_view::npos) {
    result = walked.size() > last_slash ? walked.substr(last_slash + 1) : std::string_view();
  } else if (path_width < name_width) {
    result = walked;
  } else {
    result = walked.substr(0, std::min<std::size_t>(walked.size(), name_width));
  }
  name = cut(result, name_width);
}

}  // namespace halv
