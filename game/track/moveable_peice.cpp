/*
 * Remembers the candidate cell that the marker's trigger entered last, and gives it to the builder
 * when the pointer is released. Entering and leaving cells also sets the colour.
 */
#include "game/track/moveable_peice.h"

#include <fmt/format.h>

#include "engine/render/mesh_renderer.h"
#include "game/track/candidate_cells.h"
#include "game/track/track_building_controller.h"

namespace vx {

void Moveable_Peice::Change_Position(const Object& PiecePos) {
    object().setPosition({PiecePos.position().x + 0.005f, 0.07f, PiecePos.position().z - 0.005f});
}

void Moveable_Peice::Reset_Position() {
    const Vec3 from = object().position();
    // Counted from where the marker is now, so repeated calls carry it further along both axes.
    object().setPosition({from.x + rng().range(1.f, 3.f), 2, from.z + rng().range(1.f, 3.f)});
}

void Moveable_Peice::Change_Color(bool isRed) {
    object().child("piece").get<MeshRenderer>().material().color = isRed ? kRed : kYellow;
    if (const auto builder = TrackBuildingController::self()) builder->Info_Text->setActive(isRed);
}

// Hiding the marker ends its contacts without an exit.
void Moveable_Peice::onEnable() {
    currGridPeice = nullptr;
    Change_Color(true);
}

void Moveable_Peice::onPointerUp() {
    const auto builder = TrackBuildingController::self();
    // Let go off a cell or out of turn, the marker places nothing and stays where it is.
    if (!builder || !builder->isPlayerTurn() || !currGridPeice) return;
    logInfo(fmt::format("<color=lime> New Lane Peice at </color>{} turn: {}", currGridPeice->name, builder->turn));
    builder->CreatePlayerPeice(*currGridPeice);
}

void Moveable_Peice::onTriggerEnter(Object& other) {
    const bool isCandidate = other.tag == kCandidateTag;
    if (isCandidate) currGridPeice = other;
    // The placement ring's check cells colour the marker themselves.
    if (isCandidate || TrackBuildingController::self()) Change_Color(!isCandidate);
}

void Moveable_Peice::onTriggerExit(Object& other) {
    // Cells can overlap the marker together: after entering A and then B, leaving A must not clear
    // B.
    if (currGridPeice != &other) return;
    currGridPeice = nullptr;
    Change_Color(true);
}

}  // namespace vx
