// The guided tutorial.
#include "tests/support/tutorial.h"
#include "tools/gallery/gallery.h"

namespace vx {
namespace {

const Tour kTutorial("tutorial", [](Gallery& gallery) {
    Driver game(gallery.options());
    TutorialPupil pupil(game);
    // Waits before it shoots, one second unless told otherwise, so that each picture shows the
    // screen after the last action has settled.
    const auto shoot = [&](const std::string& name, float seconds = 1) {
        game.wait(seconds);
        gallery.shoot(game, name);
    };
    for (const char* control : {"Driving School", "Level 1"}) game.pressWhenReady(control);
    shoot("menu");
    pupil.enter();
    game.wait(1);
    game.tap(Key::W);
    shoot("key-under-hint", 0.5f);
    // The steps must rise, as the pupil only learns onward. Those left out, such as 3 and 7, are
    // still played on the way to the next one listed.
    for (const int step : {0, 1, 2, 4, 5, 6, 8, 9, 11, 12, 15, 16, 17}) {
        pupil.learnUntil(step);
        shoot("step-" + std::to_string(step));
    }
    pupil.play({"TV"});
    shoot("top-view");
    game.press("Top L2");
    game.wait(1.5f);
    game.press("Top F");
    shoot("crashed", 4);
    game.press("Try again");
    shoot("resumed");
    game.press("Cockpit");
    // Learning resumes in the same game after the crash, up to the step where the course begins.
    pupil.learnUntil(kFinalCourseStep);
    shoot("course");
    pupil.approachFinish();
    shoot("finish");
    pupil.play({"F"});
    shoot("winner");
    game.press("New here? Sign up");
    shoot("language");
    game.press("English");
});

}  // namespace
}  // namespace vx
