/*
 * Holds the built-in table of temporal data types and serves it to the rest of the program through
 * shared stores. A lookup in TDFITEMDEF refills the menu list in TemporalTypeCatalogue, copies the
 * matching type into TemporalTypeDefinition, then parses the comma-separated strings there into
 * the counts, kinds and columns of one item in TemporalItemDefinitions. TDFTYPEPICK uses the same
 * entry point with the key "ALL" to get the menu list alone and lets the user choose from it.
 * TDFALTSPLIT cuts one line of alternatives into separate words. TemporalTypeDefinition holds one
 * type at a time, so a later match overwrites the earlier one.
 */
#include "operations/temporal_catalogue.h"

#include <algorithm>
#include <span>
#include <vector>

#include "common/fixed_text.h"
#include "common/getters.h"
#include "common/string_utils.h"
#include "dialogue/help_texts.h"
#include "dialogue/pick_lists.h"
#include "operations/temporal_stores.h"

namespace halv {

namespace {

// One value of a type, kept as text and parsed when an item is defined. The position in
// TypeDefinition::fields fixes the field number j under which define_item stores the kind and
// column.
struct FieldDefinition {
  // In "REAL,3,10.0,-49.0,49.0" the value is a real in column 3, with default 10 and range -49 to
  // 49. define_item reads only the first two words of a REAL or INTG descriptor; the rest stays in
  // the store as text.
  std::string_view descriptor;  // kind, column, default, minimum, maximum
  std::string_view label;
};

// A full type entry. The views point at string literals, which live as long as the program, so
// entries own no text and store_definition makes the std::string copies.
struct TypeDefinition {
  // Compared as a case-sensitive prefix by find_type. The same spelling has to stand in
  // kLookupOrder, otherwise the type can appear in the menu and yet not be found.
  std::string_view key;
  std::string_view menu;  // empty for a type that the catalogue does not offer
  std::string_view heading;
  // Read by position: help lines, fields per time step, static fields, then text, real and integer
  // fields. For "4,3,3,0,3,3,-999.0" that is 4 help lines, 3 values per step, 3 static values, no
  // text, 3 reals and 3 integers. define_item stops before the seventh value.
  std::string_view counts;
  // Needs as many entries as the static and per-step numbers in counts add up to, because
  // define_item visits that many descriptors. CTRLCAP, for instance, has 4 static and 3 per step,
  // so 7 fields.
  std::vector<FieldDefinition> fields;
  // May hold at most five lines: store_definition puts them in text from slot 1, and slot 6
  // onwards belongs to the column headings and the summary.
  std::vector<std::string_view> help;
  std::string_view columns_1;
  std::string_view columns_2;
  std::string_view summary;
};

// The types in catalogue order; "SKYLUXT" has a definition but no entry.
const std::vector<TypeDefinition>& types() {
  // Built once, on the first call, and not changed afterwards, so the pointers find_type hands out
  // stay valid. The order of the entries sets the numbers in the menu list: a type inserted in the
  // middle moves the later ones up by one.
  static const std::vector<TypeDefinition> t = {
      {"ALLCLMT",
       "Climate data (all six):",
       "Site climate",
       "3,6,1,0,6,1,-999.0",
       {{"INTG,1,0,0,123", "Radiation flag (0=DN 123=GH):"},
        {"REAL,2,0.0,0.0,600.0", "Diffuse hor solar rad (W/m2):"},
        {"REAL,3,10.0,-49.0,49.0", "Ambient DB temperature (C):"},
        {"REAL,4,0.0,0.0,700.0", "Direct solar (W/m2):"},
        {"REAL,5,0.0,0.0,49.0", "Wind velocity (m/s):"},
        {"REAL,6,0.0,0.0,360.0", "Wind direction (deg clockwise):"},
        {"REAL,7,50.0,0.0,100.0", "Relative humidity (%):"}},
       {"Climate: difuse hor (W/m2), dry bulb (C), direct",
        "normal or global hor (W/m2), wind speed (m/s), wind",
        "direction (deg from north), Relative humidity (%)."},
       "   time  | difuse  dry   direct wind  wind  RH",
       "   of day| solar   bulb  solar  speed direc %",
       "Diff sol, db, dir sol, wind spd, wind dir, RH"},
      {"DBTEXTT",
       "External Dry Bulb T:",
       "External DB temp",
       "2,1,0,0,1,0,-999.0",
       {{"REAL,1,0.0,-49.0,49.0", "Ext DB temperature (C):"}},
       {"Dry bulb temperature deg C. This type used for",
        "climate data NOT for control temperatures."},
       "   time  | external db",
       "   of day| temperature",
       "Exterior DB temperature:"},
      {"WINDVLT",
       "Wind velocity :",
       "Wind velocity",
       "1,1,0,0,1,0,-999.0",
       {{"REAL,1,0.0,0.0,49.0", "Wind velocity (m/s) :"}},
       {"Wind velocity at the site in metres/sec."},
       "   time  | wind velo-",
       "   of day| city m/s",
       "Wind velocity (m/s):"},
      {"WINDDRT",
       "Wind direction:",
       "Wind direction",
       "2,1,0,0,1,0,-999.0",
       {{"REAL,1,0.0,0.0,360.0", "Wind direction (deg clockwise):"}},
       {"Wind direction at the site in degrees clockwise", "from North."},
       "   time  | wind direc-",
       "   of day| tion (deg)",
       "Wind direction (deg clockwise):"},
      {"RELHUMT",
       "External rel humidity :",
       "Rel humidity (%)",
       "1,1,0,0,1,0,-999.0",
       {{"REAL,1,50.0,0.0,100.0", "Relative humidity (%):"}},
       {"Relative humidity at the site in percent."},
       "   time  | ext relative",
       "   of day| humidity (%)",
       "External relative humidity (%):"},
      {"DIFHSLT",
       "Diffuse horiz solar:",
       "Diffuse hor solar radiation",
       "1,1,0,0,1,0,-999.0",
       {{"REAL,1,0.0,0.0,600.0", "Diffuse horiz solar rad (W/m2):"}},
       {"Diffuse horizontal solar radiation in Watts/m2"},
       "   time  | dif horiz",
       "   of day| solar rad",
       "Diffuse hor solar radiation (W/m2):"},
      {"GLOHSLT",
       "Global horiz solar:",
       "Global hor solar radiation",
       "1,1,0,0,1,0,-999.0",
       {{"REAL,1,0.0,0.0,600.0", "Global horiz solar rad (W/m2):"}},
       {"Global horizontal solar radiation in Watts/m2"},
       "   time  | glob horiz",
       "   of day| solar rad",
       "Global hor solar radiation (W/m2):"},
      {"DIRSOLT",
       "Direct normal solar:",
       "Direct solar radiation",
       "3,1,0,0,1,0,-999.0",
       {{"REAL,1,0.0,0.0,600.0", "Direct normal solar rad (W/m2):"}},
       {"Direct normal solar radiation in Watts/m2.", "If you want global horizontal use another.",
        "generic type."},
       "   time  | direct nor",
       "   of day| solar rad",
       "Direct normal solar radiation (W/m2):"},
      {"VERTSOL",
       "Vertical solar @ surf:",
       "Vertical solar radiation in W/m2",
       "2,1,0,0,1,0,999.9",
       {{"REAL,1,0.0,0.0,999.9", "Vertical solar rad (W/m2)"}},
       {"Global solar radiation data for surfaces in the", "facade. Values in Watts/m^2"},
       "   time  | vertical solar",
       "   of day| radiation",
       "Vertical solar radiation (0 to 999):"},
      {"CASUALT",
       "Casual sum of OccLtEq:",
       "Casual gains",
       "2,3,0,0,3,0,-999.0",
       {{"REAL,1,0.0,-10000.0,100000.0", "Sensible convec gain (W):"},
        {"REAL,2,0.0,-10000.0,100000.0", "Sensible radiant gain (W):"},
        {"REAL,3,0.0,0.0,100000.0", "Latent gain (W):"}},
       {"Casual gains are lumped together in the form of",
        "sensible conv W, sensible radiant W, and latent W."},
       "   time  |       sensible      | latent",
       "   of day| convective  radiant |",
       "Sensible convective, radiant, latent loads:"},
      {"CASUAL3T",
       "Casual separate OccLtEq",
       "Casual gains OccLtgEqp",
       "3,9,0,0,9,0,-999.0",
       {{"REAL,1,0.0,-10000.0,100000.0", "Occup convec gain (W):"},
        {"REAL,2,0.0,-10000.0,100000.0", "Occup radiant gain (W):"},
        {"REAL,3,0.0,0.0,100000.0", "Occup latent gain (W):"},
        {"REAL,1,0.0,-10000.0,100000.0", "Lights convec gain (W):"},
        {"REAL,2,0.0,-10000.0,100000.0", "Lights radiant gain (W):"},
        {"REAL,3,0.0,0.0,100000.0", "Lights latent gain (W):"},
        {"REAL,1,0.0,-10000.0,100000.0", "Equip convec gain (W):"},
        {"REAL,2,0.0,-10000.0,100000.0", "Equip radiant gain (W):"},
        {"REAL,3,0.0,0.0,100000.0", "Equip latent gain (W):"}},
       {"Casual gains are in the form of sensible conv W,",
        "sensible radiant W, laten W for occupants, lighting", "and small power separately."},
       " time  |     ocupant     |    lights       |   small power",
       " of day| conv radnt latnt| conv radnt latnt| conv radnt latnt",
       "Sensible convective, radiant, latent loads:"},
      {"ZIVENTT",
       "Zone infil & vent rate:",
       "Zone Vent:Infil",
       "4,3,3,0,3,3,-999.0",
       {{"INTG,1,0,0,1", "Units: 0 = ac/h and 1 = m^3/sec"},
        {"INTG,2,0,0,82", "Ventilation source 1st zone:"},
        {"INTG,3,0,0,82", "Ventilation source 2nd zone:"},
        {"REAL,4,0.0,0.0,10000.0", "Infiltration (m^3/sec):"},
        {"REAL,5,0.0,0.0,10000.0", "Ventilation 1st zone (m^3/sec):"},
        {"REAL,6,0.0,0.0,10000.0", "Ventilation 2nd zone (m^3/sec):"}},
       {"Zone infiltration and zone coupled ventilation in",
        "ac/h (in terms of the receiving zone volume) set", "units = 0 or m^3/sec set units = 1.",
        "Static index of 1st & 2nd associated zone."},
       "   time  | infiltration|     ventilation",
       "   of day| rate        | 1st src   2nd src",
       "Infiltration, ventilation (m^3/sec or ac/h):"},
      {"RAIRVLT",
       "Room air velocity (NA):",
       "Air velocity",
       "2,1,0,0,1,0,-999.0",
       {{"REAL,1,0.0,0.0,49.0", "Air velocity (m/s):"}},
       {"Air velocity in a zone in metres/sec.", "NOT YET IMPLEMENTED IN SIMULATOR"},
       "   time  | air velo-",
       "   of day| city m/s",
       "Zone air velocity (m/s):"},
      {"SETPTTT",
       "Control set point T:",
       "Set point temp",
       "2,1,0,0,1,0,-999.0",
       {{"REAL,1,0.0,-101.0,101.0", "Set point temperature (C) :"}},
       {"Set point temperature deg C. This type used for",
        "control purposes with a single target temperature."},
       "   time  | set point",
       "   of day| temperature",
       "Set point temperature (C):"},
      {"HTCLSETP",
       "Heat & Cool set points:",
       "Heating & Cooling setp. (degC)",
       "3,2,0,0,2,0,-999.9",
       {{"REAL,1,0.0,-300.0,300.0", "Heating set-points (degC):"},
        {"REAL,2,0.0,-300.0,300.0", "Cooling set-points (degC):"}},
       {"Assign Heating and cooling set-points in", "two columns (degC). Ideal control (BCL23)",
        "uses this information for its setpoints."},
       "   time  | Heating   |  Cooling",
       "   of day| set-point |  set-point",
       "Heating set-points:"},
      {"SKYTMPT",
       "Sky temp (degC):",
       "Sky temp (C)",
       "2,1,0,0,1,0,-999.0",
       {{"REAL,1,0.0,-49.0,49.0", "Sky temperature (C):"}},
       {"Sky temperature (C) (measured).", "WORK IN PROGRESS"},
       "   time  | sky temper-",
       "   of day| ature (C)",
       "Sky temperature (C):"},
      {"OBJROTT",
       "Object rotate:",
       "Obj rotation",
       "1,1,0,0,1,0,-999.0",
       {{"REAL,1,0.0,-360.0,360.0", "Object rotation (deg):"}},
       {"Object rotation (degrees from default orientation)."},
       "   time  | object",
       "   of day| rotation",
       "Obj rot:"},
      {"ACTIVITY",
       "Activity Type:",
       "Activity db (DOE/SBEM)",
       "2,5,11,0,5,11,-999.0",
       {{"REAL,1,0.0,0.0,100.0", "Occupant density (pers/m2):"},
        {"INTG,2,0,0,999", "Metabolic rate (W/pers):"},
        {"INTG,3,0,0,100", "Occup. Latent gain % (0-100):"},
        {"REAL,4,0.0,0.0,400.0", "Equipment (W/m2):"},
        {"INTG,5,0,0,100", "Equip. Latent gain % (0-100):"},
        {"INTG,6,0,0,999", "Number of luxes (lux):"},
        {"REAL,7,0.0,0.0,400.0", "Display Lighting (W/m2):"},
        {"REAL,8,0.0,0.0,400.0", "Dom. Hot Water (l/d/m2):"},
        {"REAL,9,0.0,0.0,400.0", "Outdoor air (l/s/pers.):"},
        {"INTG,10,0,0,100", "Min Humidity levels (%):"},
        {"INTG,11,0,0,100", "Max Humidity levels (%):"},
        {"REAL,12,0.0,0.0,1.0", "Occupant fraction:"},
        {"REAL,13,0.0,0.0,1.0", "Lights fraction:"},
        {"REAL,14,0.0,0.0,1.0", "Equipment fraction:"},
        {"REAL,15,0.0,-101.0,101.0", "Heating setpoint (C):"},
        {"REAL,16,0.0,-101.0,101.0", "Cooling setpoint (C):"}},
       {"Data based on activity profiles", "(e.g. for UK NCM compliance)"},
       " time  | ocupant | lights| equipm.| Heati.|Cooli.",
       " of day| fraction| fract.| fract. | Setp. | Setp.",
       "activities database:"},
      {"BIDIRSET",
       "Optical bi-direc set:",
       "Bidirectional data set index",
       "2,1,0,0,1,0,40",
       {{"INTG,1,0,0,100", "Bidirectional data set:"}},
       {"The index of this entity will specify the set",
        "of bidirectional data used by the solar calculation."},
       "   time  | bidirectional",
       "   of day| dataset",
       "Bidirectional set (1 to 40):"},
      {"BAMSNSET",
       "BAM wireless sensor:",
       "BAM wireless sensor",
       "2,5,1,0,5,0,-999",
       {{"INTG,1,0,0,900", "Sensor ID: (0-900)"},
        {"REAL,2,0.0,-100.0,100.0", "Temp (degC):"},
        {"REAL,3,0.0,0.0,20000.0", "Light (lux):"},
        {"REAL,4,0.0,0.0,100.0", "RH (%):"},
        {"REAL,5,0.0,0.0,1000.0", "Movement (-):"},
        {"REAL,5,0.0,0.0,1000.0", "Audio (-):"}},
       {"A BAM wireless sensor records temperature, light, RH", "movement, audio level."},
       "   time  | temp | light |relative| PIR   |audio",
       "   of day| degC | lux   |humidity| value |level",
       "Temp (degC)  Light (lux)  RH%  PIR(-) Audio(-):"},
      {"DBTZNOBS",
       "Zone db T (observed):",
       "Observed zone DB temp",
       "2,1,0,0,1,0,-999.0",
       {{"REAL,1,0.0,-49.0,49.0", "Obs Zn DB temperature (C):"}},
       {"Zone dry bulb temperature (C) as observed, for", "display beside the predictions."},
       "   time  | obs zone db",
       "   of day| temperature",
       "Obs Zn DB temperature:"},
      {"SURTOBS",
       "Surface T (observed):",
       "Observed surface temp",
       "2,1,0,0,1,0,-999.0",
       {{"REAL,1,0.0,-49.0,49.0", "Obs surf temperature (C):"}},
       {"Zone surface temperature (C) as observed, for", "display beside the predictions."},
       "   time  | obs surface",
       "   of day| temperature",
       "Obs Surf temperature:"},
      {"NODPRESS",
       "Flow node press Pa:",
       "Measured flow node pressure Pa",
       "2,1,0,0,1,0,-999.0",
       {{"REAL,1,0.0,-50.0,50.0", "Measured node press(Pa):"}},
       {"Fluid flow network node pressure (Pa)", "measured data"},
       "   time  | measured node",
       "   of day| pressure",
       "Meas Node Pressure:"},
      {"ZNRHOBS",
       "Zone RH (observed):",
       "Observed zone RH (%)",
       "2,1,0,0,1,0,-999.0",
       {{"REAL,1,50.0,0.0,100.0", "Obs zone RH (%):"}},
       {"Zone relative humidity (%) as observed, for", "display beside the predictions."},
       "   time  | obs relative",
       "   of day| humidity (%)",
       "Obs relative humidity (%):"},
      {"PERCTRL",
       "Pervasive ctrl:",
       "State of control parameters 0/1",
       "2,5,0,0,5,0,-999.0",
       {{"REAL,1,0.0,0.0,1.0", "State of sensor 1  (0/1):"},
        {"REAL,2,0.0,0.0,1.0", "State of sensor 2  (0/1):"},
        {"REAL,3,0.0,0.0,1.0", "State of sensor 3  (0/1):"},
        {"REAL,4,0.0,0.0,1.0", "State of sensor 4  (0/1):"},
        {"REAL,5,0.0,0.0,1.0", "State of sensor 5  (0/1):"}},
       {"State of control parameters", "(on/off)"},
       "   time  |sensor|sensor|sensor|sensor|sensor|",
       "   of day|  1   |  2   |  3   |  4   |  5   |",
       "Pervasive controller"},
      {"CTRLCAP",
       "Plant capacity:",
       "Grid charging schedule",
       "2,3,4,0,3,0,-999.0",
       {{"REAL,1,0.0,0.0,5000.0", "Maximum charge input (Watts)"},
        {"REAL,2,0.0,0.0,10.0", "Number of cores"},
        {"REAL,3,0.0,0.0,50.0", "Dead band on upper set point"},
        {"REAL,4,0.0,0.0,50.0", "Dead band on lower set point"},
        {"REAL,5,0.0,0.0,5000.0", "Grid charge input (watts)"},
        {"REAL,6,0.0,0.0,800.0", "Upper temperature set point"},
        {"REAL,7,0.0,0.0,100.0", "Lower temperature set point"}},
       {"Electric power input to", "storage heater zone"},
       "   time  |sched-|Upper |Lower",
       "   of day|ule   |set pt|set pt",
       "Grid charge schedule"},
      {"ELECPWR",
       "Real & reactive power:",
       "Real & reactive power (W)",
       "3,2,0,0,2,0,-999.9",
       {{"REAL,1,0.0,0.0,900000.0", "Real power (W):"},
        {"REAL,2,0.0,0.0,900000.0", "Reactive power (W):"}},
       {"Electrical equipment has both a real and reactive",
        "power value depending on its power factor. You can",
        "specify sources or demands via this item."},
       "   time  | Real power|Reactive pwr",
       "   of day| (W)       |  (W)",
       "Real:react power (W):"},
      {"CFCCTL",
       "On/off and slat angle:",
       "On/off state & slat angle (-, deg)",
       "3,2,0,0,2,0,-999.9",
       {{"INTG,1,0,0,1", "On/off state (-)"}, {"REAL,2,0.0,-90.0,90.0", "Slat angle (deg):"}},
       {"Assign on/off state and slat angle in", "two columns (-, deg). TDF control (CFCctl?\?)",
        "uses this information for its setpoints."},
       "   time  | On/off  |  Slat",
       "   of day| state   |  angle",
       "On/off state (-) & slat angle (deg):"},
      {"RAININD",
       "Binary rain indicator:",
       "Binary rain indicator (0 or 1)",
       "2,1,0,0,0,1,-999.0",
       {{"INTG,1,0,0,1", "Indicator value (0 or 1):"}},
       {"This is currently not used in simulations, only to", "pass to external models via FMI."},
       "   time  | Rain     |",
       "   of day| indicator|",
       "Rain indicator (0 or 1):"},
      {"ZNHTOBS",
       "Zone heat (observed):",
       "Observed zone heat (%)",
       "2,1,0,0,1,0,-999.0",
       {{"REAL,1,50.0,0.0,100.0", "Obs zone heat (W):"}},
       {"Zone heating as observed, for display beside", "the predictions."},
       "   time  | obs heating",
       "   of day| (W)",
       "Obs zone heating (W):"},
      {"ZNCLOBS",
       "Zone cool (observed):",
       "Observed zone cool (%)",
       "2,1,0,0,1,0,-999.0",
       {{"REAL,1,50.0,0.0,100.0", "Obs zone cool (W):"}},
       {"Zone cooling as observed, for display beside", "the predictions."},
       "   time  | obs coolinging",
       "   of day| (W)",
       "Obs zone cooling (W):"},
      {"GRNDRFL",
       "Ground reflectance:",
       "Ground reflectance (0 to 1)",
       "2,1,0,0,1,0,-999.0",
       {{"REAL,1,0.2,0.,1.0", "Ground reflectance (-):"}},
       {"Ground reflectance (0 to 1)", "(measured)."},
       "   time  | ground     |",
       "   of day| reflectance|",
       "Ground reflectance (-):"},
      {"SUPPLWT",
       "Supply water temperat:",
       "Supply temperature (C)",
       "2,1,0,0,1,0,-999.0",
       {{"REAL,1,35,-300.0,300.0", "Supply temperature (C):"}},
       {"Measured supply water", "temperature (degC)"},
       "   time  | supply     |",
       "   of day| temperature|",
       "Supply temperature (C):"},
      {"PUMPVFR",
       "Pump volume flow rate:",
       "Pump flow rate (l/h)",
       "2,1,0,0,1,0,-999.0",
       {{"REAL,1,0.0036,0.0036,800.0", "Water flow rate (l/h):"}},
       {"Measured volume flow", "rate (l/h)"},
       "   time  | water flow |",
       "   of day| rate l/h   |",
       "Water flow rate (l/h):"},
      {"PRCSIG",
       "Price signal:",
       "Price signal",
       "2,1,0,0,1,0,-999.0",
       {{"REAL,1,1.0,-999.9,999.9", "Price signal (-):"}},
       {"Price signal for", "smart control"},
       "   time  | price      |",
       "   of day| signal     |",
       "Price signal (-):"},
      {"SKYLUXT",
       "",
       "Sky lux",
       "2,1,0,0,1,0,-999.0",
       {{"REAL,1,0.0,0.0,25000.0", "Sky lux level:"}},
       {"Sky lux (measured).", "NOT YET IMPLEMENTED IN SIMULATOR"},
       "   time  | sky lux",
       "   of day|",
       "Sky lux:"},
  };
  return t;
}

// The order in which a key is compared with the types.
constexpr std::array<std::string_view, 36> kLookupOrder = {
    "ALLCLMT", "DBTEXTT", "WINDVLT",  "WINDDRT",  "RELHUMT",  "DIFHSLT",  "GLOHSLT",  "DIRSOLT",
    "VERTSOL", "CASUALT", "CASUAL3T", "RAIRVLT",  "ZIVENTT",  "SETPTTT",  "CFCCTL",   "HTCLSETP",
    "SKYTMPT", "SKYLUXT", "OBJROTT",  "ACTIVITY", "BIDIRSET", "BAMSNSET", "DBTZNOBS", "SURTOBS",
    "ZNRHOBS", "ZNHTOBS", "ZNCLOBS",  "NODPRESS", "PERCTRL",  "CTRLCAP",  "ELECPWR",  "RAININD",
    "GRNDRFL", "SUPPLWT", "PUMPVFR",  "PRCSIG"};

// Returns the entry whose key begins the given key, or null when none does. None of the present
// names is a prefix of another (CASUALT and CASUAL3T part at the seventh character), so the order
// of kLookupOrder does not affect the result; a new name that extends an existing one would have
// to stand before it.
const TypeDefinition* find_type(std::string_view key) {
  // Padding with blanks makes a short key differ from a longer name instead of matching it in
  // part.
  const std::string padded = pad(key, kTemporalTypeWidth);
  for (std::string_view name : kLookupOrder) {
    // Only the length of the name is compared, so characters after it are ignored: "DBTEXTT2"
    // still finds DBTEXTT.
    if (padded.compare(0, name.size(), name) != 0) continue;
    // Goes from the name to its entry by exact comparison, since the two lists are ordered
    // differently. If the name has no entry here, the outer loop carries on with the next name.
    for (const TypeDefinition& t : types()) {
      if (t.key == name) return &t;
    }
  }
  return nullptr;
}

// Rewrites the menu list from the table. The table is constant, so repeated calls give the same
// result, and TDFITEMDEF can call this each time without disturbing anyone who holds a menu
// number.
void fill_catalogue() {
  TemporalTypeCatalogueType& c = TemporalTypeCatalogue;
  int n = 0;
  for (const TypeDefinition& t : types()) {
    if (t.menu.empty()) continue;
    // Counted up only for types that are offered and before the entry is stored, so the list
    // starts at slot 1 and has no gaps. The final n is therefore both the last slot used and the
    // count.
    ++n;
    c.key[n] = std::string(t.key);
    c.menu_label[n] = std::string(t.menu);
  }
  c.count = n;
}

// Copies one entry into the shared definition store, turning the zero-based vectors into slots
// that start at 1. Slots beyond the type's own fields or help lines are not cleared, so readers
// have to keep within the type's counts.
void store_definition(const TypeDefinition& t) {
  TemporalTypeDefinitionType& d = TemporalTypeDefinition;
  for (int j = 1; j <= static_cast<int>(t.fields.size()); ++j) {
    d.descriptor[j] = std::string(t.fields[static_cast<std::size_t>(j - 1)].descriptor);
    d.label[j] = std::string(t.fields[static_cast<std::size_t>(j - 1)].label);
  }
  d.heading = std::string(t.heading);
  for (int i = 1; i <= static_cast<int>(t.help.size()); ++i) {
    d.text[i] = std::string(t.help[static_cast<std::size_t>(i - 1)]);
  }
  // Slots 6, 7 and 8 are fixed whatever the number of help lines, so the two heading lines and the
  // summary can be fetched without knowing how much help the type has.
  d.text[6] = std::string(t.columns_1);
  d.text[7] = std::string(t.columns_2);
  d.text[8] = std::string(t.summary);
  // Kept as unparsed text; define_item takes it apart afterwards, so this has to be stored before
  // that call.
  d.counts = std::string(t.counts);
}

// The counts, kinds and columns of the definition for item `item`.
void define_item(int item, int& status) {
  // Works from TemporalTypeDefinition and not from the table, so it serves equally for a
  // definition that was already in the store when TDFITEMDEF was called. The caller must have
  // checked that item lies in 1 to kMaxTemporalItems. status is only ever raised to 1 here, not
  // cleared, so an earlier failure survives.
  TemporalItemDefinitionsType& items = TemporalItemDefinitions;
  const TemporalTypeDefinitionType& d = TemporalTypeDefinition;
  // Shared by the reads of d.counts, each of which continues where the previous one stopped. The
  // reads below must therefore keep the order of the string; leaving one out would shift every
  // later count.
  int pos = 0;
  const auto count = [&](int& value, int maximum, std::string_view description) {
    int st = 0;
    EGETWI(d.counts, pos, value, 0, maximum, "F", description, st);
    if (st != 0) status = 1;
  };
  int help = 0;
  // The number of help lines is read only to move pos past it and to check its range; the value
  // itself is not stored.
  count(help, kTemporalHelpLines, "nb help");
  int ntbits = 0;
  int st = 0;
  // Read outside the count helper because its lower limit is 1 and not 0: a type must have at
  // least one value per time step.
  EGETWI(d.counts, pos, ntbits, 1, kMaxTemporalFields, "F", "total timestep fields", st);
  if (st != 0) status = 1;
  count(items.ntstat[item], kMaxTemporalFields, "nb of static data fields");
  items.ntbits[item] = ntbits;
  count(items.text_fields[item], kMaxTemporalIntFields, "nb text fields");
  count(items.real_fields[item], kMaxTemporalRealFields, "nb real data fields");
  count(items.integer_fields[item], kMaxTemporalIntFields, "nb integer data fields");
  // Each of the two counts may reach kMaxTemporalFields alone, so their sum can exceed it. The
  // limit keeps j within the field slots. ZIVENTT gives 3 + 3 = 6 passes.
  const int fields = std::min(items.ntstat[item] + items.ntbits[item], kMaxTemporalFields);
  for (int j = 1; j <= fields; ++j) {
    // Starts afresh for each field, as every descriptor is a string of its own.
    int p = 0;
    std::string kind;
    int wst = 0;
    // The result in wst is not examined; the word itself decides, and one that is none of the
    // three kinds ends up in the last branch.
    EGETW(d.descriptor[j], p, kind, 20, "-", "REAL or TEXT", wst);
    int cst = 0;
    if (kind == "REAL") {
      // The column just after the kind goes into ia, limited by the number of real columns. Field
      // 4 of ACTIVITY, "REAL,4,0.0,0.0,400.0", becomes a real with ia = 4.
      items.field_kind(item, j) = kTemporalReal;
      EGETWI(d.descriptor[j], p, items.ia(item, j), 1, kMaxTemporalRealFields, "F", "array ind",
             cst);
    } else if (kind == "INTG") {
      // As for a real, but checked against the number of integer columns: the first field of
      // ZIVENTT, "INTG,1,0,0,1", becomes an integer with ia = 1.
      items.field_kind(item, j) = kTemporalInteger;
      EGETWI(d.descriptor[j], p, items.ia(item, j), 1, kMaxTemporalIntFields, "F", "array", cst);
    } else if (kind == "TEXT") {
      // A text descriptor has one more word, the number of alternatives, ahead of the column, so
      // the two reads cannot be swapped. No type in the table has a text field; this branch is for
      // a definition that was in the store beforehand.
      items.field_kind(item, j) = kTemporalText;
      int ast = 0;
      EGETWI(d.descriptor[j], p, TemporalTypeDefinition.alternatives_count[j], 1, kMaxTemporalItems,
             "F", "alts", ast);
      EGETWI(d.descriptor[j], p, items.ia(item, j), 1, kMaxTemporalIntFields, "F", "array ind",
             cst);
      // Both reads are judged together, and the loop then moves on to the next field even after a
      // failure, whereas a bad column of a real or integer field ends it.
      if (ast != 0 || cst != 0) status = 1;
      continue;
    } else {
      // Leaves the kind and column of this field in the item as they were and does not raise
      // status.
      continue;
    }
    if (cst != 0) {
      status = 1;
      // Fields after the bad one are not visited, so when status is 1 the item may be only partly
      // defined and should not be relied on.
      break;
    }
  }
}

}  // namespace

// found is read as well as written. With 0 on entry, an unknown key is an error; with another
// value, an unknown key means that the definition already in the store is to be used for the item.
// Neither found nor status is cleared here, so callers must set both before the call.
void TDFITEMDEF(std::string_view key, int item, int& found, int& status) {
  fill_catalogue();
  // The blank after ALL matters: it keeps the real type ALLCLMT from being taken for the request
  // for the menu list. This exit leaves found, status and the definition store untouched.
  if (pad(key, kTemporalTypeWidth).compare(0, 4, "ALL ") == 0) return;
  if (const TypeDefinition* t = find_type(key)) {
    // Has to come before define_item, which reads the counts and descriptors back from the store.
    store_definition(*t);
    found = 1;
  } else if (found == 0) {
    status = 1;
    return;
  }
  // Checked after the lookup, so a call with item 0 and a known key still loads the definition and
  // sets found to 1, but returns status 1.
  if (item < 1 || item > kMaxTemporalItems) {
    status = 1;  // no item to take the counts
    return;
  }
  define_item(item, status);
}

// Offers the menu list and returns the choice in picked, or 0 when nothing was chosen. Unlike
// TDFITEMDEF it clears status itself.
void TDFTYPEPICK(int& picked, int& status) {
  int help_lines = 0;
  gethelptext("item", "scan_temporal_items", help_lines);
  status = 0;
  int found = 0;
  int st = 0;
  // Fills the menu list before its count is used below. found and st are there only to satisfy the
  // call, since the "ALL" path does not change them.
  TDFITEMDEF("ALL", 0, found, st);
  const TemporalTypeCatalogueType& c = TemporalTypeCatalogue;
  std::vector<std::string> lines;
  for (int i = 1; i <= c.count; ++i) {
    // The label is brought to 24 columns so that the keys line up under each other, and the whole
    // line to 36, the same width that is passed to EPICKS.
    lines.push_back(pad(pad(c.menu_label[i], 24) + " " + pad(c.key[i], kTemporalTypeWidth), 36));
  }
  // Goes in as 1 and is tested after the call, so it has to be set again before any further use.
  int picks = 1;
  // One slot per menu line, all zero at the start; only the first is read afterwards.
  std::vector<int> chosen(static_cast<std::size_t>(c.count), 0);
  EPICKS(picks, chosen, "Description       TAG", " ", 36, c.count, lines,
         "Available temporal types", status, help_lines);
  // The test on picks comes first so that a cancelled or empty selection gives 0 and not whatever
  // chosen holds.
  picked = picks >= 1 ? chosen[0] : 0;
}

// Splits the alternatives line at index into up to six words, word i going to choices[i - 1].
// fill_catalogue does not set the alternatives, so they must be loaded before this is called.
void TDFALTSPLIT(int index, std::array<std::string, 6>& choices, int& status) {
  status = 0;
  // Done before the index check, so the caller gets empty strings and no leftovers from an earlier
  // call, both on a bad index and for the places that have no word.
  for (std::string& c : choices) c.clear();
  // Slots are numbered from 1, so 0 is refused as well as anything above kTemporalAlternatives.
  if (index < 1 || index > kTemporalAlternatives) {
    status = 1;
    return;
  }
  const std::string& text = TemporalTypeCatalogue.alternatives[index];
  const int words = NWORDS(text);
  static constexpr std::array<std::string_view, 6> kNames = {"1st alt", "2nd alt", "3rd alt",
                                                             "4th alt", "5th alt", "6th alt"};
  int pos = 0;
  for (int i = 1; i <= 6; ++i) {
    // The first five places need only enough words, but the sixth is filled only when there are
    // exactly six. With 3 words the loop stops at i = 4; with 7 words the first five are taken and
    // choices[5] stays empty.
    const bool take = i < 6 ? words >= i : words == 6;
    if (!take) break;
    // pos carries on from word to word, so the words have to be taken in sequence. The matching
    // entry of kNames tells EGETP which alternative is being read.
    EGETP(text, pos, choices[static_cast<std::size_t>(i - 1)], kTemporalValueTextWidth, "W",
          kNames[static_cast<std::size_t>(i - 1)], status);
  }
}

}  // namespace halv
