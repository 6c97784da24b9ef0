// X11: the screen that DISPLAY names, read as Xlib reads it when it connects (XCB's parser),
// without connecting.
#include <stdlib.h>
#include <xcb/xcb.h>

#include "win32/sdl/layer.h"

int NamedXScreen() {
    char* host = NULL;
    int number = 0;
    int screen = 0;
    if (!xcb_parse_display(NULL, &host, &number, &screen)) {
        return 0;
    }
    free(host);
    return screen;
}
