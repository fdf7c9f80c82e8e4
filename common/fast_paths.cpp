// The reports of a fast path that disagrees with its general path and of an
// invariant that does not hold.
#include "common/fast_paths.h"

#include <cstdio>
#include <cstdlib>

namespace halv {

void fast_path_differs(std::string_view what, std::string_view fast, std::string_view general) {
  std::fprintf(stderr,
               "morphel: fast path %.*s gave \"%.*s\" where the general path gave \"%.*s\"\n",
               static_cast<int>(what.size()), what.data(), static_cast<int>(fast.size()),
               fast.data(), static_cast<int>(general.size()), general.data());
  std::fflush(stderr);
  std::abort();
}

void check_failed(const char* reason, const char* file, int line) {
  std::fprintf(stderr, "morphel: check failed at %s:%d: %s\n", file, line, reason);
  std::fflush(stderr);
  std::abort();
}

}  // namespace halv
