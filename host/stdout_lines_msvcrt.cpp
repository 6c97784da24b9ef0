#include <stdio.h>

#include "host/stdout_lines.h"

// Microsoft's C runtime takes _IOLBF for full buffering: a pipe would see the frame-rate lines
// only when 4 KiB of them had piled up, minutes later. Unbuffered, each line goes out as it
// is printed; at one line a second the extra writes cost nothing.
void PassStdoutLineByLine() {
    setvbuf(stdout, NULL, _IONBF, 0);
}
