// The icon that tells whether the device is online and, by its colour, how quickly the room service answers.
#pragma once

#include <memory>
#include <optional>

#include "engine/core/color.h"
#include "engine/scene/component.h"

namespace vx {

class Image;
class Texture;

class Internet_connectivity : public Component {
public:
    Ref<Image> Source;
    std::shared_ptr<Texture> Internet_Available;
    std::shared_ptr<Texture> Internet_Disable;

    void Check();
    /// None for a ping that has not been measured.
    static std::optional<Color> pingColor(int milliseconds);

private:
    void onStart() override;
};

}  // namespace vx
