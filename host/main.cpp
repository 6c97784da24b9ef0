// menger: the fly-through in a window covering three quarters of the screen, its frame rate
// printed once a second on standard output. Exit code 0 when Esc or the close button ends it,
// 1 (with one line on standard error) when the window cannot be set up.
#include <stdio.h>

#include "host/dib_window.h"
#include "host/stdout_lines.h"
#include "render/frame.h"
#include "win32/win32.h"

namespace {

const char kTitle[] = "Create DIB";

// One line naming the cause, as far as the system can tell it.
void ReportSetupFailure() {
    const DWORD error = GetLastError();
    char cause[512] = "";
    if (error != ERROR_SUCCESS &&
        FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, NULL, error, 0,
                       cause, sizeof cause, NULL) == 0) {
        snprintf(cause, sizeof cause, "error %lu", static_cast<unsigned long>(error));
    }
    // System messages end in a line break and may hold more: the report stays one line.
    size_t end = 0;
    for (size_t k = 0; cause[k] != '\0'; ++k) {
        if (static_cast<unsigned char>(cause[k]) < ' ') {
            cause[k] = ' ';
        }
        if (cause[k] != ' ') {
            end = k + 1;
        }
    }
    cause[end] = '\0';
    fprintf(stderr, "%s: cannot create the window%s%s\n", kTitle, end > 0 ? ": " : "", cause);
}

}  // namespace

int main(int, char**, char**) {
    PassStdoutLineByLine();
    SetLastError(ERROR_SUCCESS);
    if (RunDibWindow(kTitle, kFrameWidth, kFrameHeight, 0.75f, RenderFrame) != S_OK) {
        ReportSetupFailure();
        return 1;
    }
    return 0;
}
