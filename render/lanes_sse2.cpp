// The 4-lane path: SSE2 only, the baseline of every x86-64 CPU and of the 32-bit Windows build
// (-msse2). Lane masks are all-ones lanes; what SSE2 lacks (truncation to a float, compress,
// the edge lookup) is done lane by lane, and expanding through one mask per source lane.
#include <emmintrin.h>
#include <string.h>

#include "render/lane_entries.h"

namespace {

// For each 4-bit lane mask and each k: the lanes that take the k-th value when values are spread
// out from the front into the mask's lanes, as a 4-bit mask.
struct Permutations {
    int from[16][4];
    constexpr Permutations() : from() {
        for (int m = 0; m < 16; ++m) {
            int next = 0;
            for (int lane = 0; lane < 4; ++lane) {
                if (m & (1 << lane)) {
                    from[m][next++] |= 1 << lane;
                }
            }
        }
    }
};
constexpr Permutations kPermutations;

struct Sse2 {
    static const int kWidth = 4;
    static const bool kAlwaysStep = false;
    // Two levels a step, three steps a block: measured best of one to three levels.
    static const int kLevels = 2;
    static const int kInterleave = 1;
    static const int kBlockSteps = 3;
    // Two vectors in flight.
    static const int kGroups = 2;
    typedef __m128 F;
    typedef __m128i I;
    typedef __m128 M;

    static F Set1(float v) { return _mm_set1_ps(v); }
    static I Set1I(int32_t v) { return _mm_set1_epi32(v); }
    static I Iota() { return _mm_setr_epi32(0, 1, 2, 3); }
    static F Load(const float* p) { return _mm_loadu_ps(p); }
    static void Store(float* p, F v) { _mm_storeu_ps(p, v); }
    static void StoreI(int32_t* p, I v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
    static I LoadI(const int32_t* p) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    }
    static void Scatter(int32_t* base, int n, I index, I v) {
        lanes::ScatterByLane<Sse2>(base, n, index, v);
    }

    static F Add(F a, F b) { return _mm_add_ps(a, b); }
    static F Sub(F a, F b) { return _mm_sub_ps(a, b); }
    static F Mul(F a, F b) { return _mm_mul_ps(a, b); }
    static F Div(F a, F b) { return _mm_div_ps(a, b); }
    static F Sqrt(F a) { return _mm_sqrt_ps(a); }
    static F Abs(F a) { return _mm_and_ps(a, _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff))); }
    static F Min(F a, F b) { return _mm_min_ps(a, b); }
    static F Max(F a, F b) { return _mm_max_ps(a, b); }
    static I AddI(I a, I b) { return _mm_add_epi32(a, b); }

    static M CmpGe(F a, F b) { return _mm_cmpge_ps(a, b); }
    static M CmpEq(F a, F b) { return _mm_cmpeq_ps(a, b); }
    static M Tracing(I c) {
        return _mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(c, _mm_set1_epi32(lanes::kStopBits)),
                                                _mm_setzero_si128()));
    }
    static M TracingIn(M m, I c) { return And(m, Tracing(c)); }
    static I CountPass(M m, I c) {
        return _mm_add_epi32(c,
                             _mm_and_si128(_mm_castps_si128(m), _mm_set1_epi32(lanes::kPassCount)));
    }
    static F Edge(I c, const float* table) {
        alignas(16) int32_t k[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(k), c);
        return _mm_setr_ps(table[k[0] & 15], table[k[1] & 15], table[k[2] & 15], table[k[3] & 15]);
    }
    static I ClearLevels(M m, I c) {
        const I lanes = _mm_castps_si128(m);
        return _mm_or_si128(
            _mm_andnot_si128(_mm_and_si128(lanes, _mm_set1_epi32(lanes::kLevelBits)), c),
            _mm_and_si128(lanes, _mm_set1_epi32(lanes::kNoLevels)));
    }
    static F Select(M m, F a, F b) { return _mm_or_ps(_mm_and_ps(m, a), _mm_andnot_ps(m, b)); }
    static void Update(M m, F& field, F v) { field = Select(m, v, field); }
    static F ZeroOutside(M m, F v) { return _mm_and_ps(m, v); }
    static I SelectI(M m, I a, I b) {
        return _mm_castps_si128(Select(m, _mm_castsi128_ps(a), _mm_castsi128_ps(b)));
    }
    static M And(M a, M b) { return _mm_and_ps(a, b); }
    static M Or(M a, M b) { return _mm_or_ps(a, b); }
    static M Minus(M a, M b) { return _mm_andnot_ps(b, a); }
    static M Not(M a) { return _mm_xor_ps(a, _mm_castsi128_ps(_mm_set1_epi32(-1))); }
    static int Bits(M a) { return _mm_movemask_ps(a); }
    static bool Any(M a) { return Bits(a) != 0; }
    static int Count(M a) { return __builtin_popcount(static_cast<unsigned>(Bits(a))); }
    static M FromBits(int bits) {
        const I lane = _mm_setr_epi32(1, 2, 4, 8);
        return _mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(_mm_set1_epi32(bits), lane), lane));
    }
    static M LowLanes(int n) { return FromBits((1 << n) - 1); }
    static M FirstLanes(M a, int n) { return FromBits(lanes::LowestBits(Bits(a), n)); }

    static I TruncToInt(F a) { return _mm_cvttps_epi32(a); }
    static F ToFloat(I a) { return _mm_cvtepi32_ps(a); }
    // From 2^23 on the value is its own truncation; below, the conversion to int32 and back
    // is exact.
    static F CellPosition(F f, I i) { return Sub(f, ToFloat(i)); }
    // 3 in the lanes of m, 1 elsewhere (1.0f ^ 3.0f is 0x7fc00000): a position in [0, 1) times 1
    // has the digit 0 and is its own cell position, so lanes outside m keep theirs without a
    // blend.
    static F DigitFactor(M m) {
        return _mm_xor_ps(Set1(1.0f), _mm_and_ps(m, _mm_castsi128_ps(_mm_set1_epi32(0x7fc00000))));
    }
    static F CellPositionWhere(M, F, F f, I i) { return CellPosition(f, i); }
    static F FracOfMagnitude(F v) {
        const F a = Abs(v);
        const M small = _mm_cmplt_ps(a, _mm_set1_ps(8388608.0f));
        return Sub(a, Select(small, ToFloat(TruncToInt(a)), a));
    }
    static bool Lane(M m, int k) { return (Bits(m) >> k) & 1; }
    // The majority of the digits' low bits: only a 1 among 0, 1, 2 and INT_MIN is odd.
    static M TwoOrMoreOnes(M m, I a, I b, I c) {
        const I majority = _mm_or_si128(_mm_and_si128(a, b), _mm_and_si128(c, _mm_or_si128(a, b)));
        const I one = _mm_set1_epi32(1);
        return And(m, _mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(majority, one), one)));
    }

    // Lane by lane through memory; memcpy, as the same code moves int32 and float lanes.
    static void CompressBytes(void* dst, M m, const void* lanes) {
        const int bits = Bits(m);
        int next = 0;
        for (int lane = 0; lane < 4; ++lane) {
            if (bits & (1 << lane)) {
                memcpy(static_cast<char*>(dst) + 4 * next++,
                       static_cast<const char*>(lanes) + 4 * lane, 4);
            }
        }
    }
    // Expanding goes through masks of the lanes that take each of the four source values, all
    // in registers: lanes written one by one in memory and then loaded as a vector would wait
    // for the stores, on every field of a refill.
    struct P {
        M m;
        M from[4];
    };
    static P ExpandPlan(M m) {
        P plan;
        plan.m = m;
        const int bits = Bits(m);
        for (int k = 0; k < 4; ++k) {
            plan.from[k] = FromBits(kPermutations.from[bits][k]);
        }
        return plan;
    }
    static P CompressPlan(M m) {
        P plan;
        plan.m = m;
        return plan;
    }
    static void Expand(F& field, M m, const P& plan, const float* p) {
        field = Spread(field, m, plan, p);
    }
    static void ExpandI(I& field, M m, const P& plan, const int32_t* p) {
        field = _mm_castps_si128(
            Spread(_mm_castsi128_ps(field), m, plan, reinterpret_cast<const float*>(p)));
    }
    static F Spread(F old, M m, const P& plan, const float* p) {
        const F s = _mm_loadu_ps(p);
        F r = _mm_andnot_ps(m, old);
        r = _mm_or_ps(r, _mm_and_ps(plan.from[0], _mm_shuffle_ps(s, s, _MM_SHUFFLE(0, 0, 0, 0))));
        r = _mm_or_ps(r, _mm_and_ps(plan.from[1], _mm_shuffle_ps(s, s, _MM_SHUFFLE(1, 1, 1, 1))));
        r = _mm_or_ps(r, _mm_and_ps(plan.from[2], _mm_shuffle_ps(s, s, _MM_SHUFFLE(2, 2, 2, 2))));
        return _mm_or_ps(r,
                         _mm_and_ps(plan.from[3], _mm_shuffle_ps(s, s, _MM_SHUFFLE(3, 3, 3, 3))));
    }
    static void CompressStore(float* p, const P& plan, F v) {
        alignas(16) float lanes[4];
        _mm_store_ps(lanes, v);
        CompressBytes(p, plan.m, lanes);
    }
    static void CompressStoreI(int32_t* p, const P& plan, I v) {
        alignas(16) int32_t lanes[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes), v);
        CompressBytes(p, plan.m, lanes);
    }

    static I ChannelByte(F v) {
        const __m128d k255 = _mm_set1_pd(255.0);
        const __m128i a = _mm_cvttpd_epi32(_mm_mul_pd(_mm_cvtps_pd(v), k255));
        const __m128i b = _mm_cvttpd_epi32(_mm_mul_pd(_mm_cvtps_pd(_mm_movehl_ps(v, v)), k255));
        const I bytes = _mm_unpacklo_epi64(a, b);
        return _mm_and_si128(bytes, _mm_castps_si128(_mm_cmpord_ps(v, v)));
    }
    static I PackPixel(I r, I g, I b) {
        return _mm_or_si128(_mm_or_si128(_mm_slli_epi32(r, 16), _mm_slli_epi32(g, 8)), b);
    }
};

}  // namespace

const PathEntries kSse2Entries = lanes::EntriesOf<Sse2>();
