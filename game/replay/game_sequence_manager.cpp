/*
 * Runs a clock scaled by the replay speed and releases the recorded slots as their times pass.
 * Events of the race switch the panels, the weather and the cars that are shown, while a racer's
 * move goes to the `MovementController` of its car, which does the gliding. Loading must have set
 * `isReady` before anything plays, and `endSequence` stops it all, the camera included.
 */
#include "game/replay/game_sequence_manager.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/render/camera.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/app/comunication.h"
#include "game/replay/movement_controller.h"

namespace vx {
namespace {

// The codes that `translateAction` yields for moves, and "Crash". A racer's event with any other
// text moves no car.
constexpr std::string_view movementActions[] = {"F",  "L",   "R",   "FL",  "FR",  "FU",
                                                "FD", "FLU", "FLD", "FRU", "FRD", "Crash"};

/// For a recording that does not say how long its time trial was.
constexpr int kTrialSecondsPerPiece = 6;
constexpr float kLowestView = 3.5f;
constexpr float kViewClearance = 0.2f;
constexpr float kViewEasing = 2;

void showPanelOf(const Text& text, bool shown) { text.object().parent()->setActive(shown); }

}  // namespace

// A reference, so that `SpeedScrollCall` can write through it; `MovementController` reads the same
// value, which keeps the glides in step with the clock.
float& GameSequenceManager::replaySpeed() {
    struct ReplaySpeed {
        float factor = 1;
    };
    return classWide<ReplaySpeed>().factor;
}

void GameSequenceManager::onUpdate() {
    if (!isReady || endSequence) return;
    // Reached in the frame after the last slot was applied, or in the first ready frame if nothing
    // was recorded.
    if (currentIndex >= sequence.param.size()) {
        endSequence = true;
        logInfo("Replay ended!");
        return showEnd("Move history completed!");
    }

    const float elapsed = deltaTime() * replaySpeed();
    timer += elapsed;
    if (inTimeTrial_) {
        timerInTimetrial -= elapsed;
        timerTimeTrial->text = fixedText(timerInTimetrial, 2);
    }
    // With the clock at 5.0 and slots waiting at 4.90 and 4.95, the first plays in this frame and
    // the second in the next.
    if (const auto& [time, events] = sequence.param.entries()[currentIndex]; timer > time) {
        for (const GameParams& event : events) apply(event);
        ++currentIndex;
    }
    ControlCamera();
}

void GameSequenceManager::apply(const GameParams& event) {
    if (event.act == "StartTimeTrial") return startTimeTrial(event.g);
    if (event.act == "StartRace") return startRace();
    if (event.act == "weather") return WeatherUI(event.g);
    // There is no return here: the event goes on to the test below, which drops it because it is
    // no move.
    if (event.act == "lap_complete") lapText->text = "Lap\n" + toText(app().shownLap(event.g));

    const Ref<Object>* car = playersInGame.find(event.PN);
    if (!car || std::ranges::count(movementActions, event.act) == 0) return;
    MovementController& movement = (*car)->get<MovementController>();
    movement.MoveFromTo(event.PF, event.PT);
    // Recorded rotations are rounded to thousandths, so their length is seldom exactly 1. The car
    // turns from its present heading; `RF` is not used.
    movement.gotoRot = glm::normalize(event.RT);
}

// Without a positive number of seconds the time comes from the track: 20 pieces give 120 seconds.
// The pieces must therefore be under "Track" by now.
void GameSequenceManager::startTimeTrial(int seconds) {
    inTimeTrial_ = true;
    showBots(false);
    timerInTimetrial =
        static_cast<float>(seconds > 0 ? seconds : kTrialSecondsPerPiece * findObject("Track")->childCount());
    timerTimeTrial->text = fixedText(timerInTimetrial, 2);
    showPanelOf(*lapText, false);
    showPanelOf(*timerTimeTrial, true);
    WeatherUI(kAnyWeather);
}

void GameSequenceManager::startRace() {
    inTimeTrial_ = false;
    showBots(true);
    lapText->text = "Lap\n1";
    showPanelOf(*lapText, true);
    showPanelOf(*timerTimeTrial, false);
    WeatherUI(kAnyWeather);
}

void GameSequenceManager::showBots(bool shown) {
    for (const auto& [name, car] : playersInGame) car->setActive(shown || name == kRecordedPlayer);
}

// A number outside the known range leaves the weather and its icon as they were.
void GameSequenceManager::WeatherUI(int WeatherNo) {
    if (WeatherNo < kAnyWeather || WeatherNo > kSunWeather) return;
    weatherNo_ = WeatherNo;
    weatherIndicator.showIcon(WeatherNo);
}

void GameSequenceManager::SpeedScrollCall(bool isScrollBar) {
    if (isScrollBar) {
        replaySpeed() = 1 + 2 * Speed_ScrollBar->value();
        showSpeed();
    } else {
        isScrollBarActive = !isScrollBarActive;
        Speed_ScrollBar->object().setActive(isScrollBarActive);
    }
}

void GameSequenceManager::showSpeed() { SpeedScrollBtn_Txt->text = fixedText(replaySpeed(), 1) + "x"; }

// The box starts from the first active car and not from the origin, which would widen the view.
// Cars 5 apart in x and 2 in z give a height of 5.2; a lone car gives 3.7. With no active car the
// camera stays where it is.
void GameSequenceManager::ControlCamera() {
    std::optional<Bounds> field;
    for (const auto& [name, car] : playersInGame) {
        const Bounds place{car->position(), car->position()};
        if (car->isActive()) field = field.value_or(place).joined(place);
    }
    if (!field) return;

    const float height = std::max({field->size().x, field->size().z, kLowestView}) + kViewClearance;
    const Vec3 target{field->center().x, height, field->center().z};
    Object& viewCamera = Main_Camera->object();
    viewCamera.setPosition(lerp(viewCamera.position(), target, kViewEasing * deltaTime() * replaySpeed()));
}

}  // namespace vx
