// The sponge traversal over vectors of lanes, written once against a lane-operations type V
// and compiled by each vector file with its own instruction set: rays wait in a queue, lanes
// take them a vector at a time, step, and hand the finished ones to a sink. Every lane does
// exactly the scalar operations of TraceSponge, in their order, so the bits match; only the
// schedule differs. Internal linkage throughout: each vector file gets its own copy, and no code
// built for one instruction set can be picked for another. Its users: lane_pixels.h (the
// frame's pixels) and lane_rays.h (a batch of rays).
//
// TraceAll(source, sink) runs it: the source has kOneOrigin (all rays from one origin: the
// origin fields are not carried), first (its FirstHole) and Top(queue, sink), which appends rays
// through QueueRays; the sink has Take(lanes, finished), TakeOne(id, result, direction) for a ray
// that TraceSponge traced, and Flush().
//
// V provides (F float lanes, I int32 lanes, M lane mask):
//   kWidth; kAlwaysStep: work out the hole step without asking whether a lane needs it;
//   kLevels: passes a lane may run before the hole step is worked out (see Step);
//   kBlockSteps: steps between two refills of a vector's lanes; kInterleave: vectors whose
//   steps are written side by side, level by level, so that their chains overlap; kGroups:
//   vectors in flight (a multiple of kInterleave);
//   Set1 Set1I Iota Load LoadI Store StoreI; Scatter(base, n, index, v): base[index[k]] = v[k]
//   for the lanes k below n; Add Sub Mul Div Sqrt Abs AddI;
//   Tracing(c) and TracingIn(m, c): the lanes (of m) whose counter c lets them run a pass,
//   (c & kStopBits) == 0; CountPass(m, c): c + kPassCount in the lanes of m; Edge(c, t): t[c & 15]
//   (or t[c & 7], which is why t[0] = t[8]); DigitFactor(m): 3 in the lanes of m, 3 or 1
//   elsewhere; CellPositionWhere(m, old, f, i): CellPosition in the lanes of m, old elsewhere,
//   given f = old * DigitFactor(m) outside m;
//   CmpGe CmpEq -> M; SelectI(m, a, b) = m ? a : b;
//   ZeroOutside(m, v): v in the lanes of m, +0 elsewhere; Update(m, field, v): the field of a
//   Lanes record takes v in the lanes of m;
//   ClearLevels(m, c): (c & ~kLevelBits) | kNoLevels in the lanes of m, c elsewhere;
//   And Or Minus(a, b) = a & ~b, Not, Any, Count, Lane(m, k): whether lane k is in m;
//   FirstLanes(m, n): the n lowest lanes of m; LowLanes(n): lanes 0 to n - 1;
//   TruncToInt (INT_MIN when out of range); FracOfMagnitude(v) = |v - trunc(v)|, finite v;
//   CellPosition(f, i) = f - i, for f in [0, 3) or NaN and its digit i = TruncToInt(f);
//   TwoOrMoreOnes(m, i, j, k): the lanes of m where at least two of the digits are 1 (digits
//   0, 1, 2 or INT_MIN);
//   P, ExpandPlan(m), CompressPlan(m): how the lanes of m move, worked out once per mask;
//   Expand(field, m, ExpandPlan(m), src), ExpandI: the lanes of m of a Lanes record's field
//   take src[0], src[1], ... in lane order (src may be read for kWidth values);
//   CompressStore(dst, CompressPlan(m), v), CompressStoreI: the lanes of m to dst[0], ...
//   (may write kWidth values); ChannelByte(v): NaN gives 0, else the product with 255 in
//   double precision, truncated; PackPixel(r, g, b) = (r << 16) | (g << 8) | b.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include "render/sponge.h"
#include "render/vec3.h"

namespace {
namespace lanes {

// A lane runs blocks of V::kBlockSteps steps (of one to V::kLevels passes each) and counts its
// own passes (up to kPassBudget of sponge.h); finished lanes are refilled between blocks.
// A lane's pass counter: (passes left - 1) * 16 + 2 + levels descended since the last hole step.
// The level limit stops the seventh level (the edge of level 6, 0.0013717425, is the first at
// or below 0.003), so a lane may run a pass while the counter is not negative and its low
// four bits, 2 to 8, are not 8: one test of two bits, where the edge and the budget took two
// compares, and the edge of a hole's level is looked up by those bits.
const int32_t kNoLevels = 2;
const int32_t kDeepestLevel = 6;
const int32_t kLevelStop = kNoLevels + kDeepestLevel;  // 8, a bit of its own
const int32_t kCounterStart = (kPassBudget - 1) * 16 + kNoLevels;
const int32_t kPassCount = 1 - 16;
const int32_t kStopBits = INT32_MIN | kLevelStop;
const int32_t kLevelBits = 15;

// The lanes take a ray when its direction components are 0 or between 2^-100 and 2^20 in size,
// at least one of them 2^-20 or more, and its origin is finite and within 2^100: every
// position then stays finite, which the lanes' positions and digits rely on (FracOfMagnitude
// is only TraceSponge's for finite values). Other rays are traced by TraceSponge itself (see
// QueueRays).
const float kSmallestSafe = 7.88860905e-31f;             // 2^-100
const float kLargestDirection = 1048576.0f;              // 2^20
const float kSmallestLeadingDirection = 9.53674316e-7f;  // 2^-20
const float kLargestOrigin = 1.26765060e30f;             // 2^100

// What a queue carries for each ray, and a lane holds: direction (zeros made +0); 1 toward + or
// for a zero, 0 toward -; ray point P; position within the cell of the level examined next;
// exit parameter h; origin (only where the rays' origins differ).
enum Field {
    kDx,
    kDy,
    kDz,
    kBx,
    kBy,
    kBz,
    kPx,
    kPy,
    kPz,
    kUx,
    kUy,
    kUz,
    kH,
    kOx,
    kOy,
    kOz,
    kFields
};

inline bool Carried(int k, bool oneOrigin) {
    return k < kOx || !oneOrigin;
}

// Rays waiting for a lane, structure of arrays, with room for a vector's overrun at the end.
template <class V>
struct RayQueue {
    static const int kCapacity = 512;
    static const int kRoom = kCapacity + V::kWidth;
    float v[kFields][kRoom];
    int32_t id[kRoom];  // the ray's number (pixel offset or index)
    int read = 0;
    int fill = 0;
};

// Moves the rays still waiting to the front of the queue.
template <class V>
inline void Compact(RayQueue<V>& q, bool oneOrigin) {
    const int left = q.fill - q.read;
    if (q.read == 0) {
        return;
    }
    for (int k = 0; k < kFields; ++k) {
        if (Carried(k, oneOrigin)) {
            memmove(q.v[k], q.v[k] + q.read, sizeof(float) * left);
        }
    }
    memmove(q.id, q.id + q.read, sizeof(int32_t) * left);
    q.read = 0;
    q.fill = left;
}

// One vector of lanes, each tracing its own ray.
template <class V>
struct Lanes {
    typename V::F v[kFields];  // see Field
    typename V::I count;       // the pass counter (see kCounterStart)
    typename V::I id;
    typename V::M busy;  // lanes holding a ray
};

// Scatter for the paths that have none: the lanes through memory, one by one.
template <class V>
inline void ScatterByLane(int32_t* base, int n, typename V::I index, typename V::I v) {
    int32_t at[V::kWidth];
    int32_t values[V::kWidth];
    V::StoreI(at, index);
    V::StoreI(values, v);
    for (int k = 0; k < n; ++k) {
        base[at[k]] = values[k];
    }
}

// The n lowest set bits of a lane mask's bits.
inline int LowestBits(int bits, int n) {
    int r = 0;
    for (; n > 0 && bits != 0; --n) {
        r |= bits & -bits;
        bits &= bits - 1;
    }
    return r;
}

// The exit parameter as TraceSponge computes it: three divisions, the smallest taken in the
// order x, y, z with the later axis winning ties.
template <class V>
inline typename V::F ExitByDivisions(typename V::F nx, typename V::F ny, typename V::F nz,
                                     typename V::F dx, typename V::F dy, typename V::F dz) {
    // A zero component was made +0 with b = 1: (1 - g) / +0, with g below 1, is the
    // +infinity that TraceSponge gives such an axis.
    return V::Min(V::Min(V::Div(nx, dx), V::Div(ny, dy)), V::Div(nz, dz));
}

// The passes that all rays from one origin make alike: the descent from the origin to its
// first hole, which the direction does not enter. Where it is known, the rays are queued with
// their first hole step made, all lanes of a vector at once, and a lane takes a ray at its
// second descent.
template <class V>
struct FirstHole {
    bool known = false;
    typename V::F gx = V::Set1(0.0f);  // the origin's position within the hole's sub-cell
    typename V::F gy = V::Set1(0.0f);
    typename V::F gz = V::Set1(0.0f);
    typename V::F s = V::Set1(0.0f);                // the sub-cell's edge
    typename V::I count = V::Set1I(kCounterStart);  // a fresh lane's pass counter
};

// The origin's descent, in all lanes alike and with the lanes' own operations.
template <class V>
FirstHole<V> FirstHoleOf(Vec3 origin) {
    typedef typename V::F F;
    typedef typename V::I I;
    typedef typename V::M M;
    FirstHole<V> first;
    const F limit = V::Set1(kLargestOrigin);
    const F o[3] = {V::Set1(origin.x), V::Set1(origin.y), V::Set1(origin.z)};
    const M all = V::LowLanes(V::kWidth);
    F u[3];
    for (int a = 0; a < 3; ++a) {
        if (!V::Any(V::CmpGe(limit, V::Abs(o[a])))) {
            return first;  // every ray goes to TraceSponge
        }
        u[a] = V::FracOfMagnitude(o[a]);
    }
    F s = V::Set1(1.0f);
    I count = first.count;
    for (int level = 1; level <= kDeepestLevel; ++level) {
        s = V::Mul(s, V::Set1(kScaleFactor));
        count = V::CountPass(all, count);
        I i[3];
        for (int a = 0; a < 3; ++a) {
            const F f = V::Mul(u[a], V::Set1(kDigitFactor));
            i[a] = V::TruncToInt(f);
            u[a] = V::CellPosition(f, i[a]);
        }
        if (V::Any(V::TwoOrMoreOnes(all, i[0], i[1], i[2]))) {
            first.known = true;
            first.gx = u[0];
            first.gy = u[1];
            first.gz = u[2];
            first.s = s;
            first.count = V::ClearLevels(all, count);
            break;
        }
    }
    return first;
}

// The lanes whose origin is within the lanes' range.
template <class V>
inline typename V::M OriginsOk(typename V::F ox, typename V::F oy, typename V::F oz) {
    const typename V::F limit = V::Set1(kLargestOrigin);
    return V::And(V::And(V::CmpGe(limit, V::Abs(ox)), V::CmpGe(limit, V::Abs(oy))),
                  V::CmpGe(limit, V::Abs(oz)));
}

// A vector of rays for the queue: the first count lanes, from origins o.. (OriginsOk gave
// originsOk) along directions d.., numbered id.
template <class V>
struct RayVector {
    int count;
    typename V::F ox, oy, oz;
    typename V::M originsOk;
    typename V::F dx, dy, dz;
    typename V::I id;
};

// Appends the rays to the queue. A ray outside the range where the lanes' shortcuts hold (see
// above) is traced by TraceSponge itself, straight to the sink: the lanes only ever see finite
// positions.
template <class V, bool kOneOrigin, class Sink>
inline void QueueRays(RayQueue<V>& q, Sink& sink, const RayVector<V>& rays,
                      const FirstHole<V>& first) {
    typedef typename V::F F;
    typedef typename V::M M;
    const int count = rays.count;
    const F ox = rays.ox, oy = rays.oy, oz = rays.oz;
    const F dx = rays.dx, dy = rays.dy, dz = rays.dz;
    const typename V::I id = rays.id;
    const F zero = V::Set1(0.0f);
    const F one = V::Set1(1.0f);
    const F limitD = V::Set1(kLargestDirection);
    const F tiny = V::Set1(kSmallestSafe);
    M ok = rays.originsOk;
    F big = zero;
    F values[kFields];
    const F o[3] = {ox, oy, oz};
    const F input[3] = {dx, dy, dz};
    for (int a = 0; a < 3; ++a) {
        const F d = V::Add(input[a], zero);
        const F m = V::Abs(d);
        ok = V::And(ok, V::CmpGe(limitD, m));
        ok = V::And(ok, V::Or(V::CmpEq(m, zero), V::CmpGe(m, tiny)));
        big = V::Max(big, m);
        values[kDx + a] = d;
        values[kBx + a] = V::ZeroOutside(V::CmpGe(d, zero), one);
        values[kOx + a] = o[a];
    }
    ok = V::And(ok, V::CmpGe(big, V::Set1(kSmallestLeadingDirection)));
    if (first.known) {
        // TraceSponge's hole step from the origin, as HoleStep makes it in the lanes.
        const F t = ExitByDivisions<V>(V::Sub(values[kBx], first.gx), V::Sub(values[kBy], first.gy),
                                       V::Sub(values[kBz], first.gz), values[kDx], values[kDy],
                                       values[kDz]);
        const F step = V::Add(V::Mul(t, first.s), V::Set1(kPush));
        for (int a = 0; a < 3; ++a) {
            values[kPx + a] = V::Add(o[a], V::Mul(values[kDx + a], step));
            values[kUx + a] = V::FracOfMagnitude(values[kPx + a]);
        }
        values[kH] = t;
    } else {
        for (int a = 0; a < 3; ++a) {
            values[kPx + a] = o[a];
            values[kUx + a] = V::FracOfMagnitude(o[a]);
        }
        values[kH] = zero;
    }
    const int at = q.fill;
    const M taken = V::And(ok, V::LowLanes(count));
    if (V::Count(taken) == count) {
        for (int k = 0; k < kFields; ++k) {
            if (Carried(k, kOneOrigin)) {
                V::Store(q.v[k] + at, values[k]);
            }
        }
        V::StoreI(q.id + at, id);
        q.fill = at + count;
        return;
    }
    // Some of the rays go their own way.
    float c[6][V::kWidth];
    int32_t ids[V::kWidth];
    const F inputs[] = {ox, oy, oz, dx, dy, dz};
    for (int k = 0; k < 6; ++k) {
        V::Store(c[k], inputs[k]);
    }
    V::StoreI(ids, id);
    for (int lane = 0; lane < count; ++lane) {
        if (!V::Lane(taken, lane)) {
            const Vec3 direction{c[3][lane], c[4][lane], c[5][lane]};
            sink.TakeOne(ids[lane],
                         TraceSponge(Vec3{c[0][lane], c[1][lane], c[2][lane]}, direction),
                         direction);
        }
    }
    const typename V::P plan = V::CompressPlan(taken);
    for (int k = 0; k < kFields; ++k) {
        if (Carried(k, kOneOrigin)) {
            V::CompressStore(q.v[k] + at, plan, values[k]);
        }
    }
    V::CompressStoreI(q.id + at, plan, id);
    q.fill = at + V::Count(taken);
}

// The hole step of the lanes in hole, at the level where they found it: ux.. are their
// positions within the hole's sub-cell and s its edge; the other lanes keep ux.. for the next
// level.
template <class V>
inline void HoleStep(Lanes<V>& l, typename V::M hole, typename V::F ux, typename V::F uy,
                     typename V::F uz, typename V::F s) {
    typedef typename V::F F;
    // Three true divisions: with several passes a step, the divider keeps up with the other
    // work, and choosing the axis first (from reciprocals, with one division) costs more
    // instructions than it saves.
    const F t = ExitByDivisions<V>(V::Sub(l.v[kBx], ux), V::Sub(l.v[kBy], uy), V::Sub(l.v[kBz], uz),
                                   l.v[kDx], l.v[kDy], l.v[kDz]);
    V::Update(hole, l.v[kH], t);
    // The other lanes add d * 0, a zero: P stays (a -0 may become +0, which gives the same
    // positions and distance).
    const F step = V::ZeroOutside(hole, V::Add(V::Mul(t, s), V::Set1(kPush)));
    l.v[kUx] = ux;
    l.v[kUy] = uy;
    l.v[kUz] = uz;
    for (int a = 0; a < 3; ++a) {
        l.v[kPx + a] = V::Add(l.v[kPx + a], V::Mul(l.v[kDx + a], step));
        V::Update(hole, l.v[kUx + a], V::FracOfMagnitude(l.v[kPx + a]));
    }
}

// One step of every lane still tracing: up to V::kLevels passes (level test, digits), the
// first hole found ending a lane's step with its hole step. Descending is cheap and the hole
// step divides, so a step that may descend several levels before it steps divides less often
// per pass. A lane that is done keeps its P and h, and its counter stops it.
template <class V, int N>
inline void Step(Lanes<V>* l, const float* edges) {
    typedef typename V::F F;
    typedef typename V::I I;
    typedef typename V::M M;
    const F three = V::Set1(kDigitFactor);
    F ux[N], uy[N], uz[N];
    I count[N];
    M live[N];  // lanes that have not found their hole yet
    for (int g = 0; g < N; ++g) {
        ux[g] = l[g].v[kUx];
        uy[g] = l[g].v[kUy];
        uz[g] = l[g].v[kUz];
        count[g] = l[g].count;
        live[g] = V::LowLanes(V::kWidth);
    }
    for (int level = 0; level < V::kLevels; ++level) {
        for (int g = 0; g < N; ++g) {
            // f in [0, 3); its digit is trunc(f), and f - digit is the position within the
            // sub-cell and the next level's starting value. A lane that found its hole keeps
            // that level's positions for the step.
            M tracing;
            F fx, fy, fz;
            if (level == 0) {  // no lane has found its hole yet: the plain forms
                tracing = V::Tracing(count[g]);
                fx = V::Mul(ux[g], three);
                fy = V::Mul(uy[g], three);
                fz = V::Mul(uz[g], three);
            } else {
                tracing = V::TracingIn(live[g], count[g]);
                const F factor = V::DigitFactor(live[g]);
                fx = V::Mul(ux[g], factor);
                fy = V::Mul(uy[g], factor);
                fz = V::Mul(uz[g], factor);
            }
            const I ix = V::TruncToInt(fx);
            const I iy = V::TruncToInt(fy);
            const I iz = V::TruncToInt(fz);
            if (level == 0) {
                ux[g] = V::CellPosition(fx, ix);
                uy[g] = V::CellPosition(fy, iy);
                uz[g] = V::CellPosition(fz, iz);
            } else {
                ux[g] = V::CellPositionWhere(live[g], ux[g], fx, ix);
                uy[g] = V::CellPositionWhere(live[g], uy[g], fy, iy);
                uz[g] = V::CellPositionWhere(live[g], uz[g], fz, iz);
            }
            count[g] = V::CountPass(tracing, count[g]);
            live[g] = V::Minus(live[g], V::TwoOrMoreOnes(tracing, ix, iy, iz));
        }
    }
    for (int g = 0; g < N; ++g) {
        const M hole = V::Not(live[g]);
        // With 16 lanes most steps have a hole in some lane, and a branch on it would
        // mispredict often: the step is worked out always, and kept only by the lanes in a hole.
        if (V::kAlwaysStep || V::Any(hole)) {
            HoleStep<V>(l[g], hole, ux[g], uy[g], uz[g], V::Edge(count[g], edges));
            count[g] = V::ClearLevels(hole, count[g]);
        } else {
            l[g].v[kUx] = ux[g];
            l[g].v[kUy] = uy[g];
            l[g].v[kUz] = uz[g];
        }
        l[g].count = count[g];
    }
}

// The cell edge of each value of a counter's low bits after the pass that examined the level:
// 1 before level 1, then the products by 1/3 as the traversal forms them.
struct Edges {
    alignas(64) float at[16] = {};
    Edges() {
        float s = 1.0f;
        for (int k = kNoLevels; k <= kLevelStop; ++k) {
            at[k] = s;
            s = s * kScaleFactor;
        }
        at[0] = at[kLevelStop];  // for tables of eight, read at k & 7
    }
};

template <class V>
inline void Clear(Lanes<V>& l) {
    for (int k = 0; k < kFields; ++k) {
        l.v[k] = V::Set1(0.0f);
    }
    l.count = V::Set1I(-1);
    l.id = V::Set1I(0);
    l.busy = V::LowLanes(0);
}

// Between blocks: finished lanes hand their result to the sink and take the next rays.
template <class V, class Source, class Sink>
inline void Refill(Lanes<V>& l, RayQueue<V>& q, Source& source, Sink& sink) {
    typedef typename V::M M;
    const M done = V::Not(V::Tracing(l.count));
    const M finished = V::And(done, l.busy);
    if (V::Any(finished)) {
        sink.Take(l, finished);
    }
    if (!V::Any(done)) {
        return;
    }
    const int wanted = V::Count(done);
    if (q.fill - q.read < wanted) {
        source.Top(q, sink);
    }
    const int ready = q.fill - q.read;
    const M load = ready >= wanted ? done : V::FirstLanes(done, ready);
    const int r = q.read;
    const typename V::P plan = V::ExpandPlan(load);
    for (int k = 0; k < kFields; ++k) {
        if (Carried(k, Source::kOneOrigin)) {
            V::Expand(l.v[k], load, plan, q.v[k] + r);
        }
    }
    V::ExpandI(l.id, load, plan, q.id + r);
    l.count = V::SelectI(load, source.first.count, l.count);
    l.busy = V::Or(V::Minus(l.busy, done), load);
    q.read = r + (ready >= wanted ? wanted : ready);
}

// Traces every ray of the source with kGroups vectors of lanes in flight (independent chains
// for the out-of-order core); a lane that finishes takes the next ray at the next block.
template <class V, int kGroups, class Source, class Sink>
void TraceAll(Source& source, Sink& sink) {
    RayQueue<V> q;
    const Edges edges;
    Lanes<V> lanes[kGroups];
    for (int g = 0; g < kGroups; ++g) {
        Clear<V>(lanes[g]);
    }
    for (;;) {
        bool busy = false;
        for (int g = 0; g < kGroups; ++g) {
            Refill<V>(lanes[g], q, source, sink);
            busy = busy || V::Any(lanes[g].busy);
        }
        if (!busy) {
            break;
        }
        for (int step = 0; step < V::kBlockSteps; ++step) {
            for (int g = 0; g < kGroups; g += V::kInterleave) {
                Step<V, V::kInterleave>(lanes + g, edges.at);
            }
        }
    }
    sink.Flush();
}

template <class V>
inline typename V::F Distance(typename V::F px, typename V::F py, typename V::F pz,
                              typename V::F ox, typename V::F oy, typename V::F oz) {
    const typename V::F dx = V::Sub(px, ox);
    const typename V::F dy = V::Sub(py, oy);
    const typename V::F dz = V::Sub(pz, oz);
    return V::Sqrt(V::Add(V::Add(V::Mul(dx, dx), V::Mul(dy, dy)), V::Mul(dz, dz)));
}

template <class V>
inline typename V::F DistanceOf(const Lanes<V>& l) {
    return Distance<V>(l.v[kPx], l.v[kPy], l.v[kPz], l.v[kOx], l.v[kOy], l.v[kOz]);
}

// Results of finished lanes, queued and written out in bursts: the ray's number and exit
// parameter here, what else its sink needs in the sink's own queue (lane_pixels.h, lane_rays.h).
template <class V>
struct ResultQueue {
    static const int kCapacity = 256;
    static const int kRoom = kCapacity + V::kWidth;
    int32_t id[kRoom] = {};
    float h[kRoom] = {};
    int count = 0;
};

}  // namespace lanes
}  // namespace
