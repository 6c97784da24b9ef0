/*
 * Window procedure for the saver's windows: closing or destroying posts the quit, and once
 * WatchSaverInput has turned ending on, so do keys, mouse buttons, losing activation and mouse
 * travel beyond the slack. The flag and the mouse anchor are shared file state, so WatchSaverInput
 * must run before the window receives messages.
 */
#include "saver/saver_proc.h"

#include <stdint.h>
#include <stdlib.h>

namespace {

// A mouse that only trembles, or one message of where it rests, does not end the saver.
const int kMouseSlack = 4;

bool endOnInput = false;
// The first WM_MOUSEMOVE's point becomes the anchor that later moves are measured from.
bool pointSeen = false;
int firstX = 0;
int firstY = 0;

// The signed client coordinates packed in a mouse message's lParam.
int LowWord(LPARAM lParam) {
    // The cast to short keeps the sign: 0xFFFF gives -1.
    return static_cast<short>(static_cast<uint16_t>(lParam & 0xFFFF));
}

int HighWord(LPARAM lParam) {
    return static_cast<short>(static_cast<uint16_t>((lParam >> 16) & 0xFFFF));
}

bool MovedAway(LPARAM lParam) {
    const int x = LowWord(lParam);
    const int y = HighWord(lParam);
    if (!pointSeen) {
        pointSeen = true;
        firstX = x;
        firstY = y;
        return false;
    }
    // With the anchor at (100,100), (104,96) keeps running and (105,100) ends.
    return abs(x - firstX) > kMouseSlack || abs(y - firstY) > kMouseSlack;
}

}  // namespace

void WatchSaverInput(bool ends) {
    endOnInput = ends;
    pointSeen = false;
}

LRESULT CALLBACK SaverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_DESTROY:
        case WM_CLOSE:
            PostQuitMessage(0);
            return 0;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            if (endOnInput) {
                PostQuitMessage(0);
                return 0;
            }
            break;
        case WM_MOUSEMOVE:
            if (endOnInput && MovedAway(lParam)) {
                PostQuitMessage(0);
            }
            break;
        case WM_ACTIVATEAPP:
            if (endOnInput && !wParam) {
                PostQuitMessage(0);
            }
            break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
