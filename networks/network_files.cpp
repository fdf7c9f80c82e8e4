/*
 * Supports the rewriting of network files. A replacement is opened on a unit, NetworkLines puts
 * lines on that unit, and commit() or abandon() ends it. The two classes share only the unit
 * number, so the caller must carry a failed line over to abandon().
 */
#include "networks/network_files.h"

#include "common/fixed_text.h"
#include "common/format.h"
#include "common/messages.h"
#include "common/run_stores.h"
#include "common/units.h"

namespace halv {

std::string network_G(double value, int w, int d) {
  if (value == 0.0) return fmt_F(0.0, w - 4, d - 1) + "    ";
  return fmt_G(value, w, d);
}

std::string documentation_text(std::string_view doc) {
  return is_blank(doc) ? std::string("None") : std::string(trim(doc));
}

void network_store_full(std::string_view file, std::string_view what, int limit) {
  USRMSG(std::string(trim(file)) + ": more than " + std::to_string(limit) + " " +
             std::string(what) + ",",
         "which is all that the network can hold.", "W");
}

void NetworkLines::put(std::string_view line) {
  if (status_ != 0) return;
  status_ = write_line(unit_, line);
}

ReplacementFile::ReplacementFile(std::string target) : target_(std::move(target)) {}

ReplacementFile::~ReplacementFile() {
  // Covers a caller that leaves without commit() or abandon(), which both zero unit_. open() sets
  // unit_ before it tries, hence the second test.
  if (unit_ != 0 && unit_replaces_file(unit_)) abandon_unit(unit_);
}

int ReplacementFile::open(int unit) {
  unit_ = unit;
  return open_unit_replacing(
      unit, target_, UnitOpen{UnitAccess::Sequential, UnitForm::Formatted, UnitStatus::Replace, 0});
}

bool ReplacementFile::commit(int unit) {
  unit_ = 0;
  return close_unit(unit) == 0;
}

void ReplacementFile::abandon(int unit) {
  unit_ = 0;
  abandon_unit(unit);
}

}  // namespace halv
