/*
 * Builds the things beside the road: billboards, the marker on the player's own pit box and the
 * spare tyres by a car. Billboards share their meshes and are spread evenly over the lane pieces
 * or loose cells, each standing on a curb and turned to its piece. The marker and the tyres are
 * handed back for the caller to move or show.
 */
#include "content/world/trackside.h"

#include <algorithm>

#include "content/models/car_model.h"
#include "content/models/palette.h"
#include "content/world/art.h"
#include "content/world/road.h"
#include "engine/render/text_3d.h"
#include "engine/scene/scene.h"
#include "game/race/control/race_setup.h"
#include "game/track/layers.h"

namespace vx {
namespace {

using namespace palette;

// How high the root stands; the post reaches down by the same amount to meet the ground.
constexpr float kBillboardHeight = 0.15f;
constexpr Vec2 kPosterSize{1.2f, 0.6f};
constexpr float kPosterLift = 0.62f;

void buildBillboard(Object& root) {
    root.tag = "billboard";
    root.add<Collider>(Sphere{0.2f});
    // `addBillboards` reaches this board both as child 0 and by its name, so it must stay the
    // first child.
    Object& board = root.addChild("BandAD_S1").setLocalPosition(kUp * kPosterLift);
    const MeshRef frame = sharedMesh("billboard frame", [](MeshBuilder& mesh) {
        mesh.color(kPaint).box({0, 0, 0.05f}, Vec3(kPosterSize + 0.05f, 0.03f));
    });
    show(board, frame, {mattMaterial()});

    // The board's +z is turned to the player, and a picture is seen from -z.
    const auto addFace = [&](std::string name, float z) -> Object& {
        return board.addChild(std::move(name)).setLocalPose({kForward * z, euler(0, 180, 0)});
    };
    const MeshRef poster = sharedMesh("poster", [](MeshBuilder& mesh) { mesh.picture(kZero, kPosterSize); });
    // The frame is centred at 0.05 and 0.03 deep, so its front is at 0.065. The poster at 0.07 and
    // the text at 0.076 each lie just in front of the layer behind, which keeps them from
    // flickering.
    show(addFace("Back", 0.07f), poster,
         {sharedMaterial({.name = "poster", .texture = sponsorPoster(1), .unlit = true})}, Shadow::None);
    addFace("BillBoard_Txt", 0.076f).add<Text3D>("", 0.12f).fitInto = kPosterSize * 0.9f;

    const MeshRef post = sharedMesh("billboard post", [](MeshBuilder& mesh) {
        mesh.color(kPanel).tube({kUp * -kBillboardHeight, kUp * kPosterLift}, 0.03f, 6);
    });
    show(root, post, {mattMaterial()});
}

}  // namespace

Prefab billboard() { return {"billboard", buildBillboard}; }

Prefab pressableBillboard() {
    return {"billboard", [](Object& root) {
                buildBillboard(root);
                // Replaces the small sphere at the root with one around the poster, of radius 1.2
                // * 0.42 = 0.504, so that a press on the picture hits it.
                root.get<Collider>().setShape(Sphere{kPosterSize.x * 0.42f, kUp * kPosterLift});
            }};
}

std::vector<Ref<Object>> addBillboards(Object& track, int count) {
    std::vector<Ref<Object>> lanes = track.children();
    std::erase_if(lanes, [](const Ref<Object>& piece) { return !piece->name.starts_with("lane_piece"); });
    // A track of loose cells has no lane pieces, so its cells take their place.
    if (const Ref<Object> loose = track.findChild("cells")) lanes = loose->children();

    std::vector<Ref<Object>> boards;
    for (int i = 0; i < count && !lanes.empty(); ++i) {
        // Spreads the boards evenly: with 10 lanes and a count of 4 they go to lanes 0, 2, 5 and
        // 7. With more boards than lanes, some lanes come up again.
        const Object& piece = *lanes[i * lanes.size() / count];
        const Ref<Object> curb = quietestCurb(piece);
        // A piece without a suitable curb gets no board, so the result can be shorter than
        // `count`.
        if (!curb) continue;
        Object& board =
            instantiate(billboard(), {curb->position().x, kBillboardHeight, curb->position().z}, kNoRotation);
        // The target is at the board's own height, so it turns about the vertical only and doesn't
        // tilt.
        board.child(0).lookAt({piece.position().x, kBillboardHeight + kPosterLift, piece.position().z});
        // Sponsors are numbered from 1 and repeat after `kSponsorCount`.
        board.child("BandAD_S1/Back").get<MeshRenderer>().material().texture = sponsorPoster(i % kSponsorCount + 1);
        boards.emplace_back(board);
    }
    return boards;
}

Object& addGarageMarker(const Ref<Object>& pit) {
    Object& marker = createObject("GarageColor", "garage");
    marker.add<Collider>(Sphere{0.25f}, kPlayerTriggerLayer);
    const MeshRef glow = sharedMesh("garage marker", [](MeshBuilder& mesh) {
        // This quarter turn undoes the -90 about x that the object is given below, so the hexagon
        // lies flat on the road.
        mesh.within({.rotation = euler(90, 0, 0)}, [&] {
            // Seen from an object at `kRaceCellHeight`, this is 0.006 above the road, over
            // markings at `kPaintLift`.
            mesh.polygon(regularPolygon(kUp * (kRaceHeight + 0.006f - kRaceCellHeight), kCellRadius * 0.78f, 6, 30));
        });
    });
    show(marker, glow, {makeMaterial({.name = "own box", .color = kGo.withAlpha(0.5f), .unlit = true})}, Shadow::None);
    // Until it is given a box it waits out of reach.
    marker.setPosition(pit ? pit->position() : kUp * -10.f).setAngles({-90, pit ? pit->yaw() + 180 : 0, 0});
    return marker;
}

// Starts hidden. The returned tyre and band belong to the leaning wheel alone; the two lying
// behind it are just for show.
SpareTyre addSpareTyre(Object& car) {
    Object& root = car.addChild("GarageTyer").setLocalPosition({-0.36f, 0.06f, 0.3f}).setActive(false);
    const WheelParts wheel = addWheel(root, "spare");
    wheel.root->setLocalAngles({0, 35, 0});
    for (const float height : {-0.035f, 0.04f}) {
        addWheel(root, "stacked").root->setLocalPose({{-0.02f, height, -0.2f}, euler(0, 0, -90)});
    }
    return {root, wheel.tyre->object(), wheel.band->object()};
}

}  // namespace vx
