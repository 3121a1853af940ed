/*
 * Assembles the player's car out of its parts and wires them into the fields of the car component.
 * The mode's own classes come in through factory functions, so the assembly is the same for each
 * mode. Later steps read what earlier ones stored: the cockpit needs the camera, the seat and the
 * outer body's tyre marking, so cameras come first, then the outer body, then the cockpit. The
 * record that is returned carries the car, the read-outs and the garage tyre to whoever sets up
 * the display.
 */
#include "content/car/player_car.h"

#include "content/car/cockpit_mounts.h"
#include "content/car/dashboard.h"
#include "content/car/engine_sound.h"
#include "content/models/car_model.h"
#include "content/models/car_shapes.h"
#include "content/sounds/sounds.h"
#include "content/world/trackside.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "game/track/lattice.h"
#include "game/track/layers.h"

namespace vx {
namespace {

// The views, in the car's frame.
constexpr Vec3 kDriverEye{0, 1.5f, -1.45f};
/// On top of the view point's own pitch.
constexpr float kSeatPitch = 4;
/// Higher and further back than the car's length would need, and looking ahead: the rows in front of the car are the
/// ones that a move is counted on, and the lesson's card at the top of the screen covers the farthest.
constexpr Vec3 kTopEye{0, 7.4f, -3.6f};
// From 7.4 up, this pitch brings the middle of the view down to the height of the car's origin
// about 5.4 ahead of the eye, or 1.8 in front of that origin.
constexpr float kTopPitch = 54;
// Ahead of the car's origin and to its right, low down, looking back at the focus.
constexpr Vec3 kPitEye{0.62f, 0.42f, 0.78f};
constexpr Vec3 kPitFocus{0, 0, 0.05f};

/// The rig stays behind while the car glides, so it is no child of the car.
PathDetector& addRig(const CarClasses& classes) {
    Object& rig = createObject("Path_Detector");
    PathDetector& detector = classes.detector(rig);
    for (const WaypointPlace& place : rigWaypoints()) {
        Object& waypoint = rig.addChild(place.name).setLocalPosition(place.offset * kRaceCellPitch);
        // Offsets count in cells and are scaled to the race's pitch. The colliders start disabled,
        // so a waypoint reports nothing until something enables it.
        waypoint.add<Collider>(Sphere{kWaypointRadius}, kWaypointLayer, kWaypointWatches).setEnabled(false);
        // The factory compares the object's name to tell the first waypoint from the rest, so the
        // name must be set before this call.
        classes.trigger(waypoint);
    }
    return detector;
}

void addCameras(Object& root, CarCore& car) {
    Object& views = root.addChild("Views");
    // Corrects the heading of what hangs below it, the driver's and the top view point. The pit
    // view point hangs from the root and keeps to the car's actual heading.
    views.add<LatticeAligned>(car);
    // A level of its own between views and view point: the nose mount reads the seat's yaw, and
    // finds the seat as the parent of the inner view point.
    Object& seat = views.addChild("Seat").setLocalPosition(kDriverEye).setLocalAngles({kSeatPitch, 0, 0});
    car.CP_Inner = seat.addChild("CP_Inner").setLocalAngles({kViewPointPitch, 0, 0});
    car.CP_Outer = views.addChild("CP_Outer").setLocalPosition(kTopEye).setLocalAngles({kTopPitch, 0, 0});
    car.CP_Pit = root.addChild("CP_Pit").setLocalPosition(kPitEye).setLocalRotation(lookRotation(kPitFocus - kPitEye));

    car.CarCamera = createObject("CarCamera", kMainCameraTag);
    car.CarCamera->add<Camera>().fieldOfView = 45;
    car.CarCamera->add<WideLens>();
    // Bears the main camera's tag as well, so it starts inactive to leave the car's camera as the
    // one in use.
    car.CrashCamera = createObject("CrashCamera", kMainCameraTag).setActive(false);
    car.CrashCamera->add<Camera>();
}

void addOuterBody(Object& root, CarCore& car, Color paint) {
    car.CarBodyOuter = root.addChild("Car_Outer");
    const CarParts parts =
        buildCar(car.CarBodyOuter->addChild("Car"), {.paintwork = Paintwork::TeamColor, .color = paint});
    // The car starts in the cockpit view, with the outer body hidden. Its parts are still wired
    // below, since the references do not depend on its being shown.
    car.CarBodyOuter->setActive(false);
    car.Left_Front_Tyer_Renderer = parts.frontLeft.tyre;
    car.Left_Front_Tyer_Ad = parts.frontLeft.band;
    car.Right_Front_Tyer_Renderer = parts.frontRight.tyre;
    car.Right_Front_Tyer_Ad = parts.frontRight.band;
    car.Left_Back_Tyer_Renderer = parts.backLeft.tyre;
    car.Left_Back_Tyer_Ad = parts.backLeft.band;
    car.Right_Back_Tyer_Renderer = parts.backRight.tyre;
    car.Right_Back_Tyer_Ad = parts.backRight.band;
}

void addMirrorButtons(Object& mirrors, const CarClasses& classes) {
    // The glasses in the cockpit take the same button names as the dashboard's mirror buttons, so
    // a press on either carries the same name. The side flips the x of the mirror's place and
    // leaves y and z alone.
    for (const auto& [name, side] : {std::pair{"LeftMirror", -1.f}, {"RightMirror", 1.f}}) {
        Object& glass =
            mirrors.addChild(std::string(name) + "Glass").setLocalPosition(kCockpitMirror * Vec3(side, 1, 1));
        glass.add<Collider>(Box{{0.07f, 0.03f, 0.02f}});
        classes.button(glass).Button_Name = name;
    }
}

void addCockpit(Object& root, Color paint, const CarClasses& classes, PlayerCar& built) {
    CarCore& car = *built.car;
    Camera& camera = car.CarCamera->get<Camera>();
    Object& cockpit = root.addChild("VX_InCar");
    car.CarBodyInner = cockpit;
    cockpit.add<NoseMount>(camera, car.CP_Inner->parent());
    const CockpitParts front = buildCockpitFront(cockpit, paint);
    car.Tyer_L = front.left.root;
    car.Tyer_R = front.right.root;
    car.LF1_Tyer_Renderer = front.left.tyre;
    car.RF1_Tyer_Renderer = front.right.tyre;
    // The car colours the outer body's markings; the cockpit's share one of them.
    car.Left_Front_Tyer_Ad->material().name = "tyre marking";
    // Reads the outer body's front left marking, so that body must have been built already.
    for (const WheelParts& wheel : {front.left, front.right})
        wheel.band->setMaterial(car.Left_Front_Tyer_Ad->sharedMaterial());
    addMirrorButtons(front.mirrorHolders->object(), classes);

    Object& dashboard = cockpit.addChild("Dashboard");
    dashboard.add<ScreenMount>(camera);
    buildDashboard(dashboard, classes, built);

    // The top view needs this notice too.
    Object& notices = car.CarCamera->addChild("Notices");
    notices.add<ScreenMount>(camera);
    car.wrong_tyer_txt = addWrongTyreNotice(notices);
}

void addTyres(Object& root, PlayerCar& built) {
    CarCore& car = *built.car;
    car.Rain_Tyer_Mat = tyreMaterial(TyreKind::Rain);
    car.Cloud_Tyer_Mat = tyreMaterial(TyreKind::Cloud);
    car.Sun_Tyer_Mat = tyreMaterial(TyreKind::Sun);
    const SpareTyre spare = addSpareTyre(root);
    // The root goes to the display's record, while the car gets the renderers, to which it can
    // give one of the three tyre materials made above.
    built.garageTyre = spare.root;
    car.Garage_Tyer_Rend = spare.tyre->get<MeshRenderer>();
    car.Garage_Tyer_Ad = spare.band->get<MeshRenderer>();
}

void addSounds(Object& root, CarCore& car) {
    Object& sounds = root.addChild("Sounds");
    car.Crash_SFX = sounds.add<AudioSource>(soundClip(Sound::Crash));
    // A bare clip, unlike the crash sound, which has a source of its own here.
    car.MI_Warning_SFX = soundClip(Sound::TurnWarning);
    sounds.add<EngineSound>(car);
}

}  // namespace

PlayerCar addPlayerCar(const PlayerCarSetup& setup, const CarClasses& classes) {
    PlayerCar built;
    runtime().scene().assemble([&] {
        Object& root = createObject("Player", "Player");
        root.add<Collider>(Sphere{kCarRadius}, kPlayerLayer, kPlayerWatches);
        CarCore& car = classes.car(root);
        // Set before the helpers run, because the cockpit and the tyres reach the car through this
        // record.
        built.car = car;
        car.CarMovement_SCR = classes.follower(root);
        // Car and follower must share one detector, so the rig is built once and assigned to both.
        car.Path = car.CarMovement_SCR->Path = addRig(classes);
        car.Path_Detector_GO = car.Path->object();

        addCameras(root, car);
        addOuterBody(root, car, setup.paint);
        addCockpit(root, setup.paint, classes, built);
        addTyres(root, built);
        addSounds(root, car);
        // Comes last, when rig, view points and bodies are in place and the car's references to
        // them are filled in.
        car.placeAt(setup.position, setup.yaw);
    });
    return built;
}

}  // namespace vx
