#include "meter/frame_rate.h"

#include <stdio.h>

#include "win32/win32.h"

namespace {

const DWORD kReportIntervalMs = 1000;
// Widened to double this is 0.0010000000474974513, not 0.001: it decides the last digit of
// some lines ("111.66 fps" for 112 frames over 1003 ms, where 0.001 would give "111.67").
const float kSecondsPerMs = 0.001f;

bool started = false;
DWORD framesSinceReport = 0;
DWORD lastReportMs = 0;
char fpsText[256];

}  // namespace

void TickFrameRate() {
    if (!started) {
        started = true;
        lastReportMs = timeGetTime();
    }
    const DWORD now = timeGetTime();
    ++framesSinceReport;
    // Unsigned difference: still the true interval across the clock's wrap at 2^32 ms.
    const DWORD elapsed = now - lastReportMs;
    if (elapsed < kReportIntervalMs) {
        return;
    }
    const double frames = static_cast<double>(framesSinceReport);
    const double seconds = static_cast<double>(elapsed) * static_cast<double>(kSecondsPerMs);
    const double fps = frames / seconds;
    lastReportMs = now;
    framesSinceReport = 0;
    snprintf(fpsText, sizeof fpsText, "%.02f fps", fps);
    printf("%s\n", fpsText);
}
