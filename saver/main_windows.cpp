// menger.scr: the fly-through as a Windows screen saver. /s: full screen until input; /p HWND:
// the preview, a child of that window until it goes away; /c, /c:HWND or nothing: the
// settings, of which there are none. Exit code 0 when it ended as asked, 1 when it could not
// draw (one line on standard error, where there is one), 2 for anything else on the command
// line, with nothing shown.
#include <stdint.h>
#include <stdio.h>

#include "render/frame.h"
#include "saver/command_line.h"
#include "host/report.h"
#include "saver/saver.h"

namespace {

const char kProgram[] = "menger.scr";

}  // namespace

int main(int argc, char** argv) {
    const SaverCommand command = ParseScreenSaverSwitches(argc - 1, argv + 1);
    switch (command.kind) {
        case SaverCommand::kBad:
            return 2;
        case SaverCommand::kSettings:
            MessageBoxA(reinterpret_cast<HWND>(command.window), "This screen saver has no options.",
                        "Menger", MB_OK | MB_ICONINFORMATION);
            return 0;
        case SaverCommand::kRun:
            break;
    }
    SetLastError(ERROR_SUCCESS);
    const SaverTarget target = {command.mode, reinterpret_cast<HWND>(command.window)};
    if (RunSaver(target, RenderFrame) != S_OK) {
        char what[64] = "cannot cover the screen";
        if (target.mode == SaverMode::kChild) {
            snprintf(what, sizeof what, "cannot draw in window %lu",
                     static_cast<unsigned long>(command.window));
        }
        ReportFailure(kProgram, what);
        return 1;
    }
    return 0;
}
