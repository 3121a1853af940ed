// Sponsors with their pictures and pages, advert banners, and videos.
#include <fmt/format.h>

#include "contract/endpoints.h"
#include "contract/web_fields.h"
#include "server/web/asset_files.h"
#include "server/web/routes.h"

namespace vx::backend {
namespace {

// These serve as URL parts as well as folder names, so the closing slash matters: slugs and file
// names are appended directly.
constexpr char kSponsorPictures[] = "sponsors/";
constexpr char kTeamPages[] = "teams/";
constexpr char kBannerFolder[] = "banners";
constexpr char kMenuVideos[] = "video/menu/";

// `publicUrl` has to end in a slash, since nothing is put between it and the path. For the slug
// "red" and the kind "logo" the path is sponsors/red-logo.svg, which the folder route for
// `kSponsorPictures` answers.
std::string pictureUrl(const Context& context, const Sponsor& sponsor, std::string_view kind) {
    return fmt::format("{}{}{}-{}.svg", context.options.publicUrl, kSponsorPictures, sponsor.slug, kind);
}

HttpResponse sponsors(Context& context, const Request&) {
    // The lambda names its return type because a braced list gives the compiler none to deduce.
    return jsonReply(JsonText::list(context.catalogue.sponsors(), [&](const Sponsor& sponsor) -> JsonText::Members {
        return {{webFields::sponsors::kId, sponsor.id},
                {webFields::sponsors::kName, sponsor.name},
                {webFields::sponsors::kUrl, context.options.publicUrl + kTeamPages + sponsor.slug},
                {webFields::sponsors::kImage, pictureUrl(context, sponsor, "logo")},
                {webFields::sponsors::kLivery, pictureUrl(context, sponsor, "livery")}};
    }));
}

HttpResponse teamPage(Context& context, const Request& request) {
    for (const Sponsor& sponsor : context.catalogue.sponsors()) {
        // The tail is what follows teams/ in the path, and has to equal the slug exactly;
        // `sponsors` builds its links from the same slug.
        if (sponsor.slug != request.tail()) continue;
        return pageReply("Team " + sponsor.name,
                         fmt::format(R"(<img src="{}" alt="" width="100%"><p>{}</p>)",
                                     escapeHtml(pictureUrl(context, sponsor, "logo")), escapeHtml(sponsor.about)));
    }
    throw Refusal(Status::NotFound, "There is no such team.");
}

/// The banners take turns, so every number has one.
HttpResponse banner(const Context& context, const Request& request, std::int64_t number) {
    const auto folder = context.options.assetFolder / kBannerFolder;
    const auto names = assetNames(folder);
    // Has to come before the remainder below: an empty folder would make it a division by zero,
    // and a negative number would give a negative index.
    require(number >= 0 && !names.empty(), Status::NotFound, "There is no such banner.");
    // With 3 banners, number 7 gives index 1 and number 9 index 0. `ssize` keeps the division
    // signed, like `number`. Adding or removing a file changes which banner a number stands for.
    return assetReply(folder, names[number % std::ssize(names)], request);
}

HttpResponse numberedBanner(Context& context, const Request& request) {
    // A tail that is no number becomes -1, which `banner` refuses as not found, just like a
    // negative one.
    return banner(context, request, parseInteger(request.tail()).value_or(-1));
}

HttpResponse shopAdvert(Context& context, const Request& request) {
    return banner(context, request, request.integer(assetPaths::kShopAdvertNumber));
}

HttpResponse bannerOfTheMoment(Context& context, const Request& request) {
    // The clock's reading is the number, so the banner moves on by one whenever the reading does,
    // and starts over after the last.
    return banner(context, request, context.db.now());
}

HttpResponse menuVideos(Context& context, const Request&) {
    const auto video = [&](const std::string& name) -> JsonText::Members {
        // The title is the file's name without its last extension: "first-lap.webm" is shown as
        // "first-lap". Renaming a file therefore changes both title and URL.
        return {{webFields::menuVideos::kTitle, std::filesystem::path(name).stem().string()},
                {webFields::menuVideos::kUrl, context.options.publicUrl + kMenuVideos + name}};
    };
    return success(
        {{webFields::menuVideos::kData, JsonText::list(assetNames(context.options.assetFolder / kMenuVideos), video)}});
}

// `folder` is at once the route's prefix and the folder below `assetFolder`. The handler keeps the
// pointer and runs long after this call, so pass a string that lives as long as the routes, such
// as a constant.
void addFolder(Routes& routes, const char* folder) {
    const auto serve = [folder](Context& context, const Request& request) {
        return assetReply(context.options.assetFolder / folder, request.tail(), request);
    };
    routes.addSite(folder, {serve, Route::Method::Get});
}

}  // namespace

// The two API routes return the lists; the site routes serve the pages, banners and files that a
// browser or the lists' links ask for. A new kind of link in a list needs a site route here that
// covers its path.
void addMediaRoutes(Routes& routes) {
    routes.addApi(endpoints::kSponsors, {sponsors});
    routes.addApi(endpoints::kMenuVideos, {menuVideos});
    routes.addSite(kTeamPages, {teamPage, Route::Method::Get});
    routes.addSite(assetPaths::kBanner, {numberedBanner, Route::Method::Get});
    routes.addSite(assetPaths::kShopAdvert, {shopAdvert, Route::Method::Get});
    routes.addSite(assetPaths::kBillboard, {bannerOfTheMoment, Route::Method::Either});
    addFolder(routes, kSponsorPictures);
    addFolder(routes, assetPaths::kVideo);
}

}  // namespace vx::backend
