// The 8-lane path of AVX-512: its masks, compress and expand and ternary logic on 256-bit
// vectors (AVX-512VL, with F and DQ). Built with -mavx512f -mavx512dq -mavx512vl -mno-fma;
// entered only when the CPU has them.
#include <immintrin.h>

#include "render/lane_paths.h"
#include "render/lane_pixels.h"
#include "render/lane_rays.h"

namespace {

// Supplies the lane operations that lanes::DrawPixels, TraceBatch and ChannelBytes are built on
// below: 8 float lanes, 8 int32 lanes, and an 8-bit mask where bit k stands for lane k.
struct Avx512Vl256 {
    static const int kWidth = 8;
    static const bool kAlwaysStep = VL_ALWAYS;
    static const int kLevels = VL_LEVELS;
    static const int kInterleave = VL_INTERLEAVE;
    static const int kBlockSteps = VL_BLOCK;
    typedef __m256 F;
    typedef __m256i I;
    typedef __mmask8 M;

    static F Set1(float v) { return _mm256_set1_ps(v); }
    static I Set1I(int32_t v) { return _mm256_set1_epi32(v); }
    static I Iota() { return _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7); }
    static F Load(const float* p) { return _mm256_loadu_ps(p); }
    static void Store(float* p, F v) { _mm256_storeu_ps(p, v); }
    static void StoreI(int32_t* p, I v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
    static I LoadI(const int32_t* p) {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    }
    // Writes v[k] to base[index[k]] only for the first n lanes; index counts int32 elements, hence
    // the scale of 4.
    static void Scatter(int32_t* base, int n, I index, I v) {
        _mm256_mask_i32scatter_epi32(base, LowLanes(n), index, v, 4);
    }

    static F Add(F a, F b) { return _mm256_add_ps(a, b); }
    static F Sub(F a, F b) { return _mm256_sub_ps(a, b); }
    static F Mul(F a, F b) { return _mm256_mul_ps(a, b); }
    static F Div(F a, F b) { return _mm256_div_ps(a, b); }
    static F Sqrt(F a) { return _mm256_sqrt_ps(a); }
    static F Abs(F a) {
        return _mm256_castsi256_ps(
            _mm256_and_si256(_mm256_castps_si256(a), _mm256_set1_epi32(0x7fffffff)));
    }
    static F Min(F a, F b) { return _mm256_min_ps(a, b); }
    static F Max(F a, F b) { return _mm256_max_ps(a, b); }
    static I AddI(I a, I b) { return _mm256_add_epi32(a, b); }

    // Ordered compares: a lane holding NaN in either operand always gives 0.
    static M CmpGe(F a, F b) { return _mm256_cmp_ps_mask(a, b, _CMP_GE_OQ); }
    static M CmpEq(F a, F b) { return _mm256_cmp_ps_mask(a, b, _CMP_EQ_OQ); }
    // A lane is tracing when none of kStopBits is set in c; TracingIn also clears every lane
    // outside m.
    static M Tracing(I c) {
        return _mm256_testn_epi32_mask(c, _mm256_set1_epi32(lanes::kStopBits));
    }
    static M TracingIn(M m, I c) {
        return _mm256_mask_testn_epi32_mask(m, c, _mm256_set1_epi32(lanes::kStopBits));
    }
    // Adds kPassCount only in the lanes of m; the other lanes keep c unchanged.
    static I CountPass(M m, I c) {
        return _mm256_mask_add_epi32(c, m, c, _mm256_set1_epi32(lanes::kPassCount));
    }
    // The permutation reads the low three bits: t[0] stands for t[8].
    static F Edge(I c, const float* table) {
        // An aligned load, so table must sit on a 32-byte boundary.
        return _mm256_permutexvar_ps(c, _mm256_load_ps(table));
    }
    // Computes (c & ~kLevelBits) | kNoLevels, where 0xEA is (A & B) | C; lanes outside m keep c by
    // the merge mask.
    static I ClearLevels(M m, I c) {
        return _mm256_mask_ternarylogic_epi32(c, m, _mm256_set1_epi32(~lanes::kLevelBits),
                                              _mm256_set1_epi32(lanes::kNoLevels), 0xEA);
    }
    static void Update(M m, F& field, F v) { field = _mm256_mask_mov_ps(field, m, v); }
    static F ZeroOutside(M m, F v) { return _mm256_maskz_mov_ps(m, v); }
    // The blend takes its second operand where the mask bit is set, so a and b are swapped to give
    // a in m and b elsewhere.
    static I SelectI(M m, I a, I b) { return _mm256_mask_blend_epi32(m, b, a); }
    static M And(M a, M b) { return static_cast<M>(a & b); }
    static M Or(M a, M b) { return static_cast<M>(a | b); }
    static M Minus(M a, M b) { return static_cast<M>(a & ~b); }
    static M Not(M a) { return static_cast<M>(~a); }
    static bool Any(M a) { return a != 0; }
    static int Count(M a) { return __builtin_popcount(a); }
    // For n from 0 to 8: n = 3 gives 0b111, n = 8 gives 0xFF.
    static M LowLanes(int n) { return static_cast<M>((1u << n) - 1); }
    static M FirstLanes(M a, int n) { return static_cast<M>(lanes::LowestBits(a, n)); }

    // For NaN and for values outside the int32 range, x86 truncation gives INT_MIN.
    static I TruncToInt(F a) { return _mm256_cvttps_epi32(a); }
    // Gives f - trunc(f) with the sign of f: 2.75 gives 0.75, -2.75 gives -0.75. The integer
    // argument is unused.
    static F CellPosition(F f, I) {
        return _mm256_reduce_ps(f, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
    }
    // Every lane gets the same factor, since CellPositionWhere keeps the lanes outside m by its
    // merge mask.
    static F DigitFactor(M) { return Set1(lanes::kDigitFactor); }
    static F CellPositionWhere(M m, F old, F f, I) {
        return _mm256_mask_reduce_ps(old, m, f, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
    }
    // For example, -3.25 gives 0.25.
    static F FracOfMagnitude(F v) {
        return Abs(_mm256_reduce_ps(v, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC));
    }
    static bool Lane(M m, int k) { return (m >> k) & 1; }
    // 0xE8 is the bitwise majority, (A & B) | (C & (A | B)), and bit 0 is then tested: a = 1, b =
    // 1, c = 0 sets the lane if it is in m.
    static M TwoOrMoreOnes(M m, I a, I b, I c) {
        return _mm256_mask_test_epi32_mask(m, _mm256_ternarylogic_epi32(a, b, c, 0xE8),
                                           _mm256_set1_epi32(1));
    }

    typedef I P;
    // m = 0b101 puts 0 in lane 0 and 1 in lane 2, so Expand moves p[0] to lane 0 and p[1] to lane
    // 2; CompressPlan gives {0, 2, 0, ...}.
    static P ExpandPlan(M m) { return _mm256_maskz_expand_epi32(m, Iota()); }
    static P CompressPlan(M m) { return _mm256_maskz_compress_epi32(m, Iota()); }
    static void Expand(F& field, M m, P plan, const float* p) {
        field = _mm256_mask_permutexvar_ps(field, m, plan, _mm256_loadu_ps(p));
    }
    static void ExpandI(I& field, M m, P plan, const int32_t* p) {
        field = _mm256_mask_permutexvar_epi32(field, m, plan, LoadI(p));
    }
    static void CompressStore(float* p, P plan, F v) {
        // Always stores all eight lanes, with v[0] repeated past the kept ones, so p needs room
        // for eight values.
        _mm256_storeu_ps(p, _mm256_permutexvar_ps(plan, v));
    }
    static void CompressStoreI(int32_t* p, P plan, I v) {
        StoreI(p, _mm256_permutexvar_epi32(plan, v));
    }

    // m * 256 - m is m * 255: v = 1.0 has exponent 127, so 255 * 2^23 shifted right by 23 gives
    // 255; v = 0.5 shifts by 24 and gives 127.
    static I ChannelByte(F v) {
        const I bits = _mm256_castps_si256(v);
        const I m = _mm256_or_si256(_mm256_and_si256(bits, _mm256_set1_epi32(0x7fffff)),
                                    _mm256_set1_epi32(0x800000));
        const I product = _mm256_sub_epi32(_mm256_slli_epi32(m, 8), m);
        const I shift = _mm256_sub_epi32(_mm256_set1_epi32(150), _mm256_srli_epi32(bits, 23));
        return _mm256_srlv_epi32(product, shift);
    }
    // Each channel must be within 0 to 255 to stay in its own byte.
    static I PackPixel(I r, I g, I b) {
        return _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi32(r, 16), _mm256_slli_epi32(g, 8)),
                               b);
    }
};

const int kGroups = VL_GROUPS;

// Realigns the stack on entry, so the function does not depend on how the caller aligned it.
__attribute__((force_align_arg_pointer)) void DrawPixelsVl(uint32_t* pixels,
                                                             const FrameSetup& setup) {
    lanes::DrawPixels<Avx512Vl256, kGroups>(pixels, setup);
}

__attribute__((force_align_arg_pointer)) void TraceBatchVl(const Vec3* origins,
                                                             const Vec3* directions,
                                                             TraceResult* results, size_t count) {
    lanes::TraceBatch<Avx512Vl256, kGroups>(origins, directions, results, count);
}

__attribute__((force_align_arg_pointer)) void ChannelBytesVl(const float* values, uint32_t* bytes,
                                                               size_t count) {
    lanes::ChannelBytes<Avx512Vl256>(values, bytes, count);
}

}  // namespace

// Stays outside the anonymous namespace, so only this table is visible to other files.
const PathEntries kAvx512Vl256Entries = {DrawPixelsVl, TraceBatchVl, ChannelBytesVl};
