/*
 * Pins the geometry and data rules of track building without playing a round: how positions snap
 * to the lattice, where the next piece may go, when a loop counts as closed, and what a saved
 * track holds and accepts. The tests on cells and closure lay pieces by hand in a bare scene,
 * where tags tell the latest piece from older ones. Saved tracks are judged after a trip through
 * JSON text.
 */
#include <gmock/gmock.h>

#include "content/world/build_site.h"
#include "content/world/pieces.h"
#include "engine/core/format.h"
#include "game/app/modes.h"
#include "game/track/candidate_cells.h"
#include "game/track/layers.h"
#include "game/track/node_lattice.h"
#include "game/track/piece_geometry.h"
#include "game/track/track_piece_settings.h"
#include "game/track/track_pieces.h"
#include "tests/support/driver.h"

namespace vx {
namespace {

using testing::UnorderedElementsAre;

// Columns are 0.01792 apart and every other row is shifted by half of that, 0.00896. Take
// kFloorSnap at (0.03, 0.01): the row rounds down to 0 and the column to 1, so x becomes 0.01792 +
// 0.00896 = 0.02688. At (-0.001, -0.001) both round down to -1, and that row has no shift, which
// gives -0.01792.
TEST(Lattice, EachSnapRoundsInItsOwnWay) {
    const struct {
        SnapRule rule;
        Vec2 from, to;
    } cases[] = {
        {kBuilderSnap, {0, 0}, {0.00896f, 0}},
        {kBuilderSnap, {0.03f, 0.01f}, {0.03584f, kSnapRowStep}},
        {kDragSnap, {0.03f, 0.01f}, {0.01792f, kSnapRowStep}},
        {kFloorSnap, {0.03f, 0.01f}, {0.02688f, 0}},
        {kFloorSnap, {-0.001f, -0.001f}, {-0.01792f, -kSnapRowStep}},
        {kFloorSnap, {0.05f, -0.02f}, {0.0448f, -2 * kSnapRowStep}},
    };
    for (const auto& [rule, from, to] : cases) {
        EXPECT_TRUE(samePosition(snapPosition({from.x, 7, from.y}, rule), {to.x, 7, to.y})) << from.x << " " << from.y;
    }
}

TEST(Lattice, TheBuildAreasNodesAreLinkedWherePiecesCouldMeet) {
    const std::vector<Node> nodes = createTrackBuildingNodes(kUp);
    ASSERT_EQ(nodes.size(), 536u);
    EXPECT_EQ(nodes[0].Position, kZero);
    ASSERT_FALSE(nodes[0].Connections.empty());
    // The first node lies at the origin, so a neighbour's length is its distance, allowed from
    // 0.04 to 0.055. Links are pointers into the vector and must run both ways; the links in a
    // copied vector would still point at the nodes of the first.
    for (const Node* linked : nodes[0].Connections) {
        EXPECT_NEAR(glm::length(linked->Position), 0.0475f, 0.0075f);
        EXPECT_TRUE(contains(linked->Connections, &nodes[0]));
    }
}

/// One piece in the open, far from the pit.
class CandidateCells : public testing::Test {
protected:
    // Makes the piece the fourth child and tags it as the latest, the one that freeHeadings
    // measures from.
    Object& layLatest(const Prefab& model) {
        for (int i = 0; i < 3; ++i) track.addChild("earlier");
        Object& piece = instantiate(model, {0.3f, 0, 0.3f}, kNoRotation, track);
        piece.tag = kFixedTag;
        return piece;
    }

    std::vector<int> freeHeadings() {
        std::vector<int> headings;
        for (const Object* cell : layCandidateCells(track, candidateCell()).childList()) {
            headings.push_back(roundToInt(headingOf(cell->position() - findWithTag(kFixedTag)->position())));
        }
        return headings;
    }

    Driver game{{.scene = [] {}, .bare = true}};
    Object& track = createObject("Track");
};

TEST_F(CandidateCells, WhatAPieceMayNotTouchTakesThePlacesNearIt) {
    const Object& latest = layLatest(lanePiece());
    EXPECT_EQ(freeHeadings().size(), 18u);
    const struct {
        const char *parent, *name, *tag;
        std::size_t free;
    } obstacles[] = {{"", "", "blockedCell", 17}, {"", "", "upgradelap", 17},    {"", "", "allowlap", 17},
                     {"", "", kFixedOldTag, 17},  {"outerTile", "tile", "", 17}, {"", "garage", "", 17},
                     {"", "tile", "", 18},        {"", "target", "", 18}};
    // The sphere is tiny and sits 0.08 to the right, so it costs at most one place of the 18. A
    // tile counts when its parent is an outerTile and not by itself. Each holder is destroyed
    // before the next, or the losses would add up.
    for (const auto& each : obstacles) {
        Object& holder = createObject(each.parent).setPosition(latest.position() + kRight * 0.08f);
        holder.addChild(each.name, each.tag).add<Collider>(Sphere{0.001f});
        EXPECT_EQ(freeHeadings().size(), each.free) << each.name << each.tag;
        destroyNow(holder);
    }
    EXPECT_FALSE(GridPieceSectorScript::isValidLanePiece(latest.position() + kRight * kStraightDistance));
    EXPECT_FALSE(GridPieceScript::isValidLanePiece(latest.position() + kRight * 0.2f));
}

TEST_F(CandidateCells, ASectorPiecesPostsKeepTheirSidesFree) {
    layLatest(sectorPiece());
    // Nine places stay free, and not symmetrically: 229 is free while its mirror image 131 is not.
    EXPECT_THAT(freeHeadings(), UnorderedElementsAre(30, 150, 210, 330, 11, 169, 191, 229, 349));
}

TEST(TrackClosure, NeedsSevenChildrenAndALatestPieceBesideTheFirstLanePiece) {
    Driver game({.scene = [] {}, .bare = true});
    Object& track = createObject("Track");
    layFirstLanePiece(track, layPitPiece(track, pitPiece()), lanePiece());
    // With the pit and the first lane piece these make six children. The seventh lies far off at
    // kOne and still completes the count; closure then depends on the latest fixed piece, which is
    // why moving that one opens the loop again.
    for (const Hex cell : {Hex{20, 9}, {17, 6}, {14, 3}, {12, 0}})
        fixPiece(spawnLanePiece(track, lanePiece(), piecePosition(cell)));
    EXPECT_FALSE(isTrackClose());
    spawnLanePiece(track, lanePiece(), kOne);
    EXPECT_TRUE(isTrackClose());
    findWithTag(kFixedTag)->setPosition(piecePosition({11, 2}));
    EXPECT_FALSE(isTrackClose());
}

// Needs a running scene to instantiate into. The suffix that cloning adds is stripped, because
// tokens carry the plain piece name.
TrackInfo readyMadeInfo() {
    Object& track = instantiate(readyMadeTrack(0));
    TrackInfo info;
    for (const Object* piece : track.childList()) {
        info.AddToken(replaceAll(piece->name, "(Clone)", ""), piece->position(), piece->rotation());
    }
    return info;
}

TEST(SavedTrack, HasItsFieldsInOrder) {
    TrackInfo info{.level = webLevel(Mode::GrandPrix), .track_length = 2};
    info.AddToken("pitPiece", {0.5f, 0, 0.25f}, kNoRotation);
    const Json json = Json::parse(info.toJson());
    EXPECT_EQ(join(json.keys(), " "), "level track_length other_player no_player track_tokens");
    EXPECT_EQ(join(json["track_tokens"][0].keys(), " "), "name position rotation angle");
    EXPECT_EQ(TrackInfo::fromJson(json).toJson(), info.toJson());
}

TEST(SavedTrack, OnlyAWholeLoopCanBeRaced) {
    Driver game({.scene = [] {}, .bare = true});
    const TrackInfo whole = readyMadeInfo();
    const auto reads = [](const std::string& text) { return TrackInfo::fromJson(Json::parse(text)).isClosedLoop(); };
    EXPECT_TRUE(reads(whole.toJson()));
    EXPECT_FALSE(reads(whole.toJson().substr(0, 900)));
    EXPECT_FALSE(reads(R"({"track_tokens":[7,null,{"name":"pitPiece"}]})"));

    using Tokens = std::vector<TrackToken>;
    // Each entry breaks the loop in its own way and works on a fresh copy. The failure message
    // gives the entry's index from 0: damage 4 is the position of 1e30.
    const std::function<void(Tokens&)> damages[] = {
        [](Tokens& tokens) { tokens.clear(); },
        [](Tokens& tokens) { tokens.erase(tokens.begin()); },
        [](Tokens& tokens) { tokens.pop_back(); },
        [](Tokens& tokens) { tokens[9].name = "bounds"; },
        [](Tokens& tokens) { tokens[9].position.x = 1e30f; },
        [](Tokens& tokens) { tokens[9].rotation = Quat(0, 0, 0, 0); },
        [](Tokens& tokens) { tokens[9].rotation = euler(0, 25, 0); },
        [](Tokens& tokens) { tokens[9].position.y = 0.02f; },
        [](Tokens& tokens) { tokens[0].rotation = euler(0, 60, 0); },
        [](Tokens& tokens) { tokens.insert(tokens.end(), 2000, TrackToken(tokens[5])); },
    };
    for (std::size_t i = 0; i < std::size(damages); ++i) {
        TrackInfo damaged = whole;
        damages[i](damaged.track_tokens);
        EXPECT_FALSE(reads(damaged.toJson())) << "damage " << i;
    }
}

TEST(TrackManager, SkipsThePieceInHandAndUnknownTokens) {
    Ref<TrackManager> manager;
    Driver game({.scene = [&] { manager = addTrackTools(createObject("Scripts")); }});
    Object& track = createObject("Track").setLocalScale(59);
    TrackInfo info;
    // The name bounds is no piece and takes up no number, so the sector piece becomes number 2
    // rather than 3.
    for (const char* name : {"pitPiece", "bounds", "sectorPiece"}) info.AddToken(name, kPitPosition, euler(0, 60, 0));
    manager->LoadTrack(info);
    ASSERT_EQ(track.childCount(), 2);
    EXPECT_EQ(track.child(1).get<TrackPieceSettings>().pieceNumber, 2);
    EXPECT_EQ(track.child(1).scale(), kOne);

    // The spawned piece is not fixed yet: it counts towards track_length, giving 3, but gets no
    // token.
    spawnLanePiece(track, lanePiece(), kZero);
    const TrackInfo made = manager->MakeTrackInfo();
    EXPECT_EQ(made.track_length, 3);
    ASSERT_EQ(made.track_tokens.size(), 2u);
    EXPECT_EQ(made.track_tokens[1].name, "sectorPiece");
    EXPECT_EQ(made.track_tokens[1].angle, 60);
}

}  // namespace
}  // namespace vx
