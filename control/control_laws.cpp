/*
 * Turns the law number and numeric data items of one control period into a short name and a
 * one-line description. EVCNTRLAW is the entry point: it picks the loop set of the domain, wraps
 * it with the loop, day and period indices in a Period, and hands that to the function for the
 * domain. That function switches on the law number, fills a template through compose and squeezes
 * the blanks with fold, and EVCNTRLAW cuts both texts to their widths. Besides the period data,
 * basic control laws with six or seven items read the global ZoneControlLinks.scope, so it has to
 * be current before the call.
 */
#include "control/control_laws.h"

#include <cmath>
#include <initializer_list>
#include <string_view>

#include "common/fixed_text.h"
#include "common/format.h"
#include "common/numeric.h"
#include "common/string_utils.h"
#include "common/written_numbers.h"
#include "control/control_names.h"
#include "control/control_texts.h"
#include "model/control_stores.h"

namespace halv {

namespace {

// The data of the period being described.
struct Period {
  // Held by reference, so a Period is a view on the loop set and must not outlive it. The
  // functions below take it as a const reference and read the data through it on demand.
  const ControlLoopSet& set;
  int loop, day, period;
  // Item k sits at position k + 1 of the stored data because position 1 holds the item count. Item
  // 5, for example, is read from position 6. An index outside 1..kMaxLawItems gives 0.0 instead of
  // reaching into the store, so the templates print a zero there. The item count is not consulted:
  // an item beyond the count but within the range is still read as stored.
  float item(int k) const {
    return k >= 1 && k <= kMaxLawItems ? set.law_data(loop, day, period, k + 1) : 0.0f;
  }
  // Nearest integer, halves away from zero.
  int whole(int k) const { return static_cast<int>(std::lround(item(k))); }
  // Fraction dropped.
  int cut(int k) const { return static_cast<int>(item(k)); }
  // Reads position 1 directly, since item() starts at position 2. The count is stored as a float
  // and rounded, so 5.9999 still counts as 6 items.
  int count() const { return static_cast<int>(std::lround(set.law_data(loop, day, period, 1))); }
  int law() const { return set.law(loop, day, period); }
  // The first sensor field belongs to the loop, not to the day or period. The building laws treat
  // the value -99 here as the mark of a substitution loop.
  int sensor1() const { return set.sensor(loop, 1); }
};

// One piece of a long-text template: a literal, an item in Fw.d or Iw, or
// the law label.
struct Piece {
  // The kind decides which of the other members count: Text uses text, Fixed uses k, w and d,
  // Integer uses k and w, and Label uses none of them, because its words come from the argument of
  // compose.
  enum Kind { Text, Fixed, Integer, Label } kind;
  // A view, not a copy: the characters must live until compose has run. The string literals passed
  // below satisfy this, and so does a pointer to a literal.
  std::string_view text;
  int k = 0, w = 0, d = 0;
};
// Short builders that keep the templates readable. F takes item, width and decimals in that order,
// so F(5, 7, 2) is item 5 in a field of 7 with 2 decimals.
Piece L(std::string_view t) { return {Piece::Text, t}; }
Piece F(int k, int w, int d) { return {Piece::Fixed, {}, k, w, d}; }
// An item printed through N is rounded to the nearest integer by compose, not truncated, so a
// stored 2.9999 shows as 3.
Piece N(int k, int w) { return {Piece::Integer, {}, k, w, 0}; }
// Marks the place where compose puts its label argument, which lets one template serve several
// wordings. If the caller passes no label, this piece adds nothing.
const Piece kLabel{Piece::Label, {}};

// Joins the pieces from left to right into one line, taking the numbers from the period. Nothing
// is shortened or squeezed here, so the result holds the padding of the numeric fields and may
// exceed the long text width; callers pass it through fold or leave the cutting to EVCNTRLAW.
std::string compose(const Period& p, std::initializer_list<Piece> pieces,
                    std::string_view label = {}) {
  std::string line;
  for (const Piece& piece : pieces) {
    switch (piece.kind) {
      case Piece::Text:
        line += piece.text;
        break;
      // An item too wide for its field is written whole, apart from the text
      // before it, as in the file's data lines.
      case Piece::Fixed:
        append_whole_F(line, p.item(piece.k), {piece.w, piece.d});
        break;
      case Piece::Integer:
        append_whole_I(line, p.whole(piece.k), piece.w);
        break;
      case Piece::Label:
        line += label;
        break;
    }
  }
  return line;
}

// Each run of blanks, commas and tabs becomes one blank; leading ones go.
std::string fold(std::string_view line) {
  // Squeezing comes before cutting, so the padding blanks of the number fields do not use up the
  // width. For " max heating capacity " followed by 2000.0 in a field of 9, the four blanks
  // between the word and the number shrink to one.
  std::string folded;
  int status = 0;
  SEPSTR(line, folded, 'S', status);
  return halv::cut(folded, kLongLawTextWidth);
}

// The pair each domain function returns. The texts need not fit their widths yet, since EVCNTRLAW
// does the final cut, and an empty long text means that the data matched no known wording.
struct LawTexts {
  std::string short_text;
  std::string long_text;
};

// Reduces the global scope text to HEATONLY, COOLONLY, HEATCOOL or an empty string. A scope
// beginning with UNKNOWN is described as HEATCOOL, so both capacities and both set points appear.
// An empty result makes basic_control_text leave its text empty when there are six or seven items.
std::string scope_case() {
  const std::string& scope = ZoneControlLinks.scope;
  const std::string first8 = columns(scope, 1, 8);
  if (first8 == "HEATONLY" || first8 == "COOLONLY" || first8 == "HEATCOOL") return first8;
  if (columns(scope, 1, 7) == "UNKNOWN") return "HEATCOOL";
  return "";
}

// Wording for a loop whose first sensor is -99, where the items name constructions and not
// capacities. Items 2, 3 and 4 are construction numbers; item 1 is not shown.
std::string substitution_text(const Period& p, std::string_view label) {
  if (p.count() != 4)
    return fold(std::string(label) + " unexpected nb of data items for substitution.");
  // Zero means that no construction is given and prints as a dash. Other numbers are looked up and
  // the name is cut to 12 characters. Items 5, 0 and 7 therefore give the name of 5, a dash and
  // the name of 7. The qualified halv::cut is the text function, not the member of Period with the
  // same name.
  auto name = [&](int k) {
    const int c = p.whole(k);
    return c == 0 ? std::string("-") : halv::cut(control_construction_name(c), 12);
  };
  return fold(std::string(label) + " use mlc " + name(2) + " mlc " + name(3) + " mlc " + name(4) +
              " for the surfaces.");
}

// Laws 1 and 3: capacities and set points by item count and scope.
std::string basic_control_text(const Period& p, std::string_view label) {
  // This test precedes all use of the items as capacities, because a substitution loop stores
  // construction numbers in the same positions. It covers law 3 as well as law 1, so a law 3 text
  // can also take the substitution wording after its own label.
  if (p.sensor1() == -99) return substitution_text(p, label);
  // The minimum capacities are left out only when the heating minimum (item 2) and the cooling
  // minimum (item 4) are both below 0.01. With 0 and 500 the long form is used and the zero is
  // printed too, even where the scope shows heating alone.
  const bool minimums = !(p.item(2) < 0.01f && p.item(4) < 0.01f);
  const int n = p.count();
  // Stays empty when the count is not 6, 7 or 11, when the scope is not recognised, or when item
  // 11 holds an unknown mode. The caller then gets the short name with no long text.
  std::string text;
  if (n == 6 || n == 7) {
    const std::string scope = scope_case();
    // Six and seven items share the templates; the ending tells the reader that the seventh item
    // is absent.
    const char* end = n == 6 ? "C. (missing 7th item)" : "C.";
    if (scope == "HEATONLY") {
      // The item layout is the same for every scope: 1 and 2 are maximum and minimum heating, 3
      // and 4 maximum and minimum cooling, 5 the heating set point and 6 the cooling set point.
      // Each scope prints its own subset, here 1, 2 and 5.
      text = minimums ? compose(p,
                                {kLabel, L(" max heating capacity "), F(1, 9, 1),
                                 L("W min heating capacity "), F(2, 9, 1),
                                 L("W. heating setpoint "), F(5, 7, 2), L(end)},
                                label)
                      : compose(p,
                                {kLabel, L(" heating capacity "), F(1, 9, 1),
                                 L("W. heating setpoint "), F(5, 7, 2), L(end)},
                                label);
    } else if (scope == "COOLONLY") {
      text = minimums ? compose(p,
                                {kLabel, L(" max cooling capacity "), F(3, 9, 1),
                                 L("W min cooling capacity "), F(4, 9, 1),
                                 L("W. cooling setpoint "), F(6, 7, 2), L(end)},
                                label)
                      : compose(p,
                                {kLabel, L(n == 6 ? "  cooling capacity " : " cooling capacity "),
                                 F(3, 9, 1), L("W. cooling setpoint "), F(6, 7, 2), L(end)},
                                label);
    } else if (scope == "HEATCOOL") {
      text = minimums
                 ? compose(p,
                           {kLabel, L(" max heating capacity "), F(1, 9, 1),
                            L("W min heating capacity "), F(2, 9, 1), L("W max cooling capacity "),
                            F(3, 9, 1), L("W min cooling capacity "), F(4, 9, 1),
                            L("W. heating setpoint "), F(5, 7, 2), L("C cooling setpoint "),
                            F(6, 7, 2), L(end)},
                           label)
                 : compose(p,
                           {kLabel, L(" heating capacity "), F(1, 9, 1),
                            L(n == 6 ? "W cooling capacity " : "W. cooling capacity "), F(3, 9, 1),
                            L("W. heating setpoint "), F(5, 7, 2), L("C cooling setpoint "),
                            F(6, 7, 2), L(end)},
                           label);
    }
  } else if (n == 11) {
    // With eleven items the scope is not consulted: heating and cooling are both described, and
    // item 11 selects the humidity control wording. Mode 0 shows no humidity items, mode 1 shows
    // items 7 to 10, and mode 2 shows items 7 and 8.
    switch (p.whole(11)) {
      case 0:
        text =
            minimums
                ? compose(p,
                          {kLabel, L(" max heating capacity "), F(1, 9, 1),
                           L("W min heating capacity "), F(2, 9, 1), L("W max cooling capacity "),
                           F(3, 9, 1), L("W min cooling capacity "), F(4, 9, 1),
                           L("W heating setpoint "), F(5, 7, 2), L("C cooling setpoint "),
                           F(6, 7, 2), L("C. with incomplete RH control.")},
                          label)
                : compose(
                      p,
                      {kLabel, L(" Heating capacity "), F(1, 9, 1), L("W cooling capacity "),
                       F(3, 9, 1), L("W heating setpoint "), F(5, 7, 2), L("C cooling setpoint "),
                       F(6, 7, 2), L("C. with incomplete RH control.")},
                      label);
        break;
      case 1:
        // Items 7 and 8 are the upper and lower humidity set points in percent, and 9 and 10 the
        // humidifying and dehumidifying limits in g/s. All ten values share one line, which fold
        // cuts at the long text width, so longer wording here would push the last limits off the
        // end.
        text = minimums ? compose(p, {kLabel,      L(" mx heat cap"),
                                      F(1, 9, 1),  L("W mn heat cap"),
                                      F(2, 9, 1),  L("W mx cool cap"),
                                      F(3, 9, 1),  L("W mn cool cap"),
                                      F(4, 9, 1),  L("W. Heat sp"),
                                      F(5, 7, 2),  L("C cool sp"),
                                      F(6, 7, 2),  L("C & moist inj RH ctl hi sp"),
                                      F(7, 5, 1),  L("(%) low sp"),
                                      F(8, 5, 1),  L("(%) max humid "),
                                      F(9, 6, 2),  L("(g/s) max dehumid "),
                                      F(10, 6, 2), L("(g/s).")},
                                  label)
                        : compose(p,
                                  {kLabel, L(" heat cap"), F(1, 9, 1), L("W cool cap"), F(3, 9, 1),
                                   L("W heat sp"), F(5, 7, 2), L("C cool sp"), F(6, 7, 2),
                                   L("C & moist inj RH ctl hi sp"), F(7, 5, 1), L("(%) low sp"),
                                   F(8, 5, 1), L("(%) max humid "), F(9, 6, 2),
                                   L("(g/s) max dehumid "), F(10, 6, 2), L("(g/s).")},
                                  label);
        break;
      case 2:
        text = minimums
                   ? compose(p,
                             {kLabel, L(" max heating cap "), F(1, 9, 1), L("W min heating cap "),
                              F(2, 9, 1), L("W max cooling cap "), F(3, 9, 1),
                              L("W min cooling cap "), F(4, 9, 1), L("W heating sp "), F(5, 7, 2),
                              L("C cooling sp "), F(6, 7, 2), L("C and T based RH ctl upper sp "),
                              F(7, 5, 1), L("(%) lower sp "), F(8, 5, 1), L("(%).")},
                             label)
                   : compose(p,
                             {kLabel, L(" Heating cap "), F(1, 9, 1), L("W cooling cap "),
                              F(3, 9, 1), L("W heating sp "), F(5, 7, 2), L("C cooling sp "),
                              F(6, 7, 2), L("C and T based RH ctl upper sp "), F(7, 5, 1),
                              L("(%) lower sp "), F(8, 5, 1), L("(%).")},
                             label);
        break;
      default:
        break;
    }
  }
  return text.empty() ? std::string() : fold(text);
}

// Item 1 selects the controller type, and items 2 to 9 mean the same in all four: maximum,
// minimum, set point and throttling range, first for heating and then for cooling. Item 10 is the
// integral time for types 2 and 4 but the derivative time for type 3; type 4 keeps its derivative
// time in item 11. Another type number gives an empty text.
std::string proportional_text(const Period& p) {
  switch (p.whole(1)) {
    case 1:
      return fold(compose(
          p, {L(" proportional: max heating "), F(2, 9, 1), L("W min heating "), F(3, 9, 1),
              L("W heating spt "), F(4, 7, 2), L("C throttling range "), F(5, 5, 2),
              L("C. Max cooling "), F(6, 9, 1), L("W min cooling "), F(7, 9, 1),
              L("W cooling spt "), F(8, 7, 2), L("C throttling range "), F(9, 5, 2), L("C.")}));
    case 2:
      return fold(compose(p, {L(" proportional+I: max heat "), F(2, 9, 1), L("W min heat "),
                              F(3, 9, 1), L("W heat spt "), F(4, 7, 2), L("C throttling range "),
                              F(5, 5, 2), L("C. Max cool "), F(6, 9, 1), L("W min cool "),
                              F(7, 9, 1), L("W cool spt "), F(8, 7, 2), L("C throttling range "),
                              F(9, 5, 2), L("C integral action time"), F(10, 6, 1), L("s.")}));
    case 3:
      return fold(compose(p, {L(" proportional+D: max heat "), F(2, 9, 1), L("W min heat "),
                              F(3, 9, 1), L("W heat spt "), F(4, 7, 2), L("C throttling range "),
                              F(5, 5, 2), L("C. Max cool "), F(6, 9, 1), L("W min cool "),
                              F(7, 9, 1), L(" W cool spt "), F(8, 7, 2), L("C throttling range "),
                              F(9, 5, 2), L("C derivative action time"), F(10, 6, 1), L("s.")}));
    case 4:
      return fold(compose(p, {L(" proportional+I+D: max heat "),
                              F(2, 9, 1),
                              L("W min heat "),
                              F(3, 9, 1),
                              L("W heat spt "),
                              F(4, 7, 2),
                              L("C throttling range "),
                              F(5, 5, 2),
                              L("C. Max cool "),
                              F(6, 9, 1),
                              L("W min cool "),
                              F(7, 9, 1),
                              L("W cool spt "),
                              F(8, 7, 2),
                              L("C throttling range "),
                              F(9, 5, 2),
                              L("C integral action time"),
                              F(10, 6, 1),
                              L("s derivative action time "),
                              F(11, 6, 1),
                              L("s.")}));
    default:
      break;
  }
  return "";
}

// Describes the link between a zone and a plant component. Item 3 selects the coupling wording,
// and the item count decides whether an extract component and node are named. Both must be
// recognised, otherwise the text is empty.
std::string coupling_text(const Period& p) {
  // Starts as null because L would build a string view from it. The default branch below returns
  // early, so the pointer is set wherever a template uses it; a new case has to assign it too.
  const char* coupling = nullptr;
  const int n = p.count();
  switch (p.whole(3)) {
    case 1:
      coupling = " coupling type mCp(0s-0a) sequential. Max heating ";
      break;
    case 2:
      // Type 2 is the one coupling whose wording depends on the count: sequential with five items,
      // concurrent otherwise. Since only counts 5 and 7 are printed further down, concurrent
      // appears just with seven.
      coupling = n == 5 ? " coupling type hrA(0s-0a) sequential. Max heating "
                        : " coupling type hrA(0s-0a) concurrent. Max heating ";
      break;
    case 5:
      coupling = " coupling type mCp(0s-0a) concurrent. Max heating ";
      break;
    default:
      return "";
  }
  if (n == 5) {
    return fold(compose(
        p, {L(" plant/zone coupling: plant component"), N(1, 3), L(" plant component node "),
            N(2, 3), L(coupling), F(4, 9, 2), L("W max cooling "), F(5, 9, 2), L("W.")}));
  }
  // Items 6 and 7, the extract component and node, exist only in this longer form; the first five
  // items mean the same as in the form above.
  if (n == 7) {
    return fold(compose(
        p, {L(" plant/zone coupling: source plant component"), N(1, 3), L(" plant component node "),
            N(2, 3), L(coupling), F(4, 9, 2), L("W max cooling "), F(5, 9, 2),
            L("W. Extract plant component "), N(6, 3), L(" and extract node "), N(7, 3), L(".")}));
  }
  return "";
}

// The 48-character text of the auxiliary sensor whose record is items
// first..first+3.
std::string aux_sensor(const Period& p, int first) {
  // The four items are rounded to integers, and the fifth element is zero because the record has
  // no further item. With first = 7 the record is items 7, 8, 9 and 10.
  std::array<int, 5> items{p.whole(first), p.whole(first + 1), p.whole(first + 2),
                           p.whole(first + 3), 0};
  std::string long_text, short_text;
  int status = 0;
  // Fills a long and a short description. Only the short one is used, as several sensors may have
  // to share one law text, and its trailing blanks are trimmed so that callers can append directly
  // after it.
  CTLSENSTX(0, items, long_text, short_text, status);
  return std::string(trim_right(short_text));
}

// Items 1 to 4 are the capacities, item 5 the number of auxiliary sensors and item 6 the way their
// values are combined. The first sensor record starts at item 7. What follows it depends on the
// number of sensors, so items 11 to 13 have no fixed meaning.
std::string match_temperature_text(const Period& p) {
  std::string label;
  switch (p.whole(6)) {
    case 1:
      label = " greatest value @";
      break;
    case 2:
      label = " least value @";
      break;
    case 3:
      label = " mean value @";
      break;
    case 4:
      label = " weighted value @";
      break;
    default:
      break;
  }
  // The layout after the first sensor record is known for one or two sensors only. Any other
  // number gives an empty text, not a misread of the items that follow.
  const int sensors = p.whole(5);
  if (sensors != 1 && sensors != 2) return "";
  std::string text =
      compose(p, {L(" match temperature (ideal): max heat cp "), F(1, 8, 0), L("W min heat cp "),
                  F(2, 8, 0), L("W max cool cp "), F(3, 8, 0), L("W min heat cp "), F(4, 8, 0),
                  L("W Aux sensors "), F(5, 3, 0)}) +
      std::string(trim_right(label)) + aux_sensor(p, 7);
  // With two sensors, items 11 to 14 are the second sensor record. With one sensor the same
  // positions hold weighting, scale and offset if item 6 is 4, and scale and offset otherwise,
  // which moves the scale from item 12 to item 11.
  if (sensors == 2) {
    text += " & " + aux_sensor(p, 11);
  } else if (p.whole(6) == 4) {
    text += compose(
        p, {L(" weighting "), F(11, 5, 2), L(" scale "), F(12, 5, 2), L(" offset "), F(13, 5, 2)});
  } else {
    text += compose(p, {L(" scale "), F(11, 5, 2), L(" offset "), F(12, 5, 2)});
  }
  return fold(text);
}

// Writes the capacities and set points first, then one entry per auxiliary sensor for as long as
// the line has room. The six opening items are shared by all sensors, and the item at
// kMultiSensorCountItem gives their number.
std::string multi_sensor_text(const Period& p) {
  std::string text =
      compose(p, {L(" Ideal multi-sensor: max heat cp "), F(1, 8, 0), L("W min heat cp "),
                  F(2, 6, 0), L("W max cool cp "), F(3, 8, 0), L("W min heat cp "), F(4, 6, 0),
                  L("W Heat stpt "), F(5, 6, 1), L("C cool stpt "), F(6, 6, 1), L("C Aux:")});
  // Never past the sensors a period holds, whatever the count says.
  const float count = p.item(kMultiSensorCountItem);
  // The limit is tested on the float before rounding, so an oversized count never reaches the
  // conversion to int. A count of zero or less makes the loop below run no times.
  const int sensors = count >= kMaxMultiSensors ? kMaxMultiSensors : p.whole(kMultiSensorCountItem);
  for (int i = 1; i <= sensors; ++i) {
    // Each sensor takes six items: four for its record, then the heating and cooling values.
    // Sensor 1 uses items 8 to 11 for the record and 12 and 13 for the values; sensor 2 starts at
    // item 14.
    const std::string s = aux_sensor(p, 6 * i + 2);
    const std::size_t position = text.size() + 1;
    // The sum equals the length the text would have with this entry: the sensor text plus 18
    // characters for " h/c", two fields of 6 and two blanks. With 200 characters so far, a sensor
    // text of 28 gives 246 and fits, while one of 29 is left out. The loop goes on after a skip,
    // so a later, shorter sensor can still appear. The length is measured before fold removes
    // blanks.
    if (position + s.size() + 17 > 246) continue;
    text += s + " h/c";
    append_whole_F(text, p.item(6 * i + 6), {6, 1});
    append_whole_F(text, p.item(6 * i + 7), {6, 1});
    text += "  ";
  }
  return fold(text);
}

// Maps each building law number to its name and template. Laws that need a choice between wordings
// have their own function above; the rest are composed in place. The substitution flag changes the
// name of law 1 and the answer for numbers that no case handles.
LawTexts building_law(const Period& p) {
  const bool substitution = p.sensor1() == -99;
  switch (p.law()) {
    case 1: {
      // The name and the label must switch together, as basic_control_text makes the same test on
      // the first sensor and then reads the items as construction numbers.
      const char* label = substitution ? " substitution :" : " basic control:";
      return {substitution ? "substitution" : "basic control", basic_control_text(p, label)};
    }
    case 2:
      // This text is not folded, so it keeps its leading blank in the result, unlike the composed
      // ones.
      return {"free floating", " free floating (no parameters)."};
    case 3:
      return {"pre-heat/cool", basic_control_text(p, " pre-heat/cool")};
    case 4:
      return {"fixed inject/extract",
              fold(compose(p, {L(" fixed injection/extraction: heating injection "), F(1, 9, 1),
                               L("W cooling extraction "), F(2, 9, 1), L("W. Heating setpoint "),
                               F(3, 9, 1), L("C cooling setpoint "), F(4, 9, 1), L("C.")}))};
    case 5:
      return {"basic proportional", proportional_text(p)};
    case 6:
      return {"flux zone/plant", coupling_text(p)};
    case 7:
      return {"multi-stage with hyst", fold(compose(p, {L(" multistage: heat off"),
                                                        F(1, 7, 1),
                                                        L("W heat stg 1 "),
                                                        F(2, 9, 1),
                                                        L("W heat stg 2 "),
                                                        F(3, 9, 1),
                                                        L("W heat stg 3 "),
                                                        F(4, 9, 1),
                                                        L("W cool off"),
                                                        F(5, 7, 1),
                                                        L("W cool stg 1 "),
                                                        F(6, 9, 1),
                                                        L("W cool stg 2 "),
                                                        F(7, 9, 1),
                                                        L("W cool stg 3 "),
                                                        F(8, 9, 1),
                                                        L("W heat sp "),
                                                        F(9, 6, 2),
                                                        L("C heat db "),
                                                        F(10, 5, 2),
                                                        L("C cool sp "),
                                                        F(11, 6, 2),
                                                        L("C cool db "),
                                                        F(12, 5, 2),
                                                        L("C.")}))};
    case 8: {
      // Item 6 is shown as words, not as a number. The label piece stands at the end of the
      // template and begins with the C that closes the cooling set point, so a mode other than 0
      // or 1 drops the unit as well.
      const int mode = p.whole(6);
      const char* label = mode == 0   ? "C cooling available."
                          : mode == 1 ? "C no cooling available."
                                      : "";
      return {"variable supply",
              fold(compose(p,
                           {L(" variable supply temp: max supply T"), F(1, 7, 2),
                            L("C min supply T"), F(2, 7, 2), L("C air flow rate "), F(3, 9, 4),
                            L("(m^3/s) room heating setpoint "), F(4, 6, 2),
                            L("C room cooling setpoint"), F(5, 6, 2), kLabel},
                           label))};
    }
    case 9: {
      // Here the label opens the line and says whether the solution iterates, as given by item 1.
      // For another value the text simply starts at the surface index.
      const int mode = p.whole(1);
      const char* label = mode == 0   ? " heat pipe: no iteration"
                          : mode == 1 ? " heat pipe: iterating"
                                      : "";
      return {"heat pipe in constr",
              fold(compose(p,
                           {kLabel, L(" surface index"), N(2, 2), L(" outer node index"), N(3, 2),
                            L(" inner node index "), N(4, 2), L(" critical temperature "),
                            F(5, 7, 2), L("C max iterations"), N(6, 3),
                            L(" flux difference tolerance "), F(7, 5, 2), L("W.")},
                           label))};
    }
    case 10:
      return {"separate ON/OFF flux",
              fold(compose(
                  p, {L(" separate ON/OFF flux: heating capacity "), F(1, 9, 2),
                      L("W cooling capacity "), F(2, 9, 2), L("W heating on below "), F(3, 6, 2),
                      L("C heating off above "), F(4, 6, 2), L("C cooling on above "), F(5, 6, 2),
                      L("C cooling off below "), F(6, 6, 2), L("C.")}))};
    case 11:
      return {"match temp - ideal", match_temperature_text(p)};
    case 12:
      return {"match temp - on-off", "match temperature (on/off) report TBD"};
    case 13:
      // Items 3 to 6 are switching temperatures with two decimals, and items 7 to 12 are times in
      // minutes printed without decimals, first the three for heating and then the three for
      // cooling.
      return {"time-proportional ctl", fold(compose(p, {L(" time proportioning ON/OFF: heat cap "),
                                                        F(1, 9, 2),
                                                        L("W cool cap "),
                                                        F(2, 9, 2),
                                                        L("W heat ON "),
                                                        F(3, 6, 2),
                                                        L("C heat OFF "),
                                                        F(4, 6, 2),
                                                        L("C cool ON "),
                                                        F(5, 6, 2),
                                                        L("C cool OFF "),
                                                        F(6, 6, 2),
                                                        L("C tot heat "),
                                                        F(7, 3, 0),
                                                        L("mn min heat ON"),
                                                        F(8, 3, 0),
                                                        L("mn min heat OFF"),
                                                        F(9, 3, 0),
                                                        L("mn tot cool mnts"),
                                                        F(10, 3, 0),
                                                        L("mn min cool ON"),
                                                        F(11, 3, 0),
                                                        L("mn min cool OFF"),
                                                        F(12, 3, 0),
                                                        L("mn.")}))};
    case 14:
      // Uses fourteen items on one line, in the order heating set point and bands, cooling set
      // point and bands, heating capacities and rate, cooling capacities and rate. The cooling
      // bands are not in the same order as the heating ones: open comes before shut.
      return {"floating control", fold(compose(p, {L(" floating 3-pos: heat sp"),
                                                   F(1, 7, 2),
                                                   L("C ht dbd"),
                                                   F(2, 5, 2),
                                                   L("C ht shut df"),
                                                   F(3, 5, 2),
                                                   L("C ht open df"),
                                                   F(4, 5, 2),
                                                   L("C cool sp"),
                                                   F(5, 7, 2),
                                                   L("C cl dbd"),
                                                   F(6, 5, 2),
                                                   L("C cl open df"),
                                                   F(7, 5, 2),
                                                   L("C cl shut df"),
                                                   F(8, 5, 2),
                                                   L("C max ht cap"),
                                                   F(9, 9, 1),
                                                   L("W min ht cap"),
                                                   F(10, 7, 1),
                                                   L("W ROC ht"),
                                                   F(11, 3, 0),
                                                   L("ts max cl cap"),
                                                   F(12, 9, 1),
                                                   L("W min cl cap"),
                                                   F(13, 7, 1),
                                                   L("W ROC cl"),
                                                   F(14, 3, 0),
                                                   L("ts.")}))};
    case 15: {
      std::string text;
      // Item 6 selects the start variant. Items 1 to 5 mean the same in all three, but item 7 is
      // the starting hour in variant 1 and the first equation coefficient in variant 2, with the
      // other coefficients in 8 and 9. An unknown variant leaves the text empty.
      switch (p.whole(6)) {
        case 0:
          text = compose(
              p,
              {kLabel, L(": heating capacity"), F(1, 9, 2), L("W heating setpoint"), F(2, 6, 2),
               L("C temperature diff "), F(3, 5, 2), L("C desired time of arrival "), F(4, 5, 2),
               L("Hr minimum time difference "), F(5, 5, 2), L("Hr.")},
              " optimum 4am start:");
          break;
        case 1:
          text = compose(
              p,
              {kLabel, L(": heating capacity"), F(1, 9, 2), L("W heating setpoint"), F(2, 6, 2),
               L("C temperature diff "), F(3, 5, 2), L("C desired time of arrival "), F(4, 5, 2),
               L("Hr minimum time difference "), F(5, 5, 2), L("Hr starting at "), F(7, 5, 2),
               L("Hr.")},
              " optimum user def start");
          break;
        case 2:
          text = compose(
              p,
              {kLabel, L(" start: heating capacity"), F(1, 9, 2), L("W heating setpoint"),
               F(2, 6, 2), L("C temperature diff "), F(3, 5, 2), L("C desired time of arrival "),
               F(4, 5, 2), L("Hr minimum time difference "), F(5, 5, 2), L("Hr B&J Eqn 1st Coef "),
               F(7, 5, 2), L(" B&J 2nd coef "), F(8, 5, 2), L(" B&J 3rd coef "), F(9, 5, 2),
               L(".")},
              " optimum Birtles&John Eq");
          break;
        default:
          break;
      }
      return {"opt. start logic ctl", text.empty() ? std::string() : fold(text)};
    }
    case 16:
      return {"opt. stop logic ctl", "optimal stop logic report TBD"};
    case 17:
      return {"fuzzy logic PI-PD ctl", "fuzzy logic report TBD"};
    case 18:
      return {"null controller.", "null controller has no data"};
    case 19:
      return {"ideal multi-sensor", multi_sensor_text(p)};
    case 20: {
      std::string text;
      // Item 1 separates a plain wet surface, which has no further data to show, from a pool
      // described by items 2 to 10. Other values give the name with an empty long text.
      if (p.whole(1) == 0) {
        text = fold(" wet surface in zone (see actuator)");
      } else if (p.whole(1) == 1) {
        // Longer than the 248 characters of the long text before folding:
        // composed whole, then folded.
        text = fold(compose(p, {kLabel,      L(" pool surface area"),
                                F(2, 9, 2),  L("m^2 pool surf conv htc"),
                                F(3, 6, 3),  L(" pool surf radiative htc "),
                                F(4, 6, 3),  L(" pool temperature "),
                                F(5, 5, 2),  L("C ground temperature "),
                                F(6, 5, 2),  L("C water supply rate "),
                                F(7, 5, 3),  L("(kg/s) water supply temperature "),
                                F(8, 5, 2),  L("C submerged wall area "),
                                F(9, 8, 2),  L("m^2 and U value "),
                                F(10, 7, 2), L(".")},
                            " swiming pool surface: "));
      }
      return {"evaporative source", text};
    }
    case 21:
      // Item 1 is the index of the master loop and goes through N, so it prints as an integer; the
      // two capacities that follow belong to the slave.
      return {"slave capacity controller",
              fold(compose(p, {L(" master/slave control: index of master control loop"), N(1, 2),
                               L(" slave maximum heating capacity "), F(2, 9, 2),
                               L(" slave maximum cooling capacity "), F(3, 9, 2), L(".")}))};
    case 22:
      return {"VAV and CAV air based",
              fold(compose(
                  p, {L(" VAV and CAV air based: reheat cap "), F(1, 9, 2), L("W air supply temp"),
                      F(2, 7, 3), L("C room setpoint "), F(3, 7, 3), L("C max air flow rate "),
                      F(4, 7, 4), L("m^3/s min air flow rate"), F(5, 7, 4), L("m^3/s")}))};
    case 23:
      // Both items are column numbers but are printed as reals: column 3 shows as 3.00 for
      // heating, with two decimals, and as 3.000 for cooling, with three.
      return {"Sensed temp setpts",
              fold(compose(p, {L(" Match sensed values (ideal:2 setpoints)"),
                               L(" heating setpt col. no. in tdf "), F(1, 9, 2),
                               L(" cooling setpt col. no. in tdf "), F(2, 7, 3)}))};
    case 24:
      // Items 1 to 6 follow the same layout as basic control: four capacities, then two set
      // points. They are printed in full, whatever the scope or the size of the minimums. Items 7
      // and 8 are particular to this law.
      return {
          "Adaptive human comfort model",
          fold(compose(
              p, {L(" max heating capacity "), F(1, 9, 1), L("W min heating capacity "), F(2, 9, 1),
                  L("W max cooling capacity "), F(3, 9, 1), L("W min cooling capacity "),
                  F(4, 9, 1), L("W. Heating setpoint "), F(5, 7, 2), L("C cooling setpoint "),
                  F(6, 7, 2), L(" Running mean response parameter "), F(7, 7, 2),
                  L(" Comfort band (default is 2) "), F(8, 7, 2)}))};
    case 33:
      return {
          "occupant activated",
          fold(compose(p, {L(" max heating capacity "), F(1, 9, 1), L("W min heating capacity "),
                           F(2, 9, 1), L("W max cooling capacity "), F(3, 9, 1),
                           L("W min cooling capacity "), F(4, 9, 1), L("W. Heating setpoint "),
                           F(5, 7, 2), L("C cooling setpoint "), F(6, 7, 2)}))};
    default:
      break;
  }
  // Reached only by law numbers that no case above handles. The -99 sensor mark then tells an
  // unused law from an undefined one; for handled numbers the case has already returned.
  if (substitution) return {"control law not used", "type -99 control law not used"};
  return {"undefined control", ""};
}

// ---------------------------------------------------------------------------
// Plant laws.

std::string pid_text(const Period& p, bool flux) {
  // Item 1 is truncated, not rounded, and its sign is dropped to choose the wording, so modes -2
  // and 2 share a label. The printed mode still shows the sign, because the template reads item 1
  // itself. The flux argument selects between W and kg/s wording and slightly different labels.
  const int mode = p.cut(1);
  const int size = mode < 0 ? -mode : mode;
  std::string label;
  switch (size) {
    case 1:
      label = "non-recursive postnl";
      break;
    case 2:
      label = "recursive postnl";
      break;
    case 3:
    case 4:
      label = flux ? "recursive vel`y rect" : "recursive vel rect";
      break;
    case 5:
      label = flux ? "recursive vel`y trapez" : "recursive vel trapez";
      break;
    default:
      break;
  }
  // Hold the optional integral and derivative times. Either may stay empty, and the extra blank
  // this leaves between them is removed by fold.
  std::string part1, part2;
  // Modes 1 and 2 carry on/off flags, and the positions shift with them. Items 6 to 9 of 1, 120,
  // 1, 30 mean an integral time of 120 s and a derivative time of 30 s. With integral action off,
  // items 6 to 8 of 0, 1, 30 mean a derivative time of 30 s alone, because the unused integral
  // time takes no place.
  if (size == 1 || size == 2) {
    if (p.cut(6) == 1) {
      part1 = compose(p, {L(" Intrg act [s]"), F(7, 7, 1)});
      if (p.cut(8) == 1) part2 = compose(p, {L(" Deriv act [s]"), F(9, 7, 1)});
    } else if (p.cut(7) == 1) {
      part1 = compose(p, {L(" Deriv act [s]"), F(8, 7, 1)});
    }
  } else if (size == 3) {
    // The recursive velocity modes have no flags: the integral time is always item 6, and modes 4
    // and 5 add the derivative time in item 7. Mode 3 has integral action only.
    part1 = compose(p, {L(" Intrg act [s]"), F(6, 7, 1)});
  } else if (size == 4 || size == 5) {
    part1 = compose(p, {L(" Intrg act [s]"), F(6, 7, 1)});
    part2 = compose(p, {L(" Deriv act [s]"), F(7, 7, 1)});
  }
  // Begins with the C that gives the unit of the range, the last number in both templates below,
  // so it has to follow them directly.
  const std::string tail = "C " + part1 + " " + part2;
  if (flux) {
    return fold(compose(p,
                        {kLabel, L(" mode "), F(1, 5, 1), L(" max capacity "), F(2, 9, 1),
                         L("W min capacity "), F(3, 9, 1), L("W setpoint "), F(4, 7, 2),
                         L("C Tmp range "), F(5, 7, 2)},
                        label) +
                tail);
  }
  return fold(
      compose(p,
              {kLabel, L(" mode "), F(1, 4, 1), L(" max flow "), F(2, 9, 5), L("kg/s min flow "),
               F(3, 9, 5), L("kg/s setpoint "), F(4, 7, 2), L("C throt range "), F(5, 7, 2)},
              label) +
      tail);
}

// Same scheme as building_law for the plant domain. Laws without a template still return their own
// name, paired with a shared notice as the long text, and numbers with no case at all get an
// undefined name with that same notice.
LawTexts plant_law(const Period& p) {
  const std::string not_coded = "not yet coded for system controls.";
  switch (p.law()) {
    case 0:
      return {"period off", " Period switch off control has no data."};
    case 1:
      return {"PID flux control.", pid_text(p, true)};
    case 2:
      return {"PID flow control.", pid_text(p, false)};
    case 3:
      return {"Prop numerical ctrl.",
              fold(compose(p,
                           {kLabel, L(" max output "), F(1, 7, 2), L(" min output "), F(2, 7, 2),
                            L(" upper setpoint "), F(3, 7, 2), L(" lower setpoint "), F(4, 7, 2),
                            L(" DS to overcome hystersis "), F(5, 7, 2), L(".")},
                           " Prop numerical"))};
    case 4:
      return {"Optimum start ctl.", not_coded};
    case 5:
      return {"Prop`l damper ctl.", not_coded};
    case 6:
      return {"Null controller.", " Null control has no data."};
    case 7:
      return {"Duty Cycle Ctlr.", not_coded};
    case 8:
      // Items 4 and 5 are the outputs in the high and low state. They carry no unit in the text,
      // unlike the set points and the lag times around them.
      return {"On-Off control.",
              fold(compose(p, {L(" OnOff std mode "), F(1, 5, 1), L(" on setpt "), F(2, 7, 2),
                               L("C off setpt "), F(3, 7, 2), L("C output @ hi "), F(4, 10, 3),
                               L(" output @ lo "), F(5, 10, 3), L(" sensor lag "), F(6, 7, 1),
                               L("s actuator lag "), F(7, 7, 1), L("s.")}))};
    case 9:
      return {"Multi-sensor on-off.", not_coded};
    case 10:
      return {"Cogen. controller", not_coded};
    case 11:
      return {"H2 dmd. controller", not_coded};
    case 12:
      return {"boundary conditn ctrl", not_coded};
    case 14:
      return {"Multi-sensor", not_coded};
    case 15:
      return {"PI Room Ctrl", not_coded};
    case 16:
      return {"Amb Temp Cmpnstn ctrl", not_coded};
    case 17:
      return {"Ideal Optimal start ctrl", not_coded};
    case 18:
      return {"Ideal Optimal stop ctrl", not_coded};
    default:
      break;
  }
  return {"undefined control", not_coded};
}

// ---------------------------------------------------------------------------
// Mass-flow laws.

std::string action_part(int action, bool dash_for_zero) {
  // Any value other than -1, 0 or 1 adds nothing. Zero adds a dash only on request: flow law 0
  // asks for it, while the multi-sensor text leaves a zero out.
  if (action == -1) return " inverse action";
  if (action == 1) return " direct action";
  if (action == 0 && dash_for_zero) return " -";
  return "";
}

// Item 1 gives the rest position and item 2 the number of sensors. One entry per sensor follows,
// each with what it senses, its set point, its action and the logical link to the next sensor.
std::string flow_multi_sensor_text(const Period& p) {
  const int sensors = p.whole(2);
  std::string head;
  switch (p.whole(1)) {
    case 0:
      head = " multi-sensor: normally closed with ";
      break;
    case 1:
      head = " multi-sensor: normally open with ";
      break;
    default:
      head = " multi-sensor: unknown position with ";
      break;
  }
  std::string text = head + whole_I(sensors, 1) + " sensors: For";
  for (int i = 1; i <= sensors; ++i) {
    // Each sensor takes eight items, and b is the second of them. Sensor 1 has b = 4 and uses
    // items 3, 4, 7, 8 and 10; sensor 2 has b = 12 and uses 11, 12, 15, 16 and 18. The remaining
    // positions of each group are not shown.
    const int b = 8 * i - 4;
    std::string label;
    bool close = false;
    // The first item of the group is a float code, so it is compared within a tolerance of 0.001.
    // Code -3 means that the next item picks an ambient quantity.
    CLOSETO(p.item(b - 1), -3.0f, 0.001f, close);
    if (close) {
      switch (p.whole(b)) {
        case 0:
          label = " ambient T";
          break;
        case 2:
          label = " wind speed";
          break;
        case 3:
          label = " wind direction";
          break;
        case 4:
          label = " diffuse solar";
          break;
        case 5:
          label = " direct solar";
          break;
        case 6:
          label = " senses RH";
          break;
        default:
          label = " sensor unknown";
          break;
      }
    }
    // Reuses the flag for code -4, where the next item is a flow node number. The two codes
    // exclude each other, so a label set above is never overwritten here. With any other code the
    // label stays empty and the entry goes straight from the sensor number to its set point.
    CLOSETO(p.item(b - 1), -4.0f, 0.001f, close);
    if (close) label = " @ node " + control_node_name(p.whole(b));
    const std::string part1 = compose(p, {L(" setpoint "), F(b + 3, 7, 2)});
    const std::string part2 = action_part(p.cut(b + 4), false);
    // The link joins this sensor to the next one, so the last entry ignores it and ends with a
    // full stop.
    const int joint = p.cut(b + 6);
    const std::string part3 = joint == 1 ? " AND" : joint == 2 ? " OR" : "";
    std::string piece = " sensor " + whole_I(i, 1) + std::string(trim_right(label)) +
                        std::string(trim_right(part1)) + std::string(trim_right(part2)) +
                        (i < sensors ? part3 : std::string("."));
    // An entry is limited to 72 characters, so a long node name can cost it the closing link or
    // full stop.
    piece = std::string(trim_right(halv::cut(piece, 72)));
    // An entry is added whole or not at all, counting one character for the blank after it: at 200
    // characters an entry of 45 just fits. A later, shorter entry may still go in after one was
    // left out, so the sensor numbers shown can have gaps.
    if (text.size() + 1 + piece.size() <= 246) text += piece + " ";
  }
  return fold(text);
}

LawTexts flow_law(const Period& p) {
  switch (p.law()) {
    case 0: {
      // Item 1 is the set point, item 2 the action and item 3 the fraction when on. An action of 0
      // prints as a dash here, and values outside -1..1 leave the action out.
      const std::string text =
          " on/off" + std::string(trim_right(compose(p, {L(" setpoint "), F(1, 7, 2)}))) +
          action_part(p.cut(2), true) + compose(p, {L(" ON fraction "), F(3, 5, 3)}) + ".";
      return {"on / off", fold(text)};
    }
    case 1:
      return {"proportional + hysteresis",
              fold(compose(p, {L(" proportional + hysteresis: signal lower limit "), F(1, 7, 2),
                               L(" valve lower limit (%)"), F(2, 5, 1), L(" signal upper limit "),
                               F(3, 6, 2), L(" valve upper limit (%)"), F(4, 5, 1), L(" dS "),
                               F(5, 6, 2), L(".")}))};
    case 2:
      return {"low/default/mid/hi",
              fold(compose(p, {L(" range setpoints: low "), F(1, 7, 2), L(" mid "), F(2, 6, 2),
                               L(" high "), F(3, 6, 2), L(" actuation ranges: low (< low sp)"),
                               F(4, 5, 2), L(" mid (>mid sp) "), F(5, 5, 2), L(" high (>high sp)"),
                               F(6, 5, 2), L(".")}))};
    case 3:
      return {"multi sensor on/off", flow_multi_sensor_text(p)};
    case 4: {
      const std::string short_text = "Nicol alg version 1.0";
      // The node comes from the third sensor field of the loop, not from the data items of the
      // period, so it is the same for every day and period of the loop.
      const std::string node = pad(control_node_name(p.set.sensor(p.loop, 3)), 12);
      // The long text repeats the short name padded to its full width. Folding reduces that
      // padding to one blank, so the name and the sentence read as one line.
      return {short_text, fold(pad(short_text, kShortLawTextWidth) +
                               compose(p, {L("with running mean response parameter of "),
                                           F(1, 4, 2), L(" measuring operative temp of node ")}) +
                               node)};
    }
    case 5:
      return {"PI controller",
              fold(compose(p, {L("PI controller with nominal setpoint="), F(1, 6, 2),
                               L("; maximum setpoint="), F(2, 6, 2), L("; maximum setpoint="),
                               F(3, 6, 2), L("; proportional band="), F(4, 6, 2),
                               L("; integral reset="), F(5, 8, 2), L("; action flag="), F(6, 8, 2),
                               L("; optional multi sensing loop="), F(7, 8, 2)}))};
    default:
      break;
  }
  return {"undefined law", ""};
}

// ---------------------------------------------------------------------------
// Global, power, optical and complex-fenestration laws.

std::string global_multi_sensor_text(const Period& p) {
  // The items come in groups of three: kind of loop, loop number, logical link. One more item
  // follows the groups. With seven items there are two groups, and items 6 and 7 name the kind and
  // number of the loop acted on, so the last group gives up its link position to the actuator.
  const int n = p.count();
  const int m = n / 3;
  std::string text = "Currently sensing";
  // Each step passes the complete new text, not just the addition. If that is longer than the long
  // text width, the old text is kept, so whole clauses are dropped and none is cut in the middle.
  auto append = [&text](const std::string& step) {
    if (step.size() <= kLongLawTextWidth) text = step;
  };
  for (int i = 1; i <= m; ++i) {
    const int what = p.whole(3 * i - 2);
    const char* part = what == 1 ? " mass flow loop #" : what == 2 ? " plant loop #" : "";
    std::string label;
    // The last group prints no link, because its third item names the actuated loop. A single
    // group is the exception: with four items, item 3 is read both as the link here and as the
    // actuator kind below.
    if (i < m || i == 1) {
      switch (p.whole(3 * i)) {
        case 1:
          label = " AND";
          break;
        case 2:
          label = " OR";
          break;
        case 3:
          label = " acting as NOT and";
          break;
        case 4:
          label = " acting as SLAVE and";
          break;
        case 5:
          label = " acting as MAX and";
          break;
        case 6:
          label = " acting as MIN and";
          break;
        default:
          break;
      }
    }
    append(std::string(trim_right(text)) + std::string(trim_right(part)) + " " +
           whole_I(p.whole(3 * i - 1), 4) + " " + std::string(trim_right(label)));
  }
  const int what = m == 0 ? n : p.whole(3 * m);
  const char* part = what == 1   ? "Actuates massflow loop #"
                     : what == 2 ? "Actuates plant loop #"
                                 : "";
  // The closing sentence passes the same length test, so it is missing when the sensed loops have
  // already filled the line.
  append(std::string(trim_right(text)) + ". " + part + " " + whole_I(p.whole(3 * m + 1), 4));
  return fold(text);
}

// Law 5 is the only one described from its data. The other named laws, and numbers without a case,
// share the fixed notice as their long text.
LawTexts global_law(const Period& p) {
  const std::string not_coded = fold("not yet coded for global controls.");
  switch (p.law()) {
    case 1:
      return {"Global on-off controller", not_coded};
    case 2:
      return {"Global capacity controller", not_coded};
    case 3:
      return {"Global schedule on controller", not_coded};
    case 5:
      return {"Global multisensor controller", global_multi_sensor_text(p)};
    default:
      break;
  }
  return {"undefined law", not_coded};
}

// No data item is read in this domain: the law number alone decides the name, and the long text is
// the same for all.
LawTexts power_law(const Period& p) {
  const std::string not_coded = fold("not yet coded for electrical controls.");
  switch (p.law()) {
    case 1:
      return {"Voltage > Reactive power", not_coded};
    case 10:
      return {"ApparentPower > on/off", not_coded};
    default:
      break;
  }
  return {"undefined law", not_coded};
}

// Law 0 needs no items, law 1 reads a switch in item 1, law 2 a threshold in item 1, and law 3
// reads items 11 and 12 while leaving the ten before them out of the text.
LawTexts optical_law(const Period& p) {
  switch (p.law()) {
    case 0:
      return {"use standard optics", fold(" use standard optics:")};
    case 1: {
      const int on = p.whole(1);
      // Only the exact states 1 and 0, after rounding, have a wording; another value keeps the
      // name and leaves the long text empty.
      const char* text = on == 1   ? " Optical property substitution is ON"
                         : on == 0 ? " Optical property substitution is OFF"
                                   : "";
      return {"optical switching", fold(text)};
    }
    case 2:
      return {"tmc optical switching", fold(compose(p, {L("alt optics if above "), F(1, 5, 1)}))};
    case 3:
      return {"bidirectional set",
              fold(compose(p, {L(" Sensed values are:"), F(11, 9, 2), L(","),
                               L("above this value optical properties number:"), F(12, 7, 3),
                               L(" will be used.")}))};
    default:
      break;
  }
  return {"undefined law", ""};
}

LawTexts cfc_law(const Period& p) {
  switch (p.law()) {
    case 1: {
      const char* label = " Basic control:";
      std::string text;
      // For this law the item count stands for the kind of control. Two items are temperature set
      // points for closing and opening, four add the two slat angles, and seven are irradiance set
      // points with three angles. Item 3 is thus an angle with four items but a set point with
      // seven. Other counts give an empty text.
      switch (p.count()) {
        case 2:
          text = compose(p,
                         {kLabel, L(" [C] shade ON (close) setpoint "), F(1, 9, 1),
                          L("[C] shade OFF (open) setpoint "), F(2, 9, 1)},
                         label);
          break;
        case 4:
          text = compose(
              p,
              {kLabel, L(" [C] shade ON (close) setpoint "), F(1, 9, 1),
               L("[C] shade OFF (open) setpoint "), F(2, 9, 1), L("[deg] close slat angle "),
               F(3, 9, 1), L("[deg] open slat angle "), F(4, 9, 1)},
              label);
          break;
        case 7:
          text = compose(
              p,
              {kLabel, L(" [W/m2] shade OFF (up) setp. "), F(1, 9, 1), L("[W/m2] shade ON setp. "),
               F(2, 9, 1), L("[W/m2] shade MID setp. "), F(3, 9, 1), L("[W/m2] shade CLSD setp. "),
               F(4, 9, 1), L("[deg] ON slat angle "), F(5, 9, 1), L("[deg] MID slat angle "),
               F(6, 9, 1), L("[deg] CLSD slat angle "), F(7, 9, 1)},
              label);
          break;
        default:
          break;
      }
      return {"basic control", text.empty() ? std::string() : fold(text)};
    }
    case 2:
      return {"schedule", fold(compose(p,
                                       {kLabel, L(" shade ON (1) or OFF (0) "), N(1, 3),
                                        L("[deg] slat angle "), F(2, 9, 1)},
                                       " Schedule:"))};
    case 9:
      // Both values are item numbers in the temporal data file, not the shade state or angle
      // themselves, so they print as integers.
      return {"temporal data file", fold(compose(p,
                                                 {kLabel, L(" Shade ON/OFF (1/0) tdf item "),
                                                  N(1, 3), L(" Slat angle tdf item "), N(2, 3)},
                                                 " temporal df:"))};
    default:
      break;
  }
  return {"undefined control", ""};
}

}  // namespace

// Describes one period of one control loop. The domain is checked here, while loop, day and period
// are passed on as given, so callers have to supply indices that exist in the set. The short text
// falls back to an undefined name for unknown laws, and the long text may be empty.
void EVCNTRLAW(int domain, int loop, int day, int period, std::string& short_text,
               std::string& long_text) {
  // Cleared before the domain test, so an unknown domain returns two empty strings and no
  // leftovers from an earlier call.
  short_text.clear();
  long_text.clear();
  // Has to come before the cast and the lookup of the loop set, which both rely on a domain number
  // in 0..kControlDomains - 1.
  if (domain < 0 || domain >= kControlDomains) return;
  const auto d = static_cast<ControlDomain>(domain);
  const Period p{control_loops(d), loop, day, period};
  LawTexts t;
  switch (d) {
    case ControlDomain::Building:
      t = building_law(p);
      break;
    case ControlDomain::Plant:
      t = plant_law(p);
      break;
    case ControlDomain::Flow:
      t = flow_law(p);
      break;
    case ControlDomain::Global:
      t = global_law(p);
      break;
    case ControlDomain::Power:
      t = power_law(p);
      break;
    case ControlDomain::Optical:
      t = optical_law(p);
      break;
    case ControlDomain::Cfc:
      t = cfc_law(p);
      break;
  }
  // The final limit for all domains. It matters most for texts returned without fold, which have
  // not been cut before.
  short_text = cut(t.short_text, kShortLawTextWidth);
  // Trimmed after the cut, because cutting can leave a blank at the end. A leading blank survives
  // in texts that were not folded.
  long_text = std::string(trim_right(cut(t.long_text, kLongLawTextWidth)));
}

}  // namespace halv
