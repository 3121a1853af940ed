/*
 * Runs a small game whose three scenes each create a recorder, which turns room callbacks into
 * lines of text. The lines go to a list that the probe owns, and take() empties it. No scene is
 * loaded by the constructor: the first use of the arrow operator does that, and only then is there
 * a recorder to hear anything. Warnings and errors of the runtime are kept apart from those lines.
 */
#include "tests/support/room_probe.h"

#include <fmt/format.h>

#include "engine/scene/scene.h"

namespace vx {
namespace {

// Each property brings its own leading space, so the result can be put straight after other text,
// and no properties give an empty string.
std::string describe(const RoomProperties& properties) {
    std::string text;
    for (const auto& [key, value] : properties) text += fmt::format(" {}={}", key, value.toText());
    return text;
}

}  // namespace

class RoomProbe::Recorder final : public Component, public RoomListener {
public:
    // The list outlives the recorder, so lines from one scene are still there after a change to
    // another.
    explicit Recorder(Lines& heard) : heard_(heard) {}

private:
    void onStart() override {
        rooms().onMessage(*this, "Say", &Recorder::said);
        // Only the recorder in the loading scene asks for this hold; those in the other two scenes
        // just listen.
        if (runtime().sceneIndex() == kLoadingScene) rooms().holdWhile(*this);
    }

    void said(const RoomPlayer& sender, std::string text) { note(fmt::format("{}: {}", sender.actor, text)); }

    void onConnected() override { note("connected"); }
    void onReady() override { note("ready"); }
    void onConnectFailed(std::string_view cause) override { note(fmt::format("failed: {}", cause)); }
    void onDisconnected() override { note("disconnected"); }
    void onJoinedLobby() override { note("joined lobby"); }
    void onLeftLobby() override { note("left lobby"); }
    void onJoinedRoom() override { note("joined " + rooms().room().name); }
    void onLeftRoom() override { note("left room"); }
    void onCreateRoomFailed() override { note("create failed"); }
    void onJoinRoomFailed() override { note("join failed"); }
    void onJoinRandomFailed() override { note("random failed"); }
    void onRoomPropertiesChanged(const RoomProperties& changes) override { note("room" + describe(changes)); }

    // Writes the whole list on one line: a room "r" with 1 of 4 players and a property a=1 gives
    // "list [r 1/4 a=1]", and an empty list gives "list".
    void onRoomListChanged() override {
        std::string line = "list";
        for (const RoomListing& room : rooms().roomList()) {
            line +=
                fmt::format(" [{} {}/{}{}]", room.name, room.playerCount, room.maxPlayers, describe(room.properties));
        }
        note(line);
    }

    void onPlayerEntered(const RoomPlayer& player) override {
        note(fmt::format("{} entered as {}{}, now {}", player.actor, player.nickName, describe(player.properties),
                         rooms().room().playerCount()));
    }

    void onPlayerLeft(const RoomPlayer& player) override {
        note(fmt::format("{} ({}) left, now {}, master {}", player.actor, player.nickName, rooms().room().playerCount(),
                         rooms().room().masterActor));
    }

    void onPlayerPropertiesChanged(const RoomPlayer& player, const RoomProperties& changes) override {
        note(fmt::format("player {}{}", player.actor, describe(changes)));
    }

    void note(std::string line) { heard_.push_back(std::move(line)); }

    Lines& heard_;
};

RoomProbe::RoomProbe()
    : runtime_({.log = [this](LogLevel level, std::string_view line) {
          // Info lines are dropped. The lists are declared before runtime_, so they exist before
          // it can log and until it is gone.
          if (level != LogLevel::Info) (level == LogLevel::Error ? errors_ : warnings_).emplace_back(line);
      }}) {
    for (const int index : {kFirstScene, kLoadingScene, kTargetScene}) {
        // This function keeps the probe's address, so the probe must stay where it was built.
        runtime_.defineScene(index, {"Probe", [this] { createObject("Recorder").add<Recorder>(heard_); }});
    }
}

RoomClient* RoomProbe::operator->() {
    runtime_.makeCurrent();
    // Not before now, so that a room client can be installed first.
    if (runtime_.sceneIndex() < 0) runtime_.loadSceneNow(kFirstScene);
    return &rooms();
}

// Leaves an empty list behind, so each line is handed out once.
RoomProbe::Lines RoomProbe::take() { return std::exchange(heard_, {}); }

// Unlike the arrow operator it loads no scene, so one must be loaded already for a recorder to be
// found.
Component& RoomProbe::owner() {
    runtime_.makeCurrent();
    return *instanceOf<Recorder>();
}

}  // namespace vx
