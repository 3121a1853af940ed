/*
 * Follows Linux's link to the running program: /opt/game/bin/game gives /opt/game/share.
 */
#include "engine/core/assets.h"

namespace vx {

std::filesystem::path shareFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "share";
}

}  // namespace vx
