// The reporting configuration input.xml (with the style sheet it may name,
// report.xsl, beside it) read by the reporting library, which a short
// clock then drives as model code does: 48 hourly steps over days 31 and
// 32, variables of zero to three tags, one that first reports at hour 30,
// then every output the configuration asks for.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/store_reset.h"
#include "fuzz/harness.h"
#include "reporting/rep_calls.h"

namespace {

namespace fs = std::filesystem;
using halv::fuzz::OutsideWatch;
using halv::fuzz::ScratchFolder;

// Each text goes to the library as a pointer and a length, and the length is given twice, by
// pointer among the arguments and by value at the end, so the two must agree. ln is 5 because the
// word "units" has five letters, and ld is 0 for the empty last text. The id returned is the
// handle that the report calls need.
std::int32_t define(const std::string& path, const std::string& units) {
  std::int32_t id = 0;
  const std::int32_t reserved = 0;
  const auto lp = static_cast<std::int32_t>(path.size());
  const std::int32_t ln = 5;
  const auto lv = static_cast<std::int32_t>(units.size());
  const std::int32_t ld = 0;
  rep_add_definition(&id, &reserved, &lp, &ln, &lv, &ld, path.data(), "units", units.data(), "", lp,
                     ln, lv, ld);
  return id;
}

// An untagged value is for a path with no star, a tagged one for a path with one star. Paths with
// two or three stars are reported directly in run_clock.
void report(std::int32_t id, float value, const std::string& tag = "") {
  if (tag.empty()) {
    rep_report(&id, &value);
  } else {
    rep_report1(&id, &value, tag.data(), static_cast<std::int32_t>(tag.size()));
  }
}

void run_clock() {
  const std::int32_t climate = define("climate/dry_bulb_temperature", "(oC)");
  const std::int32_t air = define("building/*/air_point/temperature", "(oC)");
  const std::int32_t flux = define("building/*/*/heat_flux/above_grade/net", "(W)");
  const std::int32_t node = define("building/*/*/node_*/temperature", "(oC)");
  const std::int32_t heating = define("building/*/supplied_energy/heating", "(W)");
  const std::int32_t cooling = define("building/*/supplied_energy/cooling", "(W)");
  const std::int32_t first = 31;
  const std::int32_t last = 32;
  const std::int32_t per_hour = 1;
  rep_set_period(&first, &last, &per_hour);
  for (std::int32_t n = 1; n <= 48; ++n) {
    const auto x = static_cast<float>(n);
    report(climate, 2.0f + 0.25f * x);
    report(air, 19.0f + 0.5f * static_cast<float>(n % 6), "office");
    report(air, 17.5f - 0.25f * static_cast<float>(n % 4), "hall");
    const float wall = -40.0f + 2.0f * x;
    // The closing numbers are the lengths of the tags, 6 for office and 10 for north_wall; a
    // changed tag needs its number changed with it.
    rep_report2(&flux, &wall, "office", "north_wall", 6, 10);
    const float node_t = 12.0f + 0.125f * x;
    rep_report3(&node, &node_t, "office", "north_wall", "2", 6, 10, 1);
    report(heating, 1500.0f - 10.0f * x, "office");
    if (n >= 30) report(cooling, 250.0f * static_cast<float>(n % 3), "office");
    // n counts from 1 but the hour from 0: n = 24 is hour 23 of day 31, and n = 25 is hour 0 of
    // day 32.
    const std::int32_t hour = (n - 1) % 24;
    const std::int32_t day = first + (n - 1) / 24;
    const std::int32_t startup = 0;
    const std::int32_t mode = 0;
    rep_update_step(&n, &hour, &day, &startup, &mode);
  }
  rep_write_outputs(nullptr);
  rep_close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // Must be declared before work and outside, which are built from its path. Being static, it
  // gives the whole process one folder; work alone is emptied for each input.
  static ScratchFolder root{"reportfuzz"};
  static const fs::path work = root.path / "work";
  static OutsideWatch outside({{root.path, work, {}}});
  static const std::string style_sheet =
      halv::fuzz::project_file("tests/fixtures/reporting/month/report.xsl");
  std::error_code ec;
  fs::remove_all(work, ec);
  fs::create_directories(work);
  // The temporary stream closes at the end of the statement, so the bytes are in the file before
  // folder_size measures the folder.
  std::ofstream(work / "input.xml", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  std::ofstream(work / "report.xsl", std::ios::binary) << style_sheet;
  const std::uintmax_t before = halv::fuzz::folder_size(work);
  const fs::path started = fs::current_path();
  outside.before();
  fs::current_path(work);
  halv::reset_all_stores();
  run_clock();
  fs::current_path(started);
  const std::uintmax_t after = halv::fuzz::folder_size(work);
  // The sizes are unsigned, so a run that leaves the folder smaller counts as 0 instead of
  // wrapping round to a huge number.
  halv::fuzz::check_output_size(size, after > before ? after - before : 0);
  outside.after();
  return 0;
}
