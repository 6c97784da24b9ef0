#include <signal.h>
#include <unistd.h>

#include "tools/std_output.h"

FILE* TakeStandardOutput() {
    FailWritesToClosedPipes();
    const int data = dup(STDOUT_FILENO);
    if (data == -1) {
        return nullptr;
    }
    FILE* stream = fdopen(data, "wb");
    if (stream == nullptr || dup2(STDERR_FILENO, STDOUT_FILENO) == -1) {
        if (stream != nullptr) {
            fclose(stream);
        } else {
            close(data);
        }
        return nullptr;
    }
    // Now on standard error's descriptor: each frame-rate line as it comes, as stderr would.
    setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    return stream;
}

void FailWritesToClosedPipes() {
    signal(SIGPIPE, SIG_IGN);
}
