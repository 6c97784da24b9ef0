// A recording stand-in for the whole Win32 layer. Every call is logged as one line of text with
// its arguments ("ShowWindow(window, SW_SHOW)"); handles are logged by name. The test scripts
// what the system would answer: the screen size, what each PeekMessageA finds, the key state,
// the clock (fake_clock.h) and failures of calls (FailFakeCall). Messages reach the registered
// window procedure the way the system sends and dispatches them. It keeps the system's books
// on what it hands out (classes, the window, the bitmap, DCs, the timer period) and refuses
// what the system refuses, such as deleting a bitmap still selected into a DC.
// ResetFakeWin32 starts over as a fresh process would.
#pragma once

#include <stddef.h>

#include <string>
#include <vector>

#include "tests/win32/fake_clock.h"
#include "win32/win32.h"

// One step of what the thread's queue holds, in the order PeekMessageA meets them: a posted
// message (returned, to the fake window), a sent one (the window procedure is called inside
// PeekMessageA, which goes on to the next step), or an empty queue (PeekMessageA returns 0).
// A quit posted by the window procedure comes out at the next empty queue, as WM_QUIT.
struct FakeStep {
    enum Kind { kPosted, kSent, kEmpty } kind;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

FakeStep Posted(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
FakeStep Sent(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
FakeStep QueueEmpty();

void ResetFakeWin32();
void SetFakeScreen(int width, int height);
// When the script runs out, PeekMessageA logs "script exhausted" and from then on returns
// WM_QUIT and an empty queue in turn, so that a host that loops too long still ends, with the
// fault in the log; after 10000 such calls it aborts the test.
void ScriptPeekMessages(const std::vector<FakeStep>& steps);
// Results of successive GetAsyncKeyState calls; 0 after the last.
void ScriptKeyStates(const std::vector<SHORT>& states);
// The named call fails, setting the error as the last error: "RegisterClassExA",
// "CreateWindowExA", "CreateDIBSection", "CreateCompatibleDC" and "GetDC" return 0 or NULL,
// "StretchBlt" FALSE, "timeBeginPeriod" TIMERR_NOCANDO.
void FailFakeCall(const std::string& call, DWORD error);
// What is still held: one line per registered class, live window, bitmap or memory DC, window
// DC not released, timer period not ended, and a quit left in the queue; also a timer period
// ended that was never begun. Empty when everything was given back.
std::vector<std::string> FakeLeftovers();
void SetFakeDefWindowProcResult(LRESULT result);

// Logs pointers by name: the fake's own handles have theirs, tests add e.g. the procedure.
void NameFakePointer(const void* pointer, const std::string& name);
// Adds a line of the test's own (a frame callback, say) to the log, to see its place.
void LogFakeCall(const std::string& line);
const std::vector<std::string>& FakeCalls();

size_t FakeStepsLeft();
HWND FakeWindow();
uint32_t* FakeDibPixels();
