// A drawing through the DXF import, to each of its outputs: the viewer's
// file, click data and a new model, which a conversion then reads back.
#include "fuzz/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using halv::fuzz::run_morphel;
  const std::vector<halv::fuzz::File> files{{"plan.dxf", halv::fuzz::text(data, size)}};
  run_morphel({"-if", "dxf", "-in", "plan.dxf", "-of", "viewer", "-out", "plan.gen"}, files);
  run_morphel({"-if", "dxf", "-in", "plan.dxf", "-of", "click", "-out", "plan.clk"}, files);
  if (run_morphel({"-if", "dxf", "-in", "plan.dxf", "-of", "halv", "-out", "new/cfg/plan.cfg"},
                  files) == 0) {
    halv::fuzz::read_back_model("new/cfg/plan.cfg");
  }
  return 0;
}
