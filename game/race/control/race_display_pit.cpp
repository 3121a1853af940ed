/*
 * Runs the pit side of the race display. It collects the barriers and cells of the front and rear
 * pit entries, locks or opens an entry by choosing which of the two groups is active, and answers
 * the pit-stop buttons. A service button acts on the car first, then counts the action against the
 * current lap if the rules ask for it, and plays its sound. `Lock_Pit` works only on what
 * `findPitEntries` has collected, so that has to run first.
 */
#include "engine/audio/audio_source.h"
#include "game/app/comunication.h"
#include "game/race/car/race_car.h"
#include "game/race/control/race_display.h"

namespace vx {
namespace {

std::vector<Ref<Object>> findAllNamed(std::string_view name) {
    std::vector<Ref<Object>> found;
    for (const auto& object : runtime().scene().objects()) {
        // An object that is inactive at this moment is left out, so the cells have to be collected
        // before a lock hides them.
        if (object->isActive() && object->name == name) found.emplace_back(*object);
    }
    return found;
}

std::optional<int> tyresNamed(std::string_view name) {
    if (name == "rain") return kRainTyres;
    if (name == "cloud") return kCloudTyres;
    if (name == "sun") return kSunTyres;
    return std::nullopt;
}

}  // namespace

void RaceDisplay::findPitEntries() {
    pit_front = {findAllWithTag("pit_f"), findAllNamed("wp_pit_f")};
    pit_Rear = {findAllWithTag("pit_r"), findAllNamed("wp_pit_r")};
}

void RaceDisplay::Lock_Pit(int no, bool IsLocked) {
    if (no != 0 && no != 1) return;
    const PitEntry& entry = no == 0 ? pit_front : pit_Rear;
    for (const Ref<Object>& barrier : entry.barriers) barrier->setActive(IsLocked);
    for (const Ref<Object>& cell : entry.cells) cell->setActive(!IsLocked);
}

void RaceDisplay::showPitStop(bool shown) {
    for (const Ref<Object>& part : {PitStopUI, GarageTyer}) {
        if (part) part->setActive(shown);
    }
}

void RaceDisplay::PitStop_Btn(std::string_view BtnName) {
    RaceCar& car = *RaceCar::ins();
    const auto serviced = [&](void (GameStats::*count)(int), const ClipRef& sound) {
        if (rules_.countsPitActions) (app().gameStats.*count)(car.ActualLap);
        aud->play(sound);
    };
    if (const std::optional<int> tyres = tyresNamed(BtnName)) {
        car.Change_Tyers(*tyres);
        WeatherUI();
        serviced(&GameStats::AddChangingTires, ChangeTyer_SFX);
    } else if (BtnName == "fuel") {
        car.Refill_Fuel();
        serviced(&GameStats::AddRefueling, Fuel_SFX);
    } else if (BtnName == "engine") {
        repairMotor();
        serviced(&GameStats::AddRepairingMotor, Engine_SFX);
    } else if (BtnName == "drive") {
        // The move restarts the turn lights, which silences the display: so the sound comes second.
        car.Steering_Btn_Call(pitExitMove());
        aud->play(Drive_SFX);
    }
}

void RaceDisplay::repairMotor() {
    // The count is cleared before the hook runs, so `onMotorRepaired` finds it at 0. The
    // REPAIR_MOTOR part calls this method too, which is why sound and counting stay with the
    // callers.
    CarCore::ins()->CrashCount = 0;
    GearBox_UI(0);
    onMotorRepaired();
}

}  // namespace vx
