// X11: the window's pixels in a shared-memory segment (MIT-SHM) that the X server reads with
// ShmPutImage. SDL's own window surface does the same but waits for the server after every
// frame (XSync); here the wait comes just before the image is written again, when the server
// has usually finished, so its copy of one frame overlaps the rendering of the next.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <string.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include "win32/sdl/shm_image.h"

struct ShmImage {
    Display* display = NULL;
    Window window = 0;
    Visual* visual = NULL;
    int depth = 0;
    GC gc = NULL;
    XImage* image = NULL;  // NULL between a failed remake and the next try
    XShmSegmentInfo segment = {};
    bool reading = false;  // a put was sent that the server may not have finished
};

namespace {

bool attachRefused = false;

int NoteAttachRefused(Display*, XErrorEvent*) {
    attachRefused = true;
    return 0;
}

// Shared memory is only shared with a server on this machine.
bool IsLocal(Display* display) {
    const char* name = DisplayString(display);
    return name != NULL && (name[0] == ':' || strncmp(name, "unix:", 5) == 0);
}

// The image's words hold 0x00RRGGBB as the DIB's do, in this machine's byte order.
bool TakesDibPixels(const XImage& image, const Visual& visual) {
    const uint32_t one = 1;
    uint8_t firstByte = 0;
    memcpy(&firstByte, &one, 1);
    const int hostOrder = firstByte == 1 ? LSBFirst : MSBFirst;
    return image.bits_per_pixel == 32 && image.byte_order == hostOrder &&
           visual.red_mask == 0xff0000 && visual.green_mask == 0xff00 && visual.blue_mask == 0xff;
}

void WaitForServer(ShmImage* shm) {
    if (shm->reading) {
        XSync(shm->display, False);
        shm->reading = false;
    }
}

void FreeImage(ShmImage* shm) {
    if (shm->image == NULL) {
        return;
    }
    WaitForServer(shm);
    XShmDetach(shm->display, &shm->segment);
    XDestroyImage(shm->image);  // frees the record only: the pixels are the segment's
    shmdt(shm->segment.shmaddr);
    shm->image = NULL;
    shm->segment = {};
}

bool MakeImage(ShmImage* shm, int width, int height) {
    // The image keeps a pointer to its segment's record: the record lives in ours.
    XShmSegmentInfo& segment = shm->segment;
    segment = {};
    XImage* image = XShmCreateImage(shm->display, shm->visual, shm->depth, ZPixmap, NULL, &segment,
                                    width, height);
    if (image == NULL) {
        return false;
    }
    if (!TakesDibPixels(*image, *shm->visual)) {
        XDestroyImage(image);
        return false;
    }
    segment.shmid = shmget(IPC_PRIVATE, size_t(image->bytes_per_line) * height, IPC_CREAT | 0600);
    if (segment.shmid < 0) {
        XDestroyImage(image);
        return false;
    }
    segment.shmaddr = static_cast<char*>(shmat(segment.shmid, NULL, 0));
    if (segment.shmaddr == reinterpret_cast<char*>(-1)) {
        shmctl(segment.shmid, IPC_RMID, NULL);
        XDestroyImage(image);
        return false;
    }
    image->data = segment.shmaddr;
    segment.readOnly = False;
    // Errors of earlier requests go to the handler that was there; only the attach's to ours.
    XSync(shm->display, False);
    attachRefused = false;
    int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(NoteAttachRefused);
    const bool sent = XShmAttach(shm->display, &segment);
    XSync(shm->display, False);
    XSetErrorHandler(previous);
    // Both sides are attached (or the server never will be): the segment goes when they detach,
    // or when the process ends, however it ends.
    shmctl(segment.shmid, IPC_RMID, NULL);
    if (!sent || attachRefused) {
        shmdt(segment.shmaddr);
        XDestroyImage(image);
        return false;
    }
    shm->image = image;
    return true;
}

}  // namespace

ShmImage* CreateShmImage(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return NULL;
    }
    Display* display = info.info.x11.display;
    XWindowAttributes attributes;
    if (!IsLocal(display) || !XShmQueryExtension(display) ||
        !XGetWindowAttributes(display, info.info.x11.window, &attributes)) {
        return NULL;
    }
    ShmImage* shm = new ShmImage;
    shm->display = display;
    shm->window = info.info.x11.window;
    shm->visual = attributes.visual;
    shm->depth = attributes.depth;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    if (width <= 0 || height <= 0 || !MakeImage(shm, width, height)) {
        delete shm;
        return NULL;
    }
    shm->gc = XCreateGC(display, shm->window, 0, NULL);
    return shm;
}

void DestroyShmImage(ShmImage* shm) {
    if (shm == NULL) {
        return;
    }
    FreeImage(shm);
    XFreeGC(shm->display, shm->gc);
    delete shm;
}

TargetPixels WritableShmPixels(ShmImage* shm, SDL_Window* window) {
    WaitForServer(shm);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    if (shm->image == NULL || shm->image->width != width || shm->image->height != height) {
        FreeImage(shm);
        if (width <= 0 || height <= 0 || !MakeImage(shm, width, height)) {
            return {NULL, 0, 0, 0};
        }
    }
    XImage* image = shm->image;
    return {reinterpret_cast<uint32_t*>(image->data), image->width, image->height,
            image->bytes_per_line / 4};
}

bool ShowShmImage(ShmImage* shm, const SDL_Rect& rect) {
    if (shm->image == NULL ||
        !XShmPutImage(shm->display, shm->window, shm->gc, shm->image, rect.x, rect.y, rect.x,
                      rect.y, unsigned(rect.w), unsigned(rect.h), False)) {
        return false;
    }
    XFlush(shm->display);
    shm->reading = true;
    return true;
}
