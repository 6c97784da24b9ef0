/*
 * Checks the scalar TraceSponge in two ways. First, it traces the shared known rays and compares
 * each distance and cellExit with the expected value, including the sign of zero. Second, it feeds
 * out-of-domain origins and directions and requires only that each call returns a distance of the
 * promised kind.
 */
#include "render/sponge.h"

#include <gtest/gtest.h>
#include <math.h>

#include <limits>

#include "tests/render/trace_cases.h"

namespace {

using trace_cases::kAlongX;
using trace_cases::kCases;
using trace_cases::kDiagonal;
using trace_cases::TraceCase;

const float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// EXPECT_EQ alone treats -0 and +0 as equal and NaN as unequal to itself. So NaN is checked by
// isnan alone, ignoring its payload, and zeros are checked by sign too.
void ExpectSameBits(float expected, float actual, const char* what) {
    if (isnan(expected)) {
        EXPECT_TRUE(isnan(actual)) << what << ": got " << actual;
        return;
    }
    EXPECT_EQ(expected, actual) << what;
    EXPECT_EQ(signbit(expected), signbit(actual)) << what << ": sign of zero";
}

TEST(TraceSponge, KnownRays) {
    for (const TraceCase& c : kCases) {
        const TraceResult r = TraceSponge(c.origin, c.direction);
        ExpectSameBits(c.distance, r.distance, c.what);
        // One expected cellExit value holds for all three fields, so each field is checked against
        // it.
        ExpectSameBits(c.cellExit, r.cellExit.x, c.what);
        ExpectSameBits(c.cellExit, r.cellExit.y, c.what);
        ExpectSameBits(c.cellExit, r.cellExit.z, c.what);
    }
}

// Out-of-domain input ends within the budget, with no undefined conversion (the sanitizer
// build checks that), with a NaN distance or a finite one.
TEST(TraceSponge, NonFiniteInputEnds) {
    struct Case {
        const char* what;
        Vec3 origin;
        Vec3 direction;
        // True requires a NaN distance; false requires only a finite one, of any value.
        bool nanDistance;
    };
    const Case cases[] = {
        {"NaN origin", {kNaN, 0.5f, 0.5f}, kDiagonal, true},
        {"infinite origin", {0.5f, -kInf, 0.5f}, kDiagonal, true},
        {"huge origin in a tunnel of the other two axes", {1e30f, 0.5f, 0.5f}, kAlongX, false},
        {"zero direction inside a hole", {0.5f, 0.5f, 0.5f}, {0.0f, 0.0f, 0.0f}, true},
        {"NaN direction inside a hole", {0.5f, 0.5f, 0.5f}, {kNaN, kNaN, kNaN}, true},
        {"infinite direction inside a hole", {0.5f, 0.5f, 0.5f}, {kInf, 0.0f, 0.0f}, true},
    };
    for (const Case& c : cases) {
        const TraceResult r = TraceSponge(c.origin, c.direction);
        if (c.nanDistance) {
            EXPECT_TRUE(isnan(r.distance)) << c.what << ": got " << r.distance;
        } else {
            EXPECT_TRUE(isfinite(r.distance)) << c.what << ": got " << r.distance;
        }
    }
}

}  // namespace
