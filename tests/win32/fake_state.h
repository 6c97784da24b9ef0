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
