/*
 * Defines the moves twice over, as the places of a rig's waypoints and as the names that a path
 * crosses in a given gear. The two must agree: the n-th name of a path has to stand in slot n,
 * because the detector fills its slots by position in the list and a trigger takes its slot from
 * the table.
 */
#include "game/race/pathrig/paths.h"

#include <fmt/format.h>

#include <algorithm>

namespace vx {
namespace {

std::string waypointName(std::string_view family, int number) { return fmt::format("WP_{}_{}", family, number); }

std::vector<WaypointPlace> layOutRig() {
    const Vec3 left = headingVector(-60);
    const Vec3 right = headingVector(60);
    std::vector<WaypointPlace> places{{"WP_0", 0, kZero}};
    // Reports come in the order of creation, so each path's waypoints are listed in driving order.
    const auto addRow = [&](std::string_view family, int firstSlot, Vec3 origin, Vec3 step) {
        // The slot runs ahead of the number where a row starts late: "LF" begins at slot 2, after
        // `WP_L_1`, so `WP_LF_1` has slot 2 and `WP_LF_4` slot 5.
        for (int slot = firstSlot, number = 1; slot <= kTopGear; ++slot, ++number) {
            places.push_back({waypointName(family, number), slot, origin + step * static_cast<float>(number)});
        }
    };
    addRow("L", 1, kZero, left);
    addRow("R", 1, kZero, right);
    addRow("F", 1, kZero, kForward);
    addRow("LF", 2, left, kForward);
    addRow("RF", 2, right, kForward);
    places.push_back({"WP_RearF", 1, -kForward});
    places.push_back({"WP_RearL", 1, -right});
    places.push_back({"WP_RearR", 1, -left});
    return places;
}

}  // namespace

std::vector<std::string> pathWaypoints(std::string_view path, int gear) {
    if (path == "Rear_F" || path == "Rear_L" || path == "Rear_R") {
        if (gear != kReverseGear && gear != kHighReverseGear) return {};
        return {fmt::format("WP_Rear{}", path.back())};
    }
    const bool shiftsLane = path == "LF" || path == "RF";
    if (gear < 1 || gear > kTopGear || !(shiftsLane || path == "F" || path == "L" || path == "R")) return {};

    std::vector<std::string> names;
    if (shiftsLane) names.push_back(waypointName(path.substr(0, 1), 1));
    // The list holds as many names as the gear. "LF" in gear 3 gives `WP_L_1`, `WP_LF_1`,
    // `WP_LF_2`; in gear 1 it is `WP_L_1` alone.
    for (int number = 1; std::ssize(names) < gear; ++number) names.push_back(waypointName(path, number));
    return names;
}

const std::vector<WaypointPlace>& rigWaypoints() {
    // Built once and never changed, so pointers from `findWaypoint` stay good.
    static const std::vector<WaypointPlace> places = layOutRig();
    return places;
}

const WaypointPlace* findWaypoint(std::string_view name) {
    const auto found = std::ranges::find(rigWaypoints(), name, &WaypointPlace::name);
    return found == rigWaypoints().end() ? nullptr : &*found;
}

bool isTrackCellTag(std::string_view tag) { return tag == "wp" || tag == "goline" || tag == "pit_f" || tag == "pit_r"; }

}  // namespace vx
