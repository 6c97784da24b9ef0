/*
 * The portable row loop, and the choice among the table's row builders, made once per process.
 */
#include "win32/sdl/stretch_rows.h"

void BuildRowPortable(uint32_t* out, const uint32_t* in, const int32_t* map, size_t count,
                      int32_t) {
    for (size_t k = 0; k < count; ++k) {
        out[k] = in[map[k]];
    }
}

RowBuilderTable RowBuilderPaths() {
    return kRowBuilderTable;
}

RowBuilder FastestRowBuilder() {
    // Chosen on the first call only.
    static const RowBuilder fastest = FastestRow(RowBuilderPaths()).build;
    return fastest;
}
