/*
 * Keeps the shown string itself, so `text()` works even with neither target attached.
 */
#include "game/race/control/readout.h"

#include "engine/render/text_3d.h"
#include "engine/ui/text.h"

namespace vx {

void Readout::show(std::string text) {
    text_ = std::move(text);
    if (dashboard) dashboard->text = text_;
    if (screen) screen->text = text_;
}

}  // namespace vx
