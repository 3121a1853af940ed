/*
 * Builds the grand prix screen: a card for each heat, a footer with the winnings and the buttons,
 * the replay dialog, a notice and a loading overlay. The cards and the footer keep no copy of the
 * progress: every frame they read it back from the texts and active flags of the objects bound to
 * the controller, and from app().DS_SUB_LVL. The state of a bound object therefore carries
 * meaning, and an inactive "Next heat" button stands for a driver who is out.
 */
#include "content/screens/heat_screen.h"

#include <algorithm>

#include "contract/prizes.h"
#include "engine/core/format.h"
#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "game/menu/l8_gp_controller.h"

namespace vx {
namespace {

using namespace kit;
using namespace theme;
using GrandPrix = L8_GPController;

std::string heatName(int heat) { return "Heat " + toText(heat); }

std::string passRule(int heat) {
    // This is the worst place that still passes: 1 reads "Win to pass", 3 reads "Top 3 to pass".
    const int worst = GrandPrix::PassingMinPos(heat);
    return worst == 1 ? "Win to pass" : "Top " + toText(worst) + " to pass";
}

// The colour also tells the state: kMuted marks a locked heat, and heatCard dims the card by it.
struct HeatLook {
    const char* icon;
    const char* status;
    Color color;
};

HeatLook lookOf(const GrandPrix& grandPrix, int heat) {
    // The place is read back from the text in the card's result row. The "-" that stands there at
    // first is no number and counts as 0, a heat without a result. Heats count from 1, gpRounds
    // from 0.
    const int position =
        parseInt(grandPrix.gpRounds[heat - 1]->findDescendant("position")->get<Text>().text).value_or(0);
    // Where third place is the worst that passes, a 4 fails and a 2 passes. Failure is tested
    // first, since the next test accepts any place above 0.
    if (position > GrandPrix::PassingMinPos(heat)) return {"close", "Failed", kAccent};
    if (position > 0) return {"check", "Passed", kGo};
    // Once the button is hidden, even the current heat falls through to "Locked".
    if (heat == app().DS_SUB_LVL && grandPrix.btnNextHeat->activeSelf()) return {"flag", "Up next", kSelection};
    return {"lock", "Locked", kMuted};
}

/// What the podium of that heat pays.
Widget purse(int heat) {
    Widget places = column().name("Purse").gap(kGapSmall);
    // Raised before each use, so the three names go with places 1, 2 and 3.
    int place = 0;
    for (const char* name : {"1st", "2nd", "3rd"}) {
        const float prize = prizes::GrandPrixPrizeForLevel(heat, ++place);
        places.add(row({note(name).flex(), label(creditsText(prize)).bold()}));
    }
    return places;
}

/// Stands in for the result while the heat's row is hidden.
Widget trophy(GrandPrix& grandPrix, int heat) {
    return icon("emoji_events", 140, kLine).at(Anchor::Center).everyFrame([&grandPrix, heat](Object& cup) {
        cup.get<UiRect>().opacity = grandPrix.gpRounds[heat - 1]->activeSelf() ? 0 : 1;
    });
}

Widget heatCard(GrandPrix& grandPrix, int heat) {
    // lookOf searches the object bound here for the name "position", so that name must stay as it
    // is.
    const Widget result = column({caption("Position").centered(), figure("-", 72).name("position").centered(),
                                  caption("Prize").centered(), heading("-").name("prize").centered()})
                              .name("Result")
                              .gap(0)
                              .justify(Align::Center)
                              .hidden()
                              .bind(grandPrix.gpRounds[heat - 1]);
    const Widget badge = hexagon(kMuted, 88, {icon("lock", 44, kInk).at(Anchor::Center)}).alignSelf(Align::Center);
    // The handler below reaches the badge as child 0 and the status label as child 1, so these two
    // must stay first.
    return panel({badge, label().bold().capitals().centered(), heading(heatName(heat)).centered(),
                  note(passRule(heat)).centered(), divider(), stack({trophy(grandPrix, heat), result}).flex(),
                  divider(), purse(heat)})
        .name(heatName(heat) + " card")
        .gap(12)
        .flex()
        .everyFrame([&grandPrix, heat](Object& card) {
            const HeatLook look = lookOf(grandPrix, heat);
            card.get<Image>().borderColor = look.color == kMuted ? kLine : look.color;
            card.child(0).get<Image>().color = card.child(1).get<Text>().color = look.color;
            card.get<UiRect>().opacity = look.color == kMuted ? 0.6f : 1;
            card.child(0).child(0).get<Text>().text = look.icon;
            card.child(1).get<Text>().text = look.status;
        });
}

std::string advice(const GrandPrix& grandPrix) {
    // A running load or a shown message silences the advice. The failed load is tested before the
    // button, so that it is not reported as being out of the grand prix.
    if (grandPrix.loadingScreen->activeSelf() || grandPrix.txtGPMessage->object().activeSelf()) return "";
    if (!grandPrix.isReady) return "Your heats could not be loaded. Restart to race the first.";
    if (!grandPrix.btnNextHeat->activeSelf()) return "You are out of this grand prix. Restart to try again.";
    return GrandPrix::buildsTrack(app().DS_SUB_LVL) ? "Build a track with five rivals. All heats are raced on it."
                                                    : "The next heat is raced on the track that you built.";
}

Widget footer(GrandPrix& grandPrix) {
    const Widget message = column({heading("").textColor(kGold).hidden().bind(grandPrix.txtGPMessage),
                                   label().textColor(kMuted).liveText([&grandPrix] { return advice(grandPrix); })});
    return row({statTile("Total winnings", "0", kGold).width(320).bind(grandPrix.txtTotalWinnings),
                Widget(message).gap(0).flex(),
                button("history", "Replays", call(grandPrix, &GrandPrix::Moves_History_Btn, true)),
                button("replay", "Restart", call(grandPrix, &GrandPrix::RestartHeat)).bind(grandPrix.btnRestartHeat),
                primaryButton("Next heat", call(grandPrix, &GrandPrix::StartNextHeat))
                    .size(320, 96)
                    .bind(grandPrix.btnNextHeat)
                    .everyFrame([&grandPrix](Object& next) {
                        // Until the heats are ready the button is disabled but not hidden, because
                        // lookOf and advice take a hidden button to mean that no heat is open. The
                        // caption below counts a heat number of 0 as 1, so it reads "Start heat
                        // 1".
                        next.get<Button>().interactable = grandPrix.isReady;
                        // Says which heat, so that the first one is no "next".
                        next.child(0).get<Text>().text = "Start heat " + toText(std::max(app().DS_SUB_LVL, 1));
                    })})
        .gap(24);
}

Widget replayPanel(GrandPrix& grandPrix) {
    Widget heats = row();
    for (int heat = 1; heat <= GrandPrix::kHeats; ++heat) {
        heats.add(button("play_arrow", heatName(heat), call(grandPrix, &GrandPrix::Heat_Btn_Call, heat))
                      .flex()
                      .bind(grandPrix.heatButtons[heat - 1]));
    }
    // The same method opens this dialog from the footer, with true, and closes it here, with
    // false.
    return dialog("Moves history",
                  {note("Watch a heat that you have raced."), heats,
                   label("There is no recording of that heat.").textColor(kGold).bind(grandPrix.HistoryMessage),
                   actions({closeButton(call(grandPrix, &GrandPrix::Moves_History_Btn, false))})},
                  1280)
        .hidden()
        .bind(grandPrix.MovesHistory);
}

}  // namespace

Widget heatScreen(GrandPrix& grandPrix, Ref<Object>& noTrackMessage) {
    Widget cards = row().align(Align::Stretch).gap(24).flex();
    for (int heat = 1; heat <= GrandPrix::kHeats; ++heat) cards.add(heatCard(grandPrix, heat));
    const Widget noTrack =
        dialog("No track stored",
               {label("The track of your first heat is not stored. Restart the grand prix to build a new one."),
                actions({closeButton(hide(noTrackMessage)),
                         primaryButton("Restart", call(grandPrix, &GrandPrix::RestartHeat))})});
    // Later entries lie above earlier ones, so the loading overlay covers the replay dialog and
    // the notice too. The bindings here also fill `noTrackMessage`, which the notice's Close
    // button was given before.
    return layer("Heat screen", {screen("Grand Prix", call(grandPrix, &GrandPrix::Load_Level, scenes::kMainMenu),
                                        {cards, footer(grandPrix)}, {creditsPlate().bind(grandPrix.txtMyBalance)}),
                                 replayPanel(grandPrix), Widget(noTrack).hidden().bind(noTrackMessage),
                                 loadingOverlay().hidden().bind(grandPrix.loadingScreen)});
}

}  // namespace vx
