// morphel's own command line and the suite's shared command-line parser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/program_stop.h"
#include "convert/command_line.h"
#include "convert/suite_command_line.h"
#include "convert/version.h"
#include "halv_test.h"

namespace halv {
namespace {

using test::HalvTest;

// Drives the converter's option reader and the suite's shared parser with argument lists held in
// ProcessArguments, then compares the variables they fill, the terminal text and the stop status
// with fixed expectations. The parsers take no word list as a parameter, so the words must be in
// place before each call. Replacing the whole list, program path included, keeps one parse from
// seeing the words of the last. Converter cases go through read, which sets the words and calls
// CONVARGS; suite cases set the words themselves and call a MODARGS entry, or hand over a complete
// line with SETCMDLINE.
void set_arguments(const std::vector<std::string>& args) {
  ProcessArguments.words = {"/usr/local/bin/morphel"};
  for (const std::string& a : args) ProcessArguments.words.push_back(a);
}

// The output format stands beside the request because CONVARGS fills it through a parameter of its
// own.
struct Read {
  ConversionRequest r;
  std::string output_format;
};

// A new Read is made for each call, so no value is carried over from an earlier case. A parse that
// stops returns nothing, which is why the stop tests look only at the terminal.
Read read(const std::vector<std::string>& args) {
  set_arguments(args);
  Read got;
  CONVARGS(got.r.verbosity, got.r.scale, got.r.obstructions, got.r.chop, got.r.remove_scratch,
           got.r.input_format, got.output_format, got.r.input_file, got.r.output_file,
           got.r.update_action);
  return got;
}

class ConverterCommandLine : public HalvTest {};

TEST_F(ConverterCommandLine, OptionsFillTheRequest) {
  struct Case {
    std::vector<std::string> args;
    int verbosity;
    float scale;
    int obstructions, chop, remove_scratch;
    std::string input_format, output_format, input_file, output_file, update;
  };
  // Thirty characters go in and 24 are expected back: a format that is too long is cut, whereas a
  // file name that is too long stops the run.
  const std::string long_format(30, 'd');
  // The values after the arguments follow the order of Case's members. The first row shows what
  // absent options leave: verbosity 0, scale 0.001, obstructions and chop 0, remove_scratch 1 and
  // UNKNOWN for the texts. In the second, -vv gives 2 and -keep turns remove_scratch to 0. A
  // closing -in without a value gives an empty name, not UNKNOWN.
  const std::vector<Case> cases = {
      {{"-if", "dxf"}, 0, 0.001f, 0, 0, 1, "dxf", "UNKNOWN", "UNKNOWN", "UNKNOWN", "UNKNOWN"},
      {{"-vv", "-metre", "-obs", "-chop", "-keep", "-if", "halv", "-in", "m.cfg", "-of", "dxf",
        "-out", "m.dxf"},
       2,
       1.0f,
       1,
       1,
       0,
       "halv",
       "dxf",
       "m.cfg",
       "m.dxf",
       "UNKNOWN"},
      {{"-mm", "-metre"}, 0, 1.0f, 0, 0, 1, "UNKNOWN", "UNKNOWN", "UNKNOWN", "UNKNOWN", "UNKNOWN"},
      {{"-metre", "-mm"},
       0,
       0.001f,
       0,
       0,
       1,
       "UNKNOWN",
       "UNKNOWN",
       "UNKNOWN",
       "UNKNOWN",
       "UNKNOWN"},
      // A value is the next argument whatever it looks like; later options win.
      {{"-in", "-v", "-in", "b.dxf"},
       0,
       0.001f,
       0,
       0,
       1,
       "UNKNOWN",
       "UNKNOWN",
       "b.dxf",
       "UNKNOWN",
       "UNKNOWN"},
      {{"-update", "upgrade", "stray", "-in"},
       0,
       0.001f,
       0,
       0,
       1,
       "UNKNOWN",
       "UNKNOWN",
       "",
       "UNKNOWN",
       "upgrade"},
      {{"-of", long_format},
       0,
       0.001f,
       0,
       0,
       1,
       "UNKNOWN",
       std::string(24, 'd'),
       "UNKNOWN",
       "UNKNOWN",
       "UNKNOWN"},
  };
  for (const Case& c : cases) {
    // Only the first argument labels a failure, so a new row should begin with a word that no
    // other row begins with. It also needs at least one argument, since front() on an empty vector
    // is undefined.
    SCOPED_TRACE(c.args.front());
    const Read got = read(c.args);
    EXPECT_EQ(got.r.verbosity, c.verbosity);
    EXPECT_FLOAT_EQ(got.r.scale, c.scale);
    EXPECT_EQ(got.r.obstructions, c.obstructions);
    EXPECT_EQ(got.r.chop, c.chop);
    EXPECT_EQ(got.r.remove_scratch, c.remove_scratch);
    EXPECT_EQ(got.r.input_format, c.input_format);
    EXPECT_EQ(got.output_format, c.output_format);
    EXPECT_EQ(got.r.input_file, c.input_file);
    EXPECT_EQ(got.r.output_file, c.output_file);
    EXPECT_EQ(got.r.update_action, c.update);
  }
}

// The whole output is compared, so both the order of the lines and the absence of others are
// checked. No -v is given: the lines appear at verbosity 0 too.
TEST_F(ConverterCommandLine, AnnouncesTheUpdateBeforeTheStartingLines) {
  read({"-of", "halv", "-u", "upgrade", "-in", "plan", "-out", "m.cfg"});
  EXPECT_EQ(term.output(),
            "Will attempt to update configuration\n"
            "Starting morphel in halv mode with in file plan\n"
            "and output file m.cfg.\n");
}

// Extra letters after an option are accepted, but -ob, one letter short of -obs, is reported and
// leaves obstructions at 0. The closing -out has no value, so the file name is empty and a blank
// stands directly before the full stop in the last line.
TEST_F(ConverterCommandLine, NamesEachUnrecognisedArgumentAndPassesItOver) {
  // -iff begins with -if, so it is that option; option values are never
  // unrecognised, whatever they look like.
  const Read got = read({"-ob", "-iff", "halv", "-in", "-x", "stray", "-fi", "-out"});
  EXPECT_EQ(term.errors(),
            "morphel: unrecognised argument -ob, passed over\n"
            "morphel: unrecognised argument stray, passed over\n"
            "morphel: unrecognised argument -fi, passed over\n");
  EXPECT_EQ(got.r.input_format, "halv");
  EXPECT_EQ(got.r.input_file, "-x");
  EXPECT_EQ(got.r.output_file, "");
  EXPECT_EQ(got.r.obstructions, 0);
  EXPECT_EQ(term.output(), "Starting morphel in UNKNOWN mode with in file -x\nand output file .\n");
}

TEST_F(ConverterCommandLine, NoArgumentOrAShortHelpAlonePointsToHelp) {
  // Giving no argument stops with status 0, while a shortened help option stops with 1. Both
  // messages go to the normal output and leave the error output empty.
  HALV_EXPECT_STOP(read({}), 0);
  EXPECT_EQ(term.output(),
            "Nothing to convert: morphel -help lists the options and the conversions.\n");
  EXPECT_EQ(term.errors(), "");
  // The list holds plain character pointers; copying each into a std::string is what lets the
  // expected text be built with + below.
  for (const std::string cut_short : {"-h", "-he", "--h", "--hel"}) {
    // Output accumulates over the rounds, so without this the comparison of the whole text would
    // fail from the second round on.
    term.clear_output();
    HALV_EXPECT_STOP(read({cut_short}), 1);
    EXPECT_EQ(term.output(),
              cut_short + " is no option: morphel -help lists the options and the conversions.\n");
    EXPECT_EQ(term.errors(), "");
  }
}

TEST_F(ConverterCommandLine, HelpShowsTheTextAndStops) {
  for (const std::string help : {"-help", "-helpme", "--help"}) {
    term.clear_output();
    HALV_EXPECT_STOP(read({"-v", help, "-u", "x"}), 0);
    const std::string text = term.output();
    // Searching backwards from position 0 can match only at the very start, so this checks how the
    // text begins.
    EXPECT_EQ(text.rfind("The product model filter.\n", 0), 0u) << text;
    EXPECT_NE(text.find("\n  -of {halv|dxf|viewer|vrml|THF|click|xfig} -out <file>\n \n"
                        "Where options are:\n"),
              std::string::npos);
    EXPECT_NE(text.find("\n  dxf           halv, viewer, click\n"), std::string::npos);
    EXPECT_NE(text.find("\n -help, --help :this help message.\n \n"), std::string::npos);
    EXPECT_EQ(text.find("Will attempt"), std::string::npos);  // options after it are not read
    // The count fixes the length of the help text: adding or removing a line there means changing
    // 38 here.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 38);
    EXPECT_EQ(term.errors(), "");
  }
}

// The limit is 144 characters. A name of exactly 144 comes back whole; one of 145 stops the run
// with kFailureStatus, for -in and -out alike.
TEST_F(ConverterCommandLine, RefusesAFileNameLongerThanItsField) {
  const std::string fits(144, 'a');
  EXPECT_EQ(read({"-in", fits}).r.input_file, fits);
  for (const std::string option : {"-in", "-out"}) {
    term.clear_output();
    HALV_EXPECT_STOP(read({option, std::string(145, 'b')}), kFailureStatus);
    EXPECT_NE(term.output().find("morphel_error file_name_too_long\n"), std::string::npos);
    EXPECT_EQ(term.errors(), "morphel aborted.\n");
  }
}

TEST_F(ConverterCommandLine, StripPathKeepsTheLastPart) {
  struct Case {
    std::string path;
    int path_width, name_width;
    std::string name;
  };
  // The widths limit what is read and what is returned: "abcdefghij" with a name width of 4 gives
  // "abcd". In the last row the tab ends the path before the last slash is looked for; otherwise
  // the result would be "x" instead of "tool".
  const std::vector<Case> cases = {
      {"/usr/local/bin/tool", 144, 24, "tool"},
      {"tool", 144, 24, "tool"},
      {"bin/a_very_long_program_name_here", 144, 8, "a_very_l"},
      {"toolname   ", 8, 24, "toolname"},
      {"abcdefghij", 144, 4, "abcd"},
      {"dir/tool\tjunk/x", 144, 24, "tool"},
  };
  for (const Case& c : cases) {
    // The old content shows that STRIPPATH replaces the name and does not add to it.
    std::string name = "junk";
    STRIPPATH(c.path, name, c.path_width, c.name_width);
    EXPECT_EQ(name, c.name) << c.path;
  }
}

// The suite's parser, through the entries of its modules.
class SuiteCommandLine : public HalvTest {};

// The blocks share their variables, so a value may be left from an earlier call. Width shows that
// it is set anew: 800 after the first block, 0 after the second, which has no -s.
TEST_F(SuiteCommandLine, ModulesTakeTheirOwnOptions) {
  int mode = 0, width = 0, left = 0, top = 0;
  std::string file, second, zone, action, actions, interaction, conversion;
  set_arguments({"-mode", "text", "-s", "800", "20", "30", "-file", "a.cfg", "b.cfg"});
  MODARGS2(mode, width, left, top, file, second);
  EXPECT_EQ(mode, -1);
  EXPECT_EQ(width, 800);
  EXPECT_EQ(left, 20);
  EXPECT_EQ(top, 30);
  EXPECT_EQ(file, "a.cfg");
  EXPECT_EQ(second, "b.cfg");

  set_arguments({"-file", "a.cfg", "b.cfg"});
  MODARGS1(mode, width, left, top, file);
  EXPECT_EQ(mode, 8);  // graphic mode is the start value
  EXPECT_EQ(width, 0);
  EXPECT_EQ(file, "a.cfg");

  // Mode words are matched by case: "Text" leaves 8, where "text" gave -1. Neither the values of
  // -act and -zone nor the bare word "lone" is taken as the file.
  set_arguments({"-mode", "Text", "-act", "check", "-zone", "office", "lone"});
  MODARGS9(mode, file);
  EXPECT_EQ(mode, 8);
  EXPECT_EQ(file, "UNKNOWN");

  // Here a bare word does name the file. The last one is expected, not "first" and not "list.txt",
  // which follows the action.
  set_arguments({"first", "-act", "ascii2bin", "list.txt", "second"});
  MODARGS10(mode, file, action);
  EXPECT_EQ(file, "second");
  EXPECT_EQ(action, "ascii2bin");

  // An -act without a value gives UNKNOWN, replacing the "ascii2bin" left by the call before.
  set_arguments({"-act"});
  MODARGS4(mode, width, left, top, file, action, interaction, actions);
  EXPECT_EQ(action, "UNKNOWN");
  EXPECT_EQ(interaction, "interactive");

  set_arguments({"-act", "convert", "silent", "c.txt", "-mode", "graphics"});
  MODARGS5(mode, width, left, top, file, action, interaction, conversion);
  EXPECT_EQ(action, "convert");
  EXPECT_EQ(interaction, "silent");
  EXPECT_EQ(conversion, "c.txt");
  EXPECT_EQ(mode, 8);

  float d1 = 0, d2 = 0, d3 = 0;
  int verbosity = 0;
  // The three words after rotate are read as numbers, so "-2" is a value here and not an option.
  set_arguments({"-act", "rotate", "45", "1.5", "-2", "-zone", "hall", "-verbose"});
  MODARGS7(mode, width, left, top, file, zone, action, d1, d2, d3, verbosity);
  EXPECT_FLOAT_EQ(d1, 45.0f);
  EXPECT_FLOAT_EQ(d2, 1.5f);
  EXPECT_FLOAT_EQ(d3, -2.0f);
  EXPECT_EQ(zone, "hall");
  EXPECT_EQ(verbosity, 1);
  EXPECT_EQ(term.output(), "");
}

TEST_F(SuiteCommandLine, ModuleThreeShowsItsStartLines) {
  int verbosity = 0, mode = 0, width = 0, left = 0, top = 0;
  std::string file, browse, parameter_set, interaction, actions;
  set_arguments({"-vvv", "-mode", "script", "-file", "m.cfg", "-p", "winter", "silent", "-b", "yes",
                 "-timeout", "20"});
  MODARGS3(verbosity, mode, width, left, top, file, browse, parameter_set, interaction, actions);
  EXPECT_EQ(verbosity, 2);
  EXPECT_EQ(mode, -6);
  // MODARGS3 has no parameter for -timeout; the value goes to this shared store as text, with a
  // flag beside it.
  EXPECT_EQ(CommandTimeout.text, "20");
  EXPECT_EQ(CommandTimeout.flag, 1);
  EXPECT_EQ(term.output(),
            "Starting morphel in mode script with file m.cfg\n"
            "and parameters winter in silent       mode and yes  browsing.\n");
}

TEST_F(SuiteCommandLine, AnUnreadableNumberEndsTheParse) {
  int mode = 0, width = 0, left = 0, top = 0;
  std::string file;
  // "x" stands where the left offset is expected. The width read before it stays 800, but -file
  // comes after it and is not reached.
  set_arguments({"-s", "800", "x", "10", "-file", "a.cfg"});
  MODARGS1(mode, width, left, top, file);
  EXPECT_EQ(width, 800);
  EXPECT_EQ(file, "UNKNOWN");
  EXPECT_EQ(term.output(), "MODARGS1: error extracting parameters.\n");
}

TEST_F(SuiteCommandLine, SubstituteLineAndQuorv) {
  int mode = 0;
  std::string file;
  EXPECT_EQ(QUORVACT(), 0);
  // The number counts the words after the program path. With 2, -quorv and -file are read and
  // x.cfg is left out; in the second line, without -quorv, x.cfg is the second word and is read.
  SETCMDLINE("/opt/bin/prj -quorv -file x.cfg", 2);
  MODARGS9(mode, file);
  EXPECT_EQ(QUORVACT(), 1);
  EXPECT_EQ(file, "UNKNOWN");  // the third argument is beyond the word count
  SETCMDLINE("/opt/bin/prj -file x.cfg", 2);
  MODARGS9(mode, file);
  EXPECT_EQ(file, "x.cfg");
}

TEST_F(SuiteCommandLine, HelpAndVersionStop) {
  int mode = 0;
  std::string file;
  set_arguments({"-help", "-file", "x"});
  HALV_EXPECT_STOP(MODARGS9(mode, file), 0);
  EXPECT_EQ(term.output().rfind("  [-s < width, offset left & top>]\n", 0), 0u);
  EXPECT_NE(term.output().find("\n -buildinfo: display build details and quit.\n"),
            std::string::npos);
  term.clear_output();
  set_arguments({"-version", "-file", "x"});
  HALV_EXPECT_STOP(MODARGS9(mode, file), 0);
  EXPECT_EQ(term.output().rfind("Welcome to the Data conversion utility of Halvetra ", 0), 0u);
  // The variable began empty, so UNKNOWN shows that start values are set even when the parse
  // stops, and that the -file after -version was not read.
  EXPECT_EQ(file, "UNKNOWN");
}

}  // namespace
}  // namespace halv
