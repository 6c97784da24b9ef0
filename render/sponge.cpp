#include "render/sponge.h"

#include <math.h>

namespace {

const float kLevelLimit = 0.003f;

// trunc() of the traversal, as a float-to-int32-to-float round trip would give it, without the
// undefined conversion: from 2^23 on every float is an integer already (and a coordinate beyond
// the int32 range therefore sits at position 0), and NaN or infinity passes through unchanged.
inline float TruncateCoordinate(float v) {
    return fabsf(v) < 8388608.0f ? static_cast<float>(static_cast<int>(v)) : v;
}

// f is in [0, 3) for a finite coordinate and NaN otherwise; NaN gets digit 0, so a non-finite
// point is solid at every level.
inline int DigitOf(float f) {
    return f < kDigitFactor ? static_cast<int>(f) : 0;
}

// Distance along the ray, in sub-cell edges, to the face it is heading for. A zero component
// of either sign never reaches a face: +infinity, as the plain formula already gives for -0
// off the face, instead of the -infinity or NaN it gives for +0 or on the face.
inline float ExitParameter(float g, float d) {
    const float b = d > 0.0f ? 1.0f : 0.0f;
    return d != 0.0f ? (b - g) / d : INFINITY;
}

}  // namespace

TraceResult TraceSponge(Vec3 origin, Vec3 direction) {
    Vec3 p = origin;
    Vec3 q = origin;
    float s = 1.0f;
    float h = 0.0f;
    for (int pass = 0; pass < kPassBudget; ++pass) {
        if (!(s > kLevelLimit)) {
            break;
        }
        s = s * kScaleFactor;

        const float fx = fabsf(q.x - TruncateCoordinate(q.x)) * kDigitFactor;
        const float fy = fabsf(q.y - TruncateCoordinate(q.y)) * kDigitFactor;
        const float fz = fabsf(q.z - TruncateCoordinate(q.z)) * kDigitFactor;
        const int ix = DigitOf(fx);
        const int iy = DigitOf(fy);
        const int iz = DigitOf(fz);
        q = Vec3{fx, fy, fz};

        // The squares of 0 and 2 are multiples of 4, the square of 1 is 1: the sum modulo 4
        // counts the digits equal to 1, and two or more make a hole.
        const int ones = (ix * ix + iy * iy + iz * iz) & 3;
        if (ones < 2) {
            continue;
        }

        const float tx = ExitParameter(fabsf(fx - static_cast<float>(ix)), direction.x);
        const float ty = ExitParameter(fabsf(fy - static_cast<float>(iy)), direction.y);
        const float tz = ExitParameter(fabsf(fz - static_cast<float>(iz)), direction.z);
        // On equal values the later axis wins; a comparison with NaN counts as false.
        const float m = ty > tx ? tx : ty;
        h = tz > m ? m : tz;

        const float step = h * s + kPush;
        p.x = p.x + direction.x * step;
        p.y = p.y + direction.y * step;
        p.z = p.z + direction.z * step;
        q = p;
        s = 1.0f;
    }
    const float dx = p.x - origin.x;
    const float dy = p.y - origin.y;
    const float dz = p.z - origin.z;
    const float distance = sqrtf((dx * dx + dy * dy) + dz * dz);
    return TraceResult{distance, Vec3{h, h, h}};
}
