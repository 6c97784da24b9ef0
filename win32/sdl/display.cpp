// The display, the module and the system's stock icon and cursor.
#include <string>
#include <vector>

#include "win32/sdl/layer.h"
#include "win32/sdl/wayland_seat.h"

namespace {

struct Token {
    const char* what;
};

// Handles that stand for something the window system provides itself: the program's module,
// and the stock icon and arrow cursor, which SDL windows show by default.
Token module = {"module"};
Token applicationIcon = {"application icon"};
Token arrowCursor = {"arrow cursor"};

bool IsInvisible(const char* driver) {
    return SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0 ||
           SDL_strcmp(driver, "evdev") == 0;
}

// The Wayland client library finds its compositor through WAYLAND_SOCKET, an absolute
// WAYLAND_DISPLAY or a socket in XDG_RUNTIME_DIR; with none of these it fails after printing
// a complaint of its own on standard error. It is not asked then, and the reason goes into our
// one line instead (NULL: it may be asked).
const char* WaylandUnreachable() {
    const char* display = SDL_getenv("WAYLAND_DISPLAY");
    const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
    if (SDL_getenv("WAYLAND_SOCKET") != NULL || (display != NULL && display[0] == '/') ||
        (runtime != NULL && runtime[0] == '/')) {
        return NULL;
    }
    return runtime != NULL && runtime[0] != '\0' ? "XDG_RUNTIME_DIR is not an absolute path"
                                                 : "XDG_RUNTIME_DIR is not set";
}

// One failed attempt as the report names it: the driver, for X11 the display it was sent to,
// and SDL's reason where it says more than that the driver is not available.
std::string Attempt(const std::string& driver) {
    std::string text = driver;
    if (SDL_strcasecmp(driver.c_str(), "x11") == 0) {
        const char* display = SDL_getenv("DISPLAY");
        text += display != NULL && display[0] != '\0' ? " on DISPLAY " + std::string(display)
                                                      : " without DISPLAY";
    }
    bool known = false;
    for (int k = 0; k < SDL_GetNumVideoDrivers(); ++k) {
        known = known || SDL_strcasecmp(driver.c_str(), SDL_GetVideoDriver(k)) == 0;
    }
    const std::string reason = known ? SDL_GetError() : "no such driver";
    if (!reason.empty() && reason != driver + " not available") {
        text += " (" + reason + ")";
    }
    return text;
}

// The drivers to try: those named in SDL_VIDEODRIVER (a comma-separated list), or else every
// one that reaches a screen. Left to itself SDL ends up, without a display, on a driver that
// shows nothing, and the program would run unseen.
std::vector<std::string> Candidates() {
    std::vector<std::string> drivers;
    const char* named = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (named == NULL || named[0] == '\0') {
        for (int k = 0; k < SDL_GetNumVideoDrivers(); ++k) {
            if (!IsInvisible(SDL_GetVideoDriver(k))) {
                drivers.push_back(SDL_GetVideoDriver(k));
            }
        }
        return drivers;
    }
    for (const char* start = named;;) {
        const char* end = SDL_strchr(start, ',');
        const std::string driver =
            end == NULL ? std::string(start) : std::string(start, static_cast<size_t>(end - start));
        if (!driver.empty()) {
            drivers.push_back(driver);
        }
        if (end == NULL) {
            return drivers;
        }
        start = end + 1;
    }
}

// Each candidate in turn; when none works, one error that names what was tried and what was
// not, and why.
bool InitVideo() {
    std::string tried;
    std::string notTried;
    for (const std::string& driver : Candidates()) {
        const bool wayland = SDL_strcasecmp(driver.c_str(), "wayland") == 0;
        const char* unreachable = wayland ? WaylandUnreachable() : NULL;
        if (wayland && unreachable == NULL) {
            unreachable = WaylandWithoutSeat();
        }
        if (unreachable != NULL) {
            notTried = driver + " not tried: " + unreachable;
            continue;
        }
        // Above the environment's SDL_VIDEODRIVER, so that the drivers it names go one by one.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            return true;
        }
        tried += (tried.empty() ? "tried " : ", ") + Attempt(driver);
    }
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    const std::string both = tried + (tried.empty() || notTried.empty() ? "" : "; ") + notTried;
    SDL_SetError("no display found (%s)", both.empty() ? "no video driver named" : both.c_str());
    return false;
}

}  // namespace

bool EnsureVideo() {
    // A display that could not be reached is not looked for again, nor reported differently.
    static bool unreachable = false;
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        return true;
    }
    if (!unreachable) {
        // Ctrl-C must end the process as it would without SDL; the screen saver is the window
        // procedure's to refuse, not SDL's; and nothing may wait for the display's refresh.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
        // Windows get their own framebuffer, not one that SDL backs with a renderer (present.cpp).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // With XRandR SDL's X11 driver lists the outputs of every X screen as displays at
        // (0, 0) and puts a new window on the first that holds its position: always screen
        // 0's, whichever screen DISPLAY names. Without it SDL has one display, the named
        // screen, and the window, its visual and the desktop mode are that screen's. Only
        // then, so that on screen 0 the first display stays the primary monitor; the monitors
        // within another screen go unseen. The environment's setting, if any, stands.
        if (NamedXScreen() != 0) {
            SDL_SetHint(SDL_HINT_VIDEO_X11_XRANDR, "0");
        }
        unreachable = !InitVideo();
    }
    if (unreachable) {
        SetWindowSystemError();
    }
    return !unreachable;
}

extern "C" HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName) {
    if (moduleName != NULL) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return NULL;
    }
    return reinterpret_cast<HMODULE>(&module);
}

// The screen is the desktop's display mode on the first display: the primary monitor, or on
// an X screen other than the first, that whole screen (EnsureVideo).
extern "C" int WINAPI GetSystemMetrics(int index) {
    SDL_DisplayMode mode;
    if ((index != SM_CXSCREEN && index != SM_CYSCREEN) || !EnsureVideo()) {
        return 0;
    }
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
        SetWindowSystemError();
        return 0;
    }
    return index == SM_CXSCREEN ? mode.w : mode.h;
}

extern "C" HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR name) {
    if (instance != NULL || name != IDI_APPLICATION) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return NULL;
    }
    return reinterpret_cast<HICON>(&applicationIcon);
}

extern "C" HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name) {
    if (instance != NULL || name != IDC_ARROW) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return NULL;
    }
    return reinterpret_cast<HCURSOR>(&arrowCursor);
}
