// The Win32 names the program uses, and nothing else. On Windows this is the system's own
// headers; elsewhere the names are declared here, with C linkage and the system's types, and
// implemented by the layer in this folder (or by a test double).
#pragma once

#ifdef _WIN32

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <mmsystem.h>

#else

#include <stdint.h>

typedef uint32_t DWORD;
typedef uint32_t UINT;
typedef int32_t LONG;
typedef int BOOL;
typedef uint32_t MMRESULT;

#define TIMERR_NOERROR 0u
#define WINAPI

#ifdef __cplusplus
extern "C" {
#endif

// Milliseconds since some fixed start, wrapping modulo 2^32.
DWORD WINAPI timeGetTime(void);
MMRESULT WINAPI timeBeginPeriod(UINT period);
MMRESULT WINAPI timeEndPeriod(UINT period);

#ifdef __cplusplus
}
#endif

#endif
