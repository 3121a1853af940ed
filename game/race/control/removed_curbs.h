// What the REMOVE_CURB part has taken out of the car's way, until it is put back.
#pragma once

#include <vector>

#include "engine/render/texture.h"
#include "engine/scene/scene.h"

namespace vx {

class RemovedCurbs {
public:
    /// What a curb wears while it is removed, and otherwise.
    TextureRef tileTexture, boundTexture;

    /// Removes the curbs and boards that lie only beside that piece and the next two.
    void removeFrom(int pieceNumber);
    void ResetBoundaries();
    bool contains(const Object& curb) const;

    const std::vector<Ref<Object>>& removedBoundaries() const { return removedBoundaries_; }

private:
    void remove(Object& found, int firstPiece);

    std::vector<Ref<Object>> removedBoundaries_;
    std::vector<Ref<Object>> hidden_;
};

}  // namespace vx
