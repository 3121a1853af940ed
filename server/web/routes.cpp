#include "server/web/routes.h"

#include <fmt/format.h>

#include "contract/endpoints.h"

namespace vx::backend {

void Routes::addApi(std::string_view path, Route route) {
    addSite(fmt::format("{}{}", endpoints::kApi, path), std::move(route));
}

void Routes::addSite(std::string_view path, Route route) {
    routes_.emplace(fmt::format("/{}", path), std::move(route));
}

const Routes::Entry* Routes::find(std::string_view path) const {
    // No route lies below one that ends with "/", so only the last one that sorts at or before the path can match.
    const auto after = routes_.upper_bound(path);
    if (after == routes_.begin()) return nullptr;
    const Entry& entry = *std::prev(after);
    const bool matches = entry.first.ends_with('/') ? path.starts_with(entry.first) : path == entry.first;
    return matches ? &entry : nullptr;
}

Routes allRoutes() {
    Routes routes;
    for (const auto addGroup :
         {addAccountRoutes, addPasswordResetRoutes, addProfileRoutes, addStatisticsRoutes, addTrackRoutes,
          addHallOfFameRoutes, addMediaRoutes, addPageRoutes, addStratPartRoutes, addVoucherRoutes, addEventRoutes,
          addGameRoutes, addBetRoutes, addTicketRoomRoutes, addTournamentRoutes}) {
        addGroup(routes);
    }
    return routes;
}

}  // namespace vx::backend
