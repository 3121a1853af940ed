// The rows of the menu's lists, which are rebuilt from each reply of the service, and of the tables of a race.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene.h"

namespace vx {

class Text;

/// What a row's cell of that name shows. The screen names the cells.
struct Cell {
    std::string_view name;
    std::string text;
};

/// The first text on or below the first descendant of `holder` with that name. Throws when there is none.
Text& textIn(const Object& holder, std::string_view name);
/// Writes each text into the text in the row's cell of that name.
void fillCells(const Object& row, const std::vector<Cell>& cells);
/// Fills in the row's cells as `fillCells` does, and shows it.
void showRow(Object& row, const std::vector<Cell>& cells);
/// Appends a row and writes `cells` into it. Tags in them are not read.
Object& addRow(const Prefab& row, Object& list, std::vector<Cell> cells);
/// Removes every child but `kept`.
void clearRows(Object& list, const Ref<Object>& kept = {});

}  // namespace vx
