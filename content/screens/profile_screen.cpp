#include "content/screens/menu_screens.h"
#include "engine/render/display.h"
#include "game/menu/display_effects.h"

namespace vx {
namespace {

using namespace kit;
using namespace theme;
using Menu = MainMenu_Controller;

Widget recordPanel(std::string name, Ref<Text>& played, Ref<Text>& won, Ref<Text>& ratio) {
    return panel({heading(name), grid(3, {statTile("Races", "0").bind(played), statTile("Wins", "0").bind(won),
                                          statTile("Win ratio", "-", kGo).bind(ratio)})})
        .name(name);
}

Widget playerPage(Menu& menu) {
    const Widget guest =
        column({heading("Guest").centered(), note("Log in to keep your levels and credits.").centered()})
            .gap(kGapSmall)
            .everyFrame([](Object& object) { object.get<UiRect>().opacity = app().IsSignedIn ? 0 : 1; });
    const Widget coin =
        hexagon(kGold, 72).at(Anchor::Right, kGapLarge).with([](Object& object) { object.add<Rotate>(); });
    const Widget driver =
        panel({
                  hexagon(kAccent, 240, {icon("sports_motorsports", 128)}).alignSelf(Align::Center),
                  stack({title("").plain().capitals(false).centered().bind(menu.PPUserName_Txt), guest}),
                  statTile("Vorlix Credits", "0", kGold).bind(menu.txtTotalEarning).add(coin),
              })
            .gap(kGapLarge)
            .justify(Align::Center)
            .width(560);
    const Widget records =
        column({recordPanel("Single player", menu.txtGamesPlayed, menu.txtGamesWon, menu.txtWinRatio),
                recordPanel("Online", menu.Multi_txtGamesPlayed, menu.multi_txtGamesWon, menu.multi_txtWinRatio)})
            .gap(24)
            .flex();
    return column({row({driver, records}).gap(24).align(Align::Stretch)}).name("Player page").bind(menu.Player_Panel);
}

Widget setting(std::string iconName, std::string name, Widget remark, Widget control) {
    return row({icon(std::move(iconName), 48, kSelection),
                column({label(std::move(name)).bold(), remark}).gap(4).flex(), control.width(560)})
        .gap(24)
        .padding(0, kGapSmall);
}

Widget settingsPage(Menu& menu) {
    const auto applying = [&](const char* toggleName) { return call(menu, &Menu::Toggle_Value, toggleName); };
    const Widget frameRate = row({note("Shadows and smooth edges. Frames a second:"),
                                  note().with([](Object& text) { text.add<FPScount>(); })})
                                 .gap(kGapSmall);
    const Widget settings = panel({
        setting("volume_up", "Volume", note("Effects, voices and videos"),
                slider("Volume").bind(menu.VolumeScroll).onChange(call(menu, &Menu::Volume_Bg_Update))),
        divider(),
        setting("high_quality", "Quality", frameRate,
                dropdown("Quality", {kQualityNames.begin(), kQualityNames.end()})
                    .bind(menu.qualityDropdown)
                    .onChange(call(menu, &Menu::ChangeQualitySetting))),
        divider(),
        setting("language", "Language", note("Of the garage video, and how numbers are written"),
                toggleGroup({toggle("English").bind(menu.English_Toggle).onChange(applying("En")),
                             toggle("Danish").bind(menu.Danish_Toggle).onChange(applying("Dn"))})),
        divider(),
        setting("notifications", "Notifications", note("News of events and races"),
                toggle("Show notifications").bind(menu.PushNotification_Toggle).onChange(applying("Pn"))),
    });
    const Widget links = row({linkButton("Terms of use", call(menu, &Menu::PrivacyPolicy_Btn, true)),
                              linkButton("Privacy policy", call(menu, &Menu::PrivacyPolicy_Btn, false))});
    return column({settings, links}).name("Settings page").bind(menu.Setting_Panel);
}

Widget profileTab(Menu& menu, std::string name, int number) {
    // Turns the grey of the open tab into the theme's blue.
    constexpr Color kGreyToBlue{0.9f, 1.4f, 2.2f};
    return tab(std::move(name), call(menu, &Menu::PlayerProfile_UI, number)).edit<Image>([=](Image& image) {
        image.tint = kGreyToBlue;
    });
}

}  // namespace

Widget profileScreen(Menu& menu) {
    const Widget strip = tabs({
        profileTab(menu, "Player", 0).bind(menu.Player_IMG),
        profileTab(menu, "Settings", 3).bind(menu.Setting_IMG),
    });
    return screen("Profile", hide(menu.PlayerProfile_Panel),
                  {strip, stack({playerPage(menu), settingsPage(menu)}).flex()})
        .hidden()
        .bind(menu.PlayerProfile_Panel);
}

}  // namespace vx
