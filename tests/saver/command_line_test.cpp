/*
 * Table-driven tests of the two command-line parsers: ParseScreenSaverSwitches for Windows-style
 * switches, and ParseHackArguments for XScreenSaver-style options together with the daemon's
 * window variable. Each case pairs an argument list with the kind, mode, window and desktop flag
 * it should give. ExpectCommand compares these, but for a refused command it checks only that an
 * error text is present. Joined rebuilds the arguments into one string for SCOPED_TRACE, so a
 * failure names its case.
 */
#include "saver/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The elements are const char*, so data() can be passed straight to the parsers as an argv-style
// array.
typedef std::vector<const char*> Args;

struct Expected {
    SaverCommand::Kind kind;
    SaverMode mode;
    // This is the window handle taken from the arguments or the daemon; 0 where none was given.
    uintptr_t window;
    bool desktop;
};

void ExpectCommand(const Expected& expected, const SaverCommand& command) {
    // Streaming command.error shows the parser's reason whenever the kind differs from the
    // expected one.
    EXPECT_EQ(expected.kind, command.kind) << command.error;
    // For a refused command the other fields are never compared, which is why kBad can fill them
    // arbitrarily.
    if (command.kind == SaverCommand::kBad) {
        EXPECT_FALSE(command.error.empty());
        return;
    }
    EXPECT_EQ(expected.mode, command.mode);
    EXPECT_EQ(expected.window, command.window);
    EXPECT_EQ(expected.desktop, command.desktop);
}

std::string Joined(const Args& args) {
    std::string text;
    for (const char* arg : args) {
        // A space goes before every argument but the first; for example {"/p", "1234"} becomes "/p
        // 1234", and an empty list becomes "".
        text += std::string(text.empty() ? "" : " ") + arg;
    }
    return text;
}

// Only kind is checked for this value; mode, window and desktop are ignored by ExpectCommand.
const Expected kBad = {SaverCommand::kBad, SaverMode::kOwnWindow, 0, false};

// Windows' switches: "/" or "-", either case, the handle after a colon or as the next
// argument, in decimal; anything else is refused.
TEST(ParseScreenSaverSwitches, TakesTheSystemsSwitchesAndRefusesAnythingElse) {
    // The cases pin the handle rules. A preview handle must be nonzero decimal that fits in 32
    // bits: 4294967295 passes, while 0, 4294967296, 0x10, 12a and -5 are refused. /c takes a
    // handle optionally, /s takes none, and any extra argument is refused.
    const struct {
        Args args;
        Expected expected;
    } cases[] = {
        {{}, {SaverCommand::kSettings, SaverMode::kOwnWindow, 0, false}},
        {{"/s"}, {SaverCommand::kRun, SaverMode::kFullScreen, 0, false}},
        {{"/S"}, {SaverCommand::kRun, SaverMode::kFullScreen, 0, false}},
        {{"-s"}, {SaverCommand::kRun, SaverMode::kFullScreen, 0, false}},
        {{"/p", "1234"}, {SaverCommand::kRun, SaverMode::kChild, 1234, false}},
        {{"/P:65548"}, {SaverCommand::kRun, SaverMode::kChild, 65548, false}},
        {{"-p", "4294967295"}, {SaverCommand::kRun, SaverMode::kChild, 4294967295u, false}},
        {{"/c"}, {SaverCommand::kSettings, SaverMode::kOwnWindow, 0, false}},
        {{"/C:591898"}, {SaverCommand::kSettings, SaverMode::kOwnWindow, 591898, false}},
        {{"-c", "77"}, {SaverCommand::kSettings, SaverMode::kOwnWindow, 77, false}},
        {{"/x"}, kBad},
        {{"s"}, kBad},
        {{"/"}, kBad},
        {{"/save"}, kBad},
        {{"/s", "12"}, kBad},
        {{"/s:12"}, kBad},
        {{"/p"}, kBad},
        {{"/p", "0"}, kBad},
        {{"/p", "0x10"}, kBad},
        {{"/p", "12a"}, kBad},
        {{"/p", "-5"}, kBad},
        {{"/p", "4294967296"}, kBad},
        {{"/p:"}, kBad},
        {{"/p", "12", "13"}, kBad},
        {{"/c:12", "13"}, kBad},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Joined(c.args));
        // The argument count is cast to int as argc; the vector holds only the switches, and an
        // empty one gives kSettings.
        ExpectCommand(c.expected,
                      ParseScreenSaverSwitches(static_cast<int>(c.args.size()), c.args.data()));
    }
}

// XScreenSaver's options: the named window first, then -window, then the daemon's window,
// then -root; a window of its own by default.
TEST(ParseHackArguments, FollowsXScreenSaversConventions) {
    // The cases set the priorities. -window-id beats both -root and the daemon's window. The
    // daemon's window beats -root, which then gives desktop false. -root alone gives a child of
    // window 0 with desktop true. Handles may be decimal or hex in either case. An empty daemon
    // value counts as unset, while an unreadable one is refused.
    const struct {
        Args args;
        // This is the value XSCREENSAVER_WINDOW would hold; NULL means the variable is unset.
        const char* daemonWindow;
        Expected expected;
    } cases[] = {
        {{}, NULL, {SaverCommand::kRun, SaverMode::kOwnWindow, 0, false}},
        {{}, "", {SaverCommand::kRun, SaverMode::kOwnWindow, 0, false}},
        {{"-window"}, NULL, {SaverCommand::kRun, SaverMode::kOwnWindow, 0, false}},
        {{"-window"}, "0x400007", {SaverCommand::kRun, SaverMode::kOwnWindow, 0, false}},
        {{"-root"}, NULL, {SaverCommand::kRun, SaverMode::kChild, 0, true}},
        {{"--root"}, NULL, {SaverCommand::kRun, SaverMode::kChild, 0, true}},
        {{"-root"}, "0x400007", {SaverCommand::kRun, SaverMode::kChild, 0x400007, false}},
        {{}, "4194311", {SaverCommand::kRun, SaverMode::kChild, 4194311, false}},
        {{"-window-id", "0x1e00003"},
         NULL,
         {SaverCommand::kRun, SaverMode::kChild, 0x1e00003, false}},
        {{"-window-id", "0X1E00003"},
         "12",
         {SaverCommand::kRun, SaverMode::kChild, 0x1e00003, false}},
        {{"--window-id", "31457283"},
         NULL,
         {SaverCommand::kRun, SaverMode::kChild, 31457283, false}},
        {{"-root", "-window-id", "99"}, NULL, {SaverCommand::kRun, SaverMode::kChild, 99, false}},
        {{"-window-id"}, NULL, kBad},
        {{"-window-id", "0"}, NULL, kBad},
        {{"-window-id", "0x"}, NULL, kBad},
        {{"-window-id", "window"}, NULL, kBad},
        {{"-window-id", "0x100000000"}, NULL, kBad},
        {{"-fps"}, NULL, kBad},
        {{"/s"}, NULL, kBad},
        {{"-root"}, "nonsense", kBad},
    };
    for (const auto& c : cases) {
        // The trace also names the daemon window, because the same arguments give different
        // results depending on it.
        SCOPED_TRACE(Joined(c.args) + " with XSCREENSAVER_WINDOW " +
                     (c.daemonWindow != NULL ? c.daemonWindow : "unset"));
        ExpectCommand(c.expected, ParseHackArguments(static_cast<int>(c.args.size()), c.args.data(),
                                                     c.daemonWindow));
    }
}

}  // namespace
