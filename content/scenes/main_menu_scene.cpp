/*
 * Lays out the main menu scene in two stages. The "MainMenu" object first gets the menu
 * controller, the push notifications and the account form; then one canvas is filled with screens
 * made from references to that controller and form. The screens bind themselves to the
 * controller's fields and call its methods, so the components have to exist before the canvas.
 */
#include "content/app_object.h"
#include "content/scenes/scene_table.h"
#include "content/screens/account_screens.h"
#include "content/screens/menu_screens.h"
#include "content/world/backdrop.h"
#include "game/app/push_notification.h"
#include "game/menu/account_form.h"

namespace vx {
namespace {

using namespace kit;
using Menu = MainMenu_Controller;

// Starts hidden; the binding to `VersionCheck_Popup` gives the menu the handle by which it can
// show the dialog.
Widget versionDialog(Menu& menu) {
    return dialog("Update", {label().bind(menu.VersionText),
                             actions({button("Remind me later", call(menu, &Menu::RemindLater_Btn)),
                                      primaryButton("Download", call(menu, &Menu::DownloadURLCheck))
                                          .onClick(call(menu, &Menu::DownloadNewVersion_Btn))})})
        .hidden()
        .bind(menu.VersionCheck_Popup);
}

}  // namespace

void buildMainMenuScene() {
    buildAppObject();
    addMenuBackdrop();
    Object& controller = createObject("MainMenu");
    Menu& menu = controller.add<Menu>();
    controller.add<PushNotification>();
    // Has to be set before the canvas, whose list dereferences `menu.account` twice.
    menu.account = controller.add<AccountForm>(AccountForm::Kind::Menu);

    // Later entries lie over earlier ones, so the loading overlay comes last.
    canvas("Canvas", {
                         menuVideo(menu),
                         homeScreen(menu),
                         drivingSchoolScreens(menu),
                         onlineHeatScreens(menu),
                         fanClubScreen(menu),
                         communityScreens(menu),
                         teamManagerScreen(menu),
                         teamCoachScreen(menu),
                         accountScreen(*menu.account, openScreen(menu, "SS")).bind(menu.LogIn_Panel),
                         profileScreen(menu),
                         shopScreens(menu),
                         versionDialog(menu),
                         accountDialogs(*menu.account),
                         loadingOverlay().bind(menu.Loading_UI),
                     });
}

}  // namespace vx
