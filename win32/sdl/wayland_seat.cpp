/*
 * Connects to the compositor that WAYLAND_DISPLAY names, reads its globals in one round trip and
 * reports a missing wl_seat, disconnecting again either way.
 */
#include "win32/sdl/wayland_seat.h"

#include <string.h>
#include <wayland-client.h>

namespace {

// Runs once per announced global during the round trip; data is the caller's seat flag.
void NoteGlobal(void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
    if (strcmp(interface, "wl_seat") == 0) {
        *static_cast<bool*>(data) = true;
    }
}

void IgnoreRemoval(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kListener = {NoteGlobal, IgnoreRemoval};

}  // namespace

const char* WaylandWithoutSeat() {
    wl_display* display = wl_display_connect(NULL);
    if (display == NULL) {
        return NULL;
    }
    bool seat = false;
    wl_registry* registry = wl_display_get_registry(display);
    // Any failed step leaves answered false, giving NULL as for an unreachable compositor.
    const bool answered = registry != NULL &&
                          wl_registry_add_listener(registry, &kListener, &seat) == 0 &&
                          wl_display_roundtrip(display) >= 0;
    if (registry != NULL) {
        wl_registry_destroy(registry);
    }
    wl_display_disconnect(display);
    return answered && !seat ? "the compositor offers no input seat" : NULL;
}
