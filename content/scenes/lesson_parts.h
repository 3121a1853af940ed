// What the lessons' and tutorials' scenes share, beyond the parts of every race.
#pragma once

#include "content/world/tracks.h"
#include "engine/core/color.h"

namespace vx {

class LessonDisplay;

/// Where something stands across a track, and the heading at which the car passes it.
struct TrackSpot {
    Vec3 position = kZero;
    float heading = 0;
    /// Of its trigger, and about half the width of the road.
    float radius = 1.5f;
};

/// "WP_Win_1_2": the trigger tagged "win", on a chequered line under an arch.
Object& addFinish(const TrackSpot& spot);
/// "sectorTrigger".
Object& addSectorTrigger(const TrackSpot& spot);
/// A board for the player's time and the record. It stands at `spot` and faces the car.
void addRecordBoard(const TrackSpot& spot);
/// The display's `Look_Scr`, with that many banner billboards around the track.
void addBanners(LessonDisplay& display, Object& track, int count);
/// Lights up the cell at `position`, under a bobbing arrow.
Object& addCellMarker(std::string name, Vec3 position, Color color);

}  // namespace vx
