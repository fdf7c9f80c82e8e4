// The full readers and the writer of the co-simulation side files (the FMI
// specification, the occupant agents and the gremlins files) and the FMU
// listing, over the stores of sidefiles/fmi_configuration.h.
#pragma once

#include <string_view>

namespace halv {

// Reads the FMI specification open on unit, from its first line, into
// FmiSpecification; the caller opens and closes the unit. Status 0 success;
// 3 a line or value that cannot be read ("FMI_RD: Read error in FMI spec
// file."); 4 unexpected content ("FMI_RD: Unexpected file content;
// expecting ..., got ..."). What was read before a failure stays.
void FMI_RD(int unit, int& status);

// Writes FmiSpecification to the file named in FmiFile on unit (asking
// before an existing file is replaced) and closes it. Status 0, or 1 when
// the file cannot be opened or written ("FMI_WT: Error writing FMI spec
// file.") or holds more FMUs than the store (a warning names the file and
// the limit; the FMUs the store holds are written).
void FMI_WT(int unit, int& status);

// Read an agents or a gremlins file open on unit into AgentsData and
// AgentsFile (GremlinsData and GremlinsFile); the caller opens and closes
// the unit. Status 0, or the failing step's status (1 for a tag that does
// not match), after one line naming the file kind.
void AGT_RD(int unit, int& status);
void GRM_RD(int unit, int& status);

// Lists FMU `fmu` on channel: mode "A" its general data and both lists,
// "I" the inputs, "O" the outputs.
void FMI_LIST(int channel, int fmu, std::string_view mode);

}  // namespace halv
