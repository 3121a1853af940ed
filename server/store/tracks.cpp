#include "server/store/tracks.h"

namespace vx::backend {

RowId Tracks::add(UserId user, int level, std::string_view tokens) {
    return db.insert("INSERT INTO tracks VALUES (NULL, ?, ?, ?)", user, level, tokens);
}

std::optional<StoredTrack> Tracks::find(RowId id) {
    return db.first<StoredTrack>("SELECT id, tokens FROM tracks WHERE id = ?", id);
}

std::optional<StoredTrack> Tracks::latest(UserId user, int level) {
    return db.first<StoredTrack>(
        "SELECT id, tokens FROM tracks WHERE user_id = ? AND level = ? ORDER BY id DESC LIMIT 1", user, level);
}

void Tracks::setRecording(UserId user, int level, int subLevel, std::string_view data) {
    db.run("REPLACE INTO recordings VALUES (?, ?, ?, ?)", user, level, subLevel, data);
}

std::optional<std::string> Tracks::recording(UserId user, int level, int subLevel) {
    return db.first<std::string>("SELECT data FROM recordings WHERE user_id = ? AND level = ? AND sub_level = ?", user,
                                 level, subLevel);
}

}  // namespace vx::backend
