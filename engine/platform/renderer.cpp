#include "engine/platform/renderer.h"

#include <algorithm>

#include "engine/ui/ui.h"

namespace vx {

Renderer::Renderer() { glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); }

void Renderer::draw(PixelSize screen, int qualityLevel) {
    fonts_.sweep();
    textures_.sweep();
    guarded("drawing the world", [&] { drawWorld(screen, qualityAt(qualityLevel, software_)); });
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    DrawList list;
    guarded("drawing the UI", [&] { runtime().get<Ui>().draw(list); });
    flat_.draw(list, screen);
}

void Renderer::drawWorld(PixelSize screen, const Quality& quality) {
    const PixelSize size = glm::max(PixelSize(Vec2(screen) * quality.resolution), 1);
    if (size == screen && quality.samples == 0) {
        frameBuffer_.reset();
        return world_.draw(0, screen, quality);
    }
    if (!frameBuffer_ || !frameBuffer_->suits(size, quality.samples)) frameBuffer_.emplace(size, quality.samples);
    world_.draw(frameBuffer_->name(), size, quality);
    frameBuffer_->copyToWindow(screen);
}

Pixels Renderer::readFrame(PixelSize screen) const {
    const std::size_t rowBytes = std::size_t{4} * screen.x;
    Pixels frame{screen.x, screen.y, std::vector<std::uint8_t>(rowBytes * screen.y)};
    glReadPixels(0, 0, screen.x, screen.y, GL_RGBA, GL_UNSIGNED_BYTE, frame.rgba.data());
    const auto row = [&](int y) { return frame.rgba.begin() + y * rowBytes; };
    for (int y = 0; y < screen.y / 2; ++y) std::swap_ranges(row(y), row(y + 1), row(screen.y - 1 - y));
    return frame;
}

}  // namespace vx
