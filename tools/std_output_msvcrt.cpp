#include <fcntl.h>
#include <io.h>

#include "tools/std_output.h"

// Microsoft's C runtime opens standard output in text mode, where every byte 10 would gain a
// 13 before it: the stream's descriptor is switched to binary.
FILE* TakeStandardOutput() {
    const int data = _dup(_fileno(stdout));
    if (data == -1) {
        return nullptr;
    }
    _setmode(data, _O_BINARY);
    FILE* stream = _fdopen(data, "wb");
    if (stream == nullptr || _dup2(_fileno(stderr), _fileno(stdout)) == -1) {
        if (stream != nullptr) {
            fclose(stream);
        } else {
            _close(data);
        }
        return nullptr;
    }
    // _IOLBF means full buffering here: unbuffered, each line goes out as it is printed.
    setvbuf(stdout, nullptr, _IONBF, 0);
    return stream;
}

// Windows has no signal for a closed pipe: the write fails by itself.
void FailWritesToClosedPipes() {}
