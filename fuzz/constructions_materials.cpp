// The materials database (material.db) of the installation replaced by the input.
#include "fuzz/constructions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  halv::fuzz::run_with_database("material.db", data, size);
  return 0;
}
