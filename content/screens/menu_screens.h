// The screens of the main menu. Each binds the controller's fields and handlers as it is mounted.
#pragma once

#include "content/kit/kit.h"
#include "game/menu/main_menu_controller.h"

namespace vx {

/// A handler that opens the screen of a code.
inline kit::Action openScreen(MainMenu_Controller& menu, const char* code) {
    return kit::call(menu, &MainMenu_Controller::ChangeScreenUI, code);
}

kit::Widget menuVideo(MainMenu_Controller& menu);
kit::Widget homeScreen(MainMenu_Controller& menu);
kit::Widget tipWindow(MainMenu_Controller& menu);
/// The red dot by which a tip marks a button.
kit::Widget tipMarker(Ref<Object>& marker);

/// The level list, and beneath it the views that lead into a level.
kit::Widget drivingSchoolScreens(MainMenu_Controller& menu);
kit::Widget profileScreen(MainMenu_Controller& menu);
kit::Widget teamManagerScreen(MainMenu_Controller& menu);
kit::Widget teamCoachScreen(MainMenu_Controller& menu);

}  // namespace vx
