/*
 * Builds two garages round the same showroom, a car on a turntable that can change its livery. The
 * school's garage picks parts for a lesson's race, and the other one sells parts and sets the
 * loadout for online races. Each adds the showroom first, then the scripts with their cards, and
 * last the canvas that is made from them and stored in the car's `MainCanvas`.
 */
#include "content/models/car_model.h"
#include "content/models/liveries.h"
#include "content/scenes/scene_table.h"
#include "content/screens/garage_screen.h"
#include "content/world/garage_room.h"
#include "engine/physics/collider.h"
#include "game/app/scenes.h"
#include "game/menu/garage/garage_actions.h"

namespace vx {

using namespace kit;

namespace {

CarRotating& addShowroom() {
    const GarageRoom room = addGarageRoom();
    Object& stand = *room.turntable;
    // The tag sits on the turntable and not on the "Car" below it, so a search for the player
    // finds the object that has the collider and `CarRotating`.
    stand.tag = "Player";
    stand.add<Collider>(Sphere{0.6f});
    // The car only stands here, so its wheels are told not to roll.
    const CarParts parts = buildCar(stand.addChild("Car"), {.rolls = false});

    auto& car = stand.add<CarRotating>();
    car.cam = room.camera->get<Camera>();
    car.paintwork = {parts.frontWing, parts.body, parts.backWing};
    // Kept in the order of `liveryNames`, so that an index into one list fits the other.
    for (std::string_view name : liveryNames()) car.liveries.push_back(liveryTexture(name));
    addTutorialCanvas(car);
    return car;
}

Widget tutorialButton(CarRotating& car) {
    return button("play_circle_outline", "How to play", call(car, &CarRotating::TutorialBtn, true));
}

/// A tab that shows the child `page` of "Pages" alone.
Widget pageTab(const std::string& text, int page) {
    // Page 0 starts lit, which has to agree with the canvas: there the first page is shown and the
    // others are hidden.
    return tab(text).background(page == 0 ? theme::kAccent : kClear).with([page](Object& own) {
        // `own.parent()` is read now and kept, so the button must already be in its strip. "Pages"
        // is looked up at the press instead, by when the canvas is complete.
        own.get<Button>().onClick.bind([page, strip = own.parent()] {
            const Object& pages = *findObject("Pages");
            for (int i = 0; i < pages.childCount(); ++i) {
                pages.child(i).setActive(i == page);
                // Tab i belongs to page i, so both need the same order and the strip at least as
                // many tabs as there are pages. A press on tab 1 hides page 0 and clears its tab,
                // then shows page 1 and lights its own.
                strip->child(i).get<Image>().color = i == page ? theme::kAccent : kClear;
            }
        });
    });
}

}  // namespace

void buildSchoolGarageScene() {
    CarRotating& car = addShowroom();
    Object& scripts = createObject("Scripts");
    auto& leave = scripts.add<GarageActions>();
    auto& garage = scripts.add<GarageStratParts>();
    // Filled before the canvas, whose card page is made from this script.
    garage.stratpieces = garageCards();

    car.MainCanvas = canvas(
        "Canvas",
        {
            garageHeader("Garage", call(leave, &GarageActions::LoadLevel, scenes::kMainMenu), {tutorialButton(car)}),
            panel({heading("Strat parts"),
                   label("Press a card to take that part into the race. There, open your parts with <b>SP</b>.")})
                .width(440)
                .at(Anchor::TopLeft, theme::kScreenMargin, 160)
                .bind(garage.Info_text),
            cardPage(garage, "Your parts", "None yet. Press a card to add its part, and a part to take it out."),
            primaryButton("Race", call(leave, &GarageActions::LoadLevel, scenes::kLevel6))
                .size(320, 96)
                .at(Anchor::BottomRight, theme::kScreenMargin, 36),
        });
}

void buildGarageScene() {
    CarRotating& car = addShowroom();
    Object& scripts = createObject("Scripts");
    auto& leave = scripts.add<GarageActions>();
    auto& shop = scripts.add<StratPartsShop>();
    auto& garage = scripts.add<L15_Garage_StratParts>();
    shop.stratpieces = shopCards();
    garage.stratpieces = garageCards();
    // The loadout works with the shop's script, so both must be in the scene, and both have their
    // cards before the pages are made.
    garage.shop = shop;

    car.MainCanvas = canvas(
        "Canvas",
        {
            garageHeader("Garage", call(leave, &GarageActions::Race_Btn), {tutorialButton(car)}),
            layer("Pages",
                  {
                      cardPage(shop, "You own", "No parts yet. What you buy here goes with you into online races."),
                      cardPage(garage, "Loadout", "Empty. An online race starts with the parts that you own.").hidden(),
                  }),
            tabs({pageTab("Shop", 0), pageTab("Online loadout", 1)})
                .width(520)
                .at(Anchor::BottomRight, theme::kScreenMargin, 44),
            purchaseDialogs(shop),
        });
}

}  // namespace vx
