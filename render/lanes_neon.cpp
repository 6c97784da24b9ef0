// The 4-lane path of AArch64: Advanced SIMD (NEON), which every AArch64 CPU has. Lane masks are
// all-ones lanes. NEON's own min, max and conversions differ from what the lanes need, so they
// are built from compares and selects; division and square root are the true IEEE ones.
#include <arm_neon.h>

#include "render/lane_entries.h"
#include "render/lane_moves4.h"

namespace {

alignas(16) const int32_t kIota[4] = {0, 1, 2, 3};
alignas(16) const uint32_t kLaneBits[4] = {1, 2, 4, 8};

struct Neon {
    static const int kWidth = 4;
    static const bool kAlwaysStep = false;
    // As AVX2 (three levels a step, two steps a block, two vectors side by side): 32 vector
    // registers hold two vectors' positions, digits and masks through a step without spills.
    static const int kLevels = 3;
    static const int kInterleave = 2;
    static const int kBlockSteps = 2;
    // Four vectors in flight, stepped two side by side, as AVX2: with the same number of
    // registers as AVX-512, the chains of four vectors overlap without spilling.
    static const int kGroups = 4;
    typedef float32x4_t F;
    typedef int32x4_t I;
    typedef uint32x4_t M;

    static F Set1(float v) { return vdupq_n_f32(v); }
    static I Set1I(int32_t v) { return vdupq_n_s32(v); }
    static I Iota() { return vld1q_s32(kIota); }
    static F Load(const float* p) { return vld1q_f32(p); }
    static void Store(float* p, F v) { vst1q_f32(p, v); }
    static I LoadI(const int32_t* p) { return vld1q_s32(p); }
    static void StoreI(int32_t* p, I v) { vst1q_s32(p, v); }
    static void Scatter(int32_t* base, int n, I index, I v) {
        lanes::ScatterByLane<Neon>(base, n, index, v);
    }

    static F Add(F a, F b) { return vaddq_f32(a, b); }
    static F Sub(F a, F b) { return vsubq_f32(a, b); }
    static F Mul(F a, F b) { return vmulq_f32(a, b); }
    static F Div(F a, F b) { return vdivq_f32(a, b); }
    static F Sqrt(F a) { return vsqrtq_f32(a); }
    static F Abs(F a) { return vabsq_f32(a); }
    // minps and maxps: b unless a is the smaller (larger) one, so a NaN in either gives b and
    // -0 against +0 gives b. vminq and vmaxq would give NaN, vminnmq the number.
    static F Min(F a, F b) { return vbslq_f32(vcltq_f32(a, b), a, b); }
    static F Max(F a, F b) { return vbslq_f32(vcgtq_f32(a, b), a, b); }
    static I AddI(I a, I b) { return vaddq_s32(a, b); }

    static M CmpGe(F a, F b) { return vcgeq_f32(a, b); }
    static M CmpEq(F a, F b) { return vceqq_f32(a, b); }
    static M Tracing(I c) { return vceqzq_s32(vandq_s32(c, vdupq_n_s32(lanes::kStopBits))); }
    static M TracingIn(M m, I c) { return And(m, Tracing(c)); }
    static I CountPass(M m, I c) {
        return vaddq_s32(c, vandq_s32(vreinterpretq_s32_u32(m), vdupq_n_s32(lanes::kPassCount)));
    }
    // table[c & 7] by a byte lookup in the table's first eight values (table[0] = table[8]).
    static F Edge(I c, const float* table) {
        uint8x16x2_t t;
        t.val[0] = vld1q_u8(reinterpret_cast<const uint8_t*>(table));
        t.val[1] = vld1q_u8(reinterpret_cast<const uint8_t*>(table + 4));
        const uint32x4_t k = vshlq_n_u32(vandq_u32(vreinterpretq_u32_s32(c), vdupq_n_u32(7)), 2);
        const uint32x4_t bytes = vaddq_u32(vmulq_n_u32(k, 0x01010101u), vdupq_n_u32(0x03020100u));
        return vreinterpretq_f32_u8(vqtbl2q_u8(t, vreinterpretq_u8_u32(bytes)));
    }
    static I ClearLevels(M m, I c) {
        const I cleared =
            vorrq_s32(vbicq_s32(c, vdupq_n_s32(lanes::kLevelBits)), vdupq_n_s32(lanes::kNoLevels));
        return vbslq_s32(m, cleared, c);
    }
    static void Update(M m, F& field, F v) { field = vbslq_f32(m, v, field); }
    static F ZeroOutside(M m, F v) {
        return vreinterpretq_f32_u32(vandq_u32(m, vreinterpretq_u32_f32(v)));
    }
    static I SelectI(M m, I a, I b) { return vbslq_s32(m, a, b); }
    static M And(M a, M b) { return vandq_u32(a, b); }
    static M Or(M a, M b) { return vorrq_u32(a, b); }
    static M Minus(M a, M b) { return vbicq_u32(a, b); }
    static M Not(M a) { return vmvnq_u32(a); }
    static int Bits(M a) {
        return static_cast<int>(vaddvq_u32(vandq_u32(a, vld1q_u32(kLaneBits))));
    }
    static bool Any(M a) { return vmaxvq_u32(a) != 0; }
    // Each lane of a mask is 0 or -1.
    static int Count(M a) { return -vaddvq_s32(vreinterpretq_s32_u32(a)); }
    static M FromBits(int bits) {
        return vtstq_u32(vdupq_n_u32(static_cast<uint32_t>(bits)), vld1q_u32(kLaneBits));
    }
    static M LowLanes(int n) { return vcltq_s32(Iota(), vdupq_n_s32(n)); }
    static M FirstLanes(M a, int n) { return FromBits(lanes::LowestBits(Bits(a), n)); }
    static bool Lane(M m, int k) { return (Bits(m) >> k) & 1; }

    // vcvtq_s32_f32 saturates and gives 0 for NaN; the lanes want x86's INT_MIN for both.
    static I TruncToInt(F a) {
        const M inRange = vcaltq_f32(a, vdupq_n_f32(2147483648.0f));
        return vbslq_s32(inRange, vcvtq_s32_f32(a), vdupq_n_s32(INT32_MIN));
    }
    // frintz: the truncation as a float, exact at every size (a float from 2^23 on is its own
    // truncation), NaN staying NaN.
    static F CellPosition(F f, I) { return vsubq_f32(f, vrndq_f32(f)); }
    // 3 in the lanes of m, 1 elsewhere: a position in [0, 1) times 1 has the digit 0 and is its
    // own cell position, so lanes outside m keep theirs without a select.
    static F DigitFactor(M m) { return vbslq_f32(m, vdupq_n_f32(3.0f), vdupq_n_f32(1.0f)); }
    static F CellPositionWhere(M, F, F f, I i) { return CellPosition(f, i); }
    static F FracOfMagnitude(F v) {
        const F a = vabsq_f32(v);
        return vsubq_f32(a, vrndq_f32(a));
    }
    // The majority of the digits' low bits: only a 1 among 0, 1, 2 and INT_MIN is odd.
    static M TwoOrMoreOnes(M m, I a, I b, I c) {
        const I majority = vorrq_s32(vandq_s32(a, b), vandq_s32(c, vorrq_s32(a, b)));
        return And(m, vtstq_s32(majority, vdupq_n_s32(1)));
    }

    // Lanes move by one byte lookup per field, its indices worked out once per mask.
    struct P {
        M m;
        uint8x16_t bytes;
    };
    static P ExpandPlan(M m) { return P{m, vld1q_u8(lanes::kLaneMoves4.expand[Bits(m)])}; }
    static P CompressPlan(M m) { return P{m, vld1q_u8(lanes::kLaneMoves4.compress[Bits(m)])}; }
    static uint8x16_t Move(const P& plan, uint8x16_t v) { return vqtbl1q_u8(v, plan.bytes); }
    static void Expand(F& field, M m, const P& plan, const float* p) {
        const F spread = vreinterpretq_f32_u8(Move(plan, vreinterpretq_u8_f32(vld1q_f32(p))));
        field = vbslq_f32(m, spread, field);
    }
    static void ExpandI(I& field, M m, const P& plan, const int32_t* p) {
        const I spread = vreinterpretq_s32_u8(Move(plan, vreinterpretq_u8_s32(vld1q_s32(p))));
        field = vbslq_s32(m, spread, field);
    }
    static void CompressStore(float* p, const P& plan, F v) {
        vst1q_f32(p, vreinterpretq_f32_u8(Move(plan, vreinterpretq_u8_f32(v))));
    }
    static void CompressStoreI(int32_t* p, const P& plan, I v) {
        vst1q_s32(p, vreinterpretq_s32_u8(Move(plan, vreinterpretq_u8_s32(v))));
    }

    // The product with 255 in double precision, truncated; fcvtzs gives 0 for NaN.
    static I ChannelByte(F v) {
        const float64x2_t k255 = vdupq_n_f64(255.0);
        const int64x2_t low = vcvtq_s64_f64(vmulq_f64(vcvt_f64_f32(vget_low_f32(v)), k255));
        const int64x2_t high = vcvtq_s64_f64(vmulq_f64(vcvt_high_f64_f32(v), k255));
        return vcombine_s32(vmovn_s64(low), vmovn_s64(high));
    }
    static I PackPixel(I r, I g, I b) {
        return vorrq_s32(vorrq_s32(vshlq_n_s32(r, 16), vshlq_n_s32(g, 8)), b);
    }
};

}  // namespace

const PathEntries kNeonEntries = lanes::EntriesOf<Neon>();
