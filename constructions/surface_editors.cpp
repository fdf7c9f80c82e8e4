// Composing a zone's surfaces from the multilayer construction database and
// the per-surface construction editor.
#include "constructions/surface_editors.h"

#include <cmath>
#include <string>
#include <vector>

#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/getters.h"
#include "common/messages.h"
#include "common/run_stores.h"
#include "constructions/cfc_db.h"
#include "constructions/materials_db.h"
#include "constructions/mlc_db.h"
#include "constructions/zone_constructions.h"
#include "constructions/zone_transparent.h"
#include "dialogue/ask_choice.h"
#include "dialogue/ask_number.h"
#include "dialogue/ask_text.h"
#include "dialogue/help_texts.h"
#include "dialogue/menus.h"
#include "model/construction_stores.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"

namespace halv {
namespace {

// Fills CurrentZoneConstruction with the layers, face values and air gaps of a zone's surfaces,
// taken from the multilayer, materials and CFC databases, and lets one surface be changed through
// a menu. ZCONFROMDB walks the connected surfaces of a zone while SURFATTED loops over a menu for
// a single surface; both pass databases_ready first and both compose through compose_surface. The
// optical attribute has to be stored before composing, because it decides whether layers are read
// as CFC layers or as materials. Surfaces, layers and gaps count from 1. The two changed flags are
// only raised here, so clearing them is left to the caller.
constexpr float kCfcGapResistance = 0.001f;
constexpr float kGapFaceValue = 0.99f;
// Face value given to CFC2 layers when a whole zone is composed; the per-surface editor uses 0 in
// its place.
constexpr float kCfcFaceValueComposed = 0.001f;
constexpr int kEditorItemWidth = 56;
// Ten items stand before the layers in editor_items: name, type, construction, optical property,
// separator, two face lines, separator and two heading lines. Adding or removing one there means
// changing this number too.
constexpr int kFirstLayerItem = 11;

bool version_usable(float v) { return std::fabs(v - 1.1f) < 0.01f || std::fabs(v - 1.2f) < 0.01f; }

// The databases the composition needs: the construction database read, the
// materials and CFC layer databases in a version the layers can be read by.
// first2 is the second warning line of the calling operation.
int databases_ready(bool editor) {
  const int out = TerminalChannels.output;
  if (DatabaseStatusFlags.mlcLoaded == 0) {
    int st = 0;
    SCANMLCDB(0, out, st);
    // Status 4 is the one result that hands over to the second reader, whose status then replaces
    // it: 4 followed by 0 counts as read.
    if (st == 4) {
      st = 0;
      SCANMLCDB2(0, out, st);
    }
    if (st != 0) {
      // A database that did not read whole is never used for composing.
      USRMSG(" Error in reading composite construction.",
             " Unable to create zone construction file!", "W");
      return st;
    }
    // Set only after a reading with status 0, so a failed reading is tried again at the next call
    // and a good one is not repeated.
    DatabaseStatusFlags.mlcLoaded = 1;
  }
  const char* second =
      editor ? "of surface attributes not allowed." : "construction attributes cannot be written.";
  if (!version_usable(MaterialsDbHeader.version)) {
    USRMSG(editor ? "The materials arrays are incomplete so editing"
                  : "The materials arrays are incomplete so zone",
           second, "W");
    return 1;
  }
  if (!version_usable(CFC_Module.cfcdbversion)) {
    USRMSG(editor ? "The CFC layer arrays are incomplete so editing"
                  : "The CFC layer arrays are incomplete so zone",
           second, "W");
    return 1;
  }
  return 0;
}

// Material 0 counts as a gap without looking at its kind. The kind table is indexed directly, so a
// negative (broken) reference must be sorted out by the caller before it gets here.
bool is_gas(int m) {
  if (m == 0) return true;
  const char kind = MaterialsDbTexts.kind[m];
  return kind == 'g' || kind == 'h';
}

// The database holds three resistances for a gap layer, and the surface's position attribute
// selects one. Whatever is not vertical, floor or ceiling takes the sloped value.
float gap_resistance(int zone, int s, int c, int l) {
  const std::string& position = SurfaceAttributes.position(zone, s);
  if (position.starts_with("VERT")) return MlcDbData.gap_vertical(c, l);
  if (position.starts_with("FLOR") || position.starts_with("CEIL"))
    return MlcDbData.gap_horizontal(c, l);
  return MlcDbData.gap_sloped(c, l);
}

// Records an air gap of surface s at layer l; false (nothing recorded) when
// the surface already holds as many gaps as its store allows.
bool add_gap(int s, int l, float resistance) {
  auto& z = CurrentZoneConstruction;
  if (z.gaps[s] >= kMaxSurfaceGaps) return false;
  // The count is raised first and then serves as the index, since gaps count from 1: a first gap
  // at layer 3 takes the count from 0 to 1 and is stored as gap_position(s, 1) = 3.
  z.gaps[s] += 1;
  z.gap_position(s, z.gaps[s]) = l;
  z.gap_resistance(s, z.gaps[s]) = resistance;
  return true;
}

void warn_gaps(bool editor) {
  if (editor) {
    USRMSG("As defined, this composite contains more air gaps",
           " then allowed - please change your description", "W");
  } else {
    USRMSG("This construction contains more air gaps than",
           "allowed - please change your description", "W");
  }
}

// The CFC layer of construction c at layer l, 0 when none is known.
int cfc_layer(int c, int l) {
  const int k = CFC_Module.mlccfcindex(c, l);
  // The range test keeps an index outside the CFC layer store from being used as a subscript;
  // callers test for 0 before they read any layer data.
  return k >= 1 && k <= CFC_Module.cfcdbcon.extent() ? k : 0;
}

// The values last taken from a CFC layer: a CFC layer without its own
// reference repeats them.
struct LastLayerValues {
  float conductivity = 0.0f;
  float density = 0.0f;
  float specific_heat = 0.0f;
};
// Lives outside compose_surface, so the values carry over from layer to layer and also from one
// surface or call to the next. They are zero until the first CFC layer has been found.
LastLayerValues last_values;

// Copies the construction's name and index to the surface and derives its optical attribute and
// TMC index from the construction type. A TRAN construction gets TMC index 1 unless the caller
// asks to keep the present one; other types get 0. A type that matches none of the prefixes leaves
// the optical attribute as it was.
void set_attributes_from(int zone, int s, int c, bool keep_tmc_for_tran) {
  SurfaceAttributes.construction(zone, s) = MlcDbTexts.name[c];
  SurfaceMlcIndex.index(zone, s) = c;
  const std::string& type = MlcDbTexts.type[c];
  if (type.starts_with("TRAN")) {
    SurfaceAttributes.optical(zone, s) = "TRAN";
    if (!keep_tmc_for_tran) ZoneTmcData.index(zone, s) = 1;
    return;
  }
  // CFC2 has to be tested before CFC, because "CFC2" also starts with "CFC" and would otherwise be
  // stored as the plain kind.
  if (type.starts_with("OPAQ")) {
    SurfaceAttributes.optical(zone, s) = "OPAQUE";
  } else if (type.starts_with("CFC2")) {
    SurfaceAttributes.optical(zone, s) = "CFC2";
  } else if (type.starts_with("CFC")) {
    SurfaceAttributes.optical(zone, s) = "CFC";
  }
  ZoneTmcData.index(zone, s) = 0;
}

}  // namespace

// Goes through the layers from outside (1) to inside, takes each one's properties from the CFC or
// the materials database, and records gaps on the way. The surface's optical attribute must
// already match construction c.
bool compose_surface(int zone, int s, int c, bool editor) {
  auto& z = CurrentZoneConstruction;
  // Gaps are appended by add_gap, so without this reset composing a surface a second time would
  // add its gaps to the earlier ones.
  z.gaps[s] = 0;
  const int layers = MlcDbData.layers[c];
  z.layers[s] = layers;
  const bool cfc2 = SurfaceAttributes.optical(zone, s).starts_with("CFC2");
  bool gaps_warned = false;
  for (int l = 1; l <= layers; ++l) {
    float con = 0.0f, den = 0.0f, sht = 0.0f, emis = 0.0f, abs = 0.0f;
    if (cfc2) {
      const int k = cfc_layer(c, l);
      if (k > 0) {
        last_values = {CFC_Module.cfcdbcon[k], CFC_Module.cfcdbden[k], CFC_Module.cfcdbsht[k]};
        // A shade type of 0 marks a gap layer, recorded with the fixed resistance. The tests run
        // left to right, so add_gap is tried for every such layer, while the flag limits the
        // warning to one per surface.
        if (CFC_Module.cfcshdtp[k] == 0 && !add_gap(s, l, kCfcGapResistance) && !gaps_warned) {
          warn_gaps(editor);
          gaps_warned = true;
        }
      }
      // Taken from the remembered values even when k is 0, which is how a layer without its own
      // reference repeats the one before it.
      con = last_values.conductivity;
      den = last_values.density;
      sht = last_values.specific_heat;
      emis = abs = editor ? 0.0f : kCfcFaceValueComposed;
    } else {
      const int m = MlcLayerMaterial.position(c, l);
      if (m >= 0 && is_gas(m)) {
        emis = abs = kGapFaceValue;
        // A gap layer keeps conductivity, density and specific heat at 0; its effect is held by
        // the resistance recorded here.
        if (!add_gap(s, l, gap_resistance(zone, s, c, l))) warn_gaps(editor);
      } else if (m < 0) {
        if (editor) {
          edisp(TerminalChannels.output,
                "One material reference is confused or has a duplicate name.");
          // The layer count and the layers before the broken one are already stored at this point.
          return false;
        }
        // Composing a whole zone goes on past a broken reference: the layer gets zero properties
        // and the gap face value, but no gap is recorded for it.
        emis = abs = kGapFaceValue;
      } else {
        con = MaterialsDbData.conductivity[m];
        den = MaterialsDbData.density[m];
        sht = MaterialsDbData.specific_heat[m];
        emis = MaterialsDbData.emissivity_in[m];
        abs = MaterialsDbData.absorptivity_in[m];
      }
    }
    z.conductivity(s, l) = con;
    z.density(s, l) = den;
    z.specific_heat(s, l) = sht;
    z.thickness(s, l) = MlcDbData.thickness(c, l);
    // Layer 1 gives the outside face and the last layer the inside face; these are two separate
    // tests because a one-layer construction supplies both from the same layer.
    if (l == 1) {
      z.emissivity_outside[s] = emis;
      z.absorptivity_outside[s] = abs;
    }
    if (l == layers) {
      z.emissivity_inside[s] = emis;
      z.absorptivity_inside[s] = abs;
    }
  }
  return true;
}

// Handles each connected surface in three steps: ask for a construction if its name is unknown,
// check that the name has a database index, then compose. An unmatched name is turned into an
// unknown one and goes through the first step on a new scan.
void ZCONFROMDB(int zone, int& attributes_changed, int& constructions_changed, int& ier) {
  ier = 0;
  const int out = TerminalChannels.output;
  if (DatabaseStatusFlags.configDefined == 0) {
    USRMSG(" In order to carry out this operation it is essential that",
           " a model configuration be defined!", "W");
    // The status stays 0 here, so a caller cannot tell this refusal from success by ier alone.
    return;
  }
  if (const int st = databases_ready(false); st != 0) {
    ier = st;
    return;
  }
  const int surfaces = ZoneGeometryCounts.surfaces[zone];
  for (int s = 1; s <= surfaces; ++s) {
    if (SurfaceConnectionIndex.index(zone, s) == 0) continue;
    if (SurfaceAttributes.construction(zone, s).starts_with("UNKN")) {
      const std::string line = " Composition of " +
                               std::string(trim(SurfaceAttributes.name(zone, s))) +
                               " is unknown. Please select one...";
      edisp(out, line);
      // Both database forms are offered as the database menu: this program
      // has no other picker.
      int c = 0;
      SELECTMLC(c, line, "Please select one...", ier);
      if (ier != 0) return;
      if (c < 1) {
        // A refused choice ends the composition instead of asking forever.
        USRMSG(" No construction chosen for " + std::string(trim(SurfaceAttributes.name(zone, s))) +
                   ",",
               " zone constructions not composed.", "W");
        ier = 1;
        return;
      }
      // Stores a database index of at least 1, so the check below passes for this surface, and
      // sets the optical attribute that compose_surface reads.
      set_attributes_from(zone, s, c, false);
      attributes_changed = 1;
      constructions_changed = 1;
    }
    if (SurfaceMlcIndex.index(zone, s) == 0) {
      USRMSG(" The construction " + std::string(trim(SurfaceAttributes.construction(zone, s))) +
                 " of " + pad(SurfaceAttributes.name(zone, s), 12) +
                 " was not found in the mlc db...",
             "resetting attribute to UNKNOWN.", "W");
      SurfaceAttributes.construction(zone, s) = "UNKNOWN";
      // The loop's increment makes this surface 1. If surface 5 had no match, surfaces 1 to 4 are
      // composed again with the same outcome, and 5 is then asked for because its name now reads
      // UNKNOWN.
      s = 0;  // scan again from the first surface
      continue;
    }
    constructions_changed = 1;
    // The result can be ignored: with editor false, compose_surface has no path that returns
    // false.
    compose_surface(zone, s, SurfaceMlcIndex.index(zone, s), false);
  }
}

namespace {

std::string key_of(int item) {
  std::string key = " ";
  int st = 0;
  EMKEY(item, key, st);
  return key;
}

// Builds the menu text of layer l from the values held for the surface, which may have been
// edited, and adds the database reference and, for a gap, its resistance. The menu key follows
// from the item number, so layer 1 has the key of item 11.
std::string layer_line(int zone, int s, int l) {
  const auto& z = CurrentZoneConstruction;
  const std::string key = key_of(kFirstLayerItem + l - 1);
  const std::string values = fmt_F(z.thickness(s, l), 6, 3) + fmt_F(z.conductivity(s, l), 8, 2) +
                             fmt_F(z.density(s, l), 8, 2) + fmt_F(z.specific_heat(s, l), 8, 2);
  const int c = SurfaceMlcIndex.index(zone, s);
  // Without a database index there is no reference to look up, so only the stored values are
  // shown.
  if (c < 1) return key + fmt_I(l, 4) + "  --   " + values;
  if (SurfaceAttributes.optical(zone, s).starts_with("CFC2")) {
    const int k = cfc_layer(c, l);
    if (k < 1) return key + fmt_I(l, 3) + " confused CFC layer reference";
    return key + fmt_I(l, 3) + fmt_I(CFC_Module.cfcitmindex[k], 4) + values;
  }
  // A layer beyond the construction's own count is given material 0, which avoids reading past its
  // layers and shows reference 0.
  const int m = l <= MlcDbData.layers[c] ? MlcLayerMaterial.position(c, l) : 0;
  if (m < 0) return key + fmt_I(l, 3) + " confused material reference";
  std::string line =
      key + fmt_I(l, 3) + fmt_I(m > 0 ? MaterialsDbData.legacy_index[m] : 0, 4) + values;
  if (is_gas(m)) {
    // Gaps are stored in order of recording and not by layer number, so the one belonging to this
    // layer has to be searched for.
    for (int g = 1; g <= z.gaps[s]; ++g) {
      if (z.gap_position(s, g) == l) {
        line += fmt_F(z.gap_resistance(s, g), 6, 2);
        break;
      }
    }
  }
  return line;
}

// The position of each item is its meaning to SURFATTED, which acts on item numbers 2, 3, 6 and 7,
// on the layers from 11, and on the last two items. With three layers these are 11 to 13, followed
// by separator 14, help 15 and exit 16.
std::vector<std::string> editor_items(int zone, int s) {
  const auto& z = CurrentZoneConstruction;
  const std::string& optical = SurfaceAttributes.optical(zone, s);
  const bool cfc = optical.starts_with("CFC");
  std::vector<std::string> items;
  items.push_back("  surface name    : " + pad(SurfaceAttributes.name(zone, s), 12));
  if (optical.starts_with("OPAQ") || optical.starts_with("TRAN") || cfc) {
    items.push_back("a surface type    : " + pad(optical, 12));
  } else {
    items.push_back("a optical set name: " + optical);
  }
  items.push_back("b construction    : " + cut(SurfaceAttributes.construction(zone, s), 16));
  const int t = ZoneTmcData.index(zone, s);
  items.push_back("  optical property: " + (t > 0 && t <= kMaxTmcTypes
                                                ? pad(ZoneTmcOpticsNames.name(zone, t), 12)
                                                : std::string(" -")));
  const std::string separator = "  " + std::string(38, '_');
  items.push_back(separator);
  // A CFC surface gets empty lines here and below instead of none, so that the layers still begin
  // at item 11.
  items.push_back(cfc ? ""
                      : "c emissivity   inside face: " + fmt_F(z.emissivity_inside[s], 5, 3) +
                            " other face: " + fmt_F(z.emissivity_outside[s], 5, 3));
  items.push_back(cfc ? ""
                      : "d absorptivity inside face: " + fmt_F(z.absorptivity_inside[s], 5, 3) +
                            " other face: " + fmt_F(z.absorptivity_outside[s], 5, 3));
  items.push_back(separator);
  if (optical.starts_with("CFC2")) {
    items.push_back(" lyr|CFCl|Thick|Conduc-|Density|Specific");
    items.push_back("    |db  |metre|tivity |       |heat");
  } else {
    items.push_back(" lyr|Mat|Thick|Conduc-|Density|Specific|Air");
    items.push_back("    |db |metre|tivity |       |heat    |gap R");
  }
  for (int l = 1; l <= z.layers[s] && l <= kMaxSurfaceLayers; ++l)
    items.push_back(layer_line(zone, s, l));
  items.push_back(separator);
  items.push_back("? help");
  items.push_back("- exit menu");
  for (auto& item : items) item = cut(item, kEditorItemWidth);
  return items;
}

// An optical attribute that is neither opaque, unknown nor CFC, such as the name of an optical
// set, counts as transparent.
void edit_type(int zone, int s, int& attributes_changed, int& constructions_changed) {
  const std::string& optical = SurfaceAttributes.optical(zone, s);
  int current = 2;
  if (optical.starts_with("OPAQ") || optical.starts_with("UNKN"))
    current = 1;
  else if (optical.starts_with("CFC"))
    current = 3;
  int pick = current;
  CHOOSE4("Select a type for the surface.", " Surface type", "Opaque (all layers)",
          "Transparent (at least 1 layer)", "Complex Fenestration Construction", "cancel", pick, 0);
  // Choosing the present type or cancelling leaves the attribute and both flags untouched.
  if (pick == current || pick < 1 || pick > 3) return;
  if (pick == 1) SurfaceAttributes.optical(zone, s) = "OPAQUE";
  if (pick == 2) SurfaceAttributes.optical(zone, s) = "TRAN";
  attributes_changed = 1;
  constructions_changed = 1;
}

bool edit_construction(int zone, int s, int& attributes_changed, int& constructions_changed,
                       int& ier) {
  int c = 0;
  SELECTMLC(c, "Select one of these constructions ", "or -Exit. ", ier);
  if (ier != 0) {
    USRMSG(" ", " A problem was encountered..", "W");
    return false;
  }
  if (c < 1) {
    // Leaving the selector without a choice clears the surface's construction. The layers in
    // CurrentZoneConstruction stay, and layer_line then lists them without a reference.
    SurfaceAttributes.construction(zone, s) = "UNKNOWN";
    SurfaceMlcIndex.index(zone, s) = 0;
    SurfaceAttributes.optical(zone, s) = "OPAQUE";
    ZoneTmcData.index(zone, s) = 0;
    attributes_changed = 1;
    return true;
  }
  // Must come before compose_surface, which reads the optical attribute stored here. The last
  // argument keeps the TMC index the surface already has if the new construction is transparent.
  set_attributes_from(zone, s, c, true);
  constructions_changed = 1;
  compose_surface(zone, s, c, true);
  attributes_changed = 1;
  return true;
}

void edit_faces(int s, bool emissivity) {
  auto& z = CurrentZoneConstruction;
  int st = 0;
  if (emissivity) {
    EASKR(z.emissivity_inside[s], "Inside emissivity  ?", " ", 0.01f, "W", 0.99f, "W", 0.8f,
          "inside emissivity", st, 0);
    EASKR(z.emissivity_outside[s], "Outside emissivity ?", " ", 0.01f, "W", 0.99f, "W", 0.8f,
          "outside emissivity", st, 0);
  } else {
    EASKR(z.absorptivity_inside[s], " Inside absorptivity ? ", " ", 0.01f, "W", 0.99f, "W", 0.8f,
          "inside absorptivity", st, 0);
    EASKR(z.absorptivity_outside[s], " Outside absorptivity? ", " ", 0.01f, "W", 0.99f, "W", 0.8f,
          "outside absorptivity", st, 0);
  }
}

// Edits the four properties of one layer as a single line of text and then, if the layer is a
// recorded gap, its resistance. The database itself is not changed.
void edit_layer(int s, int l) {
  auto& z = CurrentZoneConstruction;
  float thk = z.thickness(s, l), con = z.conductivity(s, l), den = z.density(s, l),
        sht = z.specific_heat(s, l);
  int last = 0;
  do {
    // Built anew on each round from the working copies, so a repeated question shows the values as
    // they were last read.
    std::string answer =
        " " + fmt_F(thk, 7, 3) + fmt_F(con, 11, 3) + fmt_F(den, 11, 3) + fmt_F(sht, 11, 3);
    int st = 0;
    const std::string field =
        ask_values(answer, " Layer thickness(m), conductivitiy, density, specific heat:", "  ", 48,
                   " 0.025 1.0 100. 100. ", "thk con den spht", st, 0);
    // Shared by the four reads, each going on where the one before stopped; their order must match
    // the order in which the answer was written.
    int pos = 0;
    EGETWR(field, pos, thk, 0.001f, 0.5f, "W", "thickness", st);
    EGETWR(field, pos, con, 0.001f, 250.0f, "W", "conductivity", st);
    EGETWR(field, pos, den, 0.1f, 4000.0f, "W", "density", st);
    EGETWR(field, pos, sht, 0.1f, 3000.0f, "W", "specific heat", last);
  } while (last != 0);
  // The store is written only once the loop has ended, so rounds that are repeated do not touch
  // it.
  z.thickness(s, l) = thk;
  z.conductivity(s, l) = con;
  z.density(s, l) = den;
  z.specific_heat(s, l) = sht;
  for (int g = 1; g <= z.gaps[s]; ++g) {
    if (z.gap_position(s, g) != l) continue;
    int st = 0;
    EASKR(z.gap_resistance(s, g), " Air gap resistance ? ", " ", 0.001f, "W", 9.99f, "W", 0.017f,
          "air gap R", st, 0);
  }
}

}  // namespace

void SURFATTED(int feedback, int zone, int surface, int& attributes_changed,
               int& constructions_changed, int& ier) {
  (void)feedback;  // the listing goes to the menu; the feedback channel is for graphic mode
  ier = databases_ready(true);
  if (ier != 0) return;
  const int s = surface;
  while (true) {
    int help_lines = 0;
    gethelptext("edcon", "surface_constr_atrib", help_lines);
    // Rebuilt on every pass, because an edit can change the texts and, with a new construction,
    // the number of layers and so the numbers of the last items.
    const std::vector<std::string> items = editor_items(zone, s);
    const int count = static_cast<int>(items.size());
    int pick = -3;
    EMENU("Surface construction attributes", items, count, pick);
    // Exit and help are found by counting from the end, since their numbers shift with the number
    // of layers.
    if (pick == count) return;
    if (pick == count - 1) {
      int st = 0;
      EHELPD("surface details", help_lines, "-", 0, 0, st);
      continue;
    }
    const bool cfc = SurfaceAttributes.optical(zone, s).starts_with("CFC");
    const int layers = CurrentZoneConstruction.layers[s];
    if (pick == 2) {
      edit_type(zone, s, attributes_changed, constructions_changed);
    } else if (pick == 3) {
      if (!edit_construction(zone, s, attributes_changed, constructions_changed, ier)) {
        // Replaces the selector's own status, so callers see 1 for any failed choice.
        ier = 1;
        return;
      }
    } else if ((pick == 6 || pick == 7) && !cfc) {
      // Item 6 is emissivity and item 7 absorptivity. CFC surfaces do not get here, as their two
      // items are blank.
      edit_faces(s, pick == 6);
      constructions_changed = 1;
    } else if (pick >= kFirstLayerItem && pick < kFirstLayerItem + layers) {
      constructions_changed = 1;
      // Turns the item number back into a layer number: item 13 is layer 13 - 11 + 1 = 3.
      edit_layer(s, pick - kFirstLayerItem + 1);
    }
  }
}

}  // namespace halv
