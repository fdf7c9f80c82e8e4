// Whether the XML reporting facility is built into this program.
#pragma once

#include <cstdint>

extern "C" {
// Answers 1: the facility is built in. Creates nothing.
std::int32_t rep_available();
}
