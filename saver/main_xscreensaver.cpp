// menger-saver: the fly-through as an XScreenSaver hack. It draws on the daemon's window
// (-window-id ID or $XSCREENSAVER_WINDOW), on the root window (-root), or in a window of its
// own (-window, the default), one frame per display refresh, silently, until SIGTERM ends it
// (or the close button, in its own window). Exit code 1 with one line on standard error when
// it cannot draw, 2 for an unknown option.
#include <stdio.h>
#include <stdlib.h>

#include "render/frame.h"
#include "saver/command_line.h"
#include "host/report.h"
#include "saver/saver.h"

namespace {

const char kProgram[] = "menger-saver";

}  // namespace

int main(int argc, char** argv) {
    const SaverCommand command =
        ParseHackArguments(argc - 1, argv + 1, getenv("XSCREENSAVER_WINDOW"));
    if (command.kind != SaverCommand::kRun) {
        fprintf(stderr, "%s: %s (usage: %s [-window | -root | -window-id ID])\n", kProgram,
                command.error.c_str(), kProgram);
        return 2;
    }
    SetLastError(ERROR_SUCCESS);
    SaverTarget target = {command.mode, reinterpret_cast<HWND>(command.window)};
    if (command.desktop) {
        target.parent = GetDesktopWindow();
        if (target.parent == NULL) {
            ReportFailure(kProgram, "cannot find the root window");
            return 1;
        }
    }
    if (RunSaver(target, RenderFrame) != S_OK) {
        char what[64] = "cannot open its window";
        if (target.mode == SaverMode::kChild) {
            snprintf(what, sizeof what, "cannot draw on window 0x%lx",
                     static_cast<unsigned long>(reinterpret_cast<uintptr_t>(target.parent)));
        }
        ReportFailure(kProgram, what);
        return 1;
    }
    return 0;
}
