// The real renderer, drawing into memory, and the rest of the platform.
#include <thread>

#include "engine/audio/video_player.h"
#include "engine/platform/frame_change.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/renderer.h"
#include "engine/platform/shape_triangles.h"
#include "engine/platform/video_streamer.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_3d.h"
#include "tests/engine/scene_fixture.h"

namespace vx {
namespace {

TEST(WindowPlaceTest, AWindowOpensWhollyOnTheScreen) {
    struct Case {
        glm::ivec2 wished, freeCorner, freeSize, corner, size;
    };
    // Each axis is cut to the free size and centred by itself: 800 of 1280 leaves 240 on the left,
    // while 2560 by 600 loses width only and keeps its 60 above. In the last case the free corner
    // is added: 1920 + (1920 - 1280) / 2 = 2240, and 40 + (1040 - 720) / 2 = 200.
    const Case cases[] = {
        {{2560, 1080}, {0, 0}, {1280, 720}, {0, 0}, {1280, 720}},
        {{800, 600}, {0, 0}, {1280, 720}, {240, 60}, {800, 600}},
        {{2560, 600}, {0, 0}, {1280, 720}, {0, 60}, {1280, 600}},
        // A panel along the top, and a second screen to the right.
        {{1280, 720}, {1920, 40}, {1920, 1040}, {2240, 200}, {1280, 720}},
    };
    for (const Case& one : cases) {
        const WindowPlace place = placeOnScreen(one.wished, one.freeCorner, one.freeSize);
        EXPECT_EQ(place.corner, one.corner) << one.wished.x << 'x' << one.wished.y;
        EXPECT_EQ(place.size, one.size) << one.wished.x << 'x' << one.wished.y;
    }
}

/// One unit wide, and facing up.
MeshRef tile() {
    return Mesh::make([] {
        Geometry geometry{.slots = {{0, 1, 2, 0, 2, 3}}};
        // The corners run round the square, so that the two triangles share the diagonal from
        // corner 0 to corner 2. The texture's second coordinate grows with z, which puts the top
        // of a picture at the larger z.
        for (Vec2 uv : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
            geometry.vertices.push_back({{uv.x - 0.5f, 0, uv.y - 0.5f}, kUp, uv});
        }
        return geometry;
    });
}

/// A camera looks straight down on a white floor.
class WindowTest : public SceneFixture {
protected:
    WindowTest() {
        game.install<Display>(window);
        place({}, kZero, 100);
    }

    MeshRenderer& place(Material material, Vec3 position, float size) {
        Object& object = createObject("Tile").setPosition(position).setLocalScale(size);
        return object.add<MeshRenderer>(tile(), makeMaterial(std::move(material)));
    }

    // `frame` must hold a snapshot taken since the last change, and the point must be in view.
    // Screen points count y from the bottom but the rows are stored from the top, hence the flip:
    // in a frame of 320 by 240, pixel (160, 120) is in row 119, and its four bytes start at 4 *
    // (119 * 320 + 160) = 152960.
    Vec3 colorAt(Vec3 world) const {
        const glm::ivec2 pixel = camera.worldToScreen(world);
        const std::size_t at = 4 * ((frame.height - 1 - pixel.y) * frame.width + pixel.x);
        return Vec3(frame.rgba[at], frame.rgba[at + 1], frame.rgba[at + 2]) / 255.f;
    }

    std::shared_ptr<Window> window = std::make_shared<Window>(WindowOptions{.size = {320, 240}, .offscreen = true});
    Camera& camera = createObject("Camera").setPosition({0, 10, 0}).setAngles({90, 0, 0}).add<Camera>();
    Pixels frame;
};

// The distance spans the three channels together: one channel alone may be off by about 20 of 255.
MATCHER_P3(IsColor, r, g, b, "") { return glm::distance(arg, Vec3(r, g, b)) < 0.08f; }

TEST_F(WindowTest, DrawsTexturesUprightAndBlendsAtEveryQuality) {
    const std::string redOverBlue = R"(<svg width="64" height="64"><path d="M0 0h64v32H0z" fill="#f00"/>
                                       <path d="M0 32h64v32H0z" fill="#00f"/></svg>)";
    place({.texture = Texture::fromSvg(redOverBlue), .unlit = true}, {-3, 0.1f, 0}, 4);
    // Lies wholly on the red half of the picture, so that half green over red gives (0.5, 0.5, 0).
    place({.color = kGreen.withAlpha(0.5f), .unlit = true}, {-4, 0.2f, 1}, 1);
    // An inactive object must leave no trace: the floor below it is still expected white.
    place({.color = kBlack}, {3, 0.1f, 0}, 4).object().setActive(false);
    for (int level : {0, kDefaultQuality, 4}) {
        window->setQuality(level);
        frame = window->snapshot();
        EXPECT_THAT(colorAt({-2, 0, 1}), IsColor(1, 0, 0));
        EXPECT_THAT(colorAt({-2, 0, -1}), IsColor(0, 0, 1));
        EXPECT_THAT(colorAt({-4, 0.2f, 1}), IsColor(0.5, 0.5, 0));
        EXPECT_THAT(colorAt({3, 0, 0}), IsColor(1, 1, 1));
    }
}

TEST_F(WindowTest, AShadowFollowsItsCaster) {
    // The light falls at 45 degrees towards positive x, so a caster 3 units up throws its shadow 3
    // units to the right: onto (3, 0, 0) at first, and onto (3, 0, 2) once the caster has moved to
    // z 2. Each spot serves as the lit reference for the other.
    createObject("Sun").add<Environment>().toSun = {-1, 1, 0};
    Object& caster = place({}, {0, 3, 0}, 1).object();
    frame = window->snapshot();
    EXPECT_LT(colorAt({3, 0, 0}).r, colorAt({3, 0, 2}).r - 0.2f);
    caster.setPosition({0, 3, 2});
    frame = window->snapshot();
    EXPECT_GT(colorAt({3, 0, 0}).r, colorAt({3, 0, 2}).r + 0.2f);
}

TEST_F(WindowTest, TextInTheWorldIsCentredOnItsObjectAndFitsItsBox) {
    Object& label = createObject("Label").setPosition({0, 0.1f, 0}).setAngles({90, 0, 0});
    // Two equal blocks fitted into a width of 4 meet at x 0 and end at -2 and 2. So -1 is red, 1
    // is blue, and 2.5 is bare floor.
    label.add<Text3D>("<color=#ff0000>█</color><color=#0000ff>█</color>", 20).fitInto = {4, 0};
    frame = window->snapshot();
    EXPECT_THAT(colorAt({-1, 0, 0}), IsColor(1, 0, 0));
    EXPECT_THAT(colorAt({1, 0, 0}), IsColor(0, 0, 1));
    EXPECT_THAT(colorAt({2.5f, 0, 0}), IsColor(1, 1, 1));
}

TEST_F(WindowTest, DrawsAFrameOnlyWhenItWouldLookDifferentAndSlowMotionAtALowerRate) {
    MeshRenderer& tile = place({.color = kRed, .unlit = true}, {0, 1, 0}, 2);
    const auto drawnWhile = [&](int steps, const std::function<void()>& change) {
        const std::uint64_t before = window->framesDrawn();
        for (int taken = 0; taken < steps; ++taken) {
            change();
            step();
            window->present();
        }
        return window->framesDrawn() - before;
    };
    const auto move = [&](float distance) { tile.object().setPosition(tile.object().position() + kRight * distance); };
    // Draws the first picture outside the counts, since the checks below compare with a frame
    // already shown.
    drawnWhile(1, [] {});
    // About 20 pixels to a unit of the floor.
    EXPECT_EQ(drawnWhile(30, [] {}), 0);
    EXPECT_EQ(drawnWhile(1, [&] { move(0.005f); }), 0) << "a tenth of a pixel";
    EXPECT_EQ(drawnWhile(10, [&] { move(0.5f); }), 10) << "a glide";
    // About 0.6 of a pixel a step counts as slow motion. The 60 steps are one second of game time,
    // so the number drawn equals the rate.
    EXPECT_EQ(drawnWhile(60, [&] { move(0.03f); }), kSlowMotionRate) << "a drift";
    // Lets the drift settle, so that a frame still due from it is not counted in the next check.
    drawnWhile(10, [] {});
    // 0.0021 units at 20 pixels each is about 0.042 of a pixel a step. Over 60 steps that makes
    // 2.5 pixels, of which two are whole.
    EXPECT_EQ(drawnWhile(60, [&] { move(0.0021f); }), 2) << "a drift of a pixel in 24 steps, shown in whole pixels";
    EXPECT_EQ(drawnWhile(1, [&] { tile.material().color = kBlue; }), 1);
    EXPECT_EQ(drawnWhile(1, [&] { window->capture("/dev/null"); }), 1);
    EXPECT_EQ(drawnWhile(1, [&] { camera.fieldOfView = 40; }), 1);
}

// A thing that reaches from before the eye to behind it may change any pixel when it moves.
TEST_F(WindowTest, AFrameInWhichAThingMovesAcrossTheEyeIsDrawn) {
    // Turned upright at the camera's own height, the wall spans heights 8 to 12 and passes through
    // the eye.
    Object& wall = place({.color = kBlue, .unlit = true}, {0, 10, 0}, 4).object().setAngles({90, 0, 0});
    Object& tile = place({.color = kRed, .unlit = true}, {0, 1, 0}, 2).object();
    step();
    window->present();
    for (int frame = 0; frame < 3; ++frame) {
        const std::uint64_t before = window->framesDrawn();
        for (Object* moved : {&wall, &tile}) moved->setPosition(moved->position() + kRight * 0.5f);
        step();
        window->present();
        EXPECT_EQ(window->framesDrawn(), before + 1);
    }
    frame = window->snapshot();
    // Three moves of 0.5 have brought the tile's centre to x 1.5. The wall is seen edge-on and so
    // does not cover it.
    EXPECT_THAT(colorAt({1.5f, 1, 0}), IsColor(1, 0, 0));
}

// A frame in which little moves is drawn only where it changed, over the frame before: the shadow too, which falls
// far from its caster, and nothing else may be lost.
TEST_F(WindowTest, AFrameDrawnOnlyWhereItChangedLooksLikeAWholeOne) {
    createObject("Sun").add<Environment>().toSun = {-1, 1, 0};
    Object& caster = place({.color = kRed}, {-3, 3, 0}, 1).object();
    place({.color = kBlue, .unlit = true}, {2, 0.1f, 2}, 2);
    const PixelSize size(window->size());
    // Kept from frame to frame, so that it can draw over its own last picture. `whole` below is
    // made anew for each comparison and has no earlier picture to build on.
    Renderer sparing;
    const auto drawnNow = [&] {
        // Slow motion waits for its turn.
        bool drew = false;
        for (int tries = 0; tries < 20 && !drew; ++tries) {
            drew = sparing.draw(size, kDefaultQuality, false);
            if (!drew) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return sparing.readFrame(size);
    };
    const auto differences = [&](const Pixels& shown) {
        Renderer whole;
        whole.draw(size, kDefaultQuality);
        const Pixels full = whole.readFrame(size);
        int count = 0;
        // Counts colour bytes rather than pixels, and lets rounding of up to 2 pass.
        for (std::size_t at = 0; at < full.rgba.size(); ++at) count += std::abs(full.rgba[at] - shown.rgba[at]) > 2;
        return count;
    };
    step();
    sparing.draw(size, kDefaultQuality);
    for (int frame = 0; frame < 12; ++frame) {
        // Every step goes right while z swings back and forth, so both the place left and the
        // place reached need drawing, for the caster and for its shadow. The frames are not
        // compared one by one: anything left behind stays in the picture until the check after the
        // loop.
        caster.setPosition(caster.position() + Vec3(0.25f, 0, frame % 2 ? 0.2f : -0.1f));
        step();
        sparing.draw(size, kDefaultQuality, false);
    }
    EXPECT_EQ(differences(drawnNow()), 0) << "a glide";
    for (int frame = 0; frame < 3; ++frame) {
        caster.setPosition(caster.position() + Vec3(0, 0.01f, 0.05f));
        step();
        EXPECT_EQ(differences(drawnNow()), 0) << "a drift";
    }
    // Shifts the whole view, so that no part of the last picture can be kept as it was.
    camera.object().setPosition({0.5f, 10, 0});
    step();
    EXPECT_EQ(differences(drawnNow()), 0) << "a camera move";
}

// Layouts that pass the tests without a window must also fit in one.
TEST_F(WindowTest, TheNullDisplaysTextWidthsAreCloseToTheRealOnes) {
    for (Font font : {Font::Body, Font::Bold, Font::Title}) {
        for (const char* text : {"Eight lessons, from first gear to grand prix", "DRIVING SCHOOL", "295,000 VC"}) {
            // The ratio may be off by 6 percent: a text 100 wide in the window may measure 94 to
            // 106 without one.
            EXPECT_NEAR(NullDisplay().textWidth(text, font, 30) / window->textWidth(text, font, 30), 1, 0.06) << text;
        }
    }
}

TEST(ShapeTriangles, AFillCoversItsShareOfTheShape) {
    // With a radius of half its side the square is a circle, whose area divides the sum. Each
    // determinant is twice a triangle's signed area, so triangles that overlap or are wound the
    // other way spoil the result as much as missing ones.
    const auto coveredBy = [](Fill fill) {
        FlatTriangles triangles;
        appendBody(triangles, {.rect = {{0, 0}, {200, 200}}, .radius = 100, .fill = fill});
        float area = 0;
        for (std::size_t i = 0; i < triangles.size(); i += 3) {
            const Vec2 corner = triangles[i].position;
            area += glm::determinant(glm::mat2(triangles[i + 1].position - corner, triangles[i + 2].position - corner));
        }
        return area / 2 / (glm::pi<float>() * 100 * 100);
    };
    EXPECT_NEAR(coveredBy({}), 1, 0.02);
    EXPECT_NEAR(coveredBy({Fill::Kind::FromTop, 0.5f}), 0.5, 0.02);
    // A clockwise fill sweeps an angle, so its share of the area equals the amount. From the top
    // that holds for a circle only at none, half and full, which is why one half alone is tried
    // above.
    for (float amount : {0.1f, 0.5f, 0.8f}) EXPECT_NEAR(coveredBy({Fill::Kind::Clockwise, amount}), amount, 0.02);
}

TEST(FramePacer, KeepsSixtyStepsASecondOnAnyScreenAndDropsALongStall) {
    for (int hertz : {24, 60, 144}) {
        FramePacer pacer;
        int steps = 0;
        // Ten seconds of frames must give 600 steps, whether a frame is worth 2.5 steps, as at 24
        // hertz, or less than half of one, as at 144. A part of a step may remain at the end.
        for (int frame = 0; frame < 10 * hertz; ++frame) steps += pacer.stepsAfter(1.0 / hertz);
        EXPECT_NEAR(steps, 600, 1);
    }
    FramePacer pacer;
    // Frames that swing around a sixtieth of a second, about 16.7 ms, must still give one step
    // each, not none and then two.
    for (int frame = 0; frame < 20; ++frame) EXPECT_EQ(pacer.stepsAfter(frame % 2 ? 0.0187 : 0.0147), 1);
    // Thirty seconds would be 1800 steps. The call after it gets none, which shows that the rest
    // is dropped and not owed.
    EXPECT_EQ(pacer.stepsAfter(30), FramePacer::kMostSteps);
    EXPECT_EQ(pacer.stepsAfter(0), 0);
}

using VideoTest = SceneFixture;

TEST_F(VideoTest, OpensNoLocalFileAndEndsWhenNobodyAnswers) {
    VideoOutput& output = game.install<VideoOutput>(std::make_shared<VideoStreamer>());
    // The last one holds a web address but begins with another scheme, so finding "http" somewhere
    // in the text is not enough.
    for (const char* address : {"/etc/passwd", "file:///etc/passwd", "concat:http://a|b"})
        EXPECT_FALSE(output.open(address));

    VideoPlayer& player = createObject("Screen").add<VideoPlayer>();
    bool ended = false;
    player.addEndHandler([&] { ended = true; });
    // Port 1 of this machine is expected to have no listener, so that the connection fails without
    // any outside network.
    player.address = "http://127.0.0.1:1/lesson.mp4";
    player.play();
    // Opening fails in its own time, so the game is stepped until the handler runs. With at least
    // 1 ms a turn, it gets 20 seconds or more.
    for (int tries = 0; tries < 20000 && !ended; ++tries) {
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(ended);
}

}  // namespace
}  // namespace vx
