// What floats over every race. Each function makes one widget and wires it to the display, so a mode lists what it has:
//
//     canvas("Canvas", {
//         hud(display, call(display, &Level::Back_Btn), {positionPlate(display), lapPlate(display)},
//             {weatherPlate(display), motorPlate(display), balancePlate(display)}),
//         topViewControls(display), crashPanel(display), ...
//     });
#pragma once

#include <functional>
#include <string>

#include "content/kit/kit.h"

namespace vx {

class RaceDisplay;
struct WeatherIndicator;

/// For `buildInformationPopUp`: between the plates and the panels that end a race.
inline constexpr float kPopUpInset = 128;

/// The way back and the plates along the top edge, and the car's instruments for the views without a dashboard.
/// `leaving` is what the question before leaving says is given up, when it is more than the race. `askToLeave`, when
/// given, takes the back arrow's press, for the screen's other ways out of the race.
kit::Widget hud(RaceDisplay& display, kit::Action back, kit::Widgets left, kit::Widgets right, std::string leaving = {},
                kit::Action* askToLeave = nullptr);
/// The same for a race in which what leaving gives up changes: `leaving` is asked each time the question opens.
kit::Widget hud(RaceDisplay& display, kit::Action back, kit::Widgets left, kit::Widgets right,
                std::function<std::string()> leaving, kit::Action* askToLeave = nullptr);

/// "New_UI": the race position and who leads.
kit::Widget positionPlate(RaceDisplay& display);
kit::Widget lapPlate(RaceDisplay& display);
/// A figure under its name, such as the clock of a time trial. The plate is the parent of `value`.
kit::Widget figurePlate(std::string name, Ref<Text>& value);
kit::Widget weatherPlate(RaceDisplay& display);
kit::Widget weatherPlate(WeatherIndicator& indicator);
kit::Widget motorPlate(RaceDisplay& display);
kit::Widget balancePlate(RaceDisplay& display);

/// The start lights with their `Countdown_UI`. Build it after the car and the display, which must start before it.
kit::Widget countdown();
/// Until those lights run out; 0 when they are not running.
float secondsToStart();

}  // namespace vx
