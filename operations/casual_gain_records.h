// One casual gain period of CasualGainPeriods as a record, for editors that
// move, read and change gain periods. The five electrical fields count only
// for a zone with electrical data; for any other zone they have the neutral
// values lag or lead 0, phase 1, power factor, power and voltage 0.
#pragma once

#include "model/operations_stores.h"

namespace halv {

// Copies period `from` of the day type onto period `to` of the same day
// type; the electrical fields only for a zone with electrical data. The day
// type's period count is not changed.
void CASCOPY(int zone, int day_type, int to, int from);

// The record of a period, the electrical fields neutral for a zone without
// electrical data.
void CASGET(int zone, int day_type, int period, CasualGainPeriod& record);

// Stores the record, with neutral electrical fields for a zone without
// electrical data. The period count is not changed.
void CASSET(int zone, int day_type, int period, const CasualGainPeriod& record);

}  // namespace halv
