// vorlix-gallery drives to every screen and takes its picture. Each area of the game adds a file with its tours:
//
//     const Tour kGarage("garage", [](Gallery& gallery) {
//         Driver game(gallery.options());
//         game.press("Garage");
//         gallery.shoot(game, "cars");  // Writes garage-cars.png.
//     });
//
// Frames are drawn only for a picture, so a tour runs as fast as a test.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "tests/support/driver.h"

namespace vx {

class Window;

class Gallery {
public:
    Gallery(std::shared_ptr<Window> window, std::filesystem::path folder, std::string tour)
        : window_(std::move(window)), folder_(std::move(folder)), tour_(std::move(tour)) {}

    /// `base`, on the gallery's display. Every driver whose picture is taken needs these.
    DriverOptions options(DriverOptions base = {}) const;
    /// Writes the game's present frame, and lists the layout faults in it.
    void shoot(Driver& game, const std::string& name);

private:
    std::shared_ptr<Window> window_;
    std::filesystem::path folder_;
    std::string tour_;
};

/// Making one at namespace scope adds it to the gallery.
struct Tour {
    Tour(std::string name, std::function<void(Gallery&)> drive);
};

}  // namespace vx
