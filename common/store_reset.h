// Registry of the model-wide stores' resets.
//
// Each global store registers a function that puts it back to its start
// values. reset_all_stores() runs them all; tests call it so that every test
// starts from a clean state whatever ran before it.
#pragma once

#include <functional>
#include <string>

namespace halv {

// Registers a reset at static-initialisation time:
//   static const StoreReset reset_zone_names{[] { ZoneNames = {}; }};
struct StoreReset {
  explicit StoreReset(std::function<void()> fn);
};

void reset_all_stores();

}  // namespace halv

// Marks a store that is made at compile time, so the program's start spends
// nothing on it. g++ only: clang (14) cannot make libstdc++'s texts at compile
// time, and there the store is made at start as any other.
#if defined(__GNUC__) && !defined(__clang__)
#define HALV_CONSTINIT constinit
#else
#define HALV_CONSTINIT
#endif
