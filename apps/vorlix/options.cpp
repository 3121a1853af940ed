/*
 * Turns the command line into `GameOptions`, starting from the defaults and the gift card account
 * in the environment. Each helper checks one kind of value and either returns it in its final form
 * or throws `BadOption`, so options that are returned have passed these checks.
 */
#include "apps/vorlix/options.h"

#include <fmt/format.h>

#include <cstdlib>

#include "contract/address.h"
#include "engine/core/format.h"

namespace vx {
namespace {

GiftCardAccount giftCardAccount() {
    const auto variable = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value ? value : "");
    };
    return {variable("VORLIX_GIFT_CARD_URL"), variable("VORLIX_GIFT_CARD_USER"), variable("VORLIX_GIFT_CARD_PASSWORD")};
}

std::string serverAddress(std::string value) {
    if (!value.starts_with("http") || !isSafeForSecrets(value)) {
        throw BadOption("--server needs an https address, or an http address on this machine");
    }
    return value.ends_with('/') ? value : value + '/';
}

std::filesystem::path certificateFile(const std::string& value) {
    std::error_code unreadable;
    // With an error code, a path that cannot be examined gives false instead of a different
    // exception, and so ends in the same message.
    if (!std::filesystem::is_regular_file(value, unreadable)) throw BadOption("--ca-file: there is no file " + value);
    return value;
}

glm::ivec2 windowSize(const std::string& value) {
    if (const auto size = parseWindowSize(value)) return *size;
    throw BadOption("--size needs a size such as 1280x720, from 320x240 to 8192x8192");
}

int roomSize(const std::string& value) {
    // Text that is no number becomes 0, which the range test below refuses.
    const int racers = parseInt(value).value_or(0);
    if (racers < 2 || racers > 6) throw BadOption("--racers needs a number from 2 to 6");
    return racers;
}

}  // namespace

GameOptions readOptions(std::span<char*> arguments) {
    GameOptions options{.dataFolder = defaultDataFolder(), .giftCards = giftCardAccount()};
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view name = arguments[i];
        // Moves the loop's own index on to the value, so that the loop next sees the option after
        // it. It may be called only once for each option. A missing value and an empty one are
        // both errors.
        const auto value = [&]() -> std::string {
            ++i;
            if (i == arguments.size() || !*arguments[i]) throw BadOption(fmt::format("{} needs a value", name));
            return arguments[i];
        };
        if (name == "--data") {
            // Made absolute at once, so that a later change of the working folder does not move
            // it.
            options.dataFolder = std::filesystem::absolute(value());
        } else if (name == "--server") {
            options.serverUrl = serverAddress(value());
        } else if (name == "--ca-file") {
            options.caFile = certificateFile(value());
        } else if (name == "--size") {
            options.window.size = windowSize(value());
        } else if (name == "--fullscreen") {
            options.window.fullscreen = true;
        } else if (name == "--racers") {
            options.racers = roomSize(value());
        } else if (name == "--help") {
            // Reading goes on, so a mistake after --help is still reported in place of the help.
            options.help = true;
        } else {
            throw BadOption(fmt::format("unknown option {}", name));
        }
    }
    return options;
}

}  // namespace vx
