// The window procedure of the host's window class: closing the window, destroying it or an Esc
// key-down post the quit request the frame loop waits for; screen-saver and monitor power-down
// commands are refused; the input method is told to show none of its own windows.
#pragma once

#include "win32/win32.h"

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
