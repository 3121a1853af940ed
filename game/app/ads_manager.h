// Decides when and where the one banner advert shows. Every scene load decides anew; a screen may overrule that until
// the next.
#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace vx {

class BannerView;

class AdsManager : public Component {
public:
    /// Builds the banner: an object that carries a `BannerView`.
    Prefab bannerTemplate;
    /// An advert has been loaded.
    bool IsAdAvailable = false;

    void ShowBanner(bool show);
    void ShowHideBanner();

    void BannerPositionTop();
    void BannerPositionTopLeft();
    void BannerPositionTopRight();
    void BannerPositionBottom();
    void BannerPositionBottomLeft();
    void BannerPositionBottomRight();
    void BannerPositionCenter();

private:
    void onStart() override;
    void onSceneLoaded(int index) override;
    void moveBanner(Vec2 anchor);

    void HandleOnAdLoaded(const std::string& message);
    void HandleOnAdFailedToLoad(const std::string& message);

    Ref<BannerView> bannerView;
    bool shouldBannerVisible = false;
};

}  // namespace vx
