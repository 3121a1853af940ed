/*
 * Builds the position plate and the column at the top right that show how an online race stands.
 * Visibility is decided in every frame by onlyWhile, which wraps a plate in a holder and switches
 * the plate inside it. The turn bar is also redrawn in every frame from RaceRoom, while the ping,
 * lap and position texts are only bound to the room. Several places find texts by child index, so
 * the order in which a plate is built is part of the wiring.
 */
#include <algorithm>

#include "content/screens/race/hud.h"
#include "content/screens/race/online_panels.h"
#include "game/race/car/online_car.h"
#include "game/race/control/online_display.h"

namespace vx {
namespace {

using namespace kit;
using namespace theme;

constexpr float kStatusWidth = 288;
/// The share of the turn from which its bar turns red.
constexpr float kHurry = 0.45f;

bool isRacing() { return OnlineCar::ins()->hasRaceBegun(); }

/// Shows `widget` only while `condition` holds.
Widget onlyWhile(bool (*condition)(), Widget widget) {
    // The check runs on the holder, which stays active, so it can show the widget again after
    // hiding it. `condition` is a plain function pointer, so a lambda passed here cannot capture
    // anything.
    return column({std::move(widget)}).everyFrame([condition](Object& holder) {
        holder.child(0).setActive(condition());
    });
}

/// [0 state, 1 track [0 bar]].
void showTurn(Object& plate) {
    const RaceRoom& room = *RaceRoom::self();
    // The share of the move's time that is left, from 1 down to 0. With 5 of 20 seconds left it is
    // 0.25, which is below kHurry, so the bar is red. When it is another driver's move the bar is
    // empty.
    const float left = room.IsMyTurn ? std::clamp(room.timer / room.maxTime, 0.f, 1.f) : 0;
    Text& state = plate.child(0).get<Text>();
    state.text = room.IsMyTurn ? "Your move" : "Waiting";
    state.color = room.IsMyTurn ? kGo : kMuted;
    Image& bar = plate.child(1).child(0).get<Image>();
    bar.fill.amount = left;
    bar.color = left < kHurry ? kAccent : kGo;
}

Widget turnPlate() {
    const Widget bar = box(kGo).fill().radius(6);
    const Widget state = panel({heading("").centered(), box(kLine).height(12).radius(6).add(bar)})
                             .name("Turn")
                             .padding(20)
                             .gap(12)
                             .radius(kRadius)
                             .everyFrame(showTurn);
    // The countdown and a crash have the screen's attention, and hold the car whoever's move it is.
    return onlyWhile([] { return isRacing() && !CarCore::ins()->IsCrashed && !CarCore::ins()->isOver(); }, state);
}

Widget leaderLaps(RaceRoom& room) {
    const auto lap = [](Ref<Text>& text) { return label().hidden().bind(text); };
    const Widget laps = panel({caption("Leader's laps"), lap(room.lap1Time), lap(room.lap2Time), lap(room.lap3Time)})
                            .name("Leader's laps")
                            .padding(20)
                            .gap(4)
                            .radius(kRadius);
    // The first lap's label doubles as the switch for the whole plate. It starts hidden, and its
    // own flag can be set even while the plate around it is off.
    return onlyWhile([] { return RaceRoom::self()->lap1Time->object().activeSelf(); }, laps);
}

Widget pingPlate(RaceRoom& room) {
    return plate({icon("wifi", 26, kMuted), note("-").bind(room.Ping_Txt), note("ms")})
        .name("Ping")
        .gap(kGapSmall)
        .padding(kGap, kGapSmall)
        .alignSelf(Align::End);
}

}  // namespace

Widget roomPositionPlate(OnlineDisplay& display, RaceRoom& room) {
    // The room writes into the texts of the ordinary position plate. Children 0, 1 and 4 are fixed
    // by the order in positionPlate, so a change there must be matched here.
    return onlyWhile(isRacing, positionPlate(display).with([&room](Object& plate) {
        room.txtMyPosition = plate.child(0).get<Text>();
        room.txtPositionSuffix = plate.child(1).get<Text>();
        room.txtLeadingPlayer = plate.child(4).get<Text>();
    }));
}

Widget roomStatus(RaceRoom& room) {
    return column({pingPlate(room), turnPlate(), leaderLaps(room)})
        .name("Room")
        .gap(kGapSmall)
        .width(kStatusWidth)
        .at(Anchor::TopRight, kEdgeMargin, kEdgeMargin + kControlHeight + kGap);
}

}  // namespace vx
