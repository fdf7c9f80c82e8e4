/*
 * Holds the catalogue of flow component types and tests one component's stored data against the
 * rule of its type. MFCMPTYPES copies the catalogue into the shared FlowComponentCatalogue, which
 * the lookups by code then search, so it has to run before them. MFCMPCHK finds the rule in a
 * static table, lets MFOLDCTL settle an old item count, and then tests the counts, the fluid and
 * the single items held in FlowNetwork. Findings are reported through MFILLDAT, and the check
 * mostly goes on after one, so a single call can report several.
 */
#include "networks/flow_components.h"

#include <cmath>
#include <cstddef>
#include <string>

#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/model_limits.h"
#include "common/run_stores.h"
#include "model/network_stores.h"

namespace halv {

namespace {

struct CatalogueRow {
  int code;
  const char* text;
};

// The last row doubles as the answer for unknown codes in flow_catalogue_row, so a new type
// belongs before it. The row constant must grow too: too many rows do not compile, and too few
// leave a null text.
const CatalogueRow kCatalogue[kFlowCatalogueRows] = {
    {10, "Power law vol. flow component       m = rho.a.dP^b"},
    {11, "Self regulating vent for 15 or 30 m3/h at 20 Pa"},
    {12, "Pwr law vol. flow cmp w/ max flw. or dp max m = rho.a.dP^b"},
    {15, "Power law mass flow component       m = a.dP^b"},
    {17, "Power law mass flow component       m = a.rho^.5.dP^b"},
    {20, "Quadratic law vol. flow component   dP= a.m/rho+b.(m/rho)^2"},
    {25, "Quadratic law mass flow component   dP= a.m+b.m^2"},
    {30, "Constant vol. flow rate component   m = rho.a"},
    {35, "Constant mass flow rate component   m = a"},
    {40, "Common orifice flow component m = rho.f(Cd,A,rho,dP)"},
    {50, "Laminar pipe vol. flow rate comp.   m = rho.f(L,R,mu,dP)"},
    {110, "Specific air flow opening           m = rho.f(A,dP)"},
    {120, "Specific air flow crack             m = rho.f(W,L,dP)"},
    {130, "Specific air flow door              m = rho.f(W,H,dP)"},
    {210, "General flow conduit component      m = rho.f(D,A,L,k,SCi)"},
    {211, "Cowls and roof outlets (typical ceramic unit)"},
    {220, "Conduit ending in converging 3-leg junction & Ccp = f(q/qc)"},
    {230, "Conduit starts in diverging  3-leg junction & Ccp = f(q/qc)"},
    {240, "Conduit ending in converging 4-leg junction & Ccp = f(q/qc)"},
    {250, "Conduit starts in diverging  4-leg junction & Ccp = f(q/qc)"},
    {310, "General flow inducer component      dP= a0+Sai(m/rho)^i"},
    {410, "General flow corrector component    m = rho.f(comp, signal)"},
    {420, "Corrector with polynomial flow resistance     C = f(H/H100)"},
    {460, "Fixed flow rates controller"},
    {500, "Multi configuration component"},
};

constexpr const char* kCountMessage = " Number of suppl data items incorrect.";

// How one data item is tested; the finding is made when the test fails.
enum class Test {
  AtLeast,     // value >= a ("not below", "at least")
  Above,       // value > a
  Range,       // a <= value <= b
  NearEither,  // within tol of a or of b
};

// One test of one data item, numbered from 1. Which of a, b and tol count depends on the test.
// Number 0 marks an unused slot, which is what the unfilled places of a rule's item list become.
struct ItemCheck {
  int item;
  Test test;
  float a;
  float b;
  float tol;
  const char* message;
};

// Each comparison is false for a value that is not a number, so such an item fails whichever test
// it gets.
bool passes(const ItemCheck& c, float v) {
  switch (c.test) {
    case Test::AtLeast:
      return v >= c.a;
    case Test::Above:
      return v > c.a;
    case Test::Range:
      return v >= c.a && v <= c.b;
    case Test::NearEither:
      // The tolerance itself is outside: with 15, 30 and 0.01, a rating of 15.005 passes and 15.02
      // does not.
      return std::fabs(v - c.a) < c.tol || std::fabs(v - c.b) < c.tol;
  }
  return true;
}

// This and the next three build the checks of the rule table, setting the limits their test does
// not use to zero.
constexpr ItemCheck at_least(int item, float a, const char* message) {
  return {item, Test::AtLeast, a, 0.0f, 0.0f, message};
}
constexpr ItemCheck above(int item, float a, const char* message) {
  return {item, Test::Above, a, 0.0f, 0.0f, message};
}
constexpr ItemCheck range(int item, float a, float b, const char* message) {
  return {item, Test::Range, a, b, 0.0f, message};
}
constexpr ItemCheck near_either(int item, float a, float b, float tol, const char* message) {
  return {item, Test::NearEither, a, b, tol, message};
}

// Data items count from 1, and item 1 is the fluid type in the types that have a rule.
float item(int icmp, int k) { return FlowNetwork.component_data(icmp, k); }

// The conduit checks of types 210 to 250: hydraulic diameter, area,
// length and roughness.
void conduit_checks(int icmp, int& ier) {
  const float d = item(icmp, 2);
  const float a = item(icmp, 3);
  // Here and below the wanted condition is written out and negated, so that a value that is not a
  // number is reported as well.
  if (!(d >= 0.001f)) MFILLDAT(icmp, " Conduit hydraulic diam out of range.", ier);
  // The area may fall one percent short of the circle of diameter d, which leaves room for rounded
  // input. A diameter of 0.1 gives a circle of 0.007854 and a limit of 0.007775, so 0.0078 passes
  // and 0.0077 is reported.
  if (!(a > 0.0f && a >= 0.99f * 3.1415927f * d * d * 0.25f)) {
    MFILLDAT(icmp, " area must be >= hydraulic diam area", ier);
  }
  if (!(item(icmp, 4) >= 0.001f)) MFILLDAT(icmp, " Conduit length out of range.", ier);
  const float roughness = item(icmp, 5);
  // The roughness must stay below the radius: under 0.05 for a diameter of 0.1. Zero is accepted.
  if (!(roughness >= 0.0f && roughness < 0.5f * d)) {
    MFILLDAT(icmp, " Roughness factor out of range.", ier);
  }
}

// The flow inducer: its flow range and its coefficients.
void inducer_checks(int icmp, int& ier) {
  // Equal limits are reported too, since the range would be empty.
  if (!(item(icmp, 2) < item(icmp, 3))) MFILLDAT(icmp, " Upper and lower range cross", ier);
  const auto zero = [&](int k) { return std::fabs(item(icmp, k)) < 0.001f; };
  // Only all three together are a finding; 0, 0 and 0.002 pass. Item 4 is not looked at here.
  if (zero(5) && zero(6) && zero(7)) MFILLDAT(icmp, " all coefficients equal zero", ier);
}

enum class Fluid { AirOrWater, AirOnly };

// The longest item list, that of type 410, fills all six places.
constexpr int kRuleItems = 6;

// The rule of one or more type codes. Lists end at their first 0 entry.
struct TypeRule {
  int codes[4];
  // Left empty for types without an old format; MFOLDCTL is then not called.
  int old_counts[2];  // counts of the old control format
  int now_count;      // N given to MFOLDCTL
  int count;
  int link_count;
  // When set, a wrong count is reported but the fluid and item tests still run, without the
  // closing report. Types 10, 11 and 12 have it.
  bool items_after_count_failure;
  Fluid fluid;
  const char* fluid_message;
  void (*first)(int icmp, int& ier);  // checks made before the item checks
  ItemCheck items[kRuleItems];
};

constexpr const char* kOneOrTwo = " Fluid type must be 1 or 2. ";
constexpr const char* kOneDotOrTwo = " Fluid type must be 1. or 2.";
constexpr const char* kOnlyOne = " Fluid type must be 1. ";

// These three checks are shared by several rules. The first two accept zero, while the junction
// area must be above it.
const ItemCheck kFlowCoef = at_least(2, 0.0f, " Negative flow coef not allowed.");
const ItemCheck kFlowExponent = at_least(3, 0.0f, " Negative flow exponent not allowed.");
const ItemCheck kJunction = above(7, 0.0f, " Negative X-sect area of junct common!");

// One row for each group of types with the same demands. No code stands in two rows, so their
// order does not matter. Types 450, 470 and 500 have no row because MFCMPCHK deals with them
// before it looks here.
const TypeRule kRules[] = {
    {{10},
     {4, 10},
     3,
     3,
     0,
     true,
     Fluid::AirOrWater,
     kOneOrTwo,
     nullptr,
     {kFlowCoef, kFlowExponent}},
    {{11},
     {4, 10},
     3,
     3,
     0,
     true,
     Fluid::AirOrWater,
     kOneOrTwo,
     nullptr,
     {near_either(2, 15.0f, 30.0f, 0.01f, " Device rating should be 15.0 or 30.0"),
      above(3, 0.0f, " Number of devices cannot be zero.")}},
    {{12},
     {6, 12},
     5,
     5,
     0,
     true,
     Fluid::AirOrWater,
     kOneOrTwo,
     nullptr,
     {kFlowCoef, kFlowExponent, at_least(4, 0.0f, " Negative flow/dp setpnt not allowed."),
      range(5, 0.0f, 1.0f, " Switch 0 or 1!")}},
    {{15, 17, 20, 25},
     {4, 10},
     3,
     3,
     0,
     false,
     Fluid::AirOrWater,
     kOneOrTwo,
     nullptr,
     {kFlowCoef, kFlowExponent}},
    {{30, 35}, {3, 9}, 2, 2, 0, false, Fluid::AirOrWater, kOneOrTwo, nullptr, {}},
    {{40},
     {4, 10},
     3,
     3,
     0,
     false,
     Fluid::AirOrWater,
     kOneOrTwo,
     nullptr,
     {at_least(2, 0.0f, " Negative opening area not allowed."),
      range(3, 0.0f, 1.0f, " Discharge factor not > 0. or < 1.")}},
    {{50},
     {4, 10},
     3,
     3,
     0,
     false,
     Fluid::AirOrWater,
     kOneOrTwo,
     nullptr,
     {at_least(2, 0.0f, " Negative length not allowed."),
      at_least(3, 0.001f, " Radius must be > 0.001 m")}},
    {{110},
     {3, 9},
     2,
     2,
     0,
     false,
     Fluid::AirOnly,
     kOnlyOne,
     nullptr,
     {at_least(2, 0.0f, " Negative opening area not allowed.")}},
    {{120},
     {4, 10},
     3,
     3,
     0,
     false,
     Fluid::AirOnly,
     kOnlyOne,
     nullptr,
     {range(2, 0.0001f, 0.1f, " Crack width out of range."),
      at_least(3, 0.001f, " Crack length out of range.")}},
    {{130},
     {6, 12},
     5,
     5,
     0,
     false,
     Fluid::AirOnly,
     kOnlyOne,
     nullptr,
     {at_least(2, 0.001f, " Door width out of range."),
      at_least(3, 0.001f, " Door height out of range."),
      range(5, 0.001f, 1.0f, " Door discharge factor out of range.")}},
    {{210}, {7, 13}, 6, 6, 0, false, Fluid::AirOrWater, kOneDotOrTwo, conduit_checks, {}},
    {{211},
     {7, 13},
     6,
     6,
     0,
     false,
     Fluid::AirOnly,
     " Fluid type must be 1.",
     nullptr,
     {at_least(2, 0.001f, " Cowl hydraulic diam < 0.001."),
      at_least(4, 0.001f, " Cowel coefficien B < 0.001."),
      at_least(5, 0.001f, " Cowel coefficien n < 0.001."),
      range(6, -0.1f, 1.1f, " Include wind effects not zero or one.")}},
    {{220, 230},
     {},
     0,
     13,
     1,
     false,
     Fluid::AirOrWater,
     " Fluid type must be 1 or 2.",
     conduit_checks,
     {kJunction}},
    {{240, 250},
     {},
     0,
     17,
     2,
     false,
     Fluid::AirOrWater,
     " Fluid type must be 1 or 2.",
     conduit_checks,
     {kJunction}},
    {{310}, {}, 0, 7, 0, false, Fluid::AirOrWater, kOneOrTwo, inducer_checks, {}},
    {{410},
     {17},
     7,
     7,
     0,
     false,
     Fluid::AirOrWater,
     kOneDotOrTwo,
     nullptr,
     {at_least(2, 0.0f, " Standard density rho out of range."),
      at_least(3, 0.0f, " Negative pressure dif not allowed."),
      near_either(4, 1.0f, 2.0f, 0.001f, " Index must be linear or logartihmic."),
      at_least(5, 0.0f, " Negative open vol flow not allowed."),
      range(6, 0.0f, 100.0f, " Percentage flow closed out of range."),
      range(7, 0.0f, 100.0f, " Lower validity limit out of range.")}},
    {{420},
     {16},
     6,
     6,
     0,
     false,
     Fluid::AirOrWater,
     kOneDotOrTwo,
     nullptr,
     {above(2, 0.0f, " Negative x-section not allowed. ")}},
    {{460},
     {8},
     3,
     3,
     0,
     false,
     Fluid::AirOrWater,
     kOneDotOrTwo,
     nullptr,
     {at_least(2, 0.0f, " Negative flow rate below setpoint."),
      at_least(3, 0.0f, " Negative flow rate above setpoint.")}},
};

// Whether v is among the values. Zeros are unused places and are passed over, so a code or an item
// count of 0 never matches.
template <std::size_t N>
bool listed(const int (&values)[N], int v) {
  for (int x : values) {
    if (x != 0 && x == v) return true;
  }
  return false;
}

// Points into the static table, so the result stays valid; null for a code without a rule.
const TypeRule* rule_of(int code) {
  for (const TypeRule& r : kRules) {
    if (listed(r.codes, code)) return &r;
  }
  return nullptr;
}

// The report that ends the check of a component whose type or counts are
// wrong.
void closing_report(int icmp, int& ier) {
  ier = 1;
  edisp(TerminalChannels.output, "component check: error in network file!");
  edisp(TerminalChannels.output, " in component:" + fmt_I(icmp, 3));
}

}  // namespace

// The table here counts from 0 and the shared catalogue from 1, hence the shift by one.
void MFCMPTYPES() {
  for (int r = 1; r <= kFlowCatalogueRows; ++r) {
    FlowComponentCatalogue.code[r] = kCatalogue[r - 1].code;
    FlowComponentCatalogue.text[r] = kCatalogue[r - 1].text;
  }
}

// Row 25 is the answer both for type 500 and for an unknown code, so the row alone does not show
// that the code exists; is_catalogue_code does.
int flow_catalogue_row(int code) {
  for (int r = 1; r <= kFlowCatalogueRows; ++r) {
    if (FlowComponentCatalogue.code[r] == code) return r;
  }
  return kFlowCatalogueRows;
}

bool is_catalogue_code(int code) {
  // Compares the code of the row found with the one asked for: 99 leads to row 25, whose code is
  // 500, so the answer is false.
  return FlowComponentCatalogue.code[flow_catalogue_row(code)] == code;
}

// Only reports and marks; the caller decides whether its check goes on.
void MFILLDAT(int icmp, std::string_view message, int& ier) {
  ier = 1;
  const int out = TerminalChannels.output;
  edisp(out, " ");
  edisp(out, message);
  edisp(out, " FC" + fmt_I(FlowNetwork.component_type[icmp], 3) + "I: illegal data, component " +
                 fmt_I(icmp, 3) + " = " + pad(FlowNetwork.component_name[icmp], kNameWidth));
}

void MFOLDCTL(int icmp, int n) {
  // A reference into the store, so lowering it changes the component itself.
  int& count = FlowNetwork.component_item_count[icmp];
  if (count == n + 1) {
    // With n = 3 and four items, a fourth item of 0 brings the count to 3. Any other fourth item
    // leaves the count at 4, and MFCMPCHK then reports it as wrong. The dropped value stays in its
    // slot; only the count moves.
    if (std::fabs(item(icmp, n + 1)) < 0.00001f) count = n;
    return;
  }
  const int out = TerminalChannels.output;
  edisp(out, " ");
  edisp(out, " This file has an old mass flow control format.");
  edisp(out, " The file must be converted to new format.");
}

// Types with a fixed answer are settled in the switch; the others go through their rule. The
// counts come first, because the later tests read items by number and need them to be there.
void MFCMPCHK(int icmp, int& ier) {
  const FlowNetworkType& f = FlowNetwork;
  const int code = f.component_type[icmp];
  switch (code) {
    case 450:
      MFOLDCTL(icmp, 0);
      MFILLDAT(icmp, " Component type 450 is not available anymore.", ier);
      return;
    case 470:
      MFILLDAT(icmp, " Use type 30 or 35 comp with range ctl.", ier);
      return;
    case 500:
      // For type 500 the item count is the whole check.
      if (f.component_item_count[icmp] != 6) MFILLDAT(icmp, kCountMessage, ier);
      return;
    default:
      break;
  }
  const TypeRule* rule = rule_of(code);
  if (rule == nullptr) {
    edisp(TerminalChannels.output, " Unknown component type...");
    closing_report(icmp, ier);
    return;
  }
  // Has to come before the comparison below, since MFOLDCTL may lower the very count compared. For
  // type 10 a count of 4 can become 3 and pass, while 10 is reported as the old format and then
  // fails.
  if (listed(rule->old_counts, f.component_item_count[icmp])) MFOLDCTL(icmp, rule->now_count);
  if (f.component_item_count[icmp] != rule->count ||
      f.component_link_item_count[icmp] != rule->link_count) {
    MFILLDAT(icmp, kCountMessage, ier);
    if (!rule->items_after_count_failure) {
      closing_report(icmp, ier);
      return;
    }
  }
  // The fluid is stored as a real and the cast drops its fraction, so 1.9 counts as fluid 1.
  const int fluid = static_cast<int>(item(icmp, 1));
  const bool fluid_ok = rule->fluid == Fluid::AirOnly ? fluid == 1 : (fluid == 1 || fluid == 2);
  if (!fluid_ok) MFILLDAT(icmp, rule->fluid_message, ier);
  if (rule->first != nullptr) rule->first(icmp, ier);
  for (const ItemCheck& c : rule->items) {
    // Unused places of the list have item number 0 and are skipped.
    if (c.item != 0 && !passes(c, item(icmp, c.item))) MFILLDAT(icmp, c.message, ier);
  }
}

}  // namespace halv
