// The ways a window shows pixels, one file each behind this record of functions: the layer's
// own X images (present_own_image.cpp), SDL's window surface (present_surface.cpp) and SDL's
// renderer (present_renderer.cpp). present.cpp chooses one when the window is made and keeps
// why the ones before it were not taken. Each keeps its own state in the window's presenting.
#pragma once

#include <string>

#include "win32/sdl/layer.h"
#include "win32/sdl/stretch.h"

struct Presenter {
    const char* name;
    // Starts showing the window's pixels this way; false, with nothing left behind and the
    // reason in *reason, when it cannot.
    bool (*start)(HWND window, std::string* reason);
    void (*stop)(HWND window);
    // Fills the whole client area with the colour and shows it.
    void (*fill)(HWND window, SDL_Color color);
    // As PresentBitmap (layer.h); false with SDL's error set.
    bool (*present)(HWND window, const HBITMAP__& bitmap, const SDL_Rect& destination,
                    const SDL_Rect& source);
};

extern const Presenter kOwnImagePresenter;
extern const Presenter kSurfacePresenter;
extern const Presenter kRendererPresenter;

// RGB888 is 0x00RRGGBB in a 32-bit word, the DIB's own layout: no conversion.
const Uint32 kDibFormat = SDL_PIXELFORMAT_RGB888;

// The rectangle in the output's pixels: client coordinates count window points, and on a
// HiDPI screen the output has more pixels per point.
SDL_Rect ToOutputPixels(HWND window, const SDL_Rect& rect, int outputWidth, int outputHeight);
// The bitmap's pixels as the stretch reads them, top row first.
SourcePixels BitmapPixels(const HBITMAP__& bitmap);
