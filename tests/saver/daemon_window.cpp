// daemon-window WIDTH HEIGHT: a window of that size, as a screen saver daemon makes one for a
// hack to draw on: mapped, with the input a daemon selects on it, its id printed in hex once
// it is on the screen. It stays until the process is ended.
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
    const int width = argc == 3 ? atoi(argv[1]) : 0;
    const int height = argc == 3 ? atoi(argv[2]) : 0;
    if (width <= 0 || height <= 0) {
        fprintf(stderr, "usage: daemon-window WIDTH HEIGHT\n");
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "daemon-window: cannot open the display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    XSetWindowAttributes attributes = {};
    attributes.override_redirect = True;
    attributes.background_pixel = BlackPixel(display, DefaultScreen(display));
    const Window window =
        XCreateWindow(display, root, 0, 0, unsigned(width), unsigned(height), 0, CopyFromParent,
                      InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    // The input a daemon takes on its window; ButtonPress can be selected by one client only,
    // so a hack that tried to select it as well would fail.
    XSelectInput(display, window, ButtonPressMask | KeyPressMask | PointerMotionMask);
    XMapWindow(display, window);
    XSync(display, False);
    printf("0x%lx\n", window);
    fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
    }
}
