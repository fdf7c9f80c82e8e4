// A gbXML file through the import into a new model, as
// `morphel -if gbxml -in in.xml -of halv -out office` runs it: standard
// input at its end, so every zone is taken as empty.
#include "fuzz/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  halv::fuzz::run_morphel({"-if", "gbxml", "-in", "in.xml", "-of", "halv", "-out", "office"},
                          {{"in.xml", halv::fuzz::text(data, size)}});
  return 0;
}
