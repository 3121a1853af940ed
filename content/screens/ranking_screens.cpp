// The hall of fame and the missions: a tab for each level, over that level's two ranked lists.
#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "content/screens/heats.h"
#include "content/screens/lessons.h"
#include "content/screens/menu_screens.h"
#include "engine/core/format.h"
#include "game/race/car/ds_l1_car_controller.h"
#include "game/race/car/ds_l2_car_controller.h"

namespace vx {
namespace {

using namespace kit;
using namespace theme;
using Menu = MainMenu_Controller;

/// The name of a hall-of-fame tab: a heat's is the title of its card.
constexpr std::string_view stageName(Mode mode) {
    // Two modes have names of their own; the rest take the title of their heat, which may be empty
    // for a mode that is no heat. The assertion below catches that for the tabs.
    switch (mode) {
        case Mode::Spectating: return "Private Rooms";
        case Mode::GrandPrix: return "Grand Prix";
        default: return heatTitle(mode);
    }
}
// stageName is evaluated by the compiler here, so a mode added to kHallOfFameModes without a title
// stops the build instead of giving a blank tab.
static_assert(std::ranges::none_of(Menu::kHallOfFameModes, [](Mode mode) { return stageName(mode).empty(); }),
              "a hall-of-fame tab without its name");

// Used for the headings and for the row prefab alike, so that the cells line up. The shares add up
// to 6.5, of which the driver's name takes 3.2, nearly half. The last two headings are blank
// because ranking fills them in by position.
TableColumns rankingColumns() {
    return {{"#", 0.5f, Align::Start, "rank"},
            {"Driver", 3.2f, Align::Start, "name"},
            {"", 1.6f, Align::Center, "value"},
            {"", 1.2f, Align::End, "average"}};
}

// The measure depends on the list as well as the mode, since listedBy is also told whether it is
// the session's. Without a default the compiler can warn of a Ranking that has no case; the empty
// string covers a value outside them.
const char* measureOf(Mode mode, bool session) {
    switch (ranked::listedBy(rankingOf(mode), session)) {
        case Ranking::LapRecord: return "Best lap";
        case Ranking::FuelLeft: return "Fuel left";
        case Ranking::Moves: return "Moves a lap";
        case Ranking::LaneRecord: return "Lane record";
        case Ranking::Rewards: return "Rewards";
        case Ranking::Points: return "Points";
    }
    return "";
}

Widget ranking(Menu& menu, bool session, Ref<Object>& rows) {
    // Run each frame, because the same table serves every tab and only HallOfFame_Level_No tells
    // which one is open. Child 0 is the row of headings, and 2 and 3 are the blank columns of
    // rankingColumns: moving a column there means changing these numbers too.
    const auto nameColumns = [&menu, session](Object& table) {
        const Object& headings = table.child(0);
        headings.child(2).get<Text>().text = measureOf(menu.HallOfFame_Level_No, session);
        headings.child(3).get<Text>().text = rankingOf(menu.HallOfFame_Level_No) == Ranking::Points ? "Average" : "";
    };
    return panel({heading(session ? "Last 24 hours" : "All time"),
                  table(rankingColumns(), rows, "This list has not been loaded.").everyFrame(nameColumns).flex()})
        .name(session ? "Session" : "All")
        .flex();
}

// Both screens use this with lists of their own, but the headings of both follow
// HallOfFame_Level_No, so that field must match the open tab on the missions screen as well.
Widget rankings(Menu& menu, Menu::Rankings& lists) {
    return row({ranking(menu, true, lists.sessionContainer), ranking(menu, false, lists.allContainer)})
        .gap(24)
        .align(Align::Stretch)
        .flex();
}

// `index` counts from 0 and the player's number from 1, so index 0 is "Mission 1". The same index
// goes to the tab's action and to its place in missionsTabButton_List.
Widget missionTab(Menu& menu, int index) {
    // Turns the tabs' two greys into the theme's blues.
    constexpr Color kGreyToBlue{0.3f, 0.47f, 0.73f};
    const std::string name = fmt::format("Mission {}", index + 1);
    return tab(name, call(menu, &Menu::Missions_HallOfFame_Tab, index))
        .add(label(name).name("Closed label").textColor(kMuted))
        .edit<Image>([=](Image& image) { image.tint = kGreyToBlue; })
        .bind(menu.missionsTabButton_List[index]);
}

}  // namespace

// The row prefab and the tab colours are handed to the menu here, since it makes the rows and
// recolours the tabs later.
Widget hallOfFameScreen(Menu& menu, Action back) {
    menu.hofItem = tableRow(rankingColumns()).textColor(kGold).font(Font::Title).prefab();
    menu.emptyRankingColor = kMuted;
    menu.Tab_Btn_Front = kOpenTab;
    menu.Tab_Btn_Back = kClear;
    Widget strip = tabs({});
    // One index picks the mode, the action's argument and the slot in Stage, so the tabs must stay
    // in the order of kHallOfFameModes.
    for (int i = 0; i < std::ssize(Menu::kHallOfFameModes); ++i) {
        const std::string name(stageName(Menu::kHallOfFameModes[i]));
        // A tab's share of the strip grows with its name, and the 4 keeps short names from being
        // squeezed: "Grand Prix" gets 14 shares and "Private Rooms" 17.
        strip.add(tab(name, call(menu, &Menu::HallOfFame_Tab, i))
                      .fontSize(kSmallSize)
                      .flex(name.size() + 4)
                      .bind(menu.Stage[i]));
    }
    return screen("Hall of Fame", std::move(back), {strip, rankings(menu, menu.hallOfFame)})
        .hidden()
        .bind(menu.HallOfFame_Panel);
}

Widget missionsScreen(Menu& menu) {
    Widget strip = tabs({});
    for (int i = 0; i < kSchoolLevels; ++i) {
        strip.add(missionTab(menu, i));
        // Assigned and not appended, so building the screen again starts each description afresh.
        // It has to come before the loop below, which adds to it.
        menu.Missions_Level_Descriptions[i] = fmt::format("<b>{}.</b> {}.", kLessons[i].title, kLessons[i].summary);
    }
    // A lesson's lap is listed only when it is fast enough, which the player is told.
    for (const auto& [level, slowest] : {std::pair{0, kLevel1SlowestListedLap}, {1, kLevel2SlowestListedLap}}) {
        // Only levels 0 and 1 have a slowest listed lap; the other descriptions stay as they are.
        // The limit comes from the constant itself, so the text follows when it changes.
        menu.Missions_Level_Descriptions[level] += fmt::format(" Laps of up to {} s are listed.", lapTimeText(slowest));
    }
    const Widget mission = row({heading("").textColor(kGold).bind(menu.MissionNo_txt),
                                label().fontSize(30).flex().bind(menu.MissionDescription_txt)});
    // Going back only hides this panel, while the hall of fame is given its way back by the
    // caller. The last, empty widget keeps a strip free at the foot, so the lists do not stretch
    // into it.
    return screen("Missions", hide(menu.Missions_Panel),
                  {strip, mission, rankings(menu, menu.missions), Widget("Banner room").height(kControlHeight)})
        .gap(24)
        .hidden()
        .bind(menu.Missions_Panel);
}

}  // namespace vx
