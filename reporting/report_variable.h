// One reported quantity: its step series, month or season bins and run total.
#pragma once

#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace halv {

// Count, sum, extremes and average of the values added to a bin or a run.
struct ReportStatistics {
  std::int32_t count = 0;
  double sum = 0.0;
  double maximum = -DBL_MAX;
  double minimum = DBL_MAX;
  double average = 0.0;  // over the values added (the active steps)
  double lastValue = 0.0;
  bool hasValues = false;

  // Back to the empty state; lastValue stays as it was.
  void reset();
  void add(double value);
  double getCount() const { return count; }
  double getSum() const { return sum; }
  double getMaximum() const { return maximum; }
  double getMinimum() const { return minimum; }
  double getAverage() const { return average; }
  // sum / n over all n steps of a bin or run; 0 when n is not positive.
  double getTotalAverage(std::int64_t n) const;
};

// Size of a variable's expanded path, terminating zero included.
constexpr std::size_t kReportPathSize = 256;

// Selection flag bits (ReportVariable::flags).
constexpr std::uint8_t kSelectAll = 1;      // dump_all_data
constexpr std::uint8_t kSelectSummary = 2;  // summary_variable
constexpr std::uint8_t kSelectBins = 4;     // log_variable
constexpr std::uint8_t kSelectSteps = 8;    // step_variable

struct ReportVariable {
  explicit ReportVariable(bool pastStartupFlag);

  char path[kReportPathSize] = {};
  bool isSelected = false;
  std::uint8_t selection = 0;
  bool auxFlag = false;  // the column is already in the CSV file on disk
  std::int32_t auxIndex = -1;
  std::uint8_t flags = 0;
  std::uint64_t stepCount = 8760;
  bool readDone = false;
  std::uint64_t readCursor = 0;
  std::uint32_t binCursorIndex = 0;
  bool reportStartup = false;
  bool pastStartup = false;
  double pendingValue = 0.0;
  std::uint64_t lastStep = ~std::uint64_t{0};
  std::int32_t pendingBin = 0;
  bool averaging = false;
  bool firstReport = true;
  std::size_t binCursor = 0;
  std::int32_t firstCountedDay = 0;
  std::vector<double> steps;  // position p belongs to step index p + 1
  std::vector<ReportStatistics> bins;
  ReportStatistics total;
  std::string name;
  std::string units;
  std::string description;

  // Set-up by the manager at creation.
  void setStepCount(std::uint64_t n) { stepCount = n; }
  void setFirstCountedDay(std::int32_t day) { firstCountedDay = day; }
  void setReportStartup(bool on) { reportStartup = on; }
  void setAveraging(bool on) { averaging = on; }
  void setFlags(std::uint8_t f);
  void setPastStartup(bool on) { pastStartup = on; }
  void setTexts(const std::string& newName, const std::string& newUnits,
                const std::string& newDescription);

  // Recording.
  void report(std::uint64_t stepIndex, std::int32_t binIndex, float value);
  void finish(std::uint32_t finalSteps, std::uint32_t finalBin, std::uint64_t savedSteps);
  void padSteps(std::uint64_t n);
  void dropSteps(std::uint64_t n);

  // Reading.
  bool hasSteps() const { return (flags & (kSelectAll | kSelectSteps)) != 0; }
  bool hasBins() const { return (flags & (kSelectAll | kSelectBins)) != 0; }
  bool hasSummary() const { return (flags & (kSelectAll | kSelectSummary)) != 0; }
  bool hasDescription() const { return !description.empty(); }
  std::uint64_t storedSteps() const { return steps.size(); }
  double stepValue(std::uint64_t position) const { return steps.at(position); }
  void rewindSteps();
  double nextStepValue();
  bool atEnd() const { return readDone; }
  void rewindBins();
  const ReportStatistics* nextBin();
  const ReportStatistics* totalStatistics() const { return &total; }

  // Debug prints to standard output.
  void printBins() const;
  void printSteps() const;

 private:
  void storeStep(std::uint64_t stepIndex, double value);
  void addToBin(std::int32_t binIndex, double value);
};

}  // namespace halv
