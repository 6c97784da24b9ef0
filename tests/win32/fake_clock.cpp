#include "tests/win32/fake_clock.h"

namespace {

DWORD fakeTime = 0;
int reads = 0;

}  // namespace

void SetFakeTime(DWORD ms) { fakeTime = ms; }

DWORD FakeTime() { return fakeTime; }

int FakeTimeReads() { return reads; }

extern "C" DWORD WINAPI timeGetTime(void) {
    ++reads;
    return fakeTime;
}
