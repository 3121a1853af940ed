#pragma once

namespace vx {

/// Builds the app object with its service client, banner and sponsor list. The main menu does this first each time it
/// loads; the first such object is kept for the whole run and the later ones remove themselves.
void buildAppObject();

}  // namespace vx
