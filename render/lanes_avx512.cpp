// The 16-lane path: AVX-512F and DQ. Built with -mavx512f -mavx512dq -mno-fma; entered only when
// the CPU has it.
#include <immintrin.h>

#include "render/lane_entries.h"

namespace {

struct Avx512 {
    static const int kWidth = 16;
    static const bool kAlwaysStep = true;
    // Three levels a step, three steps a block, three vectors stepped side by side: measured
    // best of one to four levels, one to four steps and one to four vectors side by side
    // (fewer levels step and divide more often, more leave found holes waiting).
    static const int kLevels = 3;
    static const int kInterleave = 3;
    static const int kBlockSteps = 3;
    // Six vectors in flight: a step is a long chain of dependent operations, and independent
    // vectors fill the wait (measured: four to twelve are close).
    static const int kGroups = 6;
    typedef __m512 F;
    typedef __m512i I;
    typedef __mmask16 M;

    static F Set1(float v) { return _mm512_set1_ps(v); }
    static I Set1I(int32_t v) { return _mm512_set1_epi32(v); }
    static I Iota() {
        return _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    }
    static F Load(const float* p) { return _mm512_loadu_ps(p); }
    static void Store(float* p, F v) { _mm512_storeu_ps(p, v); }
    static void StoreI(int32_t* p, I v) { _mm512_storeu_si512(p, v); }
    static I LoadI(const int32_t* p) { return _mm512_loadu_si512(p); }
    static void Scatter(int32_t* base, int n, I index, I v) {
        _mm512_mask_i32scatter_epi32(base, LowLanes(n), index, v, 4);
    }

    static F Add(F a, F b) { return _mm512_add_ps(a, b); }
    static F Sub(F a, F b) { return _mm512_sub_ps(a, b); }
    static F Mul(F a, F b) { return _mm512_mul_ps(a, b); }
    static F Div(F a, F b) { return _mm512_div_ps(a, b); }
    static F Sqrt(F a) { return _mm512_sqrt_ps(a); }
    static F Abs(F a) {
        return _mm512_castsi512_ps(
            _mm512_and_si512(_mm512_castps_si512(a), _mm512_set1_epi32(0x7fffffff)));
    }
    static F Min(F a, F b) { return _mm512_min_ps(a, b); }
    static F Max(F a, F b) { return _mm512_max_ps(a, b); }
    static I AddI(I a, I b) { return _mm512_add_epi32(a, b); }

    static M CmpGe(F a, F b) { return _mm512_cmp_ps_mask(a, b, _CMP_GE_OQ); }
    static M CmpEq(F a, F b) { return _mm512_cmp_ps_mask(a, b, _CMP_EQ_OQ); }
    static M Tracing(I c) {
        return _mm512_testn_epi32_mask(c, _mm512_set1_epi32(lanes::kStopBits));
    }
    static M TracingIn(M m, I c) {
        return _mm512_mask_testn_epi32_mask(m, c, _mm512_set1_epi32(lanes::kStopBits));
    }
    static I CountPass(M m, I c) {
        return _mm512_mask_add_epi32(c, m, c, _mm512_set1_epi32(lanes::kPassCount));
    }
    static F Edge(I c, const float* table) {
        return _mm512_permutexvar_ps(c, _mm512_load_ps(table));
    }
    // (c & ~kLevelBits) | kNoLevels: 0xEA is (A & B) | C.
    static I ClearLevels(M m, I c) {
        return _mm512_mask_ternarylogic_epi32(c, m, _mm512_set1_epi32(~lanes::kLevelBits),
                                              _mm512_set1_epi32(lanes::kNoLevels), 0xEA);
    }
    static void Update(M m, F& field, F v) { field = _mm512_mask_mov_ps(field, m, v); }
    static F ZeroOutside(M m, F v) { return _mm512_maskz_mov_ps(m, v); }
    static I SelectI(M m, I a, I b) { return _mm512_mask_blend_epi32(m, b, a); }
    static M And(M a, M b) { return static_cast<M>(a & b); }
    static M Or(M a, M b) { return static_cast<M>(a | b); }
    static M Minus(M a, M b) { return _kandn_mask16(b, a); }
    static M Not(M a) { return static_cast<M>(~a); }
    static bool Any(M a) { return a != 0; }
    static int Count(M a) { return __builtin_popcount(a); }
    static M LowLanes(int n) { return static_cast<M>((1u << n) - 1); }
    static M FirstLanes(M a, int n) { return static_cast<M>(lanes::LowestBits(a, n)); }

    static I TruncToInt(F a) { return _mm512_cvttps_epi32(a); }
    // f - trunc(f) in one instruction (AVX512DQ), exact; NaN stays NaN.
    static F CellPosition(F f, I) {
        return _mm512_reduce_ps(f, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
    }
    // Lanes outside m keep their positions by the merge mask.
    static F DigitFactor(M) { return Set1(kDigitFactor); }
    static F CellPositionWhere(M m, F old, F f, I) {
        return _mm512_mask_reduce_ps(old, m, f, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
    }
    static F FracOfMagnitude(F v) {
        return Abs(_mm512_reduce_ps(v, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC));
    }
    static bool Lane(M m, int k) { return (m >> k) & 1; }
    // The majority of the digits' low bits: only a 1 among 0, 1, 2 and INT_MIN is odd.
    static M TwoOrMoreOnes(M m, I a, I b, I c) {
        return _mm512_mask_test_epi32_mask(m, _mm512_ternarylogic_epi32(a, b, c, 0xE8),
                                           _mm512_set1_epi32(1));
    }

    // A lane's source as an index vector: one expand or compress instruction per mask, then a
    // one-instruction permutation per array (expanding or compressing each array on its own
    // would cost several times as much).
    typedef I P;
    static P ExpandPlan(M m) { return _mm512_maskz_expand_epi32(m, Iota()); }
    static P CompressPlan(M m) { return _mm512_maskz_compress_epi32(m, Iota()); }
    static void Expand(F& field, M m, P plan, const float* p) {
        field = _mm512_mask_permutexvar_ps(field, m, plan, _mm512_loadu_ps(p));
    }
    static void ExpandI(I& field, M m, P plan, const int32_t* p) {
        field = _mm512_mask_permutexvar_epi32(field, m, plan, _mm512_loadu_si512(p));
    }
    static void CompressStore(float* p, P plan, F v) {
        _mm512_storeu_ps(p, _mm512_permutexvar_ps(plan, v));
    }
    static void CompressStoreI(int32_t* p, P plan, I v) {
        _mm512_storeu_si512(p, _mm512_permutexvar_epi32(plan, v));
    }

    // v * 255 truncated, exactly: v = m * 2^(e - 150) with a 24-bit m, so the product is
    // m * 255 (below 2^32) shifted right by 150 - e; shifts of 32 or more give 0, and so do
    // -0 and NaN, whose sign or exponent makes the shift negative, that is huge.
    static I ChannelByte(F v) {
        const I bits = _mm512_castps_si512(v);
        const I m = _mm512_or_si512(_mm512_and_si512(bits, _mm512_set1_epi32(0x7fffff)),
                                    _mm512_set1_epi32(0x800000));
        const I product = _mm512_sub_epi32(_mm512_slli_epi32(m, 8), m);
        const I shift = _mm512_sub_epi32(_mm512_set1_epi32(150), _mm512_srli_epi32(bits, 23));
        return _mm512_srlv_epi32(product, shift);
    }
    static I PackPixel(I r, I g, I b) {
        return _mm512_or_si512(_mm512_or_si512(_mm512_slli_epi32(r, 16), _mm512_slli_epi32(g, 8)),
                               b);
    }
};

}  // namespace

const PathEntries kAvx512Entries = lanes::EntriesOf<Avx512>();
