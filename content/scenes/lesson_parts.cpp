/*
 * Builds the props that lessons place on a track: the finish, the sector trigger, the record
 * board, the banners and the marker over a cell. Most take a spot and turn to its heading, and
 * draw in a frame whose origin lies at cell height. Banners and markers look for the object tagged
 * "Player", so the car has to be in the scene before banners are added and before a marker is
 * first updated.
 */
#include "content/scenes/lesson_parts.h"

#include <cmath>

#include "content/models/palette.h"
#include "content/world/road.h"
#include "content/world/timing_board.h"
#include "content/world/trackside.h"
#include "game/app/ad_net_bill_boards.h"
#include "game/race/control/lesson_display.h"
#include "game/track/layers.h"

namespace vx {
namespace {

using namespace palette;

/// From a cell down to the paint on the road.
constexpr float kToPaint = kRaceHeight + 2 * kPaintLift - kRaceCellHeight;
/// The driver looks down on the road, and would not see a higher one.
constexpr float kArchHeight = 0.95f;
// The side of one square, on the road and on the arch alike.
constexpr float kChequer = 0.125f;

Object& createAt(const TrackSpot& spot, std::string name, std::string tag = {}) {
    return createObject(std::move(name), std::move(tag)).setPosition(spot.position).setAngles({0, spot.heading, 0});
}

void drawFinish(MeshBuilder& mesh, float radius) {
    // A radius of 1.5 gives 3 / 0.125 = 24 columns, with centres from -1.4375 to 1.4375. The
    // squares fill the width exactly if it is a multiple of `kChequer`.
    const int columns = roundToInt(2 * radius / kChequer);
    for (int column = 0; column < columns; ++column) {
        const float x = (static_cast<float>(column) + 0.5f) * kChequer - radius;
        for (int line = 0; line < 3; ++line) {
            const float across = static_cast<float>(line - 1) * kChequer;
            mesh.color((column + line) % 2 ? kInk : kPaint).patch({x, kToPaint, across}, Vec2(kChequer));
            // Of the three rows on the road the last two are repeated in the arch, at heights 0.95
            // and 1.075. The box keeps the colour just set for the patch, so the pattern carries
            // on.
            if (line > 0) mesh.box({x, kArchHeight + across, 0}, {kChequer, kChequer, 0.06f});
        }
    }
    // The inner face of each post is at `radius`, so the road stays clear. The posts run from
    // -0.02, a little into the ground, to 1.15, just over the arch's top at 1.1375.
    mesh.color(kAccent).bothSides(
        [&] { mesh.box({radius + 0.05f, kArchHeight / 2 + 0.09f, 0}, {0.1f, kArchHeight + 0.22f, 0.1f}); });
}

// Drawn in white because all markers share this mesh; the colour comes from each marker's own
// material.
void drawPlaceMark(MeshBuilder& mesh) {
    const auto ring = [](float radius) { return regularPolygon(kUp * kToPaint, radius, 6, 30); };
    mesh.color(kWhite.withAlpha(0.3f)).polygon(ring(kCellRadius * 0.8f));
    mesh.color(kWhite).skin({ring(kCellRadius * 0.94f), ring(kCellRadius * 0.8f)}, Shading::Flat);
}

/// Bobs over its marker, and gives way to the car that reaches it.
class BobbingSigns final : public Component {
    void onLateUpdate() override {
        const float gap = glm::distance(findWithTag("Player")->position(), object().position());
        // Switches the children and not the marker itself, so this goes on running and can show
        // them again. It takes in whatever a scene adds under the marker.
        for (Object* sign : object().childList()) sign->setActive(gap > kCellRadius);
        const float time = timeSinceSceneLoad();
        // Child 0 must be the arrow. It moves between 0.11 and 0.21 above the marker and turns
        // once in four seconds.
        object().child(0).setLocalPose({kUp * (0.16f + 0.05f * std::sin(time * 5)), euler(0, time * 90, 0)});
    }
};

}  // namespace

Object& addFinish(const TrackSpot& spot) {
    Object& finish = createAt(spot, "WP_Win_1_2", "win");
    finish.add<Collider>(Box{{2 * spot.radius, 1, 0.3f}}, kPlayerTriggerLayer);
    // Not shared by name, since the width differs from spot to spot. The radius is captured by
    // value because the drawing runs later.
    show(finish, lazyMesh([radius = spot.radius](MeshBuilder& mesh) { drawFinish(mesh, radius); }), {mattMaterial()});
    return finish;
}

Object& addSectorTrigger(const TrackSpot& spot) {
    Object& trigger = createAt(spot, "sectorTrigger");
    trigger.add<Collider>(Sphere{spot.radius}, kPlayerTriggerLayer);
    return trigger;
}

void addRecordBoard(const TrackSpot& spot) {
    constexpr float kHeight = 0.7f;
    Object& stand = createAt(spot, "Record board");
    const MeshRef legs = sharedMesh("record board legs", [](MeshBuilder& mesh) {
        mesh.color(kPanel).bothSides([&] { mesh.tube({{0.7f, -0.05f, 0}, {0.7f, kHeight - 0.2f, 0}}, 0.03f, 6); });
    });
    show(stand, legs, {mattMaterial()});
    addTimingBoard(stand, "TIME").setLocalPose({kUp * kHeight});
}

void addBanners(LessonDisplay& display, Object& track, int count) {
    AdNet_BillBoards& banners = createObject("AdNet_BillBoards").add<AdNet_BillBoards>();
    banners.Player = findWithTag("Player");
    for (const Ref<Object>& board : addBillboards(track, count)) {
        board->setParent(banners.object());
        // Both lists grow together, so index i means the same billboard in each.
        banners.Look_BillBoards.emplace_back(board->child(0));
        banners.BillBoards.emplace_back(board->child("BandAD_S1/Back"));
    }
    display.Look_Scr = banners;
    // With a count of 0 there is no first banner to take, and the display's image is left as it
    // was.
    if (!banners.BillBoards.empty()) display.AdNet_Ads_Img = banners.BillBoards.front()->get<MeshRenderer>();
}

Object& addCellMarker(std::string name, Vec3 position, Color color) {
    Object& marker = createObject(std::move(name)).setPosition(position);
    show(marker, sharedMesh("cell mark", drawPlaceMark),
         {makeMaterial({.color = color, .unlit = true, .transparent = true, .doubleSided = true})}, Shadow::None);
    Object& arrow = marker.addChild("Arrow");
    const MeshRef point = sharedMesh("cell arrow", [](MeshBuilder& mesh) {
        // Runs from a point at the bottom to its widest at 0.2 and closes at 0.24, so it points
        // down at the cell. The repeated point keeps the edge sharp.
        mesh.lathe({{0, 0}, {0.11f, 0.2f}, {0.11f, 0.2f}, {0, 0.24f}}, 4, Shading::Flat);
    });
    show(arrow, point, {makeMaterial({.color = color, .emission = color.mixed(kBlack, 0.6f)})});
    marker.add<BobbingSigns>();
    return marker;
}

}  // namespace vx
