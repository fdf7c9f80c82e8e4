#include "common/arrays.h"

#include <stdexcept>
#include <string>

namespace halv {

void index_fault(long index, long lo, long hi) {
  throw std::out_of_range("index " + std::to_string(index) + " outside " + std::to_string(lo) +
                          ".." + std::to_string(hi));
}

}  // namespace halv
