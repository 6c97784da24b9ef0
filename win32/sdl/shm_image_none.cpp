// Systems without X11's libraries: no images of our own, the window's framebuffer or a renderer
// instead.
#include "win32/sdl/shm_image.h"

const bool kShmImagesBuilt = false;

ShmImage* CreateShmImage(SDL_Window*, std::string* reason) {
    *reason = "built without X11's libraries";
    return NULL;
}

void DestroyShmImage(ShmImage*) {}

const char* ShmImageTransport(const ShmImage*) {
    return "";
}

const PixelLayout& ShmImageLayout(const ShmImage*) {
    static const PixelLayout dib = {4, {16, 8}, {8, 8}, {0, 8}};
    return dib;
}

bool WritableShmPixels(ShmImage*, SDL_Window*, TargetBytes*, std::string* reason) {
    *reason = "built without X11's libraries";
    return false;
}

bool ShowShmImage(ShmImage*, const SDL_Rect&) {
    return false;
}

void EndOnLostDisplay(SDL_Window*) {}
