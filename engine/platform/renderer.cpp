/*
 * Turns the UI's draw commands and the gathered world into one finished frame, or leaves the
 * window alone when nothing worth drawing has changed. The commands are first cut down to those
 * that can be seen, then compared with the record of the last frame drawn, which also settles
 * whether the world may be redrawn in one small area. For such an area the kept copy goes into the
 * window first, the world and the flat commands are drawn over it, and the result is copied back.
 */
#include "engine/platform/renderer.h"

#include <algorithm>

#include "engine/ui/ui.h"

namespace vx {
namespace {

bool hidesTheScreen(const DrawCommand& command, Vec2 screen) {
    const auto* shape = std::get_if<DrawShape>(&command.what);
    const DrawState& state = command.state;
    // A clip, any transparency or a transform that does more than move could let something beneath
    // show through, so each of them rules the command out.
    if (!shape || !isOpaque(*shape) || state.opacity < 1 || state.clip || !onlyMoves(state.transform)) return false;
    const bool square = shape->outline == Outline::Box && shape->radius == 0 && shape->slant == 0;
    // The margin accepts a box that falls just short of the edge: on a screen 1920 wide, one that
    // ends at 1919.7 grows to 1920.1 and still counts.
    const Rect covered = Rect{state.transform(shape->rect.min), state.transform(shape->rect.max)}.grown(0.4f);
    return square && shape->fill.amount >= 1 && covered.contains({0, 0}) && covered.contains(screen);
}

/// A frame whose change covers more than this share of the screen is drawn whole.
constexpr float kSmallShare = 0.25f;
/// Around what changed, for the edges that smoothing, rounding and sampling leave.
constexpr float kChangeMargin = 3;

void copyPicture(GLuint from, GLuint to, PixelSize low, PixelSize extent) {
    // A blit obeys the scissor test, so a scissor left on would cut the copy.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    const PixelSize high = low + extent;
    glBlitFramebuffer(low.x, low.y, high.x, high.y, low.x, low.y, high.x, high.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace

bool Renderer::Keeper::restore(PixelSize screen) const {
    // On false the window is untouched, and the caller has to draw the whole frame.
    if (!held_ || size_ != screen) return false;
    copyPicture(framebuffer_, 0, {0, 0}, screen);
    return true;
}

void Renderer::Keeper::keep(PixelSize screen, const std::optional<Rect>& area) {
    // Storage from `glTexStorage2D` cannot be resized, so another size takes a new texture.
    // Clearing `held_` then forces a full copy below, even when an area was given.
    if (size_ != screen) {
        size_ = screen;
        held_ = false;
        picture_ = {};
        glBindTexture(GL_TEXTURE_2D, picture_);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, screen.x, screen.y);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture_, 0);
    }
    if (area && held_) {
        copyPicture(0, framebuffer_, area->min, area->size());
    } else {
        copyPicture(0, framebuffer_, {0, 0}, screen);
    }
    held_ = true;
}

void Renderer::Keeper::forget() {
    held_ = false;
    // Nothing has been allocated since the last call, so calling this for every frame of a moving
    // view makes no new GL objects.
    if (size_ == PixelSize(0, 0)) return;
    size_ = {0, 0};
    // A texture that a framebuffer holds would outlive its name.
    framebuffer_ = {};
    picture_ = {};
}

// Suits colours already multiplied by their alpha: white at half strength is (0.5, 0.5, 0.5, 0.5)
// and gives 0.5 over black.
Renderer::Renderer() { glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); }

bool Renderer::draw(PixelSize screen, int qualityLevel, bool always) {
    DrawList list;
    guarded("drawing the UI", [&] { runtime().get<Ui>().draw(list); });
    std::span<const DrawCommand> commands = list.commands();
    // Nothing beneath a menu's backdrop is worth drawing.
    const auto cover = std::find_if(commands.rbegin(), commands.rend(),
                                    [screen](const DrawCommand& command) { return hidesTheScreen(command, screen); });
    const bool showsWorld = cover == commands.rend();
    // Keeps the topmost cover and all that lies over it. With ten commands and the cover at index
    // 6, the reverse distance is 3, so the last four stay.
    if (!showsWorld) commands = commands.last(cover - commands.rbegin() + 1);
    bool gathered = false;
    if (showsWorld) {
        guarded("finding what the cameras see", [&] {
            world_.gather();
            // Set only once `gather` has returned, so a gathering that breaks off leaves the world
            // undrawn.
            gathered = true;
        });
    }

    // Compared along with the commands, so that a texture with a new revision causes a redraw even
    // where the commands are equal.
    std::vector<std::uint64_t> revisions;
    for (const DrawCommand& command : commands) {
        const auto* shape = std::get_if<DrawShape>(&command.what);
        if (shape && shape->texture) revisions.push_back(shape->texture->revision());
    }
    const double seconds = drawn_ ? realTime() - drawn_->time : 0;
    // `game` is only compared as an address, never followed. A clock that has gone backwards
    // counts as a difference.
    const bool sameFlat = drawn_ && drawn_->game == &runtime() && seconds >= 0 && drawn_->screen == screen &&
                          drawn_->qualityLevel == qualityLevel && drawn_->showsWorld == showsWorld &&
                          drawn_->revisions == revisions && std::ranges::equal(drawn_->commands, commands);
    const FrameChange change = gathered ? world_.change() : FrameChange{.abrupt = true};
    // With no world gathered, equal flat content is enough to skip the frame. `drawn_` then stays
    // as it is, so `seconds` keeps growing until a frame is drawn.
    if (!always && sameFlat && (!gathered || !worthDrawing(change, seconds))) return false;

    fonts_.sweep();
    textures_.sweep();
    const Quality quality = qualityAt(qualityLevel, software_);
    // Where the world is drawn straight into the window, a small change is drawn alone over the frame kept before.
    const bool straight = quality.resolution == 1 && quality.samples == 0 && !quality.edgeFilter;
    const std::optional<Rect> area = straight && !always ? smallChange(change, screen) : std::nullopt;
    // `restore` comes last because it writes to the window, which is wanted only when the other
    // conditions hold.
    const bool partly = area && sameFlat && keeper_.restore(screen);
    if (gathered) guarded("drawing the world", [&] { drawWorld(screen, quality, partly ? area : std::nullopt); });
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    flat_.draw(commands, screen, partly ? area : std::nullopt);
    // Kept while small changes may follow, not for every frame of a moving view.
    if (area) {
        // After a whole redraw the copy must be taken whole too, since the window may differ from
        // it outside `area`.
        keeper_.keep(screen, partly ? area : std::nullopt);
    } else {
        keeper_.forget();
    }
    // The commands are copied because `list` ends with this call.
    drawn_ = Drawn{&runtime(),           screen,     qualityLevel, {commands.begin(), commands.end()},
                   std::move(revisions), showsWorld, realTime()};
    return true;
}

std::optional<Rect> Renderer::smallChange(const FrameChange& change, PixelSize screen) const {
    if (change.abrupt || !change.area) return {};
    const Rect whole{{0, 0}, Vec2(screen)};
    const Rect grown = change.area->grown(kChangeMargin).intersected(whole);
    // Rounded outwards to whole pixels: from 97.4 to 153.2 becomes 97 to 154.
    const Rect area{glm::floor(grown.min), glm::ceil(grown.max)};
    if (area.empty() || area.width() * area.height() > kSmallShare * whole.width() * whole.height()) return {};
    return area;
}

void Renderer::drawWorld(PixelSize screen, const Quality& quality, const std::optional<Rect>& area) {
    // The size is cut to whole pixels, 1366 * 0.75 giving 1024, and kept at 1 or more so that a
    // tiny window still has a picture.
    const FrameFormat format{glm::max(PixelSize(Vec2(screen) * quality.resolution), 1), quality.samples,
                             quality.edgeFilter};
    if (format == FrameFormat{screen}) {
        frameBuffer_.reset();
        return world_.draw(0, screen, quality, area);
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
    // OpenGL returns the bottom row first, so rows trade places about the middle. With five rows,
    // 0 and 4 then 1 and 3 are swapped, and row 2 stays.
    for (int y = 0; y < screen.y / 2; ++y) std::swap_ranges(row(y), row(y + 1), row(screen.y - 1 - y));
    return frame;
}

}  // namespace vx
