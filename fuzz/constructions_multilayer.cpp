// The multilayer database (multicon.db) of the installation replaced by the input.
#include "fuzz/constructions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  halv::fuzz::run_with_database("multicon.db", data, size);
  return 0;
}
