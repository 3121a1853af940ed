// The layer on which the cars' info boxes follow their cars.
#include <algorithm>

#include "content/screens/online/watcher_screens.h"
#include "game/online/watching/l9_billboard_viewer.h"
#include "game/online/watching/l9_watcher_initializer.h"

namespace vx {
namespace {

constexpr float kGapBetweenTags = 6;
/// The share of the way aside that is covered in a second.
constexpr float kSlideRate = 8;
/// Parting two boxes can push one into a third; this many rounds settle a full field.
constexpr int kRounds = 12;

struct Tag {
    UiRect* rect;
    /// The middle of its lower edge.
    Vec2 foot;
    Vec2 size;
};

void partSideways(Tag& left, Tag& right) {
    const bool areLevel = left.foot.y < right.foot.y + right.size.y && right.foot.y < left.foot.y + left.size.y;
    const float overlap = (left.size.x + right.size.x) / 2 + kGapBetweenTags - (right.foot.x - left.foot.x);
    if (!areLevel || overlap <= 0) return;
    left.foot.x -= overlap / 2;
    right.foot.x += overlap / 2;
}

/// Slides the boxes of a bunch of cars apart. A box's position is its car's to set, so it is the pivot that moves.
class TagSpreader final : public Component {
    std::vector<Tag> tagsFromLeft() const {
        std::vector<Tag> tags;
        for (const Ref<Object>& box : object().children()) {
            UiRect& rect = box->get<UiRect>();
            if (box->activeSelf() && rect.opacity > 0 && rect.placement.size.x > 0) {
                tags.push_back({&rect, rect.position, rect.placement.size});
            }
        }
        std::ranges::stable_sort(tags, {}, [](const Tag& tag) { return tag.foot.x; });
        return tags;
    }

    void onLateUpdate() override {
        std::vector<Tag> tags = tagsFromLeft();
        for (int round = 0; round < kRounds; ++round) {
            for (auto left = tags.begin(); left != tags.end(); ++left) {
                for (auto right = left + 1; right != tags.end(); ++right) partSideways(*left, *right);
            }
        }
        for (const Tag& tag : tags) {
            const float goal = 0.5f - (tag.foot.x - tag.rect->position.x) / tag.size.x;
            tag.rect->pivot.x = lerp(tag.rect->pivot.x, goal, deltaTime() * kSlideRate);
        }
    }
};

bool isPulledClose(const Ref<Object>& billboard) { return billboard->get<L9_BillboardViewer>().isMoving; }

}  // namespace

kit::Widget carTags(L9_SpectatorInitializer& setUp) {
    return kit::layer("Car tags")
        .clipped()
        .with([](Object& holder) { holder.add<TagSpreader>(); })
        .everyFrame([&setUp](Object& holder) {
            holder.get<UiRect>().opacity = std::ranges::any_of(setUp.billBoards, isPulledClose) ? 0 : 1;
        });
}

}  // namespace vx
