/*
 * Plays at random from a seed. Each `act` draws one weighted deed, then does the upkeep: it
 * restarts a game that asked to quit, counts down to the end of a network failure and checks that
 * something can still be pressed. Deeds go into a short diary before they are done, so its last
 * line names the one during which a test failed. `findWayHome` ends the wandering by favouring the
 * buttons that lead out.
 */
#include "tests/support/monkey.h"

#include <fmt/format.h>

#include <algorithm>

#include "game/app/scenes.h"
#include "tests/support/autopilot.h"

namespace vx {
namespace {

/// Longer than any time-out of the network.
constexpr float kDeadEndSeconds = 45;
// With half a second waited after each try, this allows at least 300 seconds of game time.
constexpr int kMostTriesToGetHome = 600;
constexpr std::size_t kDiaryLength = 25;

/// They are pressed seldom, or no visit would last.
constexpr std::string_view kWaysOut[] = {"Main menu",  "Menu", "Back", "Leave", "Leave room",
                                         "Leave race", "Exit", "Quit", "Close", "Yes"};

// Repeated keys are drawn more often: W has 3 of the 21 places, R has 2.
constexpr Key kGameKeys[] = {Key::W,      Key::W,      Key::W,     Key::R,     Key::R,    Key::F,      Key::A,
                             Key::D,      Key::Q,      Key::E,     Key::Z,     Key::Left, Key::Right,  Key::Up,
                             Key::Digit1, Key::Digit2, Key::Enter, Key::Space, Key::Tab,  Key::Escape, Key::Backspace};

constexpr const char* kTexts[] = {"Paddock",
                                  "secret",
                                  "visitor1@example.org",
                                  "0",
                                  "-1",
                                  "99999999999999999999",
                                  " ",
                                  "<b><size=900>x</color>",
                                  "{} %s \\ \" ' & = , ; : |",
                                  "../..",
                                  "Zoë 赛车 🏁",
                                  "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"};

bool leadsOut(const Object& target) {
    // The whole name or label has to match, so "Back" counts as a way out and "btnBack" does not.
    const auto isWayOut = [](const std::string& words) { return std::ranges::count(kWaysOut, words) > 0; };
    return isWayOut(target.name) || std::ranges::any_of(target.findAllBelow<Text>(),
                                                        [&](const Ref<Text>& label) { return isWayOut(label->text); });
}

}  // namespace

void Monkey::act() {
    static constexpr std::pair<int, void (Monkey::*)()> kDeeds[] = {
        {200, &Monkey::pressSomething}, {16, &Monkey::pressTwice}, {12, &Monkey::clickAnywhere},
        {24, &Monkey::dragSomething},   {6, &Monkey::turnWheel},   {60, &Monkey::tapKey},
        {10, &Monkey::typeText},        {70, &Monkey::pause},      {4, &Monkey::loseConnection},
        {12, &Monkey::driveWell},       {1, &Monkey::restart},
    };
    int lot = 0;
    for (const auto& [weight, deed] : kDeeds) lot += weight;
    lot = random_.range(0, lot);
    // Takes the weights off the draw until it falls below zero. The weights add up to 415; a draw
    // of 220 leaves 20 after the first, 4 after the second and -8 after the third, which picks
    // `clickAnywhere`.
    const auto drawn = std::ranges::find_if(kDeeds, [&](const auto& deed) { return (lot -= deed.first) < 0; });
    (this->*drawn->second)();

    if (game_.use().quitRequested()) restart();
    // The deed that starts a failure already counts, so a countdown of 1 ends within the same
    // `act`.
    if (deedsUntilMended_ > 0 && --deedsUntilMended_ == 0) mendConnection();
    watchForDeadEnd();
}

void Monkey::pressSomething() {
    const Ref<Object> target = pickTarget();
    if (!target) return pause();
    // Asked before the press, which may close the screen that the target belongs to.
    const bool takesText = static_cast<bool>(target->find<InputField>());
    note("press " + target->path());
    game_.press(target);
    if (takesText) typeText();
    game_.step(random_.range(0, 20));
}

void Monkey::pressTwice() {
    const Ref<Object> target = pickTarget();
    if (!target) return;
    note("press twice " + target->path());
    // Both clicks go to the same pixel, even if the first one changes what lies there.
    const Vec2 pixel = game_.pixelOf(target);
    game_.click(pixel);
    game_.click(pixel);
}

void Monkey::clickAnywhere() {
    const Vec2 pixel = anyPixel();
    note(fmt::format("click at {}, {}", pixel.x, pixel.y));
    game_.click(pixel);
}

void Monkey::dragSomething() {
    const Ref<Object> target = oneIn(3) ? nullptr : pickTarget();
    note("drag " + (target ? target->path() : "anywhere"));
    const Vec2 from = target ? game_.pixelOf(target) : anyPixel();
    // Half of the drags go all the way to the random pixel, the others a fifth of it: from x = 100
    // towards 600 they end at 200.
    const Vec2 to = glm::mix(from, anyPixel(), oneIn(2) ? 1 : 0.2f);
    game_.drag(from, to, random_.range(1, 8));
}

void Monkey::turnWheel() {
    note("turn the wheel");
    const Vec2 pixel = anyPixel();
    game_.turnWheel(pixel, random_.range(-8.0f, 8.0f));
}

void Monkey::tapKey() {
    const Key key = oneIn(3) ? static_cast<Key>(random_.range(0, static_cast<int>(Key::Count))) : pick(kGameKeys);
    note(fmt::format("key {}", static_cast<int>(key)));
    game_.keyDown(key);
    // Now and then something is pressed while the key is still held down.
    if (oneIn(8)) pressSomething();
    game_.keyUp(key);
}

void Monkey::typeText() {
    const std::string text = pick(kTexts);
    note("type " + text);
    game_.type(text);
}

void Monkey::pause() {
    const float seconds = random_.range(0.0f, oneIn(12) ? 12.0f : 1.0f);
    note(fmt::format("wait {:.1f} s", seconds));
    game_.wait(seconds);
}

void Monkey::driveWell() {
    game_.use();
    const Ref<CarCore> car = CarCore::ins();
    if (!car) return;
    note("drive well");
    Autopilot pilot(game_, {.byKeys = true, .stopsForFuel = false});
    try {
        // At most 399 moves, ending early when the car is gone or its pit stop view is on.
        for (int tries = random_.range(0, 400); tries > 0 && car && !car->PitStopView; --tries) {
            pilot.tryRaceMove();
            game_.step(3);
        }
    } catch (const DriverError& error) {
        // The other deeds may well have left the car facing a wall.
        if (!std::string_view(error.what()).starts_with("no route")) throw;
    }
}

void Monkey::loseConnection() {
    const int kind = random_.range(0, 5);
    note(fmt::format("network failure {}", kind));
    // A new failure during an old one starts the countdown afresh, and a single mending then ends
    // both the dead line and the unreachable service.
    deedsUntilMended_ = random_.range(1, 25);
    if (kind == 0) game_.roomLine().cut();
    if (kind == 1) game_.roomLine().setDead(true);
    if (kind == 1 || kind == 2) game_.line().reachable = false;
    if (kind == 3) game_.line().loseReplies({}, 2);
    if (kind == 4) game_.line().delay({}, random_.range(1, 120));
}

void Monkey::mendConnection() {
    note("the network is back");
    game_.roomLine().setDead(false);
    game_.line().reachable = true;
}

void Monkey::restart() {
    note("start the game again");
    game_.restart();
    // Zero means that no offer has been timed yet, so the next check starts the count anew instead
    // of comparing with a time from before the restart.
    lastOffer_ = 0;
}

void Monkey::watchForDeadEnd() {
    const bool offersSomething = !game_.pressable().empty();
    if (offersSomething || lastOffer_ == 0) lastOffer_ = realTime();
    // A condition that never holds, with no time to wait, makes the driver raise its own error.
    if (realTime() - lastOffer_ > kDeadEndSeconds) game_.waitUntil([] { return false; }, "a way out of a dead end", 0);
}

void Monkey::findWayHome() {
    mendConnection();
    const auto isHome = [this] { return game_.sceneIndex() == scenes::kMainMenu && game_.canPress("Watch a match"); };
    for (int tries = 0; tries < kMostTriesToGetHome && !isHome(); ++tries) {
        pressWayOut();
        game_.wait(0.5f);
        watchForDeadEnd();
    }
    // Passes at once if the loop got home, and throws if it ran out of tries.
    game_.waitUntil(isHome, "a way to the home screen", 0);
}

void Monkey::pressWayOut() {
    std::vector<Ref<Object>> targets = game_.pressable();
    const auto staysIn = [](const Ref<Object>& target) { return !leadsOut(*target); };
    // Three times in four only the ways out are kept, provided there are any. The fourth time
    // anything may be pressed, so that ways out leading round in a circle do not hold it for ever.
    if (!std::ranges::all_of(targets, staysIn) && !oneIn(4)) std::erase_if(targets, staysIn);
    if (targets.empty()) return;
    const Ref<Object> target = pick(targets);
    note("press " + target->path());
    game_.press(target);
}

Ref<Object> Monkey::pickTarget() {
    const std::vector<Ref<Object>> targets = game_.pressable();
    if (targets.empty()) return {};
    const Ref<Object> target = pick(targets);
    // A way out is kept one time in four and otherwise drawn again, perhaps with the same result.
    // As one target of four it is pressed in 7 of 64 cases instead of 16.
    return leadsOut(*target) && !oneIn(4) ? pick(targets) : target;
}

Vec2 Monkey::anyPixel() {
    const Vec2 size = game_.use().get<Display>().size();
    return {random_.range(0.0f, size.x), random_.range(0.0f, size.y)};
}

void Monkey::note(const std::string& deed) {
    const int scene = game_.sceneIndex();
    diary_.push_back(fmt::format("{:.2f} s, scene {}: {}", realTime(), scene, deed));
    if (diary_.size() > kDiaryLength) diary_.pop_front();
}

std::string Monkey::diary() const { return fmt::format("{}", fmt::join(diary_, "\n")); }

}  // namespace vx
