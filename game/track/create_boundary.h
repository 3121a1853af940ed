// Closes the open sides of a finished track with curb tiles, which it collects under the track's child "bounds". It
// works at building scale, before the track is posed for the race.
#pragma once

#include "engine/scene/scene.h"

namespace vx {

class CreateBoundary final : public Component {
public:
    explicit CreateBoundary(Prefab tile) : boundaryObj(std::move(tile)) {}

    static Ref<CreateBoundary> self() { return instanceOf<CreateBoundary>(); }

    Prefab boundaryObj;

    /// With no track given it takes that of the latest call, or else the object "Track".
    void placeBoundaryTiles(const Ref<Object>& trackObj = {});

private:
    void closeOpenSides(Vec3 cell);
    void wallOldSectorPieces();
    /// One step from `position` towards `angle` + 90; with `ignoreOveride` an unseen wall, two steps away.
    void placeTile(float angle, Vec3 position, bool ignoreOveride);

    Ref<Object> boundParent;
    Ref<Object> track_;
};

}  // namespace vx
