/*
 * Puts together the object that carries the game's services, together with the looks of its advert
 * banner and its upload overlay. `buildAppObject` hands both looks over as a name with a building
 * function, and does not build them itself.
 */
#include "content/app_object.h"

#include "content/kit/kit.h"
#include "engine/services/banner_view.h"
#include "game/app/ads_manager.h"
#include "game/app/comunication.h"
#include "game/app/services_handler.h"
#include "game/app/team_sponsors.h"

namespace vx {
namespace {

using namespace kit;

// Both lie over whatever a scene shows.
constexpr int kBannerOrder = 80;
// Higher than the banner's order, so the upload dialog lies over an advert.
constexpr int kUploadOrder = 90;

// The picture starts hidden and is bound to the view's `picture`. The button keeps a reference to
// that view, which sits on the root above it.
void buildBanner(Object& root) {
    root.add<Canvas>(kBannerOrder);
    auto& banner = root.add<BannerView>();
    banner.inset = {theme::kScreenMargin, theme::kScreenTop};
    picture()
        .name("Advert")
        .size(288, 72)
        .at(Anchor::Top)
        .with([&banner](Object& advert) { advert.add<Button>().onClick.bind(call(banner, &BannerView::open)); })
        .hidden()
        .bind(banner.picture)
        .mount(root);
}

void buildUploadOverlay(Object& root) {
    root.add<Canvas>(kUploadOrder);
    Ref<Image> bar;
    dialog("Saving your race", {note("The replay is being uploaded."), progressBar(bar).name("progressbar")}, 720)
        .mount(root);
    // `bar` starts out empty and is handed to `progressBar`, so it can be used only after the
    // dialog has been built.
    bar->object().name = "progress";
    bar->fill.amount = 0;
}

}  // namespace

void buildAppObject() {
    Object& object = createObject("InfoControl");
    object.add<comunication>();
    object.add<ServicesHandler>().progressObject = {"UploadProgress", buildUploadOverlay};
    object.add<AdsManager>().bannerTemplate = {"Banner", buildBanner};
    object.add<TeamSponsors>();
}

}  // namespace vx
