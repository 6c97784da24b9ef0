/*
 * Writes a file under a hidden name beside its final path, then renames it into place or removes
 * it; each file CreateTemporary opens should go to one of the other two, which close it.
 */
#include "tools/temporary_file.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

FILE* CreateTemporary(const std::string& path, std::string* temporary) {
    const size_t slash = path.rfind('/');
    // For "out/a.webp" the first name tried is "out/.a.webp.<pid>-0.tmp"; with no slash the
    // directory part is empty.
    const std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        *temporary = dir + "." + name + "." + std::to_string(getpid()) + "-" +
                     std::to_string(attempt) + ".tmp";
        // O_EXCL fails with EEXIST on a taken name, so the loop moves to the next attempt number.
        const int fd = open(temporary->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd != -1) {
            FILE* file = fdopen(fd, "wb");
            if (file == nullptr) {
                const int error = errno;
                close(fd);
                unlink(temporary->c_str());
                errno = error;
            }
            return file;
        }
        if (errno != EEXIST) {
            return nullptr;
        }
    }
    return nullptr;
}

bool CommitTemporary(FILE* file, const std::string& temporary, const std::string& path) {
    if (fclose(file) == 0 && rename(temporary.c_str(), path.c_str()) == 0) {
        return true;
    }
    const int error = errno;
    unlink(temporary.c_str());
    errno = error;
    return false;
}

void DiscardTemporary(FILE* file, const std::string& temporary) {
    const int error = errno;
    fclose(file);
    unlink(temporary.c_str());
    errno = error;
}
