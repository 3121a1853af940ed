// What every race on a built track does to set itself up: it finds the kept "Track", its pits and its grid, runs the
// time trial's clock, and lines the curbs with billboards. A mode places the cars, and says what a time-out means.
#pragma once

#include <vector>

#include "engine/render/texture.h"
#include "engine/scene/scene.h"

namespace vx {

class RaceCar;
class Text;

/// The marker of box `num`, or none. Its parent is the box's cell, and that one's parent the coloured stall.
Ref<Object> PitAt(int num);
/// The way in which a car leaves that box, and in which the grid faces.
inline float headingOfPit(const Object& pit) { return pit.yaw() + 180; }
/// The cell of that start position, or none.
Ref<Object> gridCell(int pos);
/// Without such a cell, `obj` keeps its place.
Vec3 PositionAt(int pos, const Object& obj);
void PlaceAtPosition(int pos, Object& obj);

/// Of the curbs around a piece that have no billboard, the one with the least road beside it, where a board hides the
/// least. None when there is no such curb.
Ref<Object> quietestCurb(const Object& piece);
/// Stands at most one billboard on a curb beside each lane piece of the track.
std::vector<Ref<Object>> CreateBillBoards(const Object& track, const Prefab& billBoardObj);
/// Gives each billboard a banner of the advert network, one download at a time.
Routine FetchAdOnBanner(std::vector<Ref<Object>> billBoards);

class RaceSetup : public Component {
public:
    // Set by the scene.

    /// Its parent is the clock box.
    Ref<Text> TrackTime_Text;
    /// The mark of the player's own box.
    Ref<Object> GarageColor;
    Prefab opponentModel;
    Prefab billBoardObj;

    Ref<Object> track;
    std::vector<Ref<Object>> billBoards;
    /// The seconds left of the time trial. The clock runs while `DS_Lap` is 0.
    float totalTrackTime = 0;

protected:
    explicit RaceSetup(float secondsPerPiece) : secondsPerPiece_(secondsPerPiece) {}

    /// The mode's own start steps, once `track` is known and the clock is wound.
    virtual void onSetUp() = 0;
    /// The clock has run out. Must set `DS_Lap` to 1.
    virtual void onTimeOver() = 0;
    /// The seconds that the clock loses in this frame.
    virtual float clockStep() const { return deltaTime(); }

    static RaceCar& car();
    void windClock();
    void hideClock();
    /// Makes that box the player's own.
    void markOwnPit(const Object& pit);
    /// Begins the recording with the clock and the car's pose.
    void recordTrialStart() const;

private:
    void onStart() final;
    void onUpdate() final;
    void CheckBlockPit();

    const float secondsPerPiece_;
};

}  // namespace vx
