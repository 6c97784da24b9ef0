// The thread's message queue. Posted messages wait in order; the quit request is a flag that
// becomes WM_QUIT once no posted message is left; sent messages run the window procedure at
// once. SDL's events are fetched whenever the queue is looked at.
#include <deque>

#include "win32/sdl/layer.h"

namespace {

struct MessageQueue {
    std::deque<MSG> posted;
    bool quitPending = false;
    int quitCode = 0;
};

thread_local MessageQueue queue;

// HWND -1 selects the thread's own messages (those posted to no window).
bool Matches(HWND hwnd, UINT message, HWND filter, UINT filterMin, UINT filterMax) {
    const bool windowMatches =
        filter == NULL || (filter == reinterpret_cast<HWND>(-1) ? hwnd == NULL : hwnd == filter);
    const bool inRange =
        (filterMin == 0 && filterMax == 0) || (filterMin <= message && message <= filterMax);
    return windowMatches && inRange;
}

void FetchSdlEvents() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        return;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        TranslateSdlEvent(event);
    }
}

MSG MakeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    int x = 0;
    int y = 0;
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_GetGlobalMouseState(&x, &y);
    }
    return {window, message, wParam, lParam, timeGetTime(), {x, y}};
}

}  // namespace

LRESULT SendToWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!IsWindow(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    return window->proc(window, message, wParam, lParam);
}

void PostToThread(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    queue.posted.push_back(MakeMessage(window, message, wParam, lParam));
}

// A character made from a key goes before everything else, so it is the next one retrieved.
void PostCharToThread(HWND window, WPARAM character, LPARAM lParam) {
    queue.posted.push_front(MakeMessage(window, WM_CHAR, character, lParam));
}

extern "C" BOOL WINAPI PeekMessageA(LPMSG message, HWND window, UINT filterMin, UINT filterMax,
                                    UINT removeMessage) {
    if (message == NULL) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    FetchSdlEvents();
    for (auto it = queue.posted.begin(); it != queue.posted.end(); ++it) {
        if (Matches(it->hwnd, it->message, window, filterMin, filterMax)) {
            *message = *it;
            if (removeMessage & PM_REMOVE) {
                queue.posted.erase(it);
            }
            return TRUE;
        }
    }
    // The quit goes to no window, so a filter for one window never retrieves it.
    if (queue.quitPending && window == NULL && Matches(NULL, WM_QUIT, NULL, filterMin, filterMax)) {
        *message = MakeMessage(NULL, WM_QUIT, static_cast<WPARAM>(queue.quitCode), 0);
        if (removeMessage & PM_REMOVE) {
            queue.quitPending = false;
        }
        return TRUE;
    }
    return FALSE;
}

extern "C" void WINAPI PostQuitMessage(int exitCode) {
    queue.quitPending = true;
    queue.quitCode = exitCode;
}

extern "C" LRESULT WINAPI DispatchMessageA(const MSG* message) {
    if (message == NULL || message->hwnd == NULL) {
        return 0;
    }
    return SendToWindow(message->hwnd, message->message, message->wParam, message->lParam);
}
