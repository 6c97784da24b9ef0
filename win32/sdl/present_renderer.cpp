// Showing pixels through SDL's renderer: a streaming texture the size of the bitmap, stretched
// nearest neighbour by the renderer. Where the video driver gives a window no framebuffer
// (SDL2 on native Wayland, some KMSDRM setups), or acceleration is asked for.
#include <stdlib.h>

#include "win32/sdl/presenter.h"

namespace {

struct Rendering {
    SDL_Renderer* renderer = NULL;
    SDL_Texture* texture = NULL;  // the size of the last bitmap presented
    int textureWidth = 0;
    int textureHeight = 0;
};

Rendering* Of(HWND window) {
    return static_cast<Rendering*>(window->presenting);
}

bool Start(HWND window, std::string* reason) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window->sdlWindow, -1, 0);
    if (renderer == NULL) {
        *reason = SDL_GetError();
        return false;
    }
    Rendering* rendering = new Rendering;
    rendering->renderer = renderer;
    window->presenting = rendering;
    return true;
}

void Stop(HWND window) {
    Rendering* rendering = Of(window);
    if (rendering->texture != NULL) {
        SDL_DestroyTexture(rendering->texture);
    }
    SDL_DestroyRenderer(rendering->renderer);
    delete rendering;
    window->presenting = NULL;
}

void Fill(HWND window, SDL_Color color) {
    SDL_Renderer* renderer = Of(window)->renderer;
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
}

bool EnsureTexture(Rendering* rendering, int width, int height) {
    if (rendering->texture != NULL && rendering->textureWidth == width &&
        rendering->textureHeight == height) {
        return true;
    }
    if (rendering->texture != NULL) {
        SDL_DestroyTexture(rendering->texture);
    }
    rendering->texture = SDL_CreateTexture(rendering->renderer, kDibFormat,
                                           SDL_TEXTUREACCESS_STREAMING, width, height);
    if (rendering->texture == NULL) {
        return false;
    }
    rendering->textureWidth = width;
    rendering->textureHeight = height;
    return SDL_SetTextureScaleMode(rendering->texture, SDL_ScaleModeNearest) == 0;
}

bool Present(HWND window, const HBITMAP__& bitmap, const SDL_Rect& destination,
             const SDL_Rect& source) {
    Rendering* rendering = Of(window);
    const int rows = abs(bitmap.height);
    if (!EnsureTexture(rendering, bitmap.width, rows) ||
        SDL_UpdateTexture(rendering->texture, NULL, bitmap.pixels.get(), bitmap.width * 4) != 0) {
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
    if (SDL_GetRendererOutputSize(rendering->renderer, &outputWidth, &outputHeight) == 0) {
        to = ToOutputPixels(window, destination, outputWidth, outputHeight);
    }
    if (SDL_RenderCopyEx(rendering->renderer, rendering->texture, &from, &to, 0.0, NULL, flip) !=
        0) {
        return false;
    }
    SDL_RenderPresent(rendering->renderer);
    return true;
}

}  // namespace

const Presenter kRendererPresenter = {"SDL's renderer", Start, Stop, Fill, Present};

SDL_Renderer* PresentingRenderer(HWND window) {
    return window->presenter == &kRendererPresenter ? Of(window)->renderer : NULL;
}
