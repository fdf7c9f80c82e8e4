// Routines of higher floors that the construction editors call: the
// construction manager saves the model configuration and keeps the zone in
// hand aside while a step may load another zone's geometry; the transparent
// construction editor reads and writes the model's control file when it
// turns a legacy optical control into a control loop. They are declared
// here, beside their callers, and defined by the subsystems that own them,
// so that constructions/ includes only the floors below it.
#pragma once

#include <string_view>

namespace halv {

// The configuration writer (config/config_writer.h).
void EMKCFG(std::string_view action, int& status);

// The zone scratch slot (config/construction_scratch.h).
void ZONSAVE(int zone);
void ZONRESTORE(int zone);

// The control file reader and writer (control/control_reader.h,
// control/control_writer.h).
void EZCTLR(int unit, int trace, int feedback, int& status);
void CTLWRT(int unit, int& ier);

}  // namespace halv
