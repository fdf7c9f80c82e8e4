/*
 * Keeps the section header, documentation tag and item counts of each control domain in one
 * constant table, which control_section hands out by reference.
 */
#include "control/control_file_layout.h"

namespace halv {

namespace {

// The domain's enum value picks the row, so the rows must stand in the order of ControlDomain.
constexpr ControlSection kSections[] = {
    {ControlDomain::Building, "*building", "*zdoc ", 4, 3, true},
    {ControlDomain::Plant, "*plant", "*pdoc ", 5, 4, false},
    {ControlDomain::Flow, "*mass flow", "*fdoc ", 4, 3, true},
    {ControlDomain::Global, "*global", "*gdoc ", 3, 3, false},
    {ControlDomain::Power, "* Power", "", 3, 3, true},
    {ControlDomain::Optical, "*optics", "*odoc ", 3, 3, true},
    {ControlDomain::Cfc, "*cfc", "*cfcdoc ", 4, 3, true},
};

}  // namespace

const ControlSection& control_section(ControlDomain domain) {
  return kSections[static_cast<int>(domain)];
}

}  // namespace halv
