// The window host: shows a window whose client area covers a fraction of the screen and, until
// Esc or a quit message, has the callback render each frame into a top-down 32-bit DIB that it
// then stretches onto the client area. Returns S_OK after the loop, E_FAIL when the window
// class, the window or the DIB section cannot be created. Either way everything it made (the
// class, the window, the DIB, its DC, the timer period) is given back before it returns.
#pragma once

#include <stdint.h>

#include "win32/win32.h"

// Called once per pass with the DIB's pixels (0x00RRGGBB, top row first, no gaps) and its size.
typedef void (*FrameCallback)(uint32_t* pixels, int32_t width, int32_t height);

HRESULT RunDibWindow(const char* title, int32_t frameWidth, int32_t frameHeight,
                     float screenFraction, FrameCallback frameCallback);

// The frame's bitmap: a top-down 32-bit BI_RGB DIB section of that size, its pixels in *pixels;
// NULL (GetLastError tells why) when it cannot be made. The screen saver makes its own the same
// way.
HBITMAP CreateFrameDib(int32_t frameWidth, int32_t frameHeight, void** pixels);
