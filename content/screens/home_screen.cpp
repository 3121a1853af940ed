/*
 * Builds the menu's home screen and the video layer as widget trees, and wires their buttons to
 * handlers of the main menu controller. `homeScreen` puts the parts together, from the shade up to
 * the questions, and `bind` ties the controller's fields to the widgets it works with later. The
 * two `Question` objects are what the parts share: the account bar and the tool bar hold the
 * buttons that open them, while `questions` builds the dialogs themselves. Texts and icons that
 * depend on the player's state are read again from `app()` while the screen is up.
 */
#include "content/screens/menu_screens.h"
#include "engine/audio/video_player.h"
#include "game/app/internet_connectivity.h"
#include "game/menu/account_form.h"
#include "game/menu/video_test.h"

namespace vx {
namespace {

using namespace kit;
using namespace theme;
using Menu = MainMenu_Controller;

// Shared by the solid part of the shade, the main column and the footer, so that a change here
// moves all three together.
constexpr float kMenuWidth = 680;

/// Darkens the left of the backdrop, so that the menu can be read on it.
Widget shade() {
    // Both boxes have the same ink and alpha and no gap between them, so the seam does not show:
    // 680 units of solid shade run on into 540 that fade out, 1220 in all. A different alpha in
    // one of them would draw a vertical edge.
    return row({box(kInk.withAlpha(0.9f)).width(kMenuWidth),
                box(kInk.withAlpha(0.9f)).fadeOut(Gradient::LeftToRight).width(540)})
        .name("Shade")
        .gap(0)
        .align(Align::Stretch)
        .dock(Anchor::Left);
}

// Five of the six buttons hand a code to `ChangeScreenUI`, so a code here has to be one that the
// controller knows. The last has a handler of its own. Each tip marker fills one particular `Red_`
// field, and two buttons must not share one.
Widget modeButtons(Menu& menu) {
    return column(
               {
                   menuButton("Driving School", "Eight lessons, from first gear to grand prix", openScreen(menu, "DS"),
                              true)
                       .add(tipMarker(menu.Red_3)),
                   menuButton("Online Heats", "Build a track together, then race on it", openScreen(menu, "Ryn"))
                       .add(tipMarker(menu.Red_1)),
                   menuButton("Private Rooms", "Your friends, your track, your rules", openScreen(menu, "SE")),
                   menuButton("Ticket Rooms", "Race for the prize pot", openScreen(menu, "TR"))
                       .add(tipMarker(menu.Red_2)),
                   menuButton("Grand Prix Event", "Tournaments, stage by stage", openScreen(menu, "GPE"))
                       .add(tipMarker(menu.Red_7)),
                   menuButton("Watch a Match", "Follow a race and bet on a driver", call(menu, &Menu::BtnWatchMatch)),
               })
        .name("Modes")
        .gap(12);
}

Widget placeButtons(Menu& menu) {
    const auto place = [](std::string name, Action action) {
        // The row is shared out by length of name, plus 6 so that a short name is not squeezed:
        // "Shop" gets 4 + 6 = 10 parts and "Community" 9 + 6 = 15. `name` is not moved into
        // `button`, because its size is still needed further along the chain.
        return button(name, std::move(action)).fontSize(24).padding(kGapSmall, 0).flex(name.size() + 6);
    };
    return row({
                   place("Garage", call(menu, &Menu::Garage_Btn)),
                   place("Shop", call(menu, &Menu::Shop_Menu_Btn, "shop")),
                   place("Fan club", openScreen(menu, "SF")),
                   place("Community", openScreen(menu, "SC")),
               })
        .name("Places")
        .gap(12);
}

Widget mainColumn(Menu& menu) {
    return column({logo(104), modeButtons(menu), placeButtons(menu)})
        .name("Menu")
        .gap(24)
        .justify(Align::Center)
        .dock(Anchor::Left, kScreenMargin)
        .offset(0, 20)
        .width(kMenuWidth);
}

Widget connectionIcon() {
    // Both states come from one drawing, so they cannot drift apart. `extra` goes in last and is
    // therefore painted over the arcs; it takes the line width and round ends from the root
    // element.
    const auto art = [](const std::string& extra) {
        return Texture::fromSvg(
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" fill="none" stroke="#fff" stroke-width="5")"
            R"( stroke-linecap="round"><path d="M5 18 A28 28 0 0 1 43 18 M13 27 A16 16 0 0 1 35 27"/>)"
            R"(<circle cx="24" cy="36" r="2"/>)" +
            extra + "</svg>");
    };
    // `art` is captured by value, so that the callback does not depend on this function's locals
    // when it runs. The component gets the image of its own object as `Source`, and one texture
    // for each state.
    return picture().name("Connection").size(32, 32).with([art](Object& object) {
        auto& connectivity = object.add<Internet_connectivity>();
        connectivity.Source = object.get<Image>();
        connectivity.Internet_Available = art("");
        connectivity.Internet_Disable = art(R"(<path d="M8 6 L40 42" stroke="#FF3B30"/>)");
    });
}

Widget footer(Menu& menu) {
    // The codes are passed as bare pointers, so give it string literals, which last as long as the
    // program.
    const auto link = [&](std::string name, const char* code) {
        return linkButton(std::move(name), openScreen(menu, code)).fontSize(kSmallSize).textColor(kMuted);
    };
    return row({connectionIcon(), note().name("Version").bind(menu.Version_Text), spacer(), link("Team manager", "TM"),
                link("Team coach", "TC")})
        .name("Footer")
        .width(kMenuWidth)
        .at(Anchor::BottomLeft, kScreenMargin, kGapSmall);
}

/// A question before an action that gives something up. `Question` opens it.
struct Question {
    // The slot for the dialog's object, on the heap so that every copy of the closures sees the
    // same one. The buttons can thus be built before the dialog is, and the slot outlives the
    // `Question`, which is a local of `homeScreen`.
    std::shared_ptr<Ref<Object>> panel = std::make_shared<Ref<Object>>();

    // Reads the slot when the button is pressed, not when the action is made. The dialog has to be
    // mounted by then.
    Action open() const {
        return [panel = panel] { showAboveAll(**panel); };
    }
    // Starts hidden and fills the slot that `open` reads. Esc and Enter both go to "Stay", so
    // giving something up takes a deliberate press of the other button. `cost` is a function
    // because the answer can change while the menu is up, for example when a guest signs in. The
    // `yes` button runs only `action`; it does not hide the panel.
    Widget dialog(std::string title, std::function<std::string()> cost, std::string yes, Action action) const {
        return kit::dialog(
                   title,
                   {note().liveText(std::move(cost)),
                    actions(
                        {button("Stay", [panel = panel] { (*panel)->setActive(false); }).answersEscape().answersEnter(),
                         primaryButton(std::move(yes), std::move(action))})},
                   760)
            .hidden()
            .bind(*panel);
    }
};

/// What a guest would lose by leaving: credits, or a level opened past the first.
bool guestHasProgress() {
    // A guest with 0 credits and only the first level open has nothing to lose; half a credit, or
    // the second level open, is enough to make it true. For a signed-in player it is false
    // whatever the balance.
    return !app().IsSignedIn && (app().VorlixCredits > 0 || app().levelLock(kFirstSchoolLevel + 1) == 1);
}

// Must be given the same two `Question`s as the bars, since the open buttons and the dialogs meet
// only through their slots.
Widget questions(Menu& menu, const Question& quit, const Question& logOut) {
    return layer(
        "Questions",
        {quit.dialog(
             "Quit Vorlix?",
             [] {
                 return guestHasProgress()
                            ? "As a guest, your levels and credits end with this run. Sign up first to keep them."
                            : "Everything that you have won is kept for your next run.";
             },
             "Quit", call(menu, &Menu::Quit_Btn)),
         logOut.dialog(
             "Log out?",
             [] {
                 return "Your account keeps your levels and credits for when you sign in again. What this "
                        "machine holds besides, such as a grand prix under way, is given up.";
             },
             "Log out", call(menu, &Menu::Logout_Btn))});
}

Widget accountBar(Menu& menu, const Question& logOut) {
    // Leads to the same pair of handlers as "Settings" in the tool bar. Only the argument of
    // `PlayerProfile_UI` differs: 0 here, 3 there.
    const Widget profile = button("person", "Profile", call(menu, &Menu::BtnProfile))
                               .onClick(call(menu, &Menu::PlayerProfile_UI, 0))
                               .plain()
                               .oneLine()
                               .bind(menu.UserName_Txt);
    return row({
                   balancePlate(),
                   Widget(profile).everyFrame([](Object& button) { button.child(0).setActive(app().IsSignedIn); }),
                   primaryButton("Sign up or sign in", openScreen(menu, "LP"))
                       .minSize(180, kControlHeight)
                       .bind(menu.LogIn_Button),
                   button("Log out", logOut.open()).bind(menu.Logout_Button),
               })
        .name("Account")
        .gap(12)
        .at(Anchor::TopRight, kEdgeMargin);
}

// `menu.account` is followed while the bar is being built, not on a press, so it has to be set
// before `homeScreen` is called.
Widget toolBar(Menu& menu, const Question& quit) {
    return row({
                   button("article", "News", call(menu, &Menu::Vorlix_News_Btn)),
                   button("person_add", "Invite", show(menu.account->Invite_Panel)).add(tipMarker(menu.Red_4)),
                   button("settings", "Settings", call(menu, &Menu::BtnProfile))
                       .onClick(call(menu, &Menu::PlayerProfile_UI, 3))
                       .onClick(call(menu, &Menu::CheckScreen))
                       .add(tipMarker(menu.Red_5)),
                   // Esc on the home screen asks whether to quit, as it asks whether to leave a race.
                   button("power_settings_new", "Quit", quit.open()).answersEscape(),
               })
        .name("Tools")
        .gap(12)
        .at(Anchor::BottomRight, kEdgeMargin);
}

}  // namespace

// The image takes its texture from the player that is added in the same step, and `VideoTest`
// joins the object only after both are in place.
Widget menuVideo(Menu& menu) {
    const Widget video = box(kWhite).name("Video").fill().with([](Object& object) {
        object.get<Image>().texture = object.add<VideoPlayer>().texture();
        object.add<VideoTest>();
    });
    return layer("VideoCam", {video}).passThrough().bind(menu.VideoCam);
}

Widget homeScreen(Menu& menu) {
    // Each gets a slot of its own from the member's initializer. The closures keep those slots
    // alive after this function returns.
    const Question quit, logOut;
    return layer("Home", {shade(), mainColumn(menu), footer(menu), accountBar(menu, logOut), toolBar(menu, quit),
                          tipWindow(menu), questions(menu, quit, logOut)})
        .bind(menu.Selection_Panel);
}

}  // namespace vx
