// WritePng where the build has no libpng (Debian has none for the Windows cross build): every
// call fails with a message that says so, and the frame tool stops at the first frame.
#include "tools/png_file.h"

bool WritePng(const std::string&, const uint32_t*, int, int, int, std::string* error) {
    *error = "this build writes no PNG files (it has no libpng); --sum works";
    return false;
}
