/*
 * Fills, moves and hides the rows of the spectator's leaderboard. UpdatePlayerData writes a
 * racer's figures into a row and shows it, while UpdateUIPosition changes only the height at which
 * a row lies. The shutter switches the whole board, whatever its rows hold.
 */
#include "game/online/watching/l9_player_pos_ui.h"

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/app/comunication.h"
#include "game/menu/list_rows.h"

namespace vx {
namespace {

bool isRow(int number) { return number >= 1 && number <= L9_PlayerPos_UI::kRows; }

}  // namespace

void L9_PlayerPos_UI::onStart() {
    after(5, [this] {
        if (isShow) logInfo("Spectator Positioning Players UI");
    });
}

void L9_PlayerPos_UI::onUpdate() {
    if (!keyPressed(Key::Space)) return;
    UpdatePlayerData(UI_Pos, Assigned_Color, P_Position, "Sample team", "Sample driver", 1, 58, 180'000);
}

void L9_PlayerPos_UI::UpdatePlayerData(int UI_Position, Color Player_Color, int Currunt_Position,
                                       const std::string& Team_Name, const std::string& Driver_Name, int Currunt_Lap,
                                       float Fuel_Left, float Expected_Reward) {
    // The row number must be checked before it becomes an index: 1 to 6 map to 0 to 5, and 0 would
    // read before the array.
    if (!isRow(UI_Position)) return;
    const Object& row = PlayerPosition_R[UI_Position - 1]->setActive(true);
    row.findDescendant("color")->get<Image>().color = Player_Color;
    // The place is the racer's own word: one that no row has is none.
    fillCells(row, {{"place", isRow(Currunt_Position) ? toText(Currunt_Position) : "-"},
                    {"team", Team_Name},
                    {"driver", Driver_Name},
                    {"lap", toText(Currunt_Lap)},
                    {"fuel", toText(Fuel_Left)},
                    {"reward", Expected_Reward > 0 ? creditsText(Expected_Reward) : "-"}});
}

void L9_PlayerPos_UI::UpdateUIPosition(int playerNo, int position) {
    if (!isRow(playerNo) || !isRow(position)) return;
    // Position 1 lies at 200 and position 6 at -300. Other rows stay put, so two share a height
    // until both have been moved.
    PlayerPosition_R[playerNo - 1]->get<UiRect>().position.y = slotHeight(position);
}

void L9_PlayerPos_UI::ShutterBtn() {
    // Flipped first, because the board, the colour and the label all follow the new value.
    isShow = !isShow;
    board->setActive(isShow);
    Shutter_Button->get<Image>().color = isShow ? kRed : kGreen;
    Shutter_Button->child("Label").get<Text>().text = isShow ? "CLOSE" : "STATS";
}

}  // namespace vx
