// The open-wheel car, at race scale and looking along +z. Its origin is the point that glides from cell to cell; the
// tyres reach down to the road just below it. Only looks are built here: no collider, tag or rule.
#pragma once

#include <array>
#include <string>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"

namespace vx {

struct WheelParts {
    /// Steer it by its local yaw. Its child 1 spins about its own x axis, which on the right side points the other way.
    Ref<Object> root;
    /// Takes a `tyreMaterial`.
    Ref<MeshRenderer> tyre;
    /// The ring on the tyre's wall: colour it.
    Ref<MeshRenderer> band;
};

/// Slot 0 of the body and of both wings shows a livery texture, and slot 1 of the body a plain colour.
enum class Paintwork {
    /// The livery covers nearly all of the car: bots, replays and the garage.
    Livery,
    /// The colour covers most of the car, and the livery its flanks and engine cover: racers with a sponsor.
    TeamColor,
};

struct CarOptions {
    Paintwork paintwork = Paintwork::Livery;
    /// One of `liveryNames`.
    std::string livery = "red";
    Color color = kWhite;
    std::string backWingName = "BackWing";
    std::string frontWingName = "FrontWing";
    /// The wheels follow the car's motion by themselves.
    bool rolls = true;
};

struct CarParts {
    Ref<MeshRenderer> body;
    Ref<MeshRenderer> frontWing;
    Ref<MeshRenderer> backWing;
    WheelParts frontLeft, frontRight, backLeft, backRight;
};

/// Adds "CarBody", the wings, the chassis and the wheels as direct children of `parent`.
CarParts buildCar(Object& parent, const CarOptions& options = {});
/// A bot's or a replayed car's model, at "VX_Car_basic06_simple06/Car_2" below `car`, with "Backwing" and "Frontwing".
CarParts buildBotCar(Object& car);

/// The cockpit view looks down on the road from here, in the car's frame, so that five cells can be counted every way.
inline constexpr Vec3 kCockpitEye{0, 1.15f, -1.4f};
inline constexpr float kCockpitPitch = 18;
inline constexpr float kCockpitFieldOfView = 60;

struct CockpitParts {
    /// Each is white, and coloured by its first material.
    Ref<MeshRenderer> body;
    Ref<MeshRenderer> mirrorHolders;
    Ref<MeshRenderer> frontWing;
    WheelParts left, right;
};

/// The nose, front wheels and mirrors as the driver sees them: "Body", "Mirrorholders", "FrontWing" and the wheels,
/// as direct children of `parent`. They lie 0.3 to 0.8 before an eye at `eye` in the parent's frame that is pitched by
/// `kCockpitPitch`, and leave the lowest quarter of the picture's middle to the dashboard.
CockpitParts buildCockpitFront(Object& parent, Color color, Vec3 eye = kCockpitEye);

enum class TyreKind { Rain, Cloud, Sun };
MaterialRef tyreMaterial(TyreKind kind);
/// One wheel with its outer face to -x, centred on a new child of `parent`.
WheelParts addWheel(Object& parent, std::string name);

}  // namespace vx
