// The replay of a grand-prix heat. It fetches the recording and its track, stands a car for each racer, and plays the
// recorded moments in their stored order, one a frame at most, under a camera that keeps every shown car in sight.
// It sits beside a `TrackManager`, and the scene fills its fields.
#pragma once

#include <string>

#include "engine/scene/scene.h"
#include "game/race/control/weather_indicator.h"
#include "game/replay/game_sequence_recorder.h"

namespace vx {

class Camera;
class Slider;
class Text;

class GameSequenceManager final : public Component {
public:
    /// From 1 to 3. It is kept from one replay to the next.
    static float& replaySpeed();

    /// For a recording that names no track: its children are the pieces, at building scale.
    Prefab trackTemplate;
    /// A bot's car.
    Prefab opponentObject;
    /// It looks straight down.
    Ref<Camera> Main_Camera;
    /// Fills the strip that is left to the banner.
    Ref<Object> Second_Cam;

    Ref<Object> Loading_Panel;
    Ref<Object> endPanel;
    Ref<Text> endMessage;
    /// The parent of each is its panel.
    Ref<Text> lapText, timerTimeTrial;
    WeatherIndicator weatherIndicator;
    Ref<Text> SpeedScrollBtn_Txt;
    Ref<Slider> Speed_ScrollBar;

    OrderedMap<std::string, Ref<Object>> playersInGame;

    int weatherNo() const { return weatherNo_; }
    /// True takes the speed from the bar; false shows or hides the bar.
    void SpeedScrollCall(bool isScrollBar);
    void LoadLevel(int level);

private:
    // Loading: game_sequence_loading.cpp
    void onStart() override;
    void Check_Camera_Offset();
    void LoadHistorySuccess(const std::string& response);
    void LoadhistoryFail(const std::string& response);
    void InitializeLevel();
    void LoadTrackWithID(int trackID);
    void LoadTrackSuccess(const std::string& trackData);
    void LoadTrackFail(const std::string& errorMessage);
    void AfterCreatingTrack();
    void addCar(const std::string& name);
    void showEnd(const std::string& message);

    // Playing: game_sequence_manager.cpp
    void onUpdate() override;
    void apply(const GameParams& event);
    void startTimeTrial(int seconds);
    void startRace();
    void showBots(bool shown);
    void WeatherUI(int WeatherNo);
    void showSpeed();
    void ControlCamera();

    GameSequenceRecorder sequence;
    bool isReady = false;
    bool endSequence = false;
    /// Recorded seconds. The cars are shown standing for a moment first.
    float timer = -2;
    int currentIndex = 0;
    bool inTimeTrial_ = true;
    float timerInTimetrial = 0;
    bool isScrollBarActive = false;
    int weatherNo_ = kAnyWeather;
};

}  // namespace vx
