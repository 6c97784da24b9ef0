// The saver's window host: the fly-through, each frame the callback's, stretched onto the
// whole target (the virtual screen, a parent's client area followed as it changes size, or a
// window of its own), one frame per display refresh (60 per second where the system does not
// tell its rate), sleeping in between, until its window procedure posts the quit. Returns S_OK
// then; E_FAIL (the cause in the last error) when the window or its bitmap cannot be made.
#pragma once

#include "host/dib_window.h"
#include "saver/command_line.h"
#include "win32/win32.h"

struct SaverTarget {
    SaverMode mode;
    HWND parent;  // kChild's
};

HRESULT RunSaver(const SaverTarget& target, FrameCallback frameCallback);
