#include "tests/win32/fake_clock.h"

#include "tests/win32/fake_state.h"

namespace {

DWORD fakeTime = 0;
int reads = 0;

}  // namespace

void SetFakeTime(DWORD ms) {
    fakeTime = ms;
}

DWORD FakeTime() {
    return fakeTime;
}

int FakeTimeReads() {
    return reads;
}

// Counted, not logged: the meter reads it on every frame.
extern "C" DWORD WINAPI timeGetTime(void) {
    ++reads;
    return fakeTime;
}

extern "C" MMRESULT WINAPI timeBeginPeriod(UINT period) {
    Log("timeBeginPeriod(" + Number(period) + ")");
    return TIMERR_NOERROR;
}

extern "C" MMRESULT WINAPI timeEndPeriod(UINT period) {
    Log("timeEndPeriod(" + Number(period) + ")");
    return TIMERR_NOERROR;
}
