// The fake Win32 layer's state and log formatting, shared by its files.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "tests/win32/fake_win32.h"

struct FakeClass {
    std::string name;
    WNDPROC proc;
};

struct FakeState {
    std::vector<std::string> calls;
    std::map<const void*, std::string> names;
    std::map<std::string, DWORD> failures;
    int screenWidth = 1920;
    int screenHeight = 1080;
    std::deque<FakeStep> steps;
    std::deque<SHORT> keyStates;
    LRESULT defWindowProcResult = 0;
    bool quitPending = false;
    int quitCode = 0;
    std::vector<FakeClass> classes;
    WNDPROC windowProc = NULL;
    std::vector<uint32_t> pixels;
    DWORD lastError = ERROR_SUCCESS;
    const MSG* peekRecord = NULL;
    int peeksPastScript = 0;
    // What has been handed out and not given back, as the system would account for it.
    bool windowAlive = false;
    bool bitmapAlive = false;
    bool memoryDcAlive = false;
    bool bitmapSelected = false;        // into the memory DC
    std::vector<bool> savedSelections;  // the memory DC's saved states
    int windowDcsOut = 0;
    int timerPeriods = 0;
    bool timerPeriodUnbalanced = false;  // ended more often than begun
};

FakeState& Fake();

// Logs the call and returns its index, to append the result once it is known.
size_t Log(const std::string& call);
// True (with the last error set) when the test scripted this call to fail.
bool ScriptedToFail(const char* call);

std::string Name(const void* pointer);
std::string Number(long long value);
std::string Hex(unsigned long long value);
std::string Quoted(const char* text);
std::string MessageName(UINT message);
std::string MessageText(const MSG& message);

// The fake's handles: distinct addresses, logged by name.
HINSTANCE FakeModule();
HICON FakeIcon();
HCURSOR FakeCursor();
HBRUSH FakeBlackBrush();
HBITMAP FakeBitmap();
HDC FakeMemoryDc();
HDC FakeWindowDc();
// What a new memory DC holds until another bitmap is selected into it.
HBITMAP FakeStockBitmap();
