// Whether a Wayland compositor can be asked for a window: SDL 2.26 dies inside SDL_Init (a NULL
// seat) when the compositor offers no input seat, so that is asked first, cheaply: one
// connection and one round trip to read the compositor's list of globals.
#pragma once

// The reason the compositor that WAYLAND_DISPLAY names may not be asked, or NULL when it may
// (or when it cannot be reached, which SDL then reports).
const char* WaylandWithoutSeat();
