// Choosing how a window shows pixels, once, when it is made (presenter.h), and what the ways
// share. Where the video driver gives the window a framebuffer, the bitmap is stretched into it
// on the CPU and the rectangle written is handed to the display: one thread, and the bytes
// cross memory once or twice. On X11 that framebuffer is the layer's own images, two in turn,
// so the X server copies one frame while the next is rendered. Elsewhere SDL's window surface,
// and where there is none (SDL2 on native Wayland, some KMSDRM setups) or acceleration is asked
// for, SDL's renderer. Nothing waits for the display's refresh.
#include <SDL_syswm.h>
#include <stdlib.h>

#include "win32/sdl/presenter.h"
#include "win32/sdl/shm_image.h"

namespace {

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

bool OnX11(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}

}  // namespace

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

// A bottom-up bitmap keeps its bottom row first: its top row is the last one in memory.
SourcePixels BitmapPixels(const HBITMAP__& bitmap) {
    const int rows = abs(bitmap.height);
    const uint32_t* pixels = bitmap.pixels.get();
    return bitmap.height < 0 ? SourcePixels{pixels, bitmap.width, rows, bitmap.width}
                             : SourcePixels{pixels + ptrdiff_t(rows - 1) * bitmap.width,
                                            bitmap.width, rows, -ptrdiff_t(bitmap.width)};
}

// On X11 SDL's window surface is taken only when asked for: its segments are named to the
// server by System V id, which we cannot check reaches our memory (shm_image_x11.cpp). So a
// screen the layer's own images cannot take ends the program with their reason. (A build
// without X11's libraries has no images of its own and takes SDL's surface as elsewhere.)
bool StartPresenting(HWND window) {
    const bool x11 = kShmImagesBuilt && OnX11(window->sdlWindow);
    if (x11) {
        EndOnLostDisplay(window->sdlWindow);
    }
    std::vector<const Presenter*> ways;
    if (FramebufferWanted()) {
        if (OwnImageWanted()) {
            ways.push_back(&kOwnImagePresenter);
        }
        if (!x11 || !OwnImageWanted()) {
            ways.push_back(&kSurfacePresenter);
        }
    }
    if (!x11 || !FramebufferWanted()) {
        ways.push_back(&kRendererPresenter);
    }
    std::string notTaken;
    for (const Presenter* way : ways) {
        std::string reason;
        if (way->start(window, &reason)) {
            window->presenter = way;
            window->presenterNotes = notTaken;
            return true;
        }
        notTaken += (notTaken.empty() ? "" : "; ") + std::string(way->name) + ": " + reason;
        if (ways.size() == 1) {
            notTaken = reason;
        }
    }
    SDL_SetError("%s", notTaken.c_str());
    return false;
}

void StopPresenting(HWND window) {
    if (window->presenter != NULL) {
        window->presenter->stop(window);
        window->presenter = NULL;
    }
}

void PaintWithBrush(HWND window, HBRUSH brush) {
    if (IsBrush(brush) && window->presenter != NULL) {
        window->presenter->fill(window, brush->color);
    }
}

bool PresentBitmap(HWND window, const HBITMAP__& bitmap, const SDL_Rect& destination,
                   const SDL_Rect& source) {
    if (window->presenter->present(window, bitmap, destination, source)) {
        return true;
    }
    const std::string reason = SDL_GetError();
    if (window->presenterNotes.empty()) {
        SDL_SetError("%s (through %s)", reason.c_str(), window->presenter->name);
    } else {
        SDL_SetError("%s (through %s, as %s)", reason.c_str(), window->presenter->name,
                     window->presenterNotes.c_str());
    }
    return false;
}
