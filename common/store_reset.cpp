/*
 * Collects resets in a list made on first use, so static StoreReset objects in any file can
 * register.
 */
#include "common/store_reset.h"

#include <vector>

namespace halv {

namespace {
std::vector<std::function<void()>>& registry() {
  static std::vector<std::function<void()>> r;
  return r;
}
}  // namespace

StoreReset::StoreReset(std::function<void()> fn) { registry().push_back(std::move(fn)); }

void reset_all_stores() {
  for (auto& fn : registry()) fn();
}

}  // namespace halv
