/*
 * Shows a downloaded advert and reports presses on it; the wish to be visible is kept apart from
 * the picture's arrival, so `load` and `setVisible` may come in either order.
 */
#include "engine/services/banner_view.h"

#include "engine/net/picture_download.h"
#include "engine/services/device.h"
#include "engine/ui/image.h"

namespace vx {

void BannerView::load(const std::string& url, Callback<const std::string&> onLoaded,
                      Callback<const std::string&> onFailed) {
    const auto show = [this, url, onLoaded](const TextureRef& advert) {
        picture->texture = advert;
        setVisible(visible_);
        onLoaded(url);
    };
    downloadPicture(url, {this, show}, std::move(onFailed));
}

void BannerView::setVisible(bool visible) {
    visible_ = visible;
    picture->object().setActive(visible && picture->texture);
}

void BannerView::moveTo(Vec2 anchor) {
    UiRect& rect = picture->object().get<UiRect>();
    rect.anchorMin = rect.anchorMax = rect.pivot = anchor;
    // The inset points inwards from either edge: anchor 0 gives +inset, 1 gives -inset, and 0.5
    // gives 0, so a centred banner is not shifted.
    rect.position = inset * (1.f - 2.f * anchor);
}

void BannerView::open() {
    onOpened();
    if (openLink(link)) onLeavingApplication();
    onClosed();
}

}  // namespace vx
