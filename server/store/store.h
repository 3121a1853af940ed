// The database, subject by subject. All SQL is in this folder; the rules are in server/web.
#pragma once

#include "server/store/accounts.h"
#include "server/store/belongings.h"
#include "server/store/catalogue.h"
#include "server/store/database.h"
#include "server/store/games.h"
#include "server/store/ledger.h"
#include "server/store/pots.h"
#include "server/store/races.h"
#include "server/store/results.h"
#include "server/store/room_homes.h"
#include "server/store/tournament_entries.h"
#include "server/store/tournaments.h"
#include "server/store/tracks.h"

namespace vx::backend {

struct Store {
    Database db;
    Accounts accounts{db};
    Ledger ledger{db};
    Results results{db};
    Tracks tracks{db};
    Catalogue catalogue{db};
    Belongings belongings{db};
    Games games{db};
    Pots pots{db};
    Races races{db};
    RoomHomes homes{db};
    Tournaments tournaments{db};
    TournamentEntries entries{db};
};

}  // namespace vx::backend
