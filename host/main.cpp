// menger: the fly-through in a window covering three quarters of the screen, its frame rate
// printed once a second on standard output. Exit code 0 when Esc or the close button ends it,
// 1 (with one line on standard error) when the window cannot be set up.
#include "host/dib_window.h"
#include "host/report.h"
#include "host/stdout_lines.h"
#include "render/frame.h"
#include "win32/win32.h"

const char kTitle[] = "Create DIB";

int main(int, char**, char**) {
    PassStdoutLineByLine();
    SetLastError(ERROR_SUCCESS);
    if (RunDibWindow(kTitle, kFrameWidth, kFrameHeight, 0.75f, RenderFrame) != S_OK) {
        ReportFailure(kTitle, "cannot create the window");
        return 1;
    }
    return 0;
}
