#include "render/trig.h"

#include <math.h>
#include <stdint.h>

namespace {

// A double-double: the unevaluated sum hi + lo, |lo| at most half an ulp of hi. Every helper
// below is exact or loses only about 2^-104 relative, with no fused multiply-add needed.
struct Wide {
    double hi;
    double lo;
};

Wide TwoSum(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    return Wide{s, (a - (s - bb)) + (b - bb)};
}

// Veltkamp's split into two halves of 26 bits, whose products are exact.
void Split(double a, double* hi, double* lo) {
    const double c = 134217729.0 * a;
    *hi = c - (c - a);
    *lo = a - *hi;
}

Wide TwoProduct(double a, double b) {
    const double p = a * b;
    double ah, al, bh, bl;
    Split(a, &ah, &al);
    Split(b, &bh, &bl);
    return Wide{p, (((ah * bh - p) + ah * bl) + al * bh) + al * bl};
}

Wide Add(Wide x, Wide y) {
    const Wide s = TwoSum(x.hi, y.hi);
    return TwoSum(s.hi, s.lo + (x.lo + y.lo));
}

Wide Multiply(Wide x, Wide y) {
    const Wide p = TwoProduct(x.hi, y.hi);
    return TwoSum(p.hi, p.lo + (x.hi * y.lo + x.lo * y.hi));
}

Wide DivideBySmallInteger(Wide x, double d) {
    const double q1 = x.hi / d;
    const Wide p = TwoProduct(q1, d);
    const double r = ((x.hi - p.hi) - p.lo) + x.lo;
    return TwoSum(q1, r / d);
}

Wide Negate(Wide x) {
    return Wide{-x.hi, -x.lo};
}

// pi/2 in four pieces. The first three have 33 significant bits, so that k times each is exact
// for |k| < 2^20; together they carry about 150 bits.
const double kHalfPi1 = 0x1.921fb544p+0;
const double kHalfPi2 = 0x1.0b4611a6p-34;
const double kHalfPi3 = 0x1.3198a2ep-69;
const double kHalfPi4 = 0x1.b839a252049c1p-104;
const double kTwoOverPi = 0x1.45f306dc9c883p-1;
const double kReducedLimit = 1048576.0;  // 2^20

// x - k * pi/2 for the nearest k; x itself is a float, so its double is exact.
Wide Reduce(double x, int64_t* quadrant) {
    const double k = floor(x * kTwoOverPi + 0.5);
    *quadrant = static_cast<int64_t>(k) & 3;
    // x and k * kHalfPi1 are multiples of 2^-32 less than 2 apart: the difference is exact.
    const double head = x - k * kHalfPi1;
    Wide r = TwoSum(head, -(k * kHalfPi2));
    r = Add(r, Wide{-(k * kHalfPi3), 0.0});
    return Add(r, Wide{-(k * kHalfPi4), 0.0});
}

// Taylor series, summed until the terms no longer reach the sum's last bits; |r| <= 0.8.
Wide Series(Wide first, Wide r2, int firstPower) {
    Wide sum = first;
    Wide term = first;
    for (int n = firstPower + 2; n < 60; n += 2) {
        term = Negate(DivideBySmallInteger(Multiply(term, r2), static_cast<double>((n - 1) * n)));
        sum = Add(sum, term);
        if (fabs(term.hi) < fabs(sum.hi) * 0x1p-110) {
            break;
        }
    }
    return sum;
}

Wide SinReduced(Wide r) {
    return Series(r, Multiply(r, r), 1);
}

Wide CosReduced(Wide r) {
    return Series(Wide{1.0, 0.0}, Multiply(r, r), 0);
}

// hi + lo rounded once to float. Rounding hi alone is right unless hi sits exactly on a
// midpoint between two floats; then the sign of lo says which way the true value lies.
float RoundToFloat(Wide v) {
    const float f = static_cast<float>(v.hi);
    const double back = f;
    if (back == v.hi || v.lo == 0.0) {
        return f;
    }
    const float other = nextafterf(f, back < v.hi ? INFINITY : -INFINITY);
    const double midpoint = (back + static_cast<double>(other)) * 0.5;
    if (midpoint != v.hi) {
        return f;
    }
    const bool upward = v.lo > 0.0;
    const float below = back < v.hi ? f : other;
    const float above = back < v.hi ? other : f;
    return upward ? above : below;
}

// The Taylor series again, in plain double precision, highest power first: coefficients
// 1/n! with alternating signs, to the 19th power for the sine and the 18th for the cosine.
const double kSinTail[] = {-0x1.2f49b46814157p-57, 0x1.952c77030ad4ap-49,  -0x1.ae7f3e733b81fp-41,
                           0x1.6124613a86d09p-33,  -0x1.ae64567f544e4p-26, 0x1.71de3a556c734p-19,
                           -0x1.a01a01a01a01ap-13, 0x1.1111111111111p-7,   -0x1.5555555555555p-3};
const double kCosTail[] = {-0x1.6827863b97d97p-53, 0x1.ae7f3e733b81fp-45,  -0x1.93974a8c07c9dp-37,
                           0x1.1eed8eff8d898p-29,  -0x1.27e4fb7789f5cp-22, 0x1.a01a01a01a01ap-16,
                           -0x1.6c16c16c16c17p-10, 0x1.5555555555555p-5,   -0x1p-1};

double Horner(const double (&coefficients)[9], double r2) {
    double p = coefficients[0];
    for (int k = 1; k < 9; ++k) {
        p = p * r2 + coefficients[k];
    }
    return p;
}

// The low part of r is taken in to first order; the result is within 3 ulps of the true
// value for |r| <= 0.8.
double SinQuick(Wide r) {
    const double r2 = r.hi * r.hi;
    return r.hi + (r.lo + (r.hi * r2) * Horner(kSinTail, r2));
}

double CosQuick(Wide r) {
    const double r2 = r.hi * r.hi;
    return 1.0 + (r2 * Horner(kCosTail, r2) - r.lo * r.hi);
}

// Whether v, known to within 3 ulps, rounds to the same float as the true value: true unless
// a midpoint between two floats lies within 2^-48 |v| of it, which is rare (about one argument
// in ten million).
bool RoundsSafely(double v) {
    const float f = static_cast<float>(v);
    const double below = (static_cast<double>(f) + nextafterf(f, -INFINITY)) * 0.5;
    const double above = (static_cast<double>(f) + nextafterf(f, INFINITY)) * 0.5;
    const double margin = fabs(v) * 0x1p-48;
    return fabs(v - below) > margin && fabs(v - above) > margin;
}

// sin(x) when cosine is false, cos(x) when it is true.
float SinOrCos(float a, bool cosine) {
    const double x = a;
    if (!(fabs(x) <= kReducedLimit)) {
        return static_cast<float>(cosine ? cos(x) : sin(x));
    }
    if (x == 0.0) {
        return cosine ? 1.0f : a;
    }
    int64_t quadrant = 0;
    const Wide r = Reduce(x, &quadrant);
    // sin(r + q pi/2) and cos(r + q pi/2) run through sin r, cos r, -sin r, -cos r.
    const int64_t phase = (quadrant + (cosine ? 1 : 0)) & 3;
    const double quick = (phase & 1) ? CosQuick(r) : SinQuick(r);
    if (RoundsSafely(quick)) {
        return static_cast<float>(phase & 2 ? -quick : quick);
    }
    const Wide v = (phase & 1) ? CosReduced(r) : SinReduced(r);
    return RoundToFloat(phase & 2 ? Negate(v) : v);
}

}  // namespace

float SinCorrectlyRounded(float a) {
    return SinOrCos(a, false);
}

float CosCorrectlyRounded(float a) {
    return SinOrCos(a, true);
}
