// Replays inputs through a fuzz target without the fuzzer: every file named
// on the command line, and every file in a folder named there. An argument
// --first-line=TEXT puts the line TEXT before the content of the file named
// next (a seed of a target whose input's first line chooses what the rest
// fills). The normal
// build runs the seed corpora and the inputs that once failed this way, so a
// fault that was mended stays mended.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  constexpr std::string_view kFirstLine = "--first-line=";
  std::vector<std::pair<std::string, fs::path>> inputs;
  std::string first_line;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.starts_with(kFirstLine)) {
      first_line = std::string(arg.substr(kFirstLine.size())) + "\n";
      continue;
    }
    const fs::path path = argv[i];
    if (fs::is_directory(path)) {
      for (const auto& entry : fs::directory_iterator(path)) {
        if (entry.is_regular_file()) inputs.emplace_back("", entry.path());
      }
    } else {
      inputs.emplace_back(first_line, path);
    }
    first_line.clear();
  }
  for (const auto& [line, path] : inputs) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
      std::fprintf(stderr, "cannot read %s\n", path.c_str());
      return 1;
    }
    std::vector<char> bytes(line.begin(), line.end());
    bytes.insert(bytes.end(), std::istreambuf_iterator<char>(f), {});
    std::printf("%s%s\n",
                line.empty() ? "" : ("(" + line.substr(0, line.size() - 1) + ") ").c_str(),
                path.c_str());
    std::fflush(stdout);
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
  std::printf("%zu inputs replayed\n", inputs.size());
  return 0;
}
