// The frame-rate meter: counts frames and, once at least 1000 ms have passed since its last
// report, prints the stretch's average rate to standard output as "NN.NN fps".
// Call TickFrameRate once per rendered frame, from one thread only; it reads timeGetTime.
#pragma once

void TickFrameRate();
