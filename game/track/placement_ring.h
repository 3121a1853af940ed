// A builder of its own, at a scale of its own: a ring of check cells surrounds the newest piece, the player drags the
// marker (tagged "movable_peice") onto a free one, and a button makes a piece there.
#pragma once

#include "game/track/moveable_peice.h"

namespace vx {

/// Keeps the camera at the offset that it had at first, in the frame of the piece that it follows.
class Track_Camera_Follower final : public Component {
public:
    Ref<Object> currPeice;
    float smoothTime = 0.3f;

private:
    void onCreate() override { CameraPosition = object().position(); }
    void onLateUpdate() override;

    Vec3 CameraPosition = kZero;
    Vec3 velocity_ = kZero;
};

class Track_Controller final : public Component {
public:
    Ref<Track_Camera_Follower> mainCamera;
    /// Its children are the check cells.
    Ref<Object> placementRing;
    Prefab TrackPeice;
    /// The parent of the pieces.
    Ref<Object> NewTrack;
    Ref<Moveable_Peice> moveablePeice_scr;
    /// The cell that the marker entered last, even if it has left it again.
    Ref<Object> currCheckPeice;
    Ref<Object> CurruntTrackPeice;
    Ref<Object> PreviousTrackPeice;
    /// No piece is made while it is false.
    bool isValidPeice = true;

    void Create_Peice();
};

/// A cell of the ring. It switches itself off where it is taken.
class Check_Peice final : public Component {
public:
    explicit Check_Peice(Ref<Track_Controller> controller) : tc(std::move(controller)) {}

private:
    void onTriggerEnter(Object& other) override;
    void onTriggerExit(Object& other) override;

    Ref<Track_Controller> tc;
};

/// A piece that can be dragged anywhere.
class Track_Peice final : public Component, public PointerHandler {
    void onPointerDown() override { drag_.grab(object()); }
    void onPointerDrag() override { object().setPosition(drag_.position()); }

    PointerDrag drag_;
};

}  // namespace vx
