#include "engine/platform/frame_buffer.h"

#include <algorithm>

namespace vx {
namespace {

void attach(GLuint buffer, GLenum attachment, GLenum format, PixelSize size, int samples) {
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
}

void copy(GLuint from, PixelSize fromSize, GLuint to, PixelSize toSize) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(0, 0, fromSize.x, fromSize.y, 0, 0, toSize.x, toSize.y, GL_COLOR_BUFFER_BIT,
                      fromSize == toSize ? GL_NEAREST : GL_LINEAR);
}

}  // namespace

FrameBuffer::FrameBuffer(PixelSize size, int samples) : size_(size), samples_(samples) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    glBindFramebuffer(GL_FRAMEBUFFER, drawn_);
    attach(color_, GL_COLOR_ATTACHMENT0, GL_RGBA8, size, std::min(samples, most));
    attach(depth_, GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, size, std::min(samples, most));
    if (samples == 0) return;
    glBindFramebuffer(GL_FRAMEBUFFER, merged_);
    attach(mergedColor_, GL_COLOR_ATTACHMENT0, GL_RGBA8, size, 0);
}

void FrameBuffer::copyToWindow(PixelSize window) const {
    if (samples_ > 0) copy(drawn_, size_, merged_, size_);
    copy(samples_ > 0 ? merged_ : drawn_, size_, 0, window);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace vx
