// preview-parent WIDTH HEIGHT STOP-FILE: a window whose client area is WIDTH x HEIGHT, as the
// display settings make one for a screen saver's preview. Prints its handle in decimal, then
// handles messages until STOP-FILE exists, when it destroys the window (and with it any child
// of another process in it) and exits 0. When a child window appears, and again when its size
// changes, it prints "child WIDTH HEIGHT" with the child's client size.
#include <stdio.h>
#include <stdlib.h>

#include "win32/win32.h"

namespace {

const char kTitle[] = "Preview parent";

LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv) {
    const int width = argc == 4 ? atoi(argv[1]) : 0;
    const int height = argc == 4 ? atoi(argv[2]) : 0;
    if (width <= 0 || height <= 0) {
        fprintf(stderr, "usage: preview-parent WIDTH HEIGHT STOP-FILE\n");
        return 2;
    }
    const HMODULE module = GetModuleHandleA(NULL);
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = ParentProc;
    windowClass.hInstance = module;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = kTitle;
    const DWORD style = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    RECT outer = {0, 0, width, height};
    AdjustWindowRectEx(&outer, style, FALSE, 0);
    const HWND window = RegisterClassExA(&windowClass) != 0
                            ? CreateWindowExA(0, kTitle, kTitle, style | WS_VISIBLE, 100, 100,
                                              outer.right - outer.left, outer.bottom - outer.top,
                                              NULL, NULL, module, NULL)
                            : NULL;
    if (window == NULL) {
        fprintf(stderr, "preview-parent: cannot create the window (error %lu)\n",
                static_cast<unsigned long>(GetLastError()));
        return 1;
    }
    printf("%lu\n", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(window)));
    fflush(stdout);
    RECT seen = {0, 0, 0, 0};
    while (GetFileAttributesA(argv[3]) == INVALID_FILE_ATTRIBUTES) {
        const HWND child = GetWindow(window, GW_CHILD);
        RECT client = {0, 0, 0, 0};
        if (child != NULL && GetClientRect(child, &client) &&
            (client.right != seen.right || client.bottom != seen.bottom)) {
            seen = client;
            printf("child %ld %ld\n", static_cast<long>(client.right),
                   static_cast<long>(client.bottom));
            fflush(stdout);
        }
        MSG message;
        while (PeekMessageA(&message, NULL, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        MsgWaitForMultipleObjects(0, NULL, FALSE, 100, QS_ALLINPUT);
    }
    DestroyWindow(window);
    return 0;
}
