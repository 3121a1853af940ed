// Draws a mesh at its object's pose, with one material a slot. A slot beyond the mesh's own draws the mesh's last slot
// once more, on top; a slot of the mesh without a material is not drawn.
#pragma once

#include <vector>

#include "engine/render/layers.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace vx {

class MeshRenderer final : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshRef shape, MaterialRef material);
    MeshRenderer(MeshRef shape, std::vector<MaterialRef> materials);

    MeshRef mesh;
    /// Turn it off for what lies flat on the ground: it saves much time.
    bool castsShadow = true;
    bool receivesShadow = true;
    Layers layers = kDefaultLayer;

    int slotCount() const { return static_cast<int>(slots_.size()); }
    /// This renderer's own copy, made at the first call: a change shows on this object alone. Throws without that slot.
    Material& material(int slot = 0);
    /// What the slot shows now. A change shows on every object that shares it. Throws without that slot.
    const MaterialRef& sharedMaterial(int slot = 0) const;
    /// Shares `material`. The slot may be the one after the last.
    void setMaterial(MaterialRef material, int slot = 0);
    void setMaterials(std::vector<MaterialRef> materials);
    void removeMaterial(int slot);

    /// In world space. Builds the mesh.
    Bounds bounds() const;

private:
    struct Slot {
        MaterialRef material;
        bool own = false;
    };

    void requireSlot(int slot) const;

    std::vector<Slot> slots_;
};

}  // namespace vx
