// How the rooms of one online mode differ from the others'. The defaults are those of heats, private and betting rooms.
#pragma once

#include <string_view>

namespace vx {

struct RoomMode {
    std::string_view lobbyName = "Tournaments";
    /// The room lists its racers' user ids, and a second client of one user is sent away.
    bool listsRacers = true;
    /// The master keeps the Play button when the last of the others has left.
    bool alwaysOffersPlay = false;
    /// A named room, too, starts as soon as it is full.
    bool startsWhenFull = false;
    /// The web service is told how full the room is and whether spectators may enter.
    bool reportsRoom = true;
    /// The "ticket" of that report.
    int reportedTicket = 0;
    /// Its replies are logged from the first on, not only at the race start.
    bool logsEveryReport = false;
    /// With a number from 1 behind it, the resource of a ready-made track.
    std::string_view readyMadeTracks = "tracks/Track";
};

}  // namespace vx
