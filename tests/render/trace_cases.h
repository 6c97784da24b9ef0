// The traversal cases with known results (every value exact, compared bit for bit), shared by
// the scalar traversal's tests and the comparison of the vector paths with it.
#pragma once

#include "render/vec3.h"

namespace trace_cases {

// The unit vector along (1, 2, 3), and near-axis directions, in single precision.
inline const Vec3 kDiagonal{0.26726124f, 0.5345225f, 0.80178374f};
inline const Vec3 kAlongX{0.999999f, 0.000999999f, 0.000999999f};
inline const Vec3 kBackAlongX{-0.999999f, 0.000999999f, 0.000999999f};
inline const Vec3 kAlongY{0.000999999f, 0.999999f, 0.000999999f};

struct TraceCase {
    const char* what;
    Vec3 origin;
    Vec3 direction;
    float distance;
    float cellExit;
};

// Every expected value is exact: the comparisons are bit for bit.
inline const TraceCase kCases[] = {
    {"solid origin: digits 0,0,2,2,0,0 on every axis", {0.1f, 0.1f, 0.1f}, kDiagonal, 0.0f, 0.0f},
    {"solid origin, negative coordinates", {-0.1f, -0.1f, -0.1f}, kDiagonal, 0.0f, 0.0f},
    {"two hole steps, then six levels of solid",
     {0.5f, 0.5f, 0.5f},
     kDiagonal,
     0.31280482f,
     0.30880487f},
    {"fifty passes along a tunnel", {0.5f, 0.0f, 0.5f}, kAlongY, 16.667683f, 0.99700075f},
    {"1/3 in single precision is in the middle third",
     {0.33333334f, 0.1f, 0.5f},
     kBackAlongX,
     0.0009999882f,
     -0.0f},
    {"the float below 1/3 is in the lower third",
     {0.3333333f, 0.1f, 0.5f},
     kBackAlongX,
     0.0f,
     0.0f},
    {"negative x: mirrored position, unmirrored direction",
     {-0.4f, 0.1f, 0.5f},
     kAlongX,
     0.4051156f,
     0.27100065f},
    {"positive x; its seventh pass finds a hole at level 6",
     {0.4f, 0.1f, 0.5f},
     kAlongX,
     0.29235822f,
     0.91899776f},
    {"-0 direction components never limit the step",
     {0.5f, 0.1f, 0.5f},
     {-0.0f, 1.0f, -0.0f},
     16.567667f,
     0.99699974f},
    // Zero components of the other kinds are treated like -0 off the face.
    {"+0 direction components never limit the step",
     {0.5f, 0.1f, 0.5f},
     {0.0f, 1.0f, 0.0f},
     16.567667f,
     0.99699974f},
    {"a coordinate beyond the int32 range sits at position 0",
     {3.0e9f, 0.1f, 0.1f},
     kDiagonal,
     0.0f,
     0.0f},
    {"-2^31 is an integer: position 0", {-2147483648.0f, 0.1f, 0.1f}, kDiagonal, 0.0f, 0.0f},
};

}  // namespace trace_cases
