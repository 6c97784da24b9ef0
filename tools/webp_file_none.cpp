// The WebP writer where the build has no libwebp (the Windows cross build, the web build):
// nothing can be started, with a message that says so, before the first frame is rendered.
#include "tools/webp_file.h"

struct WebpFile {};

WebpFile* StartWebp(const std::string&, int, int, int, int, std::string* error) {
    *error = "this build writes no WebP files (it has no libwebp); --sum and --raw work";
    return nullptr;
}

bool AddWebpFrame(WebpFile*, const uint32_t*, std::string*) {
    return false;
}

bool FinishWebp(WebpFile*, std::string*) {
    return false;
}

void DiscardWebp(WebpFile*) {}
