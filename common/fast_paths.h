// Checking the fast paths against their general paths.
//
// Several readers and writers take a quick road for the common case (the
// read-ahead of a unit, the held DXF group reading, the DXF import's zone
// files taken by their counts, the inline number readers, the exact-integer
// fixed-point formatter, the vertex-match recheck, the help cache). Built
// with HALV_CHECK_FAST_PATHS (the tests' sanitized build), each also takes
// its general road and the program stops with a report naming both results
// when they differ; the invariants they rest on are assert()ed there too.
// The optimised build takes the quick road only and compiles none of this.
#pragma once

#include <string_view>

namespace halv {

#ifdef HALV_CHECK_FAST_PATHS
inline constexpr bool kCheckFastPaths = true;
#else
inline constexpr bool kCheckFastPaths = false;
#endif

// Reports that the fast path `what` gave `fast` where its general path gave
// `general`, on the error channel, and aborts: a difference is a fault of
// this program, never of the input.
[[noreturn]] void fast_path_differs(std::string_view what, std::string_view fast,
                                    std::string_view general);

}  // namespace halv
