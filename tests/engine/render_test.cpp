/*
 * Covers the camera's mapping between world and screen, the choice of main camera, materials
 * shared between renderers, lazily built meshes and the recognition of picture bytes. The expected
 * pixels imply a screen of 1280 by 720 with y counted upwards.
 */
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/draw_list.h"
#include "engine/render/mesh_renderer.h"
#include "tests/engine/scene_fixture.h"

namespace vx {
namespace {

using RenderTest = SceneFixture;

MATCHER_P(IsNear, expected, "") { return glm::distance(arg, expected) < 0.02f; }

TEST_F(RenderTest, ACameraMapsTheWorldToItsViewport) {
    Camera& camera = createObject("Camera").setPosition({0, 10, 0}).setAngles({90, 0, 0}).add<Camera>();
    camera.fieldOfView = 90;
    // The camera looks straight down, so world z is up on the screen and the point lies at depth
    // 10. With a 90 degree view 10 units fill half the height, 36 pixels each: x = 640 + 5 * 36 =
    // 820, y = 360 + 10 * 36 = 720.
    EXPECT_THAT(camera.worldToScreen({5, 0, 10}), IsNear(Vec3(820, 720, 10)));

    camera.orthographic = true;
    camera.viewport = {{0.5f, 0}, {1, 0.5f}};
    // The viewport is the lower right quarter, centred on (960, 180), and 5 units fill half its
    // height, again 36 pixels each: x = 960 + 36, y = 180 - 5 * 36 = 0. The depth is 10 - 3 = 7.
    // Mirroring flips x about the viewport's centre, not the screen's, which gives 924.
    EXPECT_THAT(camera.worldToScreen({1, 3, -5}), IsNear(Vec3(996, 0, 7)));
    camera.mirrored = true;
    EXPECT_THAT(camera.worldToScreen({1, 3, -5}), IsNear(Vec3(924, 0, 7)));
}

// A press must reach what is drawn under it.
TEST_F(RenderTest, RaysScreenPointsAndTheProjectionAgree) {
    Camera& camera = createObject("Camera").setPosition({3, 4, -5}).setAngles({25, 40, 10}).add<Camera>();
    const Vec3 point{8, 1, 3};
    // The three bits of variant run through all eight combinations of the settings. 2.4 is wider
    // than the screen's 1280 / 720, about 1.78, so the aspect limit comes into play.
    for (int variant = 0; variant < 8; ++variant) {
        camera.orthographic = variant & 1;
        camera.mirrored = variant & 2;
        camera.narrowestAspect = variant & 4 ? 2.4f : 0;
        const Vec3 screen = camera.worldToScreen(point);
        EXPECT_THAT(camera.screenToWorld(screen), IsNear(point));
        const Ray ray = camera.screenRay(screen);
        // Holds only if the direction has length 1 and the origin lies on the line through the
        // point; an orthographic ray therefore cannot simply start at the camera's position.
        EXPECT_THAT(ray.at(glm::distance(ray.origin, point)), IsNear(point));
        const Vec4 clip = camera.projectionMatrix() * camera.viewMatrix() * Vec4(point, 1);
        // Dividing by w gives -1 to 1, which is mapped to 0 to 1 and then to pixels. This ties the
        // matrices used for drawing to worldToScreen.
        EXPECT_THAT((Vec2(clip) / clip.w * 0.5f + 0.5f) * screenSize(), IsNear(Vec2(screen)));
        EXPECT_LT(std::abs(clip.z), clip.w);
    }
}

TEST_F(RenderTest, TheMainCameraIsTheFirstLiveOneWithTheTag) {
    createObject("Map").add<Camera>().depth = 1;
    Camera& first = createObject("First", kMainCameraTag).add<Camera>();
    Camera& second = createObject("Second", kMainCameraTag).add<Camera>();
    EXPECT_EQ(Camera::main().get(), &first);
    first.object().setActive(false);
    EXPECT_EQ(Camera::main().get(), &second);
    ASSERT_EQ(Camera::all().size(), 2);
    // Map was created first but has the greater depth, so it comes last. The inactive First is
    // missing from the list, and Map is never main because it lacks the tag.
    EXPECT_EQ(Camera::all().back()->object().name, "Map");
    destroyNow(second.object());
    EXPECT_FALSE(Camera::main());
}

TEST_F(RenderTest, AMaterialChangedThroughARendererChangesThatObjectAlone) {
    const MaterialRef paint = makeMaterial({.color = kRed});
    MeshRenderer& changed = createObject("A").add<MeshRenderer>(nullptr, paint);
    MeshRenderer& other = createObject("B").add<MeshRenderer>(nullptr, paint);
    // The first call to material() gives this renderer a copy of its own, and the second has to
    // return that same copy. Writing to paint afterwards reaches only the renderer that still
    // shares it.
    changed.material().color = kBlue;
    changed.material().gloss = 1;
    paint->color = kGreen;
    EXPECT_EQ(changed.sharedMaterial()->color, kBlue);
    EXPECT_EQ(other.sharedMaterial()->color, kGreen);

    // Setting the shared material again also drops the private copy's claim, so the next
    // material() must copy anew instead of writing into paint.
    changed.setMaterial(paint);
    changed.material().color = kBlack;
    EXPECT_EQ(paint->color, kGreen);
    changed.setMaterial(paint, 1);
    // Removing slot 0 moves slot 1 down, which leaves paint in slot 0 and nothing in slot 1.
    changed.removeMaterial(0);
    EXPECT_EQ(changed.sharedMaterial(), paint);
    EXPECT_THROW(changed.material(1), MissingError);
}

TEST_F(RenderTest, AMeshIsBuiltOnlyWhenItsBoundsAreAskedFor) {
    int builds = 0;
    const MeshRef mesh = Mesh::make([&] {
        ++builds;
        return Geometry{.vertices = {{{1, 1, 1}}, {{2, 1, 4}}}};
    });
    Object& object = createObject("A").setPosition({10, 0, 0}).setAngles({0, 90, 0}).setLocalScale(2);
    const MeshRenderer& renderer = object.add<MeshRenderer>(mesh, makeMaterial({}));
    step();
    EXPECT_EQ(builds, 0);
    // Scaled by 2 the vertices are (2, 2, 2) and (4, 2, 8). The quarter turn sends x to -z and z
    // to x, giving (2, 2, -2) and (8, 2, -4), and the position adds 10 to x. Each bound thus mixes
    // coordinates of both vertices.
    EXPECT_THAT(renderer.bounds().min, IsNear(Vec3(12, 2, -4)));
    EXPECT_THAT(renderer.bounds().max, IsNear(Vec3(18, 2, -2)));
    EXPECT_EQ(builds, 1);
}

TEST(Texture, ADownloadThatIsNoPictureGivesNone) {
    // Only dots follow the PNG signature, so the bytes are judged by how they begin and not by
    // decoding them. An svg tag further inside a web page does not count.
    EXPECT_TRUE(Texture::fromBytes("\x89PNG\r\n\x1a\n..."));
    EXPECT_TRUE(Texture::fromBytes("<?xml version='1.0'?><svg/>"));
    for (const char* bytes : {"", "{\"status\":false}", "<html><svg/></html>"}) EXPECT_FALSE(Texture::fromBytes(bytes));
}

}  // namespace
}  // namespace vx
