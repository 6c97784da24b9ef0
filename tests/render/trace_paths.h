// The traversal paths that must give the same bits as TraceSponge, each behind one batch call,
// and the check that compares them ray by ray. TraceSponge one ray at a time is the reference;
// every path of the renderer that this CPU supports takes part.
#pragma once

#include <stddef.h>

#include "render/vec3.h"

struct RenderPath;

struct TracePath {
    const char* name;
    const RenderPath* path;  // traced by TraceSpongeBatch; null: TraceSponge ray by ray
};

// Every path this CPU supports, the plain scalar loop first.
const TracePath* TracePaths(size_t* count);

// True when the two results have the same bits in every field (NaNs of any payload match).
bool SameTraceBits(const TraceResult& a, const TraceResult& b);

// Runs every path over the rays and compares each result with TraceSponge's. On the first
// difference it describes the ray, the path and both results in message and returns false.
bool TracePathsAgree(const Vec3* origins, const Vec3* directions, size_t count, char* message,
                     size_t messageSize);
