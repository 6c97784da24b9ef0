// The choice among a table's rows: the last row this CPU runs and is fastest on, the first
// (needing nothing) when there is no other; rows found by name.
#include "cpu/cpu.h"

#include <gtest/gtest.h>

namespace {

struct Row {
    const char* name;
    CpuFeatures needs;
    CpuFeatures fastWith;
};

// No probe sets it: a row needing it stands for a faster row this CPU lacks.
const CpuFeatures kNever = 1u << 31;

TEST(CpuProbe, RunsWhatItReportsAndNothingMore) {
    EXPECT_TRUE(CpuRuns(0));
    EXPECT_TRUE(CpuRuns(ThisCpu()));
    EXPECT_FALSE(CpuRuns(kNever));
    EXPECT_FALSE(CpuRuns(ThisCpu() | kNever));
    EXPECT_EQ(ThisCpu(), ThisCpu());
}

TEST(CpuTable, FastestIsTheLastRowThisCpuRuns) {
    const Row lacking[] = {{"portable", 0, 0}, {"lacked", kNever, 0}, {"lacked too", kNever, 0}};
    const Row middle[] = {{"portable", 0, 0}, {"runs", ThisCpu(), 0}, {"lacked", kNever, 0}};
    const Row last[] = {{"portable", 0, 0}, {"lacked", kNever, 0}, {"runs", ThisCpu(), 0}};
    const Row partly[] = {{"portable", 0, 0}, {"runs", 0, 0}, {"partly", ThisCpu() | kNever, 0}};
    const Row slower[] = {{"portable", 0, 0}, {"runs", 0, 0}, {"slower here", ThisCpu(), kNever}};
    const Row fast[] = {{"portable", 0, 0}, {"runs", 0, 0}, {"fast here", 0, ThisCpu()}};
    const Row alone[] = {{"portable", 0, 0}};
    struct Case {
        RowTable<Row> table;
        const char* fastest;
    };
    const Case cases[] = {
        {TableOf(lacking), "portable"}, {TableOf(middle), "runs"}, {TableOf(last), "runs"},
        {TableOf(partly), "runs"},      {TableOf(slower), "runs"}, {TableOf(fast), "fast here"},
        {TableOf(alone), "portable"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(c.fastest, FastestRow(c.table).name);
    }
}

// Twins of one instruction set, the second faster only where the CPU reports a trait too (as
// x86's AVX2 rows by blends and by masked stores): the same sets with and without the trait
// choose different rows, and a wider set beats both.
TEST(CpuTable, FastestOnProcessorsWithAndWithoutATrait) {
    const Row rows[] = {
        {"portable", 0, 0},        {"sse2", kCpuSse2, 0},
        {"avx2", kCpuAvx2, 0},     {"avx2 by masked stores", kCpuAvx2, kCpuFastMaskedStore},
        {"avx512", kCpuAvx512, 0},
    };
    struct Case {
        CpuFeatures cpu;
        const char* fastest;
    };
    const CpuFeatures avx2 = kCpuSse2 | kCpuAvx2;
    const Case cases[] = {
        {avx2 | kCpuFastMaskedStore, "avx2 by masked stores"},
        {avx2, "avx2"},
        {avx2 | kCpuAvx512 | kCpuFastMaskedStore, "avx512"},
        {avx2 | kCpuAvx512, "avx512"},
        {kCpuSse2 | kCpuFastMaskedStore, "sse2"},
        {kCpuFastMaskedStore, "portable"},
        {0, "portable"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(c.fastest, FastestRowFor(TableOf(rows), c.cpu).name) << "CPU " << c.cpu;
    }
}

TEST(CpuTable, FindsRowsByName) {
    const Row rows[] = {{"portable", 0, 0}, {"wide", kNever, 0}};
    const RowTable<Row> table = TableOf(rows);
    EXPECT_EQ(&rows[0], FindRow(table, "portable"));
    EXPECT_EQ(&rows[1], FindRow(table, "wide"));
    EXPECT_EQ(nullptr, FindRow(table, "wid"));
    EXPECT_EQ(nullptr, FindRow(table, ""));
}

}  // namespace
