// The rows of the menu's lists, which are rebuilt from each reply of the service.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace vx {

/// Appends a row whose first children are texts, and writes `cells` into them. Tags in them are not read.
Object& addRow(const Prefab& row, Object& list, const std::vector<std::string>& cells);
/// Removes every child but `kept`.
void clearRows(Object& list, const Ref<Object>& kept = {});

}  // namespace vx
