// The one form in which a track leaves a scene: for the web service, and for a player who joins a room late. Poses are
// world values at building scale.
//
// What arrives is not trusted. Reading never fails: it leaves out the tokens that no builder can have made, so ask
// `isClosedLoop` before a track is raced or watched.
#pragma once

#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/math.h"

namespace vx {

inline constexpr char kPitToken[] = "pitPiece";
inline constexpr char kLaneToken[] = "lane_piece";
inline constexpr char kSectorToken[] = "sectorPiece";

struct TrackToken {
    TrackToken(std::string n, Vec3 p, Quat r) : name(std::move(n)), position(p), rotation(r), angle(anglesOf(r).y) {}

    /// The name of the piece's prefab.
    std::string name;
    Vec3 position;
    Quat rotation;
    float angle;
};

struct TrackInfo {
    /// More than any build area holds.
    static constexpr int kMostTokens = 250;

    int level = 0;
    int track_length = 0;
    std::string other_player;
    int no_player = 1;
    std::vector<TrackToken> track_tokens;

    void AddToken(std::string tokenName, Vec3 tokenPos, Quat tokenRot);
    /// One pit piece in its place, and a chain of pieces that leads from its finish line round to its start.
    bool isClosedLoop() const;

    std::string toJson() const;
    static TrackInfo fromJson(const Json& json);
};

/// A track as the web service returns it.
struct TrackInfoReceiver {
    int track_id = 0;
    std::vector<TrackToken> track_tokens;

    static TrackInfoReceiver fromJson(const Json& json);
    TrackInfo info() const { return {.track_tokens = track_tokens}; }
};

using L10_TrackToken = TrackToken;
using L10_TrackInfo = TrackInfo;
using L10_TrackInfoReceiver = TrackInfoReceiver;

}  // namespace vx
