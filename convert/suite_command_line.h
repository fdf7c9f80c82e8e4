// The command-line parser that the suite's interactive applications share:
// each application's entry (MODARGSn) hands PARSECMD its module number and
// receives the values its module understands. morphel itself reads its own
// command line (convert/command_line.h).
#pragma once

#include <string>

namespace halv {

inline constexpr int kSuiteLineWidth = 144;

// A command line that PARSECMD reads instead of the process arguments.
struct SubstituteCommandLineType {
  std::string line;  // 144 characters
  int words = 0;     // arguments after the program's path
  int in_use = 0;
};
extern SubstituteCommandLineType SubstituteCommandLine;

// The time-out given with -timeout (module 3).
struct CommandTimeoutType {
  std::string text;  // 72 characters
  int flag = 0;
};
extern CommandTimeoutType CommandTimeout;

// Parses the command line for module (1..12) into the values after it, in
// this order. Stops the program for -help, -version and -buildinfo; returns
// early, after one line naming the module, when a number cannot be read.
void PARSECMD(int module, int& mode, int& width, int& left, int& top, std::string& file,
              std::string& second_file, std::string& zone, std::string& action,
              std::string& actions_file, std::string& interaction, std::string& conversion_file,
              std::string& purpose, std::string& browse, int& verbosity, std::string& parameter_set,
              float& data1, float& data2, float& data3);

void MODARGS1(int& mode, int& width, int& left, int& top, std::string& file);
void MODARGS2(int& mode, int& width, int& left, int& top, std::string& file,
              std::string& second_file);
void MODARGS3(int& verbosity, int& mode, int& width, int& left, int& top, std::string& file,
              std::string& browse, std::string& parameter_set, std::string& interaction,
              std::string& actions_file);
void MODARGS4(int& mode, int& width, int& left, int& top, std::string& file, std::string& action,
              std::string& interaction, std::string& actions_file);
void MODARGS5(int& mode, int& width, int& left, int& top, std::string& file, std::string& action,
              std::string& interaction, std::string& conversion_file);
void MODARGS7(int& mode, int& width, int& left, int& top, std::string& file, std::string& zone,
              std::string& action, float& data1, float& data2, float& data3, int& verbosity);
void MODARGS8(int& mode, int& width, int& left, int& top, std::string& file, std::string& zone);
void MODARGS9(int& mode, std::string& file);
void MODARGS10(int& mode, std::string& file, std::string& action);
void MODARGS11(int& mode, int& width, int& left, int& top, std::string& file, std::string& zone,
               std::string& purpose, std::string& action, std::string& actions_file,
               std::string& browse);
void MODARGS12(int& mode, int& width, int& left, int& top, std::string& file, std::string& action,
               std::string& actions_file);

// Installs a substitute command line of word_count arguments after its first
// word (the program's path).
void SETCMDLINE(const std::string& line, int word_count);

// Shows the usage text of the program (its head chosen by the first three
// letters of the name, then the common option lines).
void SHOWUSAGE(const std::string& program);

}  // namespace halv
