// Sets an online race up, twice in one scene: each racer in its own box for the time trial, and then all on the grid.
// The room's coordinator says when. The sector records are kept by the scene's `SectorBoard`.
#pragma once

#include <map>

#include "contract/room_races.h"
#include "engine/core/color.h"
#include "game/race/control/race_setup.h"
#include "game/race/control/sector_board.h"

namespace vx {

class MultiplayerOpponent;
struct RoomPlayer;

/// Gives the box of that marker its racer's colour and name.
void signPit(const Object& pit, Color color, const std::string& name);
/// The box of a racer who is out of the race, or has left, says so in grey.
void signPitOut(const Object& pit);
/// A box that no racer holds stands empty: in a colour that no racer drives, under its own number.
inline constexpr Color kEmptyPitColor{0.22f, 0.24f, 0.28f};
void signPitEmpty(const Object& pit);
/// Every box from `held` on.
void signEmptyPits(int held);

class OnlineSetup : public RaceSetup {
public:
    static Ref<OnlineSetup> self() { return instanceOf<OnlineSetup>(); }

    /// The sector pieces count from 1 in the order in which they were built, and the pit piece holds the finish.
    static SectorRules sectorRules();

    /// Up until the racer list arrives.
    Ref<Object> waitingUI;
    /// The other racers' cars by actor number, each with its puppet.
    std::map<int, Ref<Object>> opponents;

    /// The room's `playerIDs` and `myIndex` are set by now.
    void InitializeTimeTrial();
    /// Forms the grid of the racers who are still in the room, and starts the countdown. Sets `maxLaps`, and leaves
    /// only those who have left in the room's `outOfRace`.
    void InitializeRace();
    /// The racer's pit box shows that it is out.
    void markOut(int actor);

protected:
    OnlineSetup() : RaceSetup(6) {}

    virtual int lapsToRace() const = 0;
    virtual MultiplayerOpponent& addPuppet(Object& remoteCar, int actor) const = 0;

private:
    void onSetUp() override;
    void onTimeOver() override;
    /// Real time: the room waits for this clock, and a crash panel must not hold it up.
    float clockStep() const override { return kFrameTime; }
    void takeOwnedParts(const std::string& reply);

    void seatPlayer();
    void seatOpponent(const RoomPlayer& racer);
    void formGrid();
};

/// The set-up of the heats, the private rooms and the grand-prix events.
class Ryn_InitialSettingsForLevel final : public OnlineSetup {
    MultiplayerOpponent& addPuppet(Object& remoteCar, int actor) const override;
    int lapsToRace() const override { return roomRaces::kLaps; }
};

/// The set-up of the ticket rooms.
class TR_InitialSettingsForLevel final : public OnlineSetup {
    MultiplayerOpponent& addPuppet(Object& remoteCar, int actor) const override;
    int lapsToRace() const override;
};

}  // namespace vx
