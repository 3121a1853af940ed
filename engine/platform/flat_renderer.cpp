/*
 * Turns draw commands into one list of triangles in screen coordinates, then uploads it and draws
 * it in batches. Each add skips what cannot show, appends triangles in the command's own
 * coordinates and calls commit, which transforms them and assigns them to a batch. Batches keep
 * the order of the commands, so later ones cover earlier ones.
 */
#include "engine/platform/flat_renderer.h"

#include <cmath>

namespace vx {
namespace {

constexpr const char* kVertexShader = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = uv;
    vColor = color;
    gl_Position = vec4(position, 0.0, 1.0);
})";

constexpr const char* kPlainShader = R"(
in vec4 vColor;
out vec4 result;
void main() { result = vColor; })";

constexpr const char* kTexturedShader = R"(
uniform sampler2D picture;
in vec2 vUv;
in vec4 vColor;
out vec4 result;
// The bias keeps a picture that is shown a little smaller from blurring.
void main() { result = vColor * texture(picture, vUv, -0.5); })";

float scaleOf(const Transform2D& transform) { return std::max(glm::length(transform.x), glm::length(transform.y)); }

Vec2 snapped(Vec2 point, const Transform2D& transform) {
    // Rounds where the point lands on the screen, then takes the offset off again. For 10.3 with
    // an offset of 0.4 the result is 10.6, which the transform later puts at 11.
    return onlyMoves(transform) ? glm::round(point + transform.offset) - transform.offset : point;
}

/// Edges on whole pixels are crisp. A thin line keeps one pixel.
Rect snapped(const Rect& rect, const Transform2D& transform) {
    const Vec2 low = snapped(rect.min, transform);
    return {low, glm::max(snapped(rect.max, transform), low + 1.f)};
}

Rect fitted(const Rect& rect, Vec2 proportions) {
    // A 200 by 100 rect with proportions 50 by 50 has room (4, 2); the smaller factor gives a
    // centred 100 by 100.
    const Vec2 room = rect.size() / proportions;
    return Rect::around(rect.center(), proportions * std::min(room.x, room.y));
}

bool canBeSeen(const Rect& rect, const DrawState& state, const Rect& screen) {
    // Under a turn or scale the rect is simply taken as visible, since the two corners below need
    // not bound it.
    return !onlyMoves(state.transform) ||
           !state.clip.value_or(screen).intersected({state.transform(rect.min), state.transform(rect.max)}).empty();
}

void scissorTo(const std::optional<Rect>& clip) {
    setGlFeature(GL_SCISSOR_TEST, clip.has_value());
    if (!clip) return;
    const PixelSize low = glm::round(clip->min);
    // Both edges are rounded, not the size, so neighbouring clips meet without a gap. An empty
    // clip becomes size 0, because glScissor rejects negative sizes.
    const PixelSize size = glm::max(PixelSize(glm::round(clip->max)) - low, 0);
    glScissor(low.x, low.y, size.x, size.y);
}

}  // namespace

bool onlyMoves(const Transform2D& transform) { return transform.x == Vec2(1, 0) && transform.y == Vec2(0, 1); }

FlatRenderer::FlatRenderer(TextureCache& textures, Fonts& fonts)
    : textures_(textures),
      fonts_(fonts),
      plain_(kVertexShader, kPlainShader),
      textured_(kVertexShader, kTexturedShader) {
    // The vertex array records the buffer bound when each attribute is set, so both binds come
    // first.
    glBindVertexArray(layout_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    setFloatAttribute(0, 2, sizeof(FlatVertex), offsetof(FlatVertex, position));
    setFloatAttribute(1, 2, sizeof(FlatVertex), offsetof(FlatVertex, uv));
    setFloatAttribute(2, 4, sizeof(FlatVertex), offsetof(FlatVertex, color));
}

void FlatRenderer::draw(std::span<const DrawCommand> commands, PixelSize screen, const std::optional<Rect>& area) {
    screen_ = {{0, 0}, screen};
    triangles_.clear();
    batches_.clear();
    for (const DrawCommand& command : commands) {
        if (command.state.opacity <= 0) continue;
        std::visit([&](const auto& what) { add(what, command.state); }, command.what);
    }
    glViewport(0, 0, screen.x, screen.y);
    submit(area);
}

void FlatRenderer::add(DrawShape shape, const DrawState& state) {
    // The shadow can show while the rect itself is off the screen, so the visibility test includes
    // its blur and offset.
    const float reach = shape.shadowBlur + glm::length(shape.shadowOffset) + 1;
    if (shape.rect.empty() || !(shape.fill.amount > 0) || !canBeSeen(shape.rect.grown(reach), state, screen_)) return;
    const GpuTexture* texture = nullptr;
    const float scale = scaleOf(state.transform);
    if (shape.texture) {
        if (shape.keepAspect) shape.rect = fitted(shape.rect, textures_.get(shape.texture).size);
        // The width on the screen is known only after fitting, hence the second lookup.
        texture = &textures_.get(shape.texture, shape.rect.width() * scale);
    }
    shape.rect = snapped(shape.rect, state.transform);

    appendShadow(triangles_, shape);
    // Shadow, body and border are committed separately because only the body uses the texture.
    commit(state);
    appendBody(triangles_, shape);
    // A texture 200 pixels wide shown at 100 counts as shrunk, as 200 exceeds 160.
    commit(state, texture, texture && texture->size.x > shape.rect.width() * scale * 1.6f);
    appendBorder(triangles_, shape);
    commit(state);
}

void FlatRenderer::add(const DrawText& text, const DrawState& state) {
    // The text's width is not known before its picture exists, so the right side is left open.
    const Rect line{text.origin - text.size, {kLargestFloat / 2, text.origin.y + text.size * kLineHeight}};
    const float scale = scaleOf(state.transform);
    if (text.color.a <= 0 || text.size * scale < 1 || !canBeSeen(line, state, screen_)) return;
    // Text that grows or shrinks is drawn at a few sizes only, not afresh in every frame.
    const float detail = std::exp2(std::round(std::log2(scale) * 3) / 3);
    const TextPicture& picture = fonts_.picture(text.text, text.font, text.size * detail);
    if (!picture.texture) return;
    // The picture is detail times too large, so its measures are divided by detail.
    const Vec2 corner = snapped(text.origin, state.transform) - Vec2(0, picture.baseline / detail);
    appendQuad(triangles_, {corner, corner + picture.size / detail}, text.color);
    commit(state, &textures_.get(picture.texture));
}

void FlatRenderer::commit(const DrawState& state, const GpuTexture* texture, bool shrunk) {
    const std::size_t first = batches_.empty() ? 0 : batches_.back().end;
    // The end of the last batch marks what is already placed; without this limit, vertices would
    // be transformed twice.
    if (first == triangles_.size()) return;
    for (std::size_t i = first; i < triangles_.size(); ++i) {
        triangles_[i].position = state.transform(triangles_[i].position) / screen_.max * 2.f - 1.f;
        triangles_[i].color *= state.opacity;
    }
    const Paint paint{texture, shrunk, state.clip};
    // Only neighbouring batches with equal paint are joined, as merging others would change what
    // covers what.
    if (batches_.empty() || batches_.back().paint != paint) batches_.push_back({paint, first});
    batches_.back().end = triangles_.size();
}

void FlatRenderer::submit(const std::optional<Rect>& area) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBindVertexArray(layout_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, triangles_.size() * sizeof(FlatVertex), triangles_.data(), GL_STREAM_DRAW);
    for (const auto& [paint, first, end] : batches_) {
        (paint.texture ? textured_ : plain_).use();
        if (paint.texture) paint.texture->bind(GL_CLAMP_TO_EDGE, paint.shrunk);
        scissorTo(area && paint.clip ? paint.clip->intersected(*area) : area ? area : paint.clip);
        glDrawArrays(GL_TRIANGLES, first, end - first);
    }
    // A scissor left on would also limit later clears.
    scissorTo({});
}

}  // namespace vx
