// What the files of the SDL layer share: the records behind the Win32 handles and the few calls
// they make on one another. Nothing here is part of the Win32 interface.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "win32/win32.h"

// A registered window class; Win32 keeps its own copy of the record and of the name.
struct WindowClass {
    WNDCLASSEXA record;
    std::string name;
};

// Device context: a window's (window set) or a memory one (bitmap selected or not). A saved
// state is the bitmap that was selected (NULL for none).
struct HDC__ {
    HWND window;
    HBITMAP bitmap;
    std::vector<HBITMAP> savedStates;
};

struct HBITMAP__ {
    int32_t width;
    int32_t height;  // as in the header: negative for top-down rows
    std::unique_ptr<uint32_t[]> pixels;
    HDC selectedInto;
};

struct HBRUSH__ {
    SDL_Color color;
};

struct Presenter;

// A window shows pixels in one way (presenter.h), chosen when it is made; presenterNotes says
// why the ways before it were not taken.
struct HWND__ {
    SDL_Window* sdlWindow = NULL;
    const Presenter* presenter = NULL;
    void* presenting = NULL;  // the presenter's own state
    std::string presenterNotes;
    WNDPROC proc = NULL;
    HBRUSH background = NULL;
    bool shown = false;
    HDC__ dc = {};
};

// Errors: Win32 error codes, plus one of our own for failures of the window system itself,
// whose text is SDL's message.
void SetWindowSystemError();

// Initialises SDL's video once; false (with the last error set) when there is no display.
bool EnsureVideo();

const WindowClass* FindWindowClass(const char* name);

bool IsWindow(HWND window);
HWND WindowFromDc(HDC dc);
HWND WindowFromSdlId(Uint32 id);
void DestroyWindowRecord(HWND window);
void AddWindowRecord(HWND window);

// Windows of the display that are none of the layer's own (a screen saver daemon's, the root
// window) have as HWND the window system's own id for them, as a Win32 HWND names a window of
// any process. A child window of such a window is drawn as that window itself: it fills it and
// follows its size, and input stays with whoever selected it (child_window.cpp).
HWND CreateChildWindow(const WindowClass* windowClass, DWORD style, HWND parent);
// The display's side of it (foreign_x11.cpp; foreign_none.cpp where there is no X): the size of
// such a window, its root (or the virtual root a screen saver daemon set), and an SDL window
// over it that is told of its size changes. Each fails with the last error set.
bool ForeignWindowSize(HWND foreign, int* width, int* height);
HWND ForeignDesktopWindow();
SDL_Window* WrapForeignWindow(HWND foreign);
// The X screen that DISPLAY names (1 for ":0.1"), 0 where it names none or there is no X
// (named_screen_x11.cpp, named_screen_none.cpp).
int NamedXScreen();

// Messages: sent ones run the window procedure now, posted ones wait in the thread's queue.
LRESULT SendToWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostToThread(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostCharToThread(HWND window, WPARAM character, LPARAM lParam);

// Input: SDL events become messages, SDL scancodes virtual-key codes.
void TranslateSdlEvent(const SDL_Event& event);
int VirtualKeyFromScancode(SDL_Scancode scancode);

bool IsBrush(HGDIOBJ object);
// Chooses how a new window shows pixels (present.cpp): its framebuffer where the video driver
// offers one and SDL's framebuffer-acceleration hint is off ("0", "false" or "software", as the
// layer sets it unless SDL_FRAMEBUFFER_ACCELERATION says otherwise), else a renderer. On X11 the
// framebuffer is images of the layer's own unless MENGER_XSHM is "0", which asks for SDL's
// window surface. False (SDL's error pending, with the reasons) when none can be had.
bool StartPresenting(HWND window);
void StopPresenting(HWND window);
// Fills the client area with the brush and shows it.
void PaintWithBrush(HWND window, HBRUSH brush);
// Shows the source rectangle of the bitmap stretched onto the destination rectangle of the
// client area, nearest neighbour as win32/sdl/stretch.h states; false (SDL's error pending)
// when SDL cannot. A renderer may double-buffer, so only the destination is defined
// afterwards: a caller covers the whole client area, as the host does, to leave nothing stale.
bool PresentBitmap(HWND window, const HBITMAP__& bitmap, const SDL_Rect& destination,
                   const SDL_Rect& source);
// The window's renderer when it shows pixels through one, else NULL.
SDL_Renderer* PresentingRenderer(HWND window);
