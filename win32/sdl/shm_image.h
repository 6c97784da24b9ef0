// A window's own X images, for showing frames without waiting for the X server: two images
// the size of the client area take turns, each handed over with one request, so the server
// copies one frame while the next is rendered and written into the other. The pixels are
// memory shared with the server, passed to it as a file descriptor (MIT-SHM 1.2) so that it
// maps exactly our memory; where that cannot be had (a remote display, an older server) they
// are sent in the request (XPutImage). Any TrueColor screen: the pixels are in its layout.
#pragma once

#include <SDL.h>

#include <string>

#include "win32/sdl/pixel_layout.h"

struct ShmImage;

// Whether this build has the images at all (X11's libraries were there when it was built).
extern const bool kShmImagesBuilt;

// The images for the window's client area, or NULL (nothing left behind, the reason in
// *reason) when the window is not on an X display or the screen's pixels cannot be written.
ShmImage* CreateShmImage(SDL_Window* window, std::string* reason);
// Waits until the server has finished with the images, then frees them.
void DestroyShmImage(ShmImage* image);
// How the images reach the server: "shared memory" or "XPutImage".
const char* ShmImageTransport(const ShmImage* image);
const PixelLayout& ShmImageLayout(const ShmImage* image);
// The pixels of the image whose turn it is, once the server is done reading its last frame from
// them; both images are made again at a new size when the window was resized. False (the
// reason in *reason) when that failed.
bool WritableShmPixels(ShmImage* image, SDL_Window* window, TargetBytes* target,
                       std::string* reason);
// Hands the rectangle of that image to the server to copy into the window, without waiting;
// the other image's turn comes next.
bool ShowShmImage(ShmImage* image, const SDL_Rect& rect);
// From now on a lost connection to the window's X display ends the process with one line,
// "TITLE: lost the display: REASON", and exit code 1, instead of Xlib's own lines.
void EndOnLostDisplay(SDL_Window* window);
