/*
 * Enters the local player in the room's game through the web service. The master needs two
 * requests, the second sent from the reply to the first; anyone else needs one, with the id that
 * the room already holds.
 */
#include "game/online/rooms/room_game.h"

#include "contract/web_fields.h"
#include "engine/core/json.h"
#include "game/app/modes.h"
#include "game/online/online_session.h"

namespace vx {
namespace {

/// The private rooms run in the mode of spectating.
constexpr int kLevel = webLevel(Mode::Spectating);
constexpr int kLaps = 3;
/// What the request sends as its "mode": it is no `Mode`.
constexpr int kMode = 1;

int playerType() { return rooms().localPlayer().isSpectator() ? kSpectatorType : kRacerType; }

// Call it while in the room: the name and actor number are noted now and compared when the reply
// comes. The number tells apart two stays in a room of the same name.
ResponseFunction whileInThisRoom(Component& owner, std::function<void(const std::string&)> handler) {
    return {&owner, [name = rooms().room().name, actor = rooms().localActor(), handler](const std::string& reply) {
                if (rooms().inRoom() && rooms().room().name == name && rooms().localActor() == actor) handler(reply);
            }};
}

void publishGame(const std::string& response, ResponseFunction refused, bool logsReplies) {
    if (logsReplies) logInfo("<color=teal>CreateGame :</color>" + response);
    const Json reply = Json::parse(response);
    // Without success no id is published, nobody is entered, and `refused` is not called.
    if (reply[webFields::kStatus] != webFields::kSucceeded) return;
    const int gameId = reply[webFields::games::kGameId].asInt();
    rooms().setRoomProperty(roomKeys::kGameId, gameId);
    service().AddPlayerInGame(gameId, playerType(),
                              logsReplies ? logAs("<color=teal>AddPlayerInGame :</color>") : nullptr,
                              std::move(refused));
}

}  // namespace

ResponseFunction logAs(std::string label) {
    return ResponseFunction::unowned([label = std::move(label)](const std::string& reply) { logInfo(label + reply); });
}

void createRoomGame(ResponseFunction success) {
    service().CreateGame(rooms().room().name, kLevel, kLaps, kMode, std::move(success));
}

void enterRoomGame(Component& owner, std::function<void(const std::string& error)> onRefused, bool logsReplies,
                   std::function<void(const std::string& reply)> onEntered) {
    if (!onRefused) {
        // Whether the player may stay is settled when the request is made. One who becomes master
        // before the refusal arrives still leaves.
        onRefused = [mayStay = rooms().isMaster()](const std::string&) {
            if (!mayStay) rooms().leaveRoom();
        };
    }
    const ResponseFunction refused = whileInThisRoom(owner, std::move(onRefused));
    if (rooms().isMaster()) {
        return createRoomGame(
            whileInThisRoom(owner, [=](const std::string& reply) { publishGame(reply, refused, logsReplies); }));
    }
    // An absent `onEntered` must not be wrapped: the wrapper would count as a handler, and calling
    // the empty function inside it would throw.
    service().AddPlayerInGame(roomGameId(), playerType(),
                              onEntered ? whileInThisRoom(owner, std::move(onEntered)) : ResponseFunction{}, refused);
}

}  // namespace vx
