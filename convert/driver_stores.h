// Units of the conversion driver's own input, output and HTML files.
#pragma once

namespace halv {

struct ConverterUnitsType {
  int input = 1;
  int output = 2;
  int html = 3;
};
extern ConverterUnitsType ConverterUnits;

}  // namespace halv
