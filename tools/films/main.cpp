// vorlix-films records the lesson videos, in both languages. The server ships them:
//
//     build/bin/vorlix-films server/assets/video/how-to-play
#include <fmt/format.h>

#include "engine/platform/window.h"
#include "tools/films/film.h"

namespace vx {
namespace {

constexpr std::pair<Language, const char*> kFolders[] = {{Language::English, "en"}, {Language::Danish, "dn"}};

// The films share one offscreen window, but each gets its own Film, as the encoder and the running
// length belong to a single file. An exception from finish() ends the whole run, not just that
// film.
void record(const std::filesystem::path& folder, std::string_view only) {
    const auto window = std::make_shared<Window>(WindowOptions{.offscreen = true});
    for (const auto& [language, subfolder] : kFolders) {
        std::filesystem::create_directories(folder / subfolder);
        for (const FilmScript& script : lessonScripts()) {
            if (!only.empty() && only != script.name) continue;
            Film film(window, folder / subfolder / fmt::format("{}.mp4", script.name), language);
            script.play(film);
            film.finish();
        }
    }
}

}  // namespace
}  // namespace vx

int main(int argc, char** argv) {
    // A first argument that starts with a dash, such as --help, brings up the usage text instead
    // of becoming a folder's name. Exit code 2 means wrong usage, and 1 a failed recording.
    if (argc < 2 || argc > 3 || argv[1][0] == '-') {
        fmt::print(stderr, "Usage: vorlix-films DIR [NAME]\n");
        return 2;
    }
    try {
        vx::record(argv[1], argc == 3 ? argv[2] : "");
    } catch (const std::exception& failure) {
        fmt::print(stderr, "vorlix-films: {}\n", failure.what());
        return 1;
    }
}
