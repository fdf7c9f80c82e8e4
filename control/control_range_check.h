// Checks the control loops in the stores against the model they belong to.
#pragma once

namespace halv {

// Checks the building, plant, mass-flow and optical loops' sensor and
// actuator items against the numbers of zones, surfaces, flow network nodes,
// connections and components and plant components, and the temperature
// difference of the free-cooling law. The first problem is shown on the
// terminal and gives status 1; otherwise status is left as it was.
void CTLRANGECK(int& status);

}  // namespace halv
