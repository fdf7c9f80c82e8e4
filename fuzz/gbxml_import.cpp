// A gbXML file through the import into a new model, as
// `morphel -if gbxml -in in.xml -of halv -out office` runs it: standard
// input at its end, so every zone is taken as empty. A conversion then
// reads the model back.
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "fuzz/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (halv::fuzz::run_morphel({"-if", "gbxml", "-in", "in.xml", "-of", "halv", "-out", "office"},
                              {{"in.xml", halv::fuzz::text(data, size)}}) != 0) {
    return 0;
  }
  // The configuration is named after the building the file describes.
  std::vector<std::string> made;
  std::error_code ec;
  for (const auto& entry :
       std::filesystem::directory_iterator(halv::fuzz::work() / "office" / "cfg", ec)) {
    if (entry.path().extension() != ".cfg") continue;
    made.push_back("office/cfg/" + entry.path().filename().string());
  }
  for (const std::string& cfg : made) halv::fuzz::read_back_model(cfg);
  return 0;
}
