// The stretch's inner loop, one destination row from one source row: out[k] = in[map[k]] for k
// below count, every map[k] in [0, inWidth) and rising with k. One table of ways to do it, a row
// per instruction set, the portable one first and always there.
#pragma once

#include <stddef.h>
#include <stdint.h>

typedef void (*RowBuilder)(uint32_t* out, const uint32_t* in, const int32_t* map, size_t count,
                           int32_t inWidth);

struct RowBuilderPath {
    const char* name;
    bool supported;  // whether this CPU runs it
    RowBuilder build;
};

void BuildRowPortable(uint32_t* out, const uint32_t* in, const int32_t* map, size_t count,
                      int32_t inWidth);

// The table for this platform, and its last row that this CPU runs (the fastest).
const RowBuilderPath* RowBuilderPaths(size_t* count);
RowBuilder FastestRowBuilder();
