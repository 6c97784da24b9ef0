// Systems without Wayland: nothing to ask before SDL_Init.
#include <stddef.h>

#include "win32/sdl/wayland_seat.h"

const char* WaylandWithoutSeat() {
    return NULL;
}
