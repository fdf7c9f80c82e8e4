// out.summary: averages, extremes and annual totals of the summary
// variables; the integrated units table; the database pass.
#include <cstdio>

#include "reporting/integrated_units.h"
#include "reporting/output_files.h"
#include "reporting/output_order.h"
#include "reporting/report_manager.h"

namespace halv {

namespace {
// The rate units are matched as whole texts, parentheses included. The flag marks the one unit
// whose result is divided by 1e9, from joules to GJ.
constexpr IntegratedUnit kIntegratedUnits[] = {
    {"(W)", "GJ", true},   {"(kg/s)", "kg", false}, {"(kWh/s)", "kWh", false},
    {"(l/s)", "l", false}, {"(m3/s)", "m3", false}, {"(tonne/s)", "tonne", false},
    {"($/s)", "$", false},
};

void writeLine(FILE* file, const std::string& line) {
  std::fputs(line.c_str(), file);
  std::fputc('\n', file);
}
}  // namespace

// Returns a pointer into the constant table, or null when the units are not a listed rate.
const IntegratedUnit* integratedUnitOf(const std::string& units) {
  for (const IntegratedUnit& unit : kIntegratedUnits) {
    if (units == unit.rateUnits) return &unit;
  }
  return nullptr;
}

// Multiplies the sum of per-step rates by the step length in seconds. For 8760 steps of 1000 W at
// 60 minutes each, 8,760,000 * 60 * 60 / 1e9 gives 31.536 GJ.
double integratedValue(const IntegratedUnit& unit, float minutesPerStep, double sum, double scale) {
  double value = (static_cast<double>(minutesPerStep) * sum) * 60.0;
  if (scale != 1.0) value *= scale;
  if (unit.toGiga) value /= 1000000000.0;
  return value;
}

void ReportManager::writeSummary(const char* fileName, const SortList& list) {
  ReplacingFile file(fileName ? fileName : "");
  bool written = false;
  if (FILE* out = file.stream()) {
    const auto totalSteps = static_cast<std::int64_t>(binnedSteps);
    for (const auto& [key, variable] : outputOrder(list)) {
      if (!variable->hasSummary()) continue;
      const std::string path = variable->path;
      const std::string units = unitsOf(*key, *variable);
      const ReportStatistics& total = variable->total;
      // Divides by all binned steps, while Active_Average divides by the values added: 10 reported
      // twice in 8 steps gives 2.5 and 10.
      const std::string average = formatDouble(total.getTotalAverage(totalSteps));
      written = true;
      if (outputGeomDat) {
        writeLine(out, path + "," + average + "," + units);
        continue;
      }
      writeLine(out, path + "::Total_Average " + average + " " + units);
      writeLine(out, path + "::Active_Average " + formatDouble(total.average) + " " + units);
      // With no values the extremes still hold their -DBL_MAX and DBL_MAX starting marks, so NaN
      // is printed instead.
      writeLine(out, total.count > 0
                         ? path + "::Maximum " + formatDouble(total.maximum) + " " + units
                         : path + "::Maximum NaN " + units);
      writeLine(out, total.count > 0
                         ? path + "::Minimum " + formatDouble(total.minimum) + " " + units
                         : path + "::Minimum NaN " + units);
      // Both texts are in the table, so the lookup below cannot return null; the other listed
      // rates get no annual total here.
      if (units == "(W)" || units == "(kg/s)") {
        const IntegratedUnit& unit = *integratedUnitOf(units);
        writeLine(out, path + "::AnnualTotal " +
                           formatDouble(integratedValue(unit, minutesPerStep, total.sum)) + " (" +
                           unit.integratedUnits + ")");
      }
    }
  }
  // The summary exists exactly when a variable was written to it.
  if (written && file.commit()) return;
  // Reached when nothing was written or the commit failed; removing the named file keeps an
  // earlier summary from passing for this run's.
  file.abandon();
  if (fileName != nullptr) std::remove(fileName);
}

void ReportManager::writeDatabase() {
  // This build has no results database: the pass stores nothing.
}

}  // namespace halv
