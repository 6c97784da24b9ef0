// USER32 and the module handle, as the test scripts them.
#include <stdio.h>
#include <stdlib.h>
#include <strings.h>

#include "tests/win32/fake_state.h"

namespace {

// Like the system's for this style: a thin border all round and a caption on top.
const RECT kFrame = {-8, -31, 8, 8};

// Resource ids made with MAKEINTRESOURCE log as their number, and string names are logged quoted.
std::string ResourceName(LPCSTR name) {
    if (name == IDI_APPLICATION) {
        return "IDI_APPLICATION";  // the same number as IDC_ARROW
    }
    return IS_INTRESOURCE(name) ? Number(reinterpret_cast<uintptr_t>(name)) : Quoted(name);
}

std::string RectText(const RECT& rect) {
    return "{" + Number(rect.left) + ", " + Number(rect.top) + ", " + Number(rect.right) + ", " +
           Number(rect.bottom) + "}";
}

// Gives one text form for sent, dispatched and default-procedure calls, such as "send(window,
// WM_DESTROY, 0x0, 0x0)".
std::string CallText(const char* call, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return std::string(call) + "(" + Name(window) + ", " + MessageName(message) + ", " +
           Hex(wParam) + ", " + Hex(static_cast<unsigned long long>(lParam)) + ")";
}

// Calls the window's procedure as the system does, once the window exists.
LRESULT Deliver(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A message for any other handle returns 0 without a call. That covers a WM_QUIT with a NULL
    // hwnd and a message that arrives before any window was created.
    if (window != FakeWindow() || Fake().windowProc == NULL) {
        return 0;
    }
    return Fake().windowProc(window, message, wParam, lParam);
}

// Past the script the queue offers a quit and an empty queue in turn, which ends any loop
// that heeds either; one that heeds neither is stopped rather than left to hang the test.
BOOL PeekPastScript(LPMSG message, size_t line) {
    const int kMaxCalls = 10000;
    FakeState& fake = Fake();
    // The count only grows until a reset, and only the first call past the script logs the note.
    if (++fake.peeksPastScript == 1) {
        Log("PeekMessageA: script exhausted");
    }
    // The 10001st call past the script prints to stderr and aborts the process.
    if (fake.peeksPastScript > kMaxCalls) {
        fprintf(stderr, "PeekMessageA called %d times past its script: the loop never ends\n",
                kMaxCalls);
        abort();
    }
    // Odd calls return WM_QUIT and even ones an empty queue: the first call past the script gives
    // WM_QUIT, the second 0, the third WM_QUIT again. This quit has wParam 0 and leaves
    // quitPending as it is.
    if (fake.peeksPastScript % 2 == 0) {
        fake.calls[line] += " -> 0";
        return FALSE;
    }
    *message = {NULL, WM_QUIT, 0, 0, FakeTime(), {0, 0}};
    fake.calls[line] += " -> WM_QUIT";
    return TRUE;
}

}  // namespace

extern "C" HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName) {
    Log("GetModuleHandleA(" + Quoted(moduleName) + ")");
    // Only the calling module's handle, asked for with a NULL name, is known; any named module
    // gives NULL.
    return moduleName == NULL ? FakeModule() : NULL;
}

extern "C" int WINAPI GetSystemMetrics(int index) {
    switch (index) {
        case SM_CXSCREEN:
            Log("GetSystemMetrics(SM_CXSCREEN)");
            return Fake().screenWidth;
        case SM_CYSCREEN:
            Log("GetSystemMetrics(SM_CYSCREEN)");
            return Fake().screenHeight;
    }
    // Every metric besides the screen size logs as its number and reads as 0.
    Log("GetSystemMetrics(" + Number(index) + ")");
    return 0;
}

extern "C" HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR name) {
    Log("LoadIconA(" + Name(instance) + ", " + ResourceName(name) + ")");
    // Any name yields the one icon handle, and LoadCursorA below likewise always yields the one
    // cursor.
    return FakeIcon();
}

extern "C" HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name) {
    Log("LoadCursorA(" + Name(instance) + ", " + (name == IDC_ARROW ? "IDC_ARROW" : Quoted(name)) +
        ")");
    return FakeCursor();
}

extern "C" ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* c) {
    const size_t line = Log(
        "RegisterClassExA({cbSize " + Number(c->cbSize) + ", style " + Hex(c->style) +
        ", lpfnWndProc " + Name(reinterpret_cast<const void*>(c->lpfnWndProc)) + ", cbClsExtra " +
        Number(c->cbClsExtra) + ", cbWndExtra " + Number(c->cbWndExtra) + ", hInstance " +
        Name(c->hInstance) + ", hIcon " + Name(c->hIcon) + ", hCursor " + Name(c->hCursor) +
        ", hbrBackground " + Name(c->hbrBackground) + ", lpszMenuName " + Quoted(c->lpszMenuName) +
        ", lpszClassName " + Quoted(c->lpszClassName) + ", hIconSm " + Name(c->hIconSm) + "})");
    // A scripted failure is checked before the duplicate check, so it fails even for a new name.
    if (ScriptedToFail("RegisterClassExA")) {
        Fake().calls[line] += " -> 0";
        return 0;
    }
    for (const FakeClass& known : Fake().classes) {
        // Names compare without regard to case, so "Game" and "GAME" collide and the second fails
        // with ERROR_CLASS_ALREADY_EXISTS.
        if (strcasecmp(known.name.c_str(), c->lpszClassName) == 0) {
            Fake().lastError = ERROR_CLASS_ALREADY_EXISTS;
            Fake().calls[line] += " -> 0";
            return 0;
        }
    }
    Fake().classes.push_back({c->lpszClassName, c->lpfnWndProc});
    // The atom is 0xC000 plus the class's place in the list: the first class gets 0xC000, the
    // second 0xC001.
    return static_cast<ATOM>(0xC000 + Fake().classes.size() - 1);
}

// As with the system, a class is not unregistered while a window of it exists.
extern "C" BOOL WINAPI UnregisterClassA(LPCSTR className, HINSTANCE instance) {
    const size_t line = Log("UnregisterClassA(" + Quoted(className) + ", " + Name(instance) + ")");
    std::vector<FakeClass>& classes = Fake().classes;
    for (auto known = classes.begin(); known != classes.end(); ++known) {
        // While the window is alive no class at all can be unregistered, and a failure leaves the
        // last error as it was.
        if (strcasecmp(known->name.c_str(), className) == 0 && !Fake().windowAlive) {
            classes.erase(known);
            Fake().lastError = ERROR_SUCCESS;  // success may clear it, as the system's may
            return TRUE;
        }
    }
    Fake().calls[line] += " -> FALSE";
    return FALSE;
}

extern "C" BOOL WINAPI AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) {
    Log("AdjustWindowRectEx(" + RectText(*rect) + ", " + Hex(style) + ", " +
        (menu ? "TRUE" : "FALSE") + ", " + Hex(exStyle) + ")");
    // The window gets the fixed frame whatever the style, so a client rect {0, 0, 640, 480}
    // becomes {-8, -31, 648, 488}.
    rect->left += kFrame.left;
    rect->top += kFrame.top;
    rect->right += kFrame.right;
    rect->bottom += kFrame.bottom;
    return TRUE;
}

extern "C" HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName,
                                       DWORD style, int x, int y, int width, int height,
                                       HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    const size_t line =
        Log("CreateWindowExA(" + Hex(exStyle) + ", " + Quoted(className) + ", " +
            Quoted(windowName) + ", " + Hex(style) + ", " + Number(x) + ", " + Number(y) + ", " +
            Number(width) + ", " + Number(height) + ", " + Name(parent) + ", " + Name(menu) + ", " +
            Name(instance) + ", " + Name(param) + ")");
    // Position, size and the other arguments are only logged, and the window procedure is not
    // called during creation.
    if (ScriptedToFail("CreateWindowExA")) {
        Fake().calls[line] += " -> NULL";
        return NULL;
    }
    for (const FakeClass& known : Fake().classes) {
        if (strcasecmp(known.name.c_str(), className) == 0) {
            // The window takes the procedure of the class that was found, and Deliver calls that
            // procedure from then on.
            Fake().windowProc = known.proc;
            Fake().windowAlive = true;
            return FakeWindow();
        }
    }
    Fake().lastError = ERROR_CANNOT_FIND_WND_CLASS;
    Fake().calls[line] += " -> NULL";
    return NULL;
}

extern "C" BOOL WINAPI ShowWindow(HWND window, int command) {
    Log("ShowWindow(" + Name(window) + ", " + (command == SW_SHOW ? "SW_SHOW" : Number(command)) +
        ")");
    // FALSE tells the caller that the window was not visible before.
    return FALSE;
}

extern "C" BOOL WINAPI UpdateWindow(HWND window) {
    Log("UpdateWindow(" + Name(window) + ")");
    return TRUE;
}

// The window procedure gets WM_DESTROY while the window still exists.
extern "C" BOOL WINAPI DestroyWindow(HWND window) {
    const size_t line = Log("DestroyWindow(" + Name(window) + ")");
    if (window != FakeWindow() || !Fake().windowAlive) {
        Fake().calls[line] += " -> FALSE";
        return FALSE;
    }
    // WM_DESTROY is logged and delivered before windowAlive is cleared, so the procedure can still
    // use the window; a GetDC inside it succeeds, for one.
    Log(CallText("send", window, WM_DESTROY, 0, 0));
    Deliver(window, WM_DESTROY, 0, 0);
    Fake().windowAlive = false;
    Fake().lastError = ERROR_SUCCESS;
    return TRUE;
}

extern "C" BOOL WINAPI PeekMessageA(LPMSG message, HWND window, UINT filterMin, UINT filterMax,
                                    UINT removeMessage) {
    FakeState& fake = Fake();
    // The first MSG buffer the host passes is named "&msg", so every later log line that passes
    // the same buffer shows that name.
    if (fake.peekRecord == NULL) {
        fake.peekRecord = message;
        NameFakePointer(message, "&msg");
    }
    const size_t line =
        Log("PeekMessageA(" + Name(message) + ", " + Name(window) + ", " + Number(filterMin) +
            ", " + Number(filterMax) + ", " +
            (removeMessage == PM_REMOVE ? "PM_REMOVE" : Number(removeMessage)) + ")");
    // A filter asks only for the quit here; the script is for the unfiltered peeks.
    if (filterMin != 0 || filterMax != 0) {
        // With a filter the script is not consulted, and only a pending quit within range is
        // returned. PM_NOREMOVE leaves that quit pending for the next peek.
        if (fake.quitPending && filterMin <= WM_QUIT && WM_QUIT <= filterMax) {
            *message = {NULL, WM_QUIT, static_cast<WPARAM>(fake.quitCode), 0, FakeTime(), {0, 0}};
            fake.quitPending = !(removeMessage & PM_REMOVE);
            fake.calls[line] += " -> WM_QUIT";
            return TRUE;
        }
        fake.calls[line] += " -> 0";
        return FALSE;
    }
    // All leading sent steps are delivered inside this one call, until a posted step, an empty
    // step or the end of the script is met.
    while (!fake.steps.empty() && fake.steps.front().kind == FakeStep::kSent) {
        const FakeStep sent = fake.steps.front();
        fake.steps.pop_front();
        Log(CallText("send", FakeWindow(), sent.message, sent.wParam, sent.lParam));
        Deliver(FakeWindow(), sent.message, sent.wParam, sent.lParam);
    }
    const bool exhausted = fake.steps.empty();
    if (!exhausted && fake.steps.front().kind == FakeStep::kPosted) {
        const FakeStep posted = fake.steps.front();
        // A posted WM_QUIT goes to no window, so DispatchMessageA of it reaches no procedure.
        const HWND target = posted.message == WM_QUIT ? NULL : FakeWindow();
        *message = {target, posted.message, posted.wParam, posted.lParam, FakeTime(), {0, 0}};
        // Without PM_REMOVE the step stays, and the next peek returns the same message.
        if (removeMessage & PM_REMOVE) {
            fake.steps.pop_front();
        }
        fake.calls[line] += " -> " + MessageName(posted.message);
        return TRUE;
    }
    // Once the script has run out, a pending quit is not returned here. The quit that
    // PeekPastScript gives carries code 0, and quitPending stays set.
    if (exhausted) {
        return PeekPastScript(message, line);
    }
    // At an empty step a pending quit is returned first and the empty step is kept, so the
    // following peek returns 0 from it.
    if (fake.quitPending) {
        *message = {NULL, WM_QUIT, static_cast<WPARAM>(fake.quitCode), 0, FakeTime(), {0, 0}};
        fake.quitPending = false;
        fake.calls[line] += " -> WM_QUIT";
        return TRUE;
    }
    fake.steps.pop_front();
    fake.calls[line] += " -> 0";
    return FALSE;
}

extern "C" BOOL WINAPI TranslateMessage(const MSG* message) {
    Log("TranslateMessage(" + MessageText(*message) + ")");
    // Only key-down and key-up report a translation, and no WM_CHAR is queued.
    return message->message == WM_KEYDOWN || message->message == WM_KEYUP;
}

extern "C" LRESULT WINAPI DispatchMessageA(const MSG* message) {
    Log("DispatchMessageA(" + MessageText(*message) + ")");
    return Deliver(message->hwnd, message->message, message->wParam, message->lParam);
}

extern "C" void WINAPI PostQuitMessage(int exitCode) {
    Log("PostQuitMessage(" + Number(exitCode) + ")");
    // The quit is only marked here. It comes out at the next filtered peek that covers WM_QUIT, or
    // at the next empty step.
    Fake().quitPending = true;
    Fake().quitCode = exitCode;
}

extern "C" LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Log(CallText("DefWindowProcA", window, message, wParam, lParam));
    // Every message gets the same scripted result, which is 0 unless SetFakeDefWindowProcResult
    // changed it.
    return Fake().defWindowProcResult;
}

extern "C" SHORT WINAPI GetAsyncKeyState(int virtualKey) {
    Log("GetAsyncKeyState(" + (virtualKey == VK_ESCAPE ? "VK_ESCAPE" : Hex(virtualKey)) + ")");
    // Each call takes the next scripted state, so a test needs one entry for every call it
    // expects.
    if (Fake().keyStates.empty()) {
        return 0;
    }
    const SHORT state = Fake().keyStates.front();
    Fake().keyStates.pop_front();
    return state;
}

extern "C" HDC WINAPI GetDC(HWND window) {
    const size_t line = Log("GetDC(" + Name(window) + ")");
    // A scripted failure is checked first; otherwise only the live fake window gets a DC.
    if (ScriptedToFail("GetDC") || window != FakeWindow() || !Fake().windowAlive) {
        Fake().calls[line] += " -> NULL";
        return NULL;
    }
    // Each GetDC must be matched by a ReleaseDC for FakeLeftovers to come back empty.
    ++Fake().windowDcsOut;
    return FakeWindowDc();
}

extern "C" int WINAPI ReleaseDC(HWND window, HDC dc) {
    const size_t line = Log("ReleaseDC(" + Name(window) + ", " + Name(dc) + ")");
    // A release with no DC out fails, so releasing the same DC twice logs " -> 0" on the second
    // release.
    if (window != FakeWindow() || dc != FakeWindowDc() || Fake().windowDcsOut == 0) {
        Fake().calls[line] += " -> 0";
        return 0;
    }
    --Fake().windowDcsOut;
    return 1;
}
