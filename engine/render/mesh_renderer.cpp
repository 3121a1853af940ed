/*
 * Keeps the material slots of a mesh. A slot shares the material it was given until material()
 * swaps in a copy of its own, and setting the slot again goes back to sharing. Access by slot
 * number goes through requireSlot, which throws rather than index out of range.
 */
#include "engine/render/mesh_renderer.h"

#include <fmt/format.h>

#include "engine/scene/object.h"

namespace vx {

MeshRenderer::MeshRenderer(MeshRef shape, MaterialRef material) : mesh(std::move(shape)) {
    slots_.push_back({std::move(material)});
}

MeshRenderer::MeshRenderer(MeshRef shape, std::vector<MaterialRef> materials) : mesh(std::move(shape)) {
    setMaterials(std::move(materials));
}

void MeshRenderer::requireSlot(int slot) const {
    if (slot >= 0 && slot < slotCount()) return;
    throw MissingError(fmt::format("\"{}\" has no material slot {}", object().path(), slot));
}

Material& MeshRenderer::material(int slot) {
    requireSlot(slot);
    Slot& held = slots_[slot];
    // The copy is made once, since `own` stays true until the slot is set again. An empty slot
    // gets a default material.
    if (!held.own) held = {makeMaterial(held.material ? *held.material : Material{}), true};
    return *held.material;
}

const MaterialRef& MeshRenderer::sharedMaterial(int slot) const {
    requireSlot(slot);
    return slots_[slot].material;
}

void MeshRenderer::setMaterial(MaterialRef material, int slot) {
    // Growing first lets the check below pass for the slot after the last: with 2 slots, slot 2 is
    // appended and slot 3 throws.
    if (slot == slotCount()) slots_.emplace_back();
    requireSlot(slot);
    slots_[slot] = {std::move(material)};
}

void MeshRenderer::setMaterials(std::vector<MaterialRef> materials) {
    slots_.clear();
    for (MaterialRef& material : materials) slots_.push_back({std::move(material)});
}

void MeshRenderer::removeMaterial(int slot) {
    requireSlot(slot);
    slots_.erase(slots_.begin() + slot);
}

Bounds MeshRenderer::bounds() const { return (mesh ? mesh->bounds() : Bounds{}).transformed(object().pose()); }

}  // namespace vx
