/*
 * Opens the options as a list in a popup with a canvas of its own, whose button closes it on a
 * press beside the list. Arrows and typing move only `pointedAt_` and the mark; `value_` changes
 * through `choose` or from code. A set `popup_` means that the list is open and makes the control
 * take keys. Rows match options by index, so the list is closed before the options change.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/render/display.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/ui.h"

namespace vx {
namespace {

constexpr int kPopupOrder = 1000;
constexpr float kSearchSeconds = 1;
// In canvas units.
constexpr float kLongestList = 520;
constexpr float kListGap = 8;

ScrollView& viewIn(const Object& popup) { return *popup.findAllBelow<ScrollView>().at(0); }

}  // namespace

void Dropdown::setOptions(std::vector<std::string> options) {
    close();
    options_ = std::move(options);
    setValueSilently(value_);
}

void Dropdown::setValue(int value) {
    const int before = value_;
    setValueSilently(value);
    if (value_ != before) onChange.fire(value_);
}

void Dropdown::setValueSilently(int value) {
    // `max` is outermost so that an empty list, whose upper end is -1, still gives 0; `std::clamp`
    // would need ordered ends.
    value_ = std::max(0, std::min(value, static_cast<int>(options_.size()) - 1));
    if (caption) caption->text = options_.empty() ? "" : options_[value_];
}

void Dropdown::clicked() {
    if (options_.empty()) return;
    popup_ = createObject(object().name + " options");
    popup_->add<Canvas>(kPopupOrder);
    popup_->add<Button>().onClick.bind(whileAlive([this] { close(); }));
    Object& opened = instantiate(list, popup_);
    // The order counts: `placeList` measures the rows, and `scrollTo` then marks one and moves the
    // view to it.
    addRows(viewIn(opened).content->object());
    placeList(opened);
    scrollTo(value_);
    ui().focus(this);
}

void Dropdown::addRows(Object& content) {
    for (int i = 0; i < static_cast<int>(options_.size()); ++i) {
        Object& option = instantiate(row, content);
        option.child(0).get<Text>().text = options_[i];
        option.child(1).setActive(i == value_);
        option.get<Button>().onClick.bind(whileAlive([this, i] { choose(i); }));
    }
}

/// Below the control, or above it where there is more room.
void Dropdown::placeList(Object& opened) const {
    const float scale = Canvas::scaleOn(screenSize());
    const Rect pixels = object().get<UiRect>().placement.box();
    const Rect box{pixels.min / scale, pixels.max / scale};
    const float above = screenSize().y / scale - box.max.y;
    UiRect& rect = opened.get<UiRect>();

    // With no height, the view's range is the length of all its rows.
    rect.size = {box.width(), 0};
    ui().layOut();
    const float wanted = std::min(kLongestList, viewIn(opened).range() + 2 * kListGap);
    // It opens downwards if everything fits there or there is at least as much room as above. Take
    // a control from 300 to 340 on a canvas 1080 high, with rows of 400: `wanted` is 416 and
    // `above` 740. As 300 is less than 432, the list opens upwards from 348. Were only 200 free
    // above, it would open downwards, cut to 284.
    const bool downwards = box.min.y >= std::min(wanted + 2 * kListGap, above);
    rect.size.y = std::min(wanted, (downwards ? box.min.y : above) - 2 * kListGap);
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.pivot = {0, downwards ? 1 : 0};
    rect.position = {box.min.x, downwards ? box.min.y - kListGap : box.max.y + kListGap};
}

void Dropdown::scrollTo(int option) {
    pointedAt_ = std::clamp(option, 0, static_cast<int>(options_.size()) - 1);
    ScrollView& view = viewIn(*popup_);
    const Object& rows = view.content->object();
    for (int i = 0; i < rows.childCount(); ++i) rows.child(i).child(1).setActive(i == pointedAt_);
    // Of 5 options the third gives 2 / 4 = 0.5; the lower bound of 1 avoids dividing by 0 for a
    // single option.
    view.setPosition(pointedAt_ / std::max(1.f, options_.size() - 1.f));
}

void Dropdown::typed(const Keystroke& stroke) {
    if (stroke.key == Key::Escape) close();
    if (stroke.key == Key::Enter) choose(pointedAt_);
    if (stroke.key == Key::Up) scrollTo(pointedAt_ - 1);
    if (stroke.key == Key::Down) scrollTo(pointedAt_ + 1);
    if (stroke.text.empty()) return;
    // `exchange` notes the time of each stroke with text, so the pause between strokes counts: `b`
    // and `e` within a second look for `be`, while a later `e` starts afresh.
    if (realTime() - std::exchange(searchedAt_, realTime()) > kSearchSeconds) search_.clear();
    search_ += stroke.text;
    const auto match =
        std::ranges::find_if(options_, [&](const auto& name) { return startsWithInAnyCase(name, search_); });
    if (match != options_.end()) scrollTo(static_cast<int>(match - options_.begin()));
}

void Dropdown::choose(int option) {
    // Closing first means that handlers of `onChange` find the list already closed.
    close();
    setValue(option);
}

void Dropdown::close() {
    if (!popup_) return;
    popup_->setActive(false);
    // `popup_` is emptied before `destroy` runs, so a second call, as from `onDisable` and then
    // `onDestroy`, does nothing.
    destroy(std::exchange(popup_, {}));
}

}  // namespace vx
