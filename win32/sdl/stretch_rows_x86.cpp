// x86: the portable loop and AVX2's, which the CPU (and the system, which must save the wide
// registers; the compiler's check asks both) may or may not run.
#include "win32/sdl/stretch_rows.h"

void BuildRowAvx2(uint32_t* out, const uint32_t* in, const int32_t* map, size_t count,
                  int32_t inWidth);

const RowBuilderPath* RowBuilderPaths(size_t* count) {
    static const RowBuilderPath paths[] = {
        {"portable", true, BuildRowPortable},
        {"avx2", __builtin_cpu_supports("avx2") != 0, BuildRowAvx2},
    };
    *count = sizeof paths / sizeof paths[0];
    return paths;
}
