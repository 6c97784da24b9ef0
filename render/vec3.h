// The records the renderer passes around by value: Vec3 for points (world units) and
// directions, TraceResult for what one ray through the sponge found.
#pragma once

struct Vec3 {
    float x;
    float y;
    float z;
};

struct TraceResult {
    float distance;  // from the ray's origin to where the traversal ended; 0 without a hole step
    Vec3 cellExit;   // all three hold the exit parameter of the last hole crossed; 0 if none
};
