// The spectator's four views, all through one camera: the whole field or the three leaders from above, one racer from
// behind, and that racer's cockpit. It moves after the cars have.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/input/pointer_handler.h"
#include "engine/scene/scene.h"

namespace vx {

class Dropdown;
class L9_SpectatorRPCs;
class MultiplayerOpponent;
class SpectatorCockpit;
class Text;

/// In the order of the drop-down.
enum class SpectatorView { FullTrack, Follow, ThreeLeaders, Cockpit };

class SpectatorCameras final : public Component {
public:
    // Set by the scene.

    Ref<L9_SpectatorRPCs> spectators;
    Ref<Object> viewCamera;
    Ref<SpectatorCockpit> innerView;
    Ref<Dropdown> Mode_Dropdown;
    Ref<Object> Next_Btn, Previous_Btn;
    /// The labels of the two toggle buttons, which are their parents.
    Ref<Text> viewButtonText, innerViewText;

    /// An index into the client's `gamePlayers`.
    int selectedPlayer = 0;
    /// How far a mirror turns the cockpit's camera.
    float cameraRotOffset = 0;

    SpectatorView view() const;
    /// The car that the follow and cockpit views show; none before there are cars.
    Ref<MultiplayerOpponent> selectedCar() const;

    void Modes_Btn();
    /// Steps back through the cars, and `BtnPrev` forward.
    void BtnNext();
    void BtnPrev();
    void BtnToggleCamera();
    void BtnToggleInnerView();
    void BtnMirrorLeft() { cameraRotOffset = -kMirrorAngle; }
    void BtnMirrorRight() { cameraRotOffset = kMirrorAngle; }
    void BtnMirrorRest() { cameraRotOffset = 0; }

private:
    using Cars = std::vector<Ref<MultiplayerOpponent>>;

    static constexpr float kMirrorAngle = 30;
    static constexpr float smoothTime = 0.1f;

    void onStart() override { Modes_Btn(); }
    void onLateUpdate() override;
    void showControls();
    Cars cars() const;
    Cars FirstThreeGamePlayers() const;
    void wrapSelection(int direction = 1);
    void lookDownOn(const Cars& shown, float headroom);
    void follow();
    void pan(Vec2 pointer, float yaw);
    void sitInCockpit();

    // With none of the three set, the camera follows.
    bool topView = false, isInnerView = false, isLeaderView = false;
    Vec3 velocity = kZero;
    float yVelocity = 0;
    /// Where the pointer was in the last frame of a pan.
    std::optional<Vec2> oldTouchPosition;
};

/// On a mirror of the cockpit, which turns the view while it is held.
class L9_InnerButton final : public Component, public PointerHandler {
public:
    /// "leftMirror" or "rightMirror".
    std::string buttonName;
    Ref<SpectatorCameras> spectators;

private:
    void onPointerDown() override;
    void onPointerUp() override { spectators->BtnMirrorRest(); }
};

}  // namespace vx
