// A window's own X shared-memory images, for showing frames without waiting for the X server:
// two images the size of the client area take turns, each handed over with one request, so the
// server copies one frame while the next is rendered and written into the other. Where the
// window is not on a local X display with MIT-SHM and 32-bit 0x00RRGGBB pixels, there are no
// images (NULL).
#pragma once

#include <SDL.h>

#include "win32/sdl/stretch.h"

struct ShmImage;

// The images for the window's client area, or NULL (nothing left behind) when the display
// cannot take them.
ShmImage* CreateShmImage(SDL_Window* window);
// Waits until the server has finished with the images, then frees them.
void DestroyShmImage(ShmImage* image);
// The pixels of the image whose turn it is, once the server is done reading its last frame from
// them; both images are made again at a new size when the window was resized. top is NULL when
// that failed.
TargetPixels WritableShmPixels(ShmImage* image, SDL_Window* window);
// Hands the rectangle of that image to the server to copy into the window, without waiting;
// the other image's turn comes next.
bool ShowShmImage(ShmImage* image, const SDL_Rect& rect);
