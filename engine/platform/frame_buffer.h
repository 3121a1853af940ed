// Where the world is drawn when it needs more than the window's own pixels offer: several samples, or another size.
#pragma once

#include "engine/platform/gl.h"

namespace vx {

class FrameBuffer {
public:
    FrameBuffer(PixelSize size, int samples);

    bool suits(PixelSize size, int samples) const { return size == size_ && samples == samples_; }
    GLuint name() const { return drawn_; }
    /// Stretches the picture over the window, whose framebuffer it leaves bound.
    void copyToWindow(PixelSize window) const;

private:
    PixelSize size_;
    int samples_;
    GlFramebuffer drawn_;
    GlRenderbuffer color_;
    GlRenderbuffer depth_;
    /// Samples can be merged only into a buffer of the same size and format, which a window need not be.
    GlFramebuffer merged_;
    GlRenderbuffer mergedColor_;
};

}  // namespace vx
