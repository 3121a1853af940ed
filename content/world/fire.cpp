#include "content/world/fire.h"

#include <cmath>
#include <set>

#include "content/sounds/sounds.h"
#include "content/world/pit_layout.h"
#include "content/world/road.h"
#include "content/world/track_plans.h"
#include "engine/audio/audio_source.h"
#include "game/race/control/fire_controller.h"
#include "game/track/layers.h"

namespace vx {
namespace {

/// A lap has about two and a half cells for each cell of its length, so the front makes half a cell a second.
constexpr float kSecondsPerCell = 0.8f;
/// The column of the main straight on which the fire starts. The way from there to the line is the car's head start.
constexpr int kSourceColumn = 3;
/// A fire's own place is this far above its cell.
constexpr float kFireLift = 0.5f;

void drawFlame(MeshBuilder& mesh, Vec3 foot, float height, Color color) {
    mesh.color(color).within({.position = foot, .scale = Vec3(height)}, [&] {
        mesh.lathe({{0.16f, 0}, {0.3f, 0.22f}, {0.17f, 0.58f}, {0, 1}}, 5, Shading::Flat);
    });
}

void drawFlames(MeshBuilder& mesh) {
    drawFlame(mesh, kZero, 0.66f, Color::hex(0xFF5A1F));
    for (int i = 0; i < 6; ++i) {
        const Vec3 outwards = headingVector(60.f * static_cast<float>(i));
        drawFlame(mesh, outwards * 0.22f, i % 2 ? 0.46f : 0.36f, Color::hex(i % 2 ? 0xFF8A1F : 0xF03A1A));
        drawFlame(mesh, outwards * 0.36f, i % 2 ? 0.2f : 0.27f, Color::hex(0xFFD23F));
    }
}

class FlickeringFlames final : public Component {
    void onLateUpdate() override {
        age_ += deltaTime();
        const float size = std::min(age_ * 3 + 0.05f, 1.f);
        const float flicker = 1 + 0.14f * std::sin(age_ * 11) + 0.08f * std::sin(age_ * 17.3f);
        object().setLocalScale(Vec3(1, flicker, 1) * size).setLocalAngles({0, age_ * 40, 0});
    }

    float age_ = 0;
};

void buildFire(Object& fire) {
    fire.tag = "fire";
    fire.add<Collider>(Box{{0.5f, 3 * kFireLift, 0.5f}}, kPlayerTriggerLayer);
    const Vec3 ground = kUp * (kRaceHeight + 2 * kPaintLift - kRaceCellHeight - kFireLift);
    const MeshRef embers = sharedMesh("embers", [](MeshBuilder& mesh) {
        mesh.color(Color::hex(0x7A1E12)).polygon(regularPolygon(kZero, kCellRadius * 0.94f, 6, 30));
    });
    show(fire.addChild("Embers").setLocalPosition(ground), embers, {glowingMaterial()}, Shadow::None);
    Object& flames = fire.addChild("Flames").setLocalPosition(ground);
    show(flames, sharedMesh("flames", drawFlames), {glowingMaterial()}, Shadow::None);
    flames.add<FlickeringFlames>();
}

/// The fire is behind the driver, who hears it come closer.
class FireRoar final : public Component {
    void onLateUpdate() override {
        constexpr float kHeardWithin = 14;
        const Vec3 player = findWithTag("Player")->position();
        const float gap = distanceToFire(object().get<Fire_Controller>(), player).value_or(kHeardWithin);
        object().get<AudioSource>().volume = std::max(0.f, 1 - gap / kHeardWithin);
    }
};

std::set<Hex> lapCells(TrackName name) {
    std::set<Hex> cells;
    for (const Hex center : schoolPlan(name).pieces) {
        cells.insert(center);
        for (const Hex step : kHexSteps) cells.insert(center + step);
    }
    for (const PitCell& pit : pitLaneAndStraight()) {
        // Without the column behind its source the fire can only go forwards.
        const bool onStraight = pit.cell.r >= 0 && pit.cell.q != kSourceColumn + 1;
        if (onStraight || pit.name == "wp_pit_f") cells.insert(pit.cell);
    }
    return cells;
}

std::vector<Hex> burningOrder(std::set<Hex> unlit) {
    std::vector<Hex> order{{kSourceColumn, 0}};
    unlit.erase(order.front());
    for (std::size_t i = 0; i < order.size(); ++i) {
        for (const Hex step : kHexSteps) {
            if (unlit.erase(order[i] + step)) order.push_back(order[i] + step);
        }
    }
    return order;
}

}  // namespace

Fire_Controller& addSpreadingFire(const SchoolTrack& school, TrackName name) {
    Object& object = createObject("Fire_Controller");
    Fire_Controller& fire = object.add<Fire_Controller>();
    fire.Fire = {"Fire", buildFire};
    fire.ExpireTime = kSecondsPerCell;
    for (const Hex cell : burningOrder(lapCells(name))) fire.Fire_Path.emplace_back(school.cellAt(cell));

    AudioSource& roar = object.add<AudioSource>(soundClip(Sound::Fire));
    roar.volume = 0;
    roar.loop = roar.playOnStart = true;
    object.add<FireRoar>();
    return fire;
}

std::optional<float> distanceToFire(const Fire_Controller& fire, Vec3 from) {
    // About as many as burn across the road.
    constexpr int kFront = 3;
    const std::vector<Object*>& fires = fire.object().childList();
    std::optional<float> nearest;
    int seen = 0;
    for (auto at = fires.rbegin(); at != fires.rend() && seen < kFront; ++at) {
        if (!(*at)->activeSelf()) continue;
        ++seen;
        const float distance = glm::distance((*at)->position() - kUp * kFireLift, from);
        nearest = std::min(nearest.value_or(distance), distance);
    }
    return nearest;
}

}  // namespace vx
