// What each race message does on a racer's client. The coordinator, which is on the same object, calls these directly
// for what it has sent to the others.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace vx {

class MultiplayerGamePlay;

class MultiplayerGamePlayRPCs : public Component {
public:
    void UpdatePlayerIDs(const std::vector<int>& IDs);
    void TimetrialTime(int senderID, float t);
    void LapComplete(int senderID, float time, int lapNum);
    void RaceComplete(int senderID);
    void OutOfRace(int senderID, const std::string& reason);
    /// The master's word that a racer held a round too long.
    void TakeOutIdle(int actor);
    /// Puts news of a racer on the screen.
    static void announceAbout(const std::string& nickName, const std::string& news);

private:
    void onCreate() override;

    void RequestPlayers(int senderID);
    void hearTimetrialTime(int senderID, float t);
    void StartRace();
    void StartRaceAtTime(int senderID, float time);
    void PositionUpdate(int senderID, Vec3 fromPos, float fromAngle, Vec3 toPos, float toAngle, const std::string& sp);
    void UpdateTurn(int senderID);
    void SectorRecordUpdate(int senderID, float sectorRecord, int sectorNumber);
    void UseWeatherStratPart(int senderID, int gear, int weather);
    void GameEnded(int senderID);
    void GameCancelled(int senderID);

    Ref<MultiplayerGamePlay> multiplayerController;
    /// The player's time-trial time has come back from the room.
    bool hasHeardOwnTime_ = false;
};

class TR_MultiplayerGameplayRPCs final : public MultiplayerGamePlayRPCs {};

}  // namespace vx
