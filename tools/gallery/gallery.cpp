/*
 * Puts a tour's drivers on the shared window and saves their frames as PNG files named after tour
 * and picture, such as garage-shop.png.
 */
#include "tools/gallery/gallery.h"

#include <fmt/format.h>

#include "engine/platform/picture_codec.h"
#include "engine/platform/window.h"

namespace vx {

DriverOptions Gallery::options(DriverOptions base) const {
    base.display = window_;
    return base;
}

void Gallery::shoot(Driver& game, const std::string& name) {
    // Several drivers can share the window, so the one to be pictured is made current first.
    game.use();
    const std::filesystem::path file = folder_ / fmt::format("{}-{}.png", tour_, name);
    writePng(window_->snapshot(), file);
    fmt::print("{}\n", file.string());
    for (const std::string& fault : game.layoutFaults()) fmt::print("  layout fault: {}\n", fault);
    // A step reports what was logged while drawing.
    game.step();
}

}  // namespace vx
