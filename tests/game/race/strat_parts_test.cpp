/*
 * Plays level 6 with strat parts and checks what they do to the car, the fuel, the weather and the
 * curbs. A test starts the race with its loadout, opens the panel, picks a part by its title and
 * then drives. A picked part is at first only a choice, which a second pick, closing the panel, a
 * change of view or another part can undo, and which a fitting move spends. Extra fuel and motor
 * repair take effect at once instead.
 */
#include "engine/render/mesh_renderer.h"
#include "tests/game/race/level6_fixture.h"

namespace vx {
namespace {

using enum StratPiece;

class StratPartUse : public Level6 {
protected:
    /// One move down the main straight, after which the gears can be changed.
    void startRolling(std::initializer_list<StratPiece> parts) {
        start(parts);
        retireBot();
        car().placeAt(findObject("5")->position(), car().Rotate_Angle);
        game.step(3);
        drive({kForward});
    }

    void openPanel() {
        // Tab opens the panel when it is closed and closes it when it is open. A move or a used
        // tank of fuel closes it, while a gear change or a refused repair leaves it open, so tests
        // call this after the former and only pick() after the latter.
        game.tap(Key::Tab);
        game.wait(0.5f);
    }

    void pick(StratPiece part) {
        game.press(infoOf(part).title);
        game.wait(0.6f);
    }

    void openAndPick(StratPiece part) {
        openPanel();
        pick(part);
    }

    static int left(StratPiece part) { return StratParts::self()->myStratParts.count(part); }
    static bool offers(const Ref<Object>& button) { return button->isActive(); }
    static int gear() { return car().Gear_Multiplyer; }
    static float fuel() { return car().Allowed_Move_Count; }
};

TEST_F(StratPartUse, EveryPartOfAFullLoadoutCanBeReachedInBothViews) {
    start({DOUBLE_TURN, EXTRA_FUEL, REMOVE_CURB, EXTRA_TURN, REPAIR_MOTOR, TURBO_BRAKE, TURBO_GEAR, TURBO_SPEED,
           WEATHER});
    for (const char* view : {"cockpit", "top view"}) {
        SCOPED_TRACE(view);
        openPanel();
        for (const StratPieceInfo& part : kStratPieces) EXPECT_TRUE(game.canPress(part.title)) << part.title;
        EXPECT_EQ(game.layoutFaults(), std::vector<std::string>{});

        pick(WEATHER);
        EXPECT_FALSE(game.canPress("Turbo Gear"));
        pick(WEATHER);
        EXPECT_EQ(StratParts::selected(), NONE);
        EXPECT_TRUE(game.canPress("Turbo Gear"));
        // The change of view closes the panel. The next round therefore opens it again in the top
        // view, which is why the views are listed in this order.
        game.tap(kView);
        game.wait(1);
        EXPECT_FALSE(game.canPress("Turbo Gear"));
    }
}

TEST_F(StratPartUse, DoubleTurnOffersOnlyTurnsAndTurnsTwice) {
    startRolling({DOUBLE_TURN});
    openAndPick(DOUBLE_TURN);
    EXPECT_FALSE(offers(car().Forward_Btn_F));
    pick(DOUBLE_TURN);
    EXPECT_TRUE(offers(car().Forward_Btn_F));

    pick(DOUBLE_TURN);
    const float heading = car().Rotate_Angle;
    drive({kTurnRight});
    EXPECT_FALSE(car().IsCrashed);
    // One turn is 60 degrees, so two make 120. Taking the difference with deltaAngle() copes with
    // passing 360: from 300 to 60 is 120, not -240.
    EXPECT_EQ(deltaAngle(heading, car().Rotate_Angle), 120);
    EXPECT_TRUE(offers(car().Forward_Btn_F));
    EXPECT_EQ(left(DOUBLE_TURN), 0);
    EXPECT_EQ(statistic("double_turn"), "1");
    // The part is gone from this race's stock but stays in the school's loadout.
    EXPECT_EQ(schoolLoadout().count(DOUBLE_TURN), 1);
}

TEST_F(StratPartUse, FuelAndRepairActAtOnceAndCostOneUnit) {
    startRolling({EXTRA_FUEL, EXTRA_FUEL, EXTRA_FUEL, REPAIR_MOTOR, REPAIR_MOTOR});
    openAndPick(REPAIR_MOTOR);
    EXPECT_EQ(left(REPAIR_MOTOR), 2) << "there is nothing to repair";
    pick(EXTRA_FUEL);
    // The first move left 54, and a tank adds 5 but stops at 55. Further down, 10 becomes 15 in
    // full, and 57, already above, stays 57.
    EXPECT_EQ(fuel(), 55);
    EXPECT_TRUE(game.sees("Added Extra Fuel"));
    drive({kForward});
    EXPECT_EQ(left(EXTRA_FUEL), 2);

    car().Allowed_Move_Count = 10;
    openAndPick(EXTRA_FUEL);
    EXPECT_EQ(level().Fuel_Indicator_Text.text(), "15");
    // More fuel never means less, even above the full tank.
    car().Allowed_Move_Count = 57;
    openAndPick(EXTRA_FUEL);
    EXPECT_EQ(fuel(), 57);

    car().CrashCount = 3;
    car().Deativate_Steering_Btn(kLaneShiftButtons, false);
    openAndPick(REPAIR_MOTOR);
    EXPECT_EQ(car().CrashCount, 0);
    EXPECT_TRUE(offers(car().Switch_Lan_Left_Btn_L1));
    drive({kForward});
    EXPECT_EQ(left(REPAIR_MOTOR), 1);
    // Three tanks and one repair: the tank used at 57 counts though it added nothing, the refused
    // repair does not.
    EXPECT_EQ(statistic("start_parts_used"), "4");
}

TEST_F(StratPartUse, ExtraTurnKeepsItsFuelOnlyWhenItIsUsed) {
    startRolling({EXTRA_TURN});
    openAndPick(EXTRA_TURN);
    // Choosing the part lends one unit, 54 to 55, and cancelling takes it back. When a move is
    // made with it, the unit pays for that move and 54 remains.
    EXPECT_EQ(fuel(), 55);
    pick(EXTRA_TURN);
    EXPECT_EQ(fuel(), 54);
    pick(EXTRA_TURN);
    game.tap(Key::Tab);
    game.step();
    EXPECT_EQ(fuel(), 54) << "closing the panel cancels too";

    openAndPick(EXTRA_TURN);
    drive({kForward});
    EXPECT_EQ(fuel(), 54);
    EXPECT_EQ(left(EXTRA_TURN), 0);
}

TEST_F(StratPartUse, TurboPartsShiftTwoGearsAndGiveTheStepBackOnCancel) {
    startRolling({TURBO_SPEED, TURBO_BRAKE, TURBO_BRAKE});
    openAndPick(TURBO_SPEED);
    drive({kForward});
    EXPECT_EQ(left(TURBO_SPEED), 1) << "not spent without the double step";

    openAndPick(TURBO_SPEED);
    drive({kGearUp});
    // The part adds a second step, from gear 1 to 3. Cancelling takes back only that step, so the
    // ordinary shift to 2 stands. The brake does the same downwards: 3 to 1, then 2.
    EXPECT_EQ(gear(), 3);
    pick(TURBO_SPEED);
    EXPECT_EQ(level().HUD_Gear_Txt.text(), "2");
    pick(TURBO_SPEED);
    drive({kGearUp, kForward});
    EXPECT_EQ(gear(), 3);
    EXPECT_EQ(left(TURBO_SPEED), 0);

    openAndPick(TURBO_BRAKE);
    drive({kGearDown});
    EXPECT_EQ(gear(), 1);
    pick(TURBO_BRAKE);
    EXPECT_EQ(gear(), 2);
    pick(TURBO_BRAKE);
    drive({kGearDown, kForward});
    EXPECT_EQ(gear(), 1);
    EXPECT_EQ(left(TURBO_BRAKE), 1);
}

TEST_F(StratPartUse, TurboGearKeepsTheTurnsAfterAShift) {
    startRolling({TURBO_GEAR});
    drive({kGearUp});
    EXPECT_FALSE(offers(car().Turn_Left_Btn_L2));
    openAndPick(TURBO_GEAR);
    EXPECT_TRUE(offers(car().Turn_Left_Btn_L2));
    pick(TURBO_GEAR);
    EXPECT_FALSE(offers(car().Turn_Left_Btn_L2));
    pick(TURBO_GEAR);
    // After a shift the turns are withdrawn unless this part is chosen. A move straight on spends
    // it all the same.
    drive({kForward});
    EXPECT_EQ(left(TURBO_GEAR), 0);
    EXPECT_EQ(statistic("gear_turn"), "1");
}

TEST_F(StratPartUse, WeatherMovesTowardsTheTyresByTheGear) {
    startRolling({WEATHER, WEATHER});
    openAndPick(WEATHER);
    drive({kGearUp, kForward});
    EXPECT_EQ(level().weather, (Weather{.sunnyWeather = 1}));
    EXPECT_EQ(game.textOf("HUD/Row/Weather"), "1");

    openAndPick(WEATHER);
    // The car is still in second gear, so the weather moves two steps: from sunny 1 past the
    // middle to rainy 1, where its tyres are right.
    drive({kForward});
    EXPECT_EQ(level().weather, (Weather{.rainyWeather = 1}));
    EXPECT_FALSE(car().hasWrongTyres());
    EXPECT_NE(app().gameSequence.Serialize().find("weather"), std::string::npos);
}

TEST_F(StratPartUse, RemoveCurbOffTheGraphCancelsItself) {
    startRolling({REMOVE_CURB});
    car().CurruntPolygon = createObject("Nowhere").setPosition({500, 0, 500});
    openAndPick(REMOVE_CURB);
    EXPECT_EQ(StratParts::selected(), NONE);
    EXPECT_EQ(left(REMOVE_CURB), 1);
}

TEST_F(StratPartUse, RemoveCurbOpensTheNextThreePiecesForOneMove) {
    startRolling({REMOVE_CURB});
    const RemovedCurbs& curbs = StratParts::self()->curbs;
    const auto removed = [&] { return curbs.removedBoundaries(); };
    const auto surfaceOf = [](const Ref<Object>& curb) {
        return curb->child("Tarmac").get<MeshRenderer>().sharedMaterial()->texture;
    };
    const Node& cell = *AIController::self()->NextNumberdNodes({}, 3).front();
    car().placeAt(cell.Position, 0);
    game.step(3);

    openAndPick(REMOVE_CURB);
    ASSERT_GT(removed().size(), 10u);
    const Ref<Object> curb = removed().front();
    EXPECT_EQ(surfaceOf(curb), curbs.tileTexture);
    for (const Node& node : AIController::self()->nodes) {
        if (node.ParentNumber >= 3 && node.ParentNumber <= 5) continue;
        // A curb lies about 1.057 from the cells it borders, so more than 1.3 to every cell
        // outside pieces 3 to 5 means that no curb was opened there.
        for (const Ref<Object>& each : removed()) EXPECT_GT(distance(each->position(), node.Position), 1.3f);
    }
    pick(REMOVE_CURB);
    EXPECT_TRUE(removed().empty());
    EXPECT_EQ(surfaceOf(curb), curbs.boundTexture);

    // Two cells of the window with a removed curb between them.
    pick(REMOVE_CURB);
    std::optional<std::pair<Vec3, float>> shortCut;
    for (const Ref<Object>& each : removed()) {
        // Three directions are enough, as the other three are the same lines backwards. A cell
        // 1.057 away on each side of the curb makes a pair 2.114 apart, the length of the move in
        // second gear checked below.
        for (float yaw = 0; yaw < 180; yaw += 60) {
            const Vec3 step = headingVector(yaw) * 1.057f;
            const Node* from = AIController::self()->findNodeWithPosition(each->position() - step);
            if (from && AIController::self()->findNodeWithPosition(each->position() + step))
                shortCut = {from->Position, yaw};
        }
    }
    ASSERT_TRUE(shortCut);
    car().placeAt(shortCut->first, shortCut->second);
    game.step(3);
    drive({kGearUp, kForward});
    EXPECT_FALSE(car().IsCrashed);
    EXPECT_NEAR(distance(car().object().position(), shortCut->first), 2.11f, 0.1f);
    EXPECT_EQ(left(REMOVE_CURB), 0);
    EXPECT_TRUE(removed().empty());
}

TEST_F(StratPartUse, ASelectionThatIsDroppedIsUndone) {
    startRolling({DOUBLE_TURN, TURBO_SPEED});
    openAndPick(DOUBLE_TURN);
    game.tap(Key::Digit2);
    EXPECT_EQ(StratParts::selected(), TURBO_SPEED);
    EXPECT_TRUE(offers(car().Forward_Btn_F)) << "a number key replaced DOUBLE_TURN";

    drive({kGearUp, kView});
    EXPECT_EQ(StratParts::selected(), NONE);
    EXPECT_EQ(gear(), 2) << "a change of view dropped TURBO_SPEED";
    EXPECT_EQ(left(TURBO_SPEED), 1);
}

TEST_F(StratPartUse, NoPartCanBeSelectedDuringAMove) {
    startRolling({REMOVE_CURB});
    openPanel();
    // A bare tap is used here, so that the number key arrives while the car is still moving.
    game.tap(kForward);
    game.tap(Key::Digit1);
    EXPECT_EQ(StratParts::selected(), NONE);
}

TEST_F(StratPartUse, ATimeTrialOffersOneFreeTankAndNothingElse) {
    startRolling({WEATHER});
    // The mode replaces the loadout with a single tank: the loaded weather part is not offered,
    // and the fuel, never loaded, is offered once.
    StratParts::self()->IsTimeTrial = true;
    openPanel();
    EXPECT_FALSE(game.canPress("Weather"));
    pick(EXTRA_FUEL);
    EXPECT_EQ(fuel(), 55);
    openPanel();
    EXPECT_TRUE(game.sees("No strat parts to use"));
}

}  // namespace
}  // namespace vx
