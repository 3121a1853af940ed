// Tracks that reach the shared builder whole, and how a complete track is handed to the race.
#include "engine/core/format.h"
#include "game/app/comunication.h"
#include "game/menu/loading_screen_manager.h"
#include "game/online/trackbuild/multiplayer_track_building_controller.h"
#include "game/track/lattice.h"
#include "game/track/track_manager.h"
#include "game/track/track_pieces.h"

namespace vx {
namespace {

/// The place of the first lane piece among the children of "Track". The pit comes before it, the placed pieces after.
constexpr int kFirstLane = 1;

int& numberOf(const Object& piece) { return piece.get<TrackPieceSettings>().pieceNumber; }

/// Gives loaded pieces the tags, numbers and end markers that building them would have given.
void resumeBuilding(Object& track) {
    // Scene objects: a track's pieces are its children in the order in which they were laid.
    for (Object* piece : track.childList()) piece->tag = kFixedOldTag;
    numberOf(track.child(kFirstLane)) = 0;
    markAsTrackEnd(track.child(kFirstLane));
    if (const int last = track.childCount() - 1; last > kFirstLane) track.child(last).tag = kFixedTag;
}

/// In driving order: the placed pieces from 1, then the first lane piece, then the pit.
void numberForRace(Object& track) {
    // Scene objects: the order in which the pieces were laid is their place among the track's children.
    const int count = track.childCount();
    for (int index = 0; index < count; ++index) {
        Object& piece = track.child(index);
        numberOf(piece) = index > kFirstLane ? index - kFirstLane : count - index;
        logInfo(piece.name + ": " + toText(numberOf(piece)));
    }
}

}  // namespace

void layRoomTrackForRace(Object& track) {
    freezeTrack(track);
    numberForRace(track);
    boundAndPose(track, kRoomRaceHeight);
}

using Builder = MultiplayerTrackBuildingController;

void Builder::useReadyMadeTrack(const Prefab& track) {
    begin();
    const Vec3 origin = trackObj->position();
    destroyNow(trackObj);
    trackObj = instantiate(track, origin, kNoRotation);
    trackObj->name = "Track";
    completed_ = true;
    object().get<TrackManager>().shouldSave = false;
}

std::string Builder::trackSoFar() { return object().get<TrackManager>().MakeTrackInfo().toJson(); }

void Builder::loadTrackSoFar(const std::string& trackJson) {
    begin();
    RemoveUnFixedPieces();
    // Scene objects: every piece goes before the saved track is laid again.
    for (const Ref<Object>& piece : trackObj->children()) destroyNow(piece);
    const TrackInfo info = TrackInfo::fromJson(Json::parse(trackJson));
    const auto& tokens = info.track_tokens;
    if (std::ssize(tokens) > kFirstLane && tokens[0].name == kPitToken && tokens[kFirstLane].name == kLaneToken) {
        object().get<TrackManager>().LoadTrack(info);
        resumeBuilding(*trackObj);
    }
    testClosure();
    if (!completed_) NewLanePiece();
}

void Builder::playGame(bool) {
    if (!completed_ || std::exchange(leftForRace_, true)) return;
    // A slow client may still hold the piece that was spawned after the closing one.
    RemoveUnFixedPieces();
    app().DS_Lap = 0;
    app().maxLaps = 4;
    AdjustSectors(*trackObj, SectorPieceModel);
    object().get<TrackManager>().SaveTrackInfo();
    layRoomTrackForRace(*trackObj);
    LoadingScreenManager::LoadScene(rules.raceScene);
}

}  // namespace vx
