// Which model categories the current model has content in (registration,
// site, zones, fluid flow, electrical, controls, 3-D conduction and special
// materials, HVAC, automation), and the short help that each category's
// button shows.
#pragma once

#include "x11/callbacks.h"  // CATPOPUP, which the graphic window's Features box calls

namespace halv {

struct ModelContentIndicators {
  int zones = 0;       // 1: the model has a building part
  int site = 0;        // 1: ground topology or obstruction blocks
  int fluid_flow = 0;  // 0 none, 1 flow network, 2 CFD domains, 3 both
  int controls = 0;    // 1: a control file
  int hvac = 0;        // 1: a plant network
  int electrical = 0;  // 1: an electrical network
  // 0 none, 1 3-D conduction, 2 moisture, 3 special materials, 4 several.
  int conduction = 0;
  int automation = 0;  // 1: performance indicators or several parameter sets
};

// Fills the indicators from the model stores; changes no store.
void MDLFLAGS(ModelContentIndicators& indicators);

}  // namespace halv
