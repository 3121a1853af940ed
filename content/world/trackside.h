// What stands on and beside a track in a race, at race scale.
#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/scene/prefab.h"

namespace vx {

/// Tagged "billboard". Its child 0 "BandAD_S1" is the part to turn to the player with `lookAt`; it holds the picture
/// "Back" and the text "BillBoard_Txt". Place it on a curb at the height 0.15.
Prefab billboard();
/// One whose collider takes in the picture, whichever way that is turned.
Prefab pressableBillboard();
/// Stands `count` billboards on curbs around a posed track, in driving order.
std::vector<Ref<Object>> addBillboards(Object& track, int count);

/// "GarageColor": the mark of the player's own box, with the trigger tagged "garage". It lies flat when it is pitched
/// by -90 degrees, and starts on `pit` if one is given.
Object& addGarageMarker(const Ref<Object>& pit = {});

/// The stack of spare tyres that the pit view shows, hidden. Parent it to the car; it stands beside the nose.
struct SpareTyre {
    Ref<Object> root;
    /// Each carries a renderer.
    Ref<Object> tyre;
    Ref<Object> band;
};
SpareTyre addSpareTyre(Object& car);

}  // namespace vx
