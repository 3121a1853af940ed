/*
 * Lays the broadcast's controls and captions over a watched race. The badge, the driver's caption,
 * the waiting plate and the message icon read the session, the client and the cameras again as the
 * race goes on, while other parts are bound to references that those objects hold and can change
 * themselves. Presses go the other way, through `call`, to the set-up, the client or the cameras.
 * The three objects are held by reference, so they must outlive the widgets.
 */
#include "content/screens/online/watcher_screens.h"

#include "engine/core/format.h"
#include "game/app/comunication.h"
#include "game/app/team_sponsors.h"
#include "game/online/car_colors.h"
#include "game/online/race/race_keys.h"
#include "game/online/watching/l9_watcher_initializer.h"
#include "game/online/watching/l9_watcher_rpcs.h"
#include "game/online/watching/watcher_cameras.h"
#include "game/online/watching/watcher_cockpit.h"

namespace vx {
namespace {

using namespace kit;
using namespace theme;

// The order of the tests matters: a race that is over wins over the rest, and a time trial has no
// common lap to show.
std::string sessionName() {
    if (L9_SpectatorRPCs::self()->isOver()) return "Race over";
    if (onlineSession().isTimeTrial) return "Time trial";
    std::int64_t lapsDone = 0;
    for (const RoomPlayer& racer : racers()) {
        // The count of one who has finished has run past the last lap.
        if (racer.properties.getInt(playerKeys::kRacePlace, kNoPlace) != kNoPlace) return "Final lap";
        // Takes the highest count among the racers, so the badge follows the leader. The count is
        // of laps done: if the leader has finished 2, the badge reads "Lap 3", and with no racers
        // it reads "Lap 1".
        lapsDone = std::max<std::int64_t>(lapsDone, racer.properties.getInt(playerKeys::kLap));
    }
    return "Lap " + toText(lapsDone + 1);
}

Widget sessionBadge() {
    const Widget live = row({box(kText).size(14, 14).radius(7), heading("Live").fontSize(26)})
                            .gap(10)
                            .padding(kGap, 0)
                            .height(44)
                            .background(kAccent)
                            .radius(8);
    return plate({live, heading("").fontSize(32).oneLine().width(216).liveText(sessionName),
                  note().plain().oneLine().flex().textAlign(Align::End).liveText([] { return rooms().room().name; })})
        .name("Session")
        .padding(14, kGapSmall)
        .size(616, kControlHeight)
        .passThrough();
}

/// [0 plate [0 colour, 1 position, 2 [0 name, 1 team]]]
void showDriver(Object& holder, const SpectatorCameras& cameras) {
    const Ref<MultiplayerOpponent> car = cameras.selectedCar();
    // There may be no selected car, and a car may have no player behind it. Either way `racer` is
    // null.
    const RoomPlayer* racer = car ? car->RoomPlayerRef() : nullptr;
    // With three leaders in view there is no single driver to name, so the caption goes. A time
    // trial keeps it in that view too.
    const bool showsLeaders = cameras.view() == SpectatorView::ThreeLeaders && !onlineSession().isTimeTrial;
    // Switching the plate comes before the early return, so that a caption whose racer is gone is
    // hidden and does not keep the old name.
    const Object& caption = holder.child(0).setActive(racer && !showsLeaders);
    if (!racer) return;
    const Team* team = app().teamSponsors->GetSponsorWithID(racer->properties.getInt(playerKeys::kTeam));
    caption.child(0).get<Image>().color = ColorAt(colorNumberOf(*racer));
    // A position of 0 or less means that there is none yet. The figure is then hidden, though its
    // text is still written.
    caption.child(1).setActive(car->Pos_3 > 0).get<Text>().text = toText(car->Pos_3);
    caption.child(2).child(0).get<Text>().text = racer->nickName;
    caption.child(2).child(1).get<Text>().text = team ? team->t_name : "";
}

Widget driverCaption(SpectatorCameras& cameras) {
    const Widget driver = plate({box(kWhite).size(12, 68).radius(4), figure("", 68).centered().width(56).shrinkToFit(),
                                 column({heading("").plain().oneLine(), note().plain().oneLine()}).gap(0).flex()})
                              .name("Driver")
                              .padding(20, kGapSmall)
                              .size(400, 104)
                              .passThrough();
    // The handler sits on the holder, which stays active, and switches the plate inside it.
    // showDriver counts on the plate being the holder's child 0.
    return row({row({driver}).everyFrame([&cameras](Object& holder) { showDriver(holder, cameras); }),
                iconButton("chevron_left", "Previous", call(cameras, &SpectatorCameras::BtnPrev))
                    .bind(cameras.Previous_Btn),
                iconButton("chevron_right", "Next", call(cameras, &SpectatorCameras::BtnNext)).bind(cameras.Next_Btn)})
        .gap(kGapSmall)
        .align(Align::End);
}

// The label starts empty; `text` is bound to it so that the cameras can write the current choice
// there.
Widget viewButton(std::string name, Ref<Text>& text, Action action) {
    return button("", std::move(action))
        .name(std::move(name))
        .fontSize(kSmallSize)
        .padding(kGapSmall, 0)
        .width(120)
        .bind(text);
}

// The two buttons and the dropdown steer the same cameras. The dropdown's entries must stand in
// the order of SpectatorView's values, because the first choice, Follow, is set by casting the
// enum to an index.
Widget cameraChoice(SpectatorCameras& cameras) {
    return row({viewButton("Toggle camera", cameras.viewButtonText, call(cameras, &SpectatorCameras::BtnToggleCamera)),
                viewButton("Toggle cockpit", cameras.innerViewText,
                           call(cameras, &SpectatorCameras::BtnToggleInnerView)),
                dropdown("Camera", {"Full track", "Follow", "Three leaders", "Cockpit"})
                    .width(290)
                    .bind(cameras.Mode_Dropdown)
                    .edit<Dropdown>(
                        [](Dropdown& modes) { modes.setValueSilently(static_cast<int>(SpectatorView::Follow)); })
                    .onChange(call(cameras, &SpectatorCameras::Modes_Btn))})
        .gap(kGapSmall);
}

Widget waitingForTrack(L9_SpectatorRPCs& client) {
    // The layer itself stays active and only its plate is switched, which lets the check go on
    // running until the client has read the track.
    return layer("Waiting", {plate({spinner(40), label("Waiting for the track")}).height(96).at(Anchor::Center)})
        .everyFrame([&client](Object& holder) { holder.child(0).setActive(!client.isRead); });
}

Widget messagePanel(L9_SpectatorRPCs& client) {
    // One dialog serves plain notices and cheers. The icon is a text whose string names the
    // symbol, and it is set again from messageCheers each frame, so changing that flag is enough.
    return flatDialog("Message panel",
                      {icon("info", 88, kSelection).name("Message_Icon").centered().everyFrame([&client](Object& sign) {
                           Text& symbol = sign.get<Text>();
                           symbol.text = client.messageCheers ? "sports_score" : "info";
                           symbol.color = client.messageCheers ? kGold : kSelection;
                       }),
                       label().fontSize(32).centered().bind(client.msgTxt),
                       primaryButton("OK", hide(client.msgPanel)).bind(client.msgButton)},
                      800)
        .hidden()
        .bind(client.msgPanel);
}

}  // namespace

Widget spectatorScreens(L9_SpectatorInitializer& setUp, L9_SpectatorRPCs& client, SpectatorCameras& cameras) {
    // cameras.innerView is followed right here, so it must be set before the screens are built.
    // The plate shares the bottom left corner with the driver's caption, which is 104 high, and is
    // raised by 152 to stand above it.
    const Widget stratPart =
        plate({picture().size(112, 112).bind(cameras.innerView->innerStratpartIcon), caption("Strat part")})
            .name("Strat part")
            .hidden()
            .bind(cameras.innerView->innerStratpart);
    return layer("Broadcast",
                 {carTags(setUp).bind(client.infoLayer),
                  row({iconButton("arrow_back", "Main menu", call(setUp, &L9_SpectatorInitializer::BtnMainMenu)),
                       sessionBadge()})
                      .at(Anchor::TopLeft, kEdgeMargin),
                  leaderboard(client), driverCaption(cameras).at(Anchor::BottomLeft, kEdgeMargin),
                  cameraChoice(cameras).at(Anchor::BottomRight, kEdgeMargin),
                  Widget(stratPart).at(Anchor::BottomLeft, kEdgeMargin, 152), waitingForTrack(client),
                  trialTable(client), resultsTable(client), messagePanel(client)});
}

}  // namespace vx
