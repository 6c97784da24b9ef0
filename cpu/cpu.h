// What this processor runs, probed once for the whole program, and the one shape of a table of
// implementations chosen by it: rows of a name, the instruction sets the row needs and what
// else makes it the fastest (as data) and its entry, the portable row first, needing nothing.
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
// Not a set but how the processor runs one: masked stores to memory (vmaskmovps, vpmaskmovd)
// are a few micro-operations, as on Intel's cores (about three). AMD's Zen cores run them as
// microcode, many times slower, so there a row built on them is slower than its twin built on
// blends, which Intel's cores in turn run a little slower. The probe can tell only by the maker
// (cpuid's vendor), so the bit names what it means for the code, not the maker.
const CpuFeatures kCpuFastMaskedStore = 1u << 5;

// The sets this processor runs: one probe per architecture (cpu/probe_*.cpp), asked once.
CpuFeatures ThisCpu();

inline bool CpuRuns(CpuFeatures needs) {
    return (ThisCpu() & needs) == needs;
}

// A table's rows: Row has name, needs (what the CPU must run for the row to run at all),
// fastWith (what else the CPU must report for the row to beat the rows before it: the row
// still runs without it, but is not chosen by itself) and its entry (of whatever type).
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

// The fastest row on a processor with these features: the last one whose needs and fastWith
// it reports, or the first, which needs nothing.
template <class Row>
const Row& FastestRowFor(RowTable<Row> table, CpuFeatures cpu) {
    for (size_t k = table.count; k-- > 1;) {
        const CpuFeatures wants = table.rows[k].needs | table.rows[k].fastWith;
        if ((cpu & wants) == wants) {
            return table.rows[k];
        }
    }
    return table.rows[0];
}

// The fastest row on this processor.
template <class Row>
const Row& FastestRow(RowTable<Row> table) {
    return FastestRowFor(table, ThisCpu());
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
