// The frame-rate meter as the saver links it, in place of meter/frame_rate.cpp: the renderer
// ticks it after every frame, and a screen saver prints nothing (its daemon may show its
// output on the screen) and counts nothing that would be printed.
#include "meter/frame_rate.h"

void TickFrameRate() {}
