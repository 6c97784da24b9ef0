// Showing pixels through the layer's own X images (shm_image.h): the bitmap stretched into the
// image whose turn it is, converted to the screen's pixel layout as each row is built, and the
// rectangle written handed to the server. One thread; nothing waits for the server unless it
// is still reading the image from two frames ago.
#include <algorithm>

#include "win32/sdl/presenter.h"
#include "win32/sdl/shm_image.h"

namespace {

struct OwnImage {
    ShmImage* images = NULL;
    std::vector<int32_t> columns;  // the stretch's column map, kept to be allocated once
};

OwnImage* Of(HWND window) {
    return static_cast<OwnImage*>(window->presenting);
}

bool Start(HWND window, std::string* reason) {
    ShmImage* images = CreateShmImage(window->sdlWindow, reason);
    if (images == NULL) {
        return false;
    }
    OwnImage* own = new OwnImage;
    own->images = images;
    window->presenting = own;
    return true;
}

void Stop(HWND window) {
    DestroyShmImage(Of(window)->images);
    delete Of(window);
    window->presenting = NULL;
}

// The image to write, remade at the window's size when that changed; SDL's error set when it
// cannot be had.
bool Writable(HWND window, TargetBytes* target) {
    std::string reason;
    if (WritableShmPixels(Of(window)->images, window->sdlWindow, target, &reason)) {
        return true;
    }
    SDL_SetError("the window's X image: %s", reason.c_str());
    return false;
}

void Fill(HWND window, SDL_Color color) {
    TargetBytes target;
    if (!Writable(window, &target)) {
        return;
    }
    const PixelLayout& layout = ShmImageLayout(Of(window)->images);
    const uint32_t pixel = ConvertPixel(layout, uint32_t(color.r) << 16 | color.g << 8 | color.b);
    for (int32_t y = 0; y < target.height; ++y) {
        uint8_t* row = target.top + y * target.stride;
        if (layout.bytesPerPixel == 2) {
            std::fill_n(reinterpret_cast<uint16_t*>(row), target.width, uint16_t(pixel));
        } else {
            std::fill_n(reinterpret_cast<uint32_t*>(row), target.width, pixel);
        }
    }
    ShowShmImage(Of(window)->images, {0, 0, target.width, target.height});
}

bool Present(HWND window, const HBITMAP__& bitmap, const SDL_Rect& destination,
             const SDL_Rect& source) {
    OwnImage* own = Of(window);
    TargetBytes target;
    if (!Writable(window, &target)) {
        return false;
    }
    const SDL_Rect to = ToOutputPixels(window, destination, target.width, target.height);
    const PixelLayout& layout = ShmImageLayout(own->images);
    const PixelRect toRect = {to.x, to.y, to.w, to.h};
    const PixelRect fromRect = {source.x, source.y, source.w, source.h};
    // The DIB's own layout takes the fastest row builder; others convert as they go.
    const PixelRect written =
        IsDibLayout(layout) ? StretchPixels({reinterpret_cast<uint32_t*>(target.top), target.width,
                                             target.height, target.stride / 4},
                                            toRect, BitmapPixels(bitmap), fromRect, &own->columns)
                            : StretchConverting(layout, target, toRect, BitmapPixels(bitmap),
                                                fromRect, &own->columns);
    if (written.width <= 0 || written.height <= 0) {
        return true;
    }
    if (ShowShmImage(own->images, {written.x, written.y, written.width, written.height})) {
        return true;
    }
    SDL_SetError("the window's X image cannot be shown");
    return false;
}

}  // namespace

const Presenter kOwnImagePresenter = {"the layer's own X images", Start, Stop, Fill, Present};
