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

// Whether the run writes the viewer's file, click data or a new model
// ("halv"), by the start of its output format keyword.
inline bool to_viewer() { return OutputFormat.format.starts_with("viewer"); }
inline bool to_click() { return OutputFormat.format.starts_with("click"); }
inline bool to_halv() { return OutputFormat.format.starts_with("halv"); }

struct ConverterUnitsType {
  int input = 1;
  int output = 2;
  int html = 3;
};
extern ConverterUnitsType ConverterUnits;

}  // namespace halv
