// A way into every scene, and into each of its later stages that has screens of its own.
//
//     TestServer server;
//     Party party(server, 0);
//     for (int i = 0; i < visit.players; ++i) addVisitor(party);
//     visit.enter(party);   // One of the games is in `visit.scene`.
#pragma once

#include <span>

#include "tests/support/private_room.h"

namespace vx {

struct SceneVisit {
    const char* name = "";
    int scene = 0;
    /// So many games of the party take part. All must be on the home screen, and in no room.
    int players = 1;
    void (*enter)(Party& party) = nullptr;
    /// False if it uses up a sign-in or a ticket that the party cannot have again.
    bool repeatable = true;
};

std::span<const SceneVisit> sceneVisits();

/// One more game, whose account has every level open and can pay for every room.
Driver& addVisitor(Party& party, DriverOptions options = {});

}  // namespace vx
