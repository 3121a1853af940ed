// The sponsor teams for which online racers drive. The list is fetched once a run; its pictures arrive later, each
// in its own time.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "engine/scene/scene.h"

namespace vx {

class Json;
class Texture;

struct Team {
    int id = 0;
    std::shared_ptr<Texture> logo;
    /// The car's livery. A team without one cannot be chosen.
    std::shared_ptr<Texture> carMap;
    std::string t_name;
    std::string url;
};

class TeamSponsors : public Component {
public:
    /// In the service's order. A team keeps its address for the whole run.
    std::deque<Team> teams;

    /// Null when there is none, as before the list has arrived.
    const Team* GetSponsorWithID(int id) const;

private:
    void onStart() override;
    Routine LoadTeams();
    void addTeam(const Json& entry);
};

}  // namespace vx
