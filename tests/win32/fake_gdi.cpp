// GDI32 as the test scripts it: one DIB section (its pixels are the fake's), one memory DC.
// A bitmap selected into the memory DC cannot be deleted, as with the system.
#include <stdlib.h>

#include "tests/win32/fake_state.h"

// Only BLACK_BRUSH is known and yields the fake's black brush handle; every other index is logged
// as its number and gets NULL.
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
    // A scripted failure clears the caller's pointer and returns NULL without touching the pixels
    // or bitmapAlive, so a failed creation leaves nothing to delete.
    if (ScriptedToFail("CreateDIBSection")) {
        *bits = NULL;
        Fake().calls[line] += " -> NULL";
        return NULL;
    }
    // One zeroed uint32_t per pixel, whatever biBitCount says. labs lets a negative (top-down)
    // height count too, so 640 by -480 gives 307200 pixels. Each call replaces the previous
    // buffer.
    Fake().pixels.assign(static_cast<size_t>(h.biWidth) * labs(h.biHeight), 0);
    *bits = Fake().pixels.data();
    // Naming the buffer "pixels" makes later logged calls that pass this pointer show the name
    // instead of an address.
    NameFakePointer(*bits, "pixels");
    Fake().bitmapAlive = true;
    return FakeBitmap();
}

extern "C" HDC WINAPI CreateCompatibleDC(HDC dc) {
    const size_t line = Log("CreateCompatibleDC(" + Name(dc) + ")");
    if (ScriptedToFail("CreateCompatibleDC")) {
        Fake().calls[line] += " -> NULL";
        return NULL;
    }
    Fake().memoryDcAlive = true;
    // A new DC starts with its stock bitmap selected and no saved states, whatever the previous DC
    // left behind.
    Fake().bitmapSelected = false;
    Fake().savedSelections.clear();
    return FakeMemoryDc();
}

extern "C" int WINAPI SaveDC(HDC dc) {
    Log("SaveDC(" + Name(dc) + ")");
    // Only the live memory DC can be saved; 0 is the failure result.
    if (dc != FakeMemoryDc() || !Fake().memoryDcAlive) {
        return 0;
    }
    // Each saved state remembers only whether the DIB section was selected. The returned depth is
    // 1-based, so the first SaveDC returns 1.
    Fake().savedSelections.push_back(Fake().bitmapSelected);
    return static_cast<int>(Fake().savedSelections.size());
}

extern "C" BOOL WINAPI RestoreDC(HDC dc, int savedState) {
    const size_t line = Log("RestoreDC(" + Name(dc) + ", " + Number(savedState) + ")");
    std::vector<bool>& saved = Fake().savedSelections;
    const int count = static_cast<int>(saved.size());
    // A positive state counts from the oldest save and a negative one back from the newest: with
    // three saves, 2 gives index 1 and -1 gives index 2.
    const int index = savedState < 0 ? count + savedState : savedState - 1;
    if (dc != FakeMemoryDc() || !Fake().memoryDcAlive || savedState == 0 || index < 0 ||
        index >= count) {
        Fake().calls[line] += " -> FALSE";
        return FALSE;
    }
    // Restoring brings back that selection and drops the state and every later one, so with three
    // saves RestoreDC(dc, 2) leaves one.
    Fake().bitmapSelected = saved[index];
    saved.resize(index);
    return TRUE;
}

// Only the DIB section and the DC's own stock bitmap go into the memory DC.
extern "C" HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object) {
    Log("SelectObject(" + Name(dc) + ", " + Name(object) + ")");
    FakeState& fake = Fake();
    // The DIB section counts only while alive; any other object except the stock bitmap is refused
    // with NULL.
    const bool bitmap = object == FakeBitmap() && fake.bitmapAlive;
    if (dc != FakeMemoryDc() || !fake.memoryDcAlive || (!bitmap && object != FakeStockBitmap())) {
        return NULL;
    }
    // The previous selection is read before the flag changes. Selecting the stock bitmap back
    // therefore returns the DIB section and clears bitmapSelected, which is what lets DeleteObject
    // free it.
    const HGDIOBJ previous = fake.bitmapSelected ? FakeBitmap() : FakeStockBitmap();
    fake.bitmapSelected = bitmap;
    return previous;
}

// Deleting the DC gives its bitmap free, as with the system.
extern "C" BOOL WINAPI DeleteDC(HDC dc) {
    const size_t line = Log("DeleteDC(" + Name(dc) + ")");
    if (dc != FakeMemoryDc() || !Fake().memoryDcAlive) {
        Fake().calls[line] += " -> FALSE";
        return FALSE;
    }
    Fake().memoryDcAlive = false;
    // Clearing the selection along with the DC is what lets a following DeleteObject of the bitmap
    // succeed.
    Fake().bitmapSelected = false;
    return TRUE;
}

extern "C" BOOL WINAPI StretchBlt(HDC destination, int xDest, int yDest, int widthDest,
                                  int heightDest, HDC source, int xSource, int ySource,
                                  int widthSource, int heightSource, DWORD rop) {
    Log("StretchBlt(" + Name(destination) + ", " + Number(xDest) + ", " + Number(yDest) + ", " +
        Number(widthDest) + ", " + Number(heightDest) + ", " + Name(source) + ", " +
        Number(xSource) + ", " + Number(ySource) + ", " + Number(widthSource) + ", " +
        Number(heightSource) + ", " + (rop == SRCCOPY ? "SRCCOPY" : Hex(rop)) + ")");
    if (ScriptedToFail("StretchBlt")) {
        // back() is this call's own line, since nothing is logged between Log and here. Without a
        // scripted failure every blit succeeds and leaves the pixels as they are.
        Fake().calls.back() += " -> FALSE";
        return FALSE;
    }
    return TRUE;
}

extern "C" BOOL WINAPI DeleteObject(HGDIOBJ object) {
    const size_t line = Log("DeleteObject(" + Name(object) + ")");
    FakeState& fake = Fake();
    // The bitmap is freed only while it is alive and not selected; deleting it twice, or while it
    // is selected, falls through to FALSE.
    if (object == FakeBitmap() && fake.bitmapAlive && !fake.bitmapSelected) {
        fake.bitmapAlive = false;
        return TRUE;
    }
    if (object == FakeBlackBrush() || object == FakeStockBitmap()) {
        return TRUE;  // stock objects stay
    }
    fake.calls[line] += " -> FALSE";
    return FALSE;
}
