/*
 * Drives a whole run: reads and checks the building, computes a pressure coefficient for each
 * direction of each element set, and writes the results to qlx.cpdb. The header and the
 * coefficients go through write_coefficient_file, and the file itself is replaced from
 * CoefficientFile.text only after the last set, so a set that ends the run returns before the
 * commit. Failures are gathered in RunStatus, from which end_of_run forms the exit status and, in
 * batch mode, MSG.ERR.
 */
#include "windcp/coefficient_sets.h"

#include <cmath>
#include <ostream>
#include <string>

#include "common/file_replacement.h"
#include "windcp/building_input.h"
#include "windcp/fortran_format.h"
#include "windcp/leeward.h"
#include "windcp/roof.h"
#include "windcp/terminal.h"
#include "windcp/ventora_stores.h"
#include "windcp/windward.h"

namespace ventora {
namespace {

// Stands in the file in place of a coefficient for the floor facade, which has no model here.
constexpr float kFloorMarker = 999.0f;
constexpr float kRefusedMarker = 99999.0f;
// Written when a correction could not be formed; the run then ends as failed.
constexpr float kNoCoefficient = 99999.0f;

void line(const std::string& text) { write_coefficient_file(text + '\n'); }

// Turns the stored fractions back into lengths: XL = 0.25 with BdX = 20 is written as 5.0. The set
// number is written negative, and a set outside facades 1 to 4 is described as on the roof.
std::string set_line(int n) {
  const BuildingDescriptionType& b = BuildingDescription;
  const ElementSet& row = ElementSetTable.row(n);
  std::string text = "# Set " + fmt_I(-n, 3);
  if (row.iface >= 1 && row.iface <= 4) {
    const float width = row.iface == 1 || row.iface == 3 ? b.BdX : b.BdY;
    return text + " is located at facade " + fmt_I(row.iface, 2) +
           " with XL=" + whole_F(row.XL * width, 5, 1) + " and ZH=" + whole_F(row.ZH * b.Bdz, 5, 1);
  }
  return text + " is located at the roof with XL=" + whole_F(row.XL * b.BdX, 5, 1) +
         " and YL=" + whole_F(row.ZH * b.BdY, 5, 1);
}

// The coefficient of one direction from the model of the set's facade;
// 1 when the run must end.
int direction_coefficient(const ElementSet& row, float angle, float& cp) {
  const BuildingDescriptionType& b = BuildingDescription;
  if (row.iface == kRoofFacade)
    return CPROOF(b.VeEXP, b.PAD, b.RbH, b.FAR[kRoofFacade], b.SAR[kRoofFacade], angle, row.ZH,
                  row.XL, b.Islope, b.Phi, cp);
  if (row.iface == kFloorFacade) {
    cp = kFloorMarker;
    // The result stays 0, so the marker is written and the other sets are still computed, but
    // RunStatus makes the run end as failed.
    show_unless_batch("floor facade: no Cp values");
    RunStatus = 1;
    return 0;
  }
  const float FAR = b.FAR.at(row.iface);
  const float SAR = b.SAR.at(row.iface);
  // Exactly 90 and -90 degrees belong to the leeward model.
  if (angle > -90.0f && angle < 90.0f)
    return CPWINDWARD(b.VeEXP, b.PAD, b.RbH, FAR, SAR, angle, row.ZH, row.XL, cp);
  return CPLEEWARD(b.VeEXP, b.PAD, b.RbH, FAR, SAR, angle, row.ZH, row.XL, cp);
}

int compute_element_sets() {
  for (int ielm = 1; ielm <= ElementSetTable.NELEM; ++ielm) {
    if (check_element(ielm) != 0) return 1;
    // The header waits until set 1 has passed its check, so a run that ends there does not open
    // the coefficient file.
    if (ielm == 1) {
      CoefficientFile.open = true;
      write_header();
    }
    if (compute_element_set(ielm) != 0) return 1;
  }
  if (CoefficientFile.open && !commit_coefficient_file()) {
    show("Error when writing the file qlx.cpdb");
    RunStatus = 1;
    return 1;
  }
  show_line("  ");
  show_line("Pressure coefficients successfully calculated");
  show_line("  ");
  return 0;
}

// Writes one of the run's files whole, as morphel writes a file that
// replaces another (links followed, the earlier file's owner, group, mode
// and ACL kept, nothing left behind by a stop signal); false when that
// fails, after the lines that say why, when there are any.
bool write_run_file(const std::string& name, const std::string& text) {
  // What the run said so far comes before what it writes to its own output.
  Terminal.out->flush();
  std::string trouble;
  const bool written = halv::replace_whole_file(name, text, trouble) == 0;
  // Shown whatever the outcome, since trouble may hold lines even when the file was written.
  halv::for_each_line(trouble, [](std::string_view line) { show(line); });
  return written;
}

}  // namespace

float direction_angle(int k) {
  // Steps of 22.5 degrees, folded into -180 up to but not including 180: k = 5 gives 90, k = 9
  // gives -180 and k = 13 gives -90. These multiples are exact in a float, so comparing with 90 is
  // reliable.
  float angle = static_cast<float>(k - 1) * 22.5f;
  if (angle >= 180.0f) angle -= 360.0f;
  return angle;
}

void write_header() {
  const BuildingDescriptionType& b = BuildingDescription;
  line("# Pressure Coefficient sets via VENTORA");
  line("# ");
  line("# Building dimensions");
  line("# Building length=" + whole_F(b.BdX, 6, 2));
  line("#  Building width=" + whole_F(b.BdY, 6, 2));
  line("#  Building hight=" + whole_F(b.Bdz, 6, 2));
  line("# Roof type=" + fmt_I(b.Islope, 2) +
       "   NOTE: 0=flat roof  1=single slope roof  2=gable roof");
  // The angle is rounded to a whole number, halves away from zero: 22.5 is written as 23.
  line("# Roof tilt angle=" + fmt_I(std::lround(b.Phi), 2));
  line("# ");
  line("# Other parameters required by VENTORA");
  line("# Plan area density=" + fmt_F(b.PAD, 5, 1));
  line("# Surrounding building hight=" + whole_F(b.SbH, 6, 2));
  line("# Terrain roughness=" + fmt_F(b.VeEXP, 6, 2));
  line("# ");
  line("# Parameters calculated by VENTORA");
  line("# Relative building hight=" + fmt_F(b.RbH, 6, 2));
  line("# Front aspect ratios");
  // Entries 1 and 2 cover all facades, as the others repeat these two values.
  line("#  Long facade and roof=" + whole_F(b.FAR[1], 6, 2));
  line("#          short facade=" + whole_F(b.FAR[2], 6, 2));
  line("# Side aspect ratios");
  line("#  Long facade and roof=" + whole_F(b.SAR[1], 6, 2));
  line("#          Short facade=" + whole_F(b.SAR[2], 6, 2));
  line("# ");
  line("# ");
  line(fmt_I(ElementSetTable.NELEM, 3) + "  # Number of sets");
  for (int n = 1; n <= ElementSetTable.NELEM; ++n) line(set_line(n));
  line("# ");
  line("# ");
}

int compute_element_set(int ielm) {
  const ElementSet& row = ElementSetTable.row(ielm);
  for (int k = 1; k <= kDirections; ++k) {
    const float angle = direction_angle(k);
    // Comes before the model is chosen, because the ratios are looked up by facade number.
    if (row.iface < 1 || row.iface > kFacades) {
      show_unless_batch("iface out of range (1-6)");
      RunStatus = 1;
      return 1;
    }
    float cp = kNoCoefficient;
    if (direction_coefficient(row, angle, cp) != 0) return 1;
    // The model runs for a refused set too, and only its result is replaced; a failure in the
    // model still ends the run.
    if (row.refused != 0) cp = kRefusedMarker;
    std::string field = " " + whole_F(cp, 6, 3);
    // Breaks the row after the tenth value; the element name closes the second line after the last
    // direction.
    if (k == 10) field += "  \n";
    if (k == kDirections) field += " " + row.name + "\n";
    write_coefficient_file(field);
  }
  return 0;
}

bool commit_coefficient_file() { return write_run_file("qlx.cpdb", CoefficientFile.text); }

int end_of_run() {
  // Callers get only 0 or 1, so a status of 2 is folded into 1.
  if (RunStatus == 2) RunStatus = 1;
  // MSG.ERR carries 0 for success and 2 for failure, unlike the exit status, which is 0 or 1.
  if (BatchMode && !write_run_file("MSG.ERR", fmt_I(RunStatus == 0 ? 0 : 2, 12) + '\n')) {
    show("Error when writing the file MSG.ERR");
    RunStatus = 1;
  }
  return RunStatus == 0 ? 0 : 1;
}

int VENTORAMAIN() {
  // Cleared so that the status of an earlier run in the same process does not count.
  RunStatus = 0;
  // The result of compute_element_sets is not used, because end_of_run judges by RunStatus.
  if (read_envbuild() == 0 && check_building_description() == 0) compute_element_sets();
  return end_of_run();
}

}  // namespace ventora
