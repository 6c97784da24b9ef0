// Windows: PassStdoutLineByLine, seen through the C runtime's own buffering (fputs: mingw-w64's
// printf, which the program uses, happens to write at once whatever the buffering). The
// runtime takes _IOLBF for full buffering; each line must still reach the file at once.
#include "host/stdout_lines.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>
#include <stdio.h>

#include <string>

#include "win32/win32.h"

namespace {

std::string FileText(const char* path) {
    std::string text;
    FILE* file = fopen(path, "rb");
    if (file != NULL) {
        char buffer[256];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, file)) > 0) {
            text.append(buffer, n);
        }
        fclose(file);
    }
    return text;
}

}  // namespace

TEST(StdoutLines, EachLineReachesTheFileAtOnce) {
    char folder[MAX_PATH];
    char path[MAX_PATH];
    ASSERT_NE(0u, GetTempPathA(MAX_PATH, folder));
    ASSERT_NE(0u, GetTempFileNameA(folder, "out", 0, path));

    // Standard output into the file for the test, and back to GoogleTest's afterwards.
    fflush(stdout);
    const int saved = _dup(_fileno(stdout));
    ASSERT_NE(nullptr, freopen(path, "w", stdout));
    PassStdoutLineByLine();
    fputs("60.00 fps\n", stdout);
    const std::string first = FileText(path);
    fputs("59.94 fps\n", stdout);
    const std::string second = FileText(path);
    fflush(stdout);
    _dup2(saved, _fileno(stdout));
    _close(saved);
    DeleteFileA(path);

    EXPECT_EQ("60.00 fps\r\n", first);
    EXPECT_EQ("60.00 fps\r\n59.94 fps\r\n", second);
}
