/*
 * Declares what the game can be told on its command line, and the text that explains it.
 * `readOptions` gives a complete `GameOptions` or throws `BadOption`, whose message is meant for
 * the player.
 */
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

#include "engine/platform/window.h"
#include "game/app/build_settings.h"

namespace vx {

// Passed to fmt as a format string without arguments, so a literal brace in it would have to be
// doubled.
inline constexpr char kUsage[] =
    R"(Usage: vorlix [--data DIR] [--server URL] [--ca-file FILE] [--size WxH] [--fullscreen] [--racers N]

  --data        the folder of the profile and the logs (default: vorlix in the XDG data folder)
  --server      the Vorlix server to play on: https, or http on this machine. Without it the game uses the server
                that the games on this machine share, and starts it when none answers.
  --ca-file     the certificate authorities to trust in place of the system's, as PEM
  --size        the window's size in pixels (default: 1280x720)
  --fullscreen  fills the screen
  --racers      the size of the rooms that this game opens, from 2 to 6 (default: 6). A heat starts when it is full.
)";

struct GameOptions {
    std::filesystem::path dataFolder;
    /// Ends with "/"; empty for the server on this machine.
    std::string serverUrl;
    // Empty unless --ca-file was given.
    std::filesystem::path caFile;
    WindowOptions window{.title = "Vorlix"};
    // Without a value the size in the build settings stays as it is.
    std::optional<int> racers;
    /// From VORLIX_GIFT_CARD_URL, VORLIX_GIFT_CARD_USER and VORLIX_GIFT_CARD_PASSWORD: a command line is no secret.
    GiftCardAccount giftCards;
    // When set, `main` prints the usage and does not start the game.
    bool help = false;
};

// A type of its own, so that `main` can tell a mistake in the options from a failure while
// running.
struct BadOption : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Throws `BadOption`.
GameOptions readOptions(std::span<char*> arguments);

}  // namespace vx
