// What the conversion driver and the DXF import both read: the run's output
// format and the units of the converters' own input, output and HTML files.
#pragma once

#include <string>

namespace halv {

// The output format keyword of the run (24 characters).
struct OutputFormatType {
  std::string format = "UNKNOWN";
};
extern OutputFormatType OutputFormat;

struct ConverterUnitsType {
  int input = 1;
  int output = 2;
  int html = 3;
};
extern ConverterUnitsType ConverterUnits;

}  // namespace halv
