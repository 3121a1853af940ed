/*
 * Moves and shows the car of another racer, along with its optional info box and hexagon. Moves
 * set a target pose; onUpdate glides towards it, then places the box on the screen, and last
 * decides what is visible. InitSettings makes the box and the hexagon from their prefabs, and code
 * that uses either tests for it first. Their figures are read from the racer's room properties on
 * each update, so nothing has to announce a change. ShowStratPart only stores an image and resets
 * a timer, which timeStratPart then runs.
 */
#include "game/online/race/multiplayer_opponent.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_3d.h"
#include "engine/ui/ui.h"
#include "game/app/comunication.h"
#include "game/app/team_sponsors.h"
#include "game/online/online_session.h"
#include "game/online/race/info_hex.h"
#include "game/online/race/race_keys.h"
#include "game/race/car/car_core.h"

namespace vx {

// Anything below 1 is reverse: 0 and -1 both give "R", while 3 gives "3".
std::string gearText(int gear) { return gear < 1 ? "R" : toText(gear); }

void paintCar(Object& model, Color color, int teamId) {
    MeshRenderer& body = model.child("CarBody").get<MeshRenderer>();
    // The colour is set before the team is looked up, so a car without a team or livery is still
    // coloured and keeps its textures.
    body.material(1).color = color;
    const Team* team = app().teamSponsors->GetSponsorWithID(teamId);
    if (!team || !team->carMap) return;
    body.material().texture = team->carMap;
    model.child("BackWing").get<MeshRenderer>().material().texture = team->carMap;
}

std::string MultiplayerOpponent::Name() const {
    const RoomPlayer* racer = RoomPlayerRef();
    return racer ? racer->nickName : "";
}

// Looked up on every call, so a racer's leaving is noticed at the next use.
const RoomPlayer* MultiplayerOpponent::RoomPlayerRef() const { return rooms().player(index); }

void MultiplayerOpponent::setSolid(bool solid) { object().get<Collider>().setEnabled(solid); }

void MultiplayerOpponent::UpdatePositionImmediate(Vec3 newPos) {
    // The target moves along with the car, or the next glide would pull it back towards the old
    // one. The given y is dropped in favour of height().
    targetPos = {newPos.x, height(), newPos.z};
    object().setPosition(targetPos);
}

void MultiplayerOpponent::UpdateRotationImmediate(float newAngle) {
    targetAngle = newAngle;
    object().setAngles({0, newAngle, 0});
}

void MultiplayerOpponent::showMove(Vec3 fromPos, float fromAngle, Vec3 toPos, float toAngle) {
    UpdatePositionImmediate(fromPos);
    UpdateRotationImmediate(fromAngle);
    // The targets must be set last, because the two calls above overwrite them with the starting
    // pose.
    targetPos = toPos;
    targetAngle = toAngle;
}

bool MultiplayerOpponent::IsOnDestination(float dist) const { return distance(object().position(), targetPos) < dist; }

bool MultiplayerOpponent::IsOnDestination(Vec3 dest) const { return distance(object().position(), dest) < kArrived; }

void MultiplayerOpponent::Hide() {
    // While this is false, onUpdate stops before ShowOuter, which would otherwise switch the parts
    // on again in the next frame.
    isVisible = false;
    showChildren(false);
    // The box hangs on the info layer and is not a child of the car, so it has to be switched
    // separately.
    if (infoObject) infoObject->setActive(false);
}

void MultiplayerOpponent::Show() {
    isVisible = true;
    showChildren(true);
    if (infoObject) infoObject->setActive(true);
}

void MultiplayerOpponent::showChildren(bool shown) {
    // Scene objects: the whole car, whatever its model is made of.
    for (const Ref<Object>& child : object().children()) child->setActive(shown);
}

// The name over the car stands for all the parts of the model.
void MultiplayerOpponent::HideOuter() {
    // Testing the label first means that the children are switched only on a change and not in
    // every frame.
    if (object().child("Name").activeSelf()) showChildren(false);
}

void MultiplayerOpponent::ShowOuter() {
    if (!object().child("Name").activeSelf()) showChildren(true);
}

void MultiplayerOpponent::onCreate() {
    OpName = object().child("Name").find<Text3D>();
    // The targets start at the present pose; otherwise the first glide would set off towards the
    // origin.
    targetPos = object().position();
    targetAngle = object().yaw();
}

void MultiplayerOpponent::onStart() {
    const Vec3 position = object().position();
    object().setPosition({position.x, height(), position.z});
}

void MultiplayerOpponent::onUpdate() {
    glide();
    UpdateInfoPosition();
    if (!isVisible) return;
    if (isInnerView) {
        HideOuter();
        if (infoHexObj) infoHexObj->setActive(false);
    } else {
        ShowOuter();
        // Comes after ShowOuter, which switches on all children, the hexagon among them. The
        // hexagon shows only while the car stands within kArrived of its target. In a pit cell it
        // is left as it is.
        if (infoHexObj && !isPit) infoHexObj->setActive(IsOnDestination(kArrived));
    }
}

void MultiplayerOpponent::glide() {
    Object& car = object();
    // A share of the way still left, so the car slows as it nears the target. At 60 frames a
    // second it covers 3/60 = 0.05 of the remaining way and 0.1 of the remaining turn in each
    // frame.
    const float share = deltaTime() * speed;
    car.setPosition(lerp(car.position(), {targetPos.x, height(), targetPos.z}, share));
    car.setRotation(slerp(car.rotation(), euler(0, targetAngle, 0), share * 2));
}

// The box belongs to another layer and would outlive the car. The hexagon is the car's child and
// goes with it.
void MultiplayerOpponent::onDestroy() { destroy(infoObject); }

void MultiplayerOpponent::onTriggerEnter(Object& other) {
    // The child count is tested before child(0) is asked for in the next branch.
    if (other.tag != "wp" || other.childCount() == 0) {
        isPit = false;
    } else if (other.child(0).name == "pit") {  // A scene object: the cell of a pit box leads with its "pit" mark.
        isPit = true;
    }
}

void MultiplayerOpponent::onPointerDown() {
    if (infoObject) infoObject->setActive(!infoObject->activeSelf());
}

void MultiplayerOpponent::InitSettings(Object& infoLayer) {
    if (infoObjRef) {
        infoObject = instantiate(infoObjRef, infoLayer);
        infoPopup = infoObject->child("Popup");
        spObject = infoObject->child("StratPart");
        infoPopup->child("Text").get<Text>().text = Name();
        // The handler holds its own reference to the popup instead of this component. A click on
        // the box toggles just the popup, while a click on the car toggles the whole box.
        infoObject->get<Button>().onClick.add([popup = infoPopup] { popup->setActive(!popup->activeSelf()); });
    }
    if (infoHexObj_Ref) {
        // As a child of the car the hexagon moves and turns with it, so its place is set only
        // once.
        infoHexObj = instantiate(infoHexObj_Ref, object());
        infoHexObj->setLocalPosition({0, 0, -0.25f}).setLocalAngles({90, 0, 0});
    }
}

void MultiplayerOpponent::ShowStratPart(TextureRef image) {
    stratPartImg = std::move(image);
    // Zero tells timeStratPart to take up the new image. A call while an icon is showing starts
    // its two seconds afresh.
    stratPartTime = 0;
}

void MultiplayerOpponent::UpdateInfoPosition() {
    // This test also covers infoPopup and spObject, which are set together with infoObject and are
    // used below without a test of their own.
    if (!infoObject) return;
    if (const Ref<Camera> camera = Camera::main()) {
        // Clear of the car, from behind as from above.
        constexpr float kLift = 0.3f;
        const Vec3 point = camera->worldToScreen(object().position() + camera->object().up() * kLift);
        UiRect& box = infoObject->get<UiRect>();
        // Converts screen pixels to canvas units: at a scale of 2, the pixel (800, 400) becomes
        // (400, 200).
        box.position = Vec2(point) / Canvas::scaleOn(screenSize());
        // A car behind the camera has a point on the screen too.
        const bool isInSight = point.z > 0 && !isInnerView && !isInForeground;
        // Hidden by opacity and not by setActive, because the active state belongs to Hide, Show
        // and the click on the car.
        box.ignoresPointer = !isInSight;
        box.opacity = isInSight ? 1 : 0;
    }
    // Once the racer has left the room, the box keeps its last figures.
    if (const RoomPlayer* racer = RoomPlayerRef()) {
        refreshInfo(*racer);
        timeStratPart();
    }
}

void MultiplayerOpponent::refreshInfo(const RoomPlayer& racer) {
    const RoomProperties& figures = racer.properties;
    const std::string gear = gearText(figures.getInt(playerKeys::kGear, 1));
    const std::string fuel = toText(figures.getInt(playerKeys::kFuel));
    // The trial gives nobody a place yet, as the spectator's table also says.
    std::string position = "-";
    std::string text = racer.nickName + "\n";
    if (!onlineSession().isTimeTrial) {
        Pos_3 = figures.getInt(playerKeys::kPosition);
        position = toText(Pos_3);
        // The lap shown is the one being driven. The -1 published before the line is raised to 0
        // and shows as lap 1, and 2 completed laps show as lap 3.
        const std::int64_t lapsDone = std::max(figures.getInt(playerKeys::kLap, 1), 0);
        text += "Position: " + position + "\n" + "Lap: " + toText(lapsDone + 1) + "\n";
    }
    infoPopup->child("Text").get<Text>().text = text + "Gear: " + gear + "\n" + "Fuel: " + fuel;
    infoPopup->get<Image>().color = Player_Color;
    if (infoHexObj) infoHexObj->get<Info_Hex>().UpdateInfoHex(Player_Color, fuel, racer.nickName, gear, position);
}

void MultiplayerOpponent::timeStratPart() {
    // Read before the time is advanced. With frames of 0.5 s the icon shows at 0, 0.5, 1 and 1.5,
    // and goes in the frame that finds 2.
    const bool showsIcon = stratPartTime < kStratPartSeconds;
    if (stratPartTime == 0) {
        spObject->child("Icon").get<Image>().texture = stratPartImg;
        infoPopup->setActive(false);
    }
    if (showsIcon) {
        stratPartTime += deltaTime();
    } else if (stratPartTime < kStratPartIdle) {
        // The popup comes back once. The jump to kStratPartIdle keeps this branch from running
        // again, so a later click that closes the popup is not undone.
        infoPopup->setActive(true);
        stratPartTime = kStratPartIdle;
    }
    spObject->setActive(showsIcon);
}

void TR_MultiplayerOpponent::onUpdate() {
    constexpr float kOverlap = 0.3f;
    // The base update runs first and glides even a hidden car, so the distance is measured at the
    // new position. A car 0.2 away vanishes, and it returns once it is 0.3 or more away.
    MultiplayerOpponent::onUpdate();
    if (distance(object().position(), CarCore::ins()->object().position()) < kOverlap) {
        Hide();
    } else {
        Show();
    }
}

}  // namespace vx
