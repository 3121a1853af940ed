// The pit box, tyres and fuel.
#include <fmt/format.h>

#include "engine/render/mesh_renderer.h"
#include "game/app/comunication.h"
#include "game/race/car/race_car.h"
#include "game/race/control/race_display.h"

namespace vx {
namespace {

/// Rain, cloud and sun.
constexpr std::array<Color, 3> kTyreMarkings{{{0, 0.5f, 1}, {0.5f, 0.5f, 0.5f}, {1, 0.9215686f, 0.0156863f}}};

}  // namespace

// Goes by the name of the current cell, not its tag, and is false until the car has entered a
// cell.
bool RaceCar::isInPitLane() const { return CurruntPolygon && CurruntPolygon->name == "gEntry"; }

void RaceCar::enterPitBox() {
    IsInnerView = false;
    PitStopView = true;
    showBody(true);
    hud().Show_Tv(false);
    hud().showPitStop(true);
    setGear(1);
    if (rules_.countsPitStops) stats().AddPitstops(ActualLap);
    // A turn still pending from an earlier entry is dropped, so only one can be waiting.
    // `pressMove` uses the same handle to bring the turn forward.
    pitTurn_.stop();
    pitTurn_ = start(rotateinpit());
}

void RaceCar::leavePitBox() {
    IsInnerView = false;
    // Clearing this also cancels a turn that is still waiting: `rotateinpit` tests it after its
    // delay.
    PitStopView = false;
    showBody(false);
    hud().showPitStop(false);
}

Routine RaceCar::rotateinpit() {
    co_await seconds(0.5f);
    if (PitStopView) faceOutOfPit();
}

void RaceCar::faceOutOfPit() {
    // Both stored angles, the path rig and the car take the same yaw. If one were left out, the
    // next path would be laid at another angle than the car faces.
    Rotate_Angle = RotationAngle_WP = pitExitYaw();
    Path_Detector_GO->setAngles({0, Rotate_Angle, 0});
    object().setAngles({0, Rotate_Angle, 0});
}

// Opposite to the cell's own yaw: a cell at 90 gives 270. Without a cell the car keeps its present
// angle.
float RaceCar::pitExitYaw() const { return CurruntPolygon ? CurruntPolygon->yaw() + 180 : Rotate_Angle; }

void RaceCar::Change_Tyers(int Tyer) {
    Tyer_Type = Tyer;
    // A number outside 1 to 3 is still stored as the type, but the looks stay as they are, because
    // it would index past the ends of the arrays below. Tyre 2 takes entry 1.
    if (Tyer < kRainTyres || Tyer > kSunTyres) return;

    const MaterialRef rubber = std::array{Rain_Tyer_Mat, Cloud_Tyer_Mat, Sun_Tyer_Mat}[Tyer - kRainTyres];
    for (const Ref<MeshRenderer>& tyre :
         {Left_Front_Tyer_Renderer, Left_Back_Tyer_Renderer, Right_Front_Tyer_Renderer, Right_Back_Tyer_Renderer,
          LF1_Tyer_Renderer, RF1_Tyer_Renderer, Garage_Tyer_Rend}) {
        tyre->setMaterial(rubber);
    }
    for (const Ref<MeshRenderer>& marking :
         {Garage_Tyer_Ad, Left_Front_Tyer_Ad, Left_Back_Tyer_Ad, Right_Front_Tyer_Ad, Right_Back_Tyer_Ad}) {
        marking->material().color = kTyreMarkings[Tyer - kRainTyres];
    }
}

std::string RaceCar::turnStateTail() const {
    // Tells whether the lookup finds the pit's collider, and reports that as 0 or 1.
    const bool pitClosed = static_cast<bool>(findObject("Block_Pit/pit_collider"));
    return fmt::format(" lap={} trial={:d} wrong_tyres={:d} weather={} pit_closed={:d} speeder_held={:d}", MyCurrentLap,
                       IsTimeTrial, hasWrongTyres(), hud().WeatherNo(), pitClosed, CheckSpeederAfterCrash);
}

bool RaceCar::hasWrongTyres() const {
    // `kAnyWeather` accepts all tyres. Otherwise the weather number must equal the tyre number, so
    // weather 3 on tyres 1 is wrong.
    return rules_.hasPit && hud().WeatherNo() != kAnyWeather && hud().WeatherNo() != Tyer_Type;
}

void RaceCar::WrongTyerTxt(bool Show) { wrong_tyer_txt->setActive(Show); }

void RaceCar::Refill_Fuel() {
    Allowed_Move_Count = kFullTank;
    showFuel();
}

}  // namespace vx
