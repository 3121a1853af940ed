// The panels that end a race. Each is hidden, and wired to the display that shows it.
#pragma once

#include "content/kit/kit.h"
#include "content/sounds/sounds.h"
#include "game/app/modes.h"

namespace vx {

class AccountForm;
class RaceDisplay;
struct HeatPodium;

/// [0 message, 1 `mainButton`, 2 main menu].
/// `extras` lie beneath the message.
kit::Widget endPanel(RaceDisplay& display, kit::Widget mainButton, kit::Action mainMenu, Sound sound = Sound::Lose,
                     kit::Widgets extras = {});
/// The same for a race that cannot be tried again: its main button leads to the menu.
kit::Widget finalEndPanel(RaceDisplay& display, kit::Action mainMenu);
/// `extras` go between the balance and the buttons.
kit::Widget winnerPopup(RaceDisplay& display, kit::Widget nextButton, kit::Action mainMenu, kit::Widgets extras = {});
/// The same for a level that a guest may win: while the form is open it stands beside the trophy, and takes the place
/// of `nextButton`. The scene also needs `accountDialogs`. `extras` go below the form.
/// `results` go between the balance and the buttons.
kit::Widget signUpWinnerPopup(RaceDisplay& display, AccountForm& form, kit::Widget nextButton, kit::Action mainMenu,
                              kit::Widgets extras = {}, kit::Widgets results = {});
/// What the driving-school level that a win in `won` leads on to holds, for the win's pop-up; nothing after the last
/// level, nor outside the school.
kit::Widgets nextLevelNote(Mode won);
/// The podium of a grand-prix heat, with the statistics panel over it. `podium` is a field of a component.
kit::Widget heatPodium(HeatPodium& podium, kit::Action nextHeat, kit::Action mainMenu);

/// Three steps, the winner's in the middle, each under a widget: first place, then second, then third.
kit::Widget podiumSteps(kit::Widget first, kit::Widget second, kit::Widget third);
/// Makes a panel play a sound whenever it is shown: `panel.with(heardAs(Sound::Win))`.
std::function<void(Object&)> heardAs(Sound sound);

}  // namespace vx
