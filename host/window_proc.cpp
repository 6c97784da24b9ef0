#include "host/window_proc.h"

namespace {

// Clears ISC_SHOWUICOMPOSITIONWINDOW, ISC_SHOWUIGUIDELINE and ISC_SHOWUIALLCANDIDATEWINDOW:
// the two top bits and the four low bits of the low 32.
const LPARAM kImeContextKeep = 0x3FFFFFF0;

// The low four bits of a system command are the system's own.
bool IsPowerSaving(WPARAM command) {
    const WPARAM kind = command & 0xFFF0;
    return kind == SC_SCREENSAVE || kind == SC_MONITORPOWER;
}

}  // namespace

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_DESTROY:
        case WM_CLOSE:
            // The window stays: the loop ends and the host destroys it.
            PostQuitMessage(0);
            return 0;
        case WM_KEYDOWN:
            if (wParam == VK_ESCAPE) {
                PostQuitMessage(0);
            }
            break;
        case WM_SYSCOMMAND:
            if (IsPowerSaving(wParam)) {
                return 0;
            }
            break;
        case WM_IME_SETCONTEXT:
            lParam &= kImeContextKeep;
            break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
