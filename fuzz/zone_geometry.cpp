// A zone geometry file (the office of the example model, which has a window
// and an obstruction block) through the model read and the exports that
// read it again.
#include "fuzz/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using halv::fuzz::run_morphel;
  const std::vector<halv::fuzz::File> files{
      {"model/zones/office.geo", halv::fuzz::text(data, size)}};
  run_morphel(
      {"-if", "halv", "-in", "model/cfg/example.cfg", "-of", "viewer", "-out", "m.gen", "-obs"},
      files, true);
  run_morphel({"-if", "halv", "-in", "model/cfg/example.cfg", "-of", "vrml", "-out", "m.wrl"},
              files, true);
  return 0;
}
