// The ranked lists of the hall of fame and of the missions. Each screen has one pair of lists for all its tabs.
#include <fmt/format.h>

#include "contract/web_fields.h"
#include "engine/core/format.h"
#include "engine/core/json.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/app/comunication.h"
#include "game/app/services_handler.h"
#include "game/menu/list_rows.h"
#include "game/menu/main_menu_controller.h"

namespace vx {
namespace {

constexpr Color kOpenMission{0.6f, 0.6f, 0.6f};
constexpr Color kOtherMission{0.3f, 0.3f, 0.3f};
bool ranksByPoints(Mode mode) { return rankingOf(mode) == Ranking::Points; }

/// The figure by which one of a mode's lists is ranked.
Ranking listedBy(Mode mode, bool session) { return ranked::listedBy(rankingOf(mode), session); }

/// A row's figure as the list shows it: credits as every other amount is written, the rest as the service sends it.
std::string figureOf(const Json& entry, Ranking listed) {
    const Json& figure = entry[ranked::keyOf(listed)];
    return listed == Ranking::Rewards ? creditsFigure(figure.asFloat()) : figure.text();
}

}  // namespace

void MainMenu_Controller::HallOfFame_Tab(int No) {
    for (int tab = 0; tab < std::ssize(Stage); ++tab) Stage[tab]->color = tab == No ? Tab_Btn_Front : Tab_Btn_Back;
    requestRankings(hallOfFame, kHallOfFameModes.at(No));
}

void MainMenu_Controller::Missions_HallOfFame_Tab(int No) {
    for (int tab = 0; tab < std::ssize(missionsTabButton_List); ++tab) {
        Object& button = *missionsTabButton_List[tab];
        button.child("Label").setActive(tab == No);
        button.child("Closed label").setActive(tab != No);
        button.get<Image>().color = tab == No ? kOpenMission : kOtherMission;
    }
    MissionNo_txt->text = fmt::format("Mission {}: ", No + 1);
    MissionDescription_txt->text = Missions_Level_Descriptions.at(No);
    requestRankings(missions, schoolMode(No + 1));
}

void MainMenu_Controller::requestRankings(const Rankings& lists, Mode mode) {
    // Should the request fail, the last level's players must not stand under this level's name.
    clearRows(*lists.sessionContainer);
    clearRows(*lists.allContainer);
    awaitedRankings_ = lists;
    HallOfFame_Level_No = mode;
    service().GetHallOfFame(mode, {this, &MainMenu_Controller::HallOfFameSuccess},
                            {this, &MainMenu_Controller::HallOfFameFail});
    Loading_UI->setActive(true);
}

void MainMenu_Controller::HallOfFameSuccess(const std::string& reply) {
    Loading_UI->setActive(false);
    const Json lists = Json::parse(reply);
    if (lists[webFields::kStatus] != webFields::kSucceeded) return logWarning("HOF: Response error");
    fillRanking(*awaitedRankings_.sessionContainer, lists[webFields::hallOfFame::kSession],
                listedBy(HallOfFame_Level_No, true));
    fillRanking(*awaitedRankings_.allContainer, lists[webFields::hallOfFame::kAll],
                listedBy(HallOfFame_Level_No, false));
}

void MainMenu_Controller::HallOfFameFail(const std::string& reply) {
    Loading_UI->setActive(false);
    logWarning("Hall Of Fame Error: " + reply);
}

void MainMenu_Controller::fillRanking(Object& list, const Json& entries, Ranking listed) {
    int rank = 0;
    for (const Json& entry : entries) {
        const std::string average =
            ranksByPoints(HallOfFame_Level_No) ? entry[webFields::hallOfFame::kAverage].text() : "";
        addRow(hofItem, list,
               {{"rank", toText(++rank)},
                {"name", entry[webFields::hallOfFame::kName].text()},
                {"value", figureOf(entry, listed)},
                {"average", average}});
    }
    if (rank > 0) return;
    Text& placeholder = addRow(hofItem, list, {}).child("value").get<Text>();
    placeholder.text = "No Session Data available";
    placeholder.color = emptyRankingColor;
    placeholder.overflow = Text::Overflow::Visible;
}

}  // namespace vx
