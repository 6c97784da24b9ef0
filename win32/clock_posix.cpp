// timeGetTime and the timer period over the monotonic clock. The monotonic clock already
// ticks far finer than a millisecond, so the period calls have nothing to change.
#include <time.h>

#include "win32/win32.h"

extern "C" DWORD WINAPI timeGetTime(void) {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Unsigned arithmetic throughout: the count wraps modulo 2^32 like the system's.
    const uint64_t ms =
        static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<DWORD>(ms);
}

extern "C" MMRESULT WINAPI timeBeginPeriod(UINT) {
    return TIMERR_NOERROR;
}

extern "C" MMRESULT WINAPI timeEndPeriod(UINT) {
    return TIMERR_NOERROR;
}
