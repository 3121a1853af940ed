// The objects, looks and sounds of the player's car. The scene owns them; the car shows, hides, moves and paints them.
#pragma once

#include <memory>

#include "engine/scene/object.h"

namespace vx {

class AudioSource;
class MeshRenderer;
class Clip;
struct Material;
class Texture;

/// The pitch at which the steering wheel rests, and that of the cockpit's view point.
inline constexpr float kSteeringTilt = 22;
inline constexpr float kViewPointPitch = 18;

struct CarFittings {
    Ref<Object> CarBodyInner, CarBodyOuter;
    Ref<Object> CarCamera, CrashCamera;
    /// Where the camera goes in the cockpit, top and pit views.
    Ref<Object> CP_Inner, CP_Outer, CP_Pit;
    Ref<Object> Path_Detector_GO;

    /// A move button is shown and hidden through its parent.
    Ref<Object> Forward_Btn_F, Switch_Lan_Left_Btn_L1, Switch_Lan_Right_Btn_R1, Turn_Left_Btn_L2, Turn_Right_Btn_R2;
    Ref<Object> Brake_Btn_B, Speed_Btn_S, SP_Btn, TV_Btn;
    /// Shared by all buttons. Their texture holds every face, for the forward gears or for reverse.
    std::shared_ptr<Material> Button_Mat, Button_Mat_Pressed;
    std::shared_ptr<Texture> NormalGearButton_Texture, RearGearButton_Texture;

    /// The front wheels steer, and the "Spin" of each spins.
    Ref<Object> Tyer_L, Tyer_R, Steering_GO;

    /// Six lights that count the turn down, and the time-out light.
    Ref<Object> MI_Btn_0, MI_Btn_1, MI_Btn_2, MI_Btn_3, MI_Btn_4, MI_Btn_5, MI_Btn_6;
    std::shared_ptr<const Clip> MI_Warning_SFX;
    Ref<AudioSource> Crash_SFX;

    /// The tyres: the outer body's four, the cockpit's two, and the one on show in the pit box.
    Ref<MeshRenderer> Left_Front_Tyer_Renderer, Left_Back_Tyer_Renderer, Right_Front_Tyer_Renderer,
        Right_Back_Tyer_Renderer, LF1_Tyer_Renderer, RF1_Tyer_Renderer, Garage_Tyer_Rend;
    /// Their coloured markings.
    Ref<MeshRenderer> Left_Front_Tyer_Ad, Left_Back_Tyer_Ad, Right_Front_Tyer_Ad, Right_Back_Tyer_Ad, Garage_Tyer_Ad;
    std::shared_ptr<Material> Rain_Tyer_Mat, Cloud_Tyer_Mat, Sun_Tyer_Mat;
    Ref<Object> wrong_tyer_txt;
};

}  // namespace vx
