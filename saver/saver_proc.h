// The saver window's procedure: closing or destroying the window (a preview's parent going
// away takes its child with it) posts the quit that ends the saver. In full screen, a key, a
// mouse button, the mouse moved more than a few pixels from where it was first seen, or the
// loss of activation post it too.
#pragma once

#include "win32/win32.h"

// Whether input ends the saver (full screen); starts the mouse's watch afresh.
void WatchSaverInput(bool endOnInput);

LRESULT CALLBACK SaverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
