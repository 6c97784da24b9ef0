// Keyboard and window events from SDL, as the messages and key states Win32 gives.
#include "win32/sdl/layer.h"

namespace {

struct KeyName {
    SDL_Scancode scancode;
    int virtualKey;
};

// Keys whose virtual-key code does not depend on the layout. Letters and digits are taken from
// the layout's key code instead, as Win32 does.
const KeyName kFixedKeys[] = {
    {SDL_SCANCODE_ESCAPE, VK_ESCAPE},  {SDL_SCANCODE_RETURN, VK_RETURN},
    {SDL_SCANCODE_BACKSPACE, VK_BACK}, {SDL_SCANCODE_TAB, VK_TAB},
    {SDL_SCANCODE_SPACE, VK_SPACE},    {SDL_SCANCODE_LEFT, VK_LEFT},
    {SDL_SCANCODE_UP, VK_UP},          {SDL_SCANCODE_RIGHT, VK_RIGHT},
    {SDL_SCANCODE_DOWN, VK_DOWN},      {SDL_SCANCODE_LSHIFT, VK_SHIFT},
    {SDL_SCANCODE_RSHIFT, VK_SHIFT},   {SDL_SCANCODE_LCTRL, VK_CONTROL},
    {SDL_SCANCODE_RCTRL, VK_CONTROL},  {SDL_SCANCODE_LALT, VK_MENU},
    {SDL_SCANCODE_RALT, VK_MENU},
};

const LPARAM kContextAlt = 1 << 29;
const LPARAM kPreviouslyDown = 1 << 30;
const LPARAM kReleased = static_cast<LPARAM>(1u << 31);

void TranslateKey(const SDL_KeyboardEvent& key) {
    const int virtualKey = VirtualKeyFromScancode(key.keysym.scancode);
    if (virtualKey == 0) {
        return;
    }
    const bool down = key.type == SDL_KEYDOWN;
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    LPARAM lParam = 1;  // repeat count
    if (alt) {
        lParam |= kContextAlt;
    }
    if (!down || key.repeat) {
        lParam |= kPreviouslyDown;
    }
    if (!down) {
        lParam |= kReleased;
    }
    const UINT message =
        alt ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    PostToThread(WindowFromSdlId(key.windowID), message, static_cast<WPARAM>(virtualKey), lParam);
}

void TranslateWindowEvent(const SDL_WindowEvent& event) {
    const HWND window = WindowFromSdlId(event.windowID);
    if (window == NULL) {
        return;
    }
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            // As the close button does on Win32: a system command, closing by default.
            SendToWindow(window, WM_SYSCOMMAND, SC_CLOSE, 0);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // What the window uncovers or gains shows the class brush until the next frame, as
            // where the system erases a window's invalid part with it: never stale pixels.
            PaintWithBrush(window, window->background);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            SendToWindow(
                window, WM_IME_SETCONTEXT, TRUE,
                ISC_SHOWUICOMPOSITIONWINDOW | ISC_SHOWUIGUIDELINE | ISC_SHOWUIALLCANDIDATEWINDOW);
            break;
    }
}

// The character a key-down types, for the keys whose character needs no input method.
WPARAM CharacterOf(int virtualKey) {
    if (virtualKey >= 'A' && virtualKey <= 'Z') {
        const SDL_Keymod mod = SDL_GetModState();
        const bool upper = ((mod & KMOD_SHIFT) != 0) != ((mod & KMOD_CAPS) != 0);
        return static_cast<WPARAM>(upper ? virtualKey : virtualKey - 'A' + 'a');
    }
    switch (virtualKey) {
        case VK_ESCAPE:
        case VK_RETURN:
        case VK_BACK:
        case VK_TAB:
        case VK_SPACE:
            return static_cast<WPARAM>(virtualKey);
    }
    return (virtualKey >= '0' && virtualKey <= '9') ? static_cast<WPARAM>(virtualKey) : 0;
}

}  // namespace

int VirtualKeyFromScancode(SDL_Scancode scancode) {
    const SDL_Keycode keycode = SDL_GetKeyFromScancode(scancode);
    if (keycode >= 'a' && keycode <= 'z') {
        return static_cast<int>(keycode - 'a' + 'A');
    }
    if (keycode >= '0' && keycode <= '9') {
        return static_cast<int>(keycode);
    }
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
        return VK_F1 + (scancode - SDL_SCANCODE_F1);
    }
    for (const KeyName& key : kFixedKeys) {
        if (key.scancode == scancode) {
            return key.virtualKey;
        }
    }
    return 0;
}

void TranslateSdlEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            TranslateKey(event.key);
            break;
        case SDL_WINDOWEVENT:
            TranslateWindowEvent(event.window);
            break;
    }
}

extern "C" BOOL WINAPI TranslateMessage(const MSG* message) {
    if (message == NULL) {
        return FALSE;
    }
    switch (message->message) {
        case WM_KEYDOWN: {
            const WPARAM character = CharacterOf(static_cast<int>(message->wParam));
            if (character != 0) {
                PostCharToThread(message->hwnd, character, message->lParam);
            }
            return TRUE;
        }
        case WM_KEYUP:
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP:
            return TRUE;
    }
    return FALSE;
}

// SDL's keyboard state is that of the window with the focus, brought up to date here; the
// "pressed since the last call" bit is not kept. So Esc counts only while one of our windows
// has the keyboard focus, where Windows reads the key wherever the focus is: a global read
// would cost an X round trip every frame (XQueryKeymap), and Wayland does not allow it.
extern "C" SHORT WINAPI GetAsyncKeyState(int virtualKey) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        return 0;
    }
    SDL_PumpEvents();
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    for (int scancode = 0; scancode < count; ++scancode) {
        if (state[scancode] &&
            VirtualKeyFromScancode(static_cast<SDL_Scancode>(scancode)) == virtualKey) {
            return INT16_MIN;
        }
    }
    return 0;
}
