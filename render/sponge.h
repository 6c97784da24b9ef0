// One ray through the endlessly repeating Menger sponge (period 1 on every axis, six levels).
// A pure function of its six numbers: reentrant, no state, at most 50 passes whatever the input.
#pragma once

#include "render/vec3.h"

// The traversal's constants, which its vector lanes (lane_engine.h) share: passes at most, the
// sub-cell's edge relative to its cell, a position's factor to its digit, and the step past a
// face.
const int kPassBudget = 50;
const float kScaleFactor = 0.33333334f;
const float kDigitFactor = 3.0f;
const float kPush = 0.001f;

// direction should be of unit length; it is used as given. A zero component of either sign
// never limits a hole step. Non-finite or huge origins count as solid (a NaN distance for the
// non-finite ones).
TraceResult TraceSponge(Vec3 origin, Vec3 direction);
