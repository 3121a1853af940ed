#include "engine/platform/renderer.h"

#include <algorithm>

#include "engine/ui/ui.h"

namespace vx {
namespace {

bool hidesTheScreen(const DrawCommand& command, Vec2 screen) {
    const auto* shape = std::get_if<DrawShape>(&command.what);
    const DrawState& state = command.state;
    if (!shape || !isOpaque(*shape) || state.opacity < 1 || state.clip || !onlyMoves(state.transform)) return false;
    const bool square = shape->outline == Outline::Box && shape->radius == 0 && shape->slant == 0;
    const Rect covered = Rect{state.transform(shape->rect.min), state.transform(shape->rect.max)}.grown(0.4f);
    return square && shape->fill.amount >= 1 && covered.contains({0, 0}) && covered.contains(screen);
}

}  // namespace

Renderer::Renderer() { glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); }

void Renderer::draw(PixelSize screen, int qualityLevel) {
    fonts_.sweep();
    textures_.sweep();
    DrawList list;
    guarded("drawing the UI", [&] { runtime().get<Ui>().draw(list); });
    std::span<const DrawCommand> commands = list.commands();
    // Nothing beneath a menu's backdrop is worth drawing.
    const auto cover = std::find_if(commands.rbegin(), commands.rend(),
                                    [screen](const DrawCommand& command) { return hidesTheScreen(command, screen); });
    if (cover != commands.rend()) {
        commands = commands.last(cover - commands.rbegin() + 1);
    } else {
        guarded("drawing the world", [&] { drawWorld(screen, qualityAt(qualityLevel, software_)); });
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    flat_.draw(commands, screen);
}

void Renderer::drawWorld(PixelSize screen, const Quality& quality) {
    const FrameFormat format{glm::max(PixelSize(Vec2(screen) * quality.resolution), 1), quality.samples,
                             quality.edgeFilter};
    if (format == FrameFormat{screen}) {
        frameBuffer_.reset();
        return world_.draw(0, screen, quality);
    }
    if (!frameBuffer_ || frameBuffer_->format() != format) frameBuffer_.emplace(format);
    world_.draw(frameBuffer_->name(), format.size, quality);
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
