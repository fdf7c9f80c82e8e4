// Whole-name wildcard patterns for the configured variable lists.
#pragma once

#include <cstdint>

namespace halv {

// 1 when the whole name matches the whole pattern, else 0. "*" matches any
// run of characters ("/" included), "?" one character, "[set]" and "[!set]"
// one character in or not in the set (the first member is always literal; a
// "-" between two members forms a range when the first is the lower). Every
// other byte matches itself. A set without its closing "]" matches nothing.
std::int32_t wildcardMatch(const char* pattern, const char* name);

}  // namespace halv
