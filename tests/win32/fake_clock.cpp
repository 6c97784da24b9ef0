/*
 * Fakes the winmm timing calls. timeGetTime returns the time set by SetFakeTime and counts how
 * often it is read. timeBeginPeriod and timeEndPeriod log each call in the shared fake state and
 * keep a count of open periods. A script can make timeBeginPeriod fail, and an end with no open
 * begin is flagged as unbalanced.
 */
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
    const size_t line = Log("timeBeginPeriod(" + Number(period) + ")");
    if (ScriptedToFail("timeBeginPeriod")) {
        // A failed begin leaves the count unchanged, so a caller that ends it anyway is flagged as
        // unbalanced.
        Fake().calls[line] += " -> TIMERR_NOCANDO";
        return TIMERR_NOCANDO;
    }
    ++Fake().timerPeriods;
    return TIMERR_NOERROR;
}

// Each end must match an earlier begin.
extern "C" MMRESULT WINAPI timeEndPeriod(UINT period) {
    const size_t line = Log("timeEndPeriod(" + Number(period) + ")");
    if (Fake().timerPeriods == 0) {
        Fake().timerPeriodUnbalanced = true;
        Fake().calls[line] += " -> TIMERR_NOCANDO";
        return TIMERR_NOCANDO;
    }
    --Fake().timerPeriods;
    return TIMERR_NOERROR;
}
