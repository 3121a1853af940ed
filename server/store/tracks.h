// Saved tracks and race recordings, as the JSON texts that the game sent. A track stays after a newer one is saved,
// since recordings and spectators refer to it by its id.
#pragma once

#include "server/store/database.h"

namespace vx::backend {

struct StoredTrack {
    RowId id;
    /// A JSON array.
    std::string tokens;
};

struct Tracks {
    Database& db;

    RowId add(UserId user, int level, std::string_view tokens);
    std::optional<StoredTrack> find(RowId id);
    std::optional<StoredTrack> latest(UserId user, int level);

    void setRecording(UserId user, int level, int subLevel, std::string_view data);

    // These delete the user's oldest tracks or recordings until the rest take at most `bytes`.
    void keepNewestTracks(UserId user, std::size_t bytes);
    void keepNewestRecordings(UserId user, std::size_t bytes);
    std::optional<std::string> recording(UserId user, int level, int subLevel);
};

}  // namespace vx::backend
