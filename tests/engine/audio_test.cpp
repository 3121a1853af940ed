/*
 * Steps a scene and checks isPlaying() or a count of end calls. The clips fail the test if their
 * samples are ever requested, so the timing has to come from clip length alone.
 */
#include "engine/audio/audio_source.h"
#include "engine/audio/video_player.h"
#include "tests/engine/scene_fixture.h"

namespace vx {
namespace {

using AudioTest = SceneFixture;

ClipRef silence(float seconds) {
    return Clip::synthesised("silence", seconds, [](std::vector<float>&) { ADD_FAILURE() << "nobody listens"; });
}

TEST_F(AudioTest, AClipLastsItsLengthInRealTimeWithoutASoundCard) {
    AudioSource& source = createObject("Speaker").add<AudioSource>(silence(1));
    setTimeScale(0.0001f);
    source.play();
    // 58 and 62 steps bracket one second at about 60 steps a second; in scaled time, 62 steps
    // would be about 0.1 ms.
    step(58);
    EXPECT_TRUE(source.isPlaying());
    step(4);
    EXPECT_FALSE(source.isPlaying());

    source.loop = true;
    source.play();
    step(200);
    EXPECT_TRUE(source.isPlaying());
    source.clip = silence(2);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, HidingStopsASourceAndShowingStartsOneThatPlaysOnStart) {
    AudioSource& source = createObject("Speaker").add<AudioSource>(silence(1));
    source.playOnStart = true;
    step();
    EXPECT_TRUE(source.isPlaying());
    source.object().setActive(false);
    // Playing while hidden has no effect, and showing starts the source without another step.
    source.play();
    EXPECT_FALSE(source.isPlaying());
    source.object().setActive(true);
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioTest, AVideoThatCannotBePlayedEndsOnceEvenWhenItLoops) {
    VideoPlayer& player = createObject("Screen").add<VideoPlayer>();
    int ends = 0;
    player.addEndHandler([&] { ++ends; });
    player.loop = true;
    player.play();
    // play() must not call the handler itself; the end arrives during a later step.
    EXPECT_EQ(ends, 0);
    step(5);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(player.isPlaying());
}

}  // namespace
}  // namespace vx
