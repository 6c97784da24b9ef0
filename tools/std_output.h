// Standard output taken for the tool's own data (a raw video stream, a figure for scripts):
// the frame-rate lines, which the meter prints on standard output, go to standard error from
// then on, and the stream takes bytes as they are (no line-end translation). Writes into a
// closed pipe then fail with the system's reason instead of ending the process.
#pragma once

#include <stdio.h>

// Call before anything is printed. NULL, with errno set, when it cannot be done.
FILE* TakeStandardOutput();

// Writes into a pipe or FIFO whose reader has gone fail (EPIPE) instead of ending the process.
void FailWritesToClosedPipes();
