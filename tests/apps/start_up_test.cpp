// The game's own program, from its command line to its first frame.
#include <gmock/gmock.h>

#include <fstream>

#include "engine/store/files.h"
#include "tests/support/child_process.h"
#include "tests/temp_folder.h"

namespace vx {
namespace {

using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

// Runs the game as a child process and judges it by its exit code, output and log. One test feeds
// it command lines and environments it must refuse; the other lets it reach its first frame
// without a screen, sound or server, then ends it.
TEST(StartUp, WhatCannotStartSaysWhyInOneLine) {
    const TempFolder folder;
    std::ofstream(folder.path() / "file") << "not a folder";
    // Code 2 stands for arguments that are refused as such, 1 for acceptable ones that fail on the
    // folder or the display.
    const struct {
        std::vector<std::string> arguments;
        std::vector<std::string> environment;
        int exitCode;
        const char* reason;
    } cases[] = {
        {{"--fast"}, {}, 2, "unknown option --fast"},
        {{"--data"}, {}, 2, "--data needs a value"},
        {{"--size", "1280x"}, {}, 2, "--size needs"},
        {{"--server", "http://example.org/"}, {}, 2, "https"},
        {{"--ca-file", folder.path() / "missing.pem"}, {}, 2, "missing.pem"},
        {{"--data", folder.path() / "file/data"}, {}, 1, "cannot write to the data folder"},
        {{"--data", folder.path()}, {}, 1, "no display"},
        {{"--data", folder.path()}, {"DISPLAY=/nowhere:0"}, 1, "cannot open the display"},
    };
    for (const auto& [arguments, environment, exitCode, reason] : cases) {
        ChildProcess game("vorlix", arguments, environment, folder.path() / "output");
        EXPECT_EQ(game.waitForExit(), exitCode) << reason;
        EXPECT_THAT(game.output(), AllOf(StartsWith("vorlix: "), HasSubstr(reason)));
        // A single line break means that the reason is the whole output.
        EXPECT_EQ(std::ranges::count(game.output(), '\n'), 1) << game.output();
    }
}

TEST(StartUp, ShowsTheMenuWithoutSoundOrServerAndEndsCleanly) {
    const TempFolder folder;
    // No `--data` is given below, so the log lands under XDG_DATA_HOME.
    const std::filesystem::path log = folder.path() / "vorlix/vorlix.log";
    ChildProcess game("vorlix", {"--server", "http://127.0.0.1:1", "--size", "320x240"},
                      {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=none",
                       "DBUS_SESSION_BUS_ADDRESS=disabled:", "XDG_DATA_HOME=" + folder.path().string()},
                      folder.path() / "output");
    // Ending it sooner could stop the game before it had drawn anything, and the log would prove
    // nothing.
    game.waitUntilFileHolds(log, "the first frame is shown");
    EXPECT_EQ(game.terminate(), 0) << game.output();
    EXPECT_THAT(*readFile(log), AllOf(HasSubstr("playing in silence"), Not(HasSubstr("[error]"))));
}

}  // namespace
}  // namespace vx
