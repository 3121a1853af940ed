// The screen side of a race, and the base of every mode's game controller. The car runs the race and calls this at its
// events; the on-screen buttons call it too, and it passes their presses on to the car. The scene fills the fields.
// Whatever a mode lacks it leaves empty, and its operations then skip that part.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/scene/scene.h"
#include "game/app/modes.h"
#include "game/race/control/readout.h"
#include "game/race/control/top_view_panel.h"
#include "game/race/control/weather_indicator.h"

namespace vx {

class AIController;
class AudioSource;
class Button;
class MeshRenderer;

/// How the modes' displays differ. The defaults are those of levels 6 to 8.
struct DisplayRules {
    bool frontPitLocked = false;
    bool rearPitLocked = true;
    /// The pit entries are found by tag and name at the start, and not listed by the scene.
    bool findsPitEntries = true;
    bool countsPitActions = true;
    /// Otherwise `PlaySound` does nothing while a sound plays.
    bool soundReplaces = true;
    bool savesOnUnlock = true;
    /// A race of the player's own stands still while the player is asked whether to leave it. A room's race runs on.
    bool holdsForQuestions = true;
};

/// One way into the pit lane: the objects that bar it, and the cells that open it.
struct PitEntry {
    std::vector<Ref<Object>> barriers;
    std::vector<Ref<Object>> cells;
};

class RaceDisplay : public Component {
public:
    static Ref<RaceDisplay> ins() { return instanceOf<RaceDisplay>(); }

    Ref<AIController> AI;

    // Figures

    Readout HUD_Gear_Txt, HUD_Speedometer_text, Fuel_Indicator_Text;
    /// Holds the damage lamps, its children 0 to 2, which `damageLamps` names in that order.
    Ref<Object> Gear_Box;
    std::vector<Ref<Object>> damageLamps;
    Ref<Text> VorlixCredits_Txt;
    /// Its parent is the lap box.
    Ref<Text> LapNo_Txt;
    Ref<Text> Test_Txt;
    /// The race position.
    Ref<Object> New_UI;
    /// On it: the place, its suffix and who leads.
    Ref<Text> placeText, placeSuffixText, leaderText;

    void Gear_txt(std::string g_no) { HUD_Gear_Txt.show(std::move(g_no)); }
    void GearBox_UI(int crashCount);
    /// Brings `VorlixCredits_Txt` in line with the balance.
    void showBalance();
    /// The car's lap count has changed, up or down.
    virtual void showLap(int lap);
    void showPosition(int place);
    void Update_Test_UI();

    // Crashes

    Ref<Object> Crash_Panel;
    Ref<Text> Crash_Massage_Txt;

    void showCrashMessage(std::string message);
    void Activate_Crash_Panel(bool Show);
    /// The player's answer: "l", "r" and "b" turn the car, "f" keeps its heading.
    void Rotate_After_Crash(std::string_view s);

    // Weather

    Weather weather;
    WeatherIndicator weatherIndicator;

    int WeatherNo() const { return weather.number(); }
    void WeatherUI() { weatherIndicator.show(weather); }
    void ChangeWeather(int gear, int newWeather);

    // The pit

    PitEntry pit_front, pit_Rear;
    /// The pit buttons, and the tyres that stand by.
    Ref<Object> PitStopUI, GarageTyer;
    /// The mark of the player's box, tinted with the car's colour.
    Ref<MeshRenderer> Garage_Color;
    ClipRef ChangeTyer_SFX, Fuel_SFX, Engine_SFX, Drive_SFX;

    /// 0 is the front entry and 1 the rear one.
    void Lock_Pit(int no, bool IsLocked);
    /// Shows or hides `PitStopUI` and `GarageTyer`.
    void showPitStop(bool shown);
    /// "rain", "cloud", "sun", "fuel", "engine" or "drive".
    void PitStop_Btn(std::string_view BtnName);
    /// Mends the motor and clears the lamps.
    void repairMotor();

    // The top view

    TopViewPanel topView;

    virtual void Show_Tv(bool Show);
    /// "show" switches the panel; any other name goes to the car.
    void TopView_Control_Btn(const std::string& Button_Name);

    // Billboards and sound

    std::vector<Ref<Object>> BillBoards;
    /// The "board" of each is turned.
    std::vector<Ref<Object>> Sector_BillBoards;
    Ref<AudioSource> aud;

    /// Holds the race, if it may be held, while the player is asked a question; false lets it go on exactly where it
    /// stood.
    void holdForQuestion(bool held) const;
    bool holdsForQuestions() const { return rules_.holdsForQuestions; }

    void LookatBilboards();
    void PlaySound(ClipRef SFX, bool IsLooped);
    void StopSound();

    // The end of the race

    Ref<Object> End_Panel;
    /// On it: the message, and the main button.
    Ref<Text> endMessage;
    /// Under the message, why the attempt ended, in plain words; hidden while empty, and missing where no mode says.
    Ref<Text> endReason;
    Ref<Button> endMainButton;
    Ref<Object> Winner_Popup;
    /// The balance line of the pop-up.
    Ref<Text> PAB_Txt;
    /// Under it, what of the race's winnings came from clean-move bonuses; hidden when none did.
    Ref<Text> bonusText;
    /// The clean-move bonuses paid in this race.
    int cleanMoveBonuses = 0;

    virtual void EndGame_UI(const std::string& EndMassage);
    /// Shows the reason on the end panel, or hides it while `reason` is empty.
    void showEndReason(const std::string& reason);
    virtual void ShowWinner(bool IsWinner);
    void UpdateVorlixCredits_UI();
    /// Opens the driving-school level that runs in mode `levelno`; past the last level it only saves.
    void Check_Winner(Mode levelno);

protected:
    explicit RaceDisplay(DisplayRules rules) : rules_(rules) {}

    /// The mode's own start steps, after the shared ones.
    virtual void onRaceStart() {}
    /// Follows the turn and the gear text of `Rotate_After_Crash`. By default it closes the panel and resumes time.
    virtual void onCrashAnswered();
    virtual void onWeatherChanged() {}
    virtual void onMotorRepaired() {}
    /// The cockpit button has appeared.
    virtual void onTopViewOpened() {}
    /// The move with which the car leaves its box.
    virtual std::string pitExitMove() const { return "R1"; }

private:
    void onStart() final;
    void findPitEntries();
    Routine openTopView();

    const DisplayRules rules_;
    TaskHandle topViewOpening_;
};

/// Destroys the built track that was kept from an earlier scene.
void DestroyTrack();
/// The user name, or "You" for a guest.
std::string shownPlayerName();

}  // namespace vx
