// What a place in an online race is worth, in VC. These only tell; the service pays.
#pragma once

namespace vx {

/// The heats and the grand-prix events.
struct Ryn_Rewards {
    /// `level` is the web service's level of the mode. The prizes of an event are those that the app object holds.
    static float TournamentPrizeForLevel(int level, int subLevel, int pos);
};

/// The pot of a ticket room. The lobby sets it, and it lasts for the run.
struct TR_Rewards {
    static TR_Rewards& self();

    int RoomTicket = 100;
    /// The racers who paid.
    int NumPlayers = 6;

    float CalculateReward(int pos, int numPlayers) const;
    float GetReward(int pos) const { return CalculateReward(pos, NumPlayers); }
};

}  // namespace vx
