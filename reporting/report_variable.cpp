/*
 * Turns reported values into a step series, bins and a run total, one step late: report() holds
 * the newest value and records it only when a report for another step arrives. finish() records
 * the value still held and pads series and bins to the run's length, so results are complete only
 * after it. When dropSteps() removes saved steps, lastStep moves back with them, because later
 * step indexes count from that save.
 */
#include "reporting/report_variable.h"

#include <algorithm>
#include <cstdio>

namespace halv {

namespace {
// A series is reserved for at most this many values up front; a longer run
// grows it as it goes.
constexpr std::uint64_t kMaxStepReserve = 1000000;
}  // namespace

void ReportStatistics::reset() {
  count = 0;
  sum = 0.0;
  // The extremes start at the opposite ends of the range, so the first ordinary value replaces
  // both.
  maximum = -DBL_MAX;
  minimum = DBL_MAX;
  average = 0.0;
  hasValues = false;
}

void ReportStatistics::add(double value) {
  lastValue = value;
  count += 1;
  sum += value;
  if (value > maximum) maximum = value;
  if (value < minimum) minimum = value;
  average = sum / static_cast<double>(count);
  hasValues = true;
}

// With a sum of 60 from 3 values and n = 12 this gives 5, while average is 20.
double ReportStatistics::getTotalAverage(std::int64_t n) const {
  return n > 0 ? sum / static_cast<double>(n) : 0.0;
}

ReportVariable::ReportVariable(bool pastStartupFlag) : pastStartup(pastStartupFlag) {}

void ReportVariable::setFlags(std::uint8_t f) {
  flags = f;
  if (f & (kSelectAll | kSelectSteps)) steps.reserve(std::min(stepCount, kMaxStepReserve));
  if ((flags & (kSelectAll | kSelectBins)) && bins.capacity() < 12) bins.reserve(12);
}

void ReportVariable::setTexts(const std::string& newName, const std::string& newUnits,
                              const std::string& newDescription) {
  name = newName;
  units = newUnits;
  description = newDescription;
}

// Without averaging, 5 at step 0 and 7 at step 1 store 5 at position 0 and leave 7 held. A second
// report for the same step replaces the held value, so the last one counts.
void ReportVariable::report(std::uint64_t stepIndex, std::int32_t binIndex, float value) {
  if (flags == 0) return;
  if (binIndex < 0) binIndex = 0;
  const double v = value;
  if (averaging) {
    if (firstReport) {
      pendingValue = v;
      // With averaging, 10 at step 1 and then 6 at step 4 store 5, 0 and 3 at positions 1, 2 and
      // 3.
      firstReport = false;
    } else if (stepIndex > lastStep + 1) {
      // Steps without a report: the first missing one takes half the held value.
      report(lastStep + 1, binIndex, 0.0f);
      pendingValue = v * 0.5;
    } else {
      pendingValue = (v + pendingValue) * 0.5;
    }
  }
  // Index 0 has no earlier step to record. During startup nothing is recorded unless reportStartup
  // is set, but the value is still held below.
  if ((pastStartup || reportStartup) && stepIndex != lastStep && stepIndex != 0) {
    if (hasSteps()) storeStep(stepIndex, pendingValue);
    if (!firstReport) {
      if (hasBins()) addToBin(binIndex, pendingValue);
      if (flags & (kSelectAll | kSelectSummary)) total.add(pendingValue);
    }
  }
  pendingValue = v;
  lastStep = stepIndex;
  pendingBin = binIndex;
  firstReport = false;
}

void ReportVariable::finish(std::uint32_t finalSteps, std::uint32_t finalBin,
                            std::uint64_t savedSteps) {
  if (flags == 0) return;
  const std::uint64_t a = finalSteps;
  const std::uint64_t held = a >= savedSteps ? a - savedSteps : 0;
  // Step indexes count from the latest save; the last report's step on the
  // run's own count is savedSteps + lastStep (modulo 2^64, as lastStep is).
  if (averaging && a > savedSteps + lastStep + 1)
    report(lastStep + 1, static_cast<std::int32_t>(finalBin), 0.0f);
  // With finalSteps 8760, savedSteps 8700 and lastStep 59, held is 60 and 8759 < 8760, so the held
  // value still goes in, at position 59.
  if (reportStartup || savedSteps + lastStep < a) {
    if (hasSteps()) storeStep(held, pendingValue);
    if (hasBins()) addToBin(pendingBin, pendingValue);
    if (flags & (kSelectAll | kSelectSummary)) total.add(pendingValue);
  }
  padSteps(held);
  if (hasBins()) {
    while (bins.size() < static_cast<std::size_t>(finalBin) + 1) bins.emplace_back();
  }
  // With averaging, an entry combines two neighbouring reports; the last position has no following
  // report, so it is removed.
  if (averaging && !steps.empty()) steps.pop_back();
}

void ReportVariable::padSteps(std::uint64_t n) {
  if (!hasSteps()) return;
  if (steps.size() < n) steps.resize(n, 0.0);
}

void ReportVariable::dropSteps(std::uint64_t n) {
  if (steps.size() < n) return;
  steps.erase(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(n));
  // After reports at steps 0 to 100, dropping 100 leaves an empty series and lastStep 0, so the
  // next index is 1.
  lastStep -= n;
}

void ReportVariable::storeStep(std::uint64_t stepIndex, double value) {
  const std::uint64_t old = steps.size();
  if (steps.size() < stepIndex) steps.resize(stepIndex, 0.0);
  // Without averaging, the held value belongs at the old end of the series and skipped steps after
  // it stay 0: 5 at step 0 followed by a report at step 3 gives 5, 0, 0.
  const std::uint64_t position = averaging ? stepIndex - 1 : old;
  // A step already held (a last report after the final step) stays as it is.
  if (position >= steps.size()) return;
  steps[position] = value;
}

void ReportVariable::addToBin(std::int32_t binIndex, double value) {
  const std::size_t wanted = static_cast<std::size_t>(std::max(binIndex, 0)) + 1;
  while (bins.size() < wanted) bins.emplace_back();
  // The index only lengthens the list and the value goes to the last bin, so bin indexes must not
  // fall.
  bins.back().add(value);
  // With either of these flags the callers add to total themselves; adding here too would count
  // the value twice.
  if ((flags & (kSelectAll | kSelectSummary)) == 0) total.add(value);
}

void ReportVariable::rewindSteps() {
  readCursor = 0;
  readDone = false;
}

// -1.0 can also be a real value, so test atEnd(). It turns true together with the last value, but
// for an empty series only after one call.
double ReportVariable::nextStepValue() {
  if (readCursor >= steps.size()) {
    readDone = true;
    return -1.0;
  }
  const double value = steps[readCursor++];
  if (readCursor == steps.size()) readDone = true;
  return value;
}

void ReportVariable::rewindBins() {
  binCursor = 0;
  binCursorIndex = 0;
}

const ReportStatistics* ReportVariable::nextBin() {
  if (binCursor >= bins.size()) return nullptr;
  return &bins[binCursor++];
}

void ReportVariable::printBins() const {
  for (const ReportStatistics& bin : bins) std::printf("%s: Steps:%d\n", path, bin.count);
  std::fflush(stdout);
}

void ReportVariable::printSteps() const {
  int counter = 1;
  for (double value : steps) std::printf("Step: %d; Value: %f\n", counter++, value);
  std::fflush(stdout);
}

}  // namespace halv
