// What the lessons' and tutorials' scenes share, beyond the parts of every race.
#pragma once

#include "content/world/tracks.h"

namespace vx {

class LessonDisplay;

/// Where something stands across a track, and the heading at which the car passes it.
struct TrackSpot {
    Vec3 position = kZero;
    float heading = 0;
    /// Of its trigger, and about half the width of the road.
    float radius = 1.5f;
};

/// "WP_Win_1_2": the trigger tagged "win", under a chequered arch.
Object& addFinish(const TrackSpot& spot);
/// "sectorTrigger".
Object& addSectorTrigger(const TrackSpot& spot);
/// The display's `YourRecord` and `SectorRecord`, on a board that stands at `spot` and faces the car.
void addRecordBoard(LessonDisplay& display, const TrackSpot& spot);
/// The display's `Look_Scr`, with that many banner billboards around the track.
void addBanners(LessonDisplay& display, Object& track, int count);

}  // namespace vx
