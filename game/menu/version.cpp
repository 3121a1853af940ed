/*
 * Turns each version into a list of numbers and compares the lists from the left.
 */
#include "game/menu/version.h"

#include <vector>

#include "engine/core/format.h"

namespace vx {
namespace {

std::optional<std::vector<int>> numbersOf(std::string_view version) {
    std::vector<int> numbers;
    for (const std::string& piece : split(version, '.')) {
        const std::optional<int> number = parseInt(piece);
        if (!number) return {};
        numbers.push_back(*number);
    }
    while (!numbers.empty() && numbers.back() == 0) numbers.pop_back();
    return numbers;
}

}  // namespace

std::optional<bool> isNewerVersion(std::string_view version, std::string_view than) {
    const auto offered = numbersOf(version);
    const auto installed = numbersOf(than);
    if (!offered || !installed) return {};
    // The first differing number decides: 1.10 beats 1.9.9 because 10 exceeds 9. Equal versions
    // give false.
    return *offered > *installed;
}

}  // namespace vx
