#include "content/screens/race/hud.h"

#include "content/screens/race/each_frame.h"
#include "content/world/art.h"
#include "engine/input/input.h"
#include "game/race/car/car_core.h"
#include "game/race/control/race_display.h"

namespace vx {
namespace {

using namespace kit;
using namespace theme;

constexpr float kTallPlate = 112;

Widget tallPlate(Widgets children, float width) { return plate(std::move(children)).size(width, kTallPlate); }

Widget bigText(std::string text, float size, Color color) { return figure(std::move(text), size).textColor(color); }

Widget instrument(std::string name, Readout& readout, float size, Color color) {
    return column({caption(name).centered(),
                   bigText(readout.text(), size, color).centered().height(64).bind(readout.screen)})
        .name(name)
        .gap(0)
        .flex();
}

/// The dashboard's lights again: six that go out, and the red one of a lost turn.
Widget turnLights() {
    const Widgets lights(7, box(kLine).flex().height(10).radius(5));
    return row(lights).name("Turn lights").gap(kGapSmall).with(eachFrame([](Object& strip) {
        const CarCore& car = *CarCore::ins();
        int index = 0;
        for (const Ref<Object>& lamp :
             {car.MI_Btn_0, car.MI_Btn_1, car.MI_Btn_2, car.MI_Btn_3, car.MI_Btn_4, car.MI_Btn_5, car.MI_Btn_6}) {
            const Color lit = index < 3 ? kGo : index < 6 ? kGold : kAccent;
            strip.child(index++).get<Image>().color = lamp->activeSelf() ? lit : kLine;
        }
    }));
}

Widget instruments(RaceDisplay& display) {
    const Widget figures = row({instrument("Speed", display.HUD_Speedometer_text, 42, kText),
                                instrument("Gear", display.HUD_Gear_Txt, 60, kGold),
                                instrument("Fuel", display.Fuel_Indicator_Text, 42, kText)});
    const Widget cluster = panel({figures, turnLights()})
                               .padding(20)
                               .gap(12)
                               .radius(kRadius)
                               .width(376)
                               .at(Anchor::TopLeft, kEdgeMargin, 160)
                               .hidden();
    return layer("Instruments", {cluster}).with(eachFrame([](Object& holder) {
        const CarCore& car = *CarCore::ins();
        holder.child(0).setActive(car.IsInnerView || car.PitStopView);
    }));
}

/// Leaving throws the race away, so while it runs the back arrow asks first, and so does the window's close button.
/// The question is put above every other panel of the screen. A race of the player's own stands still until it is
/// answered; a room's race runs on. Esc is the back arrow while no question is open, and the safe answer, to stay,
/// while it is; Enter is its OK, to leave. A second close while the question is open quits.
struct LeaveQuestion {
    /// The back arrow's press: the question while the race is on, otherwise the way out.
    Action ask;
    Widget backArrow;
    Widget question;
    /// For the screen's outermost layer, which is always shown.
    std::function<void(Object&)> watchClose;
};

LeaveQuestion leaveRace(RaceDisplay& display, Action leave, std::function<std::string()> cost) {
    const auto panel = std::make_shared<Ref<Object>>();
    const auto quitting = std::make_shared<bool>(false);
    const Ref<RaceDisplay> owner = display;
    if (!cost) {
        std::string given =
            display.holdsForQuestions()
                ? "The race ends here and counts for nothing. Next time it starts again from the beginning."
                : "You leave the room, and the race counts for nothing. The others race on while you decide, "
                  "and the lights of your turn keep going out.";
        cost = [given = std::move(given)] { return given; };
    }
    const auto stay = [panel, owner] {
        (*panel)->setActive(false);
        owner->holdForQuestion(false);
    };
    const auto inProgress = [] {
        const CarCore* car = CarCore::ins().get();
        return car && !car->isOver();
    };
    // From the close button the answer closes the game as well, and the question says so.
    const auto word = [panel, cost](bool quitting) {
        const Object& box = **panel;
        box.findDescendant("Heading")->get<Text>().text = quitting ? "Quit the game?" : "Leave the race?";
        box.findDescendant("Cost")->get<Text>().text = quitting ? "The game closes. " + cost() : cost();
        box.findDescendant("Leave")->child("Label").get<Text>().text = quitting ? "Quit" : "Leave";
    };
    const auto ask = [panel, owner, quitting, leave, inProgress, word] {
        *quitting = false;
        if (!inProgress()) return leave();
        word(false);
        owner->holdForQuestion(true);
        showAboveAll(**panel);
    };
    const auto answerLeave = [owner, quitting, leave] {
        owner->holdForQuestion(false);
        leave();
        if (*quitting) runtime().requestQuit();
    };
    return {.ask = ask,
            .backArrow = iconButton("arrow_back", "Back", ask).answersEscape(),
            .question = dialog("Leave the race?",
                               {note().name("Cost"),
                                // Enter takes the highlighted answer, the safe one.
                                actions({button("Leave", answerLeave),
                                         primaryButton("Stay in the race", stay).answersEscape().answersEnter()})},
                               760)
                            .name("Leave_Race_Panel")
                            .hidden()
                            .bind(*panel),
            .watchClose = eachFrame([panel, owner, quitting, inProgress, word](Object&) {
                if (!input().closeRequested() || (*panel)->isActive() || !inProgress()) return;
                input().keepOpen();
                *quitting = true;
                word(true);
                owner->holdForQuestion(true);
                showAboveAll(**panel);
            })};
}

}  // namespace

Widget hud(RaceDisplay& display, Action back, Widgets left, Widgets right, std::string leaving, Action* askToLeave) {
    std::function<std::string()> said;
    if (!leaving.empty()) said = [leaving = std::move(leaving)] { return leaving; };
    return hud(display, std::move(back), std::move(left), std::move(right), std::move(said), askToLeave);
}

Widget hud(RaceDisplay& display, Action back, Widgets left, Widgets right, std::function<std::string()> leaving,
           Action* askToLeave) {
    LeaveQuestion leaveQuestion = leaveRace(display, std::move(back), std::move(leaving));
    if (askToLeave) *askToLeave = leaveQuestion.ask;
    left.insert(left.begin(), std::move(leaveQuestion.backArrow));
    return layer("HUD",
                 {
                     row(std::move(left)).align(Align::Start).at(Anchor::TopLeft, kEdgeMargin),
                     row(std::move(right)).align(Align::Start).at(Anchor::TopRight, kEdgeMargin),
                     instruments(display),
                     note().name("Test_Txt").at(Anchor::BottomLeft, kGap).hidden().bind(display.Test_Txt),
                     std::move(leaveQuestion.question),
                 })
        .with(std::move(leaveQuestion.watchClose));
}

Widget positionPlate(RaceDisplay& display) {
    return tallPlate(
               {bigText("1", 84, kGold).textAlign(Align::End).width(68).at(Anchor::Left, 12, 0).bind(display.placeText),
                bigText("st", 30, kGold).at(Anchor::TopLeft, 84, 18).bind(display.placeSuffixText),
                box(kLine).size(kBorder, 64).at(Anchor::Left, 140, 0), caption("Leader").at(Anchor::TopLeft, 160, 22),
                // A racing name is written whole, smaller where it is long.
                label("-")
                    .bold()
                    .plain()
                    .shrinkToFit()
                    .width(176)
                    .at(Anchor::BottomLeft, 160, 22)
                    .bind(display.leaderText)},
               352)
        .name("New_UI")
        .bind(display.New_UI);
}

Widget figurePlate(std::string name, Ref<Text>& value) {
    return tallPlate(
               {caption(name).at(Anchor::Top, 0, 16), bigText("", 48, kText).at(Anchor::Bottom, 0, 12).bind(value)},
               168)
        .name(name);
}

Widget lapPlate(RaceDisplay& display) { return figurePlate("Lap", display.LapNo_Txt); }

Widget weatherPlate(RaceDisplay& display) { return weatherPlate(display.weatherIndicator); }

Widget weatherPlate(WeatherIndicator& indicator) {
    indicator.Rain_SP = raceIcon("rain");
    indicator.Cloud_SP = raceIcon("cloud");
    indicator.Sun_SP = raceIcon("sun");
    const Widget symbol =
        picture()
            .size(52, 52)
            .at(Anchor::Left, 20, 0)
            .hidden()
            .bind(indicator.WeatherIndicator_IMG)
            .add(figure("", 36).width(40).centered().at(Anchor::Right, -44, 0).bind(indicator.strengthText));
    // With no weather to heed the icon is hidden, and its plate goes with it.
    return plate({symbol}).name("Weather").size(132, kControlHeight).with(eachFrame([](Object& holder) {
        holder.get<UiRect>().opacity = holder.child(0).activeSelf() ? 1 : 0;
    }));
}

Widget motorPlate(RaceDisplay& display) {
    const auto lamps = [](Widget lamp) { return row({lamp, lamp, lamp}).gap(kGapSmall).justify(Align::Start); };
    const Widget lit =
        lamps(hexagon(kAccent, 32).bindInto(display.damageLamps)).name("Gear_Box").bind(display.Gear_Box);
    return plate({caption("Motor"), stack({lamps(hexagon(kLine, 32)), lit})}).name("Motor").height(kControlHeight);
}

Widget balancePlate(RaceDisplay& display) {
    return creditsPlate().height(kControlHeight).bind(display.VorlixCredits_Txt);
}

}  // namespace vx
