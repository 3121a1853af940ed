/*
 * Creates one banner from its template at the start, loads its picture, and afterwards moves,
 * shows or hides it. A scene load or `ShowBanner` writes the wish to `shouldBannerVisible`, and
 * `ShowHideBanner` hands that wish to the view. Showing and moving do nothing to the view until it
 * exists, but the wish is kept.
 */
#include "game/app/ads_manager.h"

#include "engine/services/banner_view.h"
#include "game/app/build_settings.h"
#include "game/app/scenes.h"

namespace vx {
namespace {

void HandleOnAdOpened() { logInfo("HandleAdOpened event received"); }
void HandleOnAdClosed() { logInfo("HandleAdClosed event received"); }
void HandleOnAdLeavingApplication() { logInfo("HandleAdLeavingApplication event received"); }

}  // namespace

void AdsManager::onStart() {
    bannerView = instantiate(bannerTemplate, object()).get<BannerView>();
    BannerPositionTop();
    bannerView->link = buildSettings().webSiteUrl();
    bannerView->onOpened = {this, HandleOnAdOpened};
    bannerView->onLeavingApplication = {this, HandleOnAdLeavingApplication};
    bannerView->onClosed = {this, HandleOnAdClosed};
    // Loading comes last, so that the link and the handlers are in place whenever the view reports
    // back.
    bannerView->load(buildSettings().bannerUrl(), {this, &AdsManager::HandleOnAdLoaded},
                     {this, &AdsManager::HandleOnAdFailedToLoad});
}

void AdsManager::onSceneLoaded(int index) {
    // The scenes of a grand-prix event leave the banner as they find it.
    if (index != scenes::kEventLobby && index != scenes::kEventRace) {
        // Assigned rather than only set, so that a scene outside these three also ends an earlier
        // `ShowBanner(true)`.
        shouldBannerVisible = index == scenes::kMainMenu || index == scenes::kLoading || index == scenes::kReplay;
    }
    ShowHideBanner();
    if (index == scenes::kReplay) {
        BannerPositionBottom();
    } else {
        BannerPositionTop();
    }
}

void AdsManager::ShowBanner(bool show) {
    shouldBannerVisible = show;
    ShowHideBanner();
}

void AdsManager::ShowHideBanner() {
    if (bannerView) bannerView->setVisible(shouldBannerVisible);
}

// Anchors run from 0 at the left to 1 at the right, and from 0 at the bottom to 1 at the top.
void AdsManager::BannerPositionTop() { moveBanner({0.5f, 1}); }
void AdsManager::BannerPositionTopLeft() { moveBanner({0, 1}); }
void AdsManager::BannerPositionTopRight() { moveBanner({1, 1}); }
void AdsManager::BannerPositionBottom() { moveBanner({0.5f, 0}); }
void AdsManager::BannerPositionBottomLeft() { moveBanner({0, 0}); }
void AdsManager::BannerPositionBottomRight() { moveBanner({1, 0}); }
void AdsManager::BannerPositionCenter() { moveBanner({0.5f, 0.5f}); }

void AdsManager::moveBanner(Vec2 anchor) {
    if (bannerView) bannerView->moveTo(anchor);
}

void AdsManager::HandleOnAdLoaded(const std::string& message) {
    logInfo("HandleOnAdLoaded event received with message: " + message);
    // Applies the present wish, which may have changed while the picture was loading.
    ShowHideBanner();
    IsAdAvailable = true;
}

void AdsManager::HandleOnAdFailedToLoad(const std::string& message) {
    logInfo("HandleFailedToReceiveAd event received with message: " + message);
    IsAdAvailable = false;
}

}  // namespace vx
