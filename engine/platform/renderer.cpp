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

bool Renderer::draw(PixelSize screen, int qualityLevel, bool always) {
    DrawList list;
    guarded("drawing the UI", [&] { runtime().get<Ui>().draw(list); });
    std::span<const DrawCommand> commands = list.commands();
    // Nothing beneath a menu's backdrop is worth drawing.
    const auto cover = std::find_if(commands.rbegin(), commands.rend(),
                                    [screen](const DrawCommand& command) { return hidesTheScreen(command, screen); });
    const bool showsWorld = cover == commands.rend();
    if (!showsWorld) commands = commands.last(cover - commands.rbegin() + 1);
    bool gathered = false;
    if (showsWorld) {
        guarded("finding what the cameras see", [&] {
            world_.gather();
            gathered = true;
        });
    }

    std::vector<std::uint64_t> revisions;
    for (const DrawCommand& command : commands) {
        const auto* shape = std::get_if<DrawShape>(&command.what);
        if (shape && shape->texture) revisions.push_back(shape->texture->revision());
    }
    const double seconds = drawn_ ? realTime() - drawn_->time : 0;
    const bool sameFlat = drawn_ && drawn_->game == &runtime() && seconds >= 0 && drawn_->screen == screen &&
                          drawn_->qualityLevel == qualityLevel && drawn_->showsWorld == showsWorld &&
                          drawn_->revisions == revisions && std::ranges::equal(drawn_->commands, commands);
    if (!always && sameFlat && (!gathered || !worthDrawing(world_.change(), seconds))) return false;

    fonts_.sweep();
    textures_.sweep();
    if (gathered) guarded("drawing the world", [&] { drawWorld(screen, qualityAt(qualityLevel, software_)); });
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    flat_.draw(commands, screen);
    drawn_ = Drawn{&runtime(),           screen,     qualityLevel, {commands.begin(), commands.end()},
                   std::move(revisions), showsWorld, realTime()};
    return true;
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
