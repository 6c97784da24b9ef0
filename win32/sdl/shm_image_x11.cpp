// X11: the window's pixels in shared-memory segments (MIT-SHM) that the X server reads with
// ShmPutImage. SDL's own window surface does the same but waits for the server after every
// frame (XSync). Here two images take turns: the server copies one while the next frame is
// rendered and stretched into the other, and each put asks for a completion event, so that the
// wait before an image is written again is, as a rule, no wait at all.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <string.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include "win32/sdl/shm_image.h"

namespace {

struct Buffer {
    XImage* image = NULL;          // NULL between a failed remake and the next try
    XShmSegmentInfo segment = {};  // the image keeps a pointer to this record
    bool reading = false;          // a put was sent that the server may not have finished
    unsigned long putRequest = 0;  // that put's request number
};

}  // namespace

struct ShmImage {
    Display* display = NULL;
    Window window = 0;
    Visual* visual = NULL;
    int depth = 0;
    GC gc = NULL;
    Buffer buffers[2];
    int writing = 0;  // the buffer written and shown next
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

// The server has answered every request up to the put when its completion event, or any later
// reply or event, has been read; whoever takes the event from the queue (SDL's event pump
// ignores it), Xlib has noted its request number. Otherwise one round trip settles it.
void WaitForServer(Display* display, Buffer* buffer) {
    if (!buffer->reading) {
        return;
    }
    XEventsQueued(display, QueuedAfterReading);
    if (long(XLastKnownRequestProcessed(display) - buffer->putRequest) < 0) {
        XSync(display, False);
    }
    buffer->reading = false;
}

void FreeImage(Display* display, Buffer* buffer) {
    if (buffer->image == NULL) {
        return;
    }
    WaitForServer(display, buffer);
    XShmDetach(display, &buffer->segment);
    XDestroyImage(buffer->image);  // frees the record only: the pixels are the segment's
    shmdt(buffer->segment.shmaddr);
    buffer->image = NULL;
    buffer->segment = {};
}

bool MakeImage(ShmImage* shm, Buffer* buffer, int width, int height) {
    XShmSegmentInfo& segment = buffer->segment;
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
        segment = {};
        return false;
    }
    buffer->image = image;
    return true;
}

void FreeImages(ShmImage* shm) {
    for (Buffer& buffer : shm->buffers) {
        FreeImage(shm->display, &buffer);
    }
}

bool MakeImages(ShmImage* shm, int width, int height) {
    for (Buffer& buffer : shm->buffers) {
        if (width <= 0 || height <= 0 || !MakeImage(shm, &buffer, width, height)) {
            FreeImages(shm);
            return false;
        }
    }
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
    if (!MakeImages(shm, width, height)) {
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
    FreeImages(shm);
    XFreeGC(shm->display, shm->gc);
    delete shm;
}

TargetPixels WritableShmPixels(ShmImage* shm, SDL_Window* window) {
    Buffer* buffer = &shm->buffers[shm->writing];
    WaitForServer(shm->display, buffer);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    if (buffer->image == NULL || buffer->image->width != width || buffer->image->height != height) {
        FreeImages(shm);
        if (!MakeImages(shm, width, height)) {
            return {NULL, 0, 0, 0};
        }
    }
    XImage* image = buffer->image;
    return {reinterpret_cast<uint32_t*>(image->data), image->width, image->height,
            image->bytes_per_line / 4};
}

bool ShowShmImage(ShmImage* shm, const SDL_Rect& rect) {
    Buffer* buffer = &shm->buffers[shm->writing];
    const unsigned long request = XNextRequest(shm->display);
    if (buffer->image == NULL ||
        !XShmPutImage(shm->display, shm->window, shm->gc, buffer->image, rect.x, rect.y, rect.x,
                      rect.y, unsigned(rect.w), unsigned(rect.h), True)) {
        return false;
    }
    XFlush(shm->display);
    buffer->reading = true;
    buffer->putRequest = request;
    shm->writing = 1 - shm->writing;
    return true;
}
