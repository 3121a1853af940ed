/*
 * Reads the command line, runs the tours whose names match and turns the outcome into an exit
 * code. Tours enter a shared list while the program's globals are being set up, so the list is
 * complete before main starts. They then run one after another on a single window, each with a
 * Gallery of its own name.
 */
#include <fmt/format.h>
#include <fnmatch.h>

#include <map>
#include <span>

#include "engine/platform/window.h"
#include "tools/gallery/gallery.h"

namespace vx {
namespace {

constexpr char kUsage[] = "Usage: vorlix-gallery DIR [--size WxH] [--only PATTERN] [--on-screen]\n";

struct Options {
    std::filesystem::path folder;
    WindowOptions window{.offscreen = true};
    /// A part of a tour's name; it may hold * and ?.
    std::string pattern;
};

// A static inside a function is made on first use, so it exists whichever file's tours register
// first. The multimap runs tours in order of name and keeps both of two that share one.
auto& tours() {
    static std::multimap<std::string, std::function<void(Gallery&)>> all;
    return all;
}

// Returns nothing for a command line it can't read, which makes main print the usage. The folder
// must come first.
std::optional<Options> readOptions(std::span<char*> arguments) {
    if (arguments.empty() || arguments[0][0] == '-') return {};
    Options options{.folder = arguments[0]};
    for (std::size_t at = 1; at < arguments.size(); ++at) {
        const std::string_view name = arguments[at];
        // A window of the desktop, as a player sees it, rather than one off the screen.
        if (name == "--on-screen") {
            options.window.offscreen = false;
            continue;
        }
        // Any other option needs a value. For "out --size" the index moves to 2, the number of
        // arguments, and reading stops. A size that can't be parsed ends in the last branch.
        if (++at == arguments.size()) return {};
        if (name == "--size" && parseWindowSize(arguments[at])) {
            options.window.size = *parseWindowSize(arguments[at]);
        } else if (name == "--only") {
            options.pattern = arguments[at];
        } else {
            return {};
        }
    }
    return options;
}

/// A tour that fails does not keep the others from running.
bool runTours(const Options& options) {
    std::filesystem::create_directories(options.folder);
    const auto window = std::make_shared<Window>(options.window);
    int run = 0;
    int failed = 0;
    for (const auto& [name, drive] : tours()) {
        // Stars on both sides make the pattern match anywhere: "race" also picks "online-race",
        // and an empty pattern picks all.
        if (fnmatch(("*" + options.pattern + "*").c_str(), name.c_str(), 0) != 0) continue;
        ++run;
        try {
            // The window outlives the tour, so a quality chosen in one must not carry over to the
            // next.
            window->setQuality(kDefaultQuality);
            Gallery gallery(window, options.folder, name);
            drive(gallery);
        } catch (const std::exception& failure) {
            fmt::print(stderr, "The tour \"{}\" failed: {}\n", name, failure.what());
            ++failed;
        }
    }
    if (run == 0) throw std::runtime_error("no tour matches \"" + options.pattern + "\"");
    return failed == 0;
}

}  // namespace

Tour::Tour(std::string name, std::function<void(Gallery&)> drive) {
    tours().emplace(std::move(name), std::move(drive));
}

}  // namespace vx

// Exits with 0 when all chosen tours succeed, 1 when one fails or none matches, and 2 for a wrong
// command line.
int main(int argc, char** argv) {
    const auto options = vx::readOptions({argv + 1, argv + argc});
    if (!options) {
        fmt::print(stderr, vx::kUsage);
        return 2;
    }
    try {
        return vx::runTours(*options) ? 0 : 1;
    } catch (const std::exception& failure) {
        fmt::print(stderr, "vorlix-gallery: {}\n", failure.what());
        return 1;
    }
}
