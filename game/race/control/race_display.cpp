/*
 * Brings the race's figures, panels and sounds to the screen, and passes the player's answers back
 * to the car. Balance and laps are read from the app object, so a change there shows only when the
 * matching method is called again. The modes join in through virtual hooks, which run at fixed
 * points within the shared steps, and through `rules_`. Texts that a mode lacks are skipped by
 * `write`.
 */
#include "game/race/control/race_display.h"

#include <algorithm>

#include "contract/prizes.h"
#include "engine/audio/audio_source.h"
#include "engine/core/format.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "game/app/comunication.h"
#include "game/race/car/race_car.h"

namespace vx {
namespace {

constexpr int kDamageLamps = 3;

void write(const Ref<Text>& target, std::string text) {
    if (target) target->text = std::move(text);
}

const char* placeSuffix(int place) { return place == 1 ? "st" : place == 2 ? "nd" : place == 3 ? "rd" : "th"; }

// No value means an unknown answer, which leaves the car alone. "f" gives 0 instead, so the car
// keeps its heading but is still put back in position.
std::optional<float> crashTurn(std::string_view answer) {
    if (answer == "l") return -kTurnAngle;
    if (answer == "r") return kTurnAngle;
    if (answer == "b") return -180.f;
    if (answer == "f") return 0.f;
    return std::nullopt;
}

}  // namespace

void DestroyTrack() { destroy(findObject("Track")); }

std::string shownPlayerName() { return app().UserName.empty() ? "You" : app().UserName; }

void RaceDisplay::onStart() {
    // The entries have to be found before they can be locked.
    if (rules_.findsPitEntries) findPitEntries();
    Lock_Pit(0, rules_.frontPitLocked);
    Lock_Pit(1, rules_.rearPitLocked);
    // Until a colour is chosen it is clear, which would hide the player's box.
    if (Garage_Color && app().HumanPlayerCarColor.a > 0) Garage_Color->material().color = app().HumanPlayerCarColor;

    Gear_txt(toText(CarCore::ins()->Gear_Multiplyer));
    GearBox_UI(0);
    showBalance();
    // The lap box stays hidden while the lap is 0.
    if (LapNo_Txt) LapNo_Txt->object().parent()->setActive(app().DS_Lap != 0);
    showLap(app().DS_Lap);
    WeatherUI();

    End_Panel->setActive(false);
    UpdateVorlixCredits_UI();
    topView.Check_TopViewBtn_Pos();
    onRaceStart();
    // Follows the mode's own steps, so the boards face the car where those steps leave it.
    LookatBilboards();
}

void RaceDisplay::GearBox_UI(int crashCount) {
    // A count outside 0 to 3 changes nothing; it is not cut to the nearest end. A count of 2
    // lights lamps 0 and 1 and puts out lamp 2.
    if (crashCount < 0 || crashCount > kDamageLamps) return;
    int lit = 0;
    for (const Ref<Object>& lamp : damageLamps) lamp->setActive(lit++ < crashCount);
}

void RaceDisplay::showBalance() { write(VorlixCredits_Txt, "Vorlix Credits : " + creditsFigure(app().VorlixCredits)); }

void RaceDisplay::showLap(int lap) { write(LapNo_Txt, toText(app().shownLap(lap)) + "/" + toText(app().maxLaps - 1)); }

void RaceDisplay::showPosition(int place) {
    if (!New_UI) return;
    placeText->text = toText(place);
    placeSuffixText->text = placeSuffix(place);
    leaderText->text = place == 1 ? shownPlayerName() : "Bot";
}

void RaceDisplay::Update_Test_UI() {
    const comunication& info = app();
    write(Test_Txt, "DS Level : " + toText(number(info.DS_LVL)) + ", DS Lap : " + toText(info.DS_Lap) +
                        ", DS Sub Lap : " + toText(info.DS_SUB_LVL) + ", Max Laps : " + toText(info.maxLaps) +
                        ", MyLap : " + toText(RaceCar::ins()->MyCurrentLap));
}

void RaceDisplay::showCrashMessage(std::string message) { write(Crash_Massage_Txt, std::move(message)); }

void RaceDisplay::Activate_Crash_Panel(bool Show) {
    if (Crash_Panel) Crash_Panel->setActive(Show);
    // The car is told even in a mode that has no crash panel.
    CarCore::ins()->IsCrashPanelActive = Show;
}

void RaceDisplay::Rotate_After_Crash(std::string_view s) {
    if (const std::optional<float> turn = crashTurn(s)) {
        CarCore& car = *CarCore::ins();
        // Both angles take the same turn, which keeps the difference between them. With "b", 90
        // becomes -90. The turn comes before the car is put back in position.
        car.RotationAngle_WP += *turn;
        car.Rotate_Angle += *turn;
        car.Reset_Position_AfterCrash();
    }
    Gear_txt("1");
    onCrashAnswered();
}

void RaceDisplay::onCrashAnswered() {
    Activate_Crash_Panel(false);
    setTimeScale(1);
}

void RaceDisplay::ChangeWeather(int gear, int newWeather) {
    // The weather changes first, because the hook, the recorded event and the indicator all come
    // after it. The event holds the weather that results, which need not be `newWeather`.
    weather.pushTowards(newWeather, gear);
    onWeatherChanged();
    app().gameSequence.addEvent("", "weather", WeatherNo());
    WeatherUI();
}

void RaceDisplay::Show_Tv(bool Show) {
    // Stops an opening still under way; otherwise a panel hidden within its 0.7 seconds would have
    // its controls or cockpit button shown again.
    topViewOpening_.stop();
    if (Show) {
        topViewOpening_ = start(openTopView());
    } else {
        topView.hide();
    }
}

Routine RaceDisplay::openTopView() {
    co_await seconds(0.2f);
    topView.showControls();
    co_await seconds(0.5f);
    topView.TV_Cockpit_Btn->setActive(true);
    onTopViewOpened();
}

void RaceDisplay::TopView_Control_Btn(const std::string& Button_Name) {
    if (Button_Name == "show") return topView.ShowHide();
    CarCore::ins()->Steering_Btn_Call(Button_Name);
}

void RaceDisplay::LookatBilboards() {
    const Vec3 HumanPlayer_Pos = CarCore::ins()->object().position();
    // They turn about the upright only, or those beside the car would tip over it.
    const auto face = [&](Object& board) { board.lookAt({HumanPlayer_Pos.x, board.position().y, HumanPlayer_Pos.z}); };
    for (const Ref<Object>& board : BillBoards) face(*board);
    for (const Ref<Object>& board : Sector_BillBoards) face(board->child("board"));
}

void RaceDisplay::PlaySound(ClipRef SFX, bool IsLooped) {
    // Where sounds do not replace each other, a looped one keeps out the rest until `StopSound`.
    if (aud->isPlaying() && !rules_.soundReplaces) return;
    aud->loop = IsLooped;
    aud->play(std::move(SFX));
}

void RaceDisplay::holdForQuestion(bool held) const {
    // In a room's race both the hold and the release do nothing.
    if (rules_.holdsForQuestions) holdPlay(held);
}

void RaceDisplay::StopSound() {
    aud->stop();
    aud->clip = nullptr;
    aud->loop = false;
}

void RaceDisplay::EndGame_UI(const std::string& EndMassage) {
    // Answering a crash would set time going again behind the panel.
    Activate_Crash_Panel(false);
    StopSound();
    endMessage->text = EndMassage;
    End_Panel->setActive(true);
}

void RaceDisplay::showEndReason(const std::string& reason) {
    if (!endReason) return;
    endReason->text = reason;
    endReason->object().setActive(!reason.empty());
}

void RaceDisplay::ShowWinner(bool IsWinner) {
    // Time almost stops for a winner. A call with false hides the pop-up but does not set time
    // going again.
    if (IsWinner) setTimeScale(0.0001f);
    Winner_Popup->setActive(IsWinner);
    showBalance();
    UpdateVorlixCredits_UI();
}

void RaceDisplay::UpdateVorlixCredits_UI() {
    // Written before the check below, so the balance is shown even without a bonus line.
    write(PAB_Txt, "Player Account Balance: " + creditsText(app().VorlixCredits));
    if (!bonusText) return;
    // So that a balance above the level's prize is explained.
    bonusText->object().setActive(cleanMoveBonuses > 0);
    bonusText->text = "Including " + creditsText(cleanMoveBonuses * prizes::kSuccessMoveCredit) + " from " +
                      toText(cleanMoveBonuses) + (cleanMoveBonuses == 1 ? " clean-move bonus" : " clean-move bonuses");
}

void RaceDisplay::Check_Winner(Mode levelno) {
    // A mode that is no school level gives 0, so no lock is touched.
    if (const int level = schoolLevel(levelno)) app().levelLock(level) = 1;
    if (rules_.savesOnUnlock) app().Save();
}

}  // namespace vx
