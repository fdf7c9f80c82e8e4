/* Whether the XML reporting facility is built into this program. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Answers 1: the facility is built in. Creates nothing. */
int32_t rep_available(void);

#ifdef __cplusplus
}
#endif
