// The display of the first tutorial. A second after each step it lights the next button and shows that step's help.
#pragma once

#include <map>

#include "game/app/modes.h"
#include "game/race/control/lesson_display.h"

namespace vx {

class Game_Controller final : public LessonDisplay {
public:
    static Ref<Game_Controller> ins() { return instanceOf<Game_Controller>(); }

    Game_Controller() : LessonDisplay(kLessonDisplayRules) { Sequence_no = 1; }

    Ref<Object> Robot, AI_Control;
    /// Whether the next pass of the finish line wins.
    bool IsTutorial = true;

    Ref<Object> Help_Text_Canvas;
    Ref<Text> Tutorial_Help_Text;
    /// The first lesson's help by number: 1 to 5 and 7 for those steps; 21 to 24, then 6, in free driving.
    std::map<int, std::string> Sequence_Txt;
    /// The fire lesson's: 1 to 10 for those steps; 11 to 13 in free driving.
    std::map<int, std::string> Sequence_2_Txt;

    void Activate_Sequence(std::string_view Button_Name);
    /// The next help text of free driving.
    void lap_2_seq();
    void showRobot(bool shown);
    void Show_Tv(bool Show) override;
    void ShowWinner(bool IsWinner) override;

    void Repeat_Btn(int LapNo);
    void Winner_Next_Level_Btn(int i) { startLevel(i); }

private:
    void onRaceStart() override;
    Routine wait(std::string ButtonName);
    Routine _wait();
    void showStepHelp();
    void showHelp(std::string text);

    int lap2seq = 0;
    TaskHandle glowing_, openingTopView_;
};

}  // namespace vx
