/*
 * Tests ParseFrameList, which turns a comma-separated list of frame numbers and ranges into
 * sorted, merged FrameRanges, and CountFrames. Ranges turns the result into "first-last" pairs, or
 * into "error: " followed by the parser's message, so each case compares a single string.
 */
#include "tools/frame_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Ranges(const std::string& text) {
    std::vector<FrameRange> ranges;
    std::string error;
    if (!ParseFrameList(text, &ranges, &error)) {
        return "error: " + error;
    }
    std::string out;
    for (const FrameRange& r : ranges) {
        out += (out.empty() ? "" : " ") + std::to_string(r.first) + "-" + std::to_string(r.last);
    }
    return out;
}

TEST(ParseFrameList, WellFormedLists) {
    EXPECT_EQ("1-100 250-250 3600-3600", Ranges("1-100,250,3600"));
    EXPECT_EQ("1-1", Ranges("1"));
    // 4294967295 is accepted but 4294967296 is refused, so frame numbers must fit in 32 bits.
    EXPECT_EQ("4294967295-4294967295", Ranges("4294967295"));
    // Sorted and merged, so that frames are produced in the order they are rendered.
    EXPECT_EQ("1-10 20-20", Ranges("20,5-10,1-4,3"));
    EXPECT_EQ("7-7", Ranges("7,7,7-7"));
}

TEST(ParseFrameList, MalformedLists) {
    const char* bad[] = {"",     "0",   "4294967296", "99999999999999999999",
                         "1,,2", "1,",  ",1",         "a",
                         "1-",   "-5",  "5-3",        "1-2-3",
                         " 1",   "1 ",  "+1",         "0-5",
                         "1.5",  "0x10"};
    for (const char* text : bad) {
        // Only the prefix is checked, so the wording of the error is free.
        EXPECT_EQ("error: ", Ranges(text).substr(0, 7)) << "'" << text << "'";
    }
}

TEST(CountFrames, AddsTheRanges) {
    std::vector<FrameRange> ranges;
    std::string error;
    ASSERT_TRUE(ParseFrameList("1-4294967295", &ranges, &error));
    // Both ends are included: 1 through 4294967295 counts as 4294967295 frames.
    EXPECT_EQ(4294967295u, CountFrames(ranges));
}

}  // namespace
