/*
 * Reads the command line of several applications through one loop, PARSECMD, in which the module
 * number decides which options are accepted and how many words they take. A MODARGS entry passes
 * its own number and the caller's variables, and gives scratch places for the rest. ArgumentSource
 * hides whether the words come from the line installed by SETCMDLINE or from ProcessArguments; one
 * of them has to be filled before an entry is called, or only the defaults come back. Options
 * overwrite the defaults in the order given, so a repeated option ends with its last value.
 */
#include "convert/suite_command_line.h"

#include <array>
#include <optional>
#include <string_view>

#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/free_form.h"
#include "common/getters.h"
#include "common/program_stop.h"
#include "common/run_stores.h"
#include "common/store_reset.h"
#include "convert/command_line.h"
#include "convert/version.h"
#include "dialogue/terminal_mode.h"
#include "x11/entry_points.h"

namespace halv {

SubstituteCommandLineType SubstituteCommandLine;
CommandTimeoutType CommandTimeout;

namespace {

// Putting in_use back to 0 makes the next parse read the process arguments again; PARSECMD itself
// clears neither store.
const StoreReset reset_suite_command_line{[] {
  SubstituteCommandLine = {};
  CommandTimeout = {};
}};

constexpr int kProgramNameWidth = 24;
// Option words, -mode values and numbers are cut to this many characters before they are compared
// or converted.
constexpr int kCurrentArgumentWidth = 72;

bool module_in(int module, std::initializer_list<int> modules) {
  for (int m : modules)
    if (m == module) return true;
  return false;
}

// The 8-character tag that names a module's entry in the failure line.
std::string module_tag(int module) {
  // Two-digit modules lose the S to stay within 8 characters: 4 gives MODARGS4 and 11 gives
  // MODARG11.
  std::string tag =
      module < 10 ? "MODARGS" + std::to_string(module) : "MODARG" + std::to_string(module);
  return pad(tag, 8);
}

bool is_conversion_action(std::string_view action) {
  // Trailing blanks do not count, but the rest must match exactly, upper and lower case included.
  const std::string_view a = trim_right(action);
  return a == "asci2bin" || a == "ascii2bin" || a == "bin2asci" || a == "bin2ascii";
}

// The arguments after the program's path, from the substitute line or the
// process, one at a time.
class ArgumentSource {
 public:
  ArgumentSource() {
    // The source is chosen once, at construction, so SETCMDLINE has to be called before the parse
    // begins.
    if (SubstituteCommandLine.in_use != 0) {
      substitute_ = true;
      count_ = SubstituteCommandLine.words;
      std::string word;
      int status = 0;
      // The path is read first so that pos_ stands at the first real argument; words does not
      // count the path.
      EGETW(SubstituteCommandLine.line, pos_, word, kLongFileNameWidth, "-", "program", status);
      program_path_ = word;
    } else {
      const auto& words = ProcessArguments.words;
      // The first word is the program's path and is not counted: bld -file a.cfg gives 2. With no
      // words at all the count is 0 and words[0] is not touched.
      count_ = words.empty() ? 0 : static_cast<int>(words.size()) - 1;
      program_path_ = words.empty() ? std::string() : words[0];
    }
  }
  int count() const { return count_; }
  const std::string& program_path() const { return program_path_; }
  bool more() const { return index_ < count_; }
  // The next argument read into a field of width characters; none once
  // the arguments have run out.
  std::optional<std::string> next(int width) {
    if (!more()) return std::nullopt;
    // Raised before use because words[0] is the path: the first call reads words[1], and the check
    // on more() makes words[count_] the last one read.
    ++index_;
    if (substitute_) {
      std::string word;
      int status = 0;
      EGETW(SubstituteCommandLine.line, pos_, word, width, "-", "argument", status);
      return std::string(trim_right(word));
    }
    return cut(ProcessArguments.words[index_], width);
  }

 private:
  bool substitute_ = false;
  int count_ = 0;
  int index_ = 0;
  // Reading place in the substitute line, carried from one EGETW call to the next; the process
  // words need index_ alone.
  int pos_ = 0;
  std::string program_path_;
};

// A number read from the next argument: true when it was read or when the
// arguments had run out (the value then keeps what it had).
template <typename Number>
bool next_number(ArgumentSource& args, Number& value) {
  // A number missing at the end of the line is no error: -s 80 10 as the last words sets width and
  // left and leaves top at 0.
  const std::optional<std::string> text = args.next(kCurrentArgumentWidth);
  if (!text) return true;
  if constexpr (std::is_same_v<Number, int>) {
    long long v = 0;
    // The value is written only after the conversion succeeds, so text that cannot be read leaves
    // the earlier number in place.
    if (!free_form_int(*text, v)) return false;
    value = static_cast<int>(v);
  } else {
    double v = 0;
    if (!free_form_real(*text, v)) return false;
    value = static_cast<float>(v);
  }
  return true;
}

// Leaves the field alone when the arguments have run out, so -zone as the last word keeps ALL. The
// next argument is taken as it stands, even when it begins with a dash.
void take(ArgumentSource& args, std::string& field, int width) {
  if (std::optional<std::string> v = args.next(width)) field = *v;
}

[[noreturn]] void close_log_and_stop() {
  int ier = 0;
  // The log is released before the stop. The result in ier is not looked at, since the program
  // ends with status 0 either way.
  FREEUNIT(TerminalChannels.log, ier);
  stop_program(0);
}

// Unfilled lines are empty strings, which SHOWUSAGE skips; a blank line inside a head would have
// to hold a space.
struct UsageHead {
  std::string_view name;  // first three letters of the program's name
  std::array<std::string_view, 3> lines;
};
constexpr std::array<UsageHead, 4> kUsageHeads = {{
    {"prj",
     {" Usage: prj [-mode {text|graphic|script}] [-file <configuration>]",
      "   [-act <action> <interaction> <actions file>]", ""}},
    {"bld",
     {" Usage: bld [-mode {text|graphic|script}] [-file <configuration>]",
      "   [-p <parameter set> <interaction>] [-b <browse>] [-actf <file>]",
      "   [-timeout <minutes>] [-v|-vv]"}},
    {"res",
     {" Usage: res [-mode {text|graphic|script}] [-file <results file>]",
      "   [-act <action>] [-actf <actions file>]", ""}},
    {"net",
     {" Usage: net [-mode {text|graphic|script}] [-file <network file>]",
      "   [-zone <zone>] [-act <action>]", ""}},
}};

constexpr std::array<std::string_view, 10> kUsageTail = {
    "  [-s < width, offset left & top>]",
    " ",
    "  where -mode options are:",
    "    text    = text mode",
    "    graphic = graphic mode",
    "    script = script mode",
    " ",
    " -help: display this help message.",
    " -version: display version number and quit.",
    " -buildinfo: display build details and quit.",
};

}  // namespace

void SETCMDLINE(const std::string& line, int word_count) {
  // The word count is stored as given and must leave out the program's path, which ArgumentSource
  // reads separately. The line stays in use until the stores are reset, and each new parse starts
  // again at its beginning.
  SubstituteCommandLine.line = cut(line, kSuiteLineWidth);
  SubstituteCommandLine.words = word_count;
  SubstituteCommandLine.in_use = 1;
}

void SHOWUSAGE(const std::string& program) {
  const int out = TerminalChannels.output;
  // Three letters pick the head, so a longer name that starts with bld gets the bld lines too. A
  // name without a head, such as mld, gets only the common lines.
  const std::string_view start = std::string_view(program).substr(0, 3);
  for (const UsageHead& head : kUsageHeads) {
    if (start.size() == 3 && start == head.name) {
      for (std::string_view line : head.lines)
        if (!line.empty()) edisp(out, line);
    }
  }
  for (std::string_view line : kUsageTail) edisp(out, line);
}

// Sets the defaults, then walks the arguments once, matching each by prefix. The order of the
// tests matters: -version and -vv must come before -v, -buildinfo before -b, -actf before -act and
// -purpose before -p, or the shorter option would catch the longer one. A new option has to be
// placed by the same rule.
void PARSECMD(int module, int& mode, int& width, int& left, int& top, std::string& file,
              std::string& second_file, std::string& zone, std::string& action,
              std::string& actions_file, std::string& interaction, std::string& conversion_file,
              std::string& purpose, std::string& browse, int& verbosity, std::string& parameter_set,
              float& data1, float& data2, float& data3) {
  std::string label;
  // The label is changed together with mode everywhere below, because the start lines for -vv
  // print it in place of the number.
  if (graphicsavail() == 1) {
    mode = kGraphicMode;
    label = "graphic";
  } else {
    mode = kTextMode;
    label = "text";
  }
  // All values are set before any argument is looked at, so an early return still leaves each of
  // them defined.
  width = 0;
  left = 0;
  top = 0;
  file = "UNKNOWN";
  second_file = "UNKNOWN";
  zone = "ALL";
  action = module == 4 ? "UNKNOWN" : "NONE";
  actions_file = "UNKNOWN";
  interaction = module == 3 ? "default" : "interactive";
  conversion_file = "UNKNOWN";
  purpose = "NONE";
  browse = "no";
  verbosity = 0;
  parameter_set = "UNKNOWN";
  data1 = data2 = data3 = 0.0f;

  ArgumentSource args;
  std::string program;
  STRIPPATH(args.program_path(), program, kLongFileNameWidth, kProgramNameWidth);
  if (args.count() == 0) return;

  const int out = TerminalChannels.output;
  auto fail = [&] { edisp(out, module_tag(module) + ": error extracting parameters."); };

  while (args.more()) {
    // An argument is left while more() holds; value_or rather than * keeps
    // g++ 12 from warning at -O2 that the string may be uninitialised.
    const std::string argument = args.next(kCurrentArgumentWidth).value_or(std::string());
    if (argument.starts_with("-help")) {
      SHOWUSAGE(program);
      close_log_and_stop();
    } else if (argument.starts_with("-version")) {
      HalvetraVersion("summary", ApplicationCode.code, out);
      close_log_and_stop();
    } else if (argument.starts_with("-buildinfo")) {
      HalvetraVersion("details", ApplicationCode.code, out);
      close_log_and_stop();
    } else if (argument.starts_with("-quorv")) {
      QuorvActiveFlag.flag = 1;
    } else if (argument.starts_with("-vv")) {
      verbosity = 2;
    } else if (argument.starts_with("-v")) {
      verbosity = 1;
    } else if (argument.starts_with("-mode")) {
      // The word after -mode is used up even when it names no mode; mode and label then stay as
      // they were.
      if (std::optional<std::string> v = args.next(kCurrentArgumentWidth)) {
        if (v->starts_with("text")) {
          mode = kTextMode;
          label = "text";
        } else if (v->starts_with("page")) {
          mode = kPagedTextMode;
          label = "page";
        } else if (v->starts_with("graph")) {
          mode = kGraphicMode;
          label = "graphic";
        } else if (v->starts_with("script")) {
          mode = kScriptMode;
          label = "script";
        }
      }
    } else if (argument.starts_with("-s")) {
      // The numbers are three separate words, and a bad one ends the whole parse. With -s 80 x 5,
      // width becomes 80, left and top stay 0, and later options are not read.
      if (!next_number(args, width) || !next_number(args, left) || !next_number(args, top)) {
        fail();
        return;
      }
    } else if (argument.starts_with("-file")) {
      take(args, file, kLongFileNameWidth);
      // Module 2 expects two names after a single -file, so the second word is claimed whatever it
      // is.
      if (module == 2) take(args, second_file, kLongFileNameWidth);
    } else if (argument.starts_with("-actf")) {
      // For a module not listed only the option word is passed over; the word after it comes round
      // as an argument of its own.
      if (module_in(module, {3, 4, 11, 12})) take(args, actions_file, 96);
    } else if (argument.starts_with("-act")) {
      if (!module_in(module, {4, 5, 6, 7, 10, 11, 12})) continue;
      take(args, action, 16);
      // What follows the action depends on the module, and for 6, 7, 10 and 12 on the action as
      // well. In module 7, -act rotate 0 0 90 puts 0, 0 and 90 into data1 to data3, while another
      // action there takes no numbers.
      if (module == 4) {
        take(args, interaction, 12);
      } else if (module == 5) {
        take(args, interaction, 12);
        take(args, conversion_file, 96);
      } else if (module == 6 && is_conversion_action(action)) {
        take(args, conversion_file, 96);
      } else if ((module == 10 || module == 12) && is_conversion_action(action)) {
        take(args, actions_file, 96);
      } else if (module == 7 &&
                 (trim_right(action) == "rotate" || trim_right(action) == "transform")) {
        if (!next_number(args, data1) || !next_number(args, data2) || !next_number(args, data3)) {
          fail();
          return;
        }
      }
    } else if (argument.starts_with("-zone")) {
      if (module_in(module, {6, 7, 8, 11})) take(args, zone, 16);
    } else if (argument.starts_with("-purpose")) {
      if (module == 11) take(args, purpose, 12);
    } else if (argument.starts_with("-b")) {
      if (module_in(module, {3, 11})) take(args, browse, 4);
    } else if (argument.starts_with("-p")) {
      if (module == 3) {
        take(args, parameter_set, 30);
        take(args, interaction, 12);
      }
    } else if (argument.starts_with("-timeout")) {
      if (module == 3) {
        // The time-out stays text here and goes to the shared CommandTimeout, since PARSECMD has
        // no argument for it.
        take(args, CommandTimeout.text, kCurrentArgumentWidth);
        CommandTimeout.flag = 1;
      }
    } else if (module == 10) {
      // Only module 10 accepts a word that matches no option, as its file name; of several, the
      // last one stays. It has already been cut to kCurrentArgumentWidth, whereas -file reads up
      // to kLongFileNameWidth.
      file = std::string(trim(argument));
    }
  }

  // Comes after the loop so that the lines show the final values whatever the order of the
  // options.
  if (module == 3 && verbosity == 2) {
    edisp248(out,
             "Starting " + std::string(trim_right(program)) + " in mode " + label + " with file " +
                 std::string(trim_right(file)),
             90);
    edisp248(out,
             "and parameters " + std::string(trim_right(parameter_set)) + " in " +
                 pad(interaction, 12) + " mode and " + pad(browse, 4) + " browsing.",
             90);
  }
}

namespace {
// Private places for the values a module does not take.
struct Unused {
  // PARSECMD wants a variable for every value, so each entry makes one of these and drops it on
  // return. PARSECMD sets all of them itself and does not read these starting values.
  int mode = 0, width = 0, left = 0, top = 0, verbosity = 0;
  std::string file, second_file, zone, action, actions_file, interaction, conversion_file, purpose,
      browse, parameter_set;
  float data1 = 0, data2 = 0, data3 = 0;
};
}  // namespace

void MODARGS1(int& mode, int& width, int& left, int& top, std::string& file) {
  Unused u;
  PARSECMD(1, mode, width, left, top, file, u.second_file, u.zone, u.action, u.actions_file,
           u.interaction, u.conversion_file, u.purpose, u.browse, u.verbosity, u.parameter_set,
           u.data1, u.data2, u.data3);
}

// The second file stays UNKNOWN when nothing follows the first name.
void MODARGS2(int& mode, int& width, int& left, int& top, std::string& file,
              std::string& second_file) {
  Unused u;
  PARSECMD(2, mode, width, left, top, file, second_file, u.zone, u.action, u.actions_file,
           u.interaction, u.conversion_file, u.purpose, u.browse, u.verbosity, u.parameter_set,
           u.data1, u.data2, u.data3);
}

// The arguments stand in another order than in PARSECMD: verbosity comes first, and browse and
// parameter_set precede interaction. Several share the type std::string&, so a swapped pair would
// still compile.
void MODARGS3(int& verbosity, int& mode, int& width, int& left, int& top, std::string& file,
              std::string& browse, std::string& parameter_set, std::string& interaction,
              std::string& actions_file) {
  Unused u;
  PARSECMD(3, mode, width, left, top, file, u.second_file, u.zone, u.action, actions_file,
           interaction, u.conversion_file, u.purpose, browse, verbosity, parameter_set, u.data1,
           u.data2, u.data3);
}

void MODARGS4(int& mode, int& width, int& left, int& top, std::string& file, std::string& action,
              std::string& interaction, std::string& actions_file) {
  Unused u;
  PARSECMD(4, mode, width, left, top, file, u.second_file, u.zone, action, actions_file,
           interaction, u.conversion_file, u.purpose, u.browse, u.verbosity, u.parameter_set,
           u.data1, u.data2, u.data3);
}

void MODARGS5(int& mode, int& width, int& left, int& top, std::string& file, std::string& action,
              std::string& interaction, std::string& conversion_file) {
  Unused u;
  PARSECMD(5, mode, width, left, top, file, u.second_file, u.zone, action, u.actions_file,
           interaction, conversion_file, u.purpose, u.browse, u.verbosity, u.parameter_set, u.data1,
           u.data2, u.data3);
}

// The three data values stay 0 unless the action is rotate or transform.
void MODARGS7(int& mode, int& width, int& left, int& top, std::string& file, std::string& zone,
              std::string& action, float& data1, float& data2, float& data3, int& verbosity) {
  Unused u;
  PARSECMD(7, mode, width, left, top, file, u.second_file, zone, action, u.actions_file,
           u.interaction, u.conversion_file, u.purpose, u.browse, verbosity, u.parameter_set, data1,
           data2, data3);
}

void MODARGS8(int& mode, int& width, int& left, int& top, std::string& file, std::string& zone) {
  Unused u;
  PARSECMD(8, mode, width, left, top, file, u.second_file, zone, u.action, u.actions_file,
           u.interaction, u.conversion_file, u.purpose, u.browse, u.verbosity, u.parameter_set,
           u.data1, u.data2, u.data3);
}

// An -s is still accepted here and its three numbers used up, but they end in Unused.
void MODARGS9(int& mode, std::string& file) {
  Unused u;
  PARSECMD(9, mode, u.width, u.left, u.top, file, u.second_file, u.zone, u.action, u.actions_file,
           u.interaction, u.conversion_file, u.purpose, u.browse, u.verbosity, u.parameter_set,
           u.data1, u.data2, u.data3);
}

void MODARGS10(int& mode, std::string& file, std::string& action) {
  Unused u;
  PARSECMD(10, mode, u.width, u.left, u.top, file, u.second_file, u.zone, action, u.actions_file,
           u.interaction, u.conversion_file, u.purpose, u.browse, u.verbosity, u.parameter_set,
           u.data1, u.data2, u.data3);
}

// Here -act reads the action name alone, with no file after it; a file of actions has to come
// through -actf.
void MODARGS11(int& mode, int& width, int& left, int& top, std::string& file, std::string& zone,
               std::string& purpose, std::string& action, std::string& actions_file,
               std::string& browse) {
  Unused u;
  PARSECMD(11, mode, width, left, top, file, u.second_file, zone, action, actions_file,
           u.interaction, u.conversion_file, purpose, browse, u.verbosity, u.parameter_set, u.data1,
           u.data2, u.data3);
}

// The actions file can come from -actf or from the word after a conversion action such as
// asci2bin; the later one wins.
void MODARGS12(int& mode, int& width, int& left, int& top, std::string& file, std::string& action,
               std::string& actions_file) {
  Unused u;
  PARSECMD(12, mode, width, left, top, file, u.second_file, u.zone, action, actions_file,
           u.interaction, u.conversion_file, u.purpose, u.browse, u.verbosity, u.parameter_set,
           u.data1, u.data2, u.data3);
}

}  // namespace halv
