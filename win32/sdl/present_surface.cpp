// Showing pixels through SDL's window surface: the bitmap stretched into it on the CPU, in place
// where it has the DIB's layout, else through staging pixels and SDL's conversion; the
// rectangle written is then handed to the display. On X11 SDL backs it with System V
// shared-memory segments named to the server by id, which a server in another IPC namespace
// would look up in its own: there it is used only when asked for (present.cpp).
#include "win32/sdl/presenter.h"

namespace {

struct Surface {
    std::vector<int32_t> columns;   // the stretch's column map, kept to be allocated once
    std::vector<uint32_t> staging;  // 0x00RRGGBB pixels for a surface of another format
};

Surface* Of(HWND window) {
    return static_cast<Surface*>(window->presenting);
}

bool Start(HWND window, std::string* reason) {
    if (SDL_GetWindowSurface(window->sdlWindow) == NULL) {
        *reason = SDL_GetError();
        return false;
    }
    window->presenting = new Surface;
    return true;
}

void Stop(HWND window) {
    delete Of(window);
    window->presenting = NULL;
}

// SDL makes a new surface after a resize.
void Fill(HWND window, SDL_Color color) {
    SDL_Surface* surface = SDL_GetWindowSurface(window->sdlWindow);
    if (surface != NULL) {
        SDL_FillRect(surface, NULL, SDL_MapRGB(surface->format, color.r, color.g, color.b));
        SDL_UpdateWindowSurface(window->sdlWindow);
    }
}

bool Present(HWND window, const HBITMAP__& bitmap, const SDL_Rect& destination,
             const SDL_Rect& source) {
    SDL_Surface* surface = SDL_GetWindowSurface(window->sdlWindow);
    if (surface == NULL) {
        return false;
    }
    Surface* state = Of(window);
    const SDL_Rect to = ToOutputPixels(window, destination, surface->w, surface->h);
    const bool direct = surface->format->format == kDibFormat;
    if (!direct) {
        state->staging.resize(size_t(surface->w) * surface->h);
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
        return false;
    }
    const TargetPixels target = {
        direct ? static_cast<uint32_t*>(surface->pixels) : state->staging.data(), surface->w,
        surface->h, direct ? surface->pitch / 4 : surface->w};
    const PixelRect written =
        StretchPixels(target, {to.x, to.y, to.w, to.h}, BitmapPixels(bitmap),
                      {source.x, source.y, source.w, source.h}, &state->columns);
    bool shown = true;
    if (written.width > 0 && written.height > 0) {
        const SDL_Rect rect = {written.x, written.y, written.width, written.height};
        if (!direct) {
            uint8_t* pixels = static_cast<uint8_t*>(surface->pixels) +
                              ptrdiff_t(rect.y) * surface->pitch +
                              rect.x * surface->format->BytesPerPixel;
            shown = SDL_ConvertPixels(rect.w, rect.h, kDibFormat,
                                      target.top + ptrdiff_t(rect.y) * target.stride + rect.x,
                                      surface->w * 4, surface->format->format, pixels,
                                      surface->pitch) == 0;
        }
        if (SDL_MUSTLOCK(surface)) {
            SDL_UnlockSurface(surface);
        }
        shown = shown && SDL_UpdateWindowSurfaceRects(window->sdlWindow, &rect, 1) == 0;
    } else if (SDL_MUSTLOCK(surface)) {
        SDL_UnlockSurface(surface);
    }
    return shown;
}

}  // namespace

const Presenter kSurfacePresenter = {"SDL's window surface", Start, Stop, Fill, Present};
