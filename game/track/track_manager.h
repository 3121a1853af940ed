// Turns the pieces under "Track" into a record, stores it with the web service, and lays a record's pieces again. It
// sits on the object of the builder, the spectator's set-up or the replay.
#pragma once

#include "engine/scene/scene.h"
#include "game/track/track_info.h"

namespace vx {

class TrackManager : public Component {
public:
    Prefab pitObject;
    Prefab laneObject;
    Prefab sectorObject;
    /// Cleared for a track that the service has already.
    bool shouldSave = true;

    /// Leaves out the piece that is still being placed.
    TrackInfo MakeTrackInfo() const;
    void SaveTrackInfo() const;
    /// Static, because the reply comes after the builder's scene has gone.
    static void HandleSaveTrackResponse(const std::string& response);
    /// Adds the pieces, numbered from 1 and untagged, to whatever "Track" holds, and sets that back to scale 1.
    void LoadTrack(const TrackInfo& trackInfo) const;
    /// Loads a track from the service and makes its id that of the race and the recording. False, with nothing changed,
    /// when it cannot be raced.
    bool loadStoredTrack(const Json& stored);

private:
    const Prefab* prefabNamed(const std::string& name) const;
};

using L10_Bet_TrackManager = TrackManager;

}  // namespace vx
