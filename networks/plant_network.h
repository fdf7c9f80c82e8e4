// Reading a model's plant network: the description file, the component
// templates from the plant component database, and the processing order.
#pragma once

#include <string_view>

namespace halv {

// Reads the plant network description open on plant_unit into PlantNetwork,
// taking each component's template from the model's plant component
// database (a binary database or a components database), opened on
// db_unit and left open; the plant file is closed. Trace lines go to
// feedback when trace is above 0.
// Status 0, or 1 after the problem was shown: a line that cannot be read, a
// value out of its range, a network that breaks its database's rules, a
// count beyond what the stores hold, or a TRNSYS data file that cannot be
// read. PlantProblemFlag is set when the database itself fails.
void PLTNETRD(int plant_unit, int db_unit, int feedback, int trace, int& status);

// The order in which the plant components are processed, when some are of
// type 139 or 140: the others first, then those arranged along their
// chains and junctions.
void PLTORDER();

// The template of plant component i from the item that CDBGetItemData left
// in ComponentItemData. Mode "detailed" also takes the parameter and control
// values from the item; any other mode takes the parameter values from the
// component's modified parameters.
void cdb2plant(int i, std::string_view mode);

// The two halves of cdb2plant, for a reader that has the modified
// parameters only after the template: the template itself (with the item's
// values in detailed mode), and the parameter values from the modified
// parameters.
void plant_template_from_item(int i, bool detailed);
void plant_values_from_modified(int i);

}  // namespace halv
