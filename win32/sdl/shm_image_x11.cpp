// X11: the window's pixels in memory shared with the X server, which ShmPutImage reads. The
// segment is named to the server by a file descriptor, never by a System V id: a server in
// another IPC namespace (the program in a container) would look the id up in its own and
// could show another process's segment that happens to have it. Where the server cannot take
// a descriptor (MIT-SHM before 1.2, a remote display), the pixels go in the request itself.
// SDL's own window surface waits for the server after every frame (XSync); here two images take
// turns: the server copies one while the next frame is rendered and stretched into the other,
// and each put asks for a completion event, so that the wait before an image is written again
// is, as a rule, no wait at all.
#include <SDL_syswm.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>
#include <xcb/shm.h>

#include "win32/sdl/shm_image.h"

namespace {

struct Buffer {
    uint8_t* pixels = NULL;  // NULL between a failed remake and the next try
    size_t size = 0;
    int32_t width = 0;
    int32_t height = 0;
    ptrdiff_t stride = 0;          // bytes
    xcb_shm_seg_t segment = 0;     // shared memory: the server's name for it
    XImage* image = NULL;          // XPutImage: the record that describes the pixels
    bool reading = false;          // a put was sent that the server may not have finished
    unsigned int putSequence = 0;  // that put's request number, as XCB counts (32 bits)
};

}  // namespace

struct ShmImage {
    Display* display = NULL;
    xcb_connection_t* connection = NULL;
    Window window = 0;
    Visual* visual = NULL;
    int depth = 0;
    int bitsPerPixel = 0;
    int scanlinePad = 0;
    PixelLayout layout = {};
    bool shared = false;  // shared memory passed as a descriptor, else XPutImage
    GC gc = NULL;
    Buffer buffers[2];
    int writing = 0;  // the buffer written and shown next
};

namespace {

int HostByteOrder() {
    const uint32_t one = 1;
    uint8_t firstByte = 0;
    memcpy(&firstByte, &one, 1);
    return firstByte == 1 ? LSBFirst : MSBFirst;
}

// Shared memory is only shared with a server on this machine.
bool IsLocal(Display* display) {
    const char* name = DisplayString(display);
    return name != NULL && (name[0] == ':' || strncmp(name, "unix:", 5) == 0);
}

// MIT-SHM 1.2 or later: segments passed as file descriptors.
bool TakesDescriptors(xcb_connection_t* connection) {
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_shm_id);
    if (extension == NULL || !extension->present) {
        return false;
    }
    xcb_shm_query_version_reply_t* version =
        xcb_shm_query_version_reply(connection, xcb_shm_query_version(connection), NULL);
    const bool takes =
        version != NULL && (version->major_version > 1 ||
                            (version->major_version == 1 && version->minor_version >= 2));
    free(version);
    return takes;
}

// The screen's pixels as we can write them: red, green and blue fields of 16 or 32 bits a
// pixel. That is TrueColor, and DirectColor, which SDL takes where it can for gamma ramps and
// fills with an even ramp; a screen whose own visual maps pixels through a palette is refused
// by name, whatever SDL took for the window.
bool ReadPixelFormat(ShmImage* shm, Screen* screen, std::string* reason) {
    char text[160];
    const int windowClass = shm->visual->c_class;
    const int screenClass = DefaultVisualOfScreen(screen)->c_class;
    if (screenClass != TrueColor || (windowClass != TrueColor && windowClass != DirectColor)) {
        const int visualClass = screenClass != TrueColor ? screenClass : windowClass;
        snprintf(
            text, sizeof text, "the screen has %d-bit %s pixels", DefaultDepthOfScreen(screen),
            visualClass == StaticGray || visualClass == GrayScale ? "grey-scale" : "colour-mapped");
        *reason = text;
        return false;
    }
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(shm->display, &count);
    for (int k = 0; k < count; ++k) {
        if (formats[k].depth == shm->depth) {
            shm->bitsPerPixel = formats[k].bits_per_pixel;
            shm->scanlinePad = formats[k].scanline_pad;
        }
    }
    XFree(formats);
    if (shm->bitsPerPixel % 8 != 0 || shm->scanlinePad % 8 != 0 || shm->scanlinePad == 0 ||
        !LayoutFromMasks(shm->bitsPerPixel / 8, uint32_t(shm->visual->red_mask),
                         uint32_t(shm->visual->green_mask), uint32_t(shm->visual->blue_mask),
                         &shm->layout)) {
        snprintf(text, sizeof text,
                 "the screen's %d-bit pixels (%d bits in memory, masks %lx %lx %lx) are not "
                 "ones the layer writes",
                 shm->depth, shm->bitsPerPixel, shm->visual->red_mask, shm->visual->green_mask,
                 shm->visual->blue_mask);
        *reason = text;
        return false;
    }
    return true;
}

// The server has answered every request up to the put when its completion event, or any later
// reply or event, has been read; whoever takes the event from the queue (SDL's event pump
// ignores it), Xlib has noted its request number. Otherwise one round trip settles it.
void WaitForServer(Display* display, Buffer* buffer) {
    if (!buffer->reading) {
        return;
    }
    XEventsQueued(display, QueuedAfterReading);
    if (int32_t(uint32_t(XLastKnownRequestProcessed(display)) - buffer->putSequence) < 0) {
        XSync(display, False);
    }
    buffer->reading = false;
}

void FreeBuffer(ShmImage* shm, Buffer* buffer) {
    if (buffer->pixels == NULL) {
        return;
    }
    WaitForServer(shm->display, buffer);
    if (buffer->segment != 0) {
        xcb_shm_detach(shm->connection, buffer->segment);
        munmap(buffer->pixels, buffer->size);
    } else {
        buffer->image->data = NULL;  // the pixels are ours, freed below
        XDestroyImage(buffer->image);
        free(buffer->pixels);
    }
    *buffer = Buffer();
}

// Memory of our own, mapped by the server from the descriptor we pass: it cannot map anything
// else, whichever IPC namespace it lives in.
bool ShareMemory(ShmImage* shm, Buffer* buffer, std::string* reason) {
    const int descriptor = memfd_create("menger frame", MFD_CLOEXEC);
    if (descriptor < 0) {
        *reason = std::string("memfd_create: ") + strerror(errno);
        return false;
    }
    void* pixels = MAP_FAILED;
    if (ftruncate(descriptor, off_t(buffer->size)) == 0) {
        pixels = mmap(NULL, buffer->size, PROT_READ | PROT_WRITE, MAP_SHARED, descriptor, 0);
    }
    if (pixels == MAP_FAILED) {
        *reason = std::string("shared memory: ") + strerror(errno);
        close(descriptor);
        return false;
    }
    // XCB closes the descriptor once it is sent; the mapping stays.
    const xcb_shm_seg_t segment = xcb_generate_id(shm->connection);
    xcb_generic_error_t* error = xcb_request_check(
        shm->connection, xcb_shm_attach_fd_checked(shm->connection, segment, descriptor, 0));
    if (error != NULL) {
        char text[80];
        snprintf(text, sizeof text, "the X server refused the shared memory (X error %d)",
                 error->error_code);
        *reason = text;
        free(error);
        munmap(pixels, buffer->size);
        return false;
    }
    buffer->pixels = static_cast<uint8_t*>(pixels);
    buffer->segment = segment;
    return true;
}

bool SendableMemory(ShmImage* shm, Buffer* buffer, std::string* reason) {
    buffer->pixels = static_cast<uint8_t*>(calloc(1, buffer->size));
    if (buffer->pixels != NULL) {
        buffer->image =
            XCreateImage(shm->display, shm->visual, unsigned(shm->depth), ZPixmap, 0,
                         reinterpret_cast<char*>(buffer->pixels), unsigned(buffer->width),
                         unsigned(buffer->height), shm->scanlinePad, int(buffer->stride));
    }
    if (buffer->image == NULL) {
        free(buffer->pixels);
        buffer->pixels = NULL;
        *reason = "no memory for the window's image";
        return false;
    }
    // Our words are in this machine's byte order; Xlib swaps them for a server of the other.
    buffer->image->byte_order = HostByteOrder();
    return true;
}

bool MakeBuffer(ShmImage* shm, Buffer* buffer, int32_t width, int32_t height, std::string* reason) {
    *buffer = Buffer();
    buffer->width = width;
    buffer->height = height;
    const int64_t rowBits = int64_t(width) * shm->bitsPerPixel;
    buffer->stride =
        ptrdiff_t((rowBits + shm->scanlinePad - 1) / shm->scanlinePad * shm->scanlinePad / 8);
    buffer->size = size_t(buffer->stride) * size_t(height);
    const bool made =
        shm->shared ? ShareMemory(shm, buffer, reason) : SendableMemory(shm, buffer, reason);
    if (!made) {
        *buffer = Buffer();
    }
    return made;
}

void FreeBuffers(ShmImage* shm) {
    for (Buffer& buffer : shm->buffers) {
        FreeBuffer(shm, &buffer);
    }
}

bool MakeBuffers(ShmImage* shm, int32_t width, int32_t height, std::string* reason) {
    if (width <= 0 || height <= 0) {
        *reason = "the window has no pixels";
        return false;
    }
    for (Buffer& buffer : shm->buffers) {
        if (!MakeBuffer(shm, &buffer, width, height, reason)) {
            FreeBuffers(shm);
            return false;
        }
    }
    return true;
}

bool X11Window(SDL_Window* window, SDL_SysWMinfo* info) {
    SDL_VERSION(&info->version);
    return SDL_GetWindowWMInfo(window, info) && info->subsystem == SDL_SYSWM_X11;
}

char lostTitle[256];

// Xlib's I/O error handler must not return: it ends the process, and nothing more is asked of
// the display. errno is the failed read's or write's; a server that went away shows as an
// end of file (no errno, or EAGAIN) or a reset connection.
int EndOnLostConnection(Display* display) {
    const int error = errno;
    const char* name = DisplayString(display);
    if (error == 0 || error == EAGAIN || error == EPIPE || error == ECONNRESET) {
        fprintf(stderr, "%s: lost the display: the X server of %s closed the connection\n",
                lostTitle, name != NULL ? name : "the display");
    } else {
        fprintf(stderr, "%s: lost the display: %s (X server of %s)\n", lostTitle, strerror(error),
                name != NULL ? name : "the display");
    }
    fflush(stdout);
    _exit(1);
}

}  // namespace

const bool kShmImagesBuilt = true;

ShmImage* CreateShmImage(SDL_Window* window, std::string* reason) {
    SDL_SysWMinfo info;
    if (!X11Window(window, &info)) {
        *reason = "not an X11 window";
        return NULL;
    }
    Display* display = info.info.x11.display;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, info.info.x11.window, &attributes)) {
        *reason = "the X window's attributes cannot be read";
        return NULL;
    }
    ShmImage* shm = new ShmImage;
    shm->display = display;
    shm->connection = XGetXCBConnection(display);
    shm->window = info.info.x11.window;
    shm->visual = attributes.visual;
    shm->depth = attributes.depth;
    if (!ReadPixelFormat(shm, attributes.screen, reason)) {
        delete shm;
        return NULL;
    }
    shm->shared = IsLocal(display) && ImageByteOrder(display) == HostByteOrder() &&
                  TakesDescriptors(shm->connection);
    shm->gc = XCreateGC(display, shm->window, 0, NULL);
    if (shm->gc == NULL) {
        *reason = "no graphics context for the window (XCreateGC)";
        delete shm;
        return NULL;
    }
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    std::string sharing;
    if (shm->shared && !MakeBuffers(shm, width, height, &sharing)) {
        shm->shared = false;  // the images then go in the requests
    }
    if (!shm->shared && !MakeBuffers(shm, width, height, reason)) {
        XFreeGC(display, shm->gc);
        delete shm;
        return NULL;
    }
    return shm;
}

void DestroyShmImage(ShmImage* shm) {
    if (shm == NULL) {
        return;
    }
    FreeBuffers(shm);
    XFreeGC(shm->display, shm->gc);
    delete shm;
}

const char* ShmImageTransport(const ShmImage* shm) {
    return shm->shared ? "shared memory" : "XPutImage";
}

const PixelLayout& ShmImageLayout(const ShmImage* shm) {
    return shm->layout;
}

bool WritableShmPixels(ShmImage* shm, SDL_Window* window, TargetBytes* target,
                       std::string* reason) {
    Buffer* buffer = &shm->buffers[shm->writing];
    WaitForServer(shm->display, buffer);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    if (buffer->pixels == NULL || buffer->width != width || buffer->height != height) {
        FreeBuffers(shm);
        if (!MakeBuffers(shm, width, height, reason)) {
            return false;
        }
    }
    *target = {buffer->pixels, buffer->width, buffer->height, buffer->stride,
               shm->layout.bytesPerPixel};
    return true;
}

bool ShowShmImage(ShmImage* shm, const SDL_Rect& rect) {
    Buffer* buffer = &shm->buffers[shm->writing];
    if (buffer->pixels == NULL) {
        return false;
    }
    if (buffer->segment != 0) {
        const xcb_void_cookie_t put = xcb_shm_put_image(
            shm->connection, uint32_t(shm->window), XGContextFromGC(shm->gc),
            uint16_t(buffer->width), uint16_t(buffer->height), uint16_t(rect.x), uint16_t(rect.y),
            uint16_t(rect.w), uint16_t(rect.h), int16_t(rect.x), int16_t(rect.y),
            uint8_t(shm->depth), XCB_IMAGE_FORMAT_Z_PIXMAP, 1, buffer->segment, 0);
        xcb_flush(shm->connection);
        buffer->reading = true;
        buffer->putSequence = put.sequence;
    } else {
        XPutImage(shm->display, shm->window, shm->gc, buffer->image, rect.x, rect.y, rect.x, rect.y,
                  unsigned(rect.w), unsigned(rect.h));
        XFlush(shm->display);
    }
    shm->writing = 1 - shm->writing;
    return true;
}

void EndOnLostDisplay(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!X11Window(window, &info)) {
        return;
    }
    snprintf(lostTitle, sizeof lostTitle, "%s", SDL_GetWindowTitle(window));
    XSetIOErrorHandler(EndOnLostConnection);
}
