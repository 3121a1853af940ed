// What the server offers to everyone: sponsor teams and events.
#pragma once

#include "contract/prizes.h"
#include "server/store/database.h"

namespace vx::backend {

struct Sponsor {
    RowId id;
    std::string name;
    std::string slug;
    std::string about;
};

struct Event {
    RowId id;
    std::string heatName;
    /// The level that its races report.
    int level;
    std::string title;
    std::string location;
    std::string message;
    prizes::Podium podium;
};

struct Catalogue {
    Database& db;

    std::vector<Sponsor> sponsors();
    std::vector<Event> events();
    std::optional<Event> event(RowId id);
};

}  // namespace vx::backend
