#include "reporting/rep_available.h"

extern "C" std::int32_t rep_available() { return 1; }
