// Showing pixels in a window. Where the video driver gives the window a framebuffer (X11 through
// shared memory, XWayland), the bitmap is stretched into it on the CPU and the rectangle written
// is handed to the display: one thread, and the bytes cross memory once or twice. On a local X
// display the framebuffer is two shared-memory images of our own in turn (shm_image.h), so the X
// server copies one frame while the next is rendered; SDL's window surface where it is not.
// Elsewhere (SDL2 on native Wayland, some KMSDRM setups) or when acceleration is asked for, a
// streaming texture the size of the bitmap is stretched by a renderer, nearest neighbour. Nothing
// waits for the display's refresh.
#include <stdlib.h>

#include <algorithm>

#include "win32/sdl/layer.h"
#include "win32/sdl/shm_image.h"
#include "win32/sdl/stretch.h"

namespace {

// Client coordinates count window points; on a HiDPI screen the output has more pixels per
// point, and drawing in output pixels keeps the stretched frame crisp.
SDL_Rect ToOutputPixels(HWND window, const SDL_Rect& rect, int outputWidth, int outputHeight) {
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window->sdlWindow, &windowWidth, &windowHeight);
    if (windowWidth <= 0 || windowHeight <= 0 ||
        (outputWidth == windowWidth && outputHeight == windowHeight)) {
        return rect;
    }
    const auto scale = [](int value, int to, int from) {
        return static_cast<int>(int64_t(value) * to / from);
    };
    return {scale(rect.x, outputWidth, windowWidth), scale(rect.y, outputHeight, windowHeight),
            scale(rect.w, outputWidth, windowWidth), scale(rect.h, outputHeight, windowHeight)};
}

// The framebuffer-acceleration hint is off: "0", "false" or "software".
bool FramebufferWanted() {
    const char* hint = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    return hint == NULL || SDL_strcmp(hint, "0") == 0 || SDL_strcasecmp(hint, "false") == 0 ||
           SDL_strcasecmp(hint, "software") == 0;
}

// MENGER_XSHM=0 leaves the X framebuffer to SDL's window surface.
bool OwnImageWanted() {
    const char* setting = SDL_getenv("MENGER_XSHM");
    return setting == NULL || SDL_strcmp(setting, "0") != 0;
}

// RGB888 is 0x00RRGGBB in a 32-bit word, the DIB's own layout: no conversion.
const Uint32 kDibFormat = SDL_PIXELFORMAT_RGB888;

// The window's framebuffer, or NULL when it has none; SDL makes a new one after a resize.
SDL_Surface* Framebuffer(HWND window) {
    return window->renderer == NULL ? SDL_GetWindowSurface(window->sdlWindow) : NULL;
}

// Writes into the framebuffer through the stretch, in the DIB's layout: in place when the
// framebuffer has it (the usual case), else through the staging pixels and a conversion.
bool StretchIntoFramebuffer(HWND window, SDL_Surface* surface, const SDL_Rect& to,
                            const SourcePixels& source, const SDL_Rect& from) {
    const bool direct = surface->format->format == kDibFormat;
    if (!direct) {
        window->staging.resize(size_t(surface->w) * surface->h);
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
        return false;
    }
    const TargetPixels target = {
        direct ? static_cast<uint32_t*>(surface->pixels) : window->staging.data(), surface->w,
        surface->h, direct ? surface->pitch / 4 : surface->w};
    const PixelRect written = StretchPixels(target, {to.x, to.y, to.w, to.h}, source,
                                            {from.x, from.y, from.w, from.h}, &window->columns);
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

// A bottom-up bitmap keeps its bottom row first: its top row is the last one in memory.
SourcePixels BitmapPixels(const HBITMAP__& bitmap) {
    const int rows = abs(bitmap.height);
    const uint32_t* pixels = bitmap.pixels.get();
    return bitmap.height < 0 ? SourcePixels{pixels, bitmap.width, rows, bitmap.width}
                             : SourcePixels{pixels + ptrdiff_t(rows - 1) * bitmap.width,
                                            bitmap.width, rows, -ptrdiff_t(bitmap.width)};
}

// The window's own images, NULL (and SDL's window surface from then on) when the display
// cannot take them at the window's present size.
bool WritableOwnImage(HWND window, TargetPixels* target) {
    *target = WritableShmPixels(window->shm, window->sdlWindow);
    if (target->top != NULL) {
        return true;
    }
    DestroyShmImage(window->shm);
    window->shm = NULL;
    return false;
}

bool EnsureTexture(HWND window, int width, int height) {
    if (window->texture != NULL && window->textureWidth == width &&
        window->textureHeight == height) {
        return true;
    }
    if (window->texture != NULL) {
        SDL_DestroyTexture(window->texture);
    }
    window->texture =
        SDL_CreateTexture(window->renderer, kDibFormat, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (window->texture == NULL) {
        return false;
    }
    window->textureWidth = width;
    window->textureHeight = height;
    return SDL_SetTextureScaleMode(window->texture, SDL_ScaleModeNearest) == 0;
}

bool PresentThroughTexture(HWND window, const HBITMAP__& bitmap, const SDL_Rect& destination,
                           const SDL_Rect& source) {
    const int rows = abs(bitmap.height);
    if (!EnsureTexture(window, bitmap.width, rows) ||
        SDL_UpdateTexture(window->texture, NULL, bitmap.pixels.get(), bitmap.width * 4) != 0) {
        return false;
    }
    SDL_Rect from = source;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    // A bottom-up bitmap keeps its bottom row first, so the texture holds the image upside down.
    if (bitmap.height > 0) {
        from.y = rows - source.y - source.h;
        flip = SDL_FLIP_VERTICAL;
    }
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_Rect to = destination;
    if (SDL_GetRendererOutputSize(window->renderer, &outputWidth, &outputHeight) == 0) {
        to = ToOutputPixels(window, destination, outputWidth, outputHeight);
    }
    if (SDL_RenderCopyEx(window->renderer, window->texture, &from, &to, 0.0, NULL, flip) != 0) {
        return false;
    }
    SDL_RenderPresent(window->renderer);
    return true;
}

}  // namespace

bool StartPresenting(HWND window) {
    if (FramebufferWanted()) {
        if (OwnImageWanted()) {
            window->shm = CreateShmImage(window->sdlWindow);
        }
        if (window->shm != NULL || SDL_GetWindowSurface(window->sdlWindow) != NULL) {
            return true;
        }
    }
    window->renderer = SDL_CreateRenderer(window->sdlWindow, -1, 0);
    return window->renderer != NULL;
}

void StopPresenting(HWND window) {
    DestroyShmImage(window->shm);
    window->shm = NULL;
    if (window->texture != NULL) {
        SDL_DestroyTexture(window->texture);
        window->texture = NULL;
    }
    if (window->renderer != NULL) {
        SDL_DestroyRenderer(window->renderer);
        window->renderer = NULL;
    }
}

void PaintWithBrush(HWND window, HBRUSH brush) {
    if (!IsBrush(brush)) {
        return;
    }
    TargetPixels target;
    if (window->shm != NULL && WritableOwnImage(window, &target)) {
        const uint32_t color =
            uint32_t(brush->color.r) << 16 | brush->color.g << 8 | brush->color.b;
        for (int32_t y = 0; y < target.height; ++y) {
            std::fill_n(target.top + y * target.stride, target.width, color);
        }
        ShowShmImage(window->shm, {0, 0, target.width, target.height});
        return;
    }
    if (window->renderer == NULL) {
        SDL_Surface* surface = Framebuffer(window);
        if (surface != NULL) {
            SDL_FillRect(
                surface, NULL,
                SDL_MapRGB(surface->format, brush->color.r, brush->color.g, brush->color.b));
            SDL_UpdateWindowSurface(window->sdlWindow);
        }
        return;
    }
    SDL_SetRenderDrawColor(window->renderer, brush->color.r, brush->color.g, brush->color.b, 255);
    SDL_RenderClear(window->renderer);
    SDL_RenderPresent(window->renderer);
}

bool PresentBitmap(HWND window, const HBITMAP__& bitmap, const SDL_Rect& destination,
                   const SDL_Rect& source) {
    if (window->renderer != NULL) {
        return PresentThroughTexture(window, bitmap, destination, source);
    }
    TargetPixels target;
    if (window->shm != NULL && WritableOwnImage(window, &target)) {
        const SDL_Rect to = ToOutputPixels(window, destination, target.width, target.height);
        const PixelRect written =
            StretchPixels(target, {to.x, to.y, to.w, to.h}, BitmapPixels(bitmap),
                          {source.x, source.y, source.w, source.h}, &window->columns);
        if (written.width <= 0 || written.height <= 0) {
            return true;
        }
        if (ShowShmImage(window->shm, {written.x, written.y, written.width, written.height})) {
            return true;
        }
        SDL_SetError("X shared-memory image: cannot be shown");
        return false;
    }
    SDL_Surface* surface = Framebuffer(window);
    if (surface == NULL) {
        return false;
    }
    const SDL_Rect to = ToOutputPixels(window, destination, surface->w, surface->h);
    return StretchIntoFramebuffer(window, surface, to, BitmapPixels(bitmap), source);
}
