#include <emscripten.h>
#include <errno.h>

#include "tools/std_output.h"

// Under node, Emscripten's descriptors 1 and 2 write to node's own 1 and 2, but its dup()
// fails for them (ENOENT), and a file it opens is written at positions, which a pipe refuses.
// So its table of descriptors is set by hand: a new entry on node's own reopening of standard
// output (appending: a file redirected to stays whole), written as a stream, and one on node's
// reopening of standard error over 1, which C's stdout writes to. (A copy of entry 2 would be
// closed twice at exit, which fails the exit code.)
FILE* TakeStandardOutput() {
    fflush(stdout);
    const int data = EM_ASM_INT({
        var fd = FS.nextfd();
        var data;
        var lines;
        try {
            data = require('fs').openSync('/dev/stdout', 'a');
            lines = require('fs').openSync('/dev/stderr', 'a');
        } catch (e) {
            return -1;
        }
        FS.streams[fd] = Object.assign({}, FS.streams[1], {fd : fd, nfd : data});
        FS.streams[1] = Object.assign({}, FS.streams[2], {fd : 1, nfd : lines});
        return fd;
    });
    if (data == -1) {
        errno = EBADF;
        return nullptr;
    }
    setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    return fdopen(data, "wb");
}

// Node ignores SIGPIPE itself: a write into a closed pipe fails with EPIPE.
void FailWritesToClosedPipes() {}
