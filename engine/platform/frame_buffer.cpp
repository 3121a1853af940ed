/*
 * Sets up an offscreen framebuffer, with multisampling if asked for, and copies its picture to the
 * window. The copy first resolves the samples into a texture, then draws that texture stretched
 * over the window, with or without the edge filter chosen at construction.
 */
#include "engine/platform/frame_buffer.h"

#include <algorithm>

namespace vx {
namespace {

/// One triangle that covers the screen.
constexpr const char* kVertexShader = R"(
out vec2 vUv;
void main() {
    vUv = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 2.0;
    gl_Position = vec4(vUv * 2.0 - 1.0, 0.0, 1.0);
})";

constexpr const char* kStretchShader = R"(
uniform sampler2D picture;
in vec2 vUv;
out vec4 result;
void main() { result = texture(picture, vUv); })";

/// Blurs along an edge, never across it. The four diagonal neighbours tell its direction.
constexpr const char* kEdgeShader = R"(
uniform sampler2D picture;
uniform vec2 texel;
in vec2 vUv;
out vec4 result;
float lightAt(ivec2 pixel) { return dot(texelFetch(picture, pixel, 0).rg, vec2(0.35, 0.65)); }
void main() {
    ivec2 pixel = ivec2(gl_FragCoord.xy);
    ivec2 last = textureSize(picture, 0) - 1;
    ivec2 low = max(pixel - 1, 0);
    ivec2 high = min(pixel + 1, last);
    float rising = lightAt(high) - lightAt(low);
    float falling = lightAt(ivec2(high.x, low.y)) - lightAt(ivec2(low.x, high.y));
    vec2 along = vec2(falling - rising, falling + rising);
    along *= texel * 0.7 / (max(abs(along.x), abs(along.y)) + 0.04);
    result = 0.5 * (texture(picture, vUv + along) + texture(picture, vUv - along));
})";

void attach(GLuint buffer, GLenum attachment, GLenum storage, const FrameFormat& format) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    // A count above the driver's limit would be an error. Zero samples give ordinary storage, so
    // the depth buffer can come through here in both cases.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, std::min(format.samples, most), storage, format.size.x,
                                     format.size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
}

}  // namespace

// The edge shader's direction, traced for a dark left and bright right side: rising and falling
// are both 1, so along is (0, 2) and the blur runs up and down the edge.
FrameBuffer::FrameBuffer(const FrameFormat& format)
    : format_(format), copy_(kVertexShader, format.edgeFilter ? kEdgeShader : kStretchShader) {
    glBindTexture(GL_TEXTURE_2D, picture_);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, format.size.x, format.size.y);
    setTextureSampling(GL_LINEAR, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, plain_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture_, 0);

    // attach works on the bound framebuffer, so this comes first. Colour and depth must have equal
    // sample counts for it to be complete.
    glBindFramebuffer(GL_FRAMEBUFFER, name());
    if (format.samples > 0) attach(samples_, GL_COLOR_ATTACHMENT0, GL_RGBA8, format);
    attach(depth_, GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, format);
}

void FrameBuffer::copyToWindow(PixelSize window) const {
    const PixelSize size = format_.size;
    // The shader cannot read a multisampled renderbuffer, so the blit averages its samples into
    // picture_. Such a blit cannot scale, hence the equal rectangles.
    if (format_.samples > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sampled_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, plain_);
        glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, window.x, window.y);
    // Any of these could hide or mix the covering triangle.
    for (GLenum feature : {GL_DEPTH_TEST, GL_CULL_FACE, GL_BLEND}) glDisable(feature);
    copy_.use();
    copy_.set("texel", 1.f / Vec2(size));
    glBindTexture(GL_TEXTURE_2D, picture_);
    glBindVertexArray(noAttributes_);
    // Vertices 0, 1 and 2 land at (-1, -1), (3, -1) and (-1, 3), which encloses the whole window.
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace vx
