// A model configuration file (in the example model's folders, so that the
// zone files it names can be read) through the model read and an export.
#include "fuzz/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  halv::fuzz::run_morphel(
      {"-if", "halv", "-in", "model/cfg/example.cfg", "-of", "thf", "-out", "m.thf"},
      {{"model/cfg/example.cfg", halv::fuzz::text(data, size)}}, true);
  return 0;
}
