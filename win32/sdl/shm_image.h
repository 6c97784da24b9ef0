// A window's own X shared-memory image, for showing frames without waiting for the X server:
// the image is handed over with one request and the server's copy runs while the next frame is
// rendered; the wait for it comes only when the image is written again. Where the window is not
// on a local X display with MIT-SHM and 32-bit 0x00RRGGBB pixels, there is no image (NULL).
#pragma once

#include <SDL.h>

#include "win32/sdl/stretch.h"

struct ShmImage;

// An image the size of the window's client area, or NULL (nothing left behind) when the
// display cannot take one.
ShmImage* CreateShmImage(SDL_Window* window);
// Waits until the server has finished with the image, then frees it.
void DestroyShmImage(ShmImage* image);
// The image's pixels to write, once the server is done reading the last frame from them; made
// again at a new size when the window was resized. top is NULL when that failed.
TargetPixels WritableShmPixels(ShmImage* image, SDL_Window* window);
// Hands the rectangle of the image to the server to copy into the window; does not wait.
bool ShowShmImage(ShmImage* image, const SDL_Rect& rect);
