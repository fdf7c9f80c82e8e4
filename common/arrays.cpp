/*
 * Holds the out-of-line parts of the checked arrays: the index fault, and the mapping and release
 * of zero-filled memory.
 */
#include "common/arrays.h"

#include <sys/mman.h>

#include <stdexcept>
#include <string>

namespace halv {

void index_fault(long index, long lo, long hi) {
  throw std::out_of_range("index " + std::to_string(index) + " outside " + std::to_string(lo) +
                          ".." + std::to_string(hi));
}

namespace array_storage {

void* map_zeroed(std::size_t bytes) {
  void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  // mmap signals failure with MAP_FAILED, not null, so it is converted here.
  return p == MAP_FAILED ? nullptr : p;
}

void unmap(void* p, std::size_t bytes) {
  if (p != nullptr) ::munmap(p, bytes);
}

}  // namespace array_storage

}  // namespace halv
