/*
 * Builds a two-sided board from one shared mesh and puts the same pair of text columns on each
 * face.
 */
#include "content/world/timing_board.h"

#include "content/models/palette.h"
#include "content/models/shared.h"
#include "engine/render/text_3d.h"
#include "game/track/lattice.h"

namespace vx {
namespace {

using namespace palette;

void drawBoard(MeshBuilder& mesh) {
    mesh.color(kInk).box(kZero, {1.7f, 0.46f, 0.06f});
    mesh.color(kSkyBlue).box({0, -0.24f, 0}, {1.7f, 0.025f, 0.07f});
    // Slightly deeper than the 0.06 panel, so the divider shows on both faces.
    mesh.color(kPanel).box(kZero, {0.015f, 0.36f, 0.065f});
}

void addColumn(Object& face, float x, const std::string& heading, const std::string& tag, Color color) {
    face.addChild("heading").setLocalPosition({x, 0.135f, -0.04f}).add<Text3D>(heading, 0.1f, kSteel);
    // The deepest part of the board reaches 0.035 from its middle, so text at 0.04 stays in front.
    Object& time = face.addChild(tag, tag).setLocalPosition({x, -0.06f, -0.04f});
    time.add<Text3D>("00.00", 0.26f, color, Font::Digits).fitInto = {0.76f, 0.4f};
}

}  // namespace

Object& addTimingBoard(Object& parent, const std::string& heading) {
    // Cancels the race scale that the parent piece gets, so the mesh can be drawn in race units.
    Object& board = parent.addChild("board").setLocalScale(1 / kRaceScale);
    show(board, sharedMesh("timing board", drawBoard), {mattMaterial()});
    // Turning the whole face keeps the player's time on the same side for readers at the front and
    // back.
    for (const float yaw : {0.f, 180.f}) {
        Object& face = board.addChild("face").setLocalAngles({0, yaw, 0});
        addColumn(face, -0.42f, "YOUR " + heading, "player_time_txt", kPaint);
        addColumn(face, 0.42f, "RECORD", "sector_rec_txt", kGold);
    }
    return board;
}

}  // namespace vx
