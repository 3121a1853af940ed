/*
 * Builds the two panels on which a driver answers for the car: the way out of a crash, and the
 * work done at a pit stop. Both are put together by footPanel, start hidden, and are bound to
 * fields of the display, through which it can show them. A press goes back to the display as a
 * short string, to Rotate_After_Crash from the crash panel and to PitStop_Btn from the pit stop.
 * The fitted tyre is read from the car anew each frame, and the advice from the display's weather,
 * so neither needs a refresh when the panel opens.
 */
#include "content/screens/race/arrows.h"
#include "content/screens/race/controls.h"
#include "content/screens/race/each_frame.h"
#include "content/sounds/sounds.h"
#include "content/world/art.h"
#include "game/race/car/race_car.h"
#include "game/race/control/race_display.h"

namespace vx {
namespace {

using namespace kit;
using namespace theme;

/// These panels keep to the foot of the screen, since the player chooses by what lies around the car.
Widget footPanel(std::string name, Color tint, Widgets children) {
    return panel(std::move(children))
        .name(std::move(name))
        .background(kPanel)
        .border(tint)
        .padding(kGapLarge)
        .gap(kGap)
        .at(Anchor::Bottom, 0, kGapSmall)
        .hidden();
}

// The sign is centred by itself, above a centred label. The width set here is a default:
// crashChoice and the Drive button set their own, as they share their row with different
// neighbours.
Widget choice(std::string text, Widget sign, Action action) {
    return cardButton(text, {sign.alignSelf(Align::Center), label(text).bold().centered()}, std::move(action))
        .padding(kGap)
        .gap(kGapSmall)
        .width(216);
}

// `sign` names the picture and `answer` is what the display receives, and the two differ: the left
// turn is drawn with "L2" but answers "l", and turning round is drawn with "U" but answers "b".
Widget crashChoice(RaceDisplay& display, std::string text, std::string_view sign, const char* answer) {
    return choice(std::move(text), picture(buttonSign(sign)).size(60, 60),
                  call(display, &RaceDisplay::Rotate_After_Crash, answer))
        .width(264);
}

// `kind` does two jobs, so it must suit both: "rain" picks the icon "tyre_rain" and is also the
// order sent to PitStop_Btn. `type` is only compared with the car's tyre, so each call has to pair
// the right two.
Widget tyreChoice(RaceDisplay& display, std::string text, std::string kind, int type) {
    const Widget sign = picture(raceIcon("tyre_" + kind)).size(80, 80);
    return choice(std::move(text), sign, call(display, &RaceDisplay::PitStop_Btn, kind))
        .with(eachFrame([type](Object& card) {
            // Checked each frame, so the thick border moves to the new tyre as soon as Tyer_Type
            // changes, and the old card falls back to the plain one.
            const bool fitted = RaceCar::ins()->Tyer_Type == type;
            Image& face = card.get<Image>();
            face.borderColor = fitted ? kSelection : kLine;
            face.borderWidth = fitted ? 2 * kBorder : kBorder;
        }));
}

/// Which tyres suit the weather of the moment, for the choice that the panel offers.
std::string tyreAdvice(int weather) {
    // A weather number outside the three cases falls to the default, which names no tyre.
    switch (weather) {
        case kRainWeather: return "It rains: fit rain tyres, or you are held to gear 3";
        case kCloudWeather: return "It is cloudy: fit cloud tyres, or you are held to gear 3";
        case kSunWeather: return "The sun shines: fit sun tyres, or you are held to gear 3";
        default: return "Any tyres suit this weather";
    }
}

}  // namespace

Widget crashPanel(RaceDisplay& display) {
    // The label has no text of its own; it is bound so that the display can write the reason for
    // the crash into it.
    const Widget message =
        label().name("Crash_Massage_Txt").flex().textAlign(Align::End).bind(display.Crash_Massage_Txt);
    return footPanel(
               "Crash_Panel", kAccent,
               {row({icon("warning", 52, kAccent), title("Crash").textColor(kAccent), message}),
                row({crashChoice(display, "Turn left", "L2", "l"), crashChoice(display, "Straight on", "F", "f"),
                     crashChoice(display, "Turn right", "R2", "r"), crashChoice(display, "Turn round", "U", "b")})})
        .bind(display.Crash_Panel);
}

Widget pitStopPanel(RaceDisplay& display) {
    display.ChangeTyer_SFX = soundClip(Sound::TyreChange);
    display.Fuel_SFX = soundClip(Sound::Refuel);
    display.Engine_SFX = soundClip(Sound::MotorRepair);
    display.Drive_SFX = soundClip(Sound::EngineRev);
    const auto order = [&display](const char* name) { return call(display, &RaceDisplay::PitStop_Btn, name); };
    // The advice is worked out long after this function has returned, so its lambda holds a Ref of
    // its own and not a local.
    const Ref<RaceDisplay> weather = display;
    return footPanel("PitStopUI", kLine,
                     {row({heading("Pit stop"), spacer(), note("").name("Tyre advice").liveText([weather] {
                               return tyreAdvice(weather->WeatherNo());
                           })}),
                      row({tyreChoice(display, "Rain tyres", "rain", kRainTyres),
                           tyreChoice(display, "Cloud tyres", "cloud", kCloudTyres),
                           tyreChoice(display, "Sun tyres", "sun", kSunTyres),
                           choice("Refuel", icon("local_gas_station", 80, kGo), order("fuel")),
                           choice("Repair motor", icon("build", 80, kGold), order("engine")),
                           primaryButton("Drive", order("drive")).width(240)})})
        .bind(display.PitStopUI);
}

}  // namespace vx
