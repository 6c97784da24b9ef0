// The stretch's inner loop, one destination row from one source row: out[k] = in[map[k]] for k
// below count, every map[k] in [0, inWidth) and rising with k. One table of ways to do it
// (cpu/cpu.h's shape), a row per instruction set, the portable one first and always there.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "cpu/cpu.h"

typedef void (*RowBuilder)(uint32_t* out, const uint32_t* in, const int32_t* map, size_t count,
                           int32_t inWidth);

struct RowBuilderPath {
    const char* name;
    CpuFeatures needs;     // what the CPU must run; nothing for the portable row
    CpuFeatures fastWith;  // what else FastestRowBuilder asks of the CPU to choose this row
    RowBuilder build;
};

void BuildRowPortable(uint32_t* out, const uint32_t* in, const int32_t* map, size_t count,
                      int32_t inWidth);

// The table for this processor (one stretch_rows_*.cpp per architecture), and the build of its
// last row that this CPU runs (the fastest).
typedef RowTable<RowBuilderPath> RowBuilderTable;
extern const RowBuilderTable kRowBuilderTable;
RowBuilderTable RowBuilderPaths();
RowBuilder FastestRowBuilder();
