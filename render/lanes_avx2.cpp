// The 8-lane paths: AVX2. Built with -mavx2 -mno-fma; entered only when the CPU has it. Lane
// masks are all-ones lanes; compress and expand go through permutation tables. Two rows of the
// table share the kernel: lane records take new values by blends (avx2) or by masked stores
// (avx2masked), whichever is cheaper on the processor.
#include <immintrin.h>

#include "render/lane_entries.h"

namespace {

// For each 8-bit lane mask: where each lane's value comes from when the mask's lanes are
// packed to the front (compress) or spread out from the front (expand).
struct Permutations {
    uint8_t compress[256][8];
    uint8_t expand[256][8];
    constexpr Permutations() : compress(), expand() {
        for (int m = 0; m < 256; ++m) {
            int packed = 0;
            for (int lane = 0; lane < 8; ++lane) {
                if (m & (1 << lane)) {
                    compress[m][packed] = static_cast<uint8_t>(lane);
                    expand[m][lane] = static_cast<uint8_t>(packed);
                    ++packed;
                }
            }
        }
    }
};
constexpr Permutations kPermutations;

// How a lane record takes new values in the lanes of a mask (the kernel's Update, Expand and
// ExpandI). Blends on the register: vblendvps is one micro-operation on AMD's Zen cores, two
// (Skylake) or three (Golden Cove) on Intel's, where it also needs the old value loaded.
struct Blends {
    static void Update(__m256 m, __m256& field, __m256 v) { field = _mm256_blendv_ps(field, v, m); }
    static void UpdateI(__m256 m, __m256i& field, __m256i v) {
        field = _mm256_castps_si256(
            _mm256_blendv_ps(_mm256_castsi256_ps(field), _mm256_castsi256_ps(v), m));
    }
};

// Masked stores to memory (vmaskmovps, vpmaskmovd), where the records live between steps
// anyway: three or four micro-operations on Intel's cores, no load, 6-8 % faster than the
// blends there. AMD's Zen cores run them as microcode, many times slower (this path at half its
// speed), so the table chooses this row only where the probe reports kCpuFastMaskedStore.
struct MaskedStores {
    static void Update(__m256 m, __m256& field, __m256 v) {
        _mm256_maskstore_ps(reinterpret_cast<float*>(&field), _mm256_castps_si256(m), v);
    }
    static void UpdateI(__m256 m, __m256i& field, __m256i v) {
        _mm256_maskstore_epi32(reinterpret_cast<int*>(&field), _mm256_castps_si256(m), v);
    }
};

template <class Stores>
struct Avx2 {
    static const int kWidth = 8;
    static const bool kAlwaysStep = false;
    // Three levels a step, two steps a block, two vectors side by side: measured best of one
    // to four levels, one to three steps and one to four vectors side by side.
    static const int kLevels = 3;
    static const int kInterleave = 2;
    static const int kBlockSteps = 2;
    // Four vectors in flight: two leave the units waiting; up to eight are close.
    static const int kGroups = 4;
    typedef __m256 F;
    typedef __m256i I;
    typedef __m256 M;

    static F Set1(float v) { return _mm256_set1_ps(v); }
    static I Set1I(int32_t v) { return _mm256_set1_epi32(v); }
    static I Iota() { return _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7); }
    static F Load(const float* p) { return _mm256_loadu_ps(p); }
    static void Store(float* p, F v) { _mm256_storeu_ps(p, v); }
    static void StoreI(int32_t* p, I v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
    static I LoadI(const int32_t* p) {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    }
    static void Scatter(int32_t* base, int n, I index, I v) {
        lanes::ScatterByLane<Avx2>(base, n, index, v);
    }

    static F Add(F a, F b) { return _mm256_add_ps(a, b); }
    static F Sub(F a, F b) { return _mm256_sub_ps(a, b); }
    static F Mul(F a, F b) { return _mm256_mul_ps(a, b); }
    static F Div(F a, F b) { return _mm256_div_ps(a, b); }
    static F Sqrt(F a) { return _mm256_sqrt_ps(a); }
    static F Abs(F a) {
        return _mm256_and_ps(a, _mm256_castsi256_ps(_mm256_set1_epi32(0x7fffffff)));
    }
    static F Min(F a, F b) { return _mm256_min_ps(a, b); }
    static F Max(F a, F b) { return _mm256_max_ps(a, b); }
    static I AddI(I a, I b) { return _mm256_add_epi32(a, b); }

    static M CmpGe(F a, F b) { return _mm256_cmp_ps(a, b, _CMP_GE_OQ); }
    static M CmpEq(F a, F b) { return _mm256_cmp_ps(a, b, _CMP_EQ_OQ); }
    static M Tracing(I c) {
        return _mm256_castsi256_ps(_mm256_cmpeq_epi32(
            _mm256_and_si256(c, _mm256_set1_epi32(lanes::kStopBits)), _mm256_setzero_si256()));
    }
    static M TracingIn(M m, I c) { return And(m, Tracing(c)); }
    static I CountPass(M m, I c) {
        return _mm256_add_epi32(
            c, _mm256_and_si256(_mm256_castps_si256(m), _mm256_set1_epi32(lanes::kPassCount)));
    }
    // The permutation reads the low three bits: t[0] stands for t[8].
    static F Edge(I c, const float* table) {
        return _mm256_permutevar8x32_ps(_mm256_load_ps(table), c);
    }
    static I ClearLevels(M m, I c) {
        const I lanes = _mm256_castps_si256(m);
        return _mm256_or_si256(
            _mm256_andnot_si256(_mm256_and_si256(lanes, _mm256_set1_epi32(lanes::kLevelBits)), c),
            _mm256_and_si256(lanes, _mm256_set1_epi32(lanes::kNoLevels)));
    }
    static void Update(M m, F& field, F v) { Stores::Update(m, field, v); }
    static F ZeroOutside(M m, F v) { return _mm256_and_ps(m, v); }
    static I SelectI(M m, I a, I b) {
        return _mm256_castps_si256(
            _mm256_blendv_ps(_mm256_castsi256_ps(b), _mm256_castsi256_ps(a), m));
    }
    static M And(M a, M b) { return _mm256_and_ps(a, b); }
    static M Or(M a, M b) { return _mm256_or_ps(a, b); }
    static M Minus(M a, M b) { return _mm256_andnot_ps(b, a); }
    static M Not(M a) { return _mm256_xor_ps(a, _mm256_castsi256_ps(_mm256_set1_epi32(-1))); }
    static int Bits(M a) { return _mm256_movemask_ps(a); }
    static bool Any(M a) { return Bits(a) != 0; }
    static int Count(M a) { return __builtin_popcount(static_cast<unsigned>(Bits(a))); }
    static M FromBits(int bits) {
        const I lane = _mm256_setr_epi32(1, 2, 4, 8, 16, 32, 64, 128);
        return _mm256_castsi256_ps(
            _mm256_cmpeq_epi32(_mm256_and_si256(_mm256_set1_epi32(bits), lane), lane));
    }
    static M LowLanes(int n) { return FromBits((1 << n) - 1); }
    static M FirstLanes(M a, int n) { return FromBits(lanes::LowestBits(Bits(a), n)); }

    static I TruncToInt(F a) { return _mm256_cvttps_epi32(a); }
    static F ToFloat(I a) { return _mm256_cvtepi32_ps(a); }
    static F CellPosition(F f, I i) { return Sub(f, ToFloat(i)); }
    // 3 in the lanes of m, 1 elsewhere (1.0f ^ 3.0f is 0x7fc00000): a position in [0, 1) times 1
    // has the digit 0 and is its own cell position, so lanes outside m keep theirs without a
    // blend.
    static F DigitFactor(M m) {
        return _mm256_xor_ps(Set1(1.0f),
                             _mm256_and_ps(m, _mm256_castsi256_ps(_mm256_set1_epi32(0x7fc00000))));
    }
    static F CellPositionWhere(M, F, F f, I i) { return CellPosition(f, i); }
    static F FracOfMagnitude(F v) {
        return Abs(Sub(v, _mm256_round_ps(v, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC)));
    }
    static bool Lane(M m, int k) { return (Bits(m) >> k) & 1; }
    // The majority of the digits' low bits: only a 1 among 0, 1, 2 and INT_MIN is odd.
    static M TwoOrMoreOnes(M m, I a, I b, I c) {
        const I majority =
            _mm256_or_si256(_mm256_and_si256(a, b), _mm256_and_si256(c, _mm256_or_si256(a, b)));
        const I one = _mm256_set1_epi32(1);
        return And(m,
                   _mm256_castsi256_ps(_mm256_cmpeq_epi32(_mm256_and_si256(majority, one), one)));
    }

    static I Table(const uint8_t (&row)[8]) {
        return _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row)));
    }
    typedef I P;
    static P ExpandPlan(M m) { return Table(kPermutations.expand[Bits(m)]); }
    static P CompressPlan(M m) { return Table(kPermutations.compress[Bits(m)]); }
    static void Expand(F& field, M m, P plan, const float* p) {
        Update(m, field, _mm256_permutevar8x32_ps(_mm256_loadu_ps(p), plan));
    }
    static void ExpandI(I& field, M m, P plan, const int32_t* p) {
        Stores::UpdateI(m, field,
                        _mm256_castps_si256(_mm256_permutevar8x32_ps(
                            _mm256_loadu_ps(reinterpret_cast<const float*>(p)), plan)));
    }
    static void CompressStore(float* p, P plan, F v) {
        _mm256_storeu_ps(p, _mm256_permutevar8x32_ps(v, plan));
    }
    static void CompressStoreI(int32_t* p, P plan, I v) {
        CompressStore(reinterpret_cast<float*>(p), plan, _mm256_castsi256_ps(v));
    }

    // v * 255 truncated, exactly: v = m * 2^(e - 150) with a 24-bit m, so the product is
    // m * 255 (below 2^32) shifted right by 150 - e; shifts of 32 or more give 0, and so do
    // -0 and NaN, whose sign or exponent makes the shift negative, that is huge.
    static I ChannelByte(F v) {
        const I bits = _mm256_castps_si256(v);
        const I m = _mm256_or_si256(_mm256_and_si256(bits, _mm256_set1_epi32(0x7fffff)),
                                    _mm256_set1_epi32(0x800000));
        const I product = _mm256_sub_epi32(_mm256_slli_epi32(m, 8), m);
        const I shift = _mm256_sub_epi32(_mm256_set1_epi32(150), _mm256_srli_epi32(bits, 23));
        return _mm256_srlv_epi32(product, shift);
    }
    static I PackPixel(I r, I g, I b) {
        return _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi32(r, 16), _mm256_slli_epi32(g, 8)),
                               b);
    }
};

}  // namespace

const PathEntries kAvx2Entries = lanes::EntriesOf<Avx2<Blends>>();
const PathEntries kAvx2MaskedEntries = lanes::EntriesOf<Avx2<MaskedStores>>();
