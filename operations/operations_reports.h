// Reports of what the operations reader has just read for a zone, written
// line by line on a channel. Each has a plain layout and, while
// ReportTraceFlag is set, a layout with other headings and column widths.
#pragma once

namespace halv {

// The zone's air-flow control and its scheduled infiltration and
// ventilation per day type (flows also in m3/s from the zone volume).
void AIRREPORT(int zone, int channel);

// The zone's casual gain schedules per day type.
void CASREPORT(int zone, int channel);

}  // namespace halv
