/*
 * Holds the fixed catalogue of report variables and hands each entry to the reporting library. A
 * constant table supplies the texts; REPLOADDEFINITIONS walks it in order, writes each row into a
 * fixed-width, blank-padded record, and passes that record to REPADDDEFINITION, which measures the
 * texts and calls rep_add_definition. The records live in one module-wide array that shares its
 * row numbering with the table, counted from one, and reportVariableRecord gives other code access
 * to it. Until a load has run, and again after the registered reset has cleared the array, the
 * records do not hold the catalogue texts.
 */
#include "reporting/definition_table.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "common/store_reset.h"
#include "reporting/rep_calls.h"

namespace halv {

namespace {

struct DefinitionRow {
  const char* path;
  // Mostly "units", but not in every row: rows 556 to 573 carry "*" here and rows 622 and 623
  // carry "?". Code that uses this field should therefore not assume a units entry.
  const char* metaName;
  // Free text as far as this code is concerned: it is copied and never parsed. The spelling varies
  // between rows, for example "(W)" in row 1, "W" in row 270 and an empty string in row 246, so a
  // consumer that compares units has to allow for the different forms.
  const char* metaValue;
  // May be an empty string, as in row 311, but must not be a null pointer, since the length is
  // found by scanning for the terminating NUL. An empty description becomes an all-blank record
  // field and is registered with length 0.
  const char* description;
};

// Path ("*" takes a name at report time), meta name, meta value (the units)
// and description of every row, in registration order.
constexpr DefinitionRow kDefinitionRows[kReportDefinitionRows] = {
    /*   1 */ {"plant/SDHW_summary/pump_elec", "units", "(W)",
               "SDHW system: Electric consumption of the all pumps"},
    /*   2 */ {"building/*/zone_label/*", "units", "(-)", "Zone label"},
    /*   3 */
    {"building/*/*/heat_flux/radiation/shortwave", "units", "(W)",
     "Zone surface heat flux radiation shortwave"},
    /*   4 */
    {"building/*/*/heat_flux/radiation/shortwave/unit_area", "units", "(W/m2)",
     "Zone surface heat flux radiation shortwave unit area"},
    /*   5 */
    {"building/*/*/heat_flux/radiation/shortwavein", "units", "(W)",
     "Zone surface heat flux radiation shortwavein"},
    /*   6 */
    {"building/*/*/heat_flux/radiation/shortwavein/unit_area", "units", "(W/m2)",
     "Zone surface heat flux radiation shortwavein unit area"},
    /*   7 */
    {"building/*/*/heat_flux/above_grade/net", "units", "(W)",
     "Zone surface heat flux above grade net"},
    /*   8 */
    {"building/*/*/heat_flux/to_specified_BCs/net", "units", "(W)",
     "Zone surface heat flux to specified BCs net"},
    /*   9 */
    {"building/*/*/heat_flux/below_grade/net", "units", "(W)",
     "Zone surface heat flux below grade net"},
    /*  10 */
    {"building/*/*/heat_flux/CEN_partition/net", "units", "(W)",
     "Zone surface heat flux CEN partition net"},
    /*  11 */ {"building/*/air_point/temperature", "units", "(oC)", "Zone air-point temperature"},
    /*  12 */
    {"building/*/air_point/mean_rad_temp", "units", "(oC)", "Zone air point mean rad temp"},
    /*  13 */
    {"building/*/air_point/operative_temp", "units", "(oC)", "Zone air point operative temp"},
    /*  14 */
    {"building/*/air_point/radiant_gains", "units", "(W)", "Zone air point radiant gains"},
    /*  15 */
    {"building/*/air_point/convective_gains", "units", "(W)", "Zone air point convective gains"},
    /*  16 */ {"building/*/air_point/latent_gains", "units", "(W)", "Zone air point latent gains"},
    /*  17 */
    {"building/*/windows/position", "units", "(-)",
     "Window position as per BCL25 controller (0->1)"},
    /*  18 */ {"building/*/air_flow_model", "units", "(-)", "Zone air flow model"},
    /*  19 */
    {"building/*/air_point/relative_humidity", "units", "(%)", "Zone air point relative humidity"},
    /*  20 */ {"building/*/air_point/vappress", "units", "(Pa)", "Zone air point vappress"},
    /*  21 */ {"building/*/supplied_energy/net", "units", "(W)", "Zone supplied energy net"},
    /*  22 */
    {"building/*/supplied_energy/heating", "units", "(W)", "Zone supplied energy heating"},
    /*  23 */
    {"building/*/supplied_energy/cooling", "units", "(W)", "Zone supplied energy cooling"},
    /*  24 */ {"building/*/BCL29_free_cooling", "units", "(W)", "Zone BCL29 free cooling"},
    /*  25 */
    {"building/*/supplied_energy/net_Perm2", "units", "(W/m2)", "Zone supplied energy net Perm2"},
    /*  26 */
    {"building/*/supplied_energy/heating_Perm2", "units", "(W/m2)",
     "Zone supplied energy heating Perm2"},
    /*  27 */
    {"building/*/supplied_energy/cooling_Perm2", "units", "(W/m2)",
     "Zone supplied energy cooling Perm2"},
    /*  28 */
    {"building/*/thermal_loads/heating/total", "units", "(W)",
     "Total heating load ( heat loss trough envelope + ventilation and infiltration loads )"},
    /*  29 */
    {"building/*/thermal_loads/cooling/total", "units", "(W)", "Zone thermal loads cooling total"},
    /*  30 */ {"building/*/thermal_loads/net_load", "units", "(W)", "Zone thermal loads net load"},
    /*  31 */
    {"building/*/thermal_loads/heating/total_Perm2", "units", "(W/m2)",
     "Zone thermal loads heating total Perm2"},
    /*  32 */
    {"building/*/thermal_loads/cooling/total_Perm2", "units", "(W/m2)",
     "Zone thermal loads cooling total Perm2"},
    /*  33 */
    {"building/*/thermal_loads/net_load_Perm2", "units", "(W/m2)",
     "Zone thermal loads net load Perm2"},
    /*  34 */
    {"building/*/envelope/windows/heat_loss", "units", "(W)", "Zone envelope windows heat loss"},
    /*  35 */
    {"building/*/envelope/walls/heat_loss", "units", "(W)", "Zone envelope walls heat loss"},
    /*  36 */
    {"building/*/envelope/floors/heat_loss", "units", "(W)", "Zone envelope floors heat loss"},
    /*  37 */
    {"building/*/envelope/ceilings/heat_loss", "units", "(W)", "Zone envelope ceilings heat loss"},
    /*  38 */
    {"building/*/envelope/foundation/heat_loss", "units", "(W)",
     "Zone envelope foundation heat loss"},
    /*  39 */
    {"building/*/envelope/infiltration/air_changes_per_hour", "units", "(ACH)",
     "Zone envelope infiltration air changes per hour"},
    /*  40 */
    {"building/*/envelope/infiltration/heat_gain", "units", "(W)",
     "Zone envelope infiltration heat gain"},
    /*  41 */
    {"building/*/envelope/infiltration/heat_loss", "units", "(W)",
     "Zone envelope infiltration heat loss"},
    /*  42 */
    {"building/*/envelope/infiltration/load", "units", "(W)", "Zone envelope infiltration load"},
    /*  43 */
    {"building/*/envelope/infiltration/net_flux", "units", "(W)",
     "Zone envelope infiltration net flux"},
    /*  44 */
    {"building/*/envelope/infiltration/balance/air", "units", "(kg/s?)", "Air movement into zone"},
    /*  45 */
    {"building/*/envelope/infiltration/balance/air_exchange", "units", "(ACH)",
     "Zone envelope infiltration balance air exchange"},
    /*  46 */
    {"building/*/envelope/all_components/heat_loss", "units", "(W)",
     "Zone envelope all components heat loss"},
    /*  47 */
    {"building/*/envelope/windows/heat_gain", "units", "(W)", "Zone envelope windows heat gain"},
    /*  48 */
    {"building/*/envelope/walls/heat_gain", "units", "(W)", "Zone envelope walls heat gain"},
    /*  49 */
    {"building/*/envelope/floors/heat_gain", "units", "(W)", "Zone envelope floors heat gain"},
    /*  50 */
    {"building/*/envelope/ceilings/heat_gain", "units", "(W)", "Zone envelope ceilings heat gain"},
    /*  51 */
    {"building/*/envelope/foundation/heat_gain", "units", "(W)",
     "Zone envelope foundation heat gain"},
    /*  52 */
    {"building/*/envelope/all_components/heat_gain", "units", "(W)",
     "Zone envelope all components heat gain"},
    /*  53 */
    {"building/*/envelope/windows/net_flux", "units", "(W)", "Zone envelope windows net flux"},
    /*  54 */
    {"building/*/envelope/walls/net_flux", "units", "(W)", "Zone envelope walls net flux"},
    /*  55 */
    {"building/*/envelope/floors/net_flux", "units", "(W)", "Zone envelope floors net flux"},
    /*  56 */
    {"building/*/envelope/ceilings/net_flux", "units", "(W)", "Zone envelope ceilings net flux"},
    /*  57 */
    {"building/*/envelope/foundation/net_flux", "units", "(W)",
     "Zone envelope foundation net flux"},
    /*  58 */
    {"building/*/envelope/all_components/net_flux", "units", "(W)",
     "Zone envelope all components net flux"},
    /*  59 */ {"building/*/insolation/total", "units", "(W)", "Zone insolation total"},
    /*  60 */ {"building/*/insolation/useful", "units", "(W)", "Zone insolation useful"},
    /*  61 */ {"building/*/insolation/adverse", "units", "(W)", "Zone insolation adverse"},
    /*  62 */ {"building/*/internal_gains/total", "units", "(W)", "Zone internal gains total"},
    /*  63 */ {"building/*/internal_gains/useful", "units", "(W)", "Zone internal gains useful"},
    /*  64 */ {"building/*/internal_gains/adverse", "units", "(W)", "Zone internal gains adverse"},
    /*  65 */ {"building/*/lighting_power", "units", "(W)", "Zone lighting power"},
    /*  66 */ {"building/*/equipment_power", "units", "(W)", "Zone equipment power"},
    /*  67 */
    {"building/all_zones/supplied_energy/heating", "units", "(W)",
     "Total amount of heat supplied to the building (all zones)."},
    /*  68 */
    {"building/all_zones/supplied_energy/cooling", "units", "(W)",
     "All zones: supplied energy cooling"},
    /*  69 */ {"building/all_zones/free_cooling", "units", "(W)", "All zones: free cooling"},
    /*  70 */ {"building/*/free_cooling_ctl_flag", "units", "(-)", "Zone free cooling ctl flag"},
    /*  71 */
    {"building/all_zones/supplied_energy/net_flux", "units", "(W)",
     "All zones: supplied energy net flux"},
    /*  72 */
    {"building/all_zones/insolation/total", "units", "(W)", "All zones: insolation total"},
    /*  73 */
    {"building/all_zones/insolation/useful", "units", "(W)", "All zones: insolation useful"},
    /*  74 */
    {"building/all_zones/insolation/adverse", "units", "(W)", "All zones: insolation adverse"},
    /*  75 */
    {"building/all_zones/envelope/windows/heat_loss", "units", "(W)",
     "All zones: envelope windows heat loss"},
    /*  76 */
    {"building/all_zones/envelope/walls/heat_loss", "units", "(W)",
     "All zones: envelope walls heat loss"},
    /*  77 */
    {"building/all_zones/envelope/floors/heat_loss", "units", "(W)",
     "All zones: envelope floors heat loss"},
    /*  78 */
    {"building/all_zones/envelope/ceilings/heat_loss", "units", "(W)",
     "All zones: envelope ceilings heat loss"},
    /*  79 */
    {"building/all_zones/envelope/foundation/heat_loss", "units", "(W)",
     "All zones: envelope foundation heat loss"},
    /*  80 */
    {"building/all_zones/envelope/infiltration/heat_loss", "units", "(W)",
     "All zones: envelope infiltration heat loss"},
    /*  81 */
    {"building/all_zones/envelope/all_components/heat_loss", "units", "(W)",
     "All zones: envelope all components heat loss"},
    /*  82 */
    {"building/all_zones/envelope/windows/heat_gain", "units", "(W)",
     "All zones: envelope windows heat gain"},
    /*  83 */
    {"building/all_zones/envelope/walls/heat_gain", "units", "(W)",
     "All zones: envelope walls heat gain"},
    /*  84 */
    {"building/all_zones/envelope/floors/heat_gain", "units", "(W)",
     "All zones: envelope floors heat gain"},
    /*  85 */
    {"building/all_zones/envelope/ceilings/heat_gain", "units", "(W)",
     "All zones: envelope ceilings heat gain"},
    /*  86 */
    {"building/all_zones/envelope/foundation/heat_gain", "units", "(W)",
     "All zones: envelope foundation heat gain"},
    /*  87 */
    {"building/all_zones/envelope/infiltration/heat_gain", "units", "(W)",
     "All zones: envelope infiltration heat gain"},
    /*  88 */
    {"building/all_zones/envelope/windows/net_flux", "units", "(W)",
     "All zones: envelope windows net flux"},
    /*  89 */
    {"building/all_zones/envelope/walls/net_flux", "units", "(W)",
     "All zones: envelope walls net flux"},
    /*  90 */
    {"building/all_zones/envelope/floors/net_flux", "units", "(W)",
     "All zones: envelope floors net flux"},
    /*  91 */
    {"building/all_zones/envelope/ceilings/net_flux", "units", "(W)",
     "All zones: envelope ceilings net flux"},
    /*  92 */
    {"building/all_zones/envelope/foundation/net_flux", "units", "(W)",
     "All zones: envelope foundation net flux"},
    /*  93 */
    {"building/all_zones/envelope/infiltration/net_flux", "units", "(W)",
     "All zones: envelope infiltration net flux"},
    /*  94 */
    {"building/all_zones/envelope/all_components/net_flux", "units", "(W)",
     "All zones: envelope all components net flux"},
    /*  95 */
    {"building/all_zones/thermal_loads/heating/total", "units", "(W)",
     "All zones: thermal loads heating total"},
    /*  96 */
    {"building/all_zones/thermal_loads/cooling/total", "units", "(W)",
     "All zones: thermal loads cooling total"},
    /*  97 */
    {"building/all_zones/thermal_loads/net", "units", "(W)", "All zones: thermal loads net"},
    /*  98 */
    {"building/all_zones/internal_gains/total", "units", "(W)", "All zones: internal gains total"},
    /*  99 */
    {"building/all_zones/internal_gains/useful", "units", "(W)",
     "All zones: internal gains useful"},
    /* 100 */
    {"building/all_zones/internal_gains/adverse", "units", "(W)",
     "All zones: internal gains adverse"},
    /* 101 */
    {"building/all_zones/lighting_power/total", "units", "(W)", "All zones: lighting power total"},
    /* 102 */
    {"building/all_zones/equipment_power/total", "units", "(W)",
     "All zones: equipment power total"},
    /* 103 */
    {"building/all_zones/energy_balance/net", "units", "(W)", "All zones: energy balance net"},
    /* 104 */ {"building/*/*/temperature", "units", "(oC)", "Temperature on zone inside face"},
    /* 105 */
    {"building/*/*/ext_surf_temperature", "units", "(oC)", "Zone surface ext surf temperature"},
    /* 106 */
    {"building/*/*/plant_containment_flux", "units", "(W)", "Zone surface plant containment flux"},
    /* 107 */ {"building/*/*/HCi", "units", "(W/(m2 K))", "Zone surface HCi"},
    /* 108 */ {"building/*/*/HCe", "units", "(W/(m2 K))", "Zone surface HCe"},
    /* 109 */ {"building/*/*/PRT", "units", "(oC)", "Zone surface PRT"},
    /* 110 */ {"building/*/*/HRi", "units", "(W/(m2 K))", "Zone surface HRi"},
    /* 111 */ {"building/*/*/AmbRT", "units", "(oC)", "Zone surface AmbRT"},
    /* 112 */
    {"building/*/*/node_*/temperature", "units", "(oC)",
     "Temperature at node within multilayer construction"},
    /* 113 */ {"building/*/*/area", "units", "(m2)", "Surface area"},
    /* 114 */ {"construction/*/totalarea", "units", "(m2)", "MLC total area in model"},
    /* 115 */ {"building/*/*/*/material", "units", "(-)", "Surface layer material name"},
    /* 116 */ {"building/*/*/*/density", "units", "(kg/m3)", "Zone surface layer density"},
    /* 117 */ {"building/*/*/*/thickness", "units", "(m)", "Zone surface layer thickness"},
    /* 118 */
    {"climate/solar/diffuse_horizontal_radiation", "units", "(W/m2)",
     "Climate solar diffuse horizontal radiation"},
    /* 119 */
    {"climate/solar/direct_normal_radiation", "units", "(W/m2)",
     "Climate solar direct normal radiation"},
    /* 120 */ {"climate/dry_bulb_temperature", "units", "(oC)", "Climate dry-bulb temperature"},
    /* 121 */ {"climate/relative_humidity", "units", "(%)", "Climate relative humidity"},
    /* 122 */ {"climate/vappress", "units", "(Pa)", "Climate vappress"},
    /* 123 */ {"climate/wind/velocity", "units", "(m/s)", "Climate wind velocity"},
    /* 124 */ {"climate/wind/direction", "units", "(degrees)", "Climate wind direction"},
    /* 125 */ {"climate/cloud_cover", "units", "(fraction)", "Climate cloud cover"},
    /* 126 */ {"climate/sky_temperature", "units", "(oC)", "Climate sky temperature"},
    /* 127 */
    {"climate/sky_temperature_depression", "units", "(K)", "Climate sky temperature depression"},
    /* 128 */ {"climate/ambient_air_tsat", "units", "(oC)", "Climate ambient air tsat"},
    /* 129 */ {"climate/ambient_air_press", "units", "(Pa)", "Climate ambient air press"},
    /* 130 */ {"climate/ambient_air_density", "units", "(kg/m3)", "Climate ambient air density"},
    /* 131 */
    {"building/time/present", "units", "(hours)",
     "Time corresponding to current simulation time row"},
    /* 132 */ {"building/time/future", "units", "(hours)", "Building time future"},
    /* 133 */ {"building/hour/present", "units", "(hours)", "Building hour present"},
    /* 134 */ {"building/hour/future", "units", "(hours)", "Building hour future"},
    /* 135 */ {"building/day_number/present", "units", "(days)", "Building day number present"},
    /* 136 */ {"building/day_number/future", "units", "(day)", "Building day number future"},
    /* 137 */ {"building/year/present", "units", "(year)", "Building year present"},
    /* 138 */ {"building/year/future", "units", "(year)", "Building year future"},
    /* 139 */ {"building/day/present", "units", "(days)", "Building day present"},
    /* 140 */ {"building/month", "units", "(-)", "Building month"},
    /* 141 */ {"building/day/future", "units", "(day)", "Building day future"},
    /* 142 */ {"building/time_step", "units", "(-)", "Building time step"},
    /* 143 */ {"building/season", "units", "(-)", "Building season"},
    /* 144 */ {"plant/*/adat_*", "units", "(var.)", "Plant component addtional data"},
    /* 145 */ {"plant/*/node_*/temperature", "units", "(oC)", "Plant component node temperature"},
    /* 146 */ {"plant/*/node_*/*_flow", "units", "(kg/s)", "Plant component node flow"},
    /* 147 */
    {"plant/*/node_*/second_phase/moisture_flow", "units", "(kg/s)",
     "Plant component node second phase moisture flow"},
    /* 148 */
    {"plant/*/node_*/second_phase/hydrogen_flow", "units", "(kg/s)",
     "Plant component node second phase hydrogen flow"},
    /* 149 */
    {"plant/*/node_*/connection_*/temperature", "units", "(oC)",
     "Plant component node connection temperature"},
    /* 150 */
    {"plant/*/node_*/connection_*/water_flow", "units", "(kg/s)",
     "Plant component node connection water flow"},
    /* 151 */
    {"plant/*/node_*/connection_*/air_flow", "units", "(kg/s)",
     "Plant component node connection air flow"},
    /* 152 */
    {"plant/*/node_*/connection_*/moisture_flow", "units", "(kg/s)",
     "Plant component node connection moisture flow"},
    /* 153 */
    {"plant/*/node_*/connection_*/hydrogen_flow", "units", "(kg/s)",
     "Plant component node connection hydrogen flow"},
    /* 154 */
    {"electrical_net/loads/total_load", "units", "(W)", "Electrical network loads total load"},
    /* 155 */
    {"electrical_net/loads/HVAC_load", "units", "(W)", "Electrical network loads HVAC load"},
    /* 156 */
    {"electrical_net/loads/occupant_load", "units", "(W)",
     "Electrical network loads occupant load"},
    /* 157 */
    {"electrical_net/loads/external_load", "units", "(W)",
     "Electrical network loads external load"},
    /* 158 */
    {"electrical_net/generation/total_generation", "units", "(W)",
     "Electrical network generation total generation"},
    /* 159 */
    {"electrical_net/generation/onsite_generation", "units", "(W)",
     "Electrical network generation onsite generation"},
    /* 160 */
    {"electrical_net/generation/offsite_generation", "units", "(W)",
     "Electrical network generation offsite generation"},
    /* 161 */
    {"electrical_net/generation/offsite_coincident", "units", "(W)",
     "Electrical network generation offsite coincident"},
    /* 162 */ {"electrical_net/grid/import", "units", "(W)", "Electrical network grid import"},
    /* 163 */ {"electrical_net/grid/export", "units", "(W)", "Electrical network grid export"},
    /* 164 */
    {"electrical_net/grid/net_balance", "units", "(W)", "Electrical network grid net balance"},
    /* 165 */
    {"electrical_net/nodes/node_*/voltage/magnitude", "units", "(Volts)",
     "Electrical network node: V magnitude"},
    /* 166 */
    {"electrical_net/nodes/node_*/voltage/angle", "units", "(radians)",
     "Electrical network nodes node voltage angle"},
    /* 167 */
    {"electrical_net/nodes/node_*/load/real", "units", "(W)",
     "Electrical network nodes node load real"},
    /* 168 */
    {"electrical_net/nodes/node_*/load/reactive", "units", "(W)",
     "Electrical network nodes node load reactive"},
    /* 169 */
    {"electrical_net/nodes/node_*/generation/real", "units", "(W)",
     "Electrical network nodes node generation real"},
    /* 170 */
    {"electrical_net/nodes/node_*/generation/reactive", "units", "(W)",
     "Electrical network nodes node generation reactive"},
    /* 171 */
    {"electrical_net/nodes/node_*/transmission/real", "units", "(W)",
     "Electrical network nodes node transmission real"},
    /* 172 */
    {"electrical_net/nodes/node_*/transmission/reactive", "units", "(W)",
     "Electrical network nodes node transmission reactive"},
    /* 173 */
    {"electrical_net/hybrid_components/*/flux", "units", "(W)",
     "Electrical network hybrid component net electrical power"},
    /* 174 */
    {"electrical_net/power_only_components/*/flux", "units", "(W)",
     "Electrical network power only components flux"},
    /* 175 */ {"mfn/*/*/flowrate", "units", "(kg/s)", "mfn total node flow rate"},
    /* 176 */ {"mfn/*/*/volflowrate", "units", "(m3/h)", "mfn volflowrate"},
    /* 177 */ {"mfn/*/*/temp", "units", "(oC)", "mfn temp"},
    /* 178 */ {"mfn/*/*/totpress", "units", "(Pa)", "mfn totpress"},
    /* 179 */ {"mfn/*/*/density", "units", "(kg/m3)", "mfn density"},
    /* 180 */ {"mfn/*/*/Dp", "units", "(Pa)", "mfn connection pressure drop"},
    /* 181 */ {"mfn/*/*/flow", "units", "(kg/s)", "mfn flow"},
    /* 182 */ {"mfn/*/*/veloc", "units", "(m/s)", "mfn veloc"},
    /* 183 */ {"mfn/*/*/*", "units", "(kg/kg)", "mfn"},
    /* 184 */ {"mfn/*/*/onfrac", "units", "(-)", "mfn onfrac"},
    /* 185 */ {"mfn/*/*/TRM", "units", "(oC)", "mfn TRM"},
    /* 186 */
    {"total_fuel_use/*/all_end_uses/energy_content", "units", "(W)",
     "Total fuel use all end uses energy content"},
    /* 187 */
    {"total_fuel_use/electricity/all_end_uses/energy_content", "units", "(W)",
     "Energy content of all electricity used on site."},
    /* 188 */
    {"total_fuel_use/natural_gas/all_end_uses/energy_content", "units", "(W)",
     "Total fuel use natural gas all end uses energy content"},
    /* 189 */
    {"total_fuel_use/oil/all_end_uses/energy_content", "units", "(W)",
     "Total fuel use oil all end uses energy content"},
    /* 190 */
    {"total_fuel_use/propane/all_end_uses/energy_content", "units", "(W)",
     "Total fuel use propane all end uses energy content"},
    /* 191 */
    {"total_fuel_use/mixed_wood/all_end_uses/energy_content", "units", "(W)",
     "Total fuel use mixed wood all end uses energy content"},
    /* 192 */
    {"total_fuel_use/hard_wood/all_end_uses/energy_content", "units", "(W)",
     "Total fuel use hard wood all end uses energy content"},
    /* 193 */
    {"total_fuel_use/soft_wood/all_end_uses/energy_content", "units", "(W)",
     "Total fuel use soft wood all end uses energy content"},
    /* 194 */
    {"total_fuel_use/wood_pellets/all_end_uses/energy_content", "units", "(W)",
     "Total fuel use wood pellets all end uses energy content"},
    /* 195 */
    {"total_fuel_use/*/all_end_uses/quantity", "units", "*** Not defined",
     "Total amount of fuel used on site"},
    /* 196 */
    {"total_fuel_cost/*/all_end_uses/quantity", "units", "($/s)",
     "Total cost of ##Undefined## used on site"},
    /* 197 */
    {"total_fuel_use/electricity/all_end_uses/quantity", "units", "(kWh/s)",
     "Total fuel use electricity all end uses quantity"},
    /* 198 */
    {"total_fuel_cost/electricity/all_end_uses/quantity", "units", "($/s)",
     "Total fuel cost electricity all end uses quantity"},
    /* 199 */
    {"total_fuel_use/natural_gas/all_end_uses/quantity", "units", "(m3/s)",
     "Total fuel use natural gas all end uses quantity"},
    /* 200 */
    {"total_fuel_cost/natural_gas/all_end_uses/quantity", "units", "($/s)",
     "Total fuel cost natural gas all end uses quantity"},
    /* 201 */
    {"total_fuel_use/oil/all_end_uses/quantity", "units", "(l/s)",
     "Total fuel use oil all end uses quantity"},
    /* 202 */
    {"total_fuel_cost/oil/all_end_uses/quantity", "units", "($/s)",
     "Total fuel cost oil all end uses quantity"},
    /* 203 */
    {"total_fuel_use/propane/all_end_uses/quantity", "units", "(m3/s)",
     "Total fuel use propane all end uses quantity"},
    /* 204 */
    {"total_fuel_cost/propane/all_end_uses/quantity", "units", "($/s)",
     "Total fuel cost propane all end uses quantity"},
    /* 205 */
    {"total_fuel_use/mixed_wood/all_end_uses/quantity", "units", "(tonne/s)",
     "Total amount of mixed wood used on site."},
    /* 206 */
    {"total_fuel_cost/mixed_wood/all_end_uses/quantity", "units", "($/s)",
     "Total fuel cost mixed wood all end uses quantity"},
    /* 207 */
    {"total_fuel_use/hard_wood/all_end_uses/quantity", "units", "(tonne/s)",
     "Total fuel use hard wood all end uses quantity"},
    /* 208 */
    {"total_fuel_cost/hard_wood/all_end_uses/quantity", "units", "($/s)",
     "Total fuel cost hard wood all end uses quantity"},
    /* 209 */
    {"total_fuel_use/soft_wood/all_end_uses/quantity", "units", "(tonne/s)",
     "Total fuel use soft wood all end uses quantity"},
    /* 210 */
    {"total_fuel_cost/soft_wood/all_end_uses/quantity", "units", "($/s)",
     "Total fuel cost soft wood all end uses quantity"},
    /* 211 */
    {"total_fuel_use/wood_pellets/all_end_uses/quantity", "units", "(tonne/s)",
     "Total fuel use wood pellets all end uses quantity"},
    /* 212 */
    {"total_fuel_cost/wood_pellets/all_end_uses/quantity", "units", "($/s)",
     "Total fuel cost wood pellets all end uses quantity"},
    /* 213 */
    {"total_fuel_use/*/*/quantity", "units", "*** Type not def", "*** Description not defined ***"},
    /* 214 */
    {"total_fuel_cost/*/*/quantity", "units", "*** Type not def",
     "*** Description not defined ***"},
    /* 215 */
    {"total_fuel_use/test/*/*/energy_content", "units", "(W)",
     "Total fuel use test energy content"},
    /* 216 */
    {"total_fuel_use/electricity/*/quantity", "units", "(kWh/s)",
     "Total fuel use electricity quantity"},
    /* 217 */
    {"total_fuel_cost/electricity/*/quantity", "units", "($/s)",
     "Total fuel cost electricity quantity"},
    /* 218 */
    {"total_fuel_use/natural_gas/*/quantity", "units", "(m3/s)",
     "Total fuel use natural gas quantity"},
    /* 219 */
    {"total_fuel_cost/natural_gas/*/quantity", "units", "($/s)",
     "Total fuel cost natural gas quantity"},
    /* 220 */ {"total_fuel_use/oil/*/quantity", "units", "(l/s)", "Total fuel use oil quantity"},
    /* 221 */ {"total_fuel_cost/oil/*/quantity", "units", "($/s)", "Total fuel cost oil quantity"},
    /* 222 */
    {"total_fuel_use/propane/*/quantity", "units", "(m3/s)", "Total fuel use propane quantity"},
    /* 223 */
    {"total_fuel_cost/propane/*/quantity", "units", "($/s)", "Total fuel cost propane quantity"},
    /* 224 */
    {"total_fuel_use/mixed_wood/*/quantity", "units", "(tonne/s)",
     "Total fuel use mixed wood quantity"},
    /* 225 */
    {"total_fuel_cost/mixed_wood/*/quantity", "units", "($/s)",
     "Total fuel cost mixed wood quantity"},
    /* 226 */
    {"total_fuel_use/hard_wood/*/quantity", "units", "(tonne/s)",
     "Total fuel use hard wood quantity"},
    /* 227 */
    {"total_fuel_cost/hard_wood/*/quantity", "units", "($/s)",
     "Total fuel cost hard wood quantity"},
    /* 228 */
    {"total_fuel_use/soft_wood/*/quantity", "units", "(tonne/s)",
     "Total fuel use soft wood quantity"},
    /* 229 */
    {"total_fuel_cost/soft_wood/*/quantity", "units", "($/s)",
     "Total fuel cost soft wood quantity"},
    /* 230 */
    {"total_fuel_use/wood_pellets/*/quantity", "units", "(tonne/s)",
     "Total fuel use wood pellets quantity"},
    /* 231 */
    {"total_fuel_cost/wood_pellets/*/quantity", "units", "($/s)",
     "Total fuel cost wood pellets quantity"},
    /* 232 */ {"building/ground_reflectivity", "units", "(-)", "Building ground reflectivity"},
    /* 233 */ {"climate/snow_depth", "units", "(cm)", "Climate snow depth"},
    /* 234 */ {"building/*/*/SolIncDir", "units", "(W/m2)", "Zone surface SolIncDir"},
    /* 235 */ {"building/*/*/SolIncDiff", "units", "(W/m2)", "Zone surface SolIncDiff"},
    /* 236 */ {"building/*/*/ExShad", "units", "(-)", "Zone surface ExShad"},
    /* 237 */ {"building/*/*/ExShadF", "units", "(-)", "Zone surface ExShadF"},
    /* 238 */ {"building/*/*/SolIncDirShad", "units", "(W/m2)", "Zone surface SolIncDirShad"},
    /* 239 */ {"building/*/*/SolIncDiffShad", "units", "(W/m2)", "Zone surface SolIncDiffShad"},
    /* 240 */ {"building/*/*/SolShadFrac", "units", "(m2)", "Zone surface SolShadFrac"},
    /* 241 */ {"CFC/*/*/azimuth", "units", "(deg)", "CFC azimuth"},
    /* 242 */ {"CFC/*/*/elevation", "units", "(deg)", "CFC elevation"},
    /* 243 */ {"CFC/*/*/CFCtranDir", "units", "(W/m2)", "CFC CFCtranDir"},
    /* 244 */ {"CFC/*/*/CFCtranDiff", "units", "(W/m2)", "CFC CFCtranDiff"},
    /* 245 */ {"CFC/*/*/CFCvertprofileangle", "units", "(deg)", "CFC CFCvertprofileangle"},
    /* 246 */ {"building/*/cfc_*/cfc_shade_ctl", "units", "", "state of shade control"},
    /* 247 */ {"building/*/cfc_*/cfc_shade_angle", "units", "degrees", "Zone cfc cfc shade angle"},
    /* 248 */ {"building/*/cfc_*/cfc_act_on_sp", "units", "", "Zone cfc cfc act on sp"},
    /* 249 */ {"building/*/cfc_*/cfc_U_ISO_*", "units", "W/(m2 K)", "Zone cfc cfc U ISO"},
    /* 250 */ {"building/*/cfc_*/cfc_U_Actual_*", "units", "W/(m2 K)", "Zone cfc cfc U Actual"},
    /* 251 */
    {"building/*/cfc_*/*/cfc_R_gap", "units", "(m2 K)/W", "CFC gap resistance (convective only!)"},
    /* 252 */
    {"plant/SDHW_summary/DHW_tank_fuel", "units", "(W)", "Plant SDHW summary DHW tank fuel"},
    /* 253 */
    {"plant/SDHW_summary/DHW_tank_elec", "units", "(W)", "Plant SDHW summary DHW tank elec"},
    /* 254 */
    {"plant/*/misc_data/water_temperature", "units", "(oC)", "Plant component water temperature"},
    /* 255 */
    {"plant/*/misc_data/connection_1/heat_injection", "units", "(W)",
     "Plant component connection 1 heat injection"},
    /* 256 */
    {"plant/*/misc_data/connection_2/heat_injection", "units", "(W)",
     "Plant component connection 2 heat injection"},
    /* 257 */
    {"plant/*/misc_data/domestic_hot_water/volumetric_draw", "units", "(m3/s)",
     "Plant component domestic hot water volumetric draw"},
    /* 258 */
    {"plant/*/misc_data/domestic_hot_water/make_up_temperature", "units", "(oC)",
     "Plant component domestic hot water make up temperature"},
    /* 259 */
    {"plant/*/misc_data/domestic_hot_water/thermal_load", "units", "(W)",
     "Plant component domestic hot water thermal load"},
    /* 260 */
    {"plant/*/misc_data/burner_heat_production", "units", "(W)",
     "Plant component burner heat production"},
    /* 261 */ {"plant/*/misc_data/fuel_flow", "units", "(kg/s)", "Plant component fuel flow"},
    /* 262 */
    {"plant/*/misc_data/fuel_flow_vol_STP", "units", "(slpm)", "Plant component fuel flow vol STP"},
    /* 263 */
    {"plant/*/misc_data/fuel_flow_LHV_value", "units", "(W)",
     "Plant component fuel flow LHV value"},
    /* 264 */ {"plant/*/misc_data/air_flow", "units", "(kg/s)", "Plant component air flow"},
    /* 265 */ {"plant/*/misc_data/exhaust_flow", "units", "(kg/s)", "Plant component exhaust flow"},
    /* 266 */ {"plant/*/misc_data/energy_input", "units", "(W)", "Plant component energy input"},
    /* 267 */
    {"plant/*/misc_data/heat_transfer_to_water", "units", "(W)",
     "Plant component heat transfer to water"},
    /* 268 */ {"plant/*/misc_data/jacket_losses", "units", "(W)", "Plant component jacket losses"},
    /* 269 */ {"plant/*/misc_data/heat_dump", "units", "(W)", "Plant component heat dump"},
    /* 270 */
    {"plant/*/misc_data/total_heat_transfer", "units", "W", "Plant component total heat transfer"},
    /* 271 */
    {"plant/*/misc_data/tank_jacket_heat_loss", "units", "W",
     "Plant component tank jacket heat loss"},
    /* 272 */
    {"plant/*/misc_data/tube_side_hi", "units", "W/m2-K", "Inside coil heat transfer coeff"},
    /* 273 */ {"plant/*/misc_data/tank_side_ho", "units", "W/m2-K", "Plant component tank side ho"},
    /* 274 */
    {"plant/*/misc_data/intank_coil_total_Uvalue", "units", "W/m2-K",
     "Plant component intank coil total Uvalue"},
    /* 275 */
    {"plant/*/misc_data/average_temperature", "units", "(C)",
     "Plant component average temperature"},
    /* 276 */
    {"plant/SDHW_summary/recovered_heat", "units", "(W)", "Plant SDHW summary recovered heat"},
    /* 277 */
    {"plant/SDHW_summary/available_solar_energy", "units", "(W)",
     "Plant SDHW summary available solar energy"},
    /* 278 */ {"building/*/mst_iterations", "units", "(-)", "Zone mst iterations"},
    /* 279 */
    {"building/*/*/*/mn_vappress", "units", "(Pa)",
     "Vapour pressure at mnode (for mould analysis)"},
    /* 280 */ {"building/*/*/*/mn_relhum", "units", "(%)", "Zone surface layer mn relhum"},
    /* 281 */
    {"building/*/*/*/mn_mst_store_cap", "units", "(kg/m2)", "Zone surface layer mn mst store cap"},
    /* 282 */
    {"building/*/*/*/mn_mst_cont_vol", "units", "(kg/m3)", "Zone surface layer mn mst cont vol"},
    /* 283 */
    {"building/*/*/*/mn_mst_cont_mass", "units", "(kg/kg)", "Zone surface layer mn mst cont mass"},
    /* 284 */ {"building/*/*/*/mn_temp", "units", "(C)", "Zone surface layer mn temp"},
    /* 285 */ {"plant/*/ctlvar_*/svctl", "units", "(-)", "Plant component control value"},
    /* 286 */ {"plant/*/misc_data/Q_added_heat", "units", "(W)", "Plant component Q added heat"},
    /* 287 */ {"plant/*/misc_data/energy_input", "units", "(W)", "Plant component energy input"},
    /* 288 */ {"plant/*/misc_data/Heat_Out", "units", "(W)", "Plant component Heat Out"},
    /* 289 */ {"plant/*/misc_data/COP", "units", "(-)", "Plant component COP"},
    /* 290 */ {"plant/*/misc_data/Tambient", "units", "(degC)", "Plant component Tambient"},
    /* 291 */ {"plant/*/misc_data/DeviceONOFF", "units", "(-)", "Plant component DeviceONOFF"},
    /* 292 */ {"plant/*/misc_data/CallForHeat", "units", "(-)", "Plant component CallForHeat"},
    /* 293 */ {"plant/*/misc_data/RelCompFreq", "units", "(-)", "Plant component RelCompFreq"},
    /* 294 */ {"plant/*/misc_data/AmbientHeatIn", "units", "(W)", "Plant component AmbientHeatIn"},
    /* 295 */ {"plant/*/misc_data/Return T SP", "units", "(degC)", "Plant component Return T SP"},
    /* 296 */ {"plant/*/misc_data/Real Power", "units", "(W)", "Plant component Real Power"},
    /* 297 */ {"plant/*/misc_data/Reac. Power", "units", "(VAr)", "Plant component Reac. Power"},
    /* 298 */ {"plant/*/misc_data/Appar. Power", "units", "(VA)", "Plant component Appar. Power"},
    /* 299 */
    {"plant/*/misc_data/desfrost_status", "units", "(-)", "Plant component desfrost status"},
    /* 300 */ {"plant/*/DHW_draw_stoch", "units", "(kg/s)", "Plant component DHW draw stoch"},
    /* 301 */
    {"plant/*/DHW_draw_stoch_type_*", "units", "(kg/s)", "Plant component DHW draw stoch type"},
    /* 302 */
    {"plant/*/misc_data/Q_extracted_heat", "units", "(W)", "Plant component Q extracted heat"},
    /* 303 */
    {"plant/*/heat_exchanger/effectiveness", "units", "(-)",
     "Plant component heat exchanger effectiveness"},
    /* 304 */
    {"plant/*/heat_exchanger/heat_transfer", "units", "(W)",
     "Plant component heat exchanger heat transfer"},
    /* 305 */
    {"plant/*/heat_exchanger/hot/flow_rate", "units", "(kg/s)",
     "Plant component heat exchanger hot flow rate"},
    /* 306 */
    {"plant/*/heat_exchanger/cold/flow_rate", "units", "(kg/s)",
     "Plant component heat exchanger cold flow rate"},
    /* 307 */
    {"plant/*/heat_exchanger/hot/temperature_in", "units", "(oC)",
     "Plant component heat exchanger hot temperature in"},
    /* 308 */
    {"plant/*/heat_exchanger/hot/temperature_out", "units", "(oC)",
     "Plant component heat exchanger hot temperature out"},
    /* 309 */
    {"plant/*/heat_exchanger/cold/temperature_in", "units", "(oC)",
     "Plant component heat exchanger cold temperature in"},
    /* 310 */
    {"plant/*/heat_exchanger/cold/temperature_out", "units", "(oC)",
     "Plant component heat exchanger cold temperature out"},
    /* 311 */ {"plant/*/misc_data/heat_transfer_to_air", "units", "(W)", ""},
    /* 312 */ {"plant/*/misc_data/air_humidity_ratio", "units", "(kg/kg)", ""},
    /* 313 */ {"plant/*/misc_data/heat_transfer_to_water", "units", "(W)", ""},
    /* 314 */ {"plant/*/misc_data/Q_electric_demand", "units", "(WattsToGJ)", ""},
    /* 315 */ {"plant/*/misc_data/Q_electric_net", "units", "(WattsToGJ)", ""},
    /* 316 */ {"plant/*/misc_data/Q_electric_parasitic", "units", "(WattsToGJ)", ""},
    /* 317 */ {"plant/*/misc_data/Q_thermal_net", "units", "(WattsToGJ)", ""},
    /* 318 */ {"plant/*/misc_data/Fuel_HHV", "units", "(WattsToGJ)", ""},
    /* 319 */ {"plant/*/misc_data/Electric_efficiency_FC", "units", "(%)", ""},
    /* 320 */ {"plant/*/misc_data/Electric_efficiency_BOP", "units", "(%)", ""},
    /* 321 */ {"plant/*/misc_data/Cogeneration_efficiency", "units", "(%)", ""},
    /* 322 */ {"plant/*/misc_data/fuel_flow/mass", "units", "(KgPerStoKg)", ""},
    /* 323 */ {"plant/*/misc_data/fuel_flow/volume", "units", "(slpm)", ""},
    /* 324 */ {"plant/*/misc_data/air_flow/mass", "units", "(KgPerStoKg)", ""},
    /* 325 */ {"plant/*/misc_data/air_flow/volume", "units", "(slpm)", ""},
    /* 326 */ {"plant/*/misc_data/air_flow/stoicheometry", "units", "(-)", ""},
    /* 327 */ {"plant/*/misc_data/water_flow/volume", "units", "(slpm)", ""},
    /* 328 */ {"plant/*/misc_data/exhaust_flow/mass", "units", "(KgPerStoKg)", ""},
    /* 329 */ {"plant/*/misc_data/exhaust_flow/volume", "units", "(slpm)", ""},
    /* 330 */ {"plant/*/misc_data/exhaust_flow/temperature", "units", "(oC)", ""},
    /* 331 */ {"plant/*/misc_data/heat_exchanger/exit_temperature", "units", "(oC)", ""},
    /* 332 */ {"plant/*/misc_data/heat_exchanger/UA_value", "units", "(Watts/oC)", ""},
    /* 333 */
    {"plant/*/misc_data/DHW_thermal_load", "units", "(W)", "Plant component DHW thermal load"},
    /* 334 */ {"debug/H2_PEMFC/H2/LHV", "units", "(J/kg)", "Debug H2 PEMFC H2 LHV"},
    /* 335 */
    {"plant/*/misc_data/average/efficiency/electric", "units", "(-)",
     "Plant component average efficiency electric"},
    /* 336 */
    {"plant/*/misc_data/average/efficiency/thermal", "units", "(-)",
     "Plant component average efficiency thermal"},
    /* 337 */
    {"plant/*/misc_data/average/efficiency/cogeneration", "units", "(-)",
     "Plant component average efficiency cogeneration"},
    /* 338 */
    {"plant/*/misc_data/hydrogen/supply/mass_flow_rate", "units", "(kg/s)",
     "Plant component hydrogen supply mass flow rate"},
    /* 339 */
    {"plant/*/misc_data/hydrogen/supply/LHV_flow_rate", "units", "(W)",
     "Plant component hydrogen supply LHV flow rate"},
    /* 340 */
    {"plant/*/misc_data/hydrogen/demand/mass_flow_rate", "units", "(kg/s)",
     "Plant component hydrogen demand mass flow rate"},
    /* 341 */
    {"plant/*/misc_data/hydrogen/demand/LHV_flow_rate", "units", "(W)",
     "Plant component hydrogen demand LHV flow rate"},
    /* 342 */ {"plant/*/misc_data/stack/voltage", "units", "(V)", "Plant component stack voltage"},
    /* 343 */
    {"plant/*/misc_data/stack/current", "units", "(amps)", "Plant component stack current"},
    /* 344 */
    {"plant/*/misc_data/average/power/AC", "units", "(W)", "Plant component average power AC"},
    /* 345 */
    {"plant/*/misc_data/average/power/DC", "units", "(W)", "Plant component average power DC"},
    /* 346 */
    {"plant/*/misc_data/average/heat_output", "units", "(W)",
     "Plant component average heat output"},
    /* 347 */
    {"plant/*/misc_data/average/skin_losses", "units", "(W)",
     "Plant component average skin losses"},
    /* 348 */
    {"plant/*/misc_data/control/scheme", "units", "(-)", "Plant component control scheme"},
    /* 349 */
    {"plant/*/misc_data/control/signal", "units", "(-)", "Plant component control signal"},
    /* 350 */
    {"plant/*/misc_data/operating_mode/standby", "units", "(s)",
     "Plant component operating mode standby"},
    /* 351 */
    {"plant/*/misc_data/operating_mode/startup", "units", "(s)",
     "Plant component operating mode startup"},
    /* 352 */
    {"plant/*/misc_data/operating_mode/normal_operation", "units", "(s)",
     "Plant component operating mode normal operation"},
    /* 353 */
    {"plant/*/misc_data/operating_mode/cool_down", "units", "(s)",
     "Plant component operating mode cool down"},
    /* 354 */
    {"plant/*/misc_data/hydrogen/free/kmol", "units", "(kmol)",
     "Plant component hydrogen free kmol"},
    /* 355 */
    {"plant/*/misc_data/hydrogen/free/kg", "units", "(kg)", "Plant component hydrogen free kg"},
    /* 356 */
    {"plant/*/misc_data/hydrogen/absorbed/kmol", "units", "(kmol)",
     "Plant component hydrogen absorbed kmol"},
    /* 357 */
    {"plant/*/misc_data/hydrogen/absorbed/kg", "units", "(kg)",
     "Plant component hydrogen absorbed kg"},
    /* 358 */
    {"plant/*/misc_data/hydrogen/vent/kmol", "units", "(kmol/s)",
     "Plant component hydrogen vent kmol"},
    /* 359 */
    {"plant/*/misc_data/hydrogen/charge/kmol", "units", "(kmol/s)",
     "Plant component hydrogen charge kmol"},
    /* 360 */
    {"plant/*/misc_data/hydrogen/discharge/kmol", "units", "(kmol/s)",
     "Plant component hydrogen discharge kmol"},
    /* 361 */ {"plant/*/misc_data/pressure", "units", "(kPa)", "Plant component pressure"},
    /* 362 */
    {"plant/*/misc_data/demand/explicit", "units", "(kmol/s)", "Plant component demand explicit"},
    /* 363 */
    {"plant/*/misc_data/demand/implicit", "units", "(kmol/s)", "Plant component demand implicit"},
    /* 364 */ {"plant/*/misc_data/heat_recovery", "units", "(W)", "Plant component heat recovery"},
    /* 365 */ {"plant/*/misc_data/heat_loss", "units", "(W)", "Plant component heat loss"},
    /* 366 */
    {"plant/*/misc_data/heat_of_reaction", "units", "(W)", "Plant component heat of reaction"},
    /* 367 */
    {"plant/*/misc_data/containment_temperature", "units", "(oC)",
     "Plant component containment temperature"},
    /* 368 */
    {"plant/*/misc_data/h2_connection/flow_work", "units", "(W)",
     "Plant component h2 connection flow work"},
    /* 369 */
    {"plant/*/misc_data/h2_discharge/flow_work", "units", "(W)",
     "Plant component h2 discharge flow work"},
    /* 370 */ {"plant/*/misc_data/H2_app_load", "units", "(W)", "Plant component H2 app load"},
    /* 371 */
    {"plant/*/misc_data/H2_app_demand", "units", "(kg/s)", "Plant component H2 app demand"},
    /* 372 */ {"plant/*/misc_data/mass/present", "units", "(kg)", "Plant component mass present"},
    /* 373 */ {"plant/*/misc_data/mass/future", "units", "(kg)", "Plant component mass future"},
    /* 374 */
    {"plant/*/misc_data/hydrogen_charge_rate", "units", "(kg/s)",
     "Plant component hydrogen charge rate"},
    /* 375 */
    {"plant/*/misc_data/hydrogen_discharge_rate", "units", "(kg/s)",
     "Plant component hydrogen discharge rate"},
    /* 376 */ {"plant/*/misc_data/vent_H2_rate", "units", "(kg/s)", "Plant component vent H2 rate"},
    /* 377 */
    {"plant/*/misc_data/pressure/present", "units", "(kPa)", "Plant component pressure present"},
    /* 378 */
    {"plant/*/misc_data/pressure/future", "units", "(kPa)", "Plant component pressure future"},
    /* 379 */
    {"plant/*/misc_data/hydrogen_deficit_IMP", "units", "(kg/s)",
     "Plant component hydrogen deficit IMP"},
    /* 380 */
    {"plant/*/misc_data/hydrogen_deficit_EXP", "units", "(kg/s)",
     "Plant component hydrogen deficit EXP"},
    /* 381 */ {"debug/gas_cylinder/init/*", "units", "(m3)", ""},
    /* 382 */ {"debug/gas_cylinder/init/*", "units", "(kg)", ""},
    /* 383 */ {"debug/gas_cylinder/init/*", "units", "(J/kg oC)", ""},
    /* 384 */ {"debug/gas_cylinder/init/*", "units", "(W /oC)", ""},
    /* 385 */ {"debug/gas_cylinder/init/*", "units", "(kPa)", ""},
    /* 386 */ {"debug/gas_cylinder/init/*", "units", "(kJ/kg K)", ""},
    /* 387 */ {"debug/gas_cylinder/*", "units", "(oC)", ""},
    /* 388 */ {"debug/gas_cylinder/*", "units", "(kg/s)", ""},
    /* 389 */ {"debug/gas_cylinder/*", "units", "(W)", ""},
    /* 390 */ {"debug/gas_cylinder/*", "units", "(J/kg K)", ""},
    /* 391 */ {"plant/*/misc_data/A_Pel", "units", "(W)", "Plant component A Pel"},
    /* 392 */ {"plant/*/misc_data/eta_el", "units", "(%LHV)", "Plant component eta el"},
    /* 393 */
    {"plant/*/misc_data/Ndot_FCPM_fuel", "units", "(kmol/s)", "Plant component Ndot FCPM fuel"},
    /* 394 */
    {"plant/*/misc_data/Ndot_FCPM_air", "units", "(kmol/s)", "Plant component Ndot FCPM air"},
    /* 395 */ {"plant/*/misc_data/lambda_FCPM", "units", "(-)", "Plant component lambda FCPM"},
    /* 396 */ {"plant/*/misc_data/Pel_ancAC", "units", "(W)", "Plant component Pel ancAC"},
    /* 397 */
    {"plant/*/misc_data/Ndot_auxburn_fuel", "units", "(kmol/s)",
     "Plant component Ndot auxburn fuel"},
    /* 398 */
    {"plant/*/misc_data/Ndot_auxburn_air", "units", "(kmol/s)", "Plant component Ndot auxburn air"},
    /* 399 */ {"plant/*/misc_data/Q_auxburn", "units", "(W)", "Plant component Q auxburn"},
    /* 400 */ {"plant/*/misc_data/auxburn_Pel", "units", "(W)", "Plant component auxburn Pel"},
    /* 401 */
    {"plant/*/misc_data/auxburn_skin_loss", "units", "(W)", "Plant component auxburn skin loss"},
    /* 402 */ {"plant/*/misc_data/Q_HX", "units", "(W)", "Plant component Q HX"},
    /* 403 */ {"plant/*/misc_data/Q_HX_sensible", "units", "(W)", "Plant component Q HX sensible"},
    /* 404 */ {"plant/*/misc_data/Q_HX_latent", "units", "(W)", "Plant component Q HX latent"},
    /* 405 */ {"plant/*/misc_data/C_water", "units", "(W/K)", "Plant component C water"},
    /* 406 */ {"plant/*/misc_data/C_gas", "units", "(W/K)", "Plant component C gas"},
    /* 407 */ {"plant/*/misc_data/UA_HX", "units", "(W/K)", "Plant component UA HX"},
    /* 408 */
    {"plant/*/misc_data/HX_Ndot_condense", "units", "(kmol/s)", "Plant component HX Ndot condense"},
    /* 409 */
    {"plant/*/misc_data/HX_water_vap_frac", "units", "(-)", "Plant component HX water vap frac"},
    /* 410 */ {"plant/*/misc_data/HX_Hfg", "units", "(J/kmol)", "Plant component HX Hfg"},
    /* 411 */ {"plant/*/misc_data/Ndot_HX_gas", "units", "(kmol/s)", "Plant component Ndot HX gas"},
    /* 412 */ {"plant/*/misc_data/LHV_fuel", "units", "(J/kmol)", "Plant component LHV fuel"},
    /* 413 */
    {"plant/*/misc_data/deltaH_FCPM_fuel", "units", "(W)", "Plant component deltaH FCPM fuel"},
    /* 414 */
    {"plant/*/misc_data/deltaH_FCPM_air", "units", "(W)", "Plant component deltaH FCPM air"},
    /* 415 */
    {"plant/*/misc_data/Ndot_FCPMexh_N2", "units", "(kmol/s)", "Plant component Ndot FCPMexh N2"},
    /* 416 */
    {"plant/*/misc_data/Ndot_FCPMexh_Ar", "units", "(kmol/s)", "Plant component Ndot FCPMexh Ar"},
    /* 417 */
    {"plant/*/misc_data/Ndot_FCPMexh_O2", "units", "(kmol/s)", "Plant component Ndot FCPMexh O2"},
    /* 418 */
    {"plant/*/misc_data/Ndot_FCPMexh_CO2", "units", "(kmol/s)", "Plant component Ndot FCPMexh CO2"},
    /* 419 */
    {"plant/*/misc_data/Ndot_FCPMexh_H2O", "units", "(kmol/s)", "Plant component Ndot FCPMexh H2O"},
    /* 420 */
    {"plant/*/misc_data/deltaH_FCPM_exh", "units", "(kmol/s)", "Plant component deltaH FCPM exh"},
    /* 421 */ {"plant/*/misc_data/blower_Pel", "units", "(W)", "Plant component blower Pel"},
    /* 422 */ {"plant/*/misc_data/T_blower_in", "units", "(oC)", "Plant component T blower in"},
    /* 423 */ {"plant/*/misc_data/comp_Pel", "units", "(W)", "Plant component comp Pel"},
    /* 424 */ {"plant/*/misc_data/pump_Pel", "units", "(W)", "Plant component pump Pel"},
    /* 425 */
    {"plant/*/misc_data/Ndot_FCPM_liqwater", "units", "(kmol/s)",
     "Plant component Ndot FCPM liqwater"},
    /* 426 */
    {"plant/*/misc_data/deltaH_FCPM_liqwater", "units", "(W)",
     "Plant component deltaH FCPM liqwater"},
    /* 427 */ {"plant/*/misc_data/battery_SOC_p", "units", "(-)", "Plant component battery SOC p"},
    /* 428 */ {"plant/*/misc_data/battery_SOC_f", "units", "(-)", "Plant component battery SOC f"},
    /* 429 */
    {"plant/*/misc_data/DC_required_by_PCU", "units", "(W)", "Plant component DC required by PCU"},
    /* 430 */ {"plant/*/misc_data/DC_into_PCU", "units", "(W)", "Plant component DC into PCU"},
    /* 431 */ {"plant/*/misc_data/P_battery", "units", "(W)", "Plant component P battery"},
    /* 432 */ {"plant/*/misc_data/AC_demand_net", "units", "(W)", "Plant component AC demand net"},
    /* 433 */
    {"plant/*/misc_data/AC_production_gross", "units", "(W)",
     "Plant component AC production gross"},
    /* 434 */
    {"plant/*/misc_data/AC_production_net", "units", "(W)", "Plant component AC production net"},
    /* 435 */ {"plant/*/misc_data/PCU_losses", "units", "(W)", "Plant component PCU losses"},
    /* 436 */ {"plant/*/misc_data/eta_PCU", "units", "(W)", "Plant component eta PCU"},
    /* 437 */ {"plant/*/misc_data/q_s_cool", "units", "(W)", "Plant component q s cool"},
    /* 438 */ {"plant/*/misc_data/q_s_cogen", "units", "(W)", "Plant component q s cogen"},
    /* 439 */ {"plant/*/misc_data/q_s_cool_air", "units", "(W)", "Plant component q s cool air"},
    /* 440 */ {"plant/*/misc_data/P_air_el", "units", "(W)", "Plant component P air el"},
    /* 441 */ {"plant/*/misc_data/UA_s_cogen", "units", "(W)", "Plant component UA s cogen"},
    /* 442 */ {"plant/*/misc_data/q_HRV", "units", "(W)", "Plant component q HRV"},
    /* 443 */ {"plant/*/misc_data/T_vent_air", "units", "(oC)", "Plant component T vent air"},
    /* 444 */
    {"plant/*/misc_data/Dilution_heattoair", "units", "(W)", "Plant component Dilution heattoair"},
    /* 445 */ {"plant/*/misc_data/LHV_to_AC_eff", "units", "(-)", "Plant component LHV to AC eff"},
    /* 446 */
    {"plant/*/misc_data/LHV_to_therm_eff", "units", "(-)", "Plant component LHV to therm eff"},
    /* 447 */
    {"plant/*/misc_data/LHV_to_cogen_eff", "units", "(-)", "Plant component LHV to cogen eff"},
    /* 448 */
    {"plant/*/misc_data/heat_to_room_conv", "units", "(W)", "Plant component heat to room conv"},
    /* 449 */
    {"plant/*/misc_data/heat_to_room_rad", "units", "(W)", "Plant component heat to room rad"},
    /* 450 */
    {"plant/*/misc_data/external_control/scheme", "units", "(-)",
     "Plant component external control scheme"},
    /* 451 */
    {"plant/*/misc_data/external_control/signal", "units", "(-)",
     "Plant component external control signal"},
    /* 452 */
    {"plant/*/misc_data/operating_mode/inoperative", "units", "(s)",
     "Plant component operating mode inoperative"},
    /* 453 */
    {"plant/*/misc_data/operating_mode/start_up", "units", "(s)",
     "Plant component operating mode start up"},
    /* 454 */
    {"plant/*/misc_data/operating_mode/warmup", "units", "(s)",
     "Plant component operating mode warmup"},
    /* 455 */
    {"plant/*/misc_data/operating_mode/normal_operation", "units", "(s)",
     "Plant component operating mode normal operation"},
    /* 456 */
    {"plant/*/misc_data/operating_mode/shutdown", "units", "(s)",
     "Plant component operating mode shutdown"},
    /* 457 */
    {"plant/*/misc_data/containment_temperature", "units", "(oC)",
     "Plant component containment temperature"},
    /* 458 */
    {"plant/*/misc_data/cooling_water/temperature", "units", "(oC)",
     "Plant component cooling water temperature"},
    /* 459 */
    {"plant/*/misc_data/cooling_water/flow_rate", "units", "(kg/s)",
     "Plant component cooling water flow rate"},
    /* 460 */
    {"plant/*/misc_data/instantaneous/power/net", "units", "(W)",
     "Plant component instantaneous power net"},
    /* 461 */
    {"plant/*/misc_data/instantaneous/heat_recovery", "units", "(W)",
     "Plant component instantaneous heat recovery"},
    /* 462 */
    {"plant/*/misc_data/instantaneous/combustion_air/flow_rate", "units", "(kg/s)",
     "Plant component instantaneous combustion air flow rate"},
    /* 463 */
    {"plant/*/misc_data/instantaneous/fuel/flow_rate", "units", "(kg/s)",
     "Plant component instantaneous fuel flow rate"},
    /* 464 */
    {"plant/*/misc_data/instantaneous/fuel/gross_energy_input", "units", "(W)",
     "Plant component instantaneous fuel gross energy input"},
    /* 465 */
    {"plant/*/misc_data/instantaneous/fuel/lower_heating_value", "units", "(J/kg)",
     "Plant component instantaneous fuel lower heating value"},
    /* 466 */
    {"plant/*/misc_data/instantaneous/heat_loss", "units", "(W)",
     "Plant component instantaneous heat loss"},
    /* 467 */
    {"plant/*/misc_data/average/heat_recovery", "units", "(W)",
     "Plant component average heat recovery"},
    /* 468 */
    {"plant/*/misc_data/average/power/net", "units", "(W)", "Plant component average power net"},
    /* 469 */
    {"plant/*/misc_data/average/fuel/flow_rate", "units", "(kg/s)",
     "Plant component average fuel flow rate"},
    /* 470 */
    {"plant/*/misc_data/average/fuel/gross_energy_input", "units", "(W)",
     "Plant component average fuel gross energy input"},
    /* 471 */
    {"plant/*/misc_data/average/emissions/carbon_dioxide", "units", "(kg/s)",
     "Plant component average emissions carbon dioxide"},
    /* 472 */
    {"plant/*/misc_data/average/efficiency/electric", "units", "(-)",
     "Plant component average efficiency electric"},
    /* 473 */
    {"plant/*/misc_data/average/efficiency/thermal", "units", "(-)",
     "Plant component average efficiency thermal"},
    /* 474 */
    {"plant/*/misc_data/average/efficiency/cogeneration", "units", "(-)",
     "Plant component average efficiency cogeneration"},
    /* 475 */
    {"plant/*/misc_data/instantaneous/efficiency/cogeneration", "units", "(-)",
     "Plant component instantaneous efficiency cogeneration"},
    /* 476 */
    {"plant/*/misc_data/instantaneous/efficiency/electric", "units", "(-)",
     "Plant component instantaneous efficiency electric"},
    /* 477 */
    {"plant/*/misc_data/instantaneous/efficiency/thermal", "units", "(-)",
     "Plant component instantaneous efficiency thermal"},
    /* 478 */
    {"plant/*/misc_data/solution_params/weighting_factor", "units", "(-)",
     "Plant component solution params weighting factor"},
    /* 479 */
    {"plant/*/misc_data/solution_params/time_constant/engine_control_volume", "units", "(s)",
     "Plant component solution params time constant engine control volume"},
    /* 480 */
    {"plant/*/misc_data/solution_params/time_constant/cw_control_volume", "units", "(s)",
     "Plant component solution params time constant cw control volume"},
    /* 481 */ {"plant/*/misc_data/max_ads_temp", "units", "(oC)", "Plant component max ads temp"},
    /* 482 */ {"plant/*/misc_data/min_ads_temp", "units", "(oC)", "Plant component min ads temp"},
    /* 483 */
    {"plant/*/misc_data/adsorber_press", "units", "(kPa)", "Plant component adsorber press"},
    /* 484 */
    {"plant/*/misc_data/ads_vapour_flow", "units", "(kg/s)", "Plant component ads vapour flow"},
    /* 485 */
    {"plant/*/misc_data/cond_fan_power", "units", "(W)", "Plant component cond fan power"},
    /* 486 */
    {"plant/*/misc_data/adsorption_heat", "units", "(W)", "Plant component adsorption heat"},
    /* 487 */
    {"plant/*/misc_data/ads_heat_transfer_ch", "units", "(W)",
     "Plant component ads heat transfer ch"},
    /* 488 */
    {"plant/*/misc_data/ads_heat_transfer_dis", "units", "(W)",
     "Plant component ads heat transfer dis"},
    /* 489 */
    {"plant/*/misc_data/ads_amb_heat_loss", "units", "(W)", "Plant component ads amb heat loss"},
    /* 490 */
    {"plant/*/misc_data/cond_amb_heat_loss", "units", "(W)", "Plant component cond amb heat loss"},
    /* 491 */
    {"plant/*/misc_data/evap_amb_heat_loss", "units", "(W)", "Plant component evap amb heat loss"},
    /* 492 */ {"plant/*/misc_data/temp_cond_in", "units", "(oC)", "Plant component temp cond in"},
    /* 493 */ {"plant/*/misc_data/cond_heat", "units", "(W)", "Plant component cond heat"},
    /* 494 */ {"plant/*/misc_data/evap_heat", "units", "(W)", "Plant component evap heat"},
    /* 495 */ {"plant/*/misc_data/ratio_X", "units", "(kg/kg adsorb)", "Plant component ratio X"},
    /* 496 */ {"plant/*/misc_data/cycle_phase", "units", "(-)", "Plant component cycle phase"},
    /* 497 */ {"plant/*/misc_data/power_draw", "units", "(W)", "Plant component power draw"},
    /* 498 */ {"plant/*/misc_data/burner_output", "units", "(W)", "Plant component burner output"},
    /* 499 */ {"plant/*/misc_data/burner_water", "units", "(W)", "Plant component burner water"},
    /* 500 */
    {"plant/*/misc_data/fuel_consumption_kgs", "units", "(kg/s)",
     "Plant component fuel consumption kgs"},
    /* 501 */
    {"plant/*/misc_data/fuel_consumption_slpm", "units", "(l/min)",
     "Plant component fuel consumption slpm"},
    /* 502 */ {"plant/*/misc_data/airflow_kgs", "units", "(kg/s)", "Plant component airflow kgs"},
    /* 503 */
    {"plant/*/misc_data/airflow_slpm", "units", "(l/min)", "Plant component airflow slpm"},
    /* 504 */ {"plant/*/misc_data/temp_comb", "units", "(oC)", "Plant component temp comb"},
    /* 505 */ {"plant/*/misc_data/temp_exh", "units", "(oC)", "Plant component temp exh"},
    /* 506 */
    {"plant/*/misc_data/heatdump_future", "units", "(W)", "Plant component heatdump future"},
    /* 507 */ {"plant/*/misc_data/dhw_draw", "units", "(m3/s)", "Plant component dhw draw"},
    /* 508 */
    {"plant/*/misc_data/dhw_makeup_temp", "units", "(oC)", "Plant component dhw makeup temp"},
    /* 509 */
    {"plant/*/misc_data/heating_output", "units", "(W)", "Plant component heating output"},
    /* 510 */
    {"electrical_net/power_only_components/*/misc_data/Wind_Gen_Output", "units", "(W)",
     "Wind generator output"},
    /* 511 */
    {"electrical_net/power_only_components/*/misc_data/Wind_Speed", "units", "(m/s)",
     "Electrical network power only components Wind Speed"},
    /* 512 */
    {"electrical_net/power_only_components/elec_load/elec_load_profile", "units", "(W)",
     "Electrical network power only components elec load elec load profile"},
    /* 513 */
    {"electrical_net/power_only_components/elec_load/elec_H2_loads", "units", "(W)",
     "Electrical network power only components elec load elec H2 loads"},
    /* 514 */
    {"electrical_net/power_only_components/elec_load/elec_load_adjusted", "units", "(W)",
     "Electrical network power only components elec load elec load adjusted"},
    /* 515 */
    {"electrical_net/power_only_components/*/misc_data/PCU_power_loss", "units", "(W)",
     "Electrical network power only components PCU power loss"},
    /* 516 */
    {"electrical_net/power_only_components/*/misc_data/PCU_efficiency", "units", "(-)",
     "Electrical network power only components PCU efficiency"},
    /* 517 */
    {"electrical_net/power_only_components/*/misc_data/PCU_power_input", "units", "(W)",
     "Electrical network power only components PCU power input"},
    /* 518 */
    {"electrical_net/power_only_components/*/misc_data/PCU_power_output", "units", "(W)",
     "Electrical network power only components PCU power output"},
    /* 519 */
    {"electrical_net/power_only_components/*/misc_data/battery_system_demand", "units", "(W)",
     "Electrical network power only components battery system demand"},
    /* 520 */
    {"electrical_net/power_only_components/*/misc_data/battery_mode", "units", "(-)",
     "Electrical network power only components battery mode"},
    /* 521 */
    {"electrical_net/power_only_components/*/misc_data/battery_voltage", "units", "(V)",
     "Electrical network power only components battery voltage"},
    /* 522 */
    {"electrical_net/power_only_components/*/misc_data/battery_DOD", "units", "(-)",
     "Electrical network power only components battery DOD"},
    /* 523 */
    {"electrical_net/power_only_components/*/misc_data/battery_current", "units", "(A)",
     "Electrical network power only components battery current"},
    /* 524 */
    {"electrical_net/power_only_components/*/misc_data/battery_internal_heat", "units", "(W)",
     "Electrical network power only components battery internal heat"},
    /* 525 */
    {"electrical_net/power_only_components/*/misc_data/battery_SOC", "units", "(%)",
     "Electrical network power only components battery SOC"},
    /* 526 */
    {"electrical_net/power_only_components/*/misc_data/battery_load", "units", "(W)",
     "Electrical network power only components battery load"},
    /* 527 */
    {"electrical_net/power_only_components/*/misc_data/battery_max_power", "units", "(W)",
     "Electrical network power only components battery max power"},
    /* 528 */
    {"electrical_net/power_only_components/*/misc_data/battery_max_charge_power", "units", "(W)",
     "Electrical network power only components battery max charge power"},
    /* 529 */
    {"electrical_net/power_only_components/*/misc_data/battery_max_discharge_power", "units", "(W)",
     "Electrical network power only components battery max discharge power"},
    /* 530 */
    {"electrical_net/power_only_components/*/misc_data/battery_max_heater_power", "units", "(W)",
     "Electrical network power only components battery max heater power"},
    /* 531 */
    {"electrical_net/power_only_components/*/misc_data/battery_heater_power", "units", "(W)",
     "Electrical network power only components battery heater power"},
    /* 532 */
    {"electrical_net/power_only_components/*/misc_data/battery_power_balance", "units", "(W)",
     "Electrical network power only components battery power balance"},
    /* 533 */
    {"electrical_net/power_only_components/*/misc_data/battery_system_load", "units", "(W)",
     "Electrical network power only components battery system load"},
    /* 534 */
    {"electrical_net/power_only_components/*/misc_data/battery_system_charge_load", "units", "(W)",
     "Electrical network power only components battery system charge load"},
    /* 535 */
    {"electrical_net/power_only_components/*/misc_data/battery_system_discharge_load", "units",
     "(W)", "Electrical network power only components battery system discharge load"},
    /* 536 */
    {"electrical_net/power_only_components/*/misc_data/battery_temp", "units", "(oC)",
     "Electrical network power only components battery temp"},
    /* 537 */
    {"electrical_net/power_only_components/*/misc_data/battery_life_used", "units", "(years)",
     "Electrical network power only components battery life used"},
    /* 538 */
    {"electrical_net/power_only_components/*/misc_data/battery_life_used_cum", "units", "(years)",
     "Electrical network power only components battery life used cum"},
    /* 539 */
    {"electrical_net/power_only_components/*/misc_data/battery_life_use_factor", "units", "(-)",
     "Electrical network power only components battery life use factor"},
    /* 540 */
    {"electrical_net/power_only_components/*/misc_data/battery_mand_charge_cycle", "units", "(-)",
     "Electrical network power only components battery mand charge cycle"},
    /* 541 */
    {"electrical_net/power_only_components/*/misc_data/battery_mand_charge_phase", "units", "(-)",
     "Electrical network power only components battery mand charge phase"},
    /* 542 */
    {"electrical_net/power_only_components/*/misc_data/battery_mand_charge_phase_increase", "units",
     "(-)", "Electrical network power only components battery mand charge phase increase"},
    /* 543 */
    {"electrical_net/power_only_components/*/misc_data/battery_time_since_last_full_charge",
     "units", "(hours)",
     "Electrical network power only components battery time since last full charge"},
    /* 544 */
    {"electrical_net/power_only_components/*/misc_data/battery_bad_treatment_flag", "units", "(-)",
     "Electrical network power only components battery bad treatment flag"},
    /* 545 */
    {"electrical_net/power_only_components/*/misc_data/battery_control_scenario", "units", "(-)",
     "Electrical network power only components battery control scenario"},
    /* 546 */
    {"electrical_net/power_only_components/*/misc_data/Lion_cycles_used", "units", "(-)",
     "Electrical network power only components Lion cycles used"},
    /* 547 */
    {"electrical_net/power_only_components/*/misc_data/Lion_state_of_health", "units", "(-)",
     "Electrical network power only components Lion state of health"},
    /* 548 */
    {"electrical_net/power_only_components/*/misc_data/Lion_Battery_Capacity", "units", "(Ah)",
     "Electrical network power only components Lion Battery Capacity"},
    /* 549 */
    {"electrical_net/power_only_components/*/misc_data/Lion_cyclic_ageing", "units", "(-)",
     "Electrical network power only components Lion cyclic ageing"},
    /* 550 */
    {"electrical_net/power_only_components/*/misc_data/Lion_calendaric_ageing", "units", "(-)",
     "Electrical network power only components Lion calendaric ageing"},
    /* 551 */
    {"control/re_h2_ctl/net_power_balance/electrolyzer_active", "units", "(W)",
     "Control re h2 ctl net power balance electrolyzer active"},
    /* 552 */
    {"control/re_h2_ctl/net_power_balance/battery_charge", "units", "(W)",
     "Control re h2 ctl net power balance battery charge"},
    /* 553 */
    {"control/re_h2_ctl/net_power_balance/battery_discharge", "units", "(W)",
     "Control re h2 ctl net power balance battery discharge"},
    /* 554 */
    {"control/re_h2_ctl/net_power_balance/PEMFC_active", "units", "(W)",
     "Control re h2 ctl net power balance PEMFC active"},
    /* 555 */
    {"control/res_elec_ctl/ctl_scenario", "units", "(-)", "Control res elec ctl ctl scenario"},
    /* 556 */ {"plant/ideal_hvac_models/component_*/fuel_use/*/amount", "*", "*", "*"},
    /* 557 */ {"plant/ideal_hvac_models/component_*/fuel_use/*/amount/heating", "*", "*", "*"},
    /* 558 */ {"plant/ideal_hvac_models/component_*/fuel_use/*/amount/cooling", "*", "*", "*"},
    /* 559 */ {"plant/ideal_hvac_models/component_*/fuel_use/*/amount/auxiliaries", "*", "*", "*"},
    /* 560 */ {"plant/ideal_hvac_models/component_*/fuel_use/energy_input/pilot", "*", "*", "*"},
    /* 561 */ {"plant/ideal_hvac_models/component_*/efficiency", "*", "*", "*"},
    /* 562 */ {"plant/ideal_hvac_models/component_*/COP/heating", "*", "*", "*"},
    /* 563 */ {"plant/ideal_hvac_models/component_*/COP/cooling", "*", "*", "*"},
    /* 564 */ {"plant/ideal_hvac_models/component_*/fuel_use/energy_input/heating", "*", "*", "*"},
    /* 565 */ {"plant/ideal_hvac_models/component_*/part_load_ratio/heating", "*", "*", "*"},
    /* 566 */ {"plant/ideal_hvac_models/component_*/thermal_output/heating", "*", "*", "*"},
    /* 567 */ {"plant/ideal_hvac_models/component_*/fuel_use/energy_input/cooling", "*", "*", "*"},
    /* 568 */ {"plant/ideal_hvac_models/component_*/part_load_ratio/cooling", "*", "*", "*"},
    /* 569 */ {"plant/ideal_hvac_models/component_*/thermal_output/cooling", "*", "*", "*"},
    /* 570 */ {"plant/ideal_hvac_models/component_*/fuel_use/energy_input/total", "*", "*", "*"},
    /* 571 */ {"plant/ideal_hvac_models/component_*/coil_load/cooling/sensible", "*", "*", "*"},
    /* 572 */ {"plant/ideal_hvac_models/component_*/coil_load/cooling/latent", "*", "*", "*"},
    /* 573 */ {"plant/ideal_hvac_models/component_*/coil_load/cooling/total", "*", "*", "*"},
    /* 574 */
    {"plant/ideal_hvac_models/circulation_fans/fuel_use/energy_input", "units", "(W)",
     "Plant ideal hvac models circulation fans fuel use energy input"},
    /* 575 */
    {"plant/ideal_hvac_models/circulation_fans/fuel_use/electricity/amount", "units", "(kWh/s)",
     "Plant ideal hvac models circulation fans fuel use electricity amount"},
    /* 576 */
    {"plant/ideal_hvac_models/circulation_fans/heat_transfer", "units", "(W)",
     "Plant ideal hvac models circulation fans heat transfer"},
    /* 577 */
    {"plant/ideal_hvac_models/component_*/zone_cap_frac/*", "units", "(-)",
     "Idealized HVAC models: cooling capacity fraction"},
    /* 578 */
    {"plant/ideal_hvac_models/component_*/zone_ret_cap_frac/*", "units", "(-)",
     "Plant ideal hvac models component zone ret cap frac"},
    /* 579 */
    {"plant/ideal_hvac_models/component_*/circ_flow_rate", "units", "(m3/s)",
     "Plant ideal hvac models component circ flow rate"},
    /* 580 */
    {"plant/ideal_hvac_models/component_*/outdoor_fan_power", "units", "",
     "Plant ideal hvac models component outdoor fan power"},
    /* 581 */ {"plant/*/misc_data/*", "*", "*", "*"},
    /* 582 */
    {"plant/ideal_hvac_models/HRV/elec_load", "units", "(W)",
     "Plant ideal hvac models HRV elec load"},
    /* 583 */
    {"plant/ideal_DHW_model/water_draw", "units", "(l/s)", "Plant ideal DHW model water draw"},
    /* 584 */
    {"plant/ideal_DHW_model/energy_input", "units", "(W)", "Plant ideal DHW model energy input"},
    /* 585 */
    {"plant/ideal_DHW_model/supply_temperature", "units", "(oC)",
     "Plant ideal DHW model supply temperature"},
    /* 586 */
    {"plant/ideal_DHW_model/delivery_temperature", "units", "(oC)",
     "Plant ideal DHW model delivery temperature"},
    /* 587 */
    {"plant/ideal_DHW_model/burner_heat_output", "units", "(W)",
     "Plant ideal DHW model burner heat output"},
    /* 588 */
    {"plant/ideal_DHW_model/skin_loss", "units", "(W)", "Plant ideal DHW model skin loss"},
    /* 589 */
    {"plant/ideal_DHW_model/flue_loss", "units", "(W)", "Plant ideal DHW model flue loss"},
    /* 590 */
    {"plant/ideal_DHW_model/heat_transfer_to_building", "units", "(W)",
     "Plant ideal DHW model heat transfer to building"},
    /* 591 */
    {"plant/ideal_DHW_model/water_heating_load", "units", "(W)",
     "Plant ideal DHW model water heating load"},
    /* 592 */
    {"plant/*/misc_data/operating_signal", "units", "(-)", "Plant component operating signal"},
    /* 593 */
    {"plant/*/misc_data/standby_signal", "units", "(-)", "Plant component standby signal"},
    /* 594 */
    {"plant/*/misc_data/control_signal", "units", "(W)", "Plant component control signal"},
    /* 595 */
    {"plant/*/misc_data/total_aux_power", "units", "(W)", "Plant component total aux power"},
    /* 596 */ {"plant/*/misc_data/DC_aux_power", "units", "(W)", "Plant component DC aux power"},
    /* 597 */ {"plant/*/misc_data/AC_aux_power", "units", "(W)", "Plant component AC aux power"},
    /* 598 */ {"plant/*/misc_data/stack_power", "units", "(W)", "Plant component stack power"},
    /* 599 */
    {"plant/*/misc_data/max_stack_power", "units", "(W)", "Plant component max stack power"},
    /* 600 */ {"plant/*/misc_data/op_mode", "units", "(-)", "Plant component op mode"},
    /* 601 */
    {"plant/*/misc_data/DC_power_demand", "units", "(W)", "Plant component DC power demand"},
    /* 602 */
    {"plant/*/misc_data/AC_power_demand", "units", "(W)", "Plant component AC power demand"},
    /* 603 */
    {"plant/*/misc_data/elec_efficiency", "units", "(-)", "Plant component elec efficiency"},
    /* 604 */ {"plant/*/misc_data/H2_flow_kgs", "units", "(kg/s)", "Plant component H2 flow kgs"},
    /* 605 */ {"plant/*/misc_data/O2_flow_kgs", "units", "(kg/s)", "Plant component O2 flow kgs"},
    /* 606 */ {"plant/*/misc_data/H2O_flow_kgs", "units", "(kg/s)", "Plant component H2O flow kgs"},
    /* 607 */
    {"plant/*/misc_data/Qinternal_present", "units", "(W)", "Plant component Qinternal present"},
    /* 608 */ {"plant/*/misc_data/Qloss_present", "units", "(W)", "Plant component Qloss present"},
    /* 609 */ {"plant/*/misc_data/Qcool_present", "units", "(W)", "Plant component Qcool present"},
    /* 610 */
    {"plant/*/misc_data/Qinlet_water_htg", "units", "(W)", "Plant component Qinlet water htg"},
    /* 611 */ {"plant/*/misc_data/Tinlet_water", "units", "(C)", "Plant component Tinlet water"},
    /* 612 */
    {"plant/*/misc_data/electricalWork", "units", "(W)", "Plant component electricalWork"},
    /* 613 */
    {"plant/*/misc_data/mechanicalWork", "units", "(W)", "Plant component mechanicalWork"},
    /* 614 */ {"plant/*/misc_data/heatFlow", "units", "(W)", "Plant component heatFlow"},
    /* 615 */ {"plant/*/misc_data/hydrogenFlow_in", "units", "(kg/s)", ""},
    /* 616 */ {"plant/*/misc_data/hydrogenFlow_out", "units", "(kg/s)", ""},
    /* 617 */ {"plant/*/misc_data/hydrogenLoss", "units", "(kg/s)", ""},
    /* 618 */ {"plant/*/misc_data/hydrogen_storage/present", "units", "(kg)", ""},
    /* 619 */ {"plant/*/misc_data/hydrogen_storage/future", "units", "(kg)", ""},
    /* 620 */ {"plant/*/misc_data/electrical_flux", "units", "(W)", ""},
    /* 621 */ {"plant/*/misc_data/undelivered_flux/system_size", "units", "(W)", ""},
    /* 622 */ {"zzz/requested", "?", "?", ""},
    /* 623 */ {"zzz/z_recieved", "?", "?", ""},
    /* 624 */ {"plant/*/misc_data/heat_flux", "units", "(W)", ""},
    /* 625 */ {"plant/*/misc_data/control_signal", "units", "(W)", ""},
    /* 626 */ {"plant/*/misc_data/flux_constrained_by_system_size", "units", "(W)", ""},
    /* 627 */ {"plant/*/misc_data/electrical_eff", "units", "-", ""},
    /* 628 */ {"plant/*/misc_data/energy_losses", "units", "(W)", ""},
    /* 629 */ {"plant/*/misc_data/load_ratio", "units", "-", ""},
    /* 630 */ {"plant/*/misc_data/H2_demand", "units", "(kg/s)", ""},
    /* 631 */ {"plant/*/misc_data/auxiliary_fuel_flow", "units", "(kg/s)", ""},
    /* 632 */ {"plant/*/misc_data/undelivered_flux/H2_shortage", "units", "(W)", ""},
    /* 633 */ {"plant/*/misc_data/thermal_eff", "units", "-", ""},
    /* 634 */ {"plant/*/misc_data/oxygen_flow", "units", "(kg/s)", ""},
    /* 635 */ {"plant/*/misc_data/water_flow", "units", "(kg/s)", ""},
    /* 636 */ {"plant/SDHW_summary/pump_elec", "units", "(W)", "Plant SDHW summary pump elec"},
    /* 637 */ {"basesimp/Qag", "units", "(W)", "Basesimp: Above ground heat loss"},
    /* 638 */ {"basesimp/Qbgavg", "units", "(W)", "Basesimp: Qbgavg"},
    /* 639 */ {"basesimp/Qbgvar", "units", "(W)", "Basesimp: Qbgvar"},
    /* 640 */ {"basesimp/Qtotal", "units", "(W)", "Basesimp: Qtotal"},
    /* 641 */ {"basesimp/TBSAVG", "units", "(oC)", "Basesimp: TBSAVG"},
    /* 642 */ {"basesimp/Tamb", "units", "(oC)", "Basesimp: Tamb"},
    /* 643 */ {"basesimp/bsTGavg", "units", "(oC)", "Basesimp: bsTGavg"},
    /* 644 */
    {"building/spmatl/*/misc_data/eff_irradiance/unit_area", "units", "W/m^2",
     "Effective irradiance of PV module (/m^2)"},
    /* 645 */
    {"building/spmatl/*/misc_data/efficiency", "units", "%", "Building spmatl efficiency"},
    /* 646 */
    {"building/spmatl/*/misc_data/incidence_angle", "units", "-",
     "Building spmatl incidence angle"},
    /* 647 */
    {"building/spmatl/*/misc_data/transmittance_inc_angle", "units", "-",
     "Building spmatl transmittance inc angle"},
    /* 648 */
    {"building/spmatl/*/misc_data/transmittance_0", "units", "-",
     "Building spmatl transmittance 0"},
    /* 649 */
    {"building/spmatl/*/misc_data/transmittance_60", "units", "(-)",
     "Building spmatl transmittance 60"},
    /* 650 */
    {"building/spmatl/*/misc_data/total_incident_irradiance/unit_area", "units", "(W/m^2)",
     "Building spmatl total incident irradiance unit area"},
    /* 651 */
    {"building/spmatl/*/misc_data/total_incident_irradiance/total", "units", "(W)",
     "Building spmatl total incident irradiance total"},
    /* 652 */
    {"building/spmatl/*/misc_data/direct_incident_irradiance/unit_area", "units", "(W/m^2)",
     "Building spmatl direct incident irradiance unit area"},
    /* 653 */
    {"building/spmatl/*/misc_data/diffuse_incident_irradiance/unit_area", "units", "(W/m^2)",
     "Building spmatl diffuse incident irradiance unit area"},
    /* 654 */ {"building/spmatl/*/misc_data/pv_power", "units", "(W)", "Building spmatl pv power"},
    /* 655 */ {"bui/spm/*/*", "*", "*", "*"},
    /* 656 */ {"boundry_conditions/*/step_interpolation", "*", "*", "*"},
    /* 657 */ {"boundry_conditions/*/linear_interpolation", "*", "*", "*"},
    /* 658 */ {"plant/fuel_cell/Q_electric_net", "units", "(W)", ""},
    /* 659 */ {"plant/fuel_cell/Q_electric_parasitic", "units", "(W)", ""},
    /* 660 */ {"plant/fuel_cell/Q_thermal_net", "units", "(W)", ""},
    /* 661 */ {"plant/fuel_cell/Fuel_HHV", "units", "(WattsToGJ)", ""},
    /* 662 */ {"plant/fuel_cell/Electric_efficiency_BOP", "units", "(%)", ""},
    /* 663 */ {"plant/fuel_cell/Cogeneration_efficiency", "units", "(%)", ""},
    /* 664 */ {"plant/fuel_cell/fuel_flow", "units", "(kg/s)", ""},
    /* 665 */ {"building/infiltration/air_infiltration", "units", "(m3/s)", ""},
    /* 666 */ {"building/infiltration/air_changes_per_hour", "units", "(ACH)", ""},
    /* 667 */ {"plant/co-sim/Invocations", "units", "-", ""},
    /* 668 */ {"plant/co-sim/Total_Halvetra_Iterations", "units", "-", ""},
    /* 669 */ {"plant/co-sim/Total_Trnsys_Iterations", "units", "-", ""},
    /* 670 */ {"plant/co-sim/HCC_*/HCC_Temp_to_Trnsys", "units", "(oC)", ""},
    /* 671 */ {"plant/co-sim/HCC_*/HCC_Flow_To_Trnsys", "units", "kg/s", ""},
    /* 672 */ {"plant/co-sim/ACC_*/ACC_Temp_to_Trnsys", "units", "(oC)", ""},
    /* 673 */ {"plant/co-sim/ACC_*/ACC_Flow_To_Trnsys", "units", "kg/s", ""},
    /* 674 */ {"plant/co-sim/ACC_*/ACC_MoistFlow_To_Trnsys", "units", "kg/s", ""},
    /* 675 */ {"plant/co-sim/HCC_*/HCC_Temp_to_Halvetra", "units", "(oC)", ""},
    /* 676 */ {"plant/co-sim/HCC_*/HCC_Flow_To_Halvetra", "units", "kg/s", ""},
    /* 677 */ {"plant/co-sim/ACC_*/ACC_Temp_to_Halvetra", "units", "(oC)", ""},
    /* 678 */ {"plant/co-sim/ACC_*/ACC_Flow_To_Halvetra", "units", "kg/s", ""},
    /* 679 */ {"plant/co-sim/ACC_*/ACC_MoistFlow_To_Halvetra", "units", "kg/s", ""},
    /* 680 */ {"plant/co-sim/*/air_point_temperature", "units", "(oC)", ""},
    /* 681 */ {"plant/co-sim/*/air_point_relative_humidity", "units", "(%)", ""},
    /* 682 */ {"plant/co-sim/*/casual_gains", "units", "W", ""},
};

// Writable counterparts of the table rows: element 0 belongs to row 1. The storage is static and
// never reallocated, so a reference from reportVariableRecord stays valid for the life of the
// program, although a load or a reset changes what it refers to. No lock guards the array here, so
// threads that share it need their own coordination.
std::array<ReportVariableRecord, kReportDefinitionRows> records;
// Registers a callback that puts every record back to its value-initialised state, dropping the
// texts together with the id and reserved members. The lambda needs no capture because the array
// has static storage duration. The constant table is untouched, so another REPLOADDEFINITIONS call
// can rebuild the texts. It is declared after the array so that, within this translation unit, the
// array is initialised first.
const StoreReset resetRecords{[] { records = {}; }};

// Copies the text into the field, cut at its width and padded with blanks.
template <std::size_t N>
void fill(char (&field)[N], std::string_view text) {
  // The width N is deduced from the array itself, so no size has to be passed and a plain pointer
  // will not compile. Taking the smaller value keeps the copy inside the field. With a field of 8
  // characters, "units" gives 5 and all of it is kept, while a text of 12 characters gives 8 and
  // its last 4 are dropped without any error being reported.
  const std::size_t length = std::min(text.size(), N);
  // Copies raw characters without a terminating NUL, so the field is not a C string and must be
  // read together with a length or its width. The source must not overlap the field, as memcpy
  // requires.
  std::memcpy(field, text.data(), length);
  // Padding the whole remainder does two jobs: it removes what a longer earlier text left behind,
  // and it gives trimmedLength blanks to strip. In the 8-character example, "units" is followed by
  // 3 blanks. When the text fills the field, the count is 0 and nothing is written; when the text
  // is empty, the whole field becomes blank.
  std::memset(field + length, ' ', N - length);
}

// Characters up to and including the last one that is not a blank.
template <std::size_t N>
std::int32_t trimmedLength(const char (&field)[N]) {
  // Starts at the full width and moves back while the last character is a blank, testing for zero
  // before reading so that an all-blank field ends at 0 without touching an element before the
  // first. Blanks in the middle survive: "Zone label" followed by padding gives 10, not 4. Only
  // the space character is stripped, so a field that holds NUL bytes instead of padding counts
  // them as text. Blanks that ended the original text cannot be told from padding and are lost.
  std::size_t length = N;
  while (length > 0 && field[length - 1] == ' ') --length;
  // Narrowed to 32 bits because REPADDDEFINITION passes the addresses of std::int32_t lengths to
  // the library. The result lies between 0 and N, so the cast keeps its value as long as the field
  // width itself fits in that type.
  return static_cast<std::int32_t>(length);
}

}  // namespace

// Gives access to a record by its catalogue row number, counted from one. The reference is to the
// shared array element and not to a copy, so a caller's change is seen by everyone who uses that
// row, and the next REPLOADDEFINITIONS overwrites any change made to the four texts. Calling it
// before a load is allowed, but it then returns a record that has not been filled from the table.
ReportVariableRecord& reportVariableRecord(int row) {
  // Both ends are checked while the number is still a signed int. Row 0 or a negative row would
  // otherwise turn into a huge index in the unsigned conversion below, and operator[] on
  // std::array does not have to check its index. The upper bound is itself a legal row, hence the
  // strict comparison.
  if (row < 1 || row > kReportDefinitionRows) throw std::out_of_range("report definition row");
  // Shifts from one-based rows to zero-based elements: row 1 is element 0 and row 682 is element
  // 681.
  return records[static_cast<std::size_t>(row - 1)];
}

// Rebuilds the four texts of every record from the constant table and registers each row as soon
// as it is filled. Each call goes through the whole catalogue and calls the library once per row,
// so a second call submits all the definitions again; nothing here remembers that a load has
// already taken place. The id and reserved members are not set here; they reach the library with
// whatever value the record already holds.
void REPLOADDEFINITIONS() {
  // Runs from 1 up to and including the row count, to match the numbering that
  // reportVariableRecord expects. The ascending order is also the order in which the library
  // receives the definitions, so reordering the table changes the registration order.
  for (int row = 1; row <= kReportDefinitionRows; ++row) {
    const DefinitionRow& source = kDefinitionRows[row - 1];
    // Taken by reference, because a copy would be filled and then thrown away, leaving the shared
    // array unchanged. It also means that the addresses passed on during registration are those of
    // the lasting record and not of a local variable.
    ReportVariableRecord& record = reportVariableRecord(row);
    // The literal is turned into a string_view, which counts characters up to the NUL, and is then
    // cut or padded to the width of the path field. A path longer than that field would be
    // registered in its shortened form, so the field width has to cover the longest path in the
    // table when a new row is added.
    fill(record.path, source.path);
    // For most rows this stores "units" followed by blanks, which is later measured as 5
    // characters.
    fill(record.metaName, source.metaName);
    // An empty unit, as in row 246, leaves this field entirely blank, which REPADDDEFINITION
    // reports as length 0. The padding also ensures that no unit from an earlier load remains.
    fill(record.metaValue, source.metaValue);
    // Descriptions hold sentences with inner blanks and punctuation, all of which are kept; only
    // the padding at the end is left out of the length. Like the other texts, a description that
    // is too long loses its end and not its beginning.
    fill(record.description, source.description);
    // Has to follow all four fills, since the call measures and passes on the record's own fields
    // and not the table's literals. Calling it earlier would register text left from a previous
    // load or from the cleared state.
    REPADDDEFINITION(record);
  }
}

// Registers one record with the reporting library, using the texts as they stand in the record at
// that moment. The four texts must already be padded with blanks, because the lengths are found by
// stripping trailing blanks. It does not consult the table, so it also works for a record whose
// texts a caller has changed. The record is taken by non-const reference, since the addresses of
// its members are given to the library.
void REPADDDEFINITION(ReportVariableRecord& record) {
  const std::int32_t pathLength = trimmedLength(record.path);
  // Gives 5 for "units" and 1 for the "*" and "?" used by some rows.
  const std::int32_t metaNameLength = trimmedLength(record.metaName);
  // Brackets count as part of the unit text: "(W)" gives 3, "(W/m2)" gives 6, and an empty unit
  // gives 0.
  const std::int32_t metaValueLength = trimmedLength(record.metaValue);
  // Gives 0 for the rows with no description, such as row 311. The call is still made for them, so
  // an empty description does not keep a variable from being registered.
  const std::int32_t descriptionLength = trimmedLength(record.description);
  // The argument order is a fixed contract: the addresses of id and reserved, the addresses of the
  // four lengths, the four texts, and last the four field widths. Path, meta name, meta value and
  // description keep the same order in each group, and swapping two of them could still compile
  // because their types are alike. The texts have no terminating NUL, so the lengths tell where
  // the content ends and the widths how much storage there is. Each width constant must match the
  // size of its record array, which is what trimmedLength measured.
  rep_add_definition(&record.id, &record.reserved, &pathLength, &metaNameLength, &metaValueLength,
                     &descriptionLength, record.path, record.metaName, record.metaValue,
                     record.description, kRecordPathWidth, kRecordMetaNameWidth,
                     kRecordMetaValueWidth, kRecordDescriptionWidth);
}

}  // namespace halv
