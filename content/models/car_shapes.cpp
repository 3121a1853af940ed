/*
 * Draws the car as lofts, aerofoils, plates and tubes into the builder that is passed in; nothing
 * is kept here between calls. Coordinates are the car's own, with +z forward, except that the
 * wheel parts are drawn round their own axle. Paired parts are written once, for the right side,
 * and repeated by `bothSides`. Colour, slot and uv map stay set in the builder until changed, so
 * the order of statements decides how each shape is painted. Body and chassis belong together: the
 * chassis closes the fronts that the body leaves open, using the same tables.
 */
#include "content/models/car_shapes.h"

#include <array>
#include <cmath>

#include "content/models/palette.h"

namespace vx {
namespace {

using namespace palette;

// Cross-sections from tail to nose: z, half width, bottom, top and, where given, the x of the
// middle. z must rise, or the skin faces inwards. The first and last have neither width nor
// height, which closes both ends.
constexpr std::array<Section, 12> kTub{{{-0.385f, 0, 0.065f, 0.065f},
                                        {-0.38f, 0.016f, 0.048f, 0.082f},
                                        {-0.28f, 0.04f, 0.03f, 0.105f},
                                        {-0.15f, 0.062f, 0.022f, 0.135f},
                                        {-0.06f, 0.068f, 0.022f, 0.142f},
                                        {0.04f, 0.064f, 0.024f, 0.14f},
                                        {0.13f, 0.053f, 0.034f, 0.138f},
                                        {0.24f, 0.04f, 0.05f, 0.124f},
                                        {0.34f, 0.03f, 0.044f, 0.096f},
                                        {0.415f, 0.022f, 0.032f, 0.064f},
                                        {0.445f, 0.013f, 0.031f, 0.049f},
                                        {0.455f, 0, 0.038f, 0.038f}}};
// The last section is still wide open; `drawChassis` closes it with an intake made from `back()`.
constexpr std::array<Section, 5> kEngineCover{{{-0.34f, 0, 0.09f, 0.09f},
                                               {-0.23f, 0.026f, 0.07f, 0.152f},
                                               {-0.13f, 0.04f, 0.09f, 0.206f},
                                               {-0.075f, 0.034f, 0.11f, 0.226f},
                                               {-0.05f, 0.026f, 0.12f, 0.224f}}};
// The fifth value shifts a section to the right: at z = -0.06 the pod spans x from 0.092 - 0.058 =
// 0.034 to 0.15.
constexpr std::array<Section, 5> kSidepod{{{-0.29f, 0.004f, 0.02f, 0.03f, 0.04f},
                                           {-0.18f, 0.044f, 0.018f, 0.074f, 0.072f},
                                           {-0.06f, 0.058f, 0.02f, 0.108f, 0.092f},
                                           {0.04f, 0.055f, 0.036f, 0.115f, 0.096f},
                                           {0.078f, 0.046f, 0.062f, 0.11f, 0.096f}}};

// Points of a livery that show its base colour and its stripe.
constexpr Vec2 kBaseSpot{0.5f, 0.8f};
// In `kPattern` the stripe fills the top 8 of 128 rows. 0.97 falls 3.84 rows from the top, inside
// it, and 0.8 falls 25.6 rows down, between the stripe and the slanted shapes that start at row
// 48. If those shapes move, these spots must follow.
constexpr Vec2 kStripeSpot{0.5f, 0.97f};

/// Wraps a livery round a loft, the same on both sides, from the floor up to `top` of its height.
MeshBuilder::UvMap wrappedLivery(float top) {
    return [top](Vec3 position, float around) {
        // A loft's `around` is 0 on the right, 0.25 at the top and 0.75 at the bottom. The top
        // gives fmod(1) = 0 and height 1, the bottom 0.5 and height 0, and both flanks height 0.5.
        // The height is continuous where `around` jumps back to 0, so a ring needs no seam.
        const float height = std::abs(std::fmod(around + 0.75f, 1.f) - 0.5f) * 2;
        return Vec2(glm::clamp((position.z + 0.45f) / 0.91f, 0.01f, 0.99f), glm::mix(0.02f, top, height));
    };
}

/// Closes the front of a loft with a dark air intake.
void drawIntake(MeshBuilder& mesh, Section mouth, int sides, float squareness) {
    const float middle = (mouth.bottom + mouth.top) / 2;
    // A nearly flat cone, its tip 0.001 ahead of the mouth. `sides` and `squareness` must match
    // the loft being closed, so that both rims have the same points. The colour stays `kInk`
    // afterwards.
    const std::array sections{mouth, Section{mouth.z + 0.001f, 0, middle, middle, mouth.x}};
    mesh.color(kInk).loft(sections, sides, squareness);
}

struct Rib {
    /// The leading edge.
    Vec3 nose;
    float chord;
    /// Of the trailing edge above the leading one.
    float rise;
};

/// An aerofoil through ribs of rising x.
void drawAerofoil(MeshBuilder& mesh, std::initializer_list<Rib> ribs) {
    std::vector<std::vector<Vec3>> rings;
    for (const auto& [nose, chord, rise] : ribs) {
        const Vec3 tail = nose + Vec3(0, rise, -chord);
        // A quarter of the rise at half the chord lies below the straight line from nose to tail,
        // so the wing curves up towards its tail.
        const Vec3 middle = nose + Vec3(0, rise * 0.25f, -chord * 0.5f);
        const Vec3 half = kUp * 0.004f;
        // The tail is listed twice so that the upper and lower surfaces each have a tail vertex
        // with its own normal, which keeps that edge sharp. The strip between the two has no
        // width, and `addTriangle` drops it. The ends of the wing are not capped.
        rings.push_back({tail, tail, middle + half, nose + half - kForward * 0.005f, nose, middle - half});
    }
    mesh.skin(rings, Shading::Smooth);
}

/// An upright plate on the right side, from (z, y) corners that run clockwise as seen from there.
void drawPlate(MeshBuilder& mesh, float x, std::initializer_list<Vec2> corners) {
    Polygon outline;
    for (const Vec2 corner : corners) outline.emplace_back(x, corner.y, corner.x);
    // The thickness grows inwards from `x`: a plate at 0.21 fills 0.204 to 0.21, and one at 0.003
    // is centred on the car.
    mesh.prism(outline, 0.006f);
}

// A lower and an upper V for the right side: two legs each, from x = `root` to a joint 0.03 inside
// the hub. The colour is the caller's.
void drawWishbones(MeshBuilder& mesh, Vec3 hub, float root) {
    for (const float lift : {-0.016f, 0.022f}) {
        const Vec3 joint = hub + Vec3(-0.03f, lift, 0);
        const Vec3 anchor{root, hub.y + lift + 0.004f, hub.z};
        mesh.tube({anchor + kForward * 0.045f, joint}, 0.0045f);
        mesh.tube({anchor - kForward * 0.075f, joint}, 0.0045f);
    }
}

void drawDriver(MeshBuilder& mesh) {
    mesh.color(kInk).ellipsoid({0, 0.136f, 0.02f}, {0.043f, 0.01f, 0.075f}, 10);
    mesh.color(kGold).ellipsoid({0, 0.163f, -0.005f}, {0.031f, 0.031f, 0.034f}, 12);
    // Reaches z = 0.008 + 0.025 = 0.033, while the gold helmet ends at 0.029, so the visor shows
    // through its front.
    mesh.color(kInk).ellipsoid({0, 0.165f, 0.008f}, {0.028f, 0.012f, 0.025f}, 8);
    mesh.color(kCarbon).bothSides([&] {
        mesh.tube({{0.056f, 0.13f, -0.06f},
                   {0.054f, 0.174f, -0.025f},
                   {0.046f, 0.186f, 0.03f},
                   {0.026f, 0.188f, 0.068f},
                   {0, 0.187f, 0.08f}},
                  0.0055f, 5);
    });
    mesh.tube({{0, 0.188f, 0.078f}, {0, 0.135f, 0.118f}}, 0.005f);
}

/// Lays the y axis of a lathe along -x, so that its top is the wheel's outer face.
void onAxle(MeshBuilder& mesh, const std::function<void()>& draw) { mesh.within({kZero, euler(0, 0, 90)}, draw); }

/// Part of a flat ring about the y axis, facing up.
void drawArc(MeshBuilder& mesh, float y, Vec2 radii, float from, float to, int steps) {
    // Angles are headings in degrees, and `to` must exceed `from`, or the quads face down. `radii`
    // holds the inner radius, then the outer.
    for (int i = 0; i < steps; ++i) {
        const Vec3 a = headingVector(from + (to - from) * static_cast<float>(i) / static_cast<float>(steps));
        const Vec3 b = headingVector(from + (to - from) * static_cast<float>(i + 1) / static_cast<float>(steps));
        const Vec3 lift = kUp * y;
        mesh.polygon({a * radii.x + lift, a * radii.y + lift, b * radii.y + lift, b * radii.x + lift});
    }
}

}  // namespace

void drawBody(MeshBuilder& mesh, Paintwork paintwork) {
    const int tubSlot = paintwork == Paintwork::TeamColor ? 1 : 0;
    mesh.slot(tubSlot).uv(wrappedLivery(0.98f)).loft(kTub, 16, 0.35f);
    // The stripe begins at 1 - 8/128 = 0.9375 of the picture's height. The tub's wrap reaches it
    // with 0.98; this one stops at 0.88 and shows none. The sidepods below reuse this slot and
    // map.
    mesh.slot(0).uv(wrappedLivery(0.88f)).loft(kEngineCover, 12, 0.15f);
    mesh.bothSides([&] { mesh.loft(kSidepod, 12, 0.4f); });

    mesh.slot(1);
    drawPlate(mesh, 0.003f, {{-0.31f, 0.11f}, {-0.3f, 0.185f}, {-0.11f, 0.218f}, {-0.15f, 0.15f}});
    mesh.bothSides([&] { mesh.ellipsoid({0.098f, 0.148f, 0.085f}, {0.02f, 0.009f, 0.011f}, 6); });
}

void drawFrontWing(MeshBuilder& mesh) {
    mesh.bothSides([&] {
        // Set inside the lambda because that runs twice: the mirrored pass would otherwise start
        // with the `kBaseSpot` left by the first. A single point as the map gives a shape one flat
        // colour.
        mesh.uv(kStripeSpot);
        // The open end at x = 0.205 is hidden in the end plate, which fills 0.204 to 0.21.
        drawAerofoil(mesh, {{{0, 0.02f, 0.47f}, 0.06f, 0.006f}, {{0.205f, 0.018f, 0.425f}, 0.05f, 0.006f}});
        mesh.uv(kBaseSpot);
        drawAerofoil(mesh, {{{0.02f, 0.03f, 0.412f}, 0.04f, 0.012f},
                            {{0.12f, 0.03f, 0.394f}, 0.045f, 0.028f},
                            {{0.205f, 0.028f, 0.38f}, 0.042f, 0.022f}});
        drawPlate(mesh, 0.21f, {{0.335f, 0.012f}, {0.335f, 0.066f}, {0.37f, 0.062f}, {0.43f, 0.032f}, {0.43f, 0.012f}});
    });
}

void drawBackWing(MeshBuilder& mesh) {
    mesh.bothSides([&] {
        mesh.uv(kBaseSpot);
        drawAerofoil(mesh, {{{0, 0.178f, -0.335f}, 0.066f, 0.016f}, {{0.132f, 0.188f, -0.34f}, 0.06f, 0.01f}});
        drawPlate(mesh, 0.136f,
                  {{-0.425f, 0.12f}, {-0.445f, 0.24f}, {-0.36f, 0.232f}, {-0.33f, 0.19f}, {-0.37f, 0.11f}});
        mesh.uv(kStripeSpot);
        // The flap's nose, at y = 0.204, is 0.01 above the main plane's tail at 0.178 + 0.016 =
        // 0.194, which keeps a slot open between them.
        drawAerofoil(mesh, {{{0, 0.204f, -0.398f}, 0.038f, 0.03f}, {{0.132f, 0.206f, -0.398f}, 0.038f, 0.028f}});
    });
}

void drawChassis(MeshBuilder& mesh) {
    mesh.color(kCarbon).prism({{-0.1f, 0.02f, -0.36f},
                               {-0.168f, 0.02f, -0.17f},
                               {-0.16f, 0.02f, 0.1f},
                               {-0.03f, 0.02f, 0.19f},
                               {0.03f, 0.02f, 0.19f},
                               {0.16f, 0.02f, 0.1f},
                               {0.168f, 0.02f, -0.17f},
                               {0.1f, 0.02f, -0.36f}},
                              0.008f);
    // Sides and squareness repeat those of the lofts in `drawBody`; change them together.
    drawIntake(mesh, kEngineCover.back(), 12, 0.15f);
    mesh.bothSides([&] {
        drawIntake(mesh, kSidepod.back(), 12, 0.4f);
        // Needed in each pass, as `drawIntake` leaves `kInk` behind. The centre plate after the
        // lambda relies on it too.
        mesh.color(kCarbon);
        drawWishbones(mesh, kFrontHub, 0.03f);
        drawWishbones(mesh, kBackHub, 0.02f);
        // The stalk ends inside the mirror that `drawBody` puts at x = 0.098.
        mesh.tube({{0.055f, 0.125f, 0.09f}, {0.09f, 0.145f, 0.086f}}, 0.003f, 3);
        drawAerofoil(mesh, {{{0, 0.1f, -0.365f}, 0.05f, 0.02f}, {{0.132f, 0.114f, -0.37f}, 0.045f, 0.014f}});
        drawPlate(mesh, 0.07f, {{-0.4f, 0.02f}, {-0.4f, 0.06f}, {-0.3f, 0.03f}, {-0.3f, 0.02f}});
    });
    drawPlate(mesh, 0.003f, {{-0.38f, 0.07f}, {-0.39f, 0.186f}, {-0.36f, 0.178f}, {-0.33f, 0.08f}});
    mesh.color(kAccent).box({0, 0.066f, -0.39f}, {0.022f, 0.022f, 0.012f});
    drawDriver(mesh);
}

void drawTyre(MeshBuilder& mesh) {
    onAxle(mesh, [&] {
        // From the middle of the inner wall, over the tread, to a lip inside the outer face. The
        // hole of radius 0.04 that remains is closed by the disc in `drawRim`.
        mesh.lathe({{0, -0.036f},
                    {0.062f, -0.038f},
                    {kWheelRadius, -0.027f},
                    {kWheelRadius, 0.027f},
                    {0.063f, 0.038f},
                    {0.042f, 0.038f},
                    {0.04f, 0.024f}},
                   20);
    });
}

void drawTyreBand(MeshBuilder& mesh) {
    onAxle(mesh, [&] {
        // Two arcs with gaps, so that the wheel is seen to turn; the driver sees those on the inner wall.
        for (const float side : {1.f, -1.f}) {
            // The negative scale turns the copy over to the inner wall, and `within` corrects its
            // winding. At 0.0392 the band clears the wall's 0.038 and does not flicker against it.
            mesh.within({.scale = {1, side, 1}}, [&] {
                for (const float start : {0.f, 180.f}) drawArc(mesh, 0.0392f, {0.05f, 0.058f}, start, start + 150, 6);
            });
        }
    });
}

void drawRim(MeshBuilder& mesh) {
    onAxle(mesh, [&] {
        // A ten-sided disc is narrowest at its edges, 0.043 * cos 18° = 0.0409, which still covers
        // the tyre's hole.
        mesh.color(kInk).polygon(regularPolygon(kUp * 0.025f, 0.043f, 10));
        mesh.color(kSteel.mixed(kWhite, 0.5f));
        drawArc(mesh, 0.0388f, {0.038f, 0.043f}, 0, 360, 15);
        // Five spokes, set behind the ring at 0.0388, which overlaps their outer ends.
        for (float spoke = 0; spoke < 360; spoke += 72) drawArc(mesh, 0.034f, {0.004f, 0.042f}, spoke, spoke + 22, 1);
        mesh.color(kAccent).lathe({{0.011f, 0.03f}, {0.008f, 0.04f}, {0, 0.041f}}, 6);
    });
}

void drawCockpitNose(MeshBuilder& mesh) {
    // Drops the four rearmost sections, so the nose starts at z = -0.06 and is open there.
    const std::span<const Section> nose = std::span(kTub).subspan(4);
    mesh.loft(nose, 20, 0.35f);
    mesh.slot(1).color(kPaint);
    // Stops before the tip, which has no width. The strip is raised by 0.0006 to stay clear of the
    // loft beneath it.
    for (std::size_t i = 1; i + 1 < nose.size(); ++i) {
        const auto edge = [](const Section& cut, float side) {
            return Vec3(side * cut.halfWidth * 0.22f, cut.top + 0.0006f, cut.z);
        };
        mesh.polygon({edge(nose[i - 1], -1), edge(nose[i], -1), edge(nose[i], 1), edge(nose[i - 1], 1)});
    }
    mesh.color(kCarbon).bothSides([&] { drawWishbones(mesh, kCockpitHub, 0.03f); });
}

void drawCockpitMirrors(MeshBuilder& mesh) {
    mesh.bothSides([&] {
        // Slot and colour are set again here because the first pass ends in slot 1.
        mesh.slot(0).color(kWhite).tube({{0.05f, 0.11f, 0.09f}, {0.17f, 0.145f, 0.09f}, kCockpitMirror}, 0.003f, 6);
        // Tips the box so that its top, which carries the glass, faces back to the driver. Its +z
        // edge becomes the upper one, hence the light colours there.
        mesh.within({kCockpitMirror, euler(-65, 18, 0)}, [&] {
            mesh.bevelledBox(kZero, {0.056f, 0.014f, 0.028f}, 0.006f);
            const std::array glass{kTarmac, Color::hex(0xBFE2FA), Color::hex(0xBFE2FA), kTarmac};
            // The box's top is at 0.007 with half sizes 0.022 and 0.008 inside the bevel; the
            // glass lies 0.0004 above it and just within its edges.
            mesh.slot(1).polygon({{-0.0215f, 0.0074f, -0.0075f},
                                  {-0.0215f, 0.0074f, 0.0075f},
                                  {0.0215f, 0.0074f, 0.0075f},
                                  {0.0215f, 0.0074f, -0.0075f}},
                                 glass);
        });
    });
}

}  // namespace vx
