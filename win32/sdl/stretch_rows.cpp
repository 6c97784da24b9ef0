#include "win32/sdl/stretch_rows.h"

void BuildRowPortable(uint32_t* out, const uint32_t* in, const int32_t* map, size_t count,
                      int32_t) {
    for (size_t k = 0; k < count; ++k) {
        out[k] = in[map[k]];
    }
}

RowBuilder FastestRowBuilder() {
    static const RowBuilder fastest = [] {
        size_t count = 0;
        const RowBuilderPath* paths = RowBuilderPaths(&count);
        RowBuilder chosen = BuildRowPortable;
        for (size_t k = 0; k < count; ++k) {
            if (paths[k].supported) {
                chosen = paths[k].build;
            }
        }
        return chosen;
    }();
    return fastest;
}
