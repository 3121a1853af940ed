// The parts of the screen that lies over a build site, for every builder.
#pragma once

#include "content/kit/kit.h"
#include "engine/render/camera.h"

namespace vx {

/// What the turn plate shows besides the builder's own two texts. Each is asked once a frame.
struct TurnCues {
    std::function<bool()> isMine;
    /// From 1 down to 0.
    std::function<float()> timeLeft;
};

/// Whose turn it is, and the time left as a text and a bar. It is green on the player's own turn.
kit::Widget turnPlate(Ref<Text>& txtTurn, Ref<Text>& txtTimer, TurnCues cues);
/// A line of advice, to float over the board.
kit::Widget hintPlate(std::string iconName, Color color, std::string text);
kit::Widget undoHint();
kit::Widget deadEndHint();
/// Shows a hint at the bottom of the screen while `condition` holds.
kit::Widget hintWhile(std::function<bool()> condition, kit::Widget hint);
/// Takes the turn plate's place once the loop is closed.
kit::Widget completionPlate();
/// Leads from the finished track to the race. Hidden at first.
kit::Widget raceButton(std::string text, kit::Action action);
/// Frames the site's overview camera in the bottom right corner. Once `isComplete`, its picture fills the screen.
kit::Widget overviewMap(Ref<Camera> camera, std::function<bool()> isComplete);
/// Holds `content`, and shows it only while `condition` holds.
kit::Widget shownWhile(std::function<bool()> condition, kit::Widget content);

}  // namespace vx
