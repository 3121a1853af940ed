/*
 * Fills rows by the names of their cells; every write goes through `textIn`, so a cell that the
 * row lacks throws instead of being skipped.
 */
#include "game/menu/list_rows.h"

#include <fmt/format.h>

#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"

namespace vx {

Text& textIn(const Object& holder, std::string_view name) {
    const Ref<Object> part = holder.findDescendant(name);
    if (!part) throw MissingError(fmt::format("\"{}\" has nothing named \"{}\"", holder.path(), name));
    const std::vector<Ref<Text>> texts = part->findAllBelow<Text>();
    if (texts.empty()) throwMissing(("\"" + part->path() + "\" lacks a part").c_str(), typeid(Text));
    return *texts.front();
}

void fillCells(const Object& row, const std::vector<Cell>& cells) {
    for (const Cell& cell : cells) textIn(row, cell.name).text = cell.text;
}

void showRow(Object& row, const std::vector<Cell>& cells) {
    fillCells(row, cells);
    row.setActive(true);
}

// Takes the cells by value because it escapes them in place. `fillCells` and `showRow` pass their
// text on unescaped.
Object& addRow(const Prefab& row, Object& list, std::vector<Cell> cells) {
    Object& added = instantiate(row, list);
    for (Cell& cell : cells) cell.text = escapeTags(cell.text);
    fillCells(added, cells);
    return added;
}

void clearRows(Object& list, const Ref<Object>& kept) {
    for (const Ref<Object>& row : list.children()) {
        // An empty `kept` matches no child, so the whole list goes.
        if (row != kept) destroyNow(row);
    }
    if (const Ref<ScrollView> view = list.findAbove<ScrollView>()) view->setPosition(0);
}

}  // namespace vx
