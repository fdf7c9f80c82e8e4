// A drawing-command record file turned into an xfig figure.
#include "fuzz/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  halv::fuzz::run_morphel({"-if", "ww", "-in", "plot.wwc", "-of", "xfig", "-out", "plot.fig"},
                          {{"plot.wwc", halv::fuzz::text(data, size)}});
  return 0;
}
