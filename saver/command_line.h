// What the saver was asked to do, read from its command line: Windows' screen saver switches
// (/s, /p HWND, /c) for menger.scr, XScreenSaver's hack options (-window-id ID, -root,
// -window, $XSCREENSAVER_WINDOW) for menger-saver. Plain parsing, no system call.
#pragma once

#include <stdint.h>

#include <string>

enum class SaverMode {
    kFullScreen,  // over the whole virtual screen, ended by input (/s)
    kChild,       // filling window, as its child (/p, a daemon's window, the root)
    kOwnWindow,   // a window of its own, ended by closing it (-window)
};

struct SaverCommand {
    enum Kind { kRun, kSettings, kBad } kind;
    SaverMode mode;
    uintptr_t window;   // kChild's parent, or the settings' owner (0: none)
    bool desktop;       // kChild on the desktop's window (-root without a daemon's window)
    std::string error;  // kBad: what was wrong, for a one-line report
};

// argv without the program's name. The switch is "/" or "-" and a letter in either case;
// a window handle follows as ":HANDLE" or as the next argument, in decimal.
SaverCommand ParseScreenSaverSwitches(int argc, const char* const* argv);
// argv without the program's name; daemonWindow is $XSCREENSAVER_WINDOW (NULL when unset).
// A window id is decimal or 0x-hexadecimal. -window-id names the window; else -window opens
// one of its own; else the daemon's window; else -root the desktop's, and with no option at
// all a window of its own.
SaverCommand ParseHackArguments(int argc, const char* const* argv, const char* daemonWindow);
