/*
 * Writes the AIM-2 input and the house description as sentences to an output channel. AIM2_report
 * puts each paragraph together from Aim2InputData and Aim2HouseDescription, with helpers that turn
 * codes and flags into phrases, and sends it through paragraph(), which limits its length. A code
 * with no text gives a phrase such as "unknown" and the report goes on. These stores are only
 * read, so the report can run before or after AIM2_presim, but that step overwrites the shares,
 * the flow pair and the ELA, and the figures printed may then differ.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "sidefiles/aim2.h"

namespace halv {

namespace {

// Longest paragraph sent out; paragraph() cuts the rest, so the end of a long sentence is what
// gets lost.
constexpr int kParagraphWidth = 248;
constexpr int kWrapWidth = 90;

// The text of code from a list of texts for the codes 1..N, else other.
template <std::size_t N>
std::string pick(int code, const char* const (&texts)[N], const char* other) {
  // N comes from the array, so a longer list widens the range of valid codes by itself. Code 3 of
  // the terrain texts picks texts[2], "open flat terrain, grass".
  return code >= 1 && code <= static_cast<int>(N) ? texts[code - 1] : other;
}

std::string zone_name(int zone) {
  // Guards the index into the names. Zone 0 gives "UNKNOWN", so where 0 means none AIM2_report
  // tests for it beforehand.
  if (zone < 1 || zone > kMaxZones) return "UNKNOWN";
  return std::string(trim_right(ZoneNames.name[zone]));
}

void paragraph(int channel, const std::string& text) {
  edisp248(channel, cut(text, kParagraphWidth), kWrapWidth);
}

std::string air_tightness_text() {
  const Aim2InputDataType& d = Aim2InputData;
  const std::string q50 = fmt_F(d.ach_50pa, 7, 3) + " ac/h @ 50Pa & " + fmt_F(d.ela_pressure, 7, 3);
  if (d.air_tightness_type == 1 || d.air_tightness_type == 2) {
    // Files without a version line have version 0. Both test types then print ELA and Cd, whatever
    // the option; for option 2 the ELA is 0 until AIM2_COandN has run.
    if (std::fabs(d.version) < 0.001f) {
      return std::string(d.air_tightness_type == 1 ? "a blower door test with "
                                                   : "a quick blower door test with ") +
             q50 + " press diff. ELA cm " + fmt_F(d.ela, 8, 1) + " ELA Cd " +
             fmt_F(d.ela_discharge, 7, 3);
    }
    switch (d.blower_door_option) {
      case 1:
        return "a blower door test with flow coef" + fmt_F(d.flow_coefficient, 7, 3) + " exp n" +
               fmt_F(d.flow_exponent, 7, 3) + " & " + q50 + " press diff";
      case 2:
        return "a blower door test with " + q50 + " press diff";
      case 3:
        return "a blower door test with ELA" + fmt_F(d.ela, 8, 1) + " and ELA Cd" +
               fmt_F(d.ela_discharge, 7, 3) + " & " + q50 + " press diff";
      // An option outside 1 to 3 leaves the switch and, as the type is 1 or 2, ends at
      // "unspecified airtightness".
      default:
        break;
    }
  }
  static constexpr const char* kTypes[] = {"loose airtightness", "average airtightness",
                                           "present airtightness", "energy tight build quality"};
  // The texts start at code 3, hence the shift: type 5 picks kTypes[2], "present airtightness".
  if (d.air_tightness_type >= 3 && d.air_tightness_type <= 6) {
    return kTypes[d.air_tightness_type - 3];
  }
  return "unspecified airtightness";
}

std::string fireplace_text() {
  const Aim2InputDataType& d = Aim2InputData;
  const Aim2HouseDescriptionType& h = Aim2HouseDescription;
  const std::string furnace = fmt_F(d.furnace_flue, 6, 2) + "mm";
  // Flags are turned into 0 or 1 before adding, so any non-zero flag counts once and the sum stays
  // within 0 to 2.
  const int fireplaces = (h.fireplace_1 != 0 ? 1 : 0) + (h.fireplace_2 != 0 ? 1 : 0);
  if (fireplaces == 0) {
    return "There is no fireplace in the building and the furnace flue is " + furnace;
  }
  if (fireplaces == 1) {
    return "There is a fireplace with flue diam " + fmt_F(d.fireplace_1_flue, 6, 2) +
           "mm. The furnace flue is " + furnace;
  }
  return "There are two fireplaces with flue diam " + fmt_F(d.fireplace_1_flue, 6, 2) + "mm and " +
         fmt_F(d.fireplace_2_flue, 6, 2) + "mm. The furnace flue is " + furnace;
}

// The hot-water sentence. Where both systems have a flag set, the text
// follows the systems that are present; with none present it follows the
// flags.
std::string hot_water_text() {
  const Aim2HouseDescriptionType& h = Aim2HouseDescription;
  // Must stay within 0 to 2, as it indexes kCount below.
  const int present = (h.dhw_1_present != 0 ? 1 : 0) + (h.dhw_2_present != 0 ? 1 : 0);
  static constexpr const char* kCount[] = {"there is no DHW", "there is one DHW system",
                                           "there are two DHW systems"};
  // Makes the same four-way choice for the shared flue and for the location. The number of systems
  // present matters only when both flags are set: with one present the first-system text is used,
  // with two or none the text for both.
  auto by_flags = [&](bool first, bool second, const char* neither, const char* only_second,
                      const char* only_first, const char* both) -> std::string {
    if (!first && !second) return neither;
    if (!first) return only_second;
    if (!second) return only_first;
    return present == 1 ? only_first : both;
  };
  const std::string flue =
      by_flags(h.dhw_1_shares_flue != 0, h.dhw_2_shares_flue != 0, "DHW has separate or no flue",
               "secondary DHW shares furnace flue", "primary DHW shares furnace flue",
               "both primary and seconday DHW share furnace flue");
  const std::string location = by_flags(h.dhw_1_inside != 0, h.dhw_2_inside != 0, "DHW is outside",
                                        "secondary DHW is inside", "primary DHW is inside",
                                        "both primary and seconday DHW are inside");
  return "Hot water: " + std::string(kCount[present]) + " where " + flue +
         ". Location: " + location + " " +
         (h.solar_dhw != 0 ? "A solar collector feeds the DHW." : ".");
}

}  // namespace

void AIM2_report(int channel) {
  const Aim2InputDataType& d = Aim2InputData;
  const Aim2HouseDescriptionType& h = Aim2HouseDescription;
  const std::string tightness = air_tightness_text();
  edisp(channel, " ");
  paragraph(channel, "Alberta Infil Method defined in " + std::string(trim(Aim2InputFile.file)) +
                         " Version " + fmt_F(d.version, 3, 1) + " based on " + tightness + ".");
  if (d.user_leakage == 1) {
    // The sum only decides the closing remark; the shares are printed as stored. Shares of 0.5
    // each sum to 1.5 and get the note, and AIM2_leakage_dist makes each of them a third.
    const float sum = d.ceiling_share + d.wall_share + d.floor_share;
    paragraph(channel, "The distribution of leakage has been set as: ceiling" +
                           fmt_F(d.ceiling_share, 5, 2) + " walls" + fmt_F(d.wall_share, 5, 2) +
                           " floor" + fmt_F(d.floor_share, 5, 2) +
                           (sum <= 1.0f ? "." : " (will be normalised)."));
  }

  // Listed in the order of the terrain codes 1 to 8, the same that index the roughness lengths for
  // AIM2_wind_correct, so a text moved here would describe the wrong roughness.
  static constexpr const char* kTerrain[] = {"open sea,fetch > 5 km",
                                             "mud flats,no vegetation",
                                             "open flat terrain, grass",
                                             "low crops, x/H > 20",
                                             "high crops, scattered obstacles",
                                             "parkland, bushes, x/H ~ 10",
                                             "suburban, forest",
                                             "city centre"};
  // Codes 1 to 5 as in shelter(), where the coefficient falls from 1.0 for no shielding to 0.3 for
  // complete shielding.
  static constexpr const char* kWalls[] = {
      "no local shielding of building", "light local shielding of building",
      "heavy shielding of building", "very heavy shielding of building",
      "complete shielding of building"};
  static constexpr const char* kFlues[] = {
      "no local shielding of flues", "light local shielding of flues", "heavy shielding of flues",
      "very heavy shielding of flues", "complete shielding of flues"};
  edisp(channel, " ");
  paragraph(channel, "Weather measurements taken " + pick(d.station_terrain, kTerrain, "unknown") +
                         " (wind @" + fmt_F(d.anemometer_height, 6, 1) +
                         "m) and the building site is " +
                         pick(d.site_terrain, kTerrain, "unknown") + " with " +
                         pick(d.wall_shielding, kWalls, "shielding unspecified") + " and " +
                         pick(d.flue_shielding, kFlues, "shielding unspecified for flues") + ".");

  static constexpr const char* kBuildings[] = {
      "single detached", "double/semi-detached",        "duplex",
      "triplex",         "apartment unit (Individual)", "row house, end unit",
      "mobile home",     "row house, middle unit"};
  // Codes 6 and 7 name a form of house rather than a number of storeys; AIM2_leakage_dist rates
  // both as storey class 2.
  static constexpr const char* kStoreys[] = {"one storey",
                                             "one and a half",
                                             "two storeys",
                                             "two and a half",
                                             "three storeys",
                                             "split level",
                                             "split entry/raised basement"};
  // Code 1 has no leakage class in AIM2_foundation_class; codes 2 to 7 do.
  static constexpr const char* kFoundations[] = {
      "not applicable",     "basement",         "slab-on-grade",   "closed crawl space",
      "vented crawl space", "open crawl space", "walkout basement"};
  std::string foundation = "unspecified";
  if (h.foundations >= 2) {
    // The count may exceed what the store holds, so the index is capped at its last place.
    foundation = pick(h.foundation_type[std::min(h.foundations, kMaxAim2Foundations)], kFoundations,
                      "unknown type of");
  }
  edisp(channel, "  ");
  paragraph(channel, "The building is a " + pick(h.storeys, kStoreys, "unknown levels") + " " +
                         pick(h.building_type, kBuildings, "unknown building type") + " with a " +
                         foundation + " foundation. " + fireplace_text() + ".");
  paragraph(channel, hot_water_text());

  // 0 means no such zone and is settled here, since zone_name would turn it into "UNKNOWN".
  const std::string crawl = d.crawl_space_zone == 0
                                ? "There is no crawl space."
                                : "Zone " + zone_name(d.crawl_space_zone) + " is the crawl space.";
  const std::string attic = d.attic_zone == 0
                                ? "There is no attic space."
                                : "Zone " + zone_name(d.attic_zone) + " is the attic space.";
  paragraph(channel, "Indoor air temperatures are taken from " + zone_name(d.reference_zone) +
                         " and infiltration is applied to " + fmt_I(d.infiltration_zones, 2) +
                         " zones. " + crawl + " " + attic);
}

}  // namespace halv
