/*
 * Passes presses to the panel and, on each frame, holds an unselected button in its place or
 * glides a selected one to its rest.
 */
#include "game/race/control/strat_part_button.h"

#include "engine/ui/ui_rect.h"
#include "game/race/car/car_core.h"
#include "game/race/control/strat_parts.h"

namespace vx {
namespace {

/// From the left edge of the cockpit's button area.
constexpr float kCockpitRestX = Canvas::kLeastSize.x / 2 + 800;
constexpr float kGlideRate = 10;

}  // namespace

void StratPartButton::Pressed() { StratParts::self()->press(*this); }

void StratPartButton::onUpdate() {
    Vec2& position = object().get<UiRect>().position;
    const bool inTopView = CarCore::ins()->IsInnerView;
    if (!isSelected) {
        position = myPosition;
        return;
    }
    const Vec2 rest = inTopView ? StratParts::self()->topViewRest() : Vec2(kCockpitRestX, position.y);
    // Covers a share of the remaining way, about 0.17 at 60 frames a second. The cap at 1 keeps a
    // long frame from overshooting.
    position = glm::mix(position, rest, std::min(kGlideRate * deltaTime(), 1.f));
}

}  // namespace vx
