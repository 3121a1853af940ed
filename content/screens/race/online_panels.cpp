/*
 * Builds the waiting screen, time trial table, results, podium and statistics of an online race.
 * The functions here put in no race data: they bind texts, rows and panels to fields of RaceRoom,
 * OnlineDisplay and OnlineSetup, through which those components reach them later. The trial,
 * results, podium and statistics panels start hidden, with their table rows made in advance. The
 * room and the displays must outlive the widgets, since some callbacks hold references to their
 * fields.
 */
#include "content/screens/race/online_panels.h"

#include <algorithm>

#include "content/screens/race/results.h"
#include "game/race/control/online_display.h"
#include "game/race/control/online_setup.h"
#include "game/race/online/race_room.h"

namespace vx {
namespace {

using namespace kit;
using namespace theme;

/// The time trial, and more laps than a room offers.
constexpr int kMostLapRows = 21;

Widget leaveButton(RaceRoom& room) {
    return button("Leave race", call(room, &RaceRoom::LeaveMultiplayer)).byPointerOnly();
}

// Shares its handler with the close button in roomStatistics: true opens the panel and false
// closes it.
Widget statisticsButton(RaceRoom& room) {
    return button("Statistics", call(room, &RaceRoom::PlayerStatsPanel_Btn, true));
}

Widget waitingLine(std::string text) { return row({spinner(32), note(std::move(text))}).name("Waiting"); }

// Laid out with the same columns as the rows beneath, so that headings and figures line up. The
// cells must stay in the order of `columns`.
Widget headings(const TableColumns& columns) {
    Widgets cells;
    for (const TableColumn& each : columns) cells.push_back(caption(each.heading).textAlign(each.align));
    return tableRowOf(columns, std::move(cells));
}

// One row is described once and copied `count` times, so a binding into `handles` has to be set
// before the copying. The rows start hidden, and a shorter list simply leaves the rest that way.
Widget hiddenRows(const TableColumns& columns, int count, std::vector<Ref<Object>>* handles = nullptr) {
    Widget row = tableRow(columns).hidden();
    if (handles) row.bindInto(*handles);
    return column(Widgets(count, row)).gap(4);
}

/// Says what the table is waiting for. The master's button takes its place.
void showTrialState(Object& holder) {
    // Run on the outer row and not on the line itself: the row stays active while its child is
    // switched off, and so can bring the line back. Child 0 is the waiting line, and in it child 0
    // is the spinner and child 1 the text, so the order in waitingLine matters.
    const bool complete = RaceRoom::self()->hasAllTrialTimes();
    Object& line = holder.child(0).setActive(!OnlineDisplay::ins()->btnRace->activeSelf());
    line.child(1).get<Text>().text = complete ? "Waiting for the host to start" : "Waiting for the other drivers";
}

Widget playersPage(RaceRoom& room) {
    const TableColumns columns{{"Driver", 3, Align::Start, "name"},
                               {"Place", 1, Align::End, "place"},
                               {"Time", 1.5f, Align::End, "time"},
                               {"Moves", 1, Align::End, "moves"}};
    // The rows are handed over once the list is built. The copy writes over existing elements, so
    // PlayersInfo must already have space for kMostRacersInRoom of them.
    const Widget rows = hiddenRows(columns, kMostRacersInRoom).with([&room](Object& list) {
        std::ranges::copy(list.children(), room.PlayersInfo.begin());
    });
    const Widget own = card({caption("Your place").centered(), figure("-", 96).centered().bind(room.PlayerPositionText),
                             divider(), label().bold().centered().bind(room.RewardText)})
                           .justify(Align::Center)
                           .width(320);
    return row({column({headings(columns), rows}).gap(4).flex(), own})
        .name("Player_BG_Panel")
        .align(Align::Stretch)
        .gap(kGapLarge)
        .bind(room.Player_BG_Panel);
}

Widget ownPage(RaceRoom& room) {
    const TableColumns columns{
        {"Lap", 1, Align::Start, "lap"}, {"Time", 1, Align::End, "time"}, {"Moves", 1, Align::End, "moves"}};
    // The room gets both the list and its single rows. With 21 rows the table can outgrow the
    // page, which is why it is put in a scroll area below.
    const Widget laps =
        column({headings(columns), hiddenRows(columns, kMostLapRows, &room.myStateLapRows).bind(room.myStateLapInfo)})
            .gap(4);
    const Widget figures =
        column({statTile("Place", "-", kGold).bind(room.My_State_Position_Text),
                row({statTile("Crashes").flex().bind(room.myStateNumCrashes),
                     statTile("Strat parts").flex().bind(room.myStateNumStratparts)}),
                card({label().bold().bind(room.myStateRaceIncome), label().bind(room.myStateTotalBalance)})})
            .width(420);
    // Hidden at first, so the statistics open on the page with all drivers, which shares the same
    // place.
    return row({scroll(laps).flex(), figures})
        .name("Stats_BG_Panel")
        .align(Align::Stretch)
        .gap(kGapLarge)
        .hidden()
        .bind(room.Stats_BG_Panel);
}

/// A tab that is marked while its page shows.
Widget pageTab(std::string text, const Ref<Object>& page, Action open) {
    // `page` is held by reference because roomStatistics makes the tabs before the pages. The
    // field is bound only when its page is built, and a copy taken here would miss that.
    return tab(std::move(text), std::move(open)).everyFrame([&page](Object& button) {
        button.get<Image>().color = page->activeSelf() ? kLine : kClear;
    });
}

}  // namespace

Widget waitingOverlay(OnlineSetup& setup, RaceRoom& room) {
    return loadingOverlay("Waiting for the other drivers")
        .name("waitingUI")
        .add(leaveButton(room))
        .bind(setup.waitingUI);
}

Widget timeTrialPanel(OnlineDisplay& display, RaceRoom& room, Action leave) {
    const TableColumns columns{
        {"Grid", 0.6f, Align::Start, "place"}, {"Driver", 3, Align::Start, "name"}, {"Time", 2, Align::End, "time"}};
    // Two bindings on different levels: trialRows collects the rows, and result is the column that
    // holds them.
    const Widget rows = hiddenRows(columns, kMostRacersInRoom, &display.trialRows).name("result").bind(display.result);
    const Widget start = primaryButton("Start race", call(room, &RaceRoom::SendStartRaceSignal))
                             .name("btnRace")
                             .minSize(280, kControlHeight)
                             .hidden()
                             .bind(display.btnRace);
    // The last row holds both the waiting line and the start button. Which one shows depends on
    // whether btnRace is active: showTrialState reads that in every frame and hides the line when
    // the button appears.
    return flatDialog("TimetrailPanel",
                      {row({icon("timer", 60, kGold), title("Time trial")}),
                       column({headings(columns), rows}).gap(4).minSize(0, 260),
                       row({button("Leave race", std::move(leave)).byPointerOnly(), spacer(),
                            row({waitingLine("")}).everyFrame(showTrialState), start})},
                      960)
        .hidden()
        .bind(display.TimetrailPanel);
}

Widget resultsPanel(OnlineDisplay& display, RaceRoom& room) {
    // The two columns are two texts, whose lines must stay level.
    const auto lines = [](Ref<Text>& text) {
        // Both columns get the same size, spacing and top alignment from here. Wrapping is off
        // because a long name on two lines would push the names after it one line below their
        // positions.
        return label().fontSize(32).plain().oneLine().bind(text).edit<Text>([](Text& column) {
            column.lineSpacing = 1.4f;
            column.verticalAlign = Align::Start;
        });
    };
    const Widget table = row({lines(display.txtResultPositions).textColor(kGold).centered().width(64),
                              lines(display.txtResultNames).flex()})
                             .align(Align::Start);
    return flatDialog(
               "resultsPanel",
               {row({icon("sports_score", 64, kGold), title("Finished").bind(display.resultsTitle)}),
                card({table}).minSize(0, 220),
                row({leaveButton(room), statisticsButton(room), spacer(), waitingLine("Waiting for the others")}),
                button("Main menu", call(display, &OnlineDisplay::Main_Menu_Btn)).name("MainMenu_Btn").hidden()},
               960)
        .hidden()
        .bind(display.resultsPanel);
}

// The index is the place less one: racer(0) is the winner, whose name and reward go to
// txtPosName[0] and txtPosReward[0]. podiumSteps takes the three in order of place and arranges
// them itself.
Widget roomPodium(OnlineDisplay& display, RaceRoom& room, Widgets note, Widgets dialogs) {
    const auto racer = [&display](int index) {
        return column({label("-").bold().fontSize(32).plain().oneLine().centered().bind(display.txtPosName[index]),
                       label().bold().textColor(kGold).centered().height(36).bind(display.txtPosReward[index])})
            .gap(0);
    };
    const Widget buttons = row({statisticsButton(room).flex(),
                                primaryButton("Main menu", call(display, &OnlineDisplay::Main_Menu_Btn)).flex()})
                               .align(Align::Stretch);
    const Widget podium =
        flatDialog("Podium", {title("Race result").centered(), podiumSteps(racer(0), racer(1), racer(2))}, 1040)
            .add(std::move(note))
            .add(buttons);
    // `dialogs` are added after the podium, as later children of the same layer, so that they lie
    // over it.
    return layer("VictoryPodio_Popup", {podium})
        .add(std::move(dialogs))
        .hidden()
        .with(heardAs(Sound::Win))
        .bind(display.VictoryPodio_Popup);
}

Widget eventPodium(Ryn_GameController& display, RaceRoom& room) {
    // Starts hidden like the note under the steps. Its own button hides it again, and the podium
    // beneath stays open.
    const Widget coupon = dialog("Your coupon", {label().fontSize(30).bind(display.messageText),
                                                 actions({okButton(hide(display.messagePanel))})})
                              .hidden()
                              .bind(display.messagePanel);
    return roomPodium(display, room, {label().plain().centered().hidden().bind(display.raceCompleteText)}, {coupon});
}

Widget roomStatistics(RaceRoom& room) {
    // The tabs do not switch the pages themselves. They call the room, which is bound to both
    // pages, and each tab then takes its mark from whether its page is active.
    const Widget pages =
        tabs({pageTab("All drivers", room.Player_BG_Panel, call(room, &RaceRoom::PlayerStatsPanel_Btn, true)),
              pageTab("My race", room.Stats_BG_Panel, call(room, &RaceRoom::MyStats_Btn, true))});
    return dialog("Race statistics",
                  {pages, stack({playersPage(room), ownPage(room)}).height(500),
                   actions({closeButton(call(room, &RaceRoom::PlayerStatsPanel_Btn, false))})},
                  1240)
        .name("EndStatsPanel")
        .hidden()
        .bind(room.EndStatsPanel);
}

}  // namespace vx
