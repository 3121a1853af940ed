// Receives the messages with which a room is run and its track is built, checks who sent them, and hands them to the
// scene's `RoomBuilder`. It is on the controller's object.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/online/online_session.h"

namespace vx {

class MultiplayerController;

class MultiplayerRPCs : public Component, public RoomListener {
public:
    // The master calls these two on itself.

    /// Only the first counts.
    void StartGame(const std::vector<int>& playerIDs);
    void LoadGameAfterTrackbuilding();

    /// For a spectator who has missed the start. Building messages are passed over until the master has sent a track
    /// that none of them can have overtaken.
    void catchUp();
    /// The track has been asked for, and has not come yet.
    bool isCatchingUp() const { return arrival_ != Arrival::InTime && arrival_ != Arrival::CaughtUp; }

protected:
    /// The order is fixed, and the track is about to be laid. `starters` counts those who have left since, too.
    virtual void onGameStarted(int /*starters*/) {}

    MultiplayerController& controller() const;

private:
    enum class Arrival { InTime, AboutToAsk, Asked, AnswerIsStale, CaughtUp };

    void onCreate() override;
    void onPlayerLeft(const RoomPlayer& player) override;
    /// Registers a message of the racer who builds.
    template <class... Arguments>
    void onBuilding(const char* name, void (MultiplayerRPCs::*handler)(Arguments...));
    bool isFromBuilder(const RoomMessage& message) const;
    /// False while the message is to be passed over.
    bool follow(const RoomPlayer& sender, std::string_view name);

    void PositionTrackPiece(float x, float z, float angle);
    void FixPieceRequest(float x, float z, float angle);
    void PassTurn();
    void UndoRequest(int num);
    void SkipTurn(int actor);
    void RequestGameStatus(const RoomPlayer& sender, int senderID);
    void GameStatusResponse(int gameMode, const std::string& trackInfo);
    void UpdatePlayerIDs(const std::vector<int>& IDs);
    void KickPlayer();

    void askForStatus();
    /// None when the room builds its own.
    Prefab readyMadeTrack() const;
    void showBoundary() const;

    Arrival arrival_ = Arrival::InTime;
    int askedMaster_ = kNoActor;
};

}  // namespace vx
