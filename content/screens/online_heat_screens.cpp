// The way into an online heat: which heat, in what colour, for which team. And the teams' fan club.
#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "content/screens/heats.h"
#include "content/screens/menu_screens.h"
#include "game/app/build_settings.h"
#include "game/app/modes.h"
#include "game/online/car_colors.h"

namespace vx {
namespace {

using namespace kit;
using namespace theme;
using Menu = MainMenu_Controller;

/// The screen's grid fits two rows of three.
static_assert(std::size(kHeats) <= 6);

// `number` is the colour number that the menu's methods and ColorAt take; it is not the paint's
// index in the list below.
struct Paint {
    int number;
    const char* name;
};

/// The first `kRoomColors` are a team's. The numbers left out repeat these colours.
constexpr Paint kPaints[] = {{0, "Blue"}, {1, "Green"}, {2, "Grey"}, {3, "Orange"},
                             {4, "Red"},  {5, "White"}, {7, "Black"}};

Widget step(int number) { return chip(fmt::format("Step {} of 3", number)); }

// The card passes on the heat's code, looked up through its mode, and not the heat itself. The
// std::string gives the action a copy of its own.
Widget heatCard(Menu& menu, const Heat& heat) {
    return cardButton(heat.title,
                      {hexagon(kAccent, 160, {icon(heat.icon, 80)}).alignSelf(Align::Start), spacer(),
                       heading(heat.title).fontSize(44), note(heat.summary).fontSize(kBodySize)},
                      call(menu, &Menu::Ryn_Btn, std::string(rulesOf(heat.mode).heatCode)))
        .padding(40);
}

// The first of three steps: heat, colour, team. The grid is filled straight from kHeats, so a new
// heat there gets its card without a change here.
Widget heatChoice(Menu& menu) {
    Widget cards = grid(3).gap(24).justify(Align::Stretch).flex();
    for (const Heat& heat : kHeats) cards.add(heatCard(menu, heat));
    return screen("Online Heats", openScreen(menu, "SS"), {cards}, {step(1)})
        .hidden()
        .bind(menu.Driver_ProDriver_Panel);
}

Widget helmet(int colorNumber, float width) {
    const Color paint = ColorAt(colorNumber);
    // A paint with a green part above 0.9 counts as light and gets a dark symbol, since a light
    // one would be lost on it. The test uses the paint itself, before it is mixed with the muted
    // tone.
    const bool light = paint.g > 0.9f;
    return hexagon(paint.mixed(kMuted, 0.2f), width, {icon("sports_motorsports", width * 0.52f, light ? kInk : kText)});
}

// One pass over kPaints fills two sets: large cards that lead on to a team, and a row of small
// buttons for racing without one. The two call different methods of the menu with the same colour
// numbers.
Widget colorChoice(Menu& menu) {
    Widget cards = grid(3).gap(24).justify(Align::Stretch).flex();
    Widget withoutTeam = row({label("Or race without a team:").textColor(kMuted).flex()}).name("Without a team");
    for (const Paint& paint : kPaints) {
        withoutTeam.add(cardButton(fmt::format("{} without a team", paint.name), {helmet(paint.number, 64)},
                                   call(menu, &Menu::SelectedColor_Btn, paint.number))
                            .padding(24, 12));
        // Comes after the small button has been added, so a paint beyond the teams' range still
        // appears in the row. If kRoomColors were 6, Black, number 7, would be offered there and
        // get no large card.
        if (paint.number >= kRoomColors) continue;
        cards.add(cardButton(paint.name, {helmet(paint.number, 208), heading(paint.name)},
                             call(menu, &Menu::OnlineTeamColor, paint.number))
                      .gap(24)
                      .align(Align::Center)
                      .justify(Align::Center));
    }
    // The heat is chosen after this page is built, so the check runs each frame: the row without
    // teams shows only in the online qualifier. It is found by its name, which must stay the same
    // in both places.
    return screen("Choose your colour", hide(menu.Color_Selection_Panel), {cards, withoutTeam.justify(Align::End)},
                  {step(2)})
        .everyFrame(
            [](Object& page) { page.child("Without a team").setActive(app().Heat_Name == kOnlineQualifierCode); })
        .hidden()
        .bind(menu.Color_Selection_Panel);
}

// The children's names, "logo" and "name", let the code that copies the prefab fill in a team. The
// height differs because the fan club has less room than the choice of a team.
Widget teamButton(float logoHeight) {
    return cardButton("Team",
                      {picture().name("logo").height(logoHeight), label().name("name").bold().centered().oneLine()})
        .gap(kGap);
}

Widget teamGrid(Ref<Object>& teams) {
    return list(teams, "The teams have not arrived yet. Check your connection and come back in a moment.")
        .with([&teams](Object&) {
            // `list` has pointed `teams` at its container by the time this runs, so the
            // container's layout can be turned into a grid of three columns.
            Layout& layout = teams->get<Layout>();
            layout.kind = Layout::Kind::Grid;
            layout.columns = 3;
            layout.gap = 24;
        })
        .flex();
}

Widget teamChoice(Menu& menu) {
    menu.SingleTeam = teamButton(320).prefab();
    // Back has to bring the colour page on again as well as hide this one, unlike that page's own
    // Back. The panels are looked up at the press, since they are not bound yet when the lambda is
    // made.
    const Action back = [&menu] {
        menu.Team_Selection_Panel->setActive(false);
        menu.Color_Selection_Panel->setActive(true);
    };
    return screen("Choose your team", back, {teamGrid(menu.teamChoiceContainer)}, {step(3)})
        .hidden()
        .bind(menu.Team_Selection_Panel);
}

// Both shapes are drawn in a square of 512: `ground` is the fill of the hexagon, and `mark` is the
// path data of the white sign on it.
TextureRef crest(const char* ground, const char* mark) {
    return Texture::fromSvg(fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512"><rect width="512" height="512" rx="64")"
        R"( fill="#0E1420"/><path d="M56 256 156 83H356L456 256 356 429H156Z" fill="{}"/><path d="{}" fill="#fff"/></svg>)",
        ground, mark));
}

/// The game's own two teams.
Widget houseTeams(Menu& menu) {
    // Names, pictures and links must keep the same order. Teams are numbered from 1 for the menu,
    // so the button at index 0 passes 1.
    constexpr const char* kNames[] = {"Works Team", "Academy"};
    menu.TeamsIMG = {crest("#FF3B30", "M172 166H226L244 290 306 166H364L266 346H206Z"),
                     crest("#1591C4", "M148 346 246 166H306L340 346H286L268 222 206 346Z")};
    menu.TeamLink = {buildSettings().serverUrl + assetPaths::kWorksTeam,
                     buildSettings().serverUrl + assetPaths::kAcademyTeam};
    Widget teams = row();
    for (int i = 0; i < std::ssize(kNames); ++i) {
        teams.add(button(kNames[i], call(menu, &Menu::FanClub_Team_Btn, i + 1))
                      .add(picture(menu.TeamsIMG[i]).size(48, 48))
                      .reversed()
                      .flex());
    }
    // `kNames` is captured by value because the lambda is still called after this function has
    // returned. Selected_Team_No must be 1 or 2 whenever the text is asked for; 2 gives "Visit the
    // Academy".
    const Widget visit = linkButton("Visit", call(menu, &Menu::FanClub_Visit_Btn)).liveText([&menu, kNames] {
        return fmt::format("Visit the {}", kNames[menu.Selected_Team_No - 1]);
    });
    return labelled("The teams of Vorlix itself", teams.add(Widget(visit).flex()));
}

}  // namespace

Widget onlineHeatScreens(Menu& menu) {
    return layer("Online", {heatChoice(menu), colorChoice(menu), teamChoice(menu)});
}

Widget fanClubScreen(Menu& menu) {
    menu.teamItem = teamButton(220).prefab();
    // This has to come before `shown`, which takes TeamsIMG.front(): the pictures are put there by
    // houseTeams.
    const Widget teams = column({caption("Sponsor teams"), teamGrid(menu.teamsContainer), houseTeams(menu)}).flex();
    // Once the card is bound, the last step acts as if the first team's button had been pressed,
    // so the page has a chosen team from the start.
    const Widget shown =
        cardButton("Visiting team", {picture(menu.TeamsIMG.front()).name("logo").flex(),
                                     label().name("url").textColor(kSelection).centered().shrinkToFit(),
                                     note("Press to open the team's page").centered()})
            .padding(48)
            .width(680)
            .bind(menu.Visiting_Team_IMG)
            .with([&menu](Object&) { menu.FanClub_Team_Btn(1); });
    return screen("Fan Club", openScreen(menu, "SS"), {row({teams, shown}).gap(24).align(Align::Stretch).flex()})
        .hidden()
        .bind(menu.eSport_Fan_Panel);
}

}  // namespace vx
