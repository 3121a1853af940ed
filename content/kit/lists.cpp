/*
 * Builds scroll views, lists and tables on one fixed tree: child 0 of a scroll view is the
 * viewport with the content in it, child 1 the bar with its thumb. A list adds its empty text as
 * child 2 and an EmptyState that switches it. A table puts headings over such a list, and the
 * table row functions make rows whose cells take the same shares as those headings.
 */
#include <algorithm>

#include "content/kit/kit.h"

namespace vx::kit {
namespace {

using namespace theme;

constexpr float kBarWidth = 8;
/// Between a list's rows and its outer edge, where the scroll bar runs.
constexpr float kGutter = 20;
constexpr float kRowPadding = 24;

/// Shows its object's last child while a list has no shown row.
class EmptyState final : public Presenter {
public:
    explicit EmptyState(Ref<Object> rows) : rows_(std::move(rows)) {}

private:
    // A list without rows counts as empty, and so does one whose rows are all inactive. The text
    // must stay the last child: anything added to the list after it would be switched instead.
    void prepareLayout() override {
        object()
            .child(object().childCount() - 1)
            .setActive(std::ranges::none_of(rows_->childList(), &Object::activeSelf));
    }

    Ref<Object> rows_;
};

Widget scrollView(Widget content, bool horizontal) {
    const Widget viewport = layer("Viewport", {std::move(content)}).clipped().edit<UiRect>([horizontal](UiRect& rect) {
        (horizontal ? rect.margin.bottom : rect.margin.right) = kGutter;
    });
    const Widget bar = box(kLine.withAlpha(0.5f))
                           .name("Scroll bar")
                           .dock(horizontal ? Anchor::Bottom : Anchor::Right)
                           .size(kBarWidth, kBarWidth)
                           .radius(kBarWidth)
                           .add(box(kMuted).name("Thumb").fill().radius(kBarWidth));
    // The children are found by position, so this step has to follow `add`.
    return Widget("Scroll view").add({viewport, bar}).with([horizontal](Object& object) {
        ScrollView& view = object.add<ScrollView>();
        view.horizontal = horizontal;
        view.content = object.child(0).child(0).get<UiRect>();
        view.thumb = object.child(1).child(0).get<UiRect>();
    });
}

}  // namespace

Widget scroll(Widget content) { return scrollView(std::move(content), false); }

Widget scrollSideways(Widget content) { return scrollView(std::move(content), true); }

Widget list(Ref<Object>& rows, std::string emptyText) {
    return scroll(column().name("Rows").gap(kGapSmall).bind(rows))
        .name("List")
        .add(label(std::move(emptyText)).name("Empty").textColor(kMuted).centered().fill(kGap))
        .with([](Object& object) { object.add<EmptyState>(object.child(0).child(0)); });
}

Widget table(const TableColumns& columns, Ref<Object>& rows, std::string emptyText) {
    // Rows are narrower than the headings by the gutter, so the right padding makes up for it. In
    // a table 1000 wide, rows end at 980 and their cells at 956, as do the headings: 1000 - 44.
    Widget headings = row().name("Headings").edit<Layout>([](Layout& layout) {
        layout.padding = {.left = kRowPadding, .right = kRowPadding + kGutter};
    });
    for (const TableColumn& each : columns) headings.add(caption(each.heading).textAlign(each.align).flex(each.share));
    return column({headings, list(rows, std::move(emptyText)).flex()}).name("Table").gap(12);
}

Widget tableRow(const TableColumns& columns, std::vector<std::string> texts) {
    // Missing texts become empty cells and surplus ones are dropped, so each column gets one cell.
    texts.resize(columns.size());
    Widgets cells;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        Widget cell = label(texts[i]).fontSize(24).textAlign(columns[i].align).oneLine();
        if (!columns[i].cell.empty()) cell.name(columns[i].cell);
        cells.push_back(cell);
    }
    return tableRowOf(columns, std::move(cells));
}

Widget tableRowOf(const TableColumns& columns, Widgets cells) {
    // Cells beyond the last column are still shown, but get no share from here.
    for (std::size_t i = 0; i < std::min(cells.size(), columns.size()); ++i) cells[i].flex(columns[i].share);
    return row(std::move(cells)).padding(kRowPadding, kGapSmall).minSize(0, 64).background(kRaised).radius(12);
}

}  // namespace vx::kit
