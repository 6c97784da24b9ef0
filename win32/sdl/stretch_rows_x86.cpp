// x86: the portable loop and AVX2's, which the CPU may or may not run.
#include "win32/sdl/stretch_rows.h"

void BuildRowAvx2(uint32_t* out, const uint32_t* in, const int32_t* map, size_t count,
                  int32_t inWidth);

namespace {

const RowBuilderPath kRows[] = {
    {"portable", 0, 0, BuildRowPortable},
    {"avx2", kCpuAvx2, 0, BuildRowAvx2},
};

}  // namespace

const RowBuilderTable kRowBuilderTable = TableOf(kRows);
