/*
 * Makes a sky from an atmosphere: a panorama painted on the processor, and a mesh with a dome to
 * carry it and up to two ranges of hills. Cloud densities come from noise that repeats along x, so
 * the picture joins up with itself around the dome. They do not depend on the atmosphere and are
 * worked out once; each panorama only colours them anew.
 */
#include "engine/platform/sky.h"

#include <cmath>
#include <tuple>

namespace vx {
namespace {

constexpr int kPanoramaWidth = 1024;
constexpr int kPanoramaHeight = 256;
constexpr int kPanoramaRepeats = 3;

float latticeValue(int x, int y) {
    // Unsigned on purpose: the products are meant to wrap round, which signed integers may not do.
    std::uint32_t hash = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    hash = (hash ^ hash >> 13) * 1274126177u;
    return static_cast<float>((hash ^ hash >> 16) & 0xFFFF) / 0xFFFF;
}

/// From 0 to 1, repeating every `period` along x, which is not negative.
float noise(Vec2 point, int period) {
    // The conversion cuts towards zero, so it finds the cell only for coordinates that are not
    // negative.
    const glm::ivec2 cell(point);
    const Vec2 within = point - Vec2(cell);
    // Flat at both ends, so neighbouring cells meet without a crease.
    const Vec2 t = within * within * (3.f - 2.f * within);
    const int left = cell.x % period;
    // With a period of 8, cell 7 blends into cell 0, which closes the seam.
    const int right = (left + 1) % period;
    return glm::mix(glm::mix(latticeValue(left, cell.y), latticeValue(right, cell.y), t.x),
                    glm::mix(latticeValue(left, cell.y + 1), latticeValue(right, cell.y + 1), t.x), t.y);
}

float layeredNoise(Vec2 point, int period, int layers) {
    float sum = 0;
    for (int layer = 0; layer < layers; ++layer) {
        const int scale = 1 << layer;
        // Each layer is twice as fine and half as strong. The period grows with the scale, so the
        // sum still repeats, and the shift in y gives each layer other lattice rows.
        sum += (noise(point * static_cast<float>(scale) + Vec2(0, 17 * layer), period * scale) - 0.5f) / scale;
    }
    return 0.5f + sum / 2;
}

/// The panorama spends most of its rows near the horizon, where a driver looks.
float elevationAt(float v) { return 90 * v * (0.3f + 0.7f * v * v); }

// Row 0 is the top. The middle of the picture stands only about 21 degrees up, so half the rows
// cover that lowest strip.
float elevationOfRow(int row) { return elevationAt(1 - (row + 0.5f) / kPanoramaHeight); }

/// How much cloud shows there: none on the horizon, and none overhead, where the panorama is pinched.
float presenceAt(float elevation) {
    return 0.92f * glm::smoothstep(1.f, 6.f, elevation) * (1 - glm::smoothstep(35.f, 60.f, elevation));
}

std::vector<float> makeCloudDensities() {
    constexpr int kCloudsAcross = 8;
    std::vector<float> densities(kPanoramaWidth * kPanoramaHeight);
    for (int row = 0; row < kPanoramaHeight; ++row) {
        // No cloud could show in these rows, so they keep a density of 0.
        if (presenceAt(elevationOfRow(row)) == 0) continue;
        // Clouds grow flatter with distance.
        const float y = 6.5f * std::log(1 + elevationOfRow(row) / 9) + 40;
        for (int column = 0; column < kPanoramaWidth; ++column) {
            // Runs from 0 to just under 8, the period of the noise, so the last column continues
            // into the first.
            const float x = static_cast<float>(column * kCloudsAcross) / kPanoramaWidth;
            densities[row * kPanoramaWidth + column] = layeredNoise({x, y}, kCloudsAcross, 5);
        }
    }
    return densities;
}

Pixels paintPanorama(const Atmosphere& air) {
    constexpr int kLightingRows = 4;
    static const std::vector<float> densities = makeCloudDensities();
    Pixels pixels{kPanoramaWidth, kPanoramaHeight, std::vector<std::uint8_t>(4 * densities.size())};
    std::uint8_t* out = pixels.rgba.data();
    // Less cloud means a higher bar: density must pass 0.72 at `clouds` 0, but only 0.3 at 1.
    const float threshold = lerp(0.72f, 0.3f, air.clouds);
    const Color cloudShade = air.cloudColor.mixed(air.zenith, 0.2f) * Color{0.9f, 0.9f, 0.92f};
    for (int row = 0; row < kPanoramaHeight; ++row) {
        // At 11 degrees the colour has gone 63% of the way to the zenith's.
        const Color clear = air.horizon.mixed(air.zenith, 1 - std::exp(-elevationOfRow(row) / 11));
        const float presence = presenceAt(elevationOfRow(row));
        const float* here = &densities[row * kPanoramaWidth];
        const float* above = &densities[std::max(row - kLightingRows, 0) * kPanoramaWidth];
        for (int x = 0; x < kPanoramaWidth; ++x) {
            // More cloud a few rows up than here marks an underside, which takes the shaded
            // colour.
            const Color cloud = air.cloudColor.mixed(cloudShade, glm::smoothstep(-0.03f, 0.1f, above[x] - here[x]));
            const Color sky = clear.mixed(cloud, glm::smoothstep(threshold, threshold + 0.11f, here[x]) * presence);
            for (float channel : {sky.r, sky.g, sky.b, 1.f}) *out++ = std::lrint(std::clamp(channel, 0.f, 1.f) * 255);
        }
    }
    return pixels;
}

/// Joins rows of `columns` + 1 vertices, from `first` to the last one made.
void stitch(Geometry& geometry, int slot, std::uint32_t first, std::uint32_t columns) {
    const std::uint32_t stride = columns + 1;
    for (std::uint32_t low = first; low + stride < geometry.vertices.size(); ++low) {
        // The last vertex of a row has no neighbour to its right; joining it would run a triangle
        // back across the whole row.
        if ((low - first) % stride == columns) continue;
        auto& indices = geometry.slots[slot];
        indices.insert(indices.end(), {low, low + stride, low + stride + 1, low, low + stride + 1, low + 1});
    }
}

Vec3 direction(float turn, float elevation) { return euler(-elevation, turn * 360, 0) * kForward; }

void addDome(Geometry& geometry) {
    constexpr int kColumns = 36;
    constexpr int kRows = 10;
    for (int row = 0; row <= kRows; ++row) {
        const float v = static_cast<float>(row) / kRows;
        // One vertex more than there are columns: the last lies where the first does but needs its
        // own `uv`, 3 instead of 0.
        for (int column = 0; column <= kColumns; ++column) {
            const float turn = static_cast<float>(column) / kColumns;
            // Short of the top and bottom rows, which would wrap round into each other.
            const Vec2 uv{turn * kPanoramaRepeats, std::clamp(v, 0.01f, 0.9f)};
            geometry.vertices.push_back({.position = direction(turn, elevationAt(v)), .uv = uv});
        }
    }
    stitch(geometry, Sky::kDomeSlot, 0, kColumns);
}

void addHills(Geometry& geometry, const Atmosphere& air, int peaks, float height, Color color) {
    constexpr int kColumns = 240;
    // Lets `stitch` join this range alone, not to the dome or to an earlier range.
    const auto first = static_cast<std::uint32_t>(geometry.vertices.size());
    // The foot, the ridge, and above it a thin fringe that smooths the edge.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column <= kColumns; ++column) {
            const float turn = static_cast<float>(column) / kColumns;
            // Noise of 0.5 gives 0.65 of the height; the floor of 0.05 keeps a low ridge in the
            // gaps.
            const float ridge = height * std::max(layeredNoise({turn * peaks, peaks}, peaks, 3) * 2 - 0.35f, 0.05f);
            const float elevation = row == 0 ? -0.1f : ridge + (row - 1) * 0.1f;
            // Low parts of the ridge stay nearer to the haze, and the foot is all haze.
            const Color shade = row == 0 ? air.haze : air.haze.mixed(color, std::min(0.4f + ridge / height, 1.f));
            geometry.vertices.push_back({.position = direction(turn, elevation), .color = shade.withAlpha(row < 2)});
        }
    }
    stitch(geometry, Sky::kHillsSlot, first, kColumns);
}

Geometry buildSky(const Atmosphere& air) {
    Geometry geometry;
    // `stitch` indexes the slots, so they must exist first. Without hills their slot stays empty.
    geometry.slots.resize(2);
    addDome(geometry);
    if (air.hills.a > 0) {
        // The taller range, paled towards the horizon, goes in before the lower one, so its
        // triangles come first in the slot.
        addHills(geometry, air, 17, 5.2f, air.hills.mixed(air.horizon, 0.4f));
        addHills(geometry, air, 13, 2.8f, air.hills);
    }
    return geometry;
}

}  // namespace

Sky::Sky(const Atmosphere& air)
    : atmosphere(air),
      mesh(Mesh::make([air] { return buildSky(air); })),
      panorama(Texture::fromPixels(paintPanorama(air))) {}

bool Sky::suits(const Atmosphere& air) const {
    const auto looks = [](const Atmosphere& of) {
        // Exactly the fields that the panorama and the mesh are made from. One that either starts
        // to read belongs here too, or a change to it would leave an outdated sky.
        return std::tie(of.zenith, of.horizon, of.clouds, of.cloudColor, of.hills, of.haze);
    };
    return looks(air) == looks(atmosphere);
}

}  // namespace vx
