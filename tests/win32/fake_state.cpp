/*
 * Holds the one FakeState that every fake call reads and changes, together with the helpers that
 * turn arguments into log text and the test's entry points for scripting. Fake() returns a
 * function-local static, so every fake file shares one instance. ResetFakeWin32 replaces that
 * instance wholesale and then names the fake handles again. Handles are addresses of separate
 * bytes in one static array, so each is distinct, non-null and stable for the whole run. The
 * scripting calls fill the deques and maps that the USER and GDI fakes consume, and FakeLeftovers
 * reads back the bookkeeping flags those fakes keep.
 */
#include "tests/win32/fake_state.h"

#include <stdio.h>
#include <strings.h>

namespace {

// One byte per handle kind, nine in all at indices 0 to 8; only their addresses are used, never
// their contents.
char handles[9];

template <typename Handle>
Handle HandleAt(int k) {
    return reinterpret_cast<Handle>(&handles[k]);
}

}  // namespace

// Constructed on first use, so a fake call made before any ResetFakeWin32 still finds a state with
// the member defaults.
FakeState& Fake() {
    static FakeState state;
    return state;
}

HINSTANCE FakeModule() {
    return HandleAt<HINSTANCE>(0);
}
HICON FakeIcon() {
    return HandleAt<HICON>(1);
}
HCURSOR FakeCursor() {
    return HandleAt<HCURSOR>(2);
}
HBRUSH FakeBlackBrush() {
    return HandleAt<HBRUSH>(3);
}
HBITMAP FakeBitmap() {
    return HandleAt<HBITMAP>(4);
}
HDC FakeMemoryDc() {
    return HandleAt<HDC>(5);
}
HDC FakeWindowDc() {
    return HandleAt<HDC>(6);
}
HWND FakeWindow() {
    return HandleAt<HWND>(7);
}
HBITMAP FakeStockBitmap() {
    return HandleAt<HBITMAP>(8);
}

// The returned index lets a caller append " -> result" to its own line later, even after nested
// calls such as a delivered message have logged more lines.
size_t Log(const std::string& call) {
    Fake().calls.push_back(call);
    return Fake().calls.size() - 1;
}

// Only the presence of a scripted entry matters. Each time it sets the last error to the scripted
// code, and it stays until the next reset, so every later call of that name fails too.
bool ScriptedToFail(const char* call) {
    const auto found = Fake().failures.find(call);
    if (found == Fake().failures.end()) {
        return false;
    }
    Fake().lastError = found->second;
    return true;
}

// Named pointers print their name and all others their address in hex, so a test can name a
// pointer to make the log readable.
std::string Name(const void* pointer) {
    if (pointer == NULL) {
        return "NULL";
    }
    const auto found = Fake().names.find(pointer);
    return found != Fake().names.end() ? found->second : Hex(reinterpret_cast<uintptr_t>(pointer));
}

std::string Number(long long value) {
    return std::to_string(value);
}

std::string Hex(unsigned long long value) {
    char text[24];
    snprintf(text, sizeof text, "0x%llx", value);
    return text;
}

std::string Quoted(const char* text) {
    return text == NULL ? "NULL" : std::string("\"") + text + "\"";
}

// Only the messages the tests meet have names; any other, WM_USER + 1 for one, logs as its hex
// number.
std::string MessageName(UINT message) {
    switch (message) {
        case WM_DESTROY:
            return "WM_DESTROY";
        case WM_PAINT:
            return "WM_PAINT";
        case WM_CLOSE:
            return "WM_CLOSE";
        case WM_QUIT:
            return "WM_QUIT";
        case WM_KEYDOWN:
            return "WM_KEYDOWN";
        case WM_KEYUP:
            return "WM_KEYUP";
        case WM_CHAR:
            return "WM_CHAR";
        case WM_SYSCOMMAND:
            return "WM_SYSCOMMAND";
        case WM_IME_SETCONTEXT:
            return "WM_IME_SETCONTEXT";
        case WM_USER:
            return "WM_USER";
    }
    return Hex(message);
}

std::string MessageText(const MSG& message) {
    return "{" + Name(message.hwnd) + ", " + MessageName(message.message) + ", " +
           Hex(message.wParam) + ", " + Hex(static_cast<unsigned long long>(message.lParam)) + "}";
}

FakeStep Posted(UINT message, WPARAM wParam, LPARAM lParam) {
    return {FakeStep::kPosted, message, wParam, lParam};
}

FakeStep Sent(UINT message, WPARAM wParam, LPARAM lParam) {
    return {FakeStep::kSent, message, wParam, lParam};
}

FakeStep QueueEmpty() {
    return {FakeStep::kEmpty, 0, 0, 0};
}

void ResetFakeWin32() {
    // Assigning a fresh FakeState also empties the names map, which is why the handle names have
    // to be entered again below.
    Fake() = FakeState();
    const struct {
        const void* handle;
        const char* name;
    } handleNames[] = {
        {FakeModule(), "module"},
        {FakeIcon(), "icon"},
        {FakeCursor(), "cursor"},
        {FakeBlackBrush(), "black brush"},
        {FakeBitmap(), "bitmap"},
        {FakeMemoryDc(), "memory dc"},
        {FakeWindowDc(), "window dc"},
        {FakeWindow(), "window"},
        {FakeStockBitmap(), "stock bitmap"},
    };
    for (const auto& handle : handleNames) {
        NameFakePointer(handle.handle, handle.name);
    }
}

void SetFakeScreen(int width, int height) {
    Fake().screenWidth = width;
    Fake().screenHeight = height;
}

void ScriptPeekMessages(const std::vector<FakeStep>& steps) {
    Fake().steps.assign(steps.begin(), steps.end());
}

void ScriptKeyStates(const std::vector<SHORT>& states) {
    Fake().keyStates.assign(states.begin(), states.end());
}

// The call name must match the string the fake checks exactly, such as "GetDC"; a second call for
// the same name replaces the error code.
void FailFakeCall(const std::string& call, DWORD error) {
    Fake().failures[call] = error;
}

void SetFakeDefWindowProcResult(LRESULT result) {
    Fake().defWindowProcResult = result;
}

void NameFakePointer(const void* pointer, const std::string& name) {
    Fake().names[pointer] = name;
}

void LogFakeCall(const std::string& line) {
    Log(line);
}

const std::vector<std::string>& FakeCalls() {
    return Fake().calls;
}

size_t FakeStepsLeft() {
    return Fake().steps.size();
}

// Classes come first, one line each, then the fixed items in table order; an empty result means
// everything was given back.
std::vector<std::string> FakeLeftovers() {
    const FakeState& fake = Fake();
    std::vector<std::string> held;
    for (const FakeClass& known : fake.classes) {
        held.push_back("class " + Quoted(known.name.c_str()));
    }
    const struct {
        bool held;
        const char* what;
    } items[] = {
        {fake.windowAlive, "window"},
        {fake.bitmapAlive, "bitmap"},
        {fake.memoryDcAlive, "memory dc"},
        {fake.windowDcsOut > 0, "window dc"},
        {fake.timerPeriods > 0, "timer period"},
        {fake.timerPeriodUnbalanced, "timeEndPeriod without timeBeginPeriod"},
        {fake.quitPending, "WM_QUIT in the queue"},
    };
    // windowDcsOut counts GetDC calls minus ReleaseDC calls, so two unreleased DCs still give a
    // single "window dc" line.
    for (const auto& item : items) {
        if (item.held) {
            held.push_back(item.what);
        }
    }
    return held;
}

uint32_t* FakeDibPixels() {
    // NULL until a CreateDIBSection has sized the buffer, and again after a reset.
    return Fake().pixels.empty() ? NULL : Fake().pixels.data();
}
