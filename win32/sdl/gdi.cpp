// GDI objects: the stock black brush, DIB sections whose memory the layer owns, memory DCs and
// the windows' DCs. Only what a DIB needs to reach a window: bitmaps selected into memory DCs
// and stretched, copied as they are, onto windows.
#include <stdlib.h>

#include <new>
#include <unordered_map>

#include "win32/sdl/layer.h"

namespace {

enum class Kind { kBitmap, kMemoryDc };

// Every bitmap and memory DC alive, so that a stale or foreign handle is refused, not used.
std::unordered_map<const void*, Kind>& Objects() {
    static std::unordered_map<const void*, Kind> objects;
    return objects;
}

bool Is(const void* object, Kind kind) {
    const auto found = Objects().find(object);
    return found != Objects().end() && found->second == kind;
}

// A DIB section larger than this (1 GiB) is refused as if memory had run out.
const uint64_t kMaxPixels = uint64_t(1) << 28;

HBRUSH__ blackBrush = {{0, 0, 0, 255}};
// What a new memory DC holds until a bitmap is selected into it: one pixel.
HBITMAP__ stockBitmap = {1, -1, std::unique_ptr<uint32_t[]>(new uint32_t[1]()), NULL};

bool IsValidHeader(const BITMAPINFOHEADER& header) {
    return header.biSize >= sizeof(BITMAPINFOHEADER) && header.biWidth > 0 &&
           header.biHeight != 0 && header.biHeight != INT32_MIN && header.biPlanes == 1 &&
           header.biBitCount == 32 && header.biCompression == BI_RGB;
}

bool IsDc(HDC dc) {
    return Is(dc, Kind::kMemoryDc) || WindowFromDc(dc) != NULL;
}

HDC NewMemoryDc() {
    const HDC dc = new HDC__{NULL, NULL, {}};
    Objects()[dc] = Kind::kMemoryDc;
    return dc;
}

}  // namespace

bool IsBrush(HGDIOBJ object) {
    return object == &blackBrush;
}

extern "C" HGDIOBJ WINAPI GetStockObject(int index) {
    if (index != BLACK_BRUSH) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return NULL;
    }
    return &blackBrush;
}

extern "C" HBITMAP WINAPI CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits,
                                           HANDLE section, DWORD) {
    if (bits != NULL) {
        *bits = NULL;
    }
    if (section != NULL) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return NULL;
    }
    if (info == NULL || usage != DIB_RGB_COLORS || !IsValidHeader(info->bmiHeader)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return NULL;
    }
    const BITMAPINFOHEADER& header = info->bmiHeader;
    const uint64_t count = uint64_t(header.biWidth) * uint64_t(labs(header.biHeight));
    uint32_t* pixels = count <= kMaxPixels ? new (std::nothrow) uint32_t[count]() : NULL;
    if (pixels == NULL) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return NULL;
    }
    const HBITMAP bitmap =
        new HBITMAP__{header.biWidth, header.biHeight, std::unique_ptr<uint32_t[]>(pixels), NULL};
    Objects()[bitmap] = Kind::kBitmap;
    if (bits != NULL) {
        *bits = pixels;
    }
    return bitmap;
}

extern "C" HDC WINAPI CreateCompatibleDC(HDC) {
    return NewMemoryDc();
}

// The state saved is the selection: the bitmap a memory DC holds.
extern "C" int WINAPI SaveDC(HDC dc) {
    if (!IsDc(dc)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    dc->savedStates.push_back(dc->bitmap);
    return static_cast<int>(dc->savedStates.size());
}

// savedState counts from 1 (the first SaveDC) or, when negative, back from the last one. The
// states saved after it are dropped. A bitmap deleted since is not selected again: the DC then
// holds its initial one-pixel bitmap.
extern "C" BOOL WINAPI RestoreDC(HDC dc, int savedState) {
    if (!IsDc(dc)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const int count = static_cast<int>(dc->savedStates.size());
    const int index = savedState < 0 ? count + savedState : savedState - 1;
    if (savedState == 0 || index < 0 || index >= count) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const HBITMAP saved = dc->savedStates[index];
    dc->savedStates.resize(index);
    if (Is(dc, Kind::kMemoryDc)) {
        SelectObject(dc, Is(saved, Kind::kBitmap) ? saved : &stockBitmap);
    }
    return TRUE;
}

// Memory DCs only; a window's DC goes back with ReleaseDC. Its bitmap is free again.
extern "C" BOOL WINAPI DeleteDC(HDC dc) {
    if (!Is(dc, Kind::kMemoryDc)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (dc->bitmap != NULL) {
        dc->bitmap->selectedInto = NULL;
    }
    Objects().erase(dc);
    delete dc;
    return TRUE;
}

// Bitmaps only, into memory DCs only; a bitmap can be selected into one DC at a time.
extern "C" HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object) {
    const HBITMAP bitmap = static_cast<HBITMAP>(object);
    const bool isBitmap = Is(bitmap, Kind::kBitmap) || bitmap == &stockBitmap;
    if (!Is(dc, Kind::kMemoryDc) || !isBitmap) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return NULL;
    }
    if (bitmap != &stockBitmap && bitmap->selectedInto != NULL && bitmap->selectedInto != dc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return NULL;
    }
    const HBITMAP previous = dc->bitmap != NULL ? dc->bitmap : &stockBitmap;
    if (dc->bitmap != NULL) {
        dc->bitmap->selectedInto = NULL;
    }
    dc->bitmap = bitmap == &stockBitmap ? NULL : bitmap;
    if (dc->bitmap != NULL) {
        dc->bitmap->selectedInto = dc;
    }
    return previous;
}

// A bitmap still selected into a DC is in use and is not deleted; stock objects never are.
extern "C" BOOL WINAPI DeleteObject(HGDIOBJ object) {
    if (object == &blackBrush || object == &stockBitmap) {
        return TRUE;
    }
    const HBITMAP bitmap = static_cast<HBITMAP>(object);
    if (!Is(bitmap, Kind::kBitmap) || bitmap->selectedInto != NULL) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Objects().erase(bitmap);
    delete bitmap;
    return TRUE;
}

extern "C" HDC WINAPI GetDC(HWND window) {
    if (!IsWindow(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return NULL;
    }
    return &window->dc;
}

extern "C" int WINAPI ReleaseDC(HWND window, HDC dc) {
    return IsWindow(window) && dc == &window->dc ? 1 : 0;
}

// From a memory DC's bitmap onto a window, copied (SRCCOPY) with positive extents.
extern "C" BOOL WINAPI StretchBlt(HDC destination, int xDest, int yDest, int widthDest,
                                  int heightDest, HDC source, int xSource, int ySource,
                                  int widthSource, int heightSource, DWORD rop) {
    const HWND window = WindowFromDc(destination);
    if (rop != SRCCOPY || widthDest < 0 || heightDest < 0 || widthSource < 0 || heightSource < 0) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return FALSE;
    }
    if (window == NULL || !Is(source, Kind::kMemoryDc) || source->bitmap == NULL) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!PresentBitmap(window, *source->bitmap, {xDest, yDest, widthDest, heightDest},
                       {xSource, ySource, widthSource, heightSource})) {
        SetWindowSystemError();
        return FALSE;
    }
    return TRUE;
}
