// The frame renderer: each call advances the animation clock one step, renders the sponge
// fly-through into a width x height buffer of 0x00RRGGBB pixels (top row first, no gaps) and
// ticks the frame-rate meter. Called once per frame, from one thread; nothing is drawn when
// either size is not positive, but the clock and the meter still advance.
#pragma once

#include <stdint.h>

// The clock of the animation: 0 at start, + 0.016666 at the start of every call. Being a float
// it stops moving at 2^19, after 24,986,957 calls.
extern float animationTime;

// The size of the program's frame, which every host and tool renders.
const int32_t kFrameWidth = 240;
const int32_t kFrameHeight = 180;

void RenderFrame(uint32_t* pixels, int32_t width, int32_t height);
