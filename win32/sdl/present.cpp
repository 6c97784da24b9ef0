// Showing pixels in a window: through a streaming texture the size of the bitmap, stretched
// with nearest-neighbour sampling, and presented at once (no waiting for the display).
#include <stdlib.h>

#include "win32/sdl/layer.h"

namespace {

// Client coordinates count window points; on a HiDPI screen the renderer's output has more
// pixels per point, and drawing in output pixels keeps the stretched frame crisp.
SDL_Rect ToOutputPixels(HWND window, const SDL_Rect& rect) {
    int windowWidth = 0;
    int windowHeight = 0;
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetWindowSize(window->sdlWindow, &windowWidth, &windowHeight);
    if (SDL_GetRendererOutputSize(window->renderer, &outputWidth, &outputHeight) != 0 ||
        windowWidth <= 0 || windowHeight <= 0 ||
        (outputWidth == windowWidth && outputHeight == windowHeight)) {
        return rect;
    }
    const auto scale = [](int value, int to, int from) {
        return static_cast<int>(int64_t(value) * to / from);
    };
    return {scale(rect.x, outputWidth, windowWidth), scale(rect.y, outputHeight, windowHeight),
            scale(rect.w, outputWidth, windowWidth), scale(rect.h, outputHeight, windowHeight)};
}

bool EnsureTexture(HWND window, int width, int height) {
    if (window->texture != NULL && window->textureWidth == width &&
        window->textureHeight == height) {
        return true;
    }
    if (window->texture != NULL) {
        SDL_DestroyTexture(window->texture);
    }
    // RGB888 is 0x00RRGGBB in a 32-bit word, the DIB's own layout: no conversion.
    window->texture = SDL_CreateTexture(window->renderer, SDL_PIXELFORMAT_RGB888,
                                        SDL_TEXTUREACCESS_STREAMING, width, height);
    if (window->texture == NULL) {
        return false;
    }
    window->textureWidth = width;
    window->textureHeight = height;
    return SDL_SetTextureScaleMode(window->texture, SDL_ScaleModeNearest) == 0;
}

}  // namespace

void PaintWithBrush(HWND window, HBRUSH brush) {
    if (!IsBrush(brush)) {
        return;
    }
    SDL_SetRenderDrawColor(window->renderer, brush->color.r, brush->color.g, brush->color.b, 255);
    SDL_RenderClear(window->renderer);
    SDL_RenderPresent(window->renderer);
}

bool PresentBitmap(HWND window, const HBITMAP__& bitmap, const SDL_Rect& destination,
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
    const SDL_Rect to = ToOutputPixels(window, destination);
    if (SDL_RenderCopyEx(window->renderer, window->texture, &from, &to, 0.0, NULL, flip) != 0) {
        return false;
    }
    SDL_RenderPresent(window->renderer);
    return true;
}
