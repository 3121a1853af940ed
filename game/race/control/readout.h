// One figure of the car, shown on the dashboard and again on the screen for the views without a dashboard.
#pragma once

#include <string>

#include "engine/scene/ref.h"

namespace vx {

class Text;
class Text3D;

class Readout {
public:
    /// Either may be missing.
    Ref<Text3D> dashboard;
    Ref<Text> screen;

    void show(std::string text);
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

}  // namespace vx
