// A scripted stand-in for the millisecond clock: timeGetTime returns whatever the test last
// set, and the reads are counted.
#pragma once

#include "win32/win32.h"

void SetFakeTime(DWORD ms);
DWORD FakeTime();
int FakeTimeReads();
