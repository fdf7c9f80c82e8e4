/*
 * Answers with a constant, so asking needs no report manager.
 */
#include "reporting/rep_available.h"

extern "C" int32_t rep_available(void) { return 1; }
