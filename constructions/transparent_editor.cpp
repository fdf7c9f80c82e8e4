// The transparent construction editor and the entry of optical sets.
#include "constructions/transparent_editor.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/getters.h"
#include "common/messages.h"
#include "common/run_stores.h"
#include "constructions/hooks.h"
#include "constructions/mlc_db.h"
#include "constructions/optics_db.h"
#include "constructions/zone_transparent.h"
#include "dialogue/ask_choice.h"
#include "dialogue/ask_number.h"
#include "dialogue/ask_text.h"
#include "dialogue/help_texts.h"
#include "dialogue/period_prompts.h"
#include "model/construction_stores.h"
#include "model/control_stores.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"

namespace halv {
namespace {

constexpr int kNameWidth = 12;

// Chooses a construction from the database menu (the only picker of this
// program, whatever the database form); 0 when none was chosen.
int choose_construction(std::string_view prompt1, std::string_view prompt2) {
  int c = 0;
  int st = 0;
  SELECTMLC(c, prompt1, prompt2, st);
  // A failing status and a number below 1 both come back as 0, so callers need to test only the
  // number.
  return st == 0 && c >= 1 ? c : 0;
}

// Name and database number are written together because other code here reads either one; changing
// one alone would leave the surface naming one construction and using another.
void take_construction(int zone, int s, int c) {
  SurfaceAttributes.construction(zone, s) = MlcDbTexts.name[c];
  SurfaceMlcIndex.index(zone, s) = c;
}

// Leaves the construction as it is. The zero type index together with the OPAQUE attribute is what
// build_types tests afterwards to give the surface no TMC type.
void make_opaque(int zone, int s) {
  ZoneTmcData.index(zone, s) = 0;
  SurfaceOpticalControlLoop.loop(zone, s) = 0;
  SurfaceAttributes.optical(zone, s) = "OPAQUE";
}

// Reads the angles of one line of five values into values; repeats the
// question while the last value cannot be read.
template <class Store>
void ask_five(std::string_view prompt, std::string_view deflt, std::string_view subject,
              const char* const labels[5], Store&& value_at) {
  // value_at returns a reference, so it supplies the values shown and takes the answers. The line
  // is rebuilt on each pass, so a repeated question shows what the previous pass stored.
  int last = 0;
  do {
    std::string answer = " ";
    for (int a = 1; a <= kTmcAngles; ++a) answer += fmt_F(value_at(a), 8, 3);
    int st = 0;
    const std::string field = ask_values(answer, prompt, " ", 42, deflt, subject, st, 0);
    // pos moves along the line from one value to the next, so the angles have to be read in order.
    int pos = 0;
    for (int a = 1; a <= kTmcAngles; ++a) {
      float v = value_at(a);
      EGETWR(field, pos, v, 0.001f, 0.99f, "W", labels[a - 1], last);
      value_at(a) = v;
    }
  } while (last != 0);
}

// Copies OpticalSetRecord into the replacement optics of type t.
void store_replacement(int zone, int t) {
  for (int a = 1; a <= kTmcAngles; ++a) {
    ZoneTmcReplacement.transmission(zone, t, a) = OpticalSetRecord.directTrans[a];
  }
  ZoneTmcReplacement.visible(zone, t) = OpticalSetRecord.visibleTrans;
  // ZoneTmcCounts has no zone index, so it must describe the zone passed in. Layers above the
  // count of type t keep their old replacement values.
  for (int l = 1; l <= ZoneTmcCounts.layers[t] && l <= kMaxTmcLayers; ++l) {
    for (int a = 1; a <= kTmcAngles; ++a) {
      ZoneTmcReplacement.absorption[zone](t, l, a) = OpticalSetRecord.layerAbs(l, a);
    }
  }
}

// Sets the layer count first so that the manual dialogue offers that of type t. OpticalSetRecord
// then carries the answers from OPTPROPED to the replacement store.
void ask_replacement(int trace, int feedback, int zone, int t) {
  OpticalSetRecord.layerCount = ZoneTmcCounts.layers[t];
  int st = 0;
  OPTPROPED(trace, feedback, "T", st);
  store_replacement(zone, t);
}

// A: builds the TMC types of the zone from its surfaces.
void build_types(int trace, int feedback, int zone, int& ier) {
  // Name of the set last taken into OpticalSetRecord. Blank at the start, it differs from any set
  // name that passes the test below, so the first such surface makes the database scan run.
  std::string previous = std::string(kNameWidth, ' ');
  const int surfaces = ZoneGeometryCounts.surfaces[zone];
  for (int s = 1; s <= surfaces; ++s) {
    const std::string& optical = SurfaceAttributes.optical(zone, s);
    if (optical.starts_with("OPAQ") || optical.starts_with("CFC")) {
      ZoneTmcData.index(zone, s) = 0;
      SurfaceOpticalControlLoop.loop(zone, s) = 0;
      continue;
    }
    const std::string line =
        " select a transparent one for: " + pad(SurfaceAttributes.name(zone, s), kNameWidth);
    // Index 0 means the surface has no construction yet. Leaving the menu, here or further down,
    // ends the whole build: surfaces already handled keep their types and the later ones are not
    // visited.
    int c = SurfaceMlcIndex.index(zone, s);
    if (c == 0) {
      c = choose_construction("From the available composites please", line);
      if (c < 1) return;
      take_construction(zone, s, c);
    }
    bool supplied = false;
    std::string set_name;
    // Runs until the surface has a usable set name, has had its optics typed in or has become
    // opaque. Picking another composite goes round again, so the new one passes the same tests.
    while (true) {
      int help_lines = 0;
      gethelptext("edcon", "constr_attribute_checks", help_lines);
      if (MlcDbTexts.type[c].starts_with("OPAQ")) {
        int pick = 0;
        CHOOSE2(std::string(trim(SurfaceAttributes.construction(zone, s))) + " is not transparent!",
                " do you want to:", "switch to opaque", "select a transparent material", pick,
                help_lines);
        if (pick == 1) {
          c = choose_construction("Which OPAQUE construction?", line);
          if (c < 1) return;
          take_construction(zone, s, c);
          make_opaque(zone, s);
          // A set name starting with OPAQUE is never accepted as usable, so the next transparent
          // surface is bound to scan the database again.
          previous = "OPAQUE";
          break;
        }
        c = choose_construction("Which TRANSPARENT construction?", line);
        if (c < 1) return;
        take_construction(zone, s, c);
      }
      // Cut to 12 characters before it is tested, compared and stored as the name of a type. Two
      // blanks at the start are enough to count as no name.
      set_name = cut(MlcDbTexts.optics[c], kNameWidth);
      if (!(is_blank(cut(set_name, 2)) || set_name.starts_with("UNKNOWN") ||
            set_name.starts_with("OPAQUE")))
        break;
      int pick = 0;
      CHOOSE3(" " + pad(SurfaceAttributes.construction(zone, s), 32) +
                  " has unknown optical properties!",
              " Do you want to: ", "supply optical properties", "select another composite",
              "assign `opaque` to this one", pick, help_lines);
      if (pick == 1) {
        // Offers the layer count of the construction as the starting answer. The optics then come
        // from the dialogue, and supplied keeps the database scan below from running for this
        // surface.
        OpticalSetRecord.layerCount = MlcDbData.layers[c];
        OPTPROPED(trace, feedback, "T", ier);
        previous = set_name;
        supplied = true;
        break;
      }
      if (pick == 2) {
        c = choose_construction("From the available composites please", line);
        if (c < 1) return;
        take_construction(zone, s, c);
        continue;
      }
      // Any other answer keeps the composite but treats the surface as opaque.
      make_opaque(zone, s);
      previous = "OPAQUE";
      set_name.clear();
      break;
    }
    // Both marks are needed: a transparent surface that has no type yet also has index 0, and only
    // the attribute tells it from one just made opaque.
    if (!ZoneTmcData.index(zone, s) && SurfaceAttributes.optical(zone, s).starts_with("OPAQ"))
      continue;
    if (!supplied) {
      // Neighbouring surfaces with the same set reuse OpticalSetRecord. Sets A, A, B need two
      // scans, while A, B, A need three, because only the last name is remembered. Names are
      // trimmed since padding may differ.
      if (trim(set_name) != trim(previous)) {
        std::string description;
        OPTDBSCAN(trace, feedback, set_name, description, ier);
        if (ier != 0) {
          USRMSG("A problem was encountered reading the Optical",
                 "Properties db, or a property set was not located.", "W");
          ier = 1;
          return;
        }
      } else if (trace > 1) {
        edisp(feedback, "Using previous optics.");
      }
      previous = set_name;
    }
    // Surfaces of one optical set share its TMC type.
    int t = 0;
    // Takes the first type with this name, and t stays 0 when there is none. Surfaces with sets A,
    // B, A get types 1, 2, 1, and the zone ends with two types.
    for (int k = 1; k <= ZoneTmcCounts.count; ++k) {
      if (trim(ZoneTmcOpticsNames.name(zone, k)) == trim(set_name)) t = k;
      if (t) break;
    }
    if (t == 0) {
      // Tested before the count is raised, so no type is written beyond the arrays. The types
      // already made stay in place and the caller sees ier 1.
      if (ZoneTmcCounts.count >= kMaxTmcTypes) {
        USRMSG(" ", "To many TMC types for one zone!", "W");
        ier = 1;
        return;
      }
      t = ++ZoneTmcCounts.count;
      ZoneTmcOpticsNames.name(zone, t) = std::string(trim(set_name));
      for (int a = 1; a <= kTmcAngles; ++a)
        ZoneTmcData.transmission(zone, t, a) = OpticalSetRecord.directTrans[a];
      ZoneTmcData.visible(zone, t) = OpticalSetRecord.visibleTrans;
      // The number of layers comes from the construction, not from the optical set, and is limited
      // to what the TMC stores hold.
      const int layers = std::min(MlcDbData.layers[c], kMaxTmcLayers);
      ZoneTmcCounts.layers[t] = layers;
      for (int l = 1; l <= layers; ++l) {
        for (int a = 1; a <= kTmcAngles; ++a) {
          ZoneTmcData.absorption[zone](t, l, a) = OpticalSetRecord.layerAbs(l, a);
        }
      }
      // 0 means no control; the listing stops after the basic optics for such a type.
      ZoneTmcFlags.flag(zone, t) = 0;
    }
    ZoneTmcData.index(zone, s) = t;
  }
}

// Writes count values, not always five: the replacement line passes six, the five angles and the
// visible transmittance. values is indexed from 0.
std::string five(const float* values, int count, int width, int decimals) {
  std::string text = "  ";
  for (int i = 0; i < count; ++i) text += fmt_F(values[i], width, decimals);
  return text;
}

// The codes are those that edit_control stores in sensor_type, with -99 for time. An unknown code
// adds nothing to the line.
const char* control_text(int sensor) {
  switch (sensor) {
    case 0:
      return " sensing total radiation";
    case 1:
      return " sensing ambient temperature";
    case 2:
      return " sensing zone temperature";
    case 3:
      return " sensing daylight coeff.";
    case 4:
      return " Lightswitch (not available)";
    case -99:
      return " sensing time only";
    default:
      return "";
  }
}

// B: the listing of the zone's TMC types.
void list_types(int feedback, int zone) {
  const int out = feedback;
  edisp(out, " ");
  edisp(out, " Transparent construction file details for " + ZoneNames.name[zone]);
  edisp(out, " ");
  edisp(out, " Surface      Construction OPAQ/   Optical  ");
  edisp(out, " Name         Description  TRANS   Name");
  for (int s = 1; s <= ZoneGeometryCounts.surfaces[zone]; ++s) {
    edisp(out, " " + pad(SurfaceAttributes.name(zone, s), kNameWidth) + "  " +
                   std::string(trim(SurfaceAttributes.construction(zone, s))) + "  " +
                   pad(cut(SurfaceAttributes.optical(zone, s), 6), 6) +
                   fmt_I(ZoneTmcData.index(zone, s), 4));
  }
  for (int t = 1; t <= ZoneTmcCounts.count; ++t) {
    // One element more than the angles, for the visible transmittance that ends the replacement
    // line. The stores count angles from 1 and v from 0, hence the a - 1 below.
    float v[kTmcAngles + 1];
    edisp(out, " ");
    edisp(out, " For TMC type " + fmt_I(t, 2) +
                   " with visable trn:" + fmt_F(ZoneTmcData.visible(zone, t), 6, 3));
    for (int a = 1; a <= kTmcAngles; ++a) v[a - 1] = ZoneTmcData.transmission(zone, t, a);
    edisp(out, " Direct transmission @ 5 angles  " + five(v, kTmcAngles, 7, 3));
    edisp(out, " For each layer absorption @ 5 angles ");
    for (int l = 1; l <= ZoneTmcCounts.layers[t]; ++l) {
      for (int a = 1; a <= kTmcAngles; ++a) v[a - 1] = ZoneTmcData.absorption[zone](t, l, a);
      edisp(out, five(v, kTmcAngles, 7, 3));
    }
    edisp(out, " ");
    // Any value but 0 goes on to the control details: 1 for a legacy control, and the negative
    // values set for alternative optics or a converted loop.
    if (ZoneTmcFlags.flag(zone, t) == 0) {
      edisp(out, " There are no controls active.");
      continue;
    }
    const auto& ctl = ZoneTmcControl;
    const int location = ctl.sensor_location(zone, t);
    edisp(out,
          " There are " + fmt_I(ctl.periods(zone, t), 2) +
              (location != 0 ? " control periods and the sensor is at surf" + fmt_I(location, 2)
                             : std::string(" control periods and there is a sensor at each TMC.")));
    for (int p = 1; p <= ctl.periods(zone, t); ++p) {
      edisp(out, " Period " + fmt_I(p, 2) + ": from " + fmt_I(ctl.start_hour(zone, t), 2) + " to " +
                     fmt_I(ctl.end_hour(zone, t), 2) + control_text(ctl.sensor_type(zone, t)) +
                     " set @ " + fmt_F(ctl.actuation(zone, t), 7, 2));
    }
    for (int a = 1; a <= kTmcAngles; ++a) v[a - 1] = ZoneTmcReplacement.transmission(zone, t, a);
    v[kTmcAngles] = ZoneTmcReplacement.visible(zone, t);
    edisp(out, " Alt. direct trans @ 5 angles & vis trans  " + five(v, kTmcAngles + 1, 6, 2));
    edisp(out, " For each layer alt absorp @ 5 angles ");
    for (int l = 1; l <= ZoneTmcCounts.layers[t]; ++l) {
      for (int a = 1; a <= kTmcAngles; ++a) v[a - 1] = ZoneTmcReplacement.absorption[zone](t, l, a);
      edisp(out, five(v, kTmcAngles, 7, 3));
    }
  }
}

// Sets up a single period from 0 to 24 without a common sensor. The set point and the replacement
// optics are not touched, so the caller decides whether the existing optics stay or new ones are
// asked for.
void set_alternative_control(int zone, int t) {
  ZoneTmcFlags.flag(zone, t) = -1;
  ZoneTmcControl.periods(zone, t) = 1;
  ZoneTmcControl.start_hour(zone, t) = 0;
  ZoneTmcControl.end_hour(zone, t) = 24;
  ZoneTmcControl.sensor_location(zone, t) = 0;
  ZoneTmcControl.sensor_type(zone, t) = 0;
}

// What control_questions does next: Done goes on to the next type, Cancel ends the questions for
// all remaining types, and Retry asks whether to begin again from the first type.
enum class EditResult { Done, Retry, Cancel };

const char* sensor_prompt(int sensor) {
  switch (sensor) {
    case 0:
      return "Controlled on: (currently radiation)";
    case 1:
      return "Controlled on:(currently ambient temperature)";
    case 2:
      return "Controlled on: (currently zone temperature)";
    case 3:
      return "Controlled on: (currently daylight coefficients)";
    case -99:
      return "Controlled on: (currently time)";
    default:
      return "Controlled on: (currently undefined)";
  }
}

// E: edits the legacy control of type t.
EditResult edit_control(int trace, int feedback, int zone, int t) {
  int help_lines = 0;
  gethelptext("edcon", "optical_control_summary", help_lines);
  auto& ctl = ZoneTmcControl;
  // The type counts as controlled from here on, before any answer. Cancel leaves the flag set;
  // after Retry it is cleared if the user declines to try again.
  ZoneTmcFlags.flag(zone, t) = 1;
  int st = 0;
  int periods = 1;
  // Lower and upper limit are both 1, in keeping with the store, which has one pair of hours and
  // one set point for each type.
  EASKI(periods, "Number of control periods?", " ", 1, "F", 1, "F", 1, "no of control periods", st,
        help_lines);
  if (st != 0) return EditResult::Retry;
  ctl.periods(zone, t) = periods;
  int pick = 0;
  CHOOSE2(" ", "Transparent surfaces controlled by:", "separate sensors", "a single sensor", pick,
          help_lines);
  if (pick == 1) {
    // 0 stands for a sensor at each surface; a common sensor is stored as its surface number,
    // which the question limits to the surfaces of the zone.
    ctl.sensor_location(zone, t) = 0;
  } else {
    int location = 1;
    EASKI(location, "Surface for common sensor location?", " ", 1, "F",
          ZoneGeometryCounts.surfaces[zone], "F", 1, "sensor location", st, help_lines);
    if (st != 0) return EditResult::Retry;
    ctl.sensor_location(zone, t) = location;
  }
  for (int p = 1; p <= periods; ++p) {
    const std::string first = " For control period " + fmt_I(p, 2);
    float start = static_cast<float>(ctl.start_hour(zone, t));
    float end = static_cast<float>(ctl.end_hour(zone, t));
    EASKR(start, first, " Begin at hour: ", 0.0f, "F", 24.0f, "F", 0.0f, "control start", st,
          help_lines);
    EASKR(end, first, " End at hour  : ", 0.0f, "F", 24.0f, "F", 24.0f, "control end", st,
          help_lines);
    // The question takes real hours but the store holds whole ones, so the fraction is dropped:
    // 8.5 becomes 8.
    ctl.start_hour(zone, t) = static_cast<int>(start);
    ctl.end_hour(zone, t) = static_cast<int>(end);
    int choice = 1;
    if (ctl.sensor_type(zone, t) == 4) {
      USRMSG("Currently link to Lightswitch 2002 is not",
             "available. Please select something else.", "W");
    } else {
      EASKATOG(sensor_prompt(ctl.sensor_type(zone, t)), "Confirm", "time", "incident radiation",
               "ambient temp.", "zone temp.", "lux level", "LtSwitch (not avail)", "cancel", choice,
               help_lines);
    }
    struct SetPoint {
      int sensor;
      const char* prompt;
      const char* subject;
    };
    // The rows follow menu entries 2 to 5, and the lookup is by choice - 2. Entry 4, zone
    // temperature, picks row 2 with sensor code 2. Changing the order of the menu means changing
    // these rows as well.
    static const SetPoint set_points[] = {{0, "Radiation set point?", "radiation set point"},
                                          {1, "Ambient temp. set point?", "ambient set point"},
                                          {2, "Zone temp. set point", "zone set point"},
                                          {3, "Lux set point", "lux set point"}};
    // The period count, sensor location and hours have been stored by now and stay; sensor type,
    // set point and replacement optics keep their former values.
    if (choice == 7) return EditResult::Cancel;
    if (choice == 1) {
      // Time control has no set point, so 0 is stored in place of one left from an earlier sensor.
      ctl.sensor_type(zone, t) = -99;
      ctl.actuation(zone, t) = 0.0f;
    } else if (choice >= 2 && choice <= 5) {
      const SetPoint& sp = set_points[choice - 2];
      ctl.sensor_type(zone, t) = sp.sensor;
      float value = ctl.actuation(zone, t);
      EASKR(value, sp.prompt, " ", 0.0f, "F", 1000.0f, "F", 0.0f, sp.subject, st, help_lines);
      ctl.actuation(zone, t) = value;
    }
    ask_replacement(trace, feedback, zone, t);
  }
  return EditResult::Done;
}

// The periods of each day type of a converted loop, from the legacy control
// of type t: the legacy period switches the optics at its actuation point.
void set_converted_periods(int l, int d, int zone, int t) {
  auto& set = OpticalControlLoops;
  const auto& legacy = ZoneTmcControl;
  // Fills one period of day type d. Law 2 is used with the legacy set point and law 0 without one;
  // item 1 of law_data is 1 when the set point follows in item 2, otherwise 0.
  auto period = [&](int p, int start, int law, bool with_point) {
    set.start_hour(l, d, p) = static_cast<float>(start);
    set.controller_type(l, d, p) = 0;
    set.law(l, d, p) = law;
    set.law_data(l, d, p, 1) = with_point ? 1.0f : 0.0f;
    if (with_point) set.law_data(l, d, p, 2) = legacy.actuation(zone, t);
  };
  // Only start hours are stored, so a switched stretch ends where the next law 0 period begins.
  const int start = legacy.start_hour(zone, t);
  const int end = legacy.end_hour(zone, t);
  // A legacy control without exactly one period becomes a single law 0 period from midnight.
  if (legacy.periods(zone, t) != 1) {
    set.period_count(l, d) = 1;
    period(1, 0, 0, false);
  } else if (start == 0 && end == 24) {
    set.period_count(l, d) = 1;
    period(1, 0, 2, true);
  } else if (start == 0) {
    // Switched from midnight: the switched period comes first, so that the
    // periods start in order.
    set.period_count(l, d) = 2;
    period(1, 0, 2, true);
    period(2, end, 0, false);
  } else {
    // Hours 8 to 18 become three periods: law 0 from 0, law 2 from 8, law 0 from 18.
    set.period_count(l, d) = 3;
    period(1, 0, 0, false);
    period(2, start, 2, true);
    period(3, end, 0, false);
  }
}

// The sensor of a converted loop, by what the legacy control sensed.
void set_converted_sensor(int l, int zone, int t) {
  auto& set = OpticalControlLoops;
  // 0 when each surface has its own sensor; the radiation and daylight cases pass it on unchanged.
  const int location = ZoneTmcControl.sensor_location(zone, t);
  auto sensor = [&](int a, int b, int c) {
    set.sensor(l, 1) = a;
    set.sensor(l, 2) = b;
    set.sensor(l, 3) = c;
  };
  switch (ZoneTmcControl.sensor_type(zone, t)) {
    case 0:
      sensor(-7, zone, location);
      break;
    case 1:
    // Time control senses nothing itself and is given the same sensor as ambient temperature.
    case -99:
      sensor(-3, 0, 0);
      break;
    case 2:
      sensor(1, zone, 0);
      break;
    case 3:
      sensor(-8, 0, location);
      break;
    case 4:
      sensor(-8, 0, 0);
      break;
    default:
      // An unknown code leaves the sensor of loop l as the store has it; the actuator below is set
      // in every case.
      break;
  }
  // Ties the loop to type t of this zone.
  set.actuator(l, 1) = 0;
  set.actuator(l, 2) = zone;
  set.actuator(l, 3) = t;
}

// C: conversion of the legacy control of type t into an optical control
// loop appended to the model's control file. Returns the status of the last
// file written (0 when nothing failed).
int convert_control(int trace, int zone, int t) {
  const int unit = BaseFileUnit.unit + 1;
  int st = 0;
  FREEUNIT(unit, st);
  bool exists = false;
  // The file must exist, be readable and have room for another loop before the loop count or the
  // flag changes. An early return therefore leaves the legacy control in force.
  FEXISTS(ModelControlFile.file, exists);
  if (!exists) {
    USRMSG("Control file not found. Canceling action.", " ", "W");
    return 0;
  }
  // Reads the existing loops into the stores first, because the new loop is numbered after them
  // and the file is later written from those stores.
  EZCTLR(unit, trace, TerminalChannels.output, st);
  if (st != 0) {
    // The stores do not hold the whole file: nothing is added to it.
    USRMSG("The control file could not be read: the legacy control", "is kept as it is.", "W");
    return st;
  }
  auto& set = OpticalControlLoops;
  if (set.loop_count >= kMaxControlLoops) {
    USRMSG("The control file holds the most optical loops it can:",
           "the legacy control is kept as it is.", "W");
    // This status reaches the caller of TMCEDIT as ier, unlike a missing control file, which
    // returns 0.
    return 1;
  }
  const int l = set.loop_count + 1;
  set.loop_count = l;
  // The negative loop number links the type to its loop: with two loops already in the file, l is
  // 3 and the flag becomes -3.
  ZoneTmcFlags.flag(zone, t) = -l;
  set.day_types[l] = 1;
  int help_lines = 0;
  int pick = 0;
  CHOOSE3(" Number of optical control day types (currently" + fmt_I(set.day_types[l], 2) + ") :",
          "(see help)", "Follow calendar day types", "Just one day type",
          "Dates of validity (legacy)", pick, help_lines);
  bool dated = false;
  if (pick == 1) {
    // 0 means that the loop follows the calendar day types, whose count is then used for the
    // number of day types filled in.
    set.day_types[l] = 0;
  } else if (pick == 3) {
    int count = 3;
    EASKI(count, "Number of user defined control periods",
          "of validity in the whole year (see help) ", 0, "F", kMaxControlDayTypes, "F", 1,
          "nb periods of validity", st, help_lines);
    // Takes back the two changes that make the loop count. The flag returns to 1 because only
    // types with a legacy control get here, and what was written for loop l lies beyond
    // loop_count. Giving up is not a failure, hence 0.
    if (st != 0) {
      set.loop_count = l - 1;
      ZoneTmcFlags.flag(zone, t) = 1;
      return 0;
    }
    set.day_types[l] = count;
    dated = true;
  }
  // Each day type gets the same periods, since the legacy control makes no difference between
  // days. The loop also stops at kMaxControlDayTypes if the calendar has more.
  const int days = set.day_types[l] == 0 ? CalendarDayTypes.count : set.day_types[l];
  int first = 1;
  for (int d = 1; d <= days && d <= kMaxControlDayTypes; ++d) {
    int last = kDaysInYear;
    if (dated) {
      ASKPERNY("Dates of validity:", first, last, 1, st);
    } else {
      // Without dates each day type is valid for the whole year, so the start goes back to day 1
      // every time.
      first = 1;
    }
    set.validity(l, d, 1) = first;
    set.validity(l, d, 2) = last;
    // Proposes the next period right after this one: an end on day 120 gives a start on day 121.
    // The limit keeps the start within the year when a period ends on its last day.
    first = std::min(last + 1, kDaysInYear);
    set_converted_periods(l, d, zone, t);
  }
  // Only for the first loop, so that a file that already had optical loops keeps its own
  // description.
  if (l == 1) set.documentation = "Conversion from tmc control";
  set_converted_sensor(l, zone, t);
  int result = 0;
  int yes = 0;
  // Answering no to either question leaves the conversion in the stores without writing that file.
  EASKOK(" ", "Save changes to control file?", yes, help_lines);
  if (yes == 1) CTLWRT(unit, result);
  EASKOK(" ", "Save changes to tmc file?", yes, help_lines);
  if (yes == 1) TMCWRITE(unit, zone, 1, result);
  return result;
}

// Hours, sensor type, set point and replacement optics keep their values; with the flag at 0 the
// listing passes over them.
void clear_controls(int zone) {
  for (int t = 1; t <= ZoneTmcCounts.count; ++t) {
    ZoneTmcFlags.flag(zone, t) = 0;
    ZoneTmcControl.periods(zone, t) = 0;
    ZoneTmcControl.sensor_location(zone, t) = 0;
  }
}

// B: the control question of every type, from the first again on a retry.
void control_questions(int trace, int feedback, int zone, int& ier) {
  for (int t = 1; t <= ZoneTmcCounts.count; ++t) {
    int help_lines = 0;
    gethelptext("edcon", "detect_existing_opt_ctl", help_lines);
    const std::string name = pad(ZoneTmcOpticsNames.name(zone, t), kNameWidth);
    EditResult result = EditResult::Done;
    // Only the value 1 leads to the legacy menu. Types with alternative optics or a converted loop
    // have a negative flag and get the shorter menu below.
    if (ZoneTmcFlags.flag(zone, t) == 1) {
      int pick = 0;
      EASKATOG("TMC type " + name + fmt_I(t, 2) + " uses a legacy control. Options:", " ", "delete",
               "edit", "accept as-is", "define alternative optical property",
               "convert to optical control file logic", "  ", "  ", pick, help_lines);
      if (pick == 1) {
        ZoneTmcFlags.flag(zone, t) = 0;
      } else if (pick == 3) {
        // kept as it is
      } else if (pick == 4) {
        // Done before the question, so the type switches to the alternative optics whether the
        // existing set is kept or a new one is chosen.
        set_alternative_control(zone, t);
        gethelptext("edcon", "optical_control_summary", help_lines);
        int keep = 0;
        CHOOSE2(" ", "Options:", "keep existing alternative optics", "select a new set", keep,
                help_lines);
        if (keep == 2) {
          ask_replacement(trace, feedback, zone, t);
          int yes = 0;
          EASKOK(" ", "Save changes to tmc file?", yes, help_lines);
          if (yes == 1) {
            int st = 0;
            TMCWRITE(BaseFileUnit.unit + 1, zone, 1, st);
          }
        }
      } else if (pick == 5) {
        ier = convert_control(trace, zone, t);
      } else {
        // Taken for "edit" and also for the blank entries of the menu.
        result = edit_control(trace, feedback, zone, t);
      }
    } else {
      int pick = 0;
      CHOOSE3("For TMC type " + name + fmt_I(t, 2) + ". Options:", " ", "setup legacy tmc control",
              "define alternative optical property", "continue", pick, help_lines);
      if (pick == 2) {
        set_alternative_control(zone, t);
        gethelptext("edcon", "optical_control_summary", help_lines);
        ask_replacement(trace, feedback, zone, t);
      } else if (pick == 3) {
        ZoneTmcFlags.flag(zone, t) = 0;
      } else {
        result = edit_control(trace, feedback, zone, t);
      }
    }
    if (result == EditResult::Cancel) return;
    if (result == EditResult::Retry) {
      int again = 0;
      EASKOK(" ", "Try again to define optical control?", again, help_lines);
      if (again != 1) {
        // Declining removes the controls of all types in the zone, not only of the one being
        // edited.
        clear_controls(zone);
        return;
      }
      // The loop increment makes this 1, so every type is asked about again, including those
      // already settled.
      t = 0;
    }
  }
}

}  // namespace

// Works in one of two ways, depending on whether ZoneTmcCounts, which must describe this zone,
// holds any types. With none it builds them and returns; the listing and the control questions
// come only on a later call, when types exist.
void TMCEDIT(int trace, int feedback, int zone, int& ier) {
  ier = 0;
  if (ZoneTmcCounts.count == 0) {
    build_types(trace, feedback, zone, ier);
    return;
  }
  list_types(feedback, zone);
  control_questions(trace, feedback, zone, ier);
}

void OPTPROPED(int trace, int feedback, std::string_view mode, int& ier) {
  ier = 0;
  // Only the first letter counts, in either case. The cast is needed because toupper is undefined
  // for negative char values. An empty mode becomes a blank, which ends the manual entry after the
  // visible transmittance.
  const char letter =
      mode.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(mode[0])));
  static const char* const trans_labels[5] = {"dir t @ 0", "dir t @ 40", "dir t @ 55", "dir t @ 70",
                                              "dir t @ 80"};
  static const char* const abs_labels[5] = {"abs @0", "abs @40", "abs @55", "abs @70", "abs @80"};
  while (true) {
    int help_lines = 0;
    gethelptext("edcon", "manual_optical_editing", help_lines);
    int pick = 0;
    CHOOSE2(" Get optical properties from: ", " ", " manual data input", " optical database", pick,
            help_lines);
    if (pick == 2) {
      // Set beforehand so that leaving the menu without a choice can be recognised; no scan is
      // made then. The database route ignores the mode.
      std::string name = "UNKNOWN";
      SELECTOPT(name, ier);
      if (!name.starts_with("UNKNOWN")) {
        std::string description;
        OPTDBSCAN(trace, feedback, name, description, ier);
      }
      return;
    }
    // The lambda returns a reference into OpticalSetRecord, so the answers go straight into the
    // record, and the values it held before are offered first.
    ask_five(" Direct trans @ 0 40 55 70 80 degrees: ", " 0.779 0.759 0.717 0.581 0.348 ",
             "dir trans", trans_labels,
             [](int a) -> float& { return OpticalSetRecord.directTrans[a]; });
    EASKR(OpticalSetRecord.visibleTrans, " Visible transmittance: ", " ", 0.001f, "W", 0.99f, "W",
          0.85f, "vis tran", ier, help_lines);
    if (letter == 'W') {
      USRMSG("The concept of total heat gain factors is no longer used in",
             "halvetra. It uses angular transmission and layer absorb.", "W");
      return;
    }
    if (letter != 'T') return;
    // Asked into a copy, so a failed question leaves the layer count of the record as it was.
    int layers = OpticalSetRecord.layerCount;
    int st = 0;
    EASKI(layers, " Current no. of layers (including air gaps)? ", " ", 1, "F", kMaxOpticalLayers,
          "F", 1, "layers in tmc", st, help_lines);
    // Starts again from the choice of source; the transmittances already entered are in the record
    // and are offered as current values.
    if (st != 0) continue;
    OpticalSetRecord.layerCount = layers;
    for (int l = 1; l <= layers; ++l) {
      ask_five(" Layer " + fmt_I(l, 2) + " absorption @ 0 40 55 70 80 degrees:",
               " 0.106 0.116 0.124 0.129 0.125 ", "layer abs", abs_labels,
               [l](int a) -> float& { return OpticalSetRecord.layerAbs(l, a); });
    }
    return;
  }
}

}  // namespace halv
