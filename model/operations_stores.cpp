/*
 * Defines the zone operations stores, resets them together, and offers two look-ups that answer
 * with an empty text when the index is out of range.
 */
#include "model/operations_stores.h"

#include <cstdlib>

#include "common/store_reset.h"
#include "model/geometry_stores.h"

namespace halv {

ZoneOperationsVersionType ZoneOperationsVersion;
ZoneOperationsTextsType ZoneOperationsTexts;
ZoneAirFlowControlType ZoneAirFlowControl;
AirFlowPeriodsType AirFlowPeriods;
ZoneCasualGainTypesType ZoneCasualGainTypes;
CasualGainPeriodsType CasualGainPeriods;

namespace {

const StoreReset reset_operations_stores{[] {
  ZoneOperationsVersion = {};
  ZoneOperationsTexts = {};
  ZoneAirFlowControl = {};
  AirFlowPeriods = {};
  ZoneCasualGainTypes = {};
  CasualGainPeriods = {};
}};

}  // namespace

const std::string& gain_keyword(int zone, int gain_type) {
  // Static, because the function returns a reference that must outlive the call.
  static const std::string none;
  // The sign only tells the unit, so -3 and 3 give the same keyword.
  const int k = std::abs(gain_type);
  if (k < 1 || k > kMaxGainTypes) return none;
  return ZoneCasualGainTypes.keyword(zone, k);
}

std::string source_zone_name(int zone) {
  if (zone < 1 || zone > kMaxZones) return {};
  return ZoneNames.name[zone];
}

}  // namespace halv
