#include "game/menu/list_rows.h"

#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"

namespace vx {

Object& addRow(const Prefab& row, Object& list, const std::vector<std::string>& cells) {
    Object& added = instantiate(row, list);
    for (int i = 0; i < std::ssize(cells); ++i) added.child(i).get<Text>().text = escapeTags(cells[i]);
    return added;
}

void clearRows(Object& list, const Ref<Object>& kept) {
    for (const Ref<Object>& row : list.children()) {
        if (row != kept) destroyNow(row);
    }
    if (const Ref<ScrollView> view = list.findAbove<ScrollView>()) view->setPosition(0);
}

}  // namespace vx
