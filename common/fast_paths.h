// Checking the fast paths against their general paths.
//
// Several readers and writers take a quick road for the common case (the
// read-ahead of a unit, the held DXF group reading, the DXF import's zone
// files taken by their counts, the inline number readers, the exact-integer
// fixed-point formatter, the vertex-match recheck, the help cache). Built
// with HALV_CHECK_FAST_PATHS (the tests' sanitized build), each also takes
// its general road and the program stops with a report naming both results
// when they differ; the invariants they rest on are checked there too
// (HALV_CHECK). Every build compiles the checks, so that they keep
// compiling; the build without the option never runs them.
#pragma once

#include <string_view>

namespace halv {

#ifdef HALV_CHECK_FAST_PATHS
inline constexpr bool kCheckFastPaths = true;
#else
inline constexpr bool kCheckFastPaths = false;
#endif

// Reports that the fast path `what` gave `fast` where its general path gave
// `general`, in one line on standard error, and aborts: a difference is a
// fault of this program, never of the input.
[[noreturn]] void fast_path_differs(std::string_view what, std::string_view fast,
                                    std::string_view general);

// Reports that what `reason` says must hold did not, at file:line, in one
// line on standard error, and aborts (HALV_CHECK).
[[noreturn]] void check_failed(const char* reason, const char* file, int line);

}  // namespace halv

// HALV_CHECK(cond, "what must hold"): with HALV_CHECK_FAST_PATHS, cond is
// tested and, when false, the program stops naming the reason and where
// (check_failed); without it, cond is compiled but never evaluated.
#define HALV_CHECK(cond, reason)                                     \
  do {                                                               \
    if constexpr (::halv::kCheckFastPaths) {                         \
      if (!(cond)) ::halv::check_failed(reason, __FILE__, __LINE__); \
    }                                                                \
  } while (false)
