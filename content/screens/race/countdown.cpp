#include "content/screens/race/hud.h"
#include "content/sounds/sounds.h"
#include "contract/school_pace.h"
#include "engine/audio/audio_source.h"
#include "game/race/control/countdown_ui.h"

namespace vx {
namespace {

using namespace kit;
using namespace theme;

constexpr int kLamps = schoolPace::kCountdownLamps;
constexpr float kTop = 200;

/// Lies beside the lights, so that it can still be seen and heard once they are hidden.
class GoSign final : public Component {
public:
    void flash() {
        object().get<AudioSource>().play(soundClip(Sound::CountdownGo));
        object().child(0).setActive(true);
        after(0.7f, [this] { object().child(0).setActive(false); });
    }
};

/// Lights a lamp a second whenever it is shown. Its object's child 0 holds the lamps, and child 1 is the number.
class CountdownLights final : public Component {
public:
    float secondsLeft() const { return isLive() ? endsAt_ - timeSinceSceneLoad() : 0; }

private:
    void onEnable() override {
        endsAt_ = timeSinceSceneLoad() + kLamps;
        start(run());
    }

    void light(int count) {
        for (int i = 0; i < kLamps; ++i) {
            Image& lamp = object().child(0).child(i).get<Image>();
            lamp.color = i < count ? kAccent : kInk;
            lamp.shadowColor = i < count ? kAccent.withAlpha(0.8f) : kClear;
        }
        object().child(1).get<Text>().text = std::to_string(kLamps + 1 - count);
    }

    Routine run() {
        light(1);
        // A time trial hides the lights at its start, before a beep is due.
        co_await nextFrame();
        for (int count = 1; count <= kLamps; ++count) {
            light(count);
            object().get<AudioSource>().play(soundClip(Sound::CountdownBeep));
            co_await seconds(1);
        }
        object().parent()->get<GoSign>().flash();
        object().get<Countdown_UI>().Counter_Expire();
    }

    float endsAt_ = 0;
};

}  // namespace

float secondsToStart() {
    const Ref<CountdownLights> lights = instanceOf<CountdownLights>();
    return lights ? lights->secondsLeft() : 0;
}

Widget countdown() {
    const Widget lamp =
        box(kInk).size(104, 104).radius(52).border(kLine).edit<Image>([](Image& image) { image.shadowBlur = 28; });
    const Widget lights =
        column({plate({lamp, lamp, lamp}).padding(28).gap(24), figure("3", 150).textColor(kText).shadowed().centered()})
            .name("Countdown")
            .at(Anchor::Top, 0, kTop)
            .with([](Object& object) {
                object.add<AudioSource>();
                object.add<Countdown_UI>();
                object.add<CountdownLights>();
            });
    return layer("Start", {figure("GO!", 190).textColor(kGo).shadowed().at(Anchor::Top, 0, kTop).hidden(), lights})
        .passThrough()
        .with([](Object& object) {
            object.add<AudioSource>();
            object.add<GoSign>();
        });
}

}  // namespace vx
