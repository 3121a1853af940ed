#include "content/world/scenery.h"

#include <algorithm>
#include <cmath>

#include "content/models/shared.h"
#include "content/world/props.h"
#include "content/world/road.h"
#include "content/world/site_plan.h"
#include "content/world/sky.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "game/track/layers.h"

namespace vx {
namespace {

constexpr float kGroundHeight = -0.012f;
/// Props are merged into one mesh for each square of a grid, so that those out of sight cost nothing. The outer squares
/// reach to the horizon.
constexpr int kGridSide = 5;
constexpr float kSquareSize = 10;

Color grassAt(Vec3 point) {
    const float lushness = std::sin(point.x * 0.21f + 1) * std::sin(point.z * 0.17f) * 0.5f + 0.5f;
    return Color::hex(0x62B04B).mixed(Color::hex(0x47A04E), lushness);
}

/// Mown stripes around the circuit, and plain meadow out to the horizon.
void drawGround(MeshBuilder& mesh) {
    constexpr float kMown = 48;
    constexpr float kStripe = 2.4f;
    constexpr float kPatch = 12;
    bool light = false;
    for (float x = -kMown; x < kMown - 1; x += kStripe) {
        light = !light;
        for (float z = -kMown; z < kMown; z += kPatch) {
            const Polygon corners{{x, 0, z}, {x, 0, z + kPatch}, {x + kStripe, 0, z + kPatch}, {x + kStripe, 0, z}};
            std::vector<Color> colors;
            for (const Vec3 corner : corners)
                colors.push_back(grassAt(corner).mixed(Color::hex(0xB7E06A), light ? 0.11f : 0));
            mesh.polygon(corners, colors);
        }
    }
    const auto square = [](float half) { return regularPolygon(kZero, half * std::sqrt(2.f), 4, 45); };
    mesh.color(Color::hex(0x58AA4E)).skin({square(400), square(150), square(90), square(kMown - 0.01f)}, Shading::Flat);
}

int squareOf(Vec3 offset) {
    const auto index = [](float length) {
        return std::clamp(roundToInt(length / kSquareSize) + kGridSide / 2, 0, kGridSide - 1);
    };
    return index(offset.z) * kGridSide + index(offset.x);
}

/// The plan is made when the first of its meshes is drawn, and so never without a window.
class Site {
public:
    explicit Site(Circuit circuit) : circuit_(std::move(circuit)), center_(circuit_.center()) {}

    void draw(MeshBuilder& mesh, int square, Shadow shadow) {
        if (props_.empty()) props_ = planSite(circuit_);
        Random random(square + 1);
        for (const Prop& prop : props_) {
            if (prop.castsShadow != (shadow == Shadow::Cast)) continue;
            if (squareOf(prop.pose.position - center_) != square) continue;
            mesh.within(prop.pose, [&] { prop.draw(mesh, random); });
        }
    }

private:
    Circuit circuit_;
    Vec3 center_;
    std::vector<Prop> props_;
};

Circuit surveyTrack(const Object& track) {
    Circuit circuit;
    for (const Ref<Collider>& collider : track.findAllBelow<Collider>()) {
        if (collider->layer() == kCellLayer) circuit.cells.push_back(collider->object().position());
    }
    if (const Ref<Object> pit = track.findChild("pitPiece(Clone)"))
        circuit.pit = Pose{pit->position(), pit->rotation()};
    return circuit;
}

/// Waits for a track at race scale, which spectators and replays get only after their scene has started.
class Landscaper final : public Component {
    void onStart() override { landscape(); }
    void onLateUpdate() override { landscape(); }

    void landscape() {
        const Ref<Object> track = findObject("Track");
        if (!track || track->scale().x < 2) return;
        Circuit circuit = surveyTrack(*track);
        if (circuit.cells.empty()) return;
        addProps(object(), std::move(circuit));
        setEnabled(false);
    }
};

/// Takes what spans the road out of a view from just above, where it would hide cells.
class ClearTopView final : public Component {
    void onLateUpdate() override {
        const Ref<Camera> camera = Camera::main();
        if (!camera) return;
        const float height = camera->object().position().y;
        camera->layers =
            height > 3.5f && height < 12 ? camera->layers & ~kOverheadView : camera->layers | kOverheadView;
    }
};

/// The gantry's lamps come on in red, one by one, and all turn green for a moment at the start.
class GantryLights final : public Component {
public:
    explicit GantryLights(std::function<float()> countdown) : countdown_(std::move(countdown)) {}

private:
    void onLateUpdate() override {
        constexpr float kSecondsPerLamp = 0.6f;
        const float remaining = countdown_();
        if (remaining > 0) {
            counting_ = true;
            light(static_cast<int>(remaining / kSecondsPerLamp), Color::hex(0xFF2A1F));
        } else if (std::exchange(counting_, false)) {
            light(0, Color::hex(0x3CFF8A));
            after(4, [this] { light(std::numeric_limits<int>::max(), kWhite); });
        }
    }

    void light(int darkLamps, Color color) {
        if (!lamps_) lamps_ = findObject("StartLights");
        if (!lamps_) return;
        for (int i = 0; i < lamps_->childCount(); ++i) {
            lamps_->child(i).setActive(i < lamps_->childCount() - darkLamps).get<MeshRenderer>().material().color =
                color;
        }
    }

    std::function<float()> countdown_;
    Ref<Object> lamps_;
    bool counting_ = false;
};

}  // namespace

void addProps(Object& parent, Circuit circuit) {
    const auto site = std::make_shared<Site>(std::move(circuit));
    for (int square = 0; square < kGridSide * kGridSide; ++square) {
        for (const Shadow shadow : {Shadow::Cast, Shadow::None}) {
            const MeshRef props = propMesh([=](MeshBuilder& mesh) { site->draw(mesh, square, shadow); });
            show(parent.addChild("Props"), props, propMaterials(), shadow).receivesShadow = shadow == Shadow::Cast;
        }
    }
}

Object& addGrass() {
    Object& grass = createObject("Grass").setPosition(kUp * kGroundHeight);
    show(grass, sharedMesh("ground", drawGround), {mattMaterial()}, Shadow::None);
    return grass;
}

Object& addScenery(SceneryCues cues) {
    Object& scenery = createObject("Scenery").setPosition(kUp * kGroundHeight);
    addGrass().setParent(scenery);
    addSky(scenery, std::move(cues.weather));
    scenery.add<Landscaper>();
    scenery.add<ClearTopView>();
    if (cues.countdown) scenery.add<GantryLights>(std::move(cues.countdown));
    return scenery;
}

}  // namespace vx
