// One ray through the endlessly repeating Menger sponge (period 1 on every axis, six levels).
// A pure function of its six numbers: reentrant, no state, at most 50 passes whatever the input.
#pragma once

#include "render/vec3.h"

// direction should be of unit length; it is used as given. A zero component of either sign
// never limits a hole step. Non-finite or huge origins count as solid (a NaN distance for the
// non-finite ones).
TraceResult TraceSponge(Vec3 origin, Vec3 direction);
