// Questions with a few fixed answers: yes or no, two to four named choices,
// a one-line choice of up to seven options and a menu of up to twelve.
#pragma once

#include <span>
#include <string_view>

namespace halv {

// Asks yes or no until one is given: answer 1 yes, 0 no.
void EASKOK(std::string_view prompt1, std::string_view prompt2, int& answer, int help_lines);

// As EASKOK, with "d" giving default_answer (not 0 yes, 0 no); help_lines -1
// offers no default.
void ASKOK(std::string_view prompt1, std::string_view prompt2, int& answer, int default_answer,
           int help_lines);

// Two, three or four named answers; pick is the number of the one chosen.
void CHOOSE2(std::string_view prompt1, std::string_view prompt2, std::string_view option1,
             std::string_view option2, int& pick, int help_lines);
void CHOOSE3(std::string_view prompt1, std::string_view prompt2, std::string_view option1,
             std::string_view option2, std::string_view option3, int& pick, int help_lines);
void CHOOSE4(std::string_view prompt1, std::string_view prompt2, std::string_view option1,
             std::string_view option2, std::string_view option3, std::string_view option4,
             int& pick, int help_lines);

// Reads a bare yes/no answer from the terminal without asking: 1 yes, 0 no,
// -1 anything else (end of input included).
int READYN();

// Options a and b always, c to g up to the first of them with at most one
// character; the user types the letter shown before an option (a b c e f g i).
// pick: the number of the option chosen (1..number offered).
void EASKATOG(std::string_view prompt, std::string_view question, std::string_view option_a,
              std::string_view option_b, std::string_view option_c, std::string_view option_d,
              std::string_view option_e, std::string_view option_f, std::string_view option_g,
              int& pick, int help_lines);

// As EASKATOG, for a question that a run without a user may leave
// unanswered: at the end of input pick becomes 0 and the program goes on.
void ask_choice_or_end(std::string_view prompt, std::string_view question,
                       std::string_view option_a, std::string_view option_b,
                       std::string_view option_c, std::string_view option_d,
                       std::string_view option_e, std::string_view option_f,
                       std::string_view option_g, int& pick, int help_lines);

// As EASKOPTS, with the options in a list (at most twelve are taken), for a
// caller to whom "- exit menu" means that nothing was chosen: gives the
// option picked or the default option, and 0 for the exit.
int ask_option_or_exit(std::string_view prompt, std::string_view title,
                       std::span<const std::string_view> options, int suggested, int default_option,
                       int help_lines);

// Two to twelve options (each beginning with its key letter) as a menu with a
// default line. pick: in, the suggested option (0 or less for none); out, the
// option picked, the default option, or the suggestion after "- exit menu".
void EASKOPTS(std::string_view prompt, std::string_view title, std::string_view option1,
              std::string_view option2, std::string_view option3, std::string_view option4,
              std::string_view option5, std::string_view option6, std::string_view option7,
              std::string_view option8, std::string_view option9, std::string_view option10,
              std::string_view option11, std::string_view option12, int& pick, int default_option,
              int help_lines);

}  // namespace halv
