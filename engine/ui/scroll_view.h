// A window on content that is larger than itself, moved by the wheel or by dragging.
#pragma once

#include "engine/ui/control.h"
#include "engine/ui/ui_rect.h"

namespace vx {

class ScrollView final : public Control {
public:
    Event<> onDragBegin;
    Event<> onDragEnd;
    /// Its parent is the viewport.
    Ref<UiRect> content;
    /// Stretched along its parent to show which part is in view.
    Ref<UiRect> thumb;
    bool horizontal = false;

    /// From 0, at the top or the left, to 1.
    float position() const;
    void setPosition(float position);
    /// Towards the end, in canvas units.
    void scrollBy(float distance);
    /// Scrolls just far enough to show a descendant.
    void reveal(const Object& element);
    /// By how much the content exceeds the viewport, as last laid out.
    float range() const { return range_; }

    /// Where the content begins, given its length and the viewport's. The layout calls it.
    float settle(float contentLength, float viewLength);

private:
    bool respondsVisibly() const override { return false; }
    void pressed(Vec2 pixel) override;
    void dragged(Vec2 pixel) override;
    void released() override;
    bool keepsDrag() const override { return true; }

    // The offset holds when the content grows; a position set from code holds until the player scrolls.
    float offset_ = 0;
    std::optional<float> pinned_;
    float range_ = 0;
    Vec2 lastPixel_{0};
    bool dragging_ = false;
    bool holdsBar_ = false;
};

}  // namespace vx
