/*
 * Prints what is known of one construction: a heading, its layers, U values, weight, admittance
 * and, for a transparent one, its optical set. MLCDETAILS leads: it gets the values of each layer
 * from layer_values, which looks up the layer's material, and sums resistance and weight on the
 * way. The level argument sets how much is shown, while ReportTraceFlag switches between compact
 * and wide layouts. MLCADMIT goes through the same layers from the inside out, multiplies one
 * matrix per layer and reads the 24-hour response from the product. The construction and materials
 * stores must be filled beforehand; only the optical set is read from its file here.
 */
#include "constructions/property_reports.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "common/common_stores.h"
#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/messages.h"
#include "constructions/cfc_db.h"
#include "constructions/materials_db.h"
#include "constructions/mlc_db.h"
#include "constructions/mlc_db_support.h"
#include "constructions/optics_db.h"
#include "model/construction_stores.h"

namespace halv {

namespace {

// Surface resistances of ISO 6946, m2K/W.
constexpr float kIsoOutside = 0.04f;
constexpr float kIsoHorizontal = 0.13f;
// The smallest of the three inside resistances, so the upward U value is the highest of the three.
constexpr float kIsoUpward = 0.10f;
constexpr float kIsoDownward = 0.17f;
// A partition has indoor air on both sides, so this is added twice and kIsoOutside not at all.
constexpr float kIsoPartition = 0.13f;
// Surface resistances of the admittance report, m2K/W.
constexpr float kAdmitInside = 0.12f;
constexpr float kAdmitOutside = 0.06f;

constexpr float kAirDensity = 1.225f;       // kg/m3
constexpr float kUnknownResistance = 1.0f;  // m2K/W of a layer without conductivity
constexpr float kGapOptic = 0.99f;          // emissivity and absorptivity of an air gap
constexpr float kPi = 3.1415927f;
constexpr float kPeriodSeconds = 86400.0f;  // the 24-hour cycle
// The cycle of 2 pi radians lasts 24 hours, so one radian is 12 / pi, about 3.82 hours.
constexpr float kHoursPerRadian = 12.0f / kPi;

constexpr int kDescriptionWidth = 123;
constexpr int kRowDescriptionWidth = 82;
constexpr int kTraceDescriptionWidth = 72;
constexpr int kDocumentWrap = 100;
constexpr int kOpticsKeyWidth = 12;
constexpr int kCfcTypeWidth = 9;

bool trace() { return ReportTraceFlag.flag != 0; }

std::string name_of(int k) { return std::string(trim_right(MlcDbTexts.name[k])); }

std::string mm(float metres, int w) { return fmt_F(metres * 1000.0f, w, 1); }

// The clamp keeps loops from 1 to n inside the layer arrays; a negative count becomes 0 and such
// loops do nothing.
int layer_count(int k) { return std::clamp(MlcDbData.layers[k], 0, kMaxMlcLayers); }

// Constructions count from 1, so 0 is never known. The smaller limit keeps k inside the stores
// even if the count exceeds them.
bool construction_known(int k) {
  return k >= 1 && k <= std::min(MlcDbData.count, kMaxMlcConstructions);
}

// The values a report row shows of one layer.
struct LayerValues {
  float conductivity = 0.0f;
  float density = 0.0f;
  float specific_heat = 0.0f;
  float emissivity = 0.0f;
  float absorptivity = 0.0f;
  float diffusion = 0.0f;
  float weight = 0.0f;
  // An unresolved layer keeps this default, so it still counts in the U values, while its weight
  // counts as 0.
  float resistance = kUnknownResistance;
  std::string description = "unknown : unknown ";
};

// Sorts the material position into three cases: out of range keeps the defaults, 0 or a gap kind
// is an air layer, and the rest is read from the materials database. The range test comes first
// because the position then serves as an array index.
LayerValues layer_values(int k, int j) {
  LayerValues v;
  const int p = MlcLayerMaterial.position(k, j);
  const float thickness = MlcDbData.thickness(k, j);
  // A position outside the materials database is a material that could not
  // be resolved.
  if (p < 0 || p > kMaxMaterials) return v;
  if (p == 0 || mlcdb::gap_kind(p)) {
    v.emissivity = kGapOptic;
    v.absorptivity = kGapOptic;
    v.diffusion = 1.0f;
    // A gap of 20 mm weighs 1.225 * 0.02 = 0.0245 kg/m2.
    v.weight = kAirDensity * thickness;
    // The resistance of a gap belongs to the layer of this construction, not to a material. The
    // vertical value goes into the sums; the other two are only shown in the description.
    v.resistance = MlcDbData.gap_vertical(k, j);
    v.description = "air " + fmt_F(MlcDbData.gap_vertical(k, j), 5, 2) +
                    fmt_F(MlcDbData.gap_horizontal(k, j), 5, 2) +
                    fmt_F(MlcDbData.gap_sloped(k, j), 5, 2);
    return v;
  }
  v.conductivity = MaterialsDbData.conductivity[p];
  v.density = MaterialsDbData.density[p];
  v.specific_heat = MaterialsDbData.specific_heat[p];
  v.emissivity = MaterialsDbData.emissivity_in[p];
  v.absorptivity = MaterialsDbData.absorptivity_in[p];
  v.diffusion = MaterialsDbData.diffusion[p];
  v.weight = v.density * thickness;
  // 0.1 m at 0.5 W/(mK) gives 0.2 m2K/W. A conductivity of practically zero takes the fixed value,
  // which avoids a division by zero.
  v.resistance =
      std::fabs(v.conductivity) < 1.0e-6f ? kUnknownResistance : thickness / v.conductivity;
  v.description = cut(
      std::string(trim_right(MaterialsDbTexts.name[p])) + " : " + MaterialsDbTexts.documentation[p],
      kDescriptionWidth);
  return v;
}

// Row label: the layer number, or the outside and inside face of a
// construction of more than one layer.
std::string layer_label(int j, int n, int level) {
  // Three layers are labelled Ext, 2 and Int; a single layer forms both faces and gets its number.
  // Each label is five characters wide, which keeps the columns in line.
  if (n > 1 && (j == 1 || j == n)) {
    const bool ext = j == 1;
    if (level == 0 || trace()) return ext ? "Ext  " : "Int  ";
    return ext ? " Ext " : " Int ";
  }
  return fmt_I(j, 5);
}

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

void write_heading(int out, int k) {
  const std::string& type = MlcDbTexts.type[k];
  const std::string name = name_of(k);
  const std::string thickness = fmt_F(MlcDbData.total_thickness[k], 6, 3);
  const bool opaque = type.starts_with("OPAQ");
  const int link = MlcLinks.link[k];
  // Only an opaque construction shows a link, and only one that names a known construction, so
  // name_of gets a valid index.
  const bool linked = opaque && construction_known(link);
  edisp(out, " ");
  if (trace()) {
    edisp(out, "### " + name);
    if (opaque) {
      edisp(out, "Details of opaque construction: " + name +
                     (linked ? " linked to " + name_of(link) : std::string()) +
                     " with an overall thickness of " + thickness + "m.");
    } else if (type.starts_with("CFC")) {
      edisp(out, "Details of complex fenestration construction " + name);
    } else {
      edisp(out, "Details of transparent construction " + name + " with " +
                     std::string(trim_right(MlcDbTexts.optics[k])) + " optics and thickness of " +
                     thickness + "m.");
    }
  } else if (opaque && !linked) {
    edisp(out, " Details of opaque construction: " + name + " and overall thickness " + thickness);
  } else if (opaque) {
    edisp(out, " Details of opaque construction: " + name + " linked to " + name_of(link) +
                   " & with overall thickness " + thickness);
  } else if (type.starts_with("CFC")) {
    edisp(out, " Details of complex fenestration construction: " + name);
  } else {
    edisp(out, " Details of transparent construction: " + name + " with " +
                   std::string(trim_right(MlcDbTexts.optics[k])) + " optics and thickness " +
                   thickness);
  }
  if (opaque && MlcDbHeader.tagged == 1) {
    edisp(out, std::string(trace() ? "In category " : " In category ") +
                   std::string(trim_right(MlcDbTexts.category[k])) +
                   " also shown in menus as: " + std::string(trim_right(MlcDbTexts.menu[k])));
    edisp248(out, MlcDbTexts.documentation[k], kDocumentWrap);
  }
}

const std::string kTraceHead1 = "Layer  Thickness (mm)  Conductivity (W/(mK))  ";
const std::string kTraceHead2 = "Density (kg/m^3^)  Specific heat (J/(kgK))  Emissivity  ";
const std::string kTraceDash1 = "-----  --------------  ---------------------  ";
const std::string kTraceDash2 = "-----------------  -----------------------  ----------  ";

void write_table_heading(int out, int level) {
  // From level 3 on MLCDETAILS prints no layer rows, so their heading is left out too.
  if (level > 2) return;
  edisp(out, " ");
  if (trace()) {
    if (level == 2) {
      edisp(out, kTraceHead1 + kTraceHead2 +
                     "Absorption  Diffusivity  R (m^2^K/W)  kg/m^2^  Description");
      edisp(out, kTraceDash1 + kTraceDash2 +
                     "----------  -----------  -----------  -------  -----------" +
                     "------------------------");
    } else if (level == 1) {
      edisp(out, kTraceHead1 + kTraceHead2 + "Absorption  Diffusivity  Description");
      edisp(out, kTraceDash1 + kTraceDash2 + "----------  -----------  ------------------------");
    } else {
      edisp(out, "Layer  Thick (mm)  Description                 ");
      edisp(out, "-----  ----------  --------------------------  ");
    }
    return;
  }
  if (level == 2) {
    edisp(out, std::string(" Layer|Thick |Conduc-|Density|Specif|IR  |Solar|Diffu|") +
                   " R    | Kg |Description");
    edisp(out,
          std::string("      |(mm)  |tivity |       |heat  |emis|abs  |resis|") + "m^2K/W| m^2|");
  } else if (level == 1) {
    edisp(out,
          std::string(" Layer|Thick |Conduc-|Density|Specif|IR  |Solar|Diffu|") + "Description");
    edisp(out, "      |(mm)  |tivity |       |heat  |emis|abs  |resis|");
  } else {
    edisp(out, " Layer|Thick | Description ");
    edisp(out, "      |(mm)  | of material ");
  }
}

std::string layer_row(int level, const std::string& label, float thickness, const LayerValues& v) {
  const bool wide = trace();
  // These blanks appear only in the wide layout, which lets one expression build both kinds of
  // row. The counts go with the heading strings above and have to change together with them.
  const auto gap = [wide](int n) { return wide ? blanks(n) : std::string(); };
  if (level == 0) {
    // The compact row at level 0 keeps the full description; the wide one cuts it to 72
    // characters.
    return label + mm(thickness, 9) + (wide ? blanks(6) : blanks(2)) +
           std::string(trim_right(
               cut(v.description, wide ? kTraceDescriptionWidth : v.description.size())));
  }
  const std::string description =
      cut(v.description, wide ? kTraceDescriptionWidth : kRowDescriptionWidth);
  std::string row = label + mm(thickness, 7) + gap(7) + fmt_F(v.conductivity, 10, 3) + gap(16) +
                    fmt_F(v.density, 7, 0) + gap(11) + fmt_F(v.specific_heat, 7, 0) + gap(20) +
                    fmt_F(v.emissivity, 5, 2) + gap(7) + fmt_F(v.absorptivity, 5, 2);
  if (level == 1) {
    return row + gap(10) + fmt_F(v.diffusion, 7, 0) + (wide ? blanks(3) : blanks(1)) + description;
  }
  // Level 2 is level 1 with resistance and weight put in before the description.
  return row + gap(5) + fmt_F(v.diffusion, 8, 0) + gap(7) + fmt_F(v.resistance, 6, 2) + gap(8) +
         fmt_F(v.weight, 6, 1) + (wide ? blanks(3) : blanks(1)) + description;
}

// The layer type code is used directly as the index, so the order here must follow the codes from
// kCfcGasGap to kCfcScreen.
constexpr std::string_view kCfcTypeNames[] = {"Gap",      "Glazing",  "Ven.Blnd",
                                              "Pltd.Drp", "Rol.Blnd", "Ins.Scrn"};

// The complex fenestration layer table of a "CFC2" construction.
void write_cfc_table(int out, int k, int level) {
  // At level 0 such a construction shows its heading only, since MLCDETAILS returns straight after
  // this call.
  if (level < 1) return;
  edisp(out, " ");
  if (level >= 2) {
    if (trace()) {
      edisp(out, kTraceHead1 + kTraceHead2 +
                     "Absorption  Diffusivity  R (m^2^K/W)  kg/m^2^  Description");
      edisp(out, kTraceDash1 + kTraceDash2 +
                     "----------  -----------  -----------  -------  -----------");
    } else {
      edisp(out,
            std::string(" Layer|CFC |Thick |Conduc-|Density|Specif|Layer tp|") + " Description");
      edisp(out, "      |db  |(mm)  |tivity |       |heat  |        |");
    }
  } else {
    edisp(out, " Layer|CFC |Thick | Description ");
    edisp(out, "      |db  |(mm)  | of material ");
  }
  const CFC_ModuleType& m = CFC_Module;
  const int n = layer_count(k);
  for (int j = 1; j <= n; ++j) {
    // The position in the CFC layers database, which this table uses where the ordinary one uses
    // MlcLayerMaterial.
    const int item = m.mlccfcindex(k, j);
    float conductivity = 0.0f;
    float density = 0.0f;
    float specific_heat = 0.0f;
    std::string type = "unknown";
    std::string description = "unknown : unknown ";
    // The index must name a layer of the loaded CFC layers database.
    if (item >= 1 && m.cfcname.allocated() && item <= m.cfcname.extent()) {
      conductivity = m.cfcdbcon[item];
      density = m.cfcdbden[item];
      specific_heat = m.cfcdbsht[item];
      const int t = m.cfcshdtp[item];
      // Both ends are checked before the code is used as an index; one outside them leaves the
      // type as "unknown".
      if (t >= kCfcGasGap && t <= kCfcScreen) type = kCfcTypeNames[t];
      description =
          cut(std::string(trim_right(m.cfcname[item])) + " : " + m.cfcdoc[item], kDescriptionWidth);
    }
    const float thickness = MlcDbData.thickness(k, j);
    if (level >= 2) {
      edisp(out, layer_label(j, n, level) + fmt_I(item, 5) + mm(thickness, 7) +
                     fmt_F(conductivity, 10, 3) + fmt_F(density, 7, 0) +
                     fmt_F(specific_heat, 7, 0) + " " + pad(type, kCfcTypeWidth) +
                     cut(description, kRowDescriptionWidth));
    } else {
      edisp(out, fmt_I(j, 5) + fmt_I(item, 5) + mm(thickness, 8) + " " +
                     std::string(trim_right(description)));
    }
  }
}

// The phase of a complex value in hours of the 24-hour cycle, from the plain
// arctangent of the ratio of its parts; a zero value has no lead.
float lead_hours(std::complex<float> z) {
  if (z.real() == 0.0f && z.imag() == 0.0f) return 0.0f;
  // With no real part the ratio would divide by zero; its limit is a quarter of a cycle, plus or
  // minus 6 hours.
  if (z.real() == 0.0f) return (z.imag() > 0.0f ? 0.5f : -0.5f) * kPi * kHoursPerRadian;
  // 1 + 1i gives atan(1) = pi / 4, or 3 hours. The ratio drops the quadrant, so -1 - 1i gives 3
  // hours as well and the result stays between -6 and 6.
  return std::atan(z.imag() / z.real()) * kHoursPerRadian;
}

// The lag of a surface factor: 12 - phase when the phase is positive, else
// minus the phase.
float surface_factor_lag(std::complex<float> f) {
  // A phase of 2 hours gives a lag of 10, one of -1.5 a lag of 1.5, so the lag is never negative.
  const float phase = lead_hours(f);
  return phase > 0.0f ? 12.0f - phase : -phase;
}

// Matrices are stored by columns: for rows (A, B) and (C, D) the elements are A, C, B, D. A
// resistance has B = r, A = D = 1 and C = 0, so the product of two of them adds their resistances.
ComplexMatrix2 resistance_matrix(float r) {
  return {std::complex<float>(1.0f), std::complex<float>(0.0f), std::complex<float>(r),
          std::complex<float>(1.0f)};
}

// The transmission matrix of a solid layer over the 24-hour cycle.
ComplexMatrix2 layer_matrix(float thickness, float k, float density, float specific_heat) {
  // Grows with thickness and heat capacity and falls with conductivity: 0.1 m of a material with k
  // = 1, density 2000 and specific heat 1000 gives about 0.85.
  const float p =
      std::sqrt(kPi * thickness * thickness * density * specific_heat / (kPeriodSeconds * k));
  // A layer without heat capacity or thickness is a plain resistance (the
  // hyperbolic terms tend to it; computing them would divide zero by zero).
  if (p < 1.0e-6f) return resistance_matrix(thickness / k);
  // gamma is p + ip. The two lines below are its hyperbolic cosine and sine, written out as real
  // and imaginary parts.
  const std::complex<float> gamma(p, p);
  const std::complex<float> cosh_g(std::cosh(p) * std::cos(p), std::sinh(p) * std::sin(p));
  const std::complex<float> sinh_g(std::sinh(p) * std::cos(p), std::cosh(p) * std::sin(p));
  // Column order again, so the term that divides by thickness (C) stands before the one that
  // multiplies by it (B). For a small p, B tends to thickness / k, the plain resistance.
  return {cosh_g, k * gamma * sinh_g / thickness, thickness * sinh_g / (k * gamma), cosh_g};
}

}  // namespace

// The result is built in r first because MLCADMIT passes the same matrix as a and as product;
// writing directly would overwrite elements of a that are still needed. The order of a and b
// matters, as matrix products do not commute.
void CMPLXMAT2(const ComplexMatrix2& a, const ComplexMatrix2& b, ComplexMatrix2& product) {
  const ComplexMatrix2 r = {a[0] * b[0] + a[2] * b[1], a[1] * b[0] + a[3] * b[1],
                            a[0] * b[2] + a[2] * b[3], a[1] * b[2] + a[3] * b[3]};
  product = r;
}

void MLCADMIT(int out, int k, float rsi, float rso) {
  if (!mlcdb::version_known(MaterialsDbHeader.version)) {
    USRMSG("The materials arrays are incomplete so admit-",
           "tance of construction attributes cannot be calculated.", "W");
    return;
  }
  // Returns without a message; MLCDETAILS has already checked k and reported an unknown one.
  if (!construction_known(k)) return;
  ComplexMatrix2 m = resistance_matrix(rsi);
  float r_sum = rsi;
  // Layer 1 is the outside face, so counting down goes from the inside out. The product starts
  // with rsi and must end with rso, in the order in which heat crosses the construction.
  for (int j = layer_count(k); j >= 1; --j) {
    const int p = MlcLayerMaterial.position(k, j);
    const float thickness = MlcDbData.thickness(k, j);
    float conductivity = -kUnknownResistance;  // an unresolved material counts as 1 m2K/W
    float density = 1.0f;
    float specific_heat = 1.0f;
    if (p == 0 || mlcdb::gap_kind(p)) {
      // The sign tells the two cases apart: above zero is a conductivity, otherwise it is minus a
      // resistance. A gap of 0.17 m2K/W is held as -0.17 and becomes a plain resistance of 0.17,
      // which stores no heat and ignores density and specific heat.
      conductivity = -MlcDbData.gap_vertical(k, j);
    } else if (p > 0 && p <= kMaxMaterials) {
      conductivity = MaterialsDbData.conductivity[p];
      density = MaterialsDbData.density[p];
      specific_heat = MaterialsDbData.specific_heat[p];
    }
    ComplexMatrix2 layer;
    if (conductivity > 0.0f) {
      r_sum += thickness / conductivity;
      layer = layer_matrix(thickness, conductivity, density, specific_heat);
    } else {
      const float r = std::fabs(conductivity);
      r_sum += r;
      layer = resistance_matrix(r);
    }
    CMPLXMAT2(m, layer, m);
  }
  // r_sum already includes rsi, so only the outside resistance is added.
  const float u = 1.0f / (rso + r_sum);
  edisp(out, "  Admittance calculations using Rsi " + fmt_F(rsi, 6, 2) + " Rso " +
                 fmt_F(rso, 6, 2) + " & Uvalue=" + fmt_F(u, 6, 2));

  CMPLXMAT2(m, resistance_matrix(rso), m);
  const std::complex<float> b = m[2];
  const std::complex<float> d = m[3];
  // D / B is the heat flow at the inside face per degree of swing there, with the temperature on
  // the other side held steady.
  const std::complex<float> y = d / b;
  const std::complex<float> f = 1.0f - rsi * y;
  // Decrement factor: the cyclic transmittance 1/B relative to the steady
  // U value; its lag is the phase of B, from 0 to 24 hours.
  const float decrement = 1.0f / (u * std::abs(b));
  // atan2 keeps the quadrant and gives -12 to 12 hours; a negative lag is moved on by one cycle,
  // so -4 becomes 20.
  float decrement_lag = std::atan2(b.imag(), b.real()) * kHoursPerRadian;
  if (decrement_lag < 0.0f) decrement_lag += 24.0f;
  edisp(out, " External surface admittance Y=" + fmt_F(std::abs(y), 6, 2) + "  w=" +
                 fmt_F(lead_hours(y), 6, 2) + " decrement factor f=" + fmt_F(decrement, 6, 2) +
                 "  phi=" + fmt_F(decrement_lag, 6, 2) + " surface factor f=" +
                 fmt_F(std::abs(f), 6, 2) + "  phi=" + fmt_F(surface_factor_lag(f), 6, 2));

  // Here both sides swing together, so the flow that the other side drives is taken off, which is
  // the 1. Plain resistances have D = 1 and give an admittance of 0 and a surface factor of 1.
  const std::complex<float> yp = (d - 1.0f) / b;
  const std::complex<float> fp = 1.0f - rsi * yp;
  const std::string line = " Partition admittance Y=" + fmt_F(std::abs(yp), 6, 2) +
                           "  w=" + fmt_F(lead_hours(yp), 6, 2) +
                           " surface factor f=" + fmt_F(std::abs(fp), 6, 2) +
                           "  phi=" + fmt_F(surface_factor_lag(fp), 6, 2);
  if (trace()) {
    edisppad(out, line);
  } else {
    edisp(out, line);
  }
}

// Level -1 gives only the checks and warnings, 0 to 2 give layer tables of growing detail, and 3
// or more drops the rows but adds the admittance. The weight appears from level 2 on.
void MLCDETAILS(int level, int out, int k, int& ier) {
  ier = 0;
  if (!construction_known(k)) {
    edisp(out, "MLCDETAILS: construction" + fmt_I(k, 4) + " is not in the database.");
    ier = 1;
    return;
  }
  float weight = 0.0f;
  if (level != -1) write_heading(out, k);
  if (!mlcdb::version_known(MaterialsDbHeader.version))
    edisp(out, "Materials data may be incomplete.");
  if (!mlcdb::version_known(CFC_Module.cfcdbversion))
    edisp(out, "CFClayers data may be incomplete.");
  if (level == -1) return;

  const std::string& type = MlcDbTexts.type[k];
  // A "CFC2" construction ends here, without U values, weight or admittance; other types starting
  // with "CFC" go on to the ordinary table.
  if (type.starts_with("CFC2")) {
    write_cfc_table(out, k, level);
    return;
  }
  write_table_heading(out, level);
  float resistance = 0.0f;
  const int n = layer_count(k);
  for (int j = 1; j <= n; ++j) {
    const LayerValues v = layer_values(k, j);
    // The sums are taken outside the level test because level 3 needs them although it prints no
    // rows.
    weight += v.weight;
    resistance += v.resistance;
    if (level <= 2)
      edisp(out, layer_row(level, layer_label(j, n, level), MlcDbData.thickness(k, j), v));
  }

  if (trace()) edisp(out, " ");
  const std::string lead = trace() ? "" : " ";
  // A layer sum of 0.5 m2K/W gives 1 / 0.67 = 1.493 for horizontal flow, 1 / 0.71 = 1.408 downward
  // and 1 / 0.76 = 1.316 for a partition.
  edisp(out, lead + "ISO 6946 U values (horiz/upward/downward heat flow)=" +
                 fmt_F(1.0f / (resistance + kIsoOutside + kIsoHorizontal), 7, 3) +
                 fmt_F(1.0f / (resistance + kIsoOutside + kIsoUpward), 7, 3) +
                 fmt_F(1.0f / (resistance + kIsoOutside + kIsoDownward), 7, 3) + " (partition)" +
                 fmt_F(1.0f / (resistance + kIsoPartition + kIsoPartition), 7, 3));
  if (level >= 2) edisp(out, lead + "Weight per m^2 of this construction" + fmt_F(weight, 7, 2));
  if (level >= 3) MLCADMIT(out, k, kAdmitInside, kAdmitOutside);

  const std::string& optics = MlcDbTexts.optics[k];
  // Opaque and CFC constructions have no optical set to show, and neither has one whose optics
  // name starts with OPAQ or UNKN.
  if (!type.starts_with("OPAQ") && !type.starts_with("CFC") && !optics.starts_with("OPAQ") &&
      !optics.starts_with("UNKN") && level != 0) {
    std::string description;
    // With a trace of 1 the scan itself prints the set that matches. Its status becomes that of
    // this method, so a set not in the database gives 2 after the rest of the report is out, and
    // OpticalSetRecord is overwritten.
    OPTDBSCAN(1, out, cut(optics, kOpticsKeyWidth), description, ier);
  }
}

}  // namespace halv
