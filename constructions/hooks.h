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

// The configuration writer (config/config_writer.cpp). Writes the
// configuration file named in ModelConfigFile on that store's unit, then, when
// the model has surface connections, the connections file on the base file
// unit + 1.
//
// action "-" lets the writer ask for the connections file name when the model
// needs one; any other letter (callers pass "s") never asks, except after the
// user chose to save a model read in the old format in the latest one.
//
// Before writing it settles the version (asking once per call while the model
// is in the old format), the root name, the connections file name and the
// configuration type (registration, building, plant or both).
//
// status: 0 when both files were written; 1 when the configuration file could
// not be opened, when the user cancelled the old-format question (nothing
// written, the file keeps its content) or when a line could not be written or
// flushed (reported; the file ends at the failing line); otherwise the opening
// status of the connections file.
void EMKCFG(std::string_view action, int& status);

// The zone scratch slot (config/construction_scratch.h). ZONSAVE copies the
// current-zone geometry and zone `zone`'s shape type, geometry version,
// insolation defaults and surface attributes into the slot; only the entries
// up to the current counts are copied.
void ZONSAVE(int zone);

// ZONRESTORE writes the slot back into the current-zone geometry and zone
// `zone`'s stores; entries beyond the saved counts keep what they hold.
void ZONRESTORE(int zone);

// The control file reader (control/control_reader.cpp). Reads the control file
// named in ModelControlFile on unit into the control stores: the header and
// overall documentation, the domain sections, then the optical surface ties,
// the fuzzy-logic data and the time-step law check; a file whose follow-
// calendar loops lacked day types of the current calendar is written again
// with them. trace 1 or more lists what is read on the feedback channel.
// status: 0 read (also for a model without a control file, whose stores are
// then left as they are), 1 after a problem (reported), or the open status
// (negative) of a file that cannot be opened.
void EZCTLR(int unit, int trace, int feedback, int& status);

// The control file writer (control/control_writer.cpp). Writes the whole
// control file named in ModelControlFile from the control stores on unit: the
// header, the overall documentation and a section for each domain that has
// loops, with the fuzzy-logic data last. The file is written beside the old
// one and put in its place when complete; stores that hold a control file read
// only in part are not written. Status 0 written, 1 not (the reason shown).
void CTLWRT(int unit, int& ier);

}  // namespace halv
