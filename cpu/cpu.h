// What this processor runs, probed once for the whole program, and the one shape of a table of
// implementations chosen by it: rows of a name, the instruction sets the row needs (as data)
// and its entry, the portable row first, needing nothing, and the faster rows after it.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <string.h>

// Instruction sets, as bits of a set. A bit means that both the processor and its operating
// system (which must save the wider registers) run the set.
typedef uint32_t CpuFeatures;
const CpuFeatures kCpuSse2 = 1u << 0;
const CpuFeatures kCpuAvx2 = 1u << 1;
const CpuFeatures kCpuAvx512 = 1u << 2;  // AVX-512 F and DQ
const CpuFeatures kCpuNeon = 1u << 3;
const CpuFeatures kCpuSimd128 = 1u << 4;

// The sets this processor runs: one probe per architecture (cpu/probe_*.cpp), asked once.
CpuFeatures ThisCpu();

inline bool CpuRuns(CpuFeatures needs) {
    return (ThisCpu() & needs) == needs;
}

// A table's rows: Row has name, needs and its entry (of whatever type).
template <class Row>
struct RowTable {
    const Row* rows;
    size_t count;
    const Row* begin() const { return rows; }
    const Row* end() const { return rows + count; }
};

template <class Row, size_t N>
constexpr RowTable<Row> TableOf(const Row (&rows)[N]) {
    return RowTable<Row>{rows, N};
}

// The fastest row this processor runs: the last one, or the first, which needs nothing.
template <class Row>
const Row& FastestRow(RowTable<Row> table) {
    for (size_t k = table.count; k-- > 1;) {
        if (CpuRuns(table.rows[k].needs)) {
            return table.rows[k];
        }
    }
    return table.rows[0];
}

// The row of that name, or null.
template <class Row>
const Row* FindRow(RowTable<Row> table, const char* name) {
    for (const Row& row : table) {
        if (strcmp(row.name, name) == 0) {
            return &row;
        }
    }
    return nullptr;
}
