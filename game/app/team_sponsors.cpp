/*
 * Fetches the sponsor list and turns its entries into teams. Starting the component launches a
 * coroutine that asks again, with growing pauses, while replies come back empty. It hands the
 * entries of a good reply to addTeam, which appends a team and asks the image cache for its
 * pictures. A lookup searches the same deque, so it can return a team whose pictures are still
 * missing.
 */
#include "game/app/team_sponsors.h"

#include <algorithm>

#include "contract/endpoints.h"
#include "contract/web_fields.h"
#include "engine/core/format.h"
#include "engine/core/json.h"
#include "engine/net/http_client.h"
#include "game/app/comunication.h"
#include "game/app/image_cache.h"
#include "game/app/services_handler.h"

namespace vx {
namespace {

constexpr float kFirstPause = 1;
constexpr float kLongestPause = 60;

}  // namespace

// The first match wins if an id occurs twice.
const Team* TeamSponsors::GetSponsorWithID(int id) const {
    const auto found = std::ranges::find(teams, id, &Team::id);
    return found == teams.end() ? nullptr : &*found;
}

void TeamSponsors::onStart() {
    if (!app().isTesting) start(LoadTeams());
}

Routine TeamSponsors::LoadTeams() {
    // The pause doubles up to the limit: 1, 2, 4, 8, 16 and 32 seconds, then 60 each time.
    for (float pause = kFirstPause;; pause = std::min(pause * 2, kLongestPause)) {
        const auto call = http().send(formRequest(ServicesHandler::ServicesURL() + endpoints::kSponsors, {}));
        co_await finished(call);
        const std::string& reply = call->response.body;
        logReply(endpoints::kSponsors, *call, reply);
        if (!call->failed()) {
            for (const Json& entry : Json::parse(reply)) addTeam(entry);
        }
        if (!reply.empty()) co_return;
        logWarning("<color=red>ERROR LOADING TEAMS </color>");
        co_await realSeconds(pause);
    }
}

void TeamSponsors::addTeam(const Json& entry) {
    // An entry whose id is not a number is skipped, and the rest of the list still loads.
    const std::optional<int> id = parseInt(entry[webFields::sponsors::kId].text());
    if (!id) return logWarning("A sponsor has no id");

    // The picture callbacks keep this reference. Appending to a deque leaves references to its
    // elements valid; a vector could move them.
    Team& team = teams.emplace_back(Team{
        .id = *id, .t_name = entry[webFields::sponsors::kName].text(), .url = entry[webFields::sponsors::kUrl].text()});
    getCachedWWW(entry[webFields::sponsors::kImage].text(),
                 {this, [&team](const TextureRef& picture) { team.logo = picture; }});
    if (const std::string livery = entry[webFields::sponsors::kLivery].text(); !livery.empty()) {
        getCachedWWW(livery, {this, [&team](const TextureRef& picture) { team.carMap = picture; }});
    }
}

}  // namespace vx
