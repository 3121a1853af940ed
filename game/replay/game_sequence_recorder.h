// The recording of one race: where the cars started, and every move and event by the time at which it happened.
// Its JSON text is what the service stores and the replay reads.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ordered_map.h"

namespace vx {

/// The name under which the player's own car is recorded.
inline constexpr char kRecordedPlayer[] = "Player";

/// One event.
struct GameParams {
    GameParams(std::string pName, Vec3 fromPos, Vec3 toPos, Quat fromRot, Quat toRot, std::string_view action,
               int currentGear);

    /// The code of a button's or a bot's move; any other text stays as it is.
    static std::string translateAction(std::string_view act);
    std::string Serialize() const;

    /// The racer's name; empty for an event of the race itself.
    std::string PN;
    /// Positions and rotations, from and to.
    Vec3 PF, PT;
    Quat RF, RT;
    std::string act;
    /// The gear of a move, or the event's number: a lap, a weather or seconds.
    int g;
};

class GameSequenceRecorder {
public:
    int level = 0;
    int subLevel = 0;
    int trackID = 0;
    int gameID = 0;
    /// Added to every time, so that the race's events follow those of the time trial's scene.
    float timeTrialTime = 0;
    std::vector<std::string> players;
    OrderedMap<std::string, Vec3> initPos;
    OrderedMap<std::string, Quat> initRot;
    /// The events of each moment, in seconds.
    OrderedMap<float, std::vector<GameParams>> param;

    /// Records an event now. Presses that move nothing (gears, views, mirrors) are left out.
    void AddGameSequence(const std::string& pName, Vec3 fromPos, Vec3 toPos, Quat fromRot, Quat toRot,
                         std::string_view action, int gear);
    /// Records an event that has no place, such as "weather" or "lap_complete".
    void addEvent(const std::string& pName, std::string_view action, int number);
    void AddPlayer(const std::string& gamePlayer);
    void AddPlayerInitPos(const std::string& playerName, Vec3 position) { initPos[playerName] = position; }
    void AddPlayerInitRot(const std::string& playerName, Quat rotation) { initRot[playerName] = rotation; }
    void SetTimetrialTime(float t) { timeTrialTime = t; }
    /// Forgets all but the four ids.
    void startAfresh();

    /// Every time is a number, and every pose one that a car on a track can have.
    bool isPlayable() const;

    std::string Serialize() const;
    /// Throws `std::invalid_argument` when a time, a start pose or a gear is not a number, or when the text holds more
    /// racers or moments than any race has.
    static GameSequenceRecorder Deserialize(std::string_view json);
};

}  // namespace vx
