// A banner advert: one downloaded picture at a side or corner of the screen. It is seen only once its picture has
// arrived. A press on it opens the advertiser's page in the browser.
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
    std::string link;
    /// A press calls these in turn. The banner has no view of its own to keep open, so it closes at once.
    Callback<> onOpened, onLeavingApplication, onClosed;

    /// Both callbacks get a text for the log.
    void load(const std::string& url, Callback<const std::string&> onLoaded, Callback<const std::string&> onFailed);
    void setVisible(bool visible);
    /// In fractions of the screen, from its bottom left.
    void moveTo(Vec2 anchor);
    void open();

private:
    bool visible_ = false;
};

}  // namespace vx
