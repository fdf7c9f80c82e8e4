/*
 * Copies, reads and stores single periods of CasualGainPeriods, with the zone's electrical flag
 * deciding what becomes of the electrical fields: without such data CASCOPY leaves the target's
 * own, while CASGET and CASSET put in neutral ones.
 */
#include "operations/casual_gain_records.h"

namespace halv {

namespace {

bool has_electrical_data(int zone) { return CasualGainPeriods.electrical[zone] == 1; }

void neutral_electrical(CasualGainPeriod& g) {
  g.lag_lead = 0;
  g.phase = 1;
  g.power_factor = 0.0f;
  g.power = 0.0f;
  g.voltage = 0.0f;
}

}  // namespace

void CASCOPY(int zone, int day_type, int to, int from) {
  const CasualGainPeriod source = CasualGainPeriods.period(day_type, from);
  CasualGainPeriod& target = CasualGainPeriods.period(day_type, to);
  CasualGainPeriod copy = source;
  // The target's own five fields go into the copy first, so the whole-record store below leaves
  // them unchanged.
  if (!has_electrical_data(zone)) {
    copy.lag_lead = target.lag_lead;
    copy.phase = target.phase;
    copy.power_factor = target.power_factor;
    copy.power = target.power;
    copy.voltage = target.voltage;
  }
  target = copy;
}

void CASGET(int zone, int day_type, int period, CasualGainPeriod& record) {
  record = CasualGainPeriods.period(day_type, period);
  if (!has_electrical_data(zone)) neutral_electrical(record);
}

void CASSET(int zone, int day_type, int period, const CasualGainPeriod& record) {
  CasualGainPeriod& g = CasualGainPeriods.period(day_type, period);
  g = record;
  if (!has_electrical_data(zone)) neutral_electrical(g);
}

}  // namespace halv
