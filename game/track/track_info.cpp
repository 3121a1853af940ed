/*
 * Writes a track as JSON, reads it back and judges whether its pieces form a loop. Both fromJson
 * functions go through tokensOf, which drops tokens with unusable poses and lets TrackToken work
 * out the angle from the rotation, so the written angle is not read back. isClosedLoop then looks
 * at positions and angles, not at the order of the tokens.
 */
#include "game/track/track_info.h"

#include <algorithm>
#include <cmath>

#include "contract/web_fields.h"
#include "game/track/piece_geometry.h"

namespace vx {
namespace {

/// Every build area lies within this of the origin, on both axes.
constexpr float kBoardReach = 1;
constexpr float kHighestPiece = 0.001f;
/// Pieces lie a little off the lattice, but by less than this.
constexpr float kDrift = 0.005f;

JsonObject jsonOf(Vec3 vector) { return JsonObject().add("x", vector.x).add("y", vector.y).add("z", vector.z); }
JsonObject jsonOf(Quat turn) { return jsonOf(Vec3(turn.x, turn.y, turn.z)).add("w", turn.w); }

Vec3 vectorOf(const Json& json) { return {json["x"].asFloat(NAN), json["y"].asFloat(NAN), json["z"].asFloat(NAN)}; }

// Both are written so that a NaN fails them.
bool isOnBoard(Vec3 position) {
    return std::abs(position.x) < kBoardReach && std::abs(position.z) < kBoardReach &&
           std::abs(position.y) < kHighestPiece;
}
// A pure turn about y has y² + w² = 1 and no x or z. A turn of 60 degrees gives 0.25 + 0.75 - 1 =
// 0 and passes; a tilt of 10 degrees about x gives x = 0.087 and fails, as does a quaternion that
// is not of unit length.
bool isLevel(Quat turn) { return std::abs(turn.y * turn.y + turn.w * turn.w - 1) + std::hypot(turn.x, turn.z) < 0.01f; }

std::vector<TrackToken> tokensOf(const Json& record) {
    std::vector<TrackToken> tokens;
    for (const Json& token : record[webFields::saveTrack::kTrackTokens]) {
        // Counts the tokens kept, not those read, and so also bounds the pairwise work in
        // anyOverlap.
        if (tokens.size() == TrackInfo::kMostTokens) break;
        const Vec3 position = vectorOf(token["position"]);
        const Quat rotation(token["rotation"]["w"].asFloat(NAN), vectorOf(token["rotation"]));
        if (isOnBoard(position) && isLevel(rotation)) tokens.emplace_back(token["name"].text(), position, rotation);
    }
    return tokens;
}

// The remainder is taken to the nearest multiple of 60, so 359.5 gives -0.5 and fits, while 62
// gives 2 and does not.
bool fitsLattice(const TrackToken& token) { return std::abs(std::remainder(token.angle, 60.f)) < 1; }

bool anyOverlap(const std::vector<Vec3>& pieces) {
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            // The drift is subtracted so that neighbours at the bent distance, lying slightly off
            // the lattice, do not count as overlapping.
            if (levelDistance(pieces[i], pieces[j]) < kBentDistance - kDrift) return true;
        }
    }
    return false;
}

// Spreads out from the first piece. Those before joinedEnd are reached, and each in turn pulls the
// pieces it touches in front of that mark. With A, C, B in a row A-B-C, A pulls in B, then B pulls
// in C. The list must not be empty, and is a copy because it gets reordered.
bool allJoined(std::vector<Vec3> pieces) {
    auto joinedEnd = pieces.begin() + 1;
    for (auto piece = pieces.begin(); piece != joinedEnd; ++piece) {
        const auto touches = [&](Vec3 other) { return levelDistance(*piece, other) < kStraightDistance + kDrift; };
        joinedEnd = std::partition(joinedEnd, pieces.end(), touches);
    }
    return joinedEnd == pieces.end();
}

}  // namespace

void TrackInfo::AddToken(std::string tokenName, Vec3 tokenPos, Quat tokenRot) {
    track_tokens.emplace_back(std::move(tokenName), tokenPos, tokenRot);
}

bool TrackInfo::isClosedLoop() const {
    std::vector<const TrackToken*> pits;
    std::vector<Vec3> lanes;
    for (const TrackToken& token : track_tokens) {
        if (!fitsLattice(token)) return false;
        if (token.name == kPitToken) pits.push_back(&token);
        if (token.name == kLaneToken || token.name == kSectorToken) lanes.push_back(token.position);
    }
    if (pits.size() != 1 || levelDistance(pits[0]->position, kPitPosition) > kDrift) return false;
    if (angleBetween(pits[0]->rotation, kNoRotation) > 1) return false;

    const auto hasLaneAt = [&](Vec3 offset) {
        return std::ranges::any_of(lanes, [&](Vec3 at) { return levelDistance(at, kPitPosition + offset) < kDrift; });
    };
    // The order matters: hasLaneAt can succeed only if there is a lane piece, so allJoined never
    // gets an empty list.
    return hasLaneAt(offsetOf(kFirstLanePieceCell)) && std::ranges::any_of(kPitStageOffsets, hasLaneAt) &&
           !anyOverlap(lanes) && allJoined(lanes);
}

std::string TrackInfo::toJson() const {
    JsonArray tokens;
    for (const TrackToken& token : track_tokens) {
        tokens.add(JsonObject()
                       .add("name", token.name)
                       .add("position", jsonOf(token.position))
                       .add("rotation", jsonOf(token.rotation))
                       .add("angle", token.angle));
    }
    return JsonObject()
        .add(webFields::saveTrack::kLevel, level)
        .add("track_length", track_length)
        .add("other_player", other_player)
        .add("no_player", no_player)
        .add(webFields::saveTrack::kTrackTokens, tokens)
        .text();
}

TrackInfo TrackInfo::fromJson(const Json& json) {
    return {json[webFields::saveTrack::kLevel].asInt(), json["track_length"].asInt(), json["other_player"].text(),
            json["no_player"].asInt(1), tokensOf(json)};
}

TrackInfoReceiver TrackInfoReceiver::fromJson(const Json& json) {
    return {json[webFields::saveTrack::kTrackId].asInt(), tokensOf(json)};
}

}  // namespace vx
