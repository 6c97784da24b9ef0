// The choice among a table's rows: the last row this CPU runs, the first (needing nothing)
// when it runs no other; rows found by name.
#include "cpu/cpu.h"

#include <gtest/gtest.h>

namespace {

struct Row {
    const char* name;
    CpuFeatures needs;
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
    const Row lacking[] = {{"portable", 0}, {"lacked", kNever}, {"lacked too", kNever}};
    const Row middle[] = {{"portable", 0}, {"runs", ThisCpu()}, {"lacked", kNever}};
    const Row last[] = {{"portable", 0}, {"lacked", kNever}, {"runs", ThisCpu()}};
    const Row partly[] = {{"portable", 0}, {"runs", 0}, {"partly", ThisCpu() | kNever}};
    const Row alone[] = {{"portable", 0}};
    struct Case {
        RowTable<Row> table;
        const char* fastest;
    };
    const Case cases[] = {
        {TableOf(lacking), "portable"}, {TableOf(middle), "runs"},    {TableOf(last), "runs"},
        {TableOf(partly), "runs"},      {TableOf(alone), "portable"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(c.fastest, FastestRow(c.table).name);
    }
}

TEST(CpuTable, FindsRowsByName) {
    const Row rows[] = {{"portable", 0}, {"wide", kNever}};
    const RowTable<Row> table = TableOf(rows);
    EXPECT_EQ(&rows[0], FindRow(table, "portable"));
    EXPECT_EQ(&rows[1], FindRow(table, "wide"));
    EXPECT_EQ(nullptr, FindRow(table, "wid"));
    EXPECT_EQ(nullptr, FindRow(table, ""));
}

}  // namespace
