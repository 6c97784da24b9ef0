// The saver's frame times: the frame after the first n is due n / rate seconds after the
// first, on the millisecond clock, so that the rate holds on average whatever the rounding.
#pragma once

#include <stdint.h>

// The display's refresh rate as the system tells it (0 or 1: it does not), as frames per
// second to pace to: 60 when untold or implausible.
int PacingRate(int refreshRate);

// When the frame after the first n is due, the first having been due at startMs; in the
// clock's milliseconds, wrapping modulo 2^32 like it.
uint32_t FrameDueMs(uint32_t startMs, uint64_t frame, int rate);
