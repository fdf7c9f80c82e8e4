// The conversions that this version of morphel does not carry yet. Each
// says so and ends the run as a failed conversion, so that no caller takes
// a missing result for a finished one.
#include <string>
#include <string_view>

#include "common/feedback.h"
#include "common/run_stores.h"
#include "convert/command_line.h"
#include "convert/converters.h"

namespace halv {

namespace {

[[noreturn]] void road_not_built(std::string_view road) {
  edisp248(TerminalChannels.output,
           "The " + std::string(road) + " is not built in this version of morphel.", 100);
  conversion_failed("morphel_error conversion_not_built");
}

}  // namespace

void SILENTREAD(int, const std::string&, const std::string&, const std::string&, int&) {
  road_not_built("conversion of a gbXML file to a model");
}

}  // namespace halv
