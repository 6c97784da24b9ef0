// The page's side of the frame loop: the frame buffer lives here, each WebRenderFrame call is
// one RenderFrame into it, and the frame is handed to the canvas as the bytes it takes.
// Called from the page's script, one call at a time; the meter prints through standard output.
#pragma once

#include <stdint.h>

extern "C" {

// The frame size, as the program's window host uses it.
int32_t WebFrameWidth();
int32_t WebFrameHeight();

// Renders the next frame, 240 x 180 pixels of 0x00RRGGBB, and returns the same frame as
// canvas bytes (R, G, B, 255 per pixel, top row first).
const uint8_t* WebRenderFrame();

// The frame as RenderFrame wrote it: for checksums over the pixels' bytes.
const uint32_t* WebPixels();

// count frames that only advance the animation clock and the meter (RenderFrame with an empty
// size), so that the next WebRenderFrame draws frame n + count.
void WebSkipFrames(uint32_t count);

// The renderer's path in this module: "simd128" or "scalar".
const char* WebPathName();
}
