#include "constructions/thermal_functions.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "common/common_stores.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/getters.h"
#include "common/line_readers.h"
#include "common/model_limits.h"
#include "common/read_status.h"
#include "common/run_stores.h"
#include "common/store_reset.h"
#include "common/units.h"
#include "common/written_numbers.h"
#include "constructions/materials_db_support.h"
#include "constructions/written_lines.h"
#include "constructions/zone_transparent.h"
#include "model/model_description.h"

namespace halv {

ThermalFunctionsType ThermalFunctions;

namespace {

const StoreReset reset_thermal_functions{[] { ThermalFunctions = {}; }};

constexpr int kEquationItems = 13;
constexpr float kCoefficientLimit = 100.0f;
constexpr float kTemperatureCeiling = 10000.0f;

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Its reader takes the items as words: a value too wide for its field is
// written whole after the blank before it.
std::string equation_line(int i, int j) {
  const ThermalFunctionsType& t = ThermalFunctions;
  std::string line = "  " + whole_I(j, 1) + "  " + whole_I(std::lround(t.property(i, j)), 1) + " " +
                     whole_F(t.t_min(i, j), {7, 2}) + " " + whole_F(t.t_max(i, j), {7, 2}) + " " +
                     whole_F(t.A(i, j), {10, 4});
  const auto pair = [&](float upper, float lower) {
    line += " " + whole_F(upper, {9, 6}) + " " + whole_F(lower, {6, 2});
  };
  pair(t.B(i, j), t.b(i, j));
  pair(t.C(i, j), t.c(i, j));
  pair(t.D(i, j), t.d(i, j));
  pair(t.E(i, j), t.e(i, j));
  return line;
}

// Marks the zone a function acts in; zone 0 marks every zone of the model.
void mark_zone(int zone) {
  if (zone == 0) {
    for (int z = 1; z <= std::min(ModelSize.zones, kMaxZones); ++z)
      NonLinearThermalFlags.zone[z] = 1;
  } else if (zone >= 1 && zone <= kMaxZones) {
    NonLinearThermalFlags.zone[zone] = 1;
  }
}

// One line of the file with the given number of items; status as the line
// reader's.
bool next_line(int unit, std::string& line, int expected, std::string_view description, int& ier) {
  int items = 0;
  next_zone_data_line(unit, line, expected, items, 1, description, ier);
  return ier == 0;
}

// Reads function i (as the file numbers it, n) and its equations. False when
// a line or an integer that steers the reading failed; a real that could not
// be read is left as it was and noted in worst.
bool read_function(int unit, int i, int& ier, WorstStatus& worst) {
  ThermalFunctionsType& t = ThermalFunctions;
  std::string line;
  if (!next_line(unit, line, 1, "thermal function number", ier)) return false;
  int pos = 0;
  int n = 0;
  EGETWI(line, pos, n, 0, kMaxThermalFunctions, "W", "thermal function number", ier);
  if (ier != 0) return false;
  // A number outside the store keeps its location under the running index.
  if (n < 1 || n > kMaxThermalFunctions) n = i;

  if (!next_line(unit, line, 3, "actuator location", ier)) return false;
  pos = 0;
  EGETWI(line, pos, t.zone[n], 0, ModelSize.zones, "W", "actuator zone", ier);
  if (ier != 0) return false;
  mark_zone(t.zone[n]);
  EGETWI(line, pos, t.surface[n], 0, kMaxSurfaces, "W", "actuator surface", ier);
  if (ier != 0) return false;
  EGETWI(line, pos, t.layer[n], 0, kMaxThermalLayer, "W", "actuator layer", ier);
  if (ier != 0) return false;

  if (!next_line(unit, line, 1, "number of thermal equations", ier)) return false;
  pos = 0;
  int equations = 0;
  EGETWI(line, pos, equations, 0, kMaxThermalEquations, "F", "number of thermal equations", ier);
  if (ier != 0) return false;
  t.equations[i] = equations;

  for (int j = 1; j <= t.equations[i]; ++j) {
    if (!next_line(unit, line, kEquationItems, "thermal equation", ier)) return false;
    pos = 0;
    int number = 0;
    EGETWI(line, pos, number, 1, kMaxThermalEquations, "F", "thermal equation number", ier);
    if (ier != 0) return false;
    int property = 0;
    EGETWI(line, pos, property, 1, kMaxThermalPropertyType, "F", "thermal property type", ier);
    if (ier != 0) return false;
    t.property(i, j) = static_cast<float>(property);
    int st = 0;
    EGETWR(line, pos, t.t_min(i, j), -kCoefficientLimit, kCoefficientLimit, "-",
           "minimum temperature", st);
    worst.note(st);
    EGETWR(line, pos, t.t_max(i, j), t.t_min(i, j), kTemperatureCeiling, "F", "maximum temperature",
           st);
    worst.note(st);
    for (auto* coefficient : {&t.A, &t.B, &t.b, &t.C, &t.c, &t.D, &t.d, &t.E, &t.e}) {
      EGETWR(line, pos, (*coefficient)(i, j), -kCoefficientLimit, kCoefficientLimit, "-",
             "equation coefficient", st);
      worst.note(st);
    }
  }
  return true;
}

}  // namespace

void TFUNCWRT(std::string& file, int unit, int feedback, int& ier) {
  ier = 0;
  // Written beside the old file, which it replaces only whole.
  OPENSEQREPLACE(unit, file, 4, ier);
  if (ier != 0) return;
  const ThermalFunctionsType& t = ThermalFunctions;
  // A line its reader would take cut (it counts every line's items) leaves
  // the earlier file as it was.
  bool whole = true;
  const auto put = [&](std::string_view data, std::string_view comment) {
    whole = whole && read_whole(data, kStripcWidth, file);
    if (whole) write_line(unit, std::string(data) + std::string(comment));
  };
  const int count = std::clamp(t.count, 0, kMaxThermalFunctions);
  put(whole_I(count, 2), blanks(5) + "# Total number of thermal functions");
  for (int i = 1; i <= count; ++i) {
    put(" " + whole_I(i, 2), blanks(10) + "# thermal function No.");
    put(" " + whole_I(t.zone[i], 2) + " " + whole_I(t.surface[i], 2) + " " + whole_I(t.layer[i], 2),
        blanks(4) + "# actuator location");
    const int equations = std::clamp(t.equations[i], 0, kMaxThermalEquations);
    put(" " + whole_I(equations, 2), blanks(10) + "# Total thermal equations");
    put(std::string("# No T  MIN(Temp.)MAX      A          B     ") +
            "   b       C        c       D        d        E        e",
        "");
    for (int j = 1; j <= equations; ++j) put(equation_line(i, j), "");
  }
  int st = 0;
  CLOSESEQREPLACE(unit, whole, st);
  ier = whole ? st : 1;
  if (feedback != 0 && ier == 0)
    edisp(TerminalChannels.output, "Thermal configuration file successfuly saved!");
}

void TFUNCREAD(std::string& file, int unit, int feedback, int& ier) {
  ier = 0;
  OPENSEQ(unit, file, 1, ier);
  if (ier != 0) {
    int st = 0;
    FREEUNIT(unit, st);
    return;
  }
  CurrentFileName.name = std::string(file);
  // Nothing of an earlier file survives a read.
  ThermalFunctions = {};
  for (int z = 1; z <= std::min(ModelSize.zones, kMaxZones); ++z) NonLinearThermalFlags.zone[z] = 0;

  const auto close = [unit] {
    int st = 0;
    FREEUNIT(unit, st);
  };
  std::string line;
  if (!next_line(unit, line, 1, "number of thermal functions", ier)) return close();
  int pos = 0;
  int count = 0;
  EGETWI(line, pos, count, 0, kMaxThermalFunctions, "F", "number of thermal functions", ier);
  if (ier != 0) return close();
  ThermalFunctions.count = count;
  if (count > 0) NonLinearThermalFlags.model = 1;
  WorstStatus worst;
  for (int i = 1; i <= count; ++i) {
    if (!read_function(unit, i, ier, worst)) return close();
  }
  // The status is the worst the reading met, not that of the last value.
  ier = worst.worst();
  if (feedback != 0 && ier == 0) {
    edisp(TerminalChannels.output, "Thermal configuration file successfuly read!");
  }
  close();
}

}  // namespace halv
