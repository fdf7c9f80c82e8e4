// ventora's ENVBUILD file, in batch mode and asked on a terminal whose input
// has ended. ventora is a program of its own: this target links it alone.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fuzz/output_rule.h"
#include "windcp/coefficient_sets.h"
#include "windcp/terminal.h"
#include "windcp/ventora_stores.h"

namespace {

namespace fs = std::filesystem;
using halv::fuzz::OutsideWatch;
using halv::fuzz::ScratchFolder;
using halv::fuzz::Sink;

void run(const uint8_t* data, std::size_t size, bool batch) {
  static ScratchFolder root{"ventorafuzz"};
  static const fs::path work = root.path / "work";
  static OutsideWatch outside({{root.path, work, {}}});
  static Sink sink;
  static std::ostream out(&sink);
  std::error_code ec;
  const fs::path started = fs::current_path();
  fs::remove_all(work, ec);
  fs::create_directories(work);
  outside.before();
  fs::current_path(work);
  std::ofstream("ENVBUILD", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  std::istringstream in;
  ventora::reset_ventora_stores();
  ventora::BatchMode = batch;
  ventora::Terminal = {&in, &out};
  ventora::VENTORAMAIN();
  fs::current_path(started);
  halv::fuzz::check_output_size(size, halv::fuzz::folder_size(work) - size);
  outside.after();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  run(data, size, true);
  run(data, size, false);
  return 0;
}
