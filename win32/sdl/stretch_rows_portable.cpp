// Processors without a row builder of their own: the portable loop alone.
#include "win32/sdl/stretch_rows.h"

const RowBuilderPath* RowBuilderPaths(size_t* count) {
    static const RowBuilderPath paths[] = {{"portable", true, BuildRowPortable}};
    *count = 1;
    return paths;
}
