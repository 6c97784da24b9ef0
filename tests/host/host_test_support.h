// What the host's tests share: a fresh fake for each test, a frame callback that logs its
// calls, and the log lines of the host's setup and of one loop pass.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "tests/win32/fake_win32.h"

typedef std::vector<std::string> Calls;

// Starts every test as a fresh process would, with WindowProc known by name in the log.
void StartFakeProcess();

// The frame callback: logs "frame(pixels, W, H)", naming the DIB's memory "pixels".
void LogFrame(uint32_t* pixels, int32_t width, int32_t height);

struct Geometry {
    int screenWidth;
    int screenHeight;
    float fraction;
    int clientWidth;
    int clientHeight;
    int windowX;
    int windowY;
};

// The setup calls for a 240 x 180 frame, up to and including timeBeginPeriod, for a title.
Calls SetupCalls(const Geometry& geometry, const char* title);
// The calls of one pass after draining: the Esc sample, the frame and its presentation.
Calls PassTail(const Geometry& geometry);
// From timeEndPeriod on, for the title "Create DIB".
Calls Shutdown();
// The window destroyed, the quit its procedure posts taken back, the class unregistered.
Calls RemoveWindowAndClass(const char* title);

Calls Join(const std::vector<Calls>& parts);
