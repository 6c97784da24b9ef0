// The 4-lane path of WebAssembly: SIMD128 (-msimd128), nothing relaxed. Only a module built
// with this file needs a browser with SIMD, so the web build makes one module with it and one
// without. WebAssembly's own min, max and conversions differ from what the kernel needs, so
// each operation below says which instruction gives the kernel's result.
#include <limits.h>
#include <wasm_simd128.h>

#include "render/lane_entries.h"
#include "render/lane_moves4.h"

namespace {

struct Simd128 {
    static const int kWidth = 4;
    static const bool kAlwaysStep = false;
    static const int kLevels = 2;
    static const int kInterleave = 1;
    static const int kBlockSteps = 3;
    // Two vectors in flight, as with SSE2: the engines map a v128 onto one SSE register.
    static const int kGroups = 2;
    typedef v128_t F;
    typedef v128_t I;
    typedef v128_t M;

    static F Set1(float v) { return wasm_f32x4_splat(v); }
    static I Set1I(int32_t v) { return wasm_i32x4_splat(v); }
    static I Iota() { return wasm_i32x4_make(0, 1, 2, 3); }
    static F Load(const float* p) { return wasm_v128_load(p); }
    static void Store(float* p, F v) { wasm_v128_store(p, v); }
    static void StoreI(int32_t* p, I v) { wasm_v128_store(p, v); }
    static I LoadI(const int32_t* p) { return wasm_v128_load(p); }
    static void Scatter(int32_t* base, int n, I index, I v) {
        lanes::ScatterByLane<Simd128>(base, n, index, v);
    }

    static F Add(F a, F b) { return wasm_f32x4_add(a, b); }
    static F Sub(F a, F b) { return wasm_f32x4_sub(a, b); }
    static F Mul(F a, F b) { return wasm_f32x4_mul(a, b); }
    static F Div(F a, F b) { return wasm_f32x4_div(a, b); }
    static F Sqrt(F a) { return wasm_f32x4_sqrt(a); }
    static F Abs(F a) { return wasm_f32x4_abs(a); }
    // The kernel's Min(a, b) is SSE's minps, a < b ? a : b: b when either is NaN, and b for
    // -0 against +0. f32x4.min propagates NaN and orders the zeros; f32x4.pmin(x, y) is
    // y < x ? y : x, which is minps with the operands swapped. Max likewise.
    static F Min(F a, F b) { return wasm_f32x4_pmin(b, a); }
    static F Max(F a, F b) { return wasm_f32x4_pmax(b, a); }
    static I AddI(I a, I b) { return wasm_i32x4_add(a, b); }

    static M CmpGe(F a, F b) { return wasm_f32x4_ge(a, b); }
    static M CmpEq(F a, F b) { return wasm_f32x4_eq(a, b); }
    static M Tracing(I c) {
        return wasm_i32x4_eq(wasm_v128_and(c, wasm_i32x4_splat(lanes::kStopBits)),
                             wasm_i32x4_splat(0));
    }
    static M TracingIn(M m, I c) { return And(m, Tracing(c)); }
    static I CountPass(M m, I c) {
        return wasm_i32x4_add(c, wasm_v128_and(m, wasm_i32x4_splat(lanes::kPassCount)));
    }
    static F Edge(I c, const float* table) {
        return wasm_f32x4_make(
            table[wasm_i32x4_extract_lane(c, 0) & 15], table[wasm_i32x4_extract_lane(c, 1) & 15],
            table[wasm_i32x4_extract_lane(c, 2) & 15], table[wasm_i32x4_extract_lane(c, 3) & 15]);
    }
    static I ClearLevels(M m, I c) {
        return wasm_v128_or(
            wasm_v128_andnot(c, wasm_v128_and(m, wasm_i32x4_splat(lanes::kLevelBits))),
            wasm_v128_and(m, wasm_i32x4_splat(lanes::kNoLevels)));
    }
    static void Update(M m, F& field, F v) { field = wasm_v128_bitselect(v, field, m); }
    static F ZeroOutside(M m, F v) { return wasm_v128_and(m, v); }
    static I SelectI(M m, I a, I b) { return wasm_v128_bitselect(a, b, m); }
    static M And(M a, M b) { return wasm_v128_and(a, b); }
    static M Or(M a, M b) { return wasm_v128_or(a, b); }
    static M Minus(M a, M b) { return wasm_v128_andnot(a, b); }
    static M Not(M a) { return wasm_v128_not(a); }
    static int Bits(M a) { return static_cast<int>(wasm_i32x4_bitmask(a)); }
    static bool Any(M a) { return wasm_v128_any_true(a); }
    static int Count(M a) { return __builtin_popcount(static_cast<unsigned>(Bits(a))); }
    static M FromBits(int bits) {
        const I lane = wasm_i32x4_make(1, 2, 4, 8);
        return wasm_i32x4_eq(wasm_v128_and(wasm_i32x4_splat(bits), lane), lane);
    }
    static M LowLanes(int n) { return FromBits((1 << n) - 1); }
    static M FirstLanes(M a, int n) { return FromBits(lanes::LowestBits(Bits(a), n)); }

    // i32x4.trunc_sat saturates and gives 0 for NaN; the kernel's truncation is x86's, INT_MIN
    // for NaN and for anything outside the int32 range.
    static I TruncToInt(F a) {
        const M inRange = wasm_f32x4_lt(wasm_f32x4_abs(a), wasm_f32x4_splat(2147483648.0f));
        return wasm_v128_bitselect(wasm_i32x4_trunc_sat_f32x4(a), wasm_i32x4_splat(INT_MIN),
                                   inRange);
    }
    static F CellPosition(F f, I i) { return wasm_f32x4_sub(f, wasm_f32x4_convert_i32x4(i)); }
    // 3 in the lanes of m, 1 elsewhere (1.0f ^ 3.0f is 0x7fc00000): a position in [0, 1) times 1
    // has the digit 0 and is its own cell position, so lanes outside m keep theirs without a
    // blend.
    static F DigitFactor(M m) {
        return wasm_v128_xor(Set1(1.0f), wasm_v128_and(m, wasm_i32x4_splat(0x7fc00000)));
    }
    static F CellPositionWhere(M, F, F f, I i) { return CellPosition(f, i); }
    // f32x4.trunc rounds toward zero in floating point: exact, with no integer range to leave.
    static F FracOfMagnitude(F v) { return Abs(Sub(v, wasm_f32x4_trunc(v))); }
    static bool Lane(M m, int k) { return (Bits(m) >> k) & 1; }
    // The majority of the digits' low bits: only a 1 among 0, 1, 2 and INT_MIN is odd.
    static M TwoOrMoreOnes(M m, I a, I b, I c) {
        const I majority = wasm_v128_or(wasm_v128_and(a, b), wasm_v128_and(c, wasm_v128_or(a, b)));
        const I one = wasm_i32x4_splat(1);
        return And(m, wasm_i32x4_eq(wasm_v128_and(majority, one), one));
    }

    typedef v128_t P;
    static P ExpandPlan(M m) { return wasm_v128_load(lanes::kLaneMoves4.expand[Bits(m)]); }
    static P CompressPlan(M m) { return wasm_v128_load(lanes::kLaneMoves4.compress[Bits(m)]); }
    static void Expand(F& field, M m, P plan, const float* p) {
        Update(m, field, wasm_i8x16_swizzle(wasm_v128_load(p), plan));
    }
    static void ExpandI(I& field, M m, P plan, const int32_t* p) {
        Update(m, field, wasm_i8x16_swizzle(wasm_v128_load(p), plan));
    }
    static void CompressStore(float* p, P plan, F v) {
        wasm_v128_store(p, wasm_i8x16_swizzle(v, plan));
    }
    static void CompressStoreI(int32_t* p, P plan, I v) {
        wasm_v128_store(p, wasm_i8x16_swizzle(v, plan));
    }

    // The product with 255 in double precision, two lanes at a time; the saturating
    // conversion gives 0 for NaN, as the pixels want.
    static I ChannelByte(F v) {
        const v128_t k255 = wasm_f64x2_splat(255.0);
        const I low =
            wasm_i32x4_trunc_sat_f64x2_zero(wasm_f64x2_mul(wasm_f64x2_promote_low_f32x4(v), k255));
        const I high = wasm_i32x4_trunc_sat_f64x2_zero(
            wasm_f64x2_mul(wasm_f64x2_promote_low_f32x4(wasm_i64x2_shuffle(v, v, 1, 1)), k255));
        return wasm_i64x2_shuffle(low, high, 0, 2);
    }
    static I PackPixel(I r, I g, I b) {
        return wasm_v128_or(wasm_v128_or(wasm_i32x4_shl(r, 16), wasm_i32x4_shl(g, 8)), b);
    }
};

}  // namespace

const PathEntries kSimd128Entries = lanes::EntriesOf<Simd128>();
