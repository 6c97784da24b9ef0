// GDI32 as the test scripts it: one DIB section (its pixels are the fake's), one memory DC.
#include <stdlib.h>

#include "tests/win32/fake_state.h"

extern "C" HGDIOBJ WINAPI GetStockObject(int index) {
    Log("GetStockObject(" + (index == BLACK_BRUSH ? "BLACK_BRUSH" : Number(index)) + ")");
    return index == BLACK_BRUSH ? FakeBlackBrush() : NULL;
}

extern "C" HBITMAP WINAPI CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits,
                                           HANDLE section, DWORD offset) {
    const BITMAPINFOHEADER& h = info->bmiHeader;
    const size_t line =
        Log("CreateDIBSection(" + Name(dc) + ", {biSize " + Number(h.biSize) + ", biWidth " +
            Number(h.biWidth) + ", biHeight " + Number(h.biHeight) + ", biPlanes " +
            Number(h.biPlanes) + ", biBitCount " + Number(h.biBitCount) + ", biCompression " +
            (h.biCompression == BI_RGB ? "BI_RGB" : Number(h.biCompression)) + ", biSizeImage " +
            Number(h.biSizeImage) + ", biXPelsPerMeter " + Number(h.biXPelsPerMeter) +
            ", biYPelsPerMeter " + Number(h.biYPelsPerMeter) + ", biClrUsed " +
            Number(h.biClrUsed) + ", biClrImportant " + Number(h.biClrImportant) + "}, " +
            (usage == DIB_RGB_COLORS ? "DIB_RGB_COLORS" : Number(usage)) + ", " +
            (bits != NULL ? "&bits" : "NULL") + ", " + Name(section) + ", " + Number(offset) + ")");
    if (ScriptedToFail("CreateDIBSection")) {
        *bits = NULL;
        Fake().calls[line] += " -> NULL";
        return NULL;
    }
    Fake().pixels.assign(static_cast<size_t>(h.biWidth) * labs(h.biHeight), 0);
    *bits = Fake().pixels.data();
    NameFakePointer(*bits, "pixels");
    return FakeBitmap();
}

extern "C" HDC WINAPI CreateCompatibleDC(HDC dc) {
    Log("CreateCompatibleDC(" + Name(dc) + ")");
    return FakeMemoryDc();
}

extern "C" int WINAPI SaveDC(HDC dc) {
    Log("SaveDC(" + Name(dc) + ")");
    return 1;
}

extern "C" HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object) {
    Log("SelectObject(" + Name(dc) + ", " + Name(object) + ")");
    return NULL;
}

extern "C" BOOL WINAPI StretchBlt(HDC destination, int xDest, int yDest, int widthDest,
                                  int heightDest, HDC source, int xSource, int ySource,
                                  int widthSource, int heightSource, DWORD rop) {
    Log("StretchBlt(" + Name(destination) + ", " + Number(xDest) + ", " + Number(yDest) + ", " +
        Number(widthDest) + ", " + Number(heightDest) + ", " + Name(source) + ", " +
        Number(xSource) + ", " + Number(ySource) + ", " + Number(widthSource) + ", " +
        Number(heightSource) + ", " + (rop == SRCCOPY ? "SRCCOPY" : Hex(rop)) + ")");
    return TRUE;
}

extern "C" BOOL WINAPI DeleteObject(HGDIOBJ object) {
    Log("DeleteObject(" + Name(object) + ")");
    return TRUE;
}
