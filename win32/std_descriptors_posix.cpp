// Descriptors 0, 1 and 2 held from before main. A program started with one of them closed
// would otherwise give that number to the first file or connection it opens (the X connection,
// a PNG file), and then write its standard output or its error lines into it. Windows' C
// runtime keeps the three numbers reserved itself; here a static initialiser does.
#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A closed descriptor is opened on /dev/null the wrong way round (standard input for writing,
// the outputs for reading): its number is taken, but reading or writing it still fails with
// EBADF as on the closed descriptor, so a tool still sees that its output went nowhere.
__attribute__((constructor(101))) void HoldStandardDescriptors() {
    const int savedErrno = errno;
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) {
            continue;
        }
        // The lowest free number is taken: with 0 to fd - 1 open, that is fd itself.
        const int held = open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
        if (held != -1 && held != fd) {
            close(held);
        }
    }
    errno = savedErrno;
}

}  // namespace
