/*
 * Reports files that could not be opened or written and ends the run with a token line. Closing an
 * output leads here only when close_unit returns a nonzero status, which then passes through
 * output_not_written to the message and the stop.
 */
#include "common/conversion_failures.h"

#include <string>

#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/program_stop.h"
#include "common/run_stores.h"
#include "common/store_reset.h"
#include "common/units.h"

namespace halv {

namespace {

constexpr std::string_view kOutputNotWritten = "morphel_error output_not_written";

std::string output_not_written_token{kOutputNotWritten};
const StoreReset reset_output_not_written_token{
    [] { output_not_written_token = kOutputNotWritten; }};

}  // namespace

void set_output_not_written_token(std::string_view token) { output_not_written_token = token; }

void say_not_written(std::string_view name, int status) {
  edisp248(TerminalChannels.output,
           "Error writing \"NEW\" file :" + std::string(trim(name)) + system_reason(status), 100);
}

void output_not_written(std::string_view name, int status) {
  say_not_written(name, status);
  // A copy of its own, so the text passed on cannot change if output_not_written_token is reset
  // meanwhile.
  const std::string token = output_not_written_token;
  stop_failed(token);
}

void close_conversion_output(int unit) {
  // Taken before close_unit, because the failure message needs the name after the close.
  const std::string name = unit_file_name(unit);
  if (const int status = close_unit(unit); status != 0) output_not_written(name, status);
}

void open_failed(std::string_view status, std::string_view name, int failure) {
  edisp248(TerminalChannels.output,
           "Error opening \"" + std::string(status) + "\" file :" + std::string(trim(name)) +
               open_failure_reason(failure),
           100);
  // Any status other than "OLD" gives the output token.
  stop_failed(status == "OLD" ? "morphel_error unknown_input_file"
                              : "morphel_error unknown_output_file");
}

}  // namespace halv
