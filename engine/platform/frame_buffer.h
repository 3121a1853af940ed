// Where the world is drawn when its picture needs more work before it is shown: merging samples, smoothing edges or
// stretching.
#pragma once

#include "engine/platform/gl.h"

namespace vx {

struct FrameFormat {
    PixelSize size{1, 1};
    int samples = 0;
    bool edgeFilter = false;

    bool operator==(const FrameFormat&) const = default;
};

class FrameBuffer {
public:
    explicit FrameBuffer(const FrameFormat& format);

    const FrameFormat& format() const { return format_; }
    GLuint name() const { return format_.samples > 0 ? sampled_ : plain_; }
    /// Stretches the picture over the window, whose framebuffer it leaves bound.
    void copyToWindow(PixelSize window) const;

private:
    FrameFormat format_;
    GlFramebuffer plain_;
    GlTexture picture_;
    GlFramebuffer sampled_;
    GlRenderbuffer samples_;
    GlRenderbuffer depth_;
    GlProgram copy_;
    GlVertexArray noAttributes_;
};

}  // namespace vx
