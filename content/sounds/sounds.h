// Every sound effect of the game. They are synthesised when first heard.
#pragma once

#include "engine/audio/clip.h"

namespace vx {

enum class Sound {
    /// Loops without a seam; raise the pitch with the gear.
    EngineIdle,
    /// A car pulling away.
    EngineRev,
    GearShift,
    Crash,
    CountdownBeep,
    CountdownGo,
    /// The turn is running out. Loops.
    TurnWarning,
    TyreChange,
    Refuel,
    MotorRepair,
    StratPart,
    Win,
    Lose,
    /// Loops.
    Alarm,
    /// Loops.
    Fire,
    PiecePlaced,
    Click,
};

/// The same clip at every call.
ClipRef soundClip(Sound sound);

}  // namespace vx
