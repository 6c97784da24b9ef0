// Processors without a row builder of their own: the portable loop alone.
#include "win32/sdl/stretch_rows.h"

namespace {

const RowBuilderPath kRows[] = {{"portable", 0, 0, BuildRowPortable}};

}  // namespace

const RowBuilderTable kRowBuilderTable = TableOf(kRows);
