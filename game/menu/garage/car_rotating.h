// The car on show in a garage, which the player turns by dragging it, and the garage's tutorial video.
#pragma once

#include <vector>

#include "engine/audio/video_player.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"

namespace vx {

/// On an object tagged "Player" that has a collider.
class CarRotating final : public Component {
public:
    Ref<VideoPlayer> V_Player;
    Ref<Object> MainCanvas, Tutorial;
    Ref<Camera> cam;
    /// The wings and the body, whose first material wears the livery.
    std::vector<Ref<MeshRenderer>> paintwork;
    /// By slot; slot 1 is the game's own.
    std::vector<TextureRef> liveries;

    void Update_Car_Color(int ColorNo);
    void TutorialBtn(bool show);
    void playVideo();

private:
    void onCreate() override;
    void onUpdate() override;
    bool pointerOnCar() const;

    TextureRef ColorTexture;
    float lastPointerX_ = 0;
    bool isRotating = false;
};

}  // namespace vx
