/*
 * Turns a pit button's name into a sound and, for tyres, a new weather; "drive" also sends the car
 * the move "LF". Unknown names do nothing.
 */
#include "game/race/control/pitstop_manager.h"

#include "engine/audio/audio_source.h"
#include "game/race/car/ds_l5_car_controller.h"
#include "game/race/control/ds_l5_game_controller.h"

namespace vx {

void PitstopManager::PitStop_Btn(std::string_view BtnName) {
    AudioSource& aud = object().get<AudioSource>();
    // A name that is no weather leaves all three flags false, and the later branches try it.
    const Weather named{
        .sunnyWeather = BtnName == "sun", .cloudyWeather = BtnName == "cloud", .rainyWeather = BtnName == "rain"};
    if (named.number() != kAnyWeather) {
        DS_L5_GameController::ins()->weather = named;
        aud.play(ChangeTyer_SFX);
    } else if (BtnName == "fuel") {
        aud.play(Fuel_SFX);
    } else if (BtnName == "engine") {
        aud.play(Engine_SFX);
    } else if (BtnName == "drive") {
        aud.play(Drive_SFX);
        DS_L5_CarController::ins()->Steering_Btn_Call("LF");
    }
}

}  // namespace vx
