// The reporting clock: period, time steps, start-up period, month and season
// bins, and the periodic save of the step series.
#include <algorithm>
#include <limits>

#include "common/store_reset.h"
#include "reporting/report_manager.h"

namespace halv {

namespace {
// Past-start-up state last pushed to the variables (start-up mode 1), and
// whether it was pushed once (other modes).
bool pushedPastStartup = false;
bool pastStartupPushedOnce = false;
const StoreReset resetClockFlags{[] {
  pushedPastStartup = false;
  pastStartupPushedOnce = false;
}};

// Cumulative days at the end of each month of a 365-day year.
constexpr std::int32_t kMonthEnds[12] = {31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

// stepRecords is reserved for the period up to this many records.
constexpr std::uint32_t kMaxRecordReserve = 1000000;

void setPastStartupOfAll(std::map<VariableKey, ReportVariable>& variables, bool on) {
  for (auto& entry : variables) entry.second.setPastStartup(on);
}

std::int32_t clampToInt32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}
}  // namespace

void ReportManager::setPeriod(std::int32_t first, std::int32_t last, std::int32_t perHour) {
  firstDay = first;
  lastDay = last;
  stepsPerHour = perHour;
  // A period with no day or no step per hour has no steps.
  const std::int64_t total = (std::int64_t{last} - first + 1) * perHour * 24;
  stepsTotal = total <= 0 ? 0
               : total > std::numeric_limits<std::uint32_t>::max()
                   ? std::numeric_limits<std::uint32_t>::max()
                   : static_cast<std::uint32_t>(total);
  minutesPerStep = perHour > 0 ? (1.0f / static_cast<float>(perHour)) * 60.0f : 0.0f;
  stepRecords.reserve(std::min(stepsTotal, kMaxRecordReserve));
  if (stepsTotal > kForcedSaveSteps && !saveToDisk) {
    saveToDisk = true;
    saveToDiskEvery = kForcedSaveSteps;
  }
}

std::int32_t ReportManager::monthIndex(std::int32_t day) {
  const std::int32_t years = day > 0 ? day / 366 : 0;
  const std::int32_t r = day - 365 * years;
  std::int32_t m = 0;
  while (m < 12 && kMonthEnds[m] < r) ++m;
  return m + 12 * years;
}

void ReportManager::setSeasonScales(std::int32_t index, float a, float b, float c) {
  // The season table has twelve entries; another index is not a season.
  if (index < 1 || index > 12) return;
  seasonsDefined = true;
  currentSeason = index;
  if (seasonScales.size() < 12) seasonScales.resize(12);
  seasonScales[static_cast<std::size_t>(index - 1)] = SeasonScale{a, b, c};
}

std::int32_t ReportManager::binIndex() const {
  const std::int64_t b = seasonsDefined ? std::int64_t{currentSeason} - firstSeason
                                        : std::int64_t{currentMonth} - firstMonth;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(b, 0, kMaxBinIndex));
}

std::uint64_t ReportManager::stepIndex() const {
  const std::int64_t base =
      reportStartupPeriod ? currentStep : static_cast<std::int64_t>(countedSteps);
  if (base < 0 || static_cast<std::uint64_t>(base) < savedSteps) return 0;
  return static_cast<std::uint64_t>(base) - savedSteps;
}

void ReportManager::updateStep(bool startup, std::int32_t step, std::int32_t day, std::int32_t hour,
                               std::int32_t startupMode) {
  if (saveToDisk && saveToDiskEvery > 0) {
    const std::int64_t n =
        reportStartupPeriod ? currentStep : static_cast<std::int64_t>(countedSteps);
    const bool due = reportStartupPeriod || n != 0;
    // A count below the latest save (a step number that went back) saves nothing.
    if (due && n >= 0 && static_cast<std::uint64_t>(n) >= savedSteps && n % saveToDiskEvery == 0 &&
        step > saveToDiskEvery)
      saveSteps(static_cast<std::uint64_t>(n));
  }
  inStartup = startup;
  currentStep = step;
  if (!stepRecords.empty() && stepRecords.back().day > day) ++yearWraps;

  const bool counted = !startup || reportStartupPeriod;
  if (startupMode == 1) {
    if (reportStartupPeriod && !pushedPastStartup) {
      setPastStartupOfAll(variables, true);
      pushedPastStartup = true;
    } else if (pushedPastStartup != !startup) {
      setPastStartupOfAll(variables, !startup);
      pushedPastStartup = !startup;
    }
  } else if (counted && !pastStartupPushedOnce) {
    setPastStartupOfAll(variables, true);
    pastStartupPushedOnce = true;
  }

  if (counted) {
    ++countedSteps;
    const std::int32_t continuousDay = clampToInt32(std::int64_t{day} + 365LL * yearWraps);
    if (countedSteps == 1) {
      firstCountedDay = day;
      firstMonth = monthIndex(continuousDay);
      firstSeason = currentSeason;
    }
    currentMonth = monthIndex(continuousDay);
  }
  const std::size_t b = static_cast<std::size_t>(binIndex());
  if (binStepCounts.size() < b + 1) binStepCounts.resize(b + 1, 0);
  if (counted) {
    ++binStepCounts[b];
    ++binnedSteps;
  }
  stepRecords.push_back(StepRecord{step, hour, day, startup});
}

void ReportManager::writeStepDatabase() {
  for (auto& entry : variables) {
    ReportVariable& variable = entry.second;
    if (!variable.hasSteps()) continue;
    variable.rewindSteps();
    while (!variable.atEnd()) variable.nextStepValue();
  }
}

}  // namespace halv
