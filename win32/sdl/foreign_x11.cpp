// X11: windows of other clients by their X window id. Their size and the root are asked on a
// connection of the layer's own, under an error handler of its own, so that an id that names
// no window becomes an error code, not Xlib's exit. SDL then wraps the window; SDL selects no
// input on a window it did not create, and the layer adds only StructureNotify, which any
// number of clients may select: input stays with the window's owner, and nothing is grabbed.
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "win32/sdl/layer.h"

namespace {

bool failed = false;

int NoteFailure(Display*, XErrorEvent*) {
    failed = true;
    return 0;
}

// The layer's own connection, opened at the first use and kept.
Display* OwnDisplay() {
    static Display* display = NULL;
    if (display == NULL) {
        display = XOpenDisplay(NULL);
        if (display == NULL) {
            const char* name = SDL_getenv("DISPLAY");
            SDL_SetError("cannot open the X display%s%s",
                         name != NULL && name[0] != '\0' ? " " : " (DISPLAY is not set)",
                         name != NULL ? name : "");
            SetWindowSystemError();
        }
    }
    return display;
}

Window XidOf(HWND window) {
    return static_cast<Window>(reinterpret_cast<uintptr_t>(window));
}

HWND HandleOf(Window xid) {
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(xid));
}

// Attributes of the window, false when it is none (errors of earlier requests go to the
// handler that was there; only this request's to ours).
bool Attributes(Display* display, Window xid, XWindowAttributes* attributes) {
    XSync(display, False);
    failed = false;
    int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(NoteFailure);
    const Status status = XGetWindowAttributes(display, xid, attributes);
    XSync(display, False);
    XSetErrorHandler(previous);
    return status != 0 && !failed;
}

// The window that a screen saver daemon or a virtual-desktop window manager marked as the
// root of what is shown (the __SWM_VROOT property on a child of the root), else the root.
Window VirtualRoot(Display* display) {
    const Window root = DefaultRootWindow(display);
    const Atom mark = XInternAtom(display, "__SWM_VROOT", False);
    Window rootReturn = 0;
    Window parentReturn = 0;
    Window* children = NULL;
    unsigned int count = 0;
    Window found = root;
    if (XQueryTree(display, root, &rootReturn, &parentReturn, &children, &count)) {
        for (unsigned int k = 0; k < count && found == root; ++k) {
            Atom type = None;
            int format = 0;
            unsigned long items = 0;
            unsigned long after = 0;
            unsigned char* value = NULL;
            if (XGetWindowProperty(display, children[k], mark, 0, 1, False, XA_WINDOW, &type,
                                   &format, &items, &after, &value) == Success &&
                type == XA_WINDOW && format == 32 && items == 1) {
                found = *reinterpret_cast<Window*>(value);
            }
            if (value != NULL) {
                XFree(value);
            }
        }
        if (children != NULL) {
            XFree(children);
        }
    }
    return found;
}

}  // namespace

bool ForeignWindowSize(HWND foreign, int* width, int* height) {
    Display* display = OwnDisplay();
    XWindowAttributes attributes;
    if (display == NULL) {
        return false;
    }
    if (!Attributes(display, XidOf(foreign), &attributes)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    *width = attributes.width;
    *height = attributes.height;
    return true;
}

HWND ForeignDesktopWindow() {
    Display* display = OwnDisplay();
    return display != NULL ? HandleOf(VirtualRoot(display)) : NULL;
}

SDL_Window* WrapForeignWindow(HWND foreign) {
    int width = 0;
    int height = 0;
    if (!ForeignWindowSize(foreign, &width, &height) || !EnsureVideo()) {
        return NULL;
    }
    if (SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") != 0) {
        SDL_SetError("a window by its X id needs SDL's x11 video driver, not %s",
                     SDL_GetCurrentVideoDriver());
        SetWindowSystemError();
        return NULL;
    }
    SDL_Window* window = SDL_CreateWindowFrom(reinterpret_cast<void*>(XidOf(foreign)));
    if (window == NULL) {
        SetWindowSystemError();
        return NULL;
    }
    // Size changes reach SDL as they do for its own windows, on SDL's connection; the masks
    // selected there before (SDL's own on the root) are kept.
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    XWindowAttributes attributes;
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 &&
        Attributes(info.info.x11.display, XidOf(foreign), &attributes)) {
        XSelectInput(info.info.x11.display, XidOf(foreign),
                     attributes.your_event_mask | StructureNotifyMask);
        XFlush(info.info.x11.display);
    }
    return window;
}
