// Another racer's car, on a client that does not drive it. It decides nothing: each move message snaps it to where the
// move starts and gives it a target, to which it glides. For a spectator it also carries an info box that follows it on
// the screen, and a hexagon with the same figures on the road.
//
// Add it to a copy of the `remoteCar` prefab once that stands at its first pose.
#pragma once

#include <string>

#include "contract/room_state.h"
#include "engine/core/color.h"
#include "engine/input/pointer_handler.h"
#include "engine/render/texture.h"
#include "engine/scene/prefab.h"

namespace vx {

class Text3D;

/// Gives a car's model a colour and, if that sponsor team has one, its livery.
void paintCar(Object& model, Color color, int teamId);
/// A published gear as the dashboard shows it: reverse is "R".
std::string gearText(int gear);

class MultiplayerOpponent : public Component, public PointerHandler {
public:
    static constexpr float kHeight = 0.04f;
    /// A car this near to a point is on it: the glide never quite arrives.
    static constexpr float kArrived = 0.1f;
    static constexpr float kStratPartSeconds = 2;

    explicit MultiplayerOpponent(int actor) : index(actor) {}

    /// The racer's actor number.
    const int index;
    Vec3 targetPos{0};
    float targetAngle = 0;
    /// How far the racer has come, in nodes.
    int NodeNum = 0;
    /// The label over the car.
    Ref<Text3D> OpName;

    /// Empty when the racer has left the room.
    std::string Name() const;
    /// Null when the racer has left the room.
    const RoomPlayer* RoomPlayerRef() const;
    void paint(Color color, int teamId) { paintCar(object(), color, teamId); }
    /// Whether other cars and the pointer meet it. They do at first.
    void setSolid(bool solid);

    void UpdatePositionImmediate(Vec3 newPos);
    void UpdateRotationImmediate(float newAngle);
    /// Snaps to the first pose and glides to the second.
    void showMove(Vec3 fromPos, float fromAngle, Vec3 toPos, float toAngle);
    bool IsOnDestination(float dist) const;
    bool IsOnDestination(Vec3 dest) const;

    // These two leave the car's own object active.
    void Hide();
    void Show();
    bool isShown() const { return isVisible; }

    // For spectators

    /// A `Button` with the parts "Popup", an image with a "Text", and "StratPart", which holds the image "Icon". It may
    /// be left out.
    Prefab infoObjRef;
    /// Carries an `Info_Hex`. It may be left out.
    Prefab infoHexObj_Ref;
    Color Player_Color = kWhite;
    /// The cockpit camera sits in this car, which therefore does not show.
    bool isInnerView = false;
    /// Between the following camera and the car that it follows: its box would lie over that car's.
    bool isInForeground = false;
    /// The race position that the info box last showed; 0 before the race.
    int Pos_3 = 0;
    TextureRef stratPartImg;
    /// For how long `stratPartImg` has been shown. It goes at `kStratPartSeconds`.
    float stratPartTime = kStratPartIdle;

    /// Makes the info box, on `infoLayer`, which must cover the screen, and the hexagon.
    void InitSettings(Object& infoLayer);
    const Ref<Object>& infoBox() const { return infoObject; }
    void ShowStratPart(TextureRef image);

protected:
    void onUpdate() override;
    /// The height at which the car is kept.
    virtual float height() const { return kHeight; }

private:
    static constexpr float kStratPartIdle = 3;
    /// The share of the way that is covered in a second; the car turns twice as fast.
    static constexpr float speed = 3;

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    void onTriggerEnter(Object& other) override;
    void onPointerDown() override;

    void glide();
    void showChildren(bool shown);
    void HideOuter();
    void ShowOuter();
    void UpdateInfoPosition();
    void refreshInfo(const RoomPlayer& racer);
    void timeStratPart();

    Ref<Object> infoObject, infoHexObj, infoPopup, spObject;
    bool isVisible = true;
    bool isPit = false;
};

/// In a ticket room a car keeps the height that it was given, and vanishes where it would overlap the player's.
class TR_MultiplayerOpponent final : public MultiplayerOpponent {
public:
    using MultiplayerOpponent::MultiplayerOpponent;

private:
    void onUpdate() override;
    float height() const override { return object().position().y; }
};

}  // namespace vx
