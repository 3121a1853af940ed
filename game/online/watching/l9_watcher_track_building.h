// The spectator's scene shows nothing of the building: this takes a builder's late message, and does nothing.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace vx {

class L9_Spectator_TrackBuilding final : public Component {
public:
    /// Logs the length of a track that is being built.
    void Initialize(int gameMode, const std::string& trackInfo) const;

private:
    void onCreate() override;
};

}  // namespace vx
