// The shared builder's per-frame step: its cameras, its texts and buttons, and the turn's clock.
#include <algorithm>
#include <utility>

#include "engine/render/text_3d.h"
#include "engine/ui/text.h"
#include "game/online/car_colors.h"
#include "game/online/rooms/multiplayer_controller.h"
#include "game/online/rooms/room_messages.h"
#include "game/online/trackbuild/multiplayer_track_building_controller.h"
#include "game/race/control/online_setup.h"
#include "game/race/control/race_setup.h"
#include "game/race/online/race_room.h"

namespace vx {
namespace {

void ControlCameraTop(Camera& camera, const Object& track) {
    if (track.childCount() == 0) return;
    // Any piece of the track starts the bounds; the first is as good as another.
    Bounds extent{track.child(0).position(), track.child(0).position()};
    for (const Object* piece : track.childList()) extent = extent.joined({piece->position(), piece->position()});
    camera.orthographicSize = std::max({extent.size().x, extent.size().z, 0.3f});
    const Vec3 target{extent.center().x, 0.5f, extent.center().z + camera.orthographicSize / 2};
    camera.object().setPosition(lerp(camera.object().position(), target, 2 * deltaTime()));
}

}  // namespace

using Builder = MultiplayerTrackBuildingController;

void Builder::onUpdate() {
    btnUndo->child("Text").get<Text>().text = undo_ ? "Cancel" : "Undo";
    if (leftForRace_) return;
    if (isReady) {
        easeZoomCamera(*zoomCamera, zoomCamInitPos_, zoomLevel_);
        ControlCameraTop(*mainCamera, *trackObj);
        signPitBoxes();
    }
    if (isSpectatorMode()) return;
    if (completed_) TrackCompleteUI();
    if (isReady && !completed_) runTurn();
}

// The boxes are the racers', in the room's order, as the race gives them out: each in its racer's colour and under its
// name once the racer has one. A box that no racer holds, or no longer holds, stands empty under its own number.
void Builder::signPitBoxes() {
    std::vector<std::pair<int, std::string>> holders;
    for (const int actor : MultiplayerController::self()->playerIDs) {
        const RoomPlayer* racer = rooms().player(actor);
        holders.emplace_back(racer ? colorNumberOf(*racer) : kNoColor, racer ? racer->nickName : "");
    }
    if (holders == signedBoxes_) return;
    signedBoxes_ = holders;
    for (int box = 0; box < kMostRacersInRoom; ++box) {
        const Ref<Object> pit = PitAt(box);
        if (!pit) continue;
        std::string& sign = pit->child("sign/name").get<Text3D>().text;
        if (std::ssize(unsignedSigns_) <= box) unsignedSigns_.push_back(sign);
        const bool held = box < std::ssize(holders) && holders[box].first != kNoColor;
        if (held) {
            signPit(*pit, ColorAt(holders[box].first), holders[box].second);
        } else {
            sign = unsignedSigns_[box];
            signPitEmpty(*pit);
        }
    }
}

void Builder::TrackCompleteUI() {
    // Asked every frame, because the master may change and the connection may break.
    const bool mayStart = rooms().isMaster();
    if (mayStart && rules.logsCompletion && !btnPlay->activeSelf()) logInfo("Track Complete");
    btnPlay->setActive(mayStart);
    txtTimer->object().setActive(false);
}

void Builder::runTurn() {
    MultiplayerController& room = *MultiplayerController::self();
    const bool myTurn = room.isMyTurn();
    txtTurn->text = "Turn: " + (myTurn ? "You" : room.TurnProcessor());
    txtTimer->text = turnTimerText(timer);
    timer -= deltaTime();
    if (timer >= 0) return;
    timer = 0;
    if (!myTurn) return passOverIfOverdue();
    if (!std::exchange(hasSpoken_, true)) room.PassTurn();
}

// A holder who neither places nor passes would hold the building for ever. Only the master's word ends its turn, so
// that every board ends it at the same point of the room's messages.
void Builder::passOverIfOverdue() {
    constexpr float kGraceSeconds = 5;
    overdue += deltaTime();
    const RoomPlayer* holder = MultiplayerController::self()->GetTurnProcessor();
    if (overdue <= kGraceSeconds || hasPassedOver || !holder || !rooms().isMaster()) return;
    hasPassedOver = true;
    rooms().send(roomMessages::kSkipTurn, RoomTarget::All, holder->actor);
}

}  // namespace vx
