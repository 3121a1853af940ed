// A banner advert: one downloaded picture at a side or corner of the screen. It is seen only once its picture has
// arrived, and presses pass through it.
#pragma once

#include <string>

#include "engine/scene/callback.h"
#include "engine/scene/scene.h"

namespace vx {

class Image;

class BannerView : public Component {
public:
    /// A UI element of the banner's size, directly on a canvas.
    Ref<Image> picture;
    /// Between the picture and the edges at which it lies.
    Vec2 inset{0};

    /// Both callbacks get a text for the log.
    void load(const std::string& url, Callback<const std::string&> onLoaded, Callback<const std::string&> onFailed);
    void setVisible(bool visible);
    /// In fractions of the screen, from its bottom left.
    void moveTo(Vec2 anchor);

private:
    bool visible_ = false;
};

}  // namespace vx
