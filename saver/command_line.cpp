/*
 * Turns an argument list into a SaverCommand for two conventions: Windows screen-saver switches
 * (/s, /p, /c, with a handle after a colon or as the next argument) and XScreenSaver hack options
 * (-root, -window, -window-id), plus the daemon's window text passed in by the caller. ParseHandle
 * checks handles for both, and Bad builds the error result around its message. Each parser returns
 * at its first error.
 */
#include "saver/command_line.h"

#include <ctype.h>
#include <string.h>

namespace {

// Window handles are 32 bits wide on every Windows and as X ids.
const uint64_t kMaxHandle = 0xFFFFFFFFu;

// A whole non-zero number that fits a handle; hex only where allowed and asked for by "0x".
bool ParseHandle(const char* text, bool hexAllowed, uintptr_t* handle) {
    // Hex is tried only when the caller allows it; the Windows switches pass false, so "0x10"
    // fails there at the 'x'.
    int base = 10;
    if (hexAllowed && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text += 2;
    }
    uint64_t value = 0;
    // Empty text, or "0x" with nothing after it, is rejected.
    if (*text == '\0') {
        return false;
    }
    for (; *text != '\0'; ++text) {
        const int c = tolower(static_cast<unsigned char>(*text));
        const int digit = isdigit(c)                             ? c - '0'
                          : (base == 16 && c >= 'a' && c <= 'f') ? c - 'a' + 10
                                                                 : -1;
        if (digit < 0) {
            return false;
        }
        value = value * base + digit;
        // Checking after every digit keeps value at most 2^32 - 1 before the next multiply, so the
        // uint64 never overflows; "4294967296" fails on its last digit.
        if (value > kMaxHandle) {
            return false;
        }
    }
    *handle = static_cast<uintptr_t>(value);
    // Zero is refused ("0" or "0x0"), although handle has already been set to 0.
    return value != 0;
}

SaverCommand Bad(const std::string& error) {
    return {SaverCommand::kBad, SaverMode::kOwnWindow, 0, false, error};
}

}  // namespace

SaverCommand ParseScreenSaverSwitches(int argc, const char* const* argv) {
    // With no arguments at all, the settings command is returned.
    if (argc == 0) {
        return {SaverCommand::kSettings, SaverMode::kOwnWindow, 0, false, ""};
    }
    const char* first = argv[0];
    // Either '/' or '-' starts a switch; a lone "/" or "-" is rejected.
    if ((first[0] != '/' && first[0] != '-') || first[1] == '\0') {
        return Bad(std::string("unknown argument ") + first);
    }
    // The letter is case-insensitive: "/S" and "/s" parse alike.
    const char letter = static_cast<char>(tolower(static_cast<unsigned char>(first[1])));
    const char* rest = first + 2;
    // The handle: after a colon in the same argument, else the next argument, if any.
    const char* handleText = NULL;
    int used = 1;
    if (rest[0] == ':') {
        handleText = rest + 1;
    } else if (rest[0] != '\0') {
        // Extra letters such as "/sx" make the switch unknown.
        return Bad(std::string("unknown switch ") + first);
    } else if (argc > 1) {
        handleText = argv[1];
        used = 2;
    }
    // At most one argument may follow the switch: "/p 12 34" gives argc 3 against used 2, an
    // error.
    if (used < argc) {
        return Bad(std::string("too many arguments after ") + first);
    }
    uintptr_t handle = 0;
    // The handle is checked before the letter, so "/x abc" reports a bad handle rather than an
    // unknown switch.
    if (handleText != NULL && !ParseHandle(handleText, false, &handle)) {
        return Bad(std::string("not a window handle: ") + handleText);
    }
    switch (letter) {
        case 's':
            if (handleText != NULL) {
                return Bad("/s takes no window handle");
            }
            return {SaverCommand::kRun, SaverMode::kFullScreen, 0, false, ""};
        case 'p':
            if (handleText == NULL) {
                return Bad("/p needs the preview's window handle");
            }
            return {SaverCommand::kRun, SaverMode::kChild, handle, false, ""};
        // /c takes a handle optionally; without one it stays 0.
        case 'c':
            return {SaverCommand::kSettings, SaverMode::kOwnWindow, handle, false, ""};
    }
    return Bad(std::string("unknown switch ") + first);
}

SaverCommand ParseHackArguments(int argc, const char* const* argv, const char* daemonWindow) {
    bool root = false;
    bool ownWindow = false;
    bool named = false;
    uintptr_t window = 0;
    for (int k = 0; k < argc; ++k) {
        // XScreenSaver's options may be written with one dash or two.
        const char* option = argv[k];
        // Skipping one dash turns "--root" into "-root"; "---root" becomes "--root" and is
        // rejected as unknown.
        if (strncmp(option, "--", 2) == 0) {
            ++option;
        }
        if (strcmp(option, "-root") == 0) {
            root = true;
        } else if (strcmp(option, "-window") == 0) {
            ownWindow = true;
        } else if (strcmp(option, "-window-id") == 0) {
            if (k + 1 == argc) {
                return Bad("-window-id needs a window id");
            }
            // The pre-increment consumes the id, so it is not read again as an option.
            if (!ParseHandle(argv[++k], true, &window)) {
                return Bad(std::string("not a window id: ") + argv[k]);
            }
            named = true;
        } else {
            return Bad(std::string("unknown option ") + argv[k]);
        }
    }
    // Precedence is -window-id, then -window, then the daemon's window, then -root, then an own
    // window; a repeated -window-id keeps the last id.
    if (named) {
        return {SaverCommand::kRun, SaverMode::kChild, window, false, ""};
    }
    if (ownWindow) {
        return {SaverCommand::kRun, SaverMode::kOwnWindow, 0, false, ""};
    }
    // An empty daemon value counts as none.
    if (daemonWindow != NULL && daemonWindow[0] != '\0') {
        if (!ParseHandle(daemonWindow, true, &window)) {
            return Bad(std::string("XSCREENSAVER_WINDOW is not a window id: ") + daemonWindow);
        }
        return {SaverCommand::kRun, SaverMode::kChild, window, false, ""};
    }
    if (root) {
        // Root drawing is a child mode with handle 0 and the root flag set.
        return {SaverCommand::kRun, SaverMode::kChild, 0, true, ""};
    }
    return {SaverCommand::kRun, SaverMode::kOwnWindow, 0, false, ""};
}
