// Systems without X11: no shared-memory images, the window's framebuffer or a renderer instead.
#include "win32/sdl/shm_image.h"

ShmImage* CreateShmImage(SDL_Window*) {
    return NULL;
}

void DestroyShmImage(ShmImage*) {}

TargetPixels WritableShmPixels(ShmImage*, SDL_Window*) {
    return {NULL, 0, 0, 0};
}

bool ShowShmImage(ShmImage*, const SDL_Rect&) {
    return false;
}
