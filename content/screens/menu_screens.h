// The screens of the main menu. Each binds the controller's fields and handlers as it is mounted.
#pragma once

#include <functional>
#include <string>

#include "content/kit/kit.h"
#include "game/menu/main_menu_controller.h"

namespace vx {

/// The colour of the open one among `kit::tabs`.
inline constexpr Color kOpenTab = Color::hex(0x2E4770);

/// A handler that opens the screen of a code.
inline kit::Action openScreen(MainMenu_Controller& menu, const char* code) {
    return kit::call(menu, &MainMenu_Controller::ChangeScreenUI, code);
}

kit::Widget menuVideo(MainMenu_Controller& menu);
kit::Widget homeScreen(MainMenu_Controller& menu);
kit::Widget tipWindow(MainMenu_Controller& menu);
/// The red dot by which a tip marks a button.
kit::Widget tipMarker(Ref<Object>& marker);
/// The player's balance, as it is now.
kit::Widget balancePlate();
/// "1,500 VC", in the player's way of writing numbers.
/// A price with the credits' coin.
kit::Widget priceTag(int credits);

/// One of the columns of an `articleScreen`.
kit::Widget topic(std::string iconName, std::string name, std::string text);
/// With a text that is written anew each frame, as one that holds amounts in the player's language.
kit::Widget topic(std::string iconName, std::string name, std::function<std::string()> text);
/// A screen that only explains: a lead sentence over three `topic`s. It starts hidden.
kit::Widget articleScreen(std::string name, kit::Action back, std::string lead, kit::Widgets topics,
                          kit::Widgets extras = {});

/// The level list, and beneath it the views that lead into a level.
kit::Widget drivingSchoolScreens(MainMenu_Controller& menu);
/// The heats, and over them the choice of a colour and of a team.
kit::Widget onlineHeatScreens(MainMenu_Controller& menu);
kit::Widget fanClubScreen(MainMenu_Controller& menu);
/// The community's front page and the pages that it leads to.
kit::Widget communityScreens(MainMenu_Controller& menu);
kit::Widget hallOfFameScreen(MainMenu_Controller& menu, kit::Action back);
kit::Widget missionsScreen(MainMenu_Controller& menu);
kit::Widget profileScreen(MainMenu_Controller& menu);
/// The shop's two tabs, and what opens over them.
kit::Widget shopScreens(MainMenu_Controller& menu);
kit::Widget teamManagerScreen(MainMenu_Controller& menu);
kit::Widget teamCoachScreen(MainMenu_Controller& menu);

}  // namespace vx
