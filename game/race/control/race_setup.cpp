/*
 * Prepares a race on a built track and runs the trial clock. `onStart` finds the track, winds the
 * clock from it, runs the mode's `onSetUp`, then puts up the billboards and hands them to the
 * display. `onUpdate` counts down while `DS_Lap` is 0 and reports the time-out. The free functions
 * find pit boxes and grid cells by tag and name.
 */
#include "game/race/control/race_setup.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/ui/text.h"
#include "game/app/comunication.h"
#include "game/race/car/race_car.h"
#include "game/race/control/race_display.h"

namespace vx {

Ref<Object> PitAt(int num) {
    const std::string boxName = "Pit_" + toText(num);
    Ref<Object> found;
    for (const Ref<Object>& marker : findAllWithTag("pit")) {
        Ref<Object> box = marker;
        // Three steps up from the marker lead past cell and stall to the object named, for box 2,
        // "Pit_2". With too few ancestors `box` ends as null and the marker is passed over.
        for (int level = 0; level < 3 && box; ++level) box = box->parent();
        if (box && box->name == boxName) found = marker;
    }
    return found;
}

Ref<Object> gridCell(int pos) {
    for (const Ref<Object>& cell : findAllWithTag("wp")) {
        if (parseInt(cell->name) == pos) return cell;
    }
    return {};
}

Vec3 PositionAt(int pos, const Object& obj) {
    const Ref<Object> cell = gridCell(pos);
    return cell ? cell->position() : obj.position();
}

void PlaceAtPosition(int pos, Object& obj) { obj.setPosition(PositionAt(pos, obj)); }

RaceCar& RaceSetup::car() { return *RaceCar::ins(); }

void RaceSetup::onStart() {
    after(1, [this] { CheckBlockPit(); });
    track = findObject("Track");
    windClock();
    onSetUp();

    RaceDisplay& display = *RaceDisplay::ins();
    billBoards = CreateBillBoards(*track, billBoardObj);
    for (const Ref<Object>& board : billBoards) display.BillBoards.emplace_back(board->child("BandAD_S1"));
    display.LookatBilboards();
    start(FetchAdOnBanner(billBoards));
    if (app().DS_Lap == 1) hideClock();
}

void RaceSetup::onUpdate() {
    if (app().DS_Lap != 0) return;
    // This branch is taken again on each frame until `onTimeOver` has set `DS_Lap` to 1.
    if (totalTrackTime <= 0) return onTimeOver();
    // With 0.01 seconds left and a step of 0.02 the clock stops at 0, not below, and the time-out
    // follows on the next frame.
    totalTrackTime = std::max(totalTrackTime - clockStep(), 0.f);
    TrackTime_Text->text = fixedText(totalTrackTime, 2);
}

void RaceSetup::CheckBlockPit() {
    if (const Ref<Object> BlockPit = findObject("Block_Pit")) car().BlockPit_GO = BlockPit->setActive(false);
}

// Needs `track` to be set. A track of 12 pieces at 5 seconds each gives 60 seconds.
void RaceSetup::windClock() { totalTrackTime = static_cast<float>(track->childCount()) * secondsPerPiece_; }

void RaceSetup::hideClock() { TrackTime_Text->object().parent()->setActive(false); }

void RaceSetup::markOwnPit(const Object& pit) {
    GarageColor->setPosition(pit.position()).setAngles({-90, headingOfPit(pit), 0});
}

void RaceSetup::recordTrialStart() const {
    GameSequenceRecorder& recording = app().gameSequence;
    // The cast drops the fraction: 62.5 seconds are recorded as 62.
    recording.addEvent("", "StartTimeTrial", static_cast<int>(totalTrackTime));
    recording.AddPlayerInitPos("Player", car().object().position());
    recording.AddPlayerInitRot("Player", car().object().rotation());
}

}  // namespace vx
