/*
 * Line-buffers standard output, so each line is written once its newline is printed.
 */
#include <stdio.h>

#include "host/stdout_lines.h"

void PassStdoutLineByLine() {
    setvbuf(stdout, NULL, _IOLBF, BUFSIZ);
}
