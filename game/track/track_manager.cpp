/*
 * Carries a track between the scene and the web service. Saving reads the children of "Track" into
 * a TrackInfo, sends it as JSON and adopts the id in the reply. Loading goes the other way:
 * loadStoredTrack checks the record, LoadTrack makes its pieces, and shouldSave is cleared so that
 * a later SaveTrackInfo does nothing.
 */
#include "game/track/track_manager.h"

#include <fmt/format.h>

#include "contract/web_fields.h"
#include "engine/core/format.h"
#include "engine/net/room_client.h"
#include "game/app/comunication.h"
#include "game/app/services_handler.h"
#include "game/track/track_piece_settings.h"
#include "game/track/track_pieces.h"

namespace vx {
namespace {

/// The room property by which spectators fetch the track.
constexpr char kTrackIdKey[] = "C2";

std::string textOf(Vec3 position) {
    return fmt::format("({:.4f}, {:.4f}, {:.4f})", position.x, position.y, position.z);
}

void adoptTrackId(int id) { app().trackID = app().gameSequence.trackID = id; }

}  // namespace

TrackInfo TrackManager::MakeTrackInfo() const {
    const Object& track = *findObject("Track");
    TrackInfo info{.level = webLevel(app().sceneMode()), .track_length = track.childCount(), .no_player = 2};
    // Scene objects: the track is saved piece by piece in driving order, which is the order of its children.
    for (const Object* piece : track.childList()) {
        if (piece->tag == kMoveableTag) continue;
        // isClosedLoop and prefabNamed compare whole names, so a suffix left in place would keep
        // the piece from being recognised when the track is read again.
        const std::string name = replaceAll(piece->name, "(Clone)", "");
        info.AddToken(name, piece->position(), piece->rotation());
        logInfo(name + " : Pos: " + textOf(piece->position()));
    }
    return info;
}

// playGame calls this before boundAndPose, while the pieces still have their poses at building
// scale.
void TrackManager::SaveTrackInfo() const {
    if (!shouldSave) return;
    const std::string json = MakeTrackInfo().toJson();
    logInfo("Saving Track: " + json);
    service().SaveMyTrack(json, ResponseFunction::unowned(HandleSaveTrackResponse));
}

void TrackManager::HandleSaveTrackResponse(const std::string& response) {
    const std::optional<int> id = parseInt(Json::parse(response)[webFields::saveTrack::kTrackId].text());
    // A reply without a number leaves the earlier track id as it was.
    if (!id) return;
    adoptTrackId(*id);
    if (rooms().isMaster()) rooms().setRoomProperty(kTrackIdKey, *id);
}

void TrackManager::LoadTrack(const TrackInfo& trackInfo) const {
    // The scale is set before pieces are attached, since changing it afterwards would move them
    // off their recorded world positions.
    Object& track = findObject("Track")->setLocalScale(1);
    int number = 0;
    for (const TrackToken& token : trackInfo.track_tokens) {
        logInfo("Loadding Track Peices: " + token.name + " : " + textOf(token.position));
        const Prefab* prefab = prefabNamed(token.name);
        // An unknown name uses up no number: lane, unknown, lane become pieces 1 and 2.
        if (!prefab) continue;
        Object& piece = instantiate(*prefab, token.position, token.rotation);
        piece.add<TrackPieceSettings>(++number).SetPeice(track, token.position);
    }
}

bool TrackManager::loadStoredTrack(const Json& stored) {
    const TrackInfoReceiver receiver = TrackInfoReceiver::fromJson(stored);
    logInfo(fmt::format("Track tokens: {}", receiver.track_tokens.size()));
    const TrackInfo info = receiver.info();
    // Checked before the scene or an id is touched, which is what lets a refusal change nothing.
    if (!info.isClosedLoop()) return false;
    LoadTrack(info);
    shouldSave = false;
    adoptTrackId(receiver.track_id);
    return true;
}

const Prefab* TrackManager::prefabNamed(const std::string& name) const {
    if (name == kPitToken) return &pitObject;
    if (name == kLaneToken) return &laneObject;
    return name == kSectorToken ? &sectorObject : nullptr;
}

}  // namespace vx
