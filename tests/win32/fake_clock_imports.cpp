// Windows only. The code under test calls the clock through the import pointers that the
// system's header asks for (dllimport: __imp__timeGetTime@0 and so on). Defined here, they lead
// to the fake clock, so that WINMM itself never comes into a test program. The number after @
// is the size of the arguments in bytes; a wrong one leaves the pointer unresolved at link time.
#include "win32/win32.h"

#define FAKE_IMPORT(name, argumentBytes)                                                         \
    extern "C" const void* const fakeImport_##name __asm__("__imp__" #name "@" #argumentBytes) = \
        reinterpret_cast<const void*>(&name)

FAKE_IMPORT(timeGetTime, 0);
FAKE_IMPORT(timeBeginPeriod, 4);
FAKE_IMPORT(timeEndPeriod, 4);
