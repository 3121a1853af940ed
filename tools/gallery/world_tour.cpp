// The models and the land on their own, without a race or a screen over them.
#include "content/models/car_model.h"
#include "content/models/liveries.h"
#include "content/models/shared.h"
#include "content/world/art.h"
#include "content/world/backdrop.h"
#include "content/world/garage_room.h"
#include "content/world/pieces.h"
#include "content/world/scenery.h"
#include "content/world/tracks.h"
#include "content/world/trackside.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "tools/gallery/gallery.h"

namespace vx {
namespace {

// Gives a bare scene its main camera. The views below find it by the name "Eye", so a scene must
// call this before the first of them.
Object& addEye() {
    Object& eye = createObject("Eye", kMainCameraTag);
    eye.add<Camera>();
    return eye;
}

// The step after the camera is placed lets the scene take up the new pose before the picture.
void view(Gallery& gallery, Driver& game, const std::string& name, Vec3 from, Vec3 to) {
    findObject("Eye")->setPosition(from).lookAt(to);
    game.step();
    gallery.shoot(game, name);
}

// Moves the one cockpit to the wanted place, takes the eye's position from it and looks along the
// heading with the cockpit's pitch. The car has to be placed first, as the eye is worked out from
// its pose. The look target is a point, hence the direction added to the eye.
void viewFromCockpit(Gallery& gallery, Driver& game, const std::string& name, Vec3 position, float heading) {
    Object& car = findObject("Cockpit")->setPosition(position).setAngles({0, heading, 0});
    const Vec3 eye = car.pose().toWorld(kCockpitEye);
    view(gallery, game, name, eye, eye + euler(kCockpitPitch, heading, 0) * kForward);
    // Sinks the cockpit 50 units below the ground, so that it does not stand in the views taken
    // from outside.
    car.setPosition(kUp * -50.f);
}

const Tour kTrack("world-track", [](Gallery& gallery) {
    // The scene function fills the track when the game loads it, and the views read it later.
    // Track and weather are declared before the game so that they outlive it.
    SchoolTrack track;
    int weather = 3;
    const auto scene = [&] {
        track = laySchoolTrack(TrackName::StratParts);
        addScenery({[&] { return weather; }, [] { return 1.f; }});
        addBillboards(*track.track, 11);
        addGarageMarker(track.pit(0));
        buildCockpitFront(createObject("Cockpit"), kPlayerRed);
        for (int place = 1; place <= 4; ++place) {
            Object& car = createObject("Car").setPosition(track.gridCell(place).position()).setAngles({0, 300, 0});
            // Takes every other livery: places 1 to 4 use names 0, 2, 4 and 6, so the list must
            // hold at least seven.
            buildCar(car, {.livery = std::string(liveryNames()[2 * place - 2])});
        }
        Object& stopped = createObject("Car").setPosition(track.pit(0).position()).setAngles({0, 300, 0});
        buildCar(stopped, {.paintwork = Paintwork::TeamColor, .livery = "White", .color = kPlayerRed});
        addSpareTyre(stopped).root->setActive(true);
        addEye();
    };
    Driver game(gallery.options({.scene = scene, .bare = true}));
    const auto above = [&](Hex cell, float height) { return track.positionOf(cell) + kUp * height; };
    viewFromCockpit(gallery, game, "grid", above({5, 0}, 0), 300);
    viewFromCockpit(gallery, game, "sector", above({-11, 7}, 0), 0);
    view(gallery, game, "top", above({1, -1}, 10), above({1, 0}, 0));
    view(gallery, game, "whole", above({6, -14}, 20), above({-2, 7}, 0));
    view(gallery, game, "pit", above({2, -2}, 1), above({4, -4}, 0.2f));
    // The scenery reads this variable through its function, so the change reaches the running
    // scene; the wait lets the new weather build up.
    weather = 1;
    game.wait(2.5f);
    viewFromCockpit(gallery, game, "rain", above({3, 14}, 0), 180);
});

const Tour kBackdrop("world-backdrop", [](Gallery& gallery) {
    Driver game(gallery.options({.scene = [] { addMenuBackdrop(); }, .bare = true}));
    gallery.shoot(game, "menu");
});

const Tour kWorkshop("world-workshop", [](Gallery& gallery) {
    // Kept outside the scene function, so that the car can be turned and the camera moved after
    // the first picture.
    GarageRoom room;
    const auto scene = [&] {
        room = addGarageRoom();
        buildCar(*room.turntable);
    };
    Driver game(gallery.options({.scene = scene, .bare = true}));
    gallery.shoot(game, "front");
    room.turntable->rotate({0, 160, 0});
    room.camera->setPosition({0, 0.5f, -1.2f});
    gallery.shoot(game, "back");
});

const Tour kArt("world-art", [](Gallery& gallery) {
    const auto scene = [] {
        // Hangs a picture in a grid of columns 2.05 apart: column 0 is centred at -8.2 and column
        // 8 at 8.2. Pictures are 2 wide, which leaves a gap of 0.05. The mesh function holds its
        // own copy of the size, so it may run after this call has ended.
        const auto hang = [](const TextureRef& texture, int column, float y, Vec2 size) {
            Object& picture = createObject("Picture").setPosition({-8.2f + 2.05f * static_cast<float>(column), y, 9});
            show(picture, lazyMesh([size](MeshBuilder& mesh) { mesh.picture(kZero, size); }),
                 {makeMaterial({.texture = texture, .unlit = true, .transparent = true})});
        };
        int column = 0;
        for (const std::string name : {"doubleturn", "extrafuel", "extraturn", "removecurb", "weather", "turbospeed",
                                       "turbobrake", "turbogear", "motorrepair"}) {
            hang(raceIcon(name), column, 3.5f, {2, 2});
            // The poster hangs below its icon in the same column, and only then does the column
            // advance. Every name is its own file except "weather", which takes
            // "posters/weather3.svg".
            hang(assetTexture("posters/" + (name == "weather" ? "weather3" : name) + ".svg"), column++, 1.5f, {2, 1});
        }
        column = 0;
        for (const char* name : {"rain", "cloud", "sun", "tyre_rain", "tyre_cloud", "tyre_sun"}) {
            hang(raceIcon(name), column, -0.7f, {2, 2});
            // Columns count from 0 and posters from 1, so the six columns show posters 1 to 6.
            hang(sponsorPoster(column + 1), column, -3, {2, 1});
            ++column;
        }
        addEye().get<Camera>().background = Camera::Background::Color;
    };
    Driver game(gallery.options({.scene = scene, .bare = true}));
    gallery.shoot(game, "sheet");
});

}  // namespace
}  // namespace vx
