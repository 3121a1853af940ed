// A camera looks along its object's +z. Every live camera is drawn, in the order of `depth`, and the UI over them all.
// Screen points are pixels from the bottom left; their z is the distance in front of the camera.
#pragma once

#include <optional>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/rect.h"
#include "engine/render/layers.h"
#include "engine/scene/component.h"

namespace vx {

inline constexpr const char* kMainCameraTag = "MainCamera";

class Camera : public Component {
public:
    enum class Background {
        Sky,
        Color,
        /// An overlay: what this camera sees is drawn over the cameras before it, whatever its distance.
        None,
    };

    /// The first live camera whose object is tagged "MainCamera"; none without one.
    static Ref<Camera> main();
    /// The live cameras, in drawing order.
    static std::vector<Ref<Camera>> all();

    bool orthographic = false;
    /// Vertical, in degrees.
    float fieldOfView = 60;
    /// Half the height of an orthographic view.
    float orthographicSize = 5;
    /// In a viewport narrower than this (width / height) the view grows taller, so that its sides stay in sight.
    float narrowestAspect = 0;
    float nearPlane = 0.1f;
    float farPlane = 1000;
    /// In fractions of the screen.
    Rect viewport{{0, 0}, {1, 1}};
    float depth = 0;
    Background background = Background::Sky;
    Color backgroundColor = Color::hex(0x0E1420);
    Layers layers = kAllLayers;
    /// Swaps left and right, as a mirror does.
    bool mirrored = false;
    bool showsShadows = true;
    bool showsHaze = true;

    Rect pixelRect() const;
    float aspect() const;

    Vec3 worldToScreen(Vec3 world) const;
    Vec3 screenToWorld(Vec3 screen) const;
    /// Viewport points run from (0, 0) to (1, 1) across this camera's view.
    Vec3 worldToViewport(Vec3 world) const;
    Vec3 viewportToWorld(Vec3 point) const;
    /// Starts on the near plane.
    Ray screenRay(Vec2 screen) const;

    Mat4 viewMatrix() const;
    /// To OpenGL's clip space.
    Mat4 projectionMatrix() const;
    /// Half the width and height of the view at a distance. The width is negative when mirrored.
    Vec2 halfExtentAt(float distance) const;

private:
    void onAttach() override;
};

}  // namespace vx
