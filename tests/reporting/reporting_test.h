// Helpers shared by the reporting facility's unit tests.
#pragma once

#include <string>

#include "halv_test.h"
#include "reporting/rep_calls.h"
#include "reporting/rep_wrappers.h"
#include "reporting/report_manager.h"

namespace halv::test {

// A test in a fresh working folder with every reporting state reset.
class ReportingTest : public HalvTest {
 protected:
  // Writes input.xml with the given children of its root; read when the
  // manager is made (the first flat call).
  void configure(const std::string& children) {
    write_file(tmp.file("input.xml"),
               "<?xml version=\"1.0\"?>\n<configuration>\n" + children + "</configuration>\n");
  }
  ReportManager& manager() { return *ReportManager::instance(); }
  std::string read(const std::string& name) { return read_file(tmp.file(name)); }
  bool exists(const std::string& name) { return std::filesystem::exists(tmp.file(name)); }
};

// Registers a definition through the flat call as model code does; its id.
inline std::int32_t addDefinition(const std::string& path, const std::string& units,
                                  const std::string& description = "",
                                  const std::string& metaName = "units") {
  std::int32_t id = 0;
  const std::int32_t reserved = 0;
  const auto lp = static_cast<std::int32_t>(path.size());
  const auto ln = static_cast<std::int32_t>(metaName.size());
  const auto lv = static_cast<std::int32_t>(units.size());
  const auto ld = static_cast<std::int32_t>(description.size());
  rep_add_definition(&id, &reserved, &lp, &ln, &lv, &ld, path.data(), metaName.data(), units.data(),
                     description.data(), lp, ln, lv, ld);
  return id;
}

// Advances the clock by step n on the given day.
inline void step(std::int32_t n, std::int32_t day, std::int32_t startup = 0,
                 std::int32_t mode = 0) {
  const std::int32_t hour = (n - 1) % 24;
  rep_update_step(&n, &hour, &day, &startup, &mode);
}

inline void report(std::int32_t id, float value) { rep_report(&id, &value); }
inline void report(std::int32_t id, float value, const std::string& tag) {
  rep_report1(&id, &value, tag.data(), static_cast<std::int32_t>(tag.size()));
}

inline void setPeriod(std::int32_t first, std::int32_t last, std::int32_t perHour) {
  rep_set_period(&first, &last, &perHour);
}

}  // namespace halv::test
