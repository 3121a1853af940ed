// The spectator's three tables: the leaderboard, the time trial with its bets, and the results.
#include "content/screens/online/watcher_screens.h"
#include "contract/prices.h"
#include "engine/core/format.h"
#include "game/app/comunication.h"
#include "game/online/watching/l9_player_pos_ui.h"
#include "game/online/watching/l9_watcher_rpcs.h"
#include "game/online/watching/watcher_bets.h"

namespace vx {
namespace {

using namespace kit;
using namespace theme;

// Where the tables begin: under the row of badge and buttons, which starts at kEdgeMargin and is
// kControlHeight high.
constexpr float kBelowTopRow = kEdgeMargin + kControlHeight + kGap;
constexpr float kToggleWidth = 208;

// The leaderboard's slots are laid out large, and the whole is scaled down.
constexpr float kBoardWidth = 1640;
// On the screen the board is 1640 * 0.52 = 852.8 wide.
constexpr float kBoardScale = 0.52f;
// Colour bar, position, team, driver, lap, fuel and reward. They add up to 1436; with six gaps of
// 24 and a padding of 28 at either end that makes 1636, just inside kBoardWidth. Widening a column
// means taking the width from another or enlarging the board.
constexpr float kCellWidths[] = {16, 90, 380, 380, 120, 130, 320};

// Headings and rows both go through here, which keeps their columns in line. At most seven cells
// may be passed, since each takes its width from kCellWidths by index. A line is placed by its
// offset from the board's centre and not stacked by a layout, so `up` alone decides its slot.
Widget boardLine(Widgets cells, float height, float up) {
    Widget line = row().gap(24).padding(28, 0).size(kBoardWidth, height).at(Anchor::Center).offset(0, up);
    for (std::size_t i = 0; i < cells.size(); ++i) line.add(row({cells[i].flex()}).width(kCellWidths[i]));
    return line.background(kPanel.withAlpha(0.97f)).radius(20);
}

Widget boardHeadings() {
    const auto head = [](std::string text, Align align) { return caption(text).fontSize(34).textAlign(align); };
    // The headings take slot 0, above the first position. They are 60 high against a row's 92, so
    // centred in the slot their lower edge would lie 16 too high (46 - 30); lowering them by 16
    // gives the same gap as between rows.
    return boardLine({spacer(), head("Pos", Align::Center), head("Team", Align::Start), head("Driver", Align::Start),
                      head("Lap", Align::Center), head("Fuel", Align::Center), head("Reward", Align::End)},
                     60, L9_PlayerPos_UI::slotHeight(0) - 16)
        .background(kInk.withAlpha(0.97f));
}

// The cells' names are the handles by which a row can be filled. Rows start hidden, so that places
// without a racer show nothing.
Widget boardRow(int position) {
    const Widget text = label().fontSize(44).plain().oneLine();
    return boardLine(
               {box(kWhite).name("color").height(64).radius(6), figure("", 60).name("place").centered().shrinkToFit(),
                Widget(text).name("team").textColor(kMuted), Widget(text).name("driver").bold(),
                Widget(text).name("lap").centered(), Widget(text).name("fuel").centered(),
                Widget(text).name("reward").textColor(kGold).textAlign(Align::End)},
               92, L9_PlayerPos_UI::slotHeight(position))
        .name("PlayerPosition_R" + toText(position))
        .hidden();
}

/// In the right-hand corner, where it leaves the race in sight.
Widget sideDialog(std::string name, Widgets children, float width) {
    return panel(std::move(children))
        .name(std::move(name))
        .padding(24)
        .width(width)
        .at(Anchor::TopRight, kEdgeMargin, kBelowTopRow)
        .hidden();
}

Widget dialogTitle(std::string iconName, std::string text) {
    return row({icon(std::move(iconName), 44, kGold), heading(std::move(text)).flex()}).minSize(0, 64);
}

// The first four cells have fixed widths, 40 + 172 + 180 + 136 = 528, and the payout takes the
// rest. This keeps the columns of separate rows in line without a table around them.
Prefab trialRow() {
    return row({figure("", 38).name("place").centered().width(40),
                label().name("name").bold().plain().oneLine().width(172),
                label().name("time").fontSize(24).plain().shrinkToFit().textAlign(Align::End).width(180),
                button("Bet").minSize(0, 64).padding(kGapSmall, 0).width(136).edit<Image>([](Image& face) {
                    face.tint = {0.75f, 0.75f, 0.75f};
                }),
                label().name("payout").bold().fontSize(24).textColor(kGold).shrinkToFit().textAlign(Align::End).flex()})
        .name("Trial row")
        .padding(kGap, 4)
        .minSize(0, 72)
        .background(kRaised)
        .radius(12)
        .prefab();
}

// The first test that holds decides the text. A bet that is placed comes first, because whether
// betting is offered or open no longer matters to that player. Racer 0 counts as a valid choice; a
// negative id means no bet.
std::string bettingState(const SpectatorBets& bets) {
    const std::string stake = creditsText(prices::kBet);
    if (bets.betPlacedPlayerID >= 0) return "Your bet of " + stake + " is placed.";
    if (!SpectatorBets::isOffered()) {
        return SpectatorBets::isLocked() ? "The fastest starts first. Bets are taken on two racers or more."
                                         : "The fastest starts first. Bets are taken in the rooms with a password "
                                           "and in tournament rooms.";
    }
    // Closing is tested before refusal, so "not accepted" shows only while another try is
    // possible.
    if (!bets.isOpen()) return "Betting is closed.";
    if (bets.wasRefused()) return "The bet was not accepted. You keep your " + stake + ".";
    return "Bet " + stake + " on the winner. You have " + creditsText(app().VorlixCredits) + ".";
}

Widget bettingClock(SpectatorBets& bets) {
    // The disc is an image with a clockwise fill, which lets it run down like a clock, and the
    // label on it starts at the full kBettingSeconds. The one widget is bound to both of the bets'
    // countdown references.
    return box(kAccent)
        .name("Countdown")
        .size(64, 64)
        .radius(32)
        .at(Anchor::TopRight, 24)
        .edit<Image>([](Image& dial) { dial.fill.kind = Fill::Kind::Clockwise; })
        .add(label(toText(SpectatorBets::kBettingSeconds)).bold().fontSize(28).centered().fill())
        .bind(bets.countdownClock)
        .bind(bets.countdownSeconds);
}

}  // namespace

Widget leaderboard(L9_SpectatorRPCs& client) {
    Widget board = layer("Leaderboard", {boardHeadings()})
                       .at(Anchor::TopLeft, kEdgeMargin, kBelowTopRow - 16)
                       .size(kBoardWidth, 700)
                       .passThrough()
                       .hidden()
                       .with([](Object& object) { object.setLocalScale(kBoardScale); });
    // The headings are child 0 of the board, so adding the rows in order makes position 1 child 1,
    // position 2 child 2 and so on. The loop below relies on this when it takes child i + 1 for
    // entry i.
    for (int position = 1; position <= L9_PlayerPos_UI::kRows; ++position) board.add(boardRow(position));
    // pp_ui_scr is empty now and is set further down, so the lambda looks it up at the press. The
    // button stands beside the board and not in it, and so stays in reach while the board is
    // hidden.
    const Widget shutter = button("STATS", [&client] { client.pp_ui_scr->ShutterBtn(); })
                               .name("Shutter")
                               .padding(kGapSmall, 0)
                               .width(133)
                               .background(kGreen)
                               .edit<Image>([](Image& face) { face.tint = {0.75f, 0.55f, 0.55f}; })
                               .at(Anchor::TopLeft, 752, kEdgeMargin);
    return layer("Standings", {board, shutter}).with([&client](Object& holder) {
        auto& standings = holder.add<L9_PlayerPos_UI>();
        client.pp_ui_scr = standings;
        standings.board = holder.child(0);
        standings.Shutter_Button = holder.child(1);
        for (int i = 0; i < L9_PlayerPos_UI::kRows; ++i) standings.PlayerPosition_R[i] = holder.child(0).child(i + 1);
    });
}

Widget trialTable(L9_SpectatorRPCs& client) {
    // The client's object must already carry a SpectatorBets component. The table only fills in
    // that component's references and its row prefab; the rows' container starts empty.
    SpectatorBets& bets = client.object().get<SpectatorBets>();
    bets.ttRow = trialRow();
    const Widget dialog = sideDialog("Time trial table",
                                     {dialogTitle("timer", "Time trial"), column().gap(6).bind(bets.ttRowsContainer),
                                      note().liveText([&bets] { return bettingState(bets); }), bettingClock(bets)},
                                     820)
                              .bind(bets.timeTrialDialog);
    const Widget toggle = button("timer", "Times", call(client, &L9_SpectatorRPCs::BtnToggleTimeTrialPanel))
                              .width(kToggleWidth)
                              .at(Anchor::TopRight, kEdgeMargin);
    // Two switches are at work: timeTrialPanel shows or hides the button together with the dialog,
    // and within it timeTrialDialog is the dialog alone. Both start hidden. The results table is
    // built the same way.
    return layer("Time trial panel", {toggle, dialog}).hidden().bind(bets.timeTrialPanel);
}

Widget resultsTable(L9_SpectatorRPCs& client) {
    const Widget lines = label().bold().fontSize(30).plain().bind(client.raceResultText).edit<Text>([](Text& text) {
        text.lineSpacing = 1.5f;
    });
    const Widget dialog = sideDialog("Results table", {dialogTitle("sports_score", "Race results"), card({lines})}, 820)
                              .bind(client.raceResultDialog);
    // Shifted left by the width of the "Times" button and a small gap, so the two can be shown
    // side by side.
    const Widget toggle = button("sports_score", "Results", call(client, &L9_SpectatorRPCs::BtnToggleRacePanel))
                              .width(kToggleWidth)
                              .at(Anchor::TopRight, kEdgeMargin + kToggleWidth + kGapSmall, kEdgeMargin);
    return layer("Results panel", {toggle, dialog}).hidden().bind(client.raceResultPanel);
}

}  // namespace vx
