// A lesson video: a row of captioned shots, cut from a game that is really played.
//
//     Driver game(film.options());
//     film.shoot(game, {"Stop at your pit.", "Stop i din pit."}, 4, [&] { pilot.driveToPit(); });
//
// Whatever the game does between two shots is left out.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/platform/video_encoder.h"
#include "tests/support/driver.h"

namespace vx {

class Window;

enum class Language { English, Danish };

struct FilmCaption {
    const char* english;
    const char* danish;
};

class Film {
public:
    Film(std::shared_ptr<Window> window, std::filesystem::path file, Language language);

    /// `base`, on the film's display.
    DriverOptions options(DriverOptions base = {}) const;
    /// Adds exactly `seconds` of film: the start of `action`, and then the game standing by if that was too short.
    void shoot(Driver& game, FilmCaption caption, float seconds, const std::function<void()>& action = {},
               int speed = 1);
    /// Adds the closing card. Throws when the file is too long or too large to ship.
    void finish();

private:
    struct Shutter;

    std::shared_ptr<Window> window_;
    std::filesystem::path file_;
    Language language_;
    VideoEncoder encoder_;
    float seconds_ = 0;
};

struct FilmScript {
    /// The file's name, without ".mp4".
    const char* name;
    void (*play)(Film& film);
};

std::vector<FilmScript> lessonScripts();

}  // namespace vx
