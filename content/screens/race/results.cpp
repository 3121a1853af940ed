/*
 * Builds the panels that end a race: the end panel, the winner popups and the podium of a heat.
 * The bound fields of RaceDisplay, HeatPodium and AccountForm give those components their hold on
 * the texts and panels, which start hidden. Small helpers supply the shared pieces, such as the
 * trophy, the button row, the steps and the sound. podiumSteps and heardAs also serve the online
 * podium. Some code finds parts by child index or by name, so the order of parts and the column
 * keys must be kept.
 */
#include "content/screens/race/results.h"

#include <algorithm>

#include "content/models/liveries.h"
#include "content/screens/account_screens.h"
#include "content/screens/lessons.h"
#include "engine/audio/audio_source.h"
#include "game/menu/account_form.h"
#include "game/race/control/heat_podium.h"
#include "game/race/control/race_display.h"

namespace vx {
namespace {

using namespace kit;
using namespace theme;

constexpr int kMostRacers = 6;
/// Five laps and the time trial.
constexpr int kMostLaps = 6;

/// A bot is named after the colour of its car, and its name is written in that colour wherever the heat's result
/// names it.
Color racerColor(const std::string& name) {
    // The name is looked up first, so liveryColor is asked only for names that are liveries. Any
    // other racer gets the normal text colour.
    const std::vector<std::string_view> liveries = liveryNames();
    return std::ranges::find(liveries, name) == liveries.end() ? kText : liveryColor(name);
}

// Takes the colour from the text as it stands now. Names are filled in after the widgets are
// built, so the callers repeat this in every frame.
void colourByRacer(Text& name) { name.color = racerColor(name.text); }

Widget hiddenRows(const TableColumns& columns, int count, std::vector<Ref<Object>>& rows) {
    // A tighter row than the kit's own: the minimum size is cleared first so that the height of 48
    // can take effect. The binding is set before the row is copied, so each copy carries it.
    const Widget row = tableRow(columns).minSize(0, 0).height(48).padding(24, 0).radius(0).hidden().bindInto(rows);
    return column(Widgets(count, row)).gap(0);
}

Widget resultsTable(HeatPodium& podium) {
    const Widget rows = hiddenRows({{"Driver", 3, Align::Start, "name"}, {"Place", 1, Align::End, "place"}},
                                   kMostRacers, podium.resultRows);
    return card({caption("Results"), divider(), rows, figure("", 56).centered().bind(podium.resultPlace), divider(),
                 label().bold().centered().bind(podium.resultPrize)})
        .everyFrame([&podium](Object&) {
            // Rows still hidden have no racer to colour. "name" is the key given to the Driver
            // column above, and changing it there breaks this lookup.
            for (const Ref<Object>& row : podium.resultRows) {
                if (row->activeSelf()) colourByRacer(row->findDescendant("name")->get<Text>());
            }
        })
        .name("AllStats")
        .gap(kGapSmall)
        .width(440)
        .bind(podium.AllStats);
}

Widget statsPanel(HeatPodium& podium) {
    const TableColumns columns{
        {"Lap", 1, Align::Start, "lap"}, {"Time", 1, Align::End, "time"}, {"Moves", 1, Align::End, "moves"}};
    return dialog("Your heat",
                  {row({statTile("Place", "-", kGold).flex().bind(podium.statsPos),
                        statTile("Crashes").flex().bind(podium.statsCrashes),
                        statTile("Strat parts").flex().bind(podium.statsStratparts)}),
                   row({label().bind(podium.statsVCEarned), spacer(), label().bind(podium.statsVCBalance)}),
                   column({tableRowOf(columns, {caption("Lap"), caption("Time").textAlign(Align::End),
                                                caption("Moves").textAlign(Align::End)}),
                           hiddenRows(columns, kMostLaps, podium.statsLapRows).bind(podium.statsLaps)})
                       .gap(4),
                   actions({closeButton(hide(podium.StatsPanel))})})
        .name("StatsPanel")
        .hidden()
        .bind(podium.StatsPanel);
}

// Shared by both winner popups. The line for bonuses starts hidden and takes its text through
// bonusText.
Widgets trophyAndBalance(RaceDisplay& display) {
    return {hexagon(kGold, 184, {icon("emoji_events", 104, kInk).at(Anchor::Center)}).alignSelf(Align::Center),
            title("You win!").fontSize(88).centered(),
            card({label().bold().fontSize(30).textColor(kGold).centered().bind(display.PAB_Txt),
                  note("").name("Bonuses").centered().hidden().bind(display.bonusText)})};
}

Widget winnerButtons(Widget nextButton, Action mainMenu) {
    return row({button("Main menu", std::move(mainMenu)).flex(), nextButton.flex()}).align(Align::Stretch);
}

}  // namespace

std::function<void(Object&)> heardAs(Sound sound) {
    // The source is added to the popup itself, so whoever shows the popup need not play anything.
    // `sound` is captured by value because the function runs after this call has returned.
    return [sound](Object& object) { object.add<AudioSource>(soundClip(sound)).playOnStart = true; };
}

Widget endPanel(RaceDisplay& display, Widget mainButton, Action mainMenu, Sound sound, Widgets extras) {
    // The flag is anchored to the top of the panel and not to the words. The tall box with its
    // text at the bottom keeps the message clear of it.
    const Widget message = title("")
                               .name("Message")
                               .fontSize(50)
                               .centered()
                               .minSize(0, 276)
                               .edit<Text>([](Text& text) { text.verticalAlign = Align::End; })
                               .bind(display.endMessage);
    // The chequered flag is for a finish; an attempt that was lost gets a warning.
    const bool lost = sound == Sound::Lose;
    const Widget flag = hexagon(kRaised, 152, {icon(lost ? "warning" : "sports_score", 88, lost ? kAccent : kText)})
                            .at(Anchor::Top, 0, 48);
    // Has to happen before the button is moved into `parts` below.
    mainButton.bind(display.endMainButton);
    const Widget reason = note("").name("Reason").centered().hidden().bind(display.endReason);
    // The order is fixed: the words, any extras, the main button, the "Main menu" button and the
    // flag. finalEndPanel relies on it.
    Widgets parts{column({message, reason}).name("Words").gap(kGapSmall)};
    parts.insert(parts.end(), std::make_move_iterator(extras.begin()), std::make_move_iterator(extras.end()));
    parts.insert(parts.end(), {std::move(mainButton), button("Main menu", std::move(mainMenu)), flag});
    return flatDialog("End_Panel", std::move(parts), 760).hidden().with(heardAs(sound)).bind(display.End_Panel);
}

Widget finalEndPanel(RaceDisplay& display, Action mainMenu) {
    // The main button is itself the way to the menu, so the second "Main menu" button gets an
    // empty action and is hidden. Without extras the words are child 0, the main button 1 and that
    // second button 2. Extras would shift the index.
    return endPanel(display, primaryButton("Main menu", std::move(mainMenu)), {}).with([](Object& panel) {
        panel.child(2).setActive(false);
    });
}

Widgets nextLevelNote(Mode won) {
    const int next = nextSchoolLevel(won);
    // 0 means that no level follows, and the empty list adds nothing to the popup.
    if (next == 0) return {};
    // Levels count from 1 and the array from 0, so level 3 is kLessons[2].
    const Lesson& coming = kLessons[next - 1];
    return {note(std::string("Next: ") + coming.title + ". " + coming.summary + ".").centered()};
}

// `extras` go between the balance and the buttons.
Widget winnerPopup(RaceDisplay& display, Widget nextButton, Action mainMenu, Widgets extras) {
    return flatDialog("Winner_Popup", trophyAndBalance(display))
        .add(std::move(extras))
        .add(winnerButtons(std::move(nextButton), std::move(mainMenu)))
        .hidden()
        .with(heardAs(Sound::Win))
        .bind(display.Winner_Popup);
}

// The winner popup with an account form beside it. Here `extras` go under the form, and `results`
// take the place under the balance that winnerPopup gives to its extras. The next button is also
// bound to the form, so that the form can reach it.
Widget signUpWinnerPopup(RaceDisplay& display, AccountForm& form, Widget nextButton, Action mainMenu, Widgets extras,
                         Widgets results) {
    const Widget result = panel(trophyAndBalance(display))
                              .add(std::move(results))
                              .add(winnerButtons(nextButton.bind(form.NextLevel_Btn), std::move(mainMenu)))
                              .justify(Align::Center)
                              .gap(24)
                              .padding(48)
                              .width(760);
    const Widget account =
        panel({heading("Keep what you have won"),
               note("Sign in or sign up to keep your credits and levels after this run. Level 2 is open either way, "
                    "in the menu's Driving School."),
               accountCard(form)})
            .add(std::move(extras))
            .padding(48)
            .width(920)
            .bind(form.Form_Panel);
    // Stretched so that both panels are equally tall, whichever holds more.
    return overlay("Winner_Popup", {row({result, account}).gap(24).align(Align::Stretch)})
        .hidden()
        .with(heardAs(Sound::Win))
        .bind(display.Winner_Popup);
}

// Takes the racers in order of place but sets them out as second, first, third. All steps stand on
// a common base through the alignment at the end, so the heights 210, 300 and 140 show as steps at
// the top. Each racer's widget sits on its block and rises with it.
Widget podiumSteps(Widget first, Widget second, Widget third) {
    const auto step = [](Widget racer, const char* place, float height, Color color) {
        const Widget block = box(color).height(height).radius(kGapSmall).add(
            figure(place, 80).textColor(kInk).at(Anchor::Top, 0, kGapSmall));
        return column({std::move(racer), block}).flex();
    };
    return row({step(std::move(second), "2", 210, Color::hex(0xC5CFDE)), step(std::move(first), "1", 300, kGold),
                step(std::move(third), "3", 140, Color::hex(0xD98C4A))})
        .align(Align::End)
        .gap(kGapSmall);
}

Widget heatPodium(HeatPodium& podium, Action nextHeat, Action mainMenu) {
    const auto racer = [&podium](int index) {
        // The colour is set again in every frame, because the tag is built before the heat has a
        // result.
        const Widget name = label()
                                .name("Racer")
                                .bold()
                                .plain()
                                .oneLine()
                                .centered()
                                .bind(podium.placeNames[index])
                                .everyFrame([](Object& tag) { colourByRacer(tag.get<Text>()); });
        return column({name, label().bold().plain().centered().bind(podium.L8_Player_Txt[index])}).gap(2);
    };
    const Widget steps = podiumSteps(racer(0), racer(1), racer(2));
    const Widget standings = row({column({title("Heat result"), spacer(), steps}).flex(), resultsTable(podium)});
    const Widget popup =
        flatDialog(
            "VictoryPodio_Popup",
            {Widget(standings).align(Align::Stretch).gap(kGapLarge),
             primaryButton("Next heat", std::move(nextHeat)).bind(podium.nextHeatButton),
             row({button("Main menu", std::move(mainMenu)).flex(),
                  button("Statistics", [&podium] { podium.BtnShowStats(); }).flex()}),
             row({spinner(32), note("Saving the race")}).justify(Align::Center).height(48).bind(podium.uploadProgress)},
            1320)
            .hidden()
            .with(heardAs(Sound::Win))
            .bind(podium.VictoryPodio_Popup);
    // The statistics come second in the layer, so that they open over the podium.
    return layer("Heat result", {popup, statsPanel(podium)});
}

}  // namespace vx
